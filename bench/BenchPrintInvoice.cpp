// Printing a 100-line invoice into a PDF file through the whole print path (the invoice
// form's blocks, the surface, QPainter on a QPrinter), against the floor: a plain
// QPdfWriter drawing the same texts and lines at the same places.
#include "BenchHost.h"
#include "invoice/InvoiceDocument.h"
#include "platform/printer/QtPrinter.h"
#include "printing/InvoicePrinting.h"
#include "printing/PrinterRoutines.h"
#include "settings/SettingsFiles.h"
#include "settings/frmSetup.h"
#include "shell/DataContext.h"
#include "shell/Program.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

using namespace orvane;

namespace {

using bench::bestOf;

// The loop in hundredLines follows this count, but the totals there are literal text worked out
// for 100 lines, so a change here has to be matched there.
constexpr int InvoiceLines = 100;
constexpr int DeviceDpi = 1200;   // what QPrinter's high resolution gives a PDF

// What the paper surface drew, in twips from the printable area's top left, kept so that
// the floor can draw exactly the same.
struct Drawn {
    // The kind decides which fields count: Text uses from, text, font and color; Line and Box use
    // from, to, color and width; PageBreak uses nothing else.
    enum Kind { Text, Line, Box, PageBreak } kind = Text;
    // The top left of a text, the ends of a line or two opposite corners of a box.
    QPointF from, to;
    QString text;
    QFont font;
    QColor color;
    double width = 0;   // device pixels
};

// Each override prints through QtPrinter first and then notes the call, so a print with capture
// off differs from a plain QtPrinter only by a null test per call.
class CapturingPrinter : public QtPrinter {
public:
    // While capture points to a list, what is drawn is also kept there.
    CapturingPrinter(const PrintRequest& request, std::vector<Drawn>*& capture)
        : QtPrinter(request), m_capture(capture)
    {
    }

protected:
    void drawTextLine(const Placement& at, const QString& line) override
    {
        QtPrinter::drawTextLine(at, line);
        if (m_capture) {
            // The font is rebuilt from the printer's current settings and stored by value, because
            // those settings may have changed by the time the list is replayed.
            QFont font(printingFamily(fontName()));
            font.setPointSizeF(fontSize());
            font.setBold(fontBold());
            font.setUnderline(fontUnderline());
            Drawn text;
            text.from = at.twips;
            text.text = line;
            text.font = font;
            text.color = toQColor(foreColor());
            m_capture->push_back(text);
        }
    }
    void drawLine(const Placement& from, const Placement& to, RgbValue color) override
    {
        QtPrinter::drawLine(from, to, color);
        keepLine(Drawn::Line, from, to, color);
    }
    void drawBox(const Placement& c1, const Placement& c2, RgbValue lineColor,
                 std::optional<RgbValue> fill) override
    {
        QtPrinter::drawBox(c1, c2, lineColor, fill);
        keepLine(Drawn::Box, c1, c2, lineColor);
    }
    void startNewPage() override
    {
        QtPrinter::startNewPage();
        if (m_capture)
            m_capture->push_back(Drawn{Drawn::PageBreak, {}, {}, {}, {}, {}, 0});
    }

private:
    // Lines and boxes share this, as both come down to two points, a color and a pen width.
    void keepLine(Drawn::Kind kind, const Placement& from, const Placement& to, RgbValue color)
    {
        if (!m_capture)
            return;
        Drawn line;
        line.kind = kind;
        line.from = from.twips;
        line.to = to.twips;
        line.color = toQColor(color);
        // Converted here from PixelsPerInch units to the floor's 1200 dpi, so drawPlain can hand
        // the width to QPen as it is.
        line.width = drawWidth() * DeviceDpi / PixelsPerInch;
        m_capture->push_back(line);
    }

