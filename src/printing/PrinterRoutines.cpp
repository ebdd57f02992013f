/*
 * Drives the program's single printer for the printed documents. A caller sets the document name,
 * calls ShowPrinterDialog, then SetupPrinter, and then positions and prints. SetupPrinter has to
 * come before positioning, since it selects the twips that the inch conversions count in. Wrapping
 * measures with the printer's current font, so the font must be chosen before lines are counted or
 * printed.
 */
#include "printing/PrinterRoutines.h"

#include "platform/forms/CommonDialog.h"
#include "platform/printer/Printer.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QDir>

namespace orvane::PrinterRoutines {

namespace {

// No print-to-file box, the collate box ticked, no choice of pages.
constexpr int kPrintDialogFlags = 1048600;

// A wrapped line stops this many units short of the width it is given.
constexpr double kWrapMargin = 20;

bool printsInColor()
{
    return program().frmSetup().ckColor().Value() == 1;
}

} // namespace

Printer& surface()
{
    return program().printer();
}

void ShowPrinterDialog()
{
    Printer& printer = surface();
    CommonDialog& dialog = program().frmStartup().dlgPrint();
    // Makes Cancel raise an error from ShowPrinter, so the code below is skipped and the printer
    // keeps its earlier destination.
    dialog.setCancelError(true);
    dialog.setFlags(kPrintDialogFlags);
    // The proposed file name comes from here, so callers name the document before they show the
    // dialog.
    dialog.setDocumentName(printer.documentName());
    dialog.ShowPrinter();
    PrintRequest chosen;
    chosen.printerName = dialog.PrinterName();
    chosen.outputFile = dialog.OutputFile();
    chosen.copies = dialog.Copies();
    chosen.fromPage = dialog.FromPage();
    chosen.toPage = dialog.ToPage();
    chosen.landscape = dialog.Landscape();
    printer.setDestination(chosen);
}

void TellNewPrintFile(const QString& path)
{
    program().host().message(
        QStringLiteral("This document was printed into a new file, so that the document "
                       "printed to a file before is kept:\r\n")
            + QDir::toNativeSeparators(path),
        QStringLiteral("Printed to File"), MsgButtons::OK, MsgIcon::Information);
}

void SetupPrinter(const QString& orientation, qint16 color)
{
    Printer& printer = surface();
    printer.setColorMode(color != 0 ? Printer::ColorMode::Color : Printer::ColorMode::Monochrome);
    printer.setPaperSize(Printer::Letter);
    // The comparison is exact, case included: "portrait" gives landscape.
    printer.setOrientation(orientation == QLatin1String("Portrait") ? Printer::Orientation::Portrait
                                                                    : Printer::Orientation::Landscape);
    printer.setScaleMode(Printer::ScaleMode::Twips);
    printer.setFontName(program().frmSetup().lblFont().Caption());
    printer.setForeColor(0);
    SetPrintFont(0, false, false);
    // Each document starts at the top left, wherever the last one stopped.
    printer.setCurrentX(0);
    printer.setCurrentY(0);
}

void SetPrintPosition(float x, float y)
{
    Printer& printer = surface();
    // Inches become twips: 2.25 gives 3240. Since 0 means "stay", this cannot move to the very
    // edge; SetupPrinter sets the zeros directly.
    if (x > 0)
        printer.setCurrentX(x * 1440.0f);
    if (y > 0)
        printer.setCurrentY(y * 1440.0f);
}

void SetPrintFont(qint16 size, bool bold, bool emphasis)
{
    Printer& printer = surface();
    if (size > 0)
        printer.setFontSize(size);
    printer.setFontBold(bold);
    printer.setFontUnderline(emphasis);
}

double WrapLimit(qint16 width) { return width - kWrapMargin; }

// Cuts the text from the front, one line per pass. If ten characters of equal width fit, "one two
// three four" first yields "one two ", as adding "three " makes fourteen; the remaining "three
// four" is exactly ten and becomes the last line.
QStringList WrappedLines(qint16 width, const QString& text)
{
    const Printer& printer = surface();
    const double limit = WrapLimit(width);
    QStringList lines;
    QString rest = text;
    // The test stands at the end so that an empty text still yields one empty line.
    do {
        if (printer.textWidth(rest) <= limit) {
            lines << rest;
            rest.clear();
        } else {
            // The longest beginning that ends with a blank and fits; the first such
            // beginning when none fits; all of it when it holds no blank.
            qsizetype taken = -1;
            for (qsizetype blank = rest.indexOf(QLatin1Char(' ')); blank >= 0;
                 blank = rest.indexOf(QLatin1Char(' '), blank + 1)) {
                // The blank itself counts in the width, so words that fit by themselves can still
                // be too wide with it.
                const bool fits = printer.textWidth(rest.left(blank + 1)) <= limit;
                // The first beginning is taken even if too wide, so that an overlong word gets its
                // own line and the loop moves forward.
                if (fits || taken < 0)
                    taken = blank + 1;
                // Later beginnings are longer still, so the search can stop.
                if (!fits)
                    break;
            }
            if (taken < 0)
                taken = rest.size();
            lines << rest.left(taken);
            rest = rest.mid(taken);
            qsizetype lead = 0;
            // Blanks at the break are dropped so that the next line starts with a word. If nothing
            // but blanks was left, the loop ends without an extra empty line.
            while (lead < rest.size() && rest.at(lead) == QLatin1Char(' '))
                ++lead;
            rest.remove(0, lead);
        }
    } while (!rest.isEmpty());
    return lines;
}

void PrintWrapped(qint16 x, qint16 y, qint16 width, const QString& text)
{
    Printer& printer = surface();
    const QStringList lines = WrappedLines(width, text);
    printer.setCurrentY(y);
    for (const QString& line : lines) {
        // Set again for each line, because print puts x back to 0.
        printer.setCurrentX(x);
        printer.print(line);
    }
}

void SetPrintColor(bool dataColor)
{
    frmSetup& setup = program().frmSetup();
    RgbValue color = 0;
    // Without colour printing the initial 0, black, stands whichever colour was asked for.
    if (printsInColor())
        color = dataColor ? setup.TextColor() : setup.BorderColor();
    surface().setForeColor(color);
}

} // namespace orvane::PrinterRoutines
