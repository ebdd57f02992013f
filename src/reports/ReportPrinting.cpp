#include "reports/ReportPrinting.h"

#include "platform/forms/CommonDialog.h"
#include "platform/printer/Printer.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

namespace orvane::ReportPrinting {

namespace {

constexpr double Margin = 720;     // half an inch
constexpr double ColumnGap = 120;

class TableWriter {
public:
    TableWriter(Printer& printer, const ReportTable& table) : p(printer), t(table) {}

    void run()
    {
        p.scale();
        p.setFontName(QStringLiteral("Arial"));
        p.setFontItalic(false);
        p.setFontUnderline(false);
        header();
        heads();
        for (const QStringList& row : t.rows)
            line(row, false);
        if (!t.totals.isEmpty()) {
            room(2);
            const double y = p.currentY() + lineHeight() / 4;
            p.line(Margin, y, right(), y);
            p.setCurrentY(y + lineHeight() / 4);
            line(t.totals, true);
        }
        p.endDoc();
    }

private:
    double lineHeight() const { return p.textHeight(QStringLiteral("X")); }
    double bottom() const { return p.printableSizeTwips().height() - Margin; }
    double right() const
    {
        double x = Margin;
        for (const ReportTable::Column& c : t.columns)
            x += c.widthTwips + ColumnGap;
        return x - ColumnGap;
    }

    void text(double x, const QString& s)
    {
        p.setCurrentX(x);
        p.printInline(s);
    }

    void header()
    {
        const Program& prog = program();
        p.setCurrentY(Margin);
        p.setFontSize(14);
        p.setFontBold(true);
        text(Margin, t.title);
        p.print();
        p.setFontSize(10);
        p.setFontBold(false);
        for (const QString& s : {prog.data().company().CompanyName, prog.data().company().CompanyAddress1, prog.data().company().CompanyAddress2,
                                 prog.data().company().CompanyAddress3, prog.data().company().CompanyAddress4, prog.data().company().CompanyPhone}) {
            if (s.trimmed().isEmpty())
                continue;
            text(Margin, s);
            p.print();
        }
        p.setCurrentY(p.currentY() + lineHeight());
    }

    void heads()
    {
        p.setFontBold(true);
        QStringList cells;
        for (const ReportTable::Column& c : t.columns)
            cells << c.head;
        drawCells(cells);
        p.setFontBold(false);
    }

    // Room for `lines` more lines on this page, or a new page with the heads again.
    void room(int lines)
    {
        if (p.currentY() + lines * lineHeight() <= bottom())
            return;
        p.newPage();
        p.setCurrentY(Margin);
        heads();
    }

    void line(const QStringList& row, bool bold)
    {
        room(1);
        p.setFontBold(bold);
        drawCells(row);
        p.setFontBold(false);
    }

    void drawCells(const QStringList& row)
    {
        const double y = p.currentY();
        double x = Margin;
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const ReportTable::Column& column = t.columns[c];
            const QString cell = int(c) < row.size() ? row[int(c)] : QString();
            p.setCurrentY(y);
            if (!cell.isEmpty())
                text(column.rightAligned ? x + column.widthTwips - p.textWidth(cell) : x, cell);
            x += column.widthTwips + ColumnGap;
        }
        p.setCurrentY(y + lineHeight());
    }

    Printer& p;
    const ReportTable& t;
};

} // namespace

void PrintTable(Printer& printer, const ReportTable& table) { TableWriter(printer, table).run(); }

void PrintWithDialog(const ReportTable& table, std::unique_ptr<Printer>& surface)
{
    CommonDialog& dialog = program().frmStartup().dlgPrint();
    dialog.setCancelError(true);
    dialog.setDocumentName(table.title);
    dialog.ShowPrinter();
    PrintRequest request;
    request.printerName = dialog.PrinterName();
    request.outputFile = dialog.OutputFile();
    request.copies = dialog.Copies();
    request.landscape = dialog.Landscape();
    if (surface) {
        surface->setDestination(request);
    } else {
        const PrinterBackend& backend = program().options().printerBackend;
        if (!backend)
            throw RuntimeError(Printer::PrinterError);
        surface = backend(request);
    }
    surface->setDocumentName(table.title);
    try {
        PrintTable(*surface, table);
    } catch (...) {
        surface->killDoc();
        throw;
    }
}

} // namespace orvane::ReportPrinting
