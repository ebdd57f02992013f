#include "reports/CompletedInvoices.h"

#include "invoice/InvoiceFile.h"
#include "invoice/Narratives.h"
#include "platform/files/SafeName.h"
#include "platform/values/DateValue.h"
#include "shell/CommonDiskRoutines.h"

namespace orvane::CompletedInvoices {

using InvoiceFile::Kind;

namespace {

constexpr int HeadLines = 5;

// The invoice number a file is named after: its name without ".txt".
QString numberOf(const QString& file)
{
    return file.left(file.size() - 4);
}

// The number of digits of a plain whole number text (digits only, no leading zero); 0 for
// any other text. Fifteen digits at most, so that every such number is exact as a double.
int plainNumberDigits(const QString& text)
{
    if (text.isEmpty() || text.size() > 15 || (text.size() > 1 && text[0] == u'0'))
        return 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return int(text.size());
}

} // namespace

bool InNumberOrder(const std::vector<Entry>& entries)
{
    const QString* last = nullptr;
    for (const Entry& entry : entries) {
        const QString& number = entry.head[0];
        const int digits = plainNumberDigits(number);
        if (digits == 0)
            return false;
        // Plain whole numbers compare as their digits do, the shorter first.
        if (last && (digits < last->size() || (digits == last->size() && number < *last)))
            return false;
        last = &number;
    }
    return true;
}

QString DataFileName(const QString& file)
{
    return InvoiceFile::dataFileName(Kind::Completed, file);
}

Listing List()
{
    Listing listing;
    CommonDiskRoutines::DataFileListing found =
        CommonDiskRoutines::ListDataFiles({InvoiceFile::CompletedFolder, "*.txt"});
    listing.unreadable = std::move(found.unsafe);
    const ShortDateReader dates;
    for (const QString& file : found.files) {
        // A name that could not have come from a number box ("..txt") is never opened or
        // deleted.
        if (!isSafeFileName(numberOf(file))) {
            listing.unreadable << file;
            continue;
        }
        std::optional<QStringList> head = InvoiceFile::readHead(DataFileName(file), HeadLines);
        const QDate date = head ? dates.date(head->at(3)) : QDate();
        if (!date.isValid()) {
            listing.unreadable << file;
            continue;
        }
        listing.entries.push_back({file, std::move(*head), date});
    }
    return listing;
}

QString DateKey(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.year()) + QString::number(date.dayOfYear() + 100);
}

bool Exists(const QString& file)
{
    return isSafeFileName(file) && CommonDiskRoutines::FileExists(DataFileName(file));
}

std::optional<InvoiceDocument> Load(const QString& file)
{
    if (!Exists(file))
        return std::nullopt;
    return InvoiceFile::read(DataFileName(file), Kind::Completed);
}

int DeleteBefore(const std::vector<Entry>& entries, const QDate& cutOff)
{
    int deleted = 0;
    for (const Entry& entry : entries) {
        if (!entry.date.isValid() || entry.date >= cutOff)
            continue;
        if (!isSafeFileName(entry.file) || !isSafeFileName(numberOf(entry.file)))
            continue;
        ++deleted;
        // The narrative first: a deletion cut short then leaves the completed file, which
        // the next deletion by date visits again, never a narrative that nothing lists.
        Narratives::Delete(numberOf(entry.file));
        if (CommonDiskRoutines::FileExists(DataFileName(entry.file)))
            CommonDiskRoutines::DeleteDataFile(DataFileName(entry.file));
    }
    return deleted;
}

QString UnreadableMessage(const QStringList& files)
{
    return QStringLiteral("These completed invoices cannot be read and are left out of the list:\r\n")
        + files.join(QStringLiteral("\r\n"));
}

} // namespace orvane::CompletedInvoices
