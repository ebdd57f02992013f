#pragma once

#include "invoice/InvoiceDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

class FileTable;

// The text layout shared by the partial-invoice and the completed-invoice files, as one
// writer and one reader of InvoiceDocument. A partial file holds the header, both address
// blocks, the reference section and the lines; a completed file also holds the grand
// total, the carrier, the ship date and a last line of seven totals.
namespace InvoiceFile {

enum class Kind { Partial, Completed };

inline const QString PartialFolder = QStringLiteral("/OrvaneInvoicer/IncompleteInvoices");
inline const QString CompletedFolder = QStringLiteral("/CompletedInvoices");

// The file name of an invoice: the trimmed text of its number box and ".txt".
QString fileName(const InvoiceDocument& invoice);
// The data-file name of a file in the folder of its kind.
QString dataFileName(Kind kind, const QString& fileName);

// The section writers, each on the file open on `number`.
void WriteInvoiceHeader(FileTable& files, int number, const InvoiceDocument& invoice,
                        bool Completed, const QDate& written);
void WriteInvoiceAddresses(FileTable& files, int number, const InvoiceDocument& invoice,
                           bool Completed);
void WriteInvoiceReference(FileTable& files, int number, const InvoiceDocument& invoice);
void WriteInvoiceLines(FileTable& files, int number, const InvoiceDocument& invoice);
void WriteInvoiceTotals(FileTable& files, int number, const InvoiceDocument& invoice);

// Zero formatted as currency in each empty total text.
void FillEmptyTotals(InvoiceTotalsText& totals);

// The whole file of the invoice, on the file open on `number`; `written` is the date line 4
// holds. A completed file gets its empty totals filled with zero first.
void write(FileTable& files, int number, InvoiceDocument invoice, Kind kind, const QDate& written);

// Writes the file of that kind for the invoice, replacing one of the same number whole
// (the old file stays until the new one is complete). Returns the data-file name.
QString save(const InvoiceDocument& invoice, Kind kind, const QDate& written);

// Reads a file of that kind back: nothing when it is short, empty, holds a line count that
// is not a whole number from 0 to 100, or cannot be read at all. What the file holds is
// set over `base`; everything it does not hold stays as `base` has it.
std::optional<InvoiceDocument> read(const QString& dataFileName, Kind kind, const InvoiceDocument& base = {});

// The first four lines (five for a completed file) of a file that read() takes, whole, as
// a list shows them; nothing for a file read() refuses. Nothing else is decoded.
std::optional<QStringList> readListedHead(const QString& dataFileName, Kind kind);

// The first `lines` lines of a file, whole, as the lists show them; nothing when the file
// holds fewer or cannot be read.
std::optional<QStringList> readHead(const QString& dataFileName, int lines);

} // namespace InvoiceFile

} // namespace orvane
