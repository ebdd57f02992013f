#pragma once

#include "platform/values/DateValue.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// SoldItems.txt as the item sales report reads and thins it: the records of a date range
// (both days included) for the products the user ticked, and the deletion of a range.
// A trailing partial record (a crash in mid-append) is neither listed nor kept.
namespace orvane::SoldItemsFile {

// The sale lines of a listing, as the sales grid shows them: each line is four cells
// (description trimmed, sale date as short-date text, invoice number trimmed, units), each
// cell an index into the listing's texts, so that a text standing in many lines (the
// product, the day, the invoice) is listed once and shared.
struct SalesListing {
    enum Cell { Description, SaleDate, InvoiceNo, Units, CellCount };

    // The texts the cells stand for. The products and the unit counts are made as the
    // records are read; a day or an invoice number, of which nearly every line brings a
    // new one, is made from the record's bytes when it is first asked for, in the short
    // date form of the locale the listing was made in.
    class Texts {
    public:
        qsizetype size() const { return qsizetype(m_sources.size()); }
        QString text(qsizetype index) const;

    private:
        friend class TextsBuilder;
        enum class Kind : quint8 { Made, Day, Invoice };
        struct Source {
            Kind kind;
            int at; // into m_made, m_days or m_invoiceEnds
        };
        std::vector<Source> m_sources;
        QStringList m_made;
        std::vector<double> m_days;
        // The invoice numbers' bytes, one after the other, and where each ends.
        QByteArray m_invoices;
        std::vector<int> m_invoiceEnds;
        ShortDateFormatter m_dates;
    };

    // None while the listing has no lines.
    std::shared_ptr<const Texts> texts;
    // The cells of every line, line after line.
    std::vector<int> cells;

    qsizetype lineCount() const { return qsizetype(cells.size()) / CellCount; }
    // The units sold of each description that has at least one line, summed over its
    // lines as the listing is made.
    QHash<QString, qint64> unitsSold;
};

// The sale lines of the records dated from start to end, in file order. A record is
// listed once for every ticked entry whose text equals its trimmed description exactly
// (case counts), so a name ticked twice lists its records twice. Empty when the file
// does not exist.
SalesListing ListSales(const QDate& start, const QDate& end, const QStringList& tickedEntries);

// Drops every record dated from start to end, whatever its product: the kept records go
// in order to TemporaryFile.txt, which is renamed over SoldItems.txt, and only then is the
// Backup copy replaced. When nothing is kept the file and its Backup copy are deleted.
// A failure leaves SoldItems.txt and its copy as they were and raises the error.
// Answers the number of records kept.
qint64 DeleteRange(const QDate& start, const QDate& end);

} // namespace orvane::SoldItemsFile