    // A reference to the owner's pointer, not a copy of it: Bench switches capturing on and off
    // for printers that already exist. The pointer must therefore outlive the printer.
    std::vector<Drawn>*& m_capture;
};

InvoiceDocument hundredLines()
{
    InvoiceDocument invoice;
    invoice.InvoiceNo = QStringLiteral("1001");
    invoice.AcctNo = QStringLiteral("ACME01");
    invoice.SoldTo = {QStringLiteral("Acme Hardware"), QStringLiteral("12 Main St"), QString(),
                      QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701")};
    invoice.ShipTo = {QStringLiteral("Acme Warehouse"), QStringLiteral("400 Dock Road"), QString(),
                      QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62702")};
    invoice.PrintShipTo = true;
    invoice.Carrier = QStringLiteral("UPS Ground");
    invoice.ShipDate = QDate::currentDate();
    invoice.Reference = QStringLiteral("PO-77");
    for (int n = 1; n <= InvoiceLines; ++n) {
        // Every tenth line gets the long description: n = 10, 20 and so on to 100, ten long ones
        // among ninety short.
        const QString description = n % 10 == 0
            ? QStringLiteral("Service call %1: diagnose and repair the pump controller and test "
                             "the whole system").arg(n)
            : QStringLiteral("Copper fitting, half inch, lot %1").arg(n);
        invoice.Lines.push_back({QString::number(n % 7 + 1), description,
                                 QStringLiteral("12/18/2026"), QStringLiteral("$2.50"),
                                 QStringLiteral("$%1.00").arg(n * 3), QStringLiteral("True")});
    }
    // The first text is the sum of the line amounts: 3 * (1 + ... + 100) = 3 * 5050 = 15,150.
    // Adding 606 gives the 15,756 of the fourth.
    invoice.TotalsText = {QStringLiteral("$15,150.00"), QStringLiteral("$606.00"),
                          QStringLiteral("$0.00"), QStringLiteral("$15,756.00"),
                          QStringLiteral("$12.00"), QStringLiteral("$0.00"), QString()};
    return invoice;
}

struct Bench {
    Bench()
    {
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        // The lambda keeps this, and each printer it makes refers to the capture member, so the
        // Bench must stay at one address for as long as the program can print.
        options.printerBackend = [this](const PrintRequest& request) {
            return std::unique_ptr<Printer>(std::make_unique<CapturingPrinter>(request, capture));
        };
        program = std::make_unique<Program>(options);
        program->data().company().CompanyName = QStringLiteral("Harbor Supply Co");
        program->data().company().CompanyAddress1 = QStringLiteral("1200 Lakeshore Drive");
        program->data().company().CompanyAddress3 = QStringLiteral("Cleveland");
        program->data().company().CompanyAddress4 = QStringLiteral("OH");
        program->data().company().CompanyPhone = QStringLiteral("(216) 555-0100");
        write(QStringLiteral("/InvoiceMemo.txt"), "Thank you for your business!\r\n");
        write(QStringLiteral("/StatementTerms.txt"), "Net 30 Days\r\n");
        program->frmSetup().Show();
        program->frmSetup().Hide();
        pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        floorPdf = dir.filePath(QStringLiteral("floor.pdf"));
        PrintRequest toFile;
        toFile.outputFile = pdf;
        program->printer().setDestination(toFile);
        // One print to learn what is drawn where.
        capture = &drawn;
        printInvoice();
        // Left on, every later print would append another invoice to the list, and the floor would
        // replay them all.
        capture = nullptr;
    }
    // The name must begin with a slash, since it is appended directly to the folder path.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.path() + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    void printInvoice() const
    {
        // Runs again for every print, so its cost is part of the measured time.
        PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
        bool draft = false;
        InvoicePrinting::PrintInvoice(invoice, draft);
    }
    // The floor: the same drawing straight onto a PDF writer.
    void drawPlain() const
    {
        QPdfWriter writer(floorPdf);
        writer.setResolution(DeviceDpi);
        // With quarter-inch margins the painter's origin lies at the printable area's top left,
        // the point the captured twips count from.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        // Declared after the writer, so it is destroyed first and ends the painting while its
        // device still exists.
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // There are 1440 twips to an inch, so 720 twips become 600 device pixels.
        const double scale = DeviceDpi / 1440.0;
        for (const Drawn& item : drawn) {
            switch (item.kind) {
            case Drawn::Text: {
                painter.setFont(item.font);
                painter.setPen(item.color);
                // drawText takes a baseline while the captured point is the text's top, hence the
                // added ascent. The metrics are made for the writer so that the ascent is in its
                // 1200 dpi pixels.
                const QFontMetricsF metrics(item.font, &writer);
                painter.drawText(item.from * scale + QPointF(0, metrics.ascent()), item.text);
                break;
            }
            case Drawn::Line:
                painter.setPen(QPen(item.color, item.width));
                painter.drawLine(item.from * scale, item.to * scale);
                break;
            case Drawn::Box:
                painter.setPen(QPen(item.color, item.width));
                painter.drawRect(QRectF(item.from * scale, item.to * scale));
                break;
            case Drawn::PageBreak:
                writer.newPage();
                break;
            }
        }
    }

    // Members are destroyed in reverse order, so the program goes before the host it points to and
    // the folder it works in.
    QTemporaryDir dir;
    bench::BenchHost host;
    std::unique_ptr<Program> program;
    InvoiceDocument invoice = hundredLines();
    std::vector<Drawn> drawn;
    std::vector<Drawn>* capture = nullptr;
    QString pdf;
    QString floorPdf;
};

std::unique_ptr<Bench> theBench;

// Built on first use, so either benchmark can run alone, and both share one captured drawing.
Bench& bench()
{
    if (!theBench)
        theBench = std::make_unique<Bench>();
    return *theBench;
}

void BM_PrintInvoice100LinesToPdf(benchmark::State& state)
{
    // Fetched before the loop, which keeps the set-up and the capturing print out of the timed
    // iterations.
    Bench& b = bench();
    for (auto _ : state)
        b.printInvoice();
    // Best against best in CPU time, so that noise on a shared machine does not decide it.
    const double full = bestOf(10, [&] { b.printInvoice(); });
    const double plain = bestOf(10, [&] { b.drawPlain(); });
    // 30 ms against 10 ms would show as 3.
    state.counters["ratio_to_plain_pdf_writer"] = full / plain;
}
BENCHMARK(BM_PrintInvoice100LinesToPdf)->Unit(benchmark::kMillisecond);

void BM_PlainPdfWriterSameDrawing(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        b.drawPlain();
    // The size of the whole list, so boxes and page breaks count too.
    state.counters["texts_and_lines"] = double(b.drawn.size());
}
BENCHMARK(BM_PlainPdfWriterSameDrawing)->Unit(benchmark::kMillisecond);

// The program goes before the application object.
const bool cleanedUp = bench::atEnd([] { theBench.reset(); });

} // namespace
