// The printer helpers on the recording surface: 100 units a character and 240 a line at
// 10 points.
#include "printing/PrinterRoutines.h"

#include "PrintingFixture.h"
#include "platform/forms/CommonDialog.h"
#include "shell/frmStartup.h"

namespace orvane::test {
namespace {

using namespace PrinterRoutines;
using Printer = orvane::Printer;

// PrintingFixture supplies `paper`, the surface these helpers draw on although none of them takes
// a printer argument, and setup(), whose controls hold the font and colour settings that two of
// them read.
class PrinterRoutinesTest : public PrintingFixture {};

// A width of 1020 leaves 1000 units, ten characters at 100 each: "aaa bbb cc" is exactly ten and
// stays whole, while "aaa bbb ccc" is eleven and breaks after its second blank. A blank stays with
// the line it ends and counts towards that line's width. A word wider than the limit is drawn
// whole, past the width, not cut.
TEST_F(PrinterRoutinesTest, PrintWrapped_BreaksAtBlanksWithinTheWidthLessTwenty)
{
    struct Case {
        const char* name;
        QString text;
        qint16 width;
        QStringList lines;
    };
    const Case cases[] = {
        {"the last word would pass the limit", QStringLiteral("aaa bbb ccc"), 1020,
         {QStringLiteral("aaa bbb "), QStringLiteral("ccc")}},
        {"exactly the limit fits", QStringLiteral("aaa bbb cc"), 1020,
         {QStringLiteral("aaa bbb cc")}},
        {"an empty text takes one line", QString(), 1020, {}},
        {"one word wider than the width", QStringLiteral("abcdefghijklmnop"), 520,
         {QStringLiteral("abcdefghijklmnop")}},
        {"a long word in the middle stands alone", QStringLiteral("a WORDWORDWORDWOR b"), 520,
         {QStringLiteral("a "), QStringLiteral("WORDWORDWORDWOR "), QStringLiteral("b")}},
        // Each blank ends a candidate; the blanks left after the break are dropped.
        {"a run of blanks", QStringLiteral("aaaa   bbbb"), 620,
         {QStringLiteral("aaaa  "), QStringLiteral("bbbb")}},
    };
    for (const Case& c : cases) {
        paper->clear();
        PrintWrapped(1000, 2000, c.width, c.text);
        const auto texts = paper->texts();
        ASSERT_EQ(int(texts.size()), int(c.lines.size())) << c.name;
        for (int i = 0; i < int(texts.size()); ++i) {
            EXPECT_EQ(texts[i]->text, c.lines[i]) << c.name;
            expectAt(*texts[i], 1000, 2000 + 240 * i);
        }
        // An empty text draws nothing but still moves the position down one line, to 2240, so what
        // is printed next keeps its place. Two lines end at 2480.
        const int taken = std::max<int>(1, int(c.lines.size()));
        EXPECT_DOUBLE_EQ(paper->currentX(), 0) << c.name;
        EXPECT_DOUBLE_EQ(paper->currentY(), 2000 + 240 * taken) << c.name;
    }
}

TEST_F(PrinterRoutinesTest, SetPrintPositionAndFont_LeaveWhatTheyAreNotGiven)
{
    paper->setCurrentX(500);
    paper->setCurrentY(700);
    // Positions are given in inches and kept in twips, 1440 to the inch: 2.5 becomes 3600, and 1.5
    // further down becomes 2160. A coordinate of zero or less leaves that axis where it was.
    SetPrintPosition(0, 2.5f);
    EXPECT_DOUBLE_EQ(paper->currentX(), 500);
    EXPECT_DOUBLE_EQ(paper->currentY(), 3600);
    SetPrintPosition(-1, 0);
    EXPECT_DOUBLE_EQ(paper->currentX(), 500);
    EXPECT_DOUBLE_EQ(paper->currentY(), 3600);
    SetPrintPosition(1.5f, 0);
    EXPECT_DOUBLE_EQ(paper->currentX(), 2160);

    paper->setFontSize(14);
    // A size of 0 keeps the current size, but the two flags have no such value: each call sets
    // bold and underline both ways, so a caller changing one must repeat the other.
    SetPrintFont(0, true, false);
    EXPECT_DOUBLE_EQ(paper->fontSize(), 14);
    EXPECT_TRUE(paper->fontBold());
    SetPrintFont(10, true, true);
    EXPECT_DOUBLE_EQ(paper->fontSize(), 10);
    EXPECT_TRUE(paper->fontUnderline());
    SetPrintFont(0, false, false);
    EXPECT_FALSE(paper->fontBold());
    EXPECT_FALSE(paper->fontUnderline());
}

TEST_F(PrinterRoutinesTest, SetupPrinter_PreparesANewDocumentFromTheSettings)
{
    setup().lblFont().setCaption(QStringLiteral("Times New Roman"));
    struct Case {
        QString orientation;
        qint16 color;
        Printer::Orientation expected;
        Printer::ColorMode mode;
    };
    // The orientation is compared with its case: "portrait" in small letters gives Landscape, as
    // does any text here other than exactly "Portrait".
    for (const Case& c : {Case{"Portrait", 1, Printer::Orientation::Portrait,
                               Printer::ColorMode::Color},
                          Case{"portrait", 0, Printer::Orientation::Landscape,
                               Printer::ColorMode::Monochrome},
                          Case{"Landscape", 1, Printer::Orientation::Landscape,
                               Printer::ColorMode::Color}}) {
        // Whatever the last document left.
        paper->setScaleWidth(12240);
        paper->setForeColor(255);
        paper->setFontBold(true);
        paper->setCurrentX(900);
        paper->setCurrentY(9000);
        SetupPrinter(c.orientation, c.color);
        EXPECT_EQ(paper->orientation(), c.expected) << c.orientation.toStdString();
        EXPECT_EQ(paper->colorMode(), c.mode);
        EXPECT_EQ(paper->scaleMode(), Printer::ScaleMode::Twips);
        EXPECT_EQ(paper->fontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(paper->foreColor(), 0);
        EXPECT_FALSE(paper->fontBold());
        EXPECT_DOUBLE_EQ(paper->currentX(), 0);
        EXPECT_DOUBLE_EQ(paper->currentY(), 0);
    }
}

// The swatch colour comes back with red in the lowest byte, so qRgb(0x11, 0x22, 0x33) is expected
// as 0x332211. With the box unticked both kinds of text print in black, whatever the swatches
// hold.
TEST_F(PrinterRoutinesTest, SetPrintColor_UsesTheSwatchesOnlyWhenColourPrintingIsTicked)
{
    setSwatch(setup().txtData(), qRgb(0x11, 0x22, 0x33));
    setSwatch(setup().txtBorders(), qRgb(0x44, 0x55, 0x66));
    struct Case {
        int ticked;
        bool data;
        RgbValue expected;
    };
    for (const Case c : {Case{1, true, 0x332211}, Case{1, false, 0x665544}, Case{0, true, 0},
                         Case{0, false, 0}}) {
        setup().ckColor().setValue(c.ticked);
        // A colour that no case expects, so that the expected 0 proves black was set and not
        // merely left over.
        paper->setForeColor(0x123456);
        SetPrintColor(c.data);
        EXPECT_EQ(paper->foreColor(), c.expected) << c.ticked << c.data;
    }
}

TEST_F(PrinterRoutinesTest, ShowPrinterDialog_SendsTheSurfaceWhereTheUserChose_CancelIsError32755)
{
    PrintRequest offered;
    // The request is copied before it is changed, so `offered` keeps what the program put to the
    // user and the changes stand for the user's answers.
    host.expectPrintDialog(true, [&](PrintRequest& request) {
        offered = request;
        request.outputFile = QStringLiteral("/tmp/chosen.pdf");
        request.copies = 2;
    });
    ShowPrinterDialog();
    EXPECT_FALSE(offered.offerPageRange);
    EXPECT_TRUE(offered.collate);
    EXPECT_EQ(paper->destination().outputFile, QStringLiteral("/tmp/chosen.pdf"));
    EXPECT_EQ(paper->copies(), 2);

    host.expectPrintDialog(false);
    try {
        ShowPrinterDialog();
        FAIL() << "Cancel raised nothing";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 32755);
    }
    // The cancelled dialog leaves the destination of the accepted one in force.
    EXPECT_EQ(paper->destination().outputFile, QStringLiteral("/tmp/chosen.pdf"));
    EXPECT_TRUE(host.scriptDone());
}

} // namespace
} // namespace orvane::test
