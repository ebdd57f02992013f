// The paper backend, writing PDF files into a temporary folder.
#include "platform/printer/QtPrinter.h"

#include "platform/printer/PrintFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvane {
namespace {

// The PDF's streams, inflated where they are compressed.
QByteArrayList pdfStreams(const QByteArray& pdf)
{
    QByteArrayList streams;
    qsizetype from = 0;
    for (;;) {
        // The marker is seven bytes long, so the data starts at begin + 7.
        const qsizetype begin = pdf.indexOf("stream\n", from);
        if (begin < 0)
            break;
        const qsizetype dataStart = begin + 7;
        const qsizetype end = pdf.indexOf("endstream", dataStart);
        if (end < 0)
            break;
        const QByteArray data = pdf.mid(dataStart, end - dataStart);
        // qUncompress wants the inflated size in front; a guess is enough, it grows.
        QByteArray framed("\x00\x01\x00\x00", 4);
        // The four bytes in front read as the big-endian number 65536. Their length is passed
        // explicitly because the literal begins with a zero byte and would otherwise count as
        // empty.
        framed += data;
        const QByteArray inflated = qUncompress(framed);
        // qUncompress gives an empty array for data that is not zlib-compressed; such a stream is
        // kept as it stands.
        streams << (inflated.isEmpty() ? data : inflated);
        // Steps over the nine bytes of the end marker. It contains the word "stream" itself, so a
        // search starting inside it could take it for the start of another stream.
        from = end + 9;
    }
    return streams;
}

TEST(QtPrinter, WritesAPdfWithTheTextAndPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("invoice.pdf"));
    PrintRequest request;
    request.outputFile = path;
    const std::unique_ptr<Printer> printer = qtPrinterBackend()(request);

    // The PDF's paper: letter, a quarter inch kept free all round.
    EXPECT_DOUBLE_EQ(printer->printableSizeTwips().width(), 8.0 * 1440);
    // In twips the area is 11520 by 15120, the same size the recording printer's tests use for a
    // page with margins.
    EXPECT_DOUBLE_EQ(printer->printableSizeTwips().height(), 10.5 * 1440);

    // From here x runs from 0 to 12240 across the 11520 printable twips, while y stays in twips.
    printer->setScaleWidth(12240);
    printer->setFontSize(26);
    printer->setFontBold(true);
    printer->setCurrentX(7200);
    printer->setCurrentY(720);
    printer->print(QStringLiteral("INVOICE"));
    // One em at 26 points is 26 * 20 = 520 twips, so the position must lie below 1240.
    EXPECT_GT(printer->currentY(), 720 + 26 * 20);   // at least one em further down
    printer->setDrawWidth(6);
    printer->setForeColor(0xFF0000);
    printer->line(360, 504, 11880, 5040, Printer::LineShape::Box);
    printer->newPage();
    EXPECT_EQ(printer->page(), 2);
    printer->print(QStringLiteral("Page 2"));
    // The document has to be ended before the file is read, since the PDF's closing parts are
    // written last.
    printer->endDoc();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // The lookahead keeps out the page tree's own /Pages object, which would otherwise be counted
    // as a further page.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 turns each byte into one character, so binary data in the file cannot upset the
    // search.
    EXPECT_EQ(QString::fromLatin1(pdf).count(pageObject), 2) << "two pages";
    EXPECT_TRUE(pdf.contains("/Font"));
    // BT opens a text object in a PDF content stream, and Tj or TJ shows text in it. Both are
    // asked for because compressed or binary streams can hold two such letters by chance.
    int textBlocks = 0;
    for (const QByteArray& stream : pdfStreams(pdf))
        if (stream.contains("BT") && (stream.contains("Tj") || stream.contains("TJ")))
            ++textBlocks;
    EXPECT_GE(textBlocks, 2) << "text drawn on both pages";
}

