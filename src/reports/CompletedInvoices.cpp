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

} // namespace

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
