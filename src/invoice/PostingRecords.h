#pragma once

#include "platform/values/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace orvane {

// The record files that posting appends to. Text is kept as given; the codecs pad and cut
// it to the field, readers trim.
namespace PostingFiles {
inline const QString SoldItems = QStringLiteral("/SoldItems.txt");
inline const QString SalesJournal = QStringLiteral("/InvoiceSalesJournal.txt");
inline const QString TaxRecords = QStringLiteral("/TaxRecords.txt");
inline const QString PaymentRecords = QStringLiteral("/OAPaymentRecords.txt");
inline const QString LedgerFolder = QStringLiteral("/OIActiveAccounts");
// The ledger of one account, named by the trimmed account number.
QString ledger(const QString& acctNo);
QString ledgerBackup(const QString& acctNo);
} // namespace PostingFiles

// SoldItems.txt: 90 bytes, one record per invoice line that names a catalogue item.
struct SoldItemRecord {
    static constexpr int Length = 90;
    static constexpr int InvoiceNoOffset = 68;
    static constexpr int InvoiceNoWidth = 20;

    QString Description;   // 60
    QDate SaleDate;        // 8: the date value, no time
    QString InvoiceNo;     // 20
    qint16 Units = 0;

    QByteArray encode() const;
    static SoldItemRecord decode(const QByteArray& bytes);
};

// InvoiceSalesJournal.txt: 125 bytes, one record per posted invoice.
struct JournalRecord {
    static constexpr int Length = 125;
    static constexpr int InvoiceNoOffset = 65;
    static constexpr int InvoiceNoWidth = 20;

    QString CustomerName;   // 45
    QString AcctNo;         // 20
    QString InvoiceNo;      // 20
    QDate InvoiceDate;      // 8
    Currency Total;
    Currency Taxes;
    Currency Discount;      // the offered early-payment discount
    Currency GrandTotal;

    QByteArray encode() const;
    static JournalRecord decode(const QByteArray& bytes);
};

// TaxRecords.txt: 75 bytes, one record per tax of a posted invoice.
struct TaxRecord {
    static constexpr int Length = 75;

    QString TaxHeading;   // 20
    QString EntryDate;    // 15: date text
    QString InvoiceNo;    // 30
    QString TaxAmount;    // 10: plain amount text

    QByteArray encode() const;
    static TaxRecord decode(const QByteArray& bytes);
};

// The account ledgers OIActiveAccounts/<account>.txt and OAPaymentRecords.txt: 155 bytes.
struct AccountEntryRecord {
    static constexpr int Length = 155;

    QString AcctName;      // 45
    QString AcctNo;        // 25
    QString EntryDate;     // 15: date text
    QString Description;   // 60
    QString Amount;        // 10: amount text

    QByteArray encode() const;
    static AccountEntryRecord decode(const QByteArray& bytes);
};

// The records of the sales journal as they stand, read only: no restore from the Backup
// copy, a trailing partial record left out. Empty when there is no journal.
std::vector<JournalRecord> ReadSalesJournal();

// The width of the amount fields kept as text.
constexpr int AmountFieldWidth = 10;

// An amount as plain text for a record field: a number in the locale, without currency
// sign or grouping ("12.7404", "-5", "0"). When it is wider than the field it is rounded
// (half away from zero) to as many decimals as fit, never cut; nothing when not even the
// whole units fit.
std::optional<QString> plainAmountText(Currency amount, int width = AmountFieldWidth,
                                       const QLocale& locale = QLocale());
// An amount field's text as shown in a box ("$1,234.50"): kept when it fits, otherwise
// written as the plain amount it reads as. Nothing when neither fits.
std::optional<QString> amountFieldText(const QString& shown, int width = AmountFieldWidth,
                                       const QLocale& locale = QLocale());

} // namespace orvane
