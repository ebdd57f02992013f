/*
 * Finds which file already holds an invoice number, looking through the completed invoices, the
 * sales journal, the sold items and the partial invoices. look brings these four sources up to
 * date and holder searches them in that order. Each source is kept in memory with the stamp of its
 * file or folder, and is read again when the stamp differs or the reading came too soon after a
 * change to be relied on. Code that writes to a source calls before ahead of the write, then
 * appended or written, which carry the kept copy forward without a full reading.
 */
#include "invoice/NumbersInUse.h"

#include "invoice/InvoiceFile.h"
#include "invoice/PostingRecords.h"
#include "platform/files/Cp1252.h"
#include "shell/CommonDiskRoutines.h"

#include <QFile>
#include <algorithm>
#include <ctime>

namespace orvane {

using CommonDiskRoutines::DataFilePath;

// Brings padded record fields, file names and typed numbers to one form, so that they compare as
// equal. " 00120 " becomes "120" and "000" becomes "0", while "A-007" keeps its zeros because it
// is not all digits. A field of blanks or null bytes gives an empty key, which callers skip.
QByteArray invoiceNumberKey(QByteArrayView text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    // The test for empty is needed because all_of is true of an empty range.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        while (text.size() > 1 && text.front() == '0')
            text = text.sliced(1);
    }
    return text.toByteArray();
}

QByteArray invoiceNumberKey(const QString& text) { return invoiceNumberKey(QByteArrayView(encodeCp1252(text))); }

// ---- InvoiceNumberSet -------------------------------------------------------------------

