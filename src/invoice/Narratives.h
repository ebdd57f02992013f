#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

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
// completed invoices.
void Delete(const QString& invoiceNo);

// The narratives that the invoice on screen has saved. The file is named by the number
// alone, so an invoice that leaves the screen neither posted nor saved must take what it
// wrote with it: its number is offered again to the next invoice, which would print the
// narrative, and a number typed into the box may be that of a posted invoice whose
// narrative the reprint still needs. Each file comes back as it was before the invoice's
// first save under that number.
class SavedByInvoice {
public:
    // Save, remembering what the file held before this invoice first wrote it.
    bool save(const QString& invoiceNo, const QString& text);
    // The invoice is kept under this number (posted, or saved as a partial invoice that
    // is resumed with its narrative): the narrative there stays; one saved under a number
    // the invoice no longer has is undone.
    void keep(const QString& invoiceNo);
    // The invoice leaves the screen without being kept: every narrative it saved is undone.
    void discard();

private:
    void undoAllBut(const QString& keptFile);
    // For each file written, its bytes before the first write; none when there was no file.
    std::map<QString, std::optional<QByteArray>> m_before;
};

// Replaces the default narrative by the text.
void SaveDefault(const QString& text);
// The default narrative as the box shows it: each line of the file followed by CR LF;
// empty when there is none.
QString LoadDefault();

} // namespace Narratives

} // namespace orvane