TEST(QtPrinter, MeasuresTextWithTheFontOnTheDevice)
{
    PrintRequest unused;
    unused.outputFile = QStringLiteral("/tmp/unused.pdf");
    QtPrinter printer(unused);
    printer.setFontSize(10);
    const double narrow = printer.textWidth(QStringLiteral("iiii"));
    const double wide = printer.textWidth(QStringLiteral("WWWW"));
    EXPECT_GT(wide, narrow);
    // A 10-point line is about a sixth of an inch high.
    EXPECT_GT(printer.textHeight(QStringLiteral("W")), 180);
    // Ten points are 200 twips. The bounds of 180 and 320 leave room for the differing ascent and
    // descent of whichever font the machine supplies.
    EXPECT_LT(printer.textHeight(QStringLiteral("W")), 320);
    printer.setFontSize(20);
    // Twice the size should give twice the width. The tolerance is a tenth of the smaller width,
    // since glyph widths need not scale exactly.
    EXPECT_NEAR(printer.textWidth(QStringLiteral("WWWW")), 2 * wide, wide * 0.1);
}

TEST(QtPrinter, UnwritableDestinationIsAPrinterError)
{
    PrintRequest request;
    request.outputFile = QStringLiteral("/nonexistent-folder/out.pdf");
    // The constructor stands outside the try block: an unwritable path must not raise there, but
    // at the first print.
    QtPrinter printer(request);
    try {
        printer.print(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), Printer::PrinterError);
    }
    printer.killDoc();   // nothing begun: nothing to throw away
}

// Gives an empty array both for a file that cannot be opened and for one with nothing in it, so
// callers that need content check for emptiness first.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One page with one line of text, as a document of its own.
void printDocument(Printer& printer, const QString& name, const QString& text)
{
    // The name has to be set before print, because printing begins the document and with it the
    // file named after it.
    printer.setDocumentName(name);
    printer.print(text);
    printer.endDoc();
}

TEST(QtPrinter, ADocumentWithoutADialogOfItsOwn_GoesIntoANewFileNamedAfterIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("invoice-20260001.pdf"));
    PrintRequest request;
    request.outputFile = chosen;
    QtPrinter printer(request);
    QStringList told;
    // The notice receives the path of a file the printer named itself; a path chosen in the dialog
    // must not be reported.
    printer.setNewFileNotice([&told](const QString& path) { told << path; });

    printDocument(printer, QStringLiteral("Invoice 20260001"), QStringLiteral("INVOICE 20260001"));
    EXPECT_TRUE(told.isEmpty()) << "the file the dialog chose";
    const QByteArray invoice = fileBytes(chosen);
    ASSERT_FALSE(invoice.isEmpty());

    // A file of the sample's name is there already: it is kept too.
    {
        // The inner block closes the file at its end, so its bytes are on disk before the printer
        // looks for a free name.
        QFile earlier(folder.filePath(QStringLiteral("Sample.pdf")));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("kept");
    }
    // The dialog's choice was used up by the first document, so these three get names of their own
    // in the same folder. Sample.pdf is taken, so the first sample becomes "Sample (2).pdf" and,
    // as that now exists too, the second becomes "Sample (3).pdf".
    printDocument(printer, QStringLiteral("Draft Invoice 20260002"), QStringLiteral("DRAFT"));
    printDocument(printer, QStringLiteral("Sample"), QStringLiteral("SAMPLE"));
    printDocument(printer, QStringLiteral("Sample"), QStringLiteral("SAMPLE"));
    const QStringList expected = {folder.filePath(QStringLiteral("Draft Invoice 20260002.pdf")),
                                  folder.filePath(QStringLiteral("Sample (2).pdf")),
                                  folder.filePath(QStringLiteral("Sample (3).pdf"))};
    EXPECT_EQ(told, expected);
    // Compared byte for byte: the later documents must not have touched the invoice.
    EXPECT_EQ(fileBytes(chosen), invoice);
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("Sample.pdf"))), QByteArray("kept"));
    for (const QString& path : expected)
        EXPECT_TRUE(fileBytes(path).startsWith("%PDF")) << path.toStdString();

    // A file the dialog chose again is the user's choice: it is written.
    printer.setDestination(request);
    printDocument(printer, QStringLiteral("Invoice 20260001"), QStringLiteral("AGAIN"));
    EXPECT_EQ(told.size(), 3);
    EXPECT_NE(fileBytes(chosen), invoice);
}