std::optional<qint64> InvoiceNumberSet::asInteger(QByteArrayView key)
{
    // Keys of digits have no leading zero but "0" itself; eighteen digits always fit.
    if (key.isEmpty() || key.size() > 18 || (key.size() > 1 && key.front() == '0'))
        return std::nullopt;
    qint64 value = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Eighteen digits reach at most 10^18 - 1, well under the qint64 limit of about 9.2 *
        // 10^18, so this cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

// insert and contains choose the set by the same asInteger test, so a key is sought where it was
// put. Keys must come from invoiceNumberKey: a raw "007" would land among the texts and never
// match 7.
void InvoiceNumberSet::insert(QByteArrayView key)
{
    if (const std::optional<qint64> number = asInteger(key))
        m_numbers.insert(*number);
    else
        m_texts.insert(key.toByteArray());
}

bool InvoiceNumberSet::contains(QByteArrayView key) const
{
    if (const std::optional<qint64> number = asInteger(key))
        return m_numbers.contains(*number);
    return m_texts.contains(key.toByteArray());
}

// ---- NumbersInUse ------------------------------------------------------------------------

const NumbersInUse::RecordFile NumbersInUse::SalesJournal{PostingFiles::SalesJournal, JournalRecord::Length,
                                                         JournalRecord::InvoiceNoOffset,
                                                         JournalRecord::InvoiceNoWidth};
const NumbersInUse::RecordFile NumbersInUse::SoldItems{PostingFiles::SoldItems, SoldItemRecord::Length,
                                                      SoldItemRecord::InvoiceNoOffset,
                                                      SoldItemRecord::InvoiceNoWidth};

namespace {

// Longer than a tick of any file system's clock (two seconds on the coarsest).
constexpr qint64 ClockTickNs = 2'000'000'000;

qint64 nowNs()
{
    // Wall-clock time, because it is compared with the times in file stamps.
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

// With the last change at 10.0 s, a reading begun at 11.0 s is not relied on, since 10.0 is not
// below 9.0; one begun at 12.5 s is, since 10.0 is below 10.5.
bool NumbersInUse::trustworthy(const fs::FileStamp& stamp, qint64 readFromNs)
{
    // A change after the read shows in the stamp only when the last change before it lies
    // in an earlier tick of the file system's clock.
    return std::max(stamp.modifiedNs, stamp.changedNs) < readFromNs - ClockTickNs;
}

// Gives the kept copy only while it is trusted and its stamp still matches. Otherwise the entry is
// erased, which leaves pointers handed out earlier for that path dangling.
template <typename K>
K* NumbersInUse::current(std::map<QString, K>& kept, const QString& path, const std::optional<fs::FileStamp>& stamp)
{
    const auto at = kept.find(path);
    if (at == kept.end())
        return nullptr;
    if (stamp && at->second.trusted && at->second.stamp == *stamp)
        return &at->second;
    kept.erase(at);
    return nullptr;
}

void NumbersInUse::addNumbers(const RecordFile& file, QByteArrayView records, InvoiceNumberSet& into)
{
    // The records of one invoice stand together, so a field is looked at only where it changes.
    QByteArrayView previous;
    // Only whole records are read: at a length of 100, 250 bytes give two records and the last 50
    // are ignored.
    for (qsizetype at = 0; at + file.length <= records.size(); at += file.length) {
        const QByteArrayView field = records.sliced(at + file.offset, file.width);
        if (field == previous)
            continue;
        previous = field;
        const QByteArray key = invoiceNumberKey(field);
        if (!key.isEmpty())
            into.insert(key);
    }
}

const InvoiceNumberSet* NumbersInUse::records(const RecordFile& file)
{
    const QString path = DataFilePath(file.name);
    // Taken before the stamp and the reading, so that a change made during either counts as too
    // recent in trustworthy.
    const qint64 readFrom = nowNs();
    const std::optional<fs::FileStamp> stamp = fs::fileStamp(path);
    if (const KeptRecords* kept = current(m_records, path, stamp))
        return &kept->numbers;
    // A file that is missing or cannot be opened yields an empty set that stays untrusted, so the
    // next call tries again.
    KeptRecords read;
    QFile in(path);
    if (stamp && in.open(QIODevice::ReadOnly)) {
        // Mapped, a large file is looked at where it lies, without being copied.
        const qint64 size = in.size();
        if (uchar* mapped = size > 0 ? in.map(0, size) : nullptr) {
            addNumbers(file, QByteArrayView(reinterpret_cast<const char*>(mapped), size), read.numbers);
            in.unmap(mapped);
        } else {
            // A whole number of records per piece, so that no record is split between two full
            // reads.
            const qint64 chunk = qint64(file.length) * 4096;
            for (QByteArray bytes = in.read(chunk); bytes.size() >= file.length; bytes = in.read(chunk))
                addNumbers(file, bytes, read.numbers);
        }
        read.stamp = *stamp;
        // The second stamp catches a change made while reading. The numbers then serve this answer
        // but are read again at the next call.
        read.trusted = trustworthy(*stamp, readFrom) && fs::fileStamp(path) == stamp;
    }
    return &m_records.insert_or_assign(path, std::move(read)).first->second.numbers;
}

const NumbersInUse::KeptFolder* NumbersInUse::folder(const QString& name)
{
    const QString path = DataFilePath(name);
    const qint64 readFrom = nowNs();
    const std::optional<fs::FileStamp> stamp = fs::fileStamp(path);
    if (const KeptFolder* kept = current(m_folders, path, stamp))
        return kept;
    KeptFolder read;
    read.name = name;
    for (const QString& file : fs::listFiles(path, QStringLiteral("*.txt"))) {
        // chopped(4) takes off ".txt", leaving the invoice number.
        const QByteArray key = invoiceNumberKey(file.chopped(4));
        if (key.isEmpty())
            continue;
        // Two names can share a number: "0120.txt" and "120.txt" both have the key "120". The
        // first listed goes into first, the rest into others, so holderIn can pass over one and
        // still find another.
        if (read.first.contains(key))
            read.others.insert(key, file);
        else
            read.first.insert(key, file);
    }
    if (stamp) {
        read.stamp = *stamp;
        read.trusted = trustworthy(*stamp, readFrom) && fs::fileStamp(path) == stamp;
    }
    return &m_folders.insert_or_assign(path, std::move(read)).first->second;
}

// The result points into the kept maps. Filling the partial folder does not disturb the completed
// one, as a std::map leaves its other entries in place, but a later look, appended or written can
// erase or replace what it points to.
NumbersInUse::Look NumbersInUse::look(const QString& ownPartialFile)
{
    Look look;
    look.completed = folder(InvoiceFile::CompletedFolder);
    look.journal = records(SalesJournal);
    look.soldItems = records(SoldItems);
    look.partial = folder(InvoiceFile::PartialFolder);
    look.leaveOut = ownPartialFile;
    return look;
}

std::optional<QString> NumbersInUse::Look::holderIn(const KeptFolder* folder, QByteArrayView key,
                                                    const QString& leaveOut)
{
    const QByteArray k = key.toByteArray();
    const auto first = folder->first.constFind(k);
    if (first == folder->first.constEnd())
        return std::nullopt;
    const auto dataFileName = [&](const QString& file) { return folder->name + QLatin1Char('/') + file; };
    // The invoice's own partial file does not count as a holder, or a resumed invoice would clash
    // with itself. Another file of the same number still does.
    if (dataFileName(*first) != leaveOut)
        return dataFileName(*first);
    for (auto other = folder->others.constFind(k); other != folder->others.constEnd() && other.key() == k; ++other) {
        if (dataFileName(*other) != leaveOut)
            return dataFileName(*other);
    }
    return std::nullopt;
}

// The key must be in the form invoiceNumberKey gives. ownPartialFile is left out of the partial
// folder only; a completed invoice of that number always counts. The names returned lack their
// first character.
std::optional<QString> NumbersInUse::Look::holder(QByteArrayView key) const
{
    if (std::optional<QString> file = holderIn(completed, key, {}))
        return file->mid(1);
    if (journal->contains(key))
        return SalesJournal.name.mid(1);
    if (soldItems->contains(key))
        return SoldItems.name.mid(1);
    if (std::optional<QString> file = holderIn(partial, key, leaveOut))
        return file->mid(1);
    return std::nullopt;
}

// Must be called before the write: the stamp taken here is what ties the kept copy to the state
// the write started from.
NumbersInUse::Before NumbersInUse::before(const QString& dataFileName)
{
    const QString path = DataFilePath(dataFileName);
    return {path, fs::fileStamp(path)};
}

void NumbersInUse::appended(const RecordFile& file, const Before& before, QByteArrayView records)
{
    // A copy is returned only when before.stamp has a value, so the stamp can be read without a
    // test below.
    KeptRecords* kept = current(m_records, before.path, before.stamp);
    if (!kept)
        return;
    // The append is the only change when the file is the one it was, longer by the records
    // (which took the place of any part-record at its end).
    const std::optional<fs::FileStamp> now = fs::fileStamp(before.path);
    // The division drops a part-record: at a length of 100, a file of 250 bytes counts as 200, so
    // appending 300 bytes must leave 500. Another size means something else changed, and the copy
    // is dropped.
    const qint64 whole = before.stamp->size / file.length * file.length;
    if (!now || now->device != before.stamp->device || now->inode != before.stamp->inode ||
        now->size != whole + records.size()) {
        m_records.erase(before.path);
        return;
    }
    addNumbers(file, records, kept->numbers);
    kept->stamp = *now;
}

// Here before has to be taken of the folder, not of the file written, because the kept listings
// are found by folder path.
void NumbersInUse::written(const QString& folderName, const Before& before, const QString& dataFileName)
{
    KeptFolder* kept = current(m_folders, before.path, before.stamp);
    if (!kept)
        return;
    const std::optional<fs::FileStamp> now = fs::fileStamp(before.path);
    if (!now || now->device != before.stamp->device || now->inode != before.stamp->inode) {
        m_folders.erase(before.path);
        return;
    }
    // The extra 1 skips the slash between folder and file name.
    const QString file = dataFileName.mid(folderName.size() + 1);
    // A name that the listing would leave out, or list under another number, is left to it.
    if (file.startsWith(QLatin1Char('.')) || !fs::matchesPattern(file, QStringLiteral("*.txt"))) {
        m_folders.erase(before.path);
        return;
    }
    const QByteArray key = invoiceNumberKey(file.chopped(4));
    // A second file of a number is rare: the folder is listed afresh, which puts its files
    // in the listing's order.
    if (const auto first = kept->first.constFind(key); first != kept->first.constEnd()) {
        // Writing over a file already listed adds no number, so only the stamp moves on.
        if (*first == file)
            kept->stamp = *now;
        else
            m_folders.erase(before.path);
        return;
    }
    // A name without a number is not entered, just as folder skips it, yet the stamp below still
    // advances.
    if (!key.isEmpty())
        kept->first.insert(key, file);
    kept->stamp = *now;
}

} // namespace orvane
