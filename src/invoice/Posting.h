#pragma once

#include "invoice/InvoiceDocument.h"
#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvane {

// What posting takes beside the invoice.
struct PostingContext {
    QString TaxHeading1;   // the setup's first tax heading
    QString TaxHeading2;   // the second tax or the surcharge
    QDate Today;           // the posting day
    // The data-file name of the partial invoice the invoice was resumed from, as the
    // partial-invoices window listed it; empty for a new invoice.
    QString ResumedPartialFile;
    // Shows a message that does not stop posting (an item that may be low in inventory).
    std::function<void(const QString& message)> notify;
};

// How a posting went.
struct PostingResult {
    bool Posted = false;          // every step ran
    QString Refusal;              // found before anything was written; nothing posted
    QString Failure;              // the error that stopped posting part-way
    QStringList Written;          // the files written, in order (names without folder)
    QStringList Missing;          // the steps not done, when posting stopped part-way
    // The report of a posting cut short before this one, found as this one began.
    QString EarlierPosting;
    std::optional<qint32> NextInvoiceNumber;   // the number now offered, when it moved on
    bool PartialFileDeleted = false;
    bool InventoryChanged = false;

    // The message for a posting that did not finish: empty when it did.
    QString message() const;
};

// The posting steps of a printed invoice, in the order they run, and their record files.
namespace Posting {

// Everything that can be known before the print dialog opens: every quantity fits the
// units field, no record file would pass its record limit, the invoice and account numbers
// can name files, no posting file and no other partial invoice holds the number, the
// amounts fit their fields, the catalogue files can be read. The reason when the invoice
// cannot be posted.
std::optional<QString> CheckBeforePrinting(const InvoiceDocument& invoice, const PostingContext& context);

// Reports a posting cut short before this one, checks again, then runs every step: the plan
// of the steps is on the disk first (PostingLog), then a new invoice's number moves on,
// then the records are written in their order, and the plan goes once all are done. A step
// that fails stops the rest, and the result says what was written and what is missing.
PostingResult PostInvoice(const InvoiceDocument& invoice, const PostingContext& context);

// ---- The invoice numbers in use ------------------------------------------------------
// Where a number is already used: the file (without its leading separator) of the first of
// the completed invoices, the sales journal, the sold items and the partial invoices found
// to hold it; nothing when none does. Numbers compare as numbers ("0042" is 42). The
// partial file `ownPartialFile` (a resumed invoice's own) is left out.
std::optional<QString> NumberHolder(const QString& invoiceNo, const QString& ownPartialFile = {});
// The first number from `from` on that nothing holds: the number to offer.
qint32 FirstUnusedInvoiceNumber(qint32 from);
// Why a number held by that file cannot be given to another invoice.
QString NumberInUseMessage(const QString& invoiceNo, const QString& holder);

// ---- The steps ----------------------------------------------------------------------
// The invoice number as the records hold it: the number box's whole number, else its text.
QString InvoiceCounterText(const InvoiceDocument& invoice);
// The units of a quantity: read as a number, rounded to a whole number, ties to even.
// Error 6 when it does not fit 16 bits.
qint16 UnitsOf(const QString& quantity);

void WriteSoldItems(const InvoiceDocument& invoice, const QDate& today);
void PostSalesJournal(const QString& CustomerName, const QString& AcctNo, const QString& InvoiceNo,
                      Currency Total, Currency Taxes, Currency GrandTotal, Currency Discount,
                      const QDate& InvoiceDate);
void WriteReceivable(const InvoiceDocument& invoice, const QDate& today);
void CreateAccountFile(const QString& AcctNo, const QString& AcctName, const QDate& EntryDate);
void PostAccountEntry(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                      const QString& Description, const QDate& EntryDate);
void BackupAccountFile(const QString& AcctNo);
void PostPaymentRecord(const QString& AcctNo, const QString& AcctName, const QString& Amount,
                       const QString& Description, const QDate& EntryDate);
// Lowers the on-hand counts; the descriptions of the items that would have gone below zero.
QStringList DecrementInventory(const InvoiceDocument& invoice);
void PostTaxRecord(const QString& TaxHeading, const QString& InvoiceNo, const QDate& EntryDate,
                   Currency TaxAmount);

// The number box's number plus one becomes the next number offered; returns it.
qint32 AdvanceInvoiceNumber(const QString& invoiceNoText);
void SaveInvoiceCounter(qint32 number);
inline const QString InvoiceNumberFile = QStringLiteral("/OIInvoiceNo.txt");

// The low-inventory message of an item.
QString LowInventoryMessage(const QString& description);

// The number of whole records of a record file: a trailing partial record (a crash in
// mid-append) does not count, and the next append writes over it.
qint64 WholeRecords(const QString& name, int recordLength);

} // namespace Posting

} // namespace orvane
