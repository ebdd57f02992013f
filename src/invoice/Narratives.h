#pragma once

#include <QString>

namespace orvane {

// The narrative of an invoice, a free text printed in its own block of the invoice
// (OrvaneInvoicer/Narratives/<invoice number>.txt), and the default narrative the
// narrative box can be saved as and reloaded from (Narrative.txt). Both hold the box's
// text as it stands, CR LF line ends and all, followed by CR LF.
namespace Narratives {

inline const QString DefaultFile = QStringLiteral("/Narrative.txt");

// The data-file name of an invoice's narrative; empty when the number cannot name a file.
QString FileName(const QString& invoiceNo);

// Writes the narrative of the invoice, replacing an earlier one. False, and nothing is
// written, when the number is empty or cannot name a file.
bool Save(const QString& invoiceNo, const QString& text);

// Deletes the narrative of the invoice and its Backup copy, each when present: for old
// completed invoices, and for a new invoice that is abandoned, so that its narrative does
// not print on the next invoice that gets the same number.
void Delete(const QString& invoiceNo);

// Replaces the default narrative by the text.
void SaveDefault(const QString& text);
// The default narrative as the box shows it: each line of the file followed by CR LF;
// empty when there is none.
QString LoadDefault();

} // namespace Narratives

} // namespace orvane
