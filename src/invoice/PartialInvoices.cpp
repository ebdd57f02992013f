/*
 * Keeps unfinished invoices as one text file each in the partial-invoice folder, leaving the file
 * layout to InvoiceFile and the numbering to Posting. Listing hands out bare file names; Load and
 * Purge take such a name and turn it into a data-file name in the same way. Save tests the number
 * before it makes a folder or writes, and moves the invoice counter on after the file is written.
 */
#include "invoice/PartialInvoices.h"

#include "invoice/InvoiceFile.h"
#include "invoice/Posting.h"
#include "platform/RuntimeError.h"
#include "platform/files/SafeName.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "shell/CommonDiskRoutines.h"

namespace orvane::PartialInvoices {

using InvoiceFile::Kind;

QString DataFileName(const QString& fileName)
{
    return InvoiceFile::dataFileName(Kind::Partial, fileName);
}

Listing List()
{
    Listing listing;
    CommonDiskRoutines::DataFileListing found =
        CommonDiskRoutines::ListDataFiles({InvoiceFile::PartialFolder, "*.txt"});
    listing.unreadable = std::move(found.unsafe);
    for (const QString& file : found.files) {
        // A file whose head cannot be read joins the names the folder listing set aside itself, so
        // files and rows stay equally long and row i belongs to file i.
        if (std::optional<QStringList> head = InvoiceFile::readListedHead(DataFileName(file), Kind::Partial)) {
            listing.files << file;
            listing.rows.push_back(std::move(*head));
        } else {
            listing.unreadable << file;
        }
    }
    return listing;
}

std::optional<InvoiceDocument> Load(const QString& fileName, const InvoiceDocument& onScreen)
{
    std::optional<InvoiceDocument> invoice =
        InvoiceFile::read(DataFileName(fileName), Kind::Partial, onScreen);
    if (!invoice)
        return std::nullopt;
    const QString zero = formatCurrency(Currency());
    // Each charge is held both as text and as an amount. Both are zeroed, or a value carried over
    // from onScreen would survive in one of them.
    invoice->TotalsText.Misc = invoice->TotalsText.Ship = invoice->TotalsText.Discount = zero;
    invoice->Misc = invoice->Ship = invoice->Discount = Currency();
    return invoice;
}

std::optional<qint32> Save(InvoiceDocument& invoice, const QDate& today, bool resuming)
{
    // The number becomes the file's name, so it is tested before the invoice or the disk is
    // changed.
    if (!isSafeFileName(invoice.InvoiceNo))
        throw RuntimeError(RuntimeError::BadFileNameOrNumber, unsafeFileNameMessage(QStringLiteral("invoice number")));
    // A new invoice never takes a number that a posting or another partial invoice holds:
    // its file would replace that partial invoice, or its posting would be refused.
    if (!resuming) {
        if (const std::optional<QString> holder = Posting::NumberHolder(invoice.InvoiceNo))
            throw RuntimeError(RuntimeError::FileAlreadyExists, Posting::NumberInUseMessage(invoice.InvoiceNo, *holder));
    }
    for (InvoiceLine& line : invoice.Lines) {
        // This changes the caller's invoice, which keeps the filled-in dates even when the write
        // below fails.
        if (line.ServiceDate.isEmpty())
            line.ServiceDate = shortDateText(today);
    }
    CommonDiskRoutines::MakeFolder(QStringLiteral("/OrvaneInvoicer"));
    CommonDiskRoutines::MakeFolder(InvoiceFile::PartialFolder);
    InvoiceFile::save(invoice, Kind::Partial, today);
    if (resuming)
        return std::nullopt;
    try {
        return Posting::AdvanceInvoiceNumber(invoice.InvoiceNo);
    } catch (const RuntimeError&) {
        // Saved all the same: the file holds its number, which is passed over when it is
        // offered again, as after a save cut short by a crash.
        return std::nullopt;
    }
}

void PurgeAll()
{
    CommonDiskRoutines::DeleteDataFile(
        CommonDiskRoutines::DataFilePattern(InvoiceFile::PartialFolder, "*.*"));
}

void Purge(const QString& fileName) { CommonDiskRoutines::DeleteDataFile(DataFileName(fileName)); }

QString UnreadableMessage(const QStringList& files)
{
    return QStringLiteral("These partial invoices cannot be read and are left out of the list:\r\n") +
           files.join(QStringLiteral("\r\n"));
}

} // namespace orvane::PartialInvoices
