#pragma once

#include "invoice/InvoiceDocument.h"
#include "platform/printer/QtPrinter.h"
#include "platform/printer/RecordingPrinter.h"
#include "settings/frmSetup.h"
#include "support/ProgramFixture.h"

#include <QPalette>

namespace orvane::test {

// A fresh program whose printing surface is the recording one, with the setup window's
// settings as a first run leaves them (black, colour printing ticked, no remittance slip).
class PrintingFixture : public ProgramFixture {
protected:
    using Kind = PrintOp::Kind;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        paper = dynamic_cast<RecordingPrinter*>(&prog->printer());
        ASSERT_NE(paper, nullptr);
        setup().Show();   // loads the live settings
        setup().Hide();
    }

    frmSetup& setup() { return prog->frmSetup(); }

    // The run again, now printing on paper (the Qt backend, or the one given), with the
    // same settings as a first run leaves them. There is no recording surface then.
    void printOnPaper(PrinterBackend backend = qtPrinterBackend())
    {
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        options.printerBackend = std::move(backend);
        prog = std::make_unique<Program>(options);
        paper = nullptr;
        setup().Show();
        setup().Hide();
    }

    // The print dialog answered with "Print to File (PDF)" into this file of the program
    // folder; the file's path.
    QString expectPdf(const QString& name)
    {
        const QString path = dir.filePath(name);
        host.expectPrintDialog(true, [path](PrintRequest& request) { request.outputFile = path; });
        return path;
    }

    static void setSwatch(TextBox& swatch, QRgb rgb)
    {
        QPalette palette = swatch.editor()->palette();
        palette.setColor(QPalette::Base, QColor(rgb));
        swatch.editor()->setPalette(palette);
    }

    // The recorded operations of one kind, optionally only those of one page.
    std::vector<const PrintOp*> opsOf(Kind kind, int page = 0) const
    {
        std::vector<const PrintOp*> found;
        for (const PrintOp& op : paper->ops())
            if (op.kind == kind && (page == 0 || op.page == page))
                found.push_back(&op);
        return found;
    }

    // The text drawn exactly as given; fails the test when there is none.
    const PrintOp& text(const QString& drawn, int nth = 0) const
    {
        const PrintOp* op = paper->findText(drawn, nth);
        if (!op) {
            ADD_FAILURE() << "no text " << drawn.toStdString();
            static const PrintOp none;
            return none;
        }
        return *op;
    }

    // An invoice of `lines` item lines, "Item 1" ... with quantity, price and extension.
    static InvoiceDocument invoiceOf(int lines)
    {
        InvoiceDocument invoice;
        invoice.InvoiceNo = QStringLiteral("1001");
        invoice.AcctNo = QStringLiteral("ACME01");
        invoice.SoldTo = {QStringLiteral("Acme Hardware"), QStringLiteral("12 Main St"),
                          QString(), QStringLiteral("Springfield"), QStringLiteral("IL"),
                          QStringLiteral("62701")};
        invoice.Reference = QStringLiteral("PO-77");
        for (int n = 1; n <= lines; ++n)
            invoice.Lines.push_back({QString::number(n), QStringLiteral("Item %1").arg(n),
                                     QStringLiteral("12/18/2026"), QStringLiteral("$2.00"),
                                     QStringLiteral("$%1.00").arg(2 * n),
                                     QStringLiteral("True")});
        invoice.TotalsText = {QStringLiteral("$10.00"), QStringLiteral("$0.40"),
                              QStringLiteral("$0.00"), QStringLiteral("$10.40"),
                              QStringLiteral("$0.00"), QStringLiteral("$0.00"), QString()};
        return invoice;
    }

    RecordingPrinter* paper = nullptr;
};

// Positions computed in single precision land within a fraction of a twip.
inline void expectAt(const PrintOp& op, double x, double y)
{
    EXPECT_NEAR(op.at.x(), x, 0.5) << op.text.toStdString();
    EXPECT_NEAR(op.at.y(), y, 0.5) << op.text.toStdString();
}

} // namespace orvane::test
