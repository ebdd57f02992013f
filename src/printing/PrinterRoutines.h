#pragma once

#include <QString>
#include <QStringList>

namespace orvane {
class Printer;
}

// The helpers through which every printed document talks to the printer: the print
// dialog, the set-up of a job, positions in inches, the font, word-wrapped text and the two
// print colours. They keep nothing of their own: they act on the program's one printing
// surface and read their settings live from the setup window.
namespace orvane::PrinterRoutines {

// The program's printing surface.
Printer& surface();

// Shows the print dialog of the main menu's common dialog; the printer and settings the
// user confirms are where the surface prints from then on. For printing to a file it
// proposes a new file named after the surface's document name. Cancel raises run-time
// error 32755 to the caller.
void ShowPrinterDialog();

// Tells the user that a document printed without a dialog went into a new file (beside
// the one an earlier document went to, which is kept) and where it is.
void TellNewPrintFile(const QString& path);

// Prepares the surface for a new document, without a dialog: colour or monochrome, letter
// paper, portrait only for exactly "Portrait", twips, the setup window's font, black,
// regular type; the position back at the top left.
void SetupPrinter(const QString& orientation, qint16 color);

// Moves to (x, y) inches; a coordinate of 0 or less stays where it is.
void SetPrintPosition(float x, float y);

// Font size in points (0 or less keeps the size), bold, and emphasis (underline).
void SetPrintFont(qint16 size, bool bold, bool emphasis);

// Prints the text word-wrapped to the width, each line from x, the first at y; breaks
// only at blanks, and a word wider than the width stands on a line of its own. Afterwards
// the position is one line below the last line printed, at x 0. An empty text takes one
// line.
void PrintWrapped(qint16 x, qint16 y, qint16 width, const QString& text);
// The lines PrintWrapped prints the text in, in the current font: one for an empty text.
QStringList WrappedLines(qint16 width, const QString& text);
// The width of text at which PrintWrapped breaks a line given that width.
double WrapLimit(qint16 width);

// The setup's text colour (dataColor) or border colour when colour printing is ticked;
// black otherwise.
void SetPrintColor(bool dataColor);

} // namespace orvane::PrinterRoutines
