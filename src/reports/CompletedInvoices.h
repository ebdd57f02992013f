#pragma once

#include "invoice/InvoiceDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvane {

// The completed invoices that posting wrote, one file each in the completed-invoice
// folder, as the completed-invoices window lists, reads and deletes them. Files are always
// reached by the names the folder listing gave, never by a text read from a list cell or
// from inside a file; this module never writes them.
namespace CompletedInvoices {

// One listed file: its first five lines (number, account, name, date, grand total).
struct Entry {
    QString file;       // the file name in the folder, "<number>.txt"
    QStringList head;   // five lines
    QDate date;         // line 4 read as a date
};

struct Listing {
    std::vector<Entry> entries;   // sorted by file name without regard to case
    QStringList unreadable;       // left out: short, damaged, or a name no file should have
};

// Reads only the first five lines of each file.
Listing List();

// Whether the entries are already in the order of their numbers (line 1) as a sort of the
// list by number puts them: every number is a plain whole number (digits only, no leading
// zero, few enough to be exact as a double) and none is smaller than the one before. The
// folder's names sort that way as long as the numbers keep their number of digits, so a
// listing is mostly in order already. False says nothing: the list is then sorted.
bool InNumberOrder(const std::vector<Entry>& entries);

// The date key of the list's sort column: the year, then the day of the year plus 100
// ("2024101" for 1 January 2024), so that sorting it as a number sorts by date whatever
// the short-date format.
QString DateKey(const QDate& date);

// The data-file name of a listed file.
QString DataFileName(const QString& file);
// Whether the listed file is still there.
bool Exists(const QString& file);
// The whole invoice of a listed file; nothing when it is gone or cannot be read.
std::optional<InvoiceDocument> Load(const QString& file);

// Deletes, for each entry dated strictly before the cut-off, the invoice's narrative with
// the narrative's Backup copy, then its completed file when it is still there.
// Returns how many entries were dated before the cut-off.
int DeleteBefore(const std::vector<Entry>& entries, const QDate& cutOff);

// The one message that names the files a listing left out.
QString UnreadableMessage(const QStringList& files);

} // namespace CompletedInvoices

} // namespace orvane
