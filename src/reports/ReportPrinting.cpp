#include "reports/ReportPrinting.h"

#include "platform/printer/Printer.h"
#include "printing/InvoiceForm.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"

#include <algorithm>

namespace orvane::ReportPrinting {

namespace {

using namespace PrinterRoutines;

constexpr double Margin = 720;     // half an inch
constexpr double ColumnGap = 120;

class TableWriter {
public:
    TableWriter(Printer& printer, const ReportTable& table) : p(printer), t(table) { layOut(); }

    void run()
    {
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
    struct Placed {
        double x = 0;
        double width = 0;
    };

    // The columns from the left margin as the table gives them, narrowed alike when they
    // would pass the right margin of the printable width this printer reports.
    void layOut()
    {
        double extent = 0;
        for (const ReportTable::Column& c : t.columns)
            extent += c.widthTwips + ColumnGap;
        extent -= ColumnGap;
        const double room = p.printableSizeTwips().width() - 2 * Margin;
        const double scale = extent > room && extent > 0 ? room / extent : 1.0;
        double x = Margin;
        for (const ReportTable::Column& c : t.columns) {
            placed.push_back({x, c.widthTwips * scale});
            x += (c.widthTwips + ColumnGap) * scale;
        }
    }

    double lineHeight() const { return p.textHeight(QStringLiteral("X")); }
    double bottom() const { return p.printableSizeTwips().height() - Margin; }
    double right() const { return placed.empty() ? Margin : placed.back().x + placed.back().width; }

    void text(double x, const QString& s)
    {
        p.setCurrentX(x);
        p.printInline(s);
    }

    // The title, then the business header as every report prints it.
    void header()
    {
        p.setCurrentY(Margin);
        SetPrintFont(14, true, false);
        text(Margin, t.title);
        p.print();
        OIPrint::PrintBusinessHeader(float(Margin / Printer::TwipsPerInch),
                                     float(p.currentY() / Printer::TwipsPerInch), 12);
        p.setCurrentY(p.currentY() + lineHeight());
    }

    void heads()
    {
        SetPrintFont(10, true, false);
        QStringList cells;
        for (const ReportTable::Column& c : t.columns)
            cells << c.head;
        drawCells(cells);
        SetPrintFont(10, false, false);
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
        SetPrintFont(10, bold, false);
        drawCells(row);
        SetPrintFont(10, false, false);
    }

    // Each cell is cut at the edge of its column, as the grid on screen shows it.
    void drawCells(const QStringList& row)
    {
        const double y = p.currentY();
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const Placed& column = placed[c];
            const QString cell = p.fittedText(row.value(int(c)), column.width);
            p.setCurrentY(y);
            if (!cell.isEmpty())
                text(t.columns[c].rightAligned ? column.x + column.width - p.textWidth(cell)
                                               : column.x,
                     cell);
        }
        p.setCurrentY(y + lineHeight());
    }

    Printer& p;
    const ReportTable& t;
    std::vector<Placed> placed;
};

} // namespace

void PrintTable(const ReportTable& table) { TableWriter(surface(), table).run(); }

void PrintWithDialog(const ReportTable& table)
{
    surface().setDocumentName(table.title);
    ShowPrinterDialog();
    SetupPrinter(QStringLiteral("Portrait"), qint16(program().frmSetup().ckColor().Value()));
    PrintTable(table);
}

} // namespace orvane::ReportPrinting