TEST(QtPrinter, ANewFileOfADocumentThrownAway_IsRemoved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintRequest request;
    request.outputFile = folder.filePath(QStringLiteral("first.pdf"));
    QtPrinter printer(request);
    // This document uses up the chosen file, so the next one has to create Draft.pdf.
    printDocument(printer, QStringLiteral("First"), QStringLiteral("1"));
    printer.setDocumentName(QStringLiteral("Draft"));
    printer.print(QStringLiteral("half a draft"));
    // The file is there as soon as printing has begun, well before the document is ended.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Draft.pdf"))));
    // Throwing the draft away removes only the file made for it; the finished first document
    // stays.
    printer.killDoc();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Draft.pdf"))));
    EXPECT_TRUE(QFile::exists(request.outputFile));
}

TEST(QtPrinter, NoPrinterChosenOnAMachineWithoutAPrinterQueue_IsItsOwnError)
{
    // Reporting no default printer makes the result independent of the machine the test runs on.
    // The object is built without a request, so it has neither a file nor a printer name to go to.
    class NoQueue : public QtPrinter {
    protected:
        QString systemDefaultPrinter() const override { return {}; }
    } printer;
    try {
        printer.print(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), Printer::NoPrinterError);
    }
    // No document was begun, and killDoc must put up with that.
    printer.killDoc();
}

TEST(PrintFiles, AFileIsNamedAfterItsDocument_WithWhatNoFileNameHoldsReplaced)
{
    // In the third case the blanks and the tab at the ends are trimmed and each forbidden
    // character becomes one hyphen, so the neighbours ? and \" give two. A name with nothing
    // usable left, empty or just dots, falls back to "Document".
    const struct {
        const char* document;
        const char* base;
    } cases[] = {
        {"Invoice 20260001", "Invoice 20260001"},
        {"Invoice Report 12/1/2026 to 12/31/2026", "Invoice Report 12-1-2026 to 12-31-2026"},
        {" a:b*c?\"d<e>f|g\\h\t ", "a-b-c--d-e-f-g-h"},
        {"", "Document"},
        {"..", "Document"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printFileBaseName(QString::fromLatin1(c.document)), QString::fromLatin1(c.base))
            << c.document;

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // freshPrintFile only proposes a free name, while claimPrintFile also creates the file and so
    // reserves it. That is why the claim returns the same path as the proposal and the next
    // proposal moves on to "(2)".
    const QString first = freshPrintFile(folder.path(), QStringLiteral("Blank Invoice"));
    EXPECT_EQ(first, folder.filePath(QStringLiteral("Blank Invoice.pdf")));
    EXPECT_FALSE(QFile::exists(first)) << "a proposal makes no file";
    EXPECT_EQ(claimPrintFile(folder.path(), QStringLiteral("Blank Invoice")), first);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(freshPrintFile(folder.path(), QStringLiteral("Blank Invoice")),
              folder.filePath(QStringLiteral("Blank Invoice (2).pdf")));
    // In a folder that does not exist nothing can be claimed, and the answer is an empty path.
    EXPECT_EQ(claimPrintFile(folder.filePath(QStringLiteral("gone")), QStringLiteral("x")), QString());
}

TEST(QtPrinter, AnAbsentFontPrintsInItsMetricCompatibleStandIn)
{
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "fonts-liberation is not installed";
    if (installed.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
        GTEST_SKIP() << "Arial itself is installed";
    EXPECT_EQ(printingFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(printingFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // A family that is installed is returned unchanged.
    EXPECT_EQ(printingFamily(QStringLiteral("Liberation Serif")), QStringLiteral("Liberation Serif"));
    // An unknown name is left to the font system.
    EXPECT_EQ(printingFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));

    PrintRequest unused;
    unused.outputFile = QStringLiteral("/tmp/unused.pdf");
    QtPrinter printer(unused);
    printer.setFontName(QStringLiteral("Arial"));
    const double asArial = printer.textWidth(QStringLiteral("Sub-Total $1,234.56"));
    printer.setFontName(QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("Sub-Total $1,234.56")), asArial);
}

} // namespace
} // namespace orvane
