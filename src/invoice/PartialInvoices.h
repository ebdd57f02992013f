#pragma once

#include "invoice/InvoiceDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvane {

// The partial invoices: unfinished invoices saved to be resumed, one file each in the
// partial-invoice folder. Files are always reached by the names the folder listing gave,
// never by a text read from a list cell or from inside a file.
namespace PartialInvoices {

struct Listing {
    QStringList files;               // the file names, in listing order
    std::vector<QStringList> rows;   // for each, its first four lines
    QStringList unreadable;          // files left out: short, empty, or not of the layout
};

// Every partial file that can be read, with the first four lines the list shows.
Listing List();

// The invoice of a listed file, laid over `onScreen`: the file sets only what it holds (the
// header, both address blocks, the reference section, the lines), and the carrier, the
// options and the rest stay as `onScreen` has them. Nothing when it cannot be read. The
// shipping charge, the additional charge and the offered discount come back as zero; the
// written date is the file's "Last Modified Date".
std::optional<InvoiceDocument> Load(const QString& fileName, const InvoiceDocument& onScreen = {});

// Saves the invoice on screen as a partial invoice ("Complete Later - Print Draft"): every
// line without a service date gets today's, the file of its number is replaced, and a new
// (not resumed) invoice moves the invoice number on once its file is written (a number that
// cannot move on is passed over when it is offered again). Returns
// the next number when it moved. A new invoice whose number a posting file or a partial
// invoice already holds is refused (error 58), and nothing is written.
std::optional<qint32> Save(InvoiceDocument& invoice, const QDate& today, bool resuming);

void PurgeAll();
void Purge(const QString& fileName);

// The data-file name of a listed file.
QString DataFileName(const QString& fileName);

// The one message that names the files a listing left out.
QString UnreadableMessage(const QStringList& files);

} // namespace PartialInvoices

} // namespace orvane
