// The drawing surface's state and units, seen through the recording backend.
#include "platform/printer/RecordingPrinter.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using Kind = PrintOp::Kind;

// A printer that cannot reach the page's edges: 8 x 10.5 inches of a letter page.
const QSizeF PrintableWithMargins(8.0 * 1440, 10.5 * 1440);

// Runs the action and gives the number of the RuntimeError it raised, or 0 if it raised none.
// Exceptions of other types pass through and fail the test.
int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(PrinterScale, InvoiceScaleSpansThePrintableWidthAndKeepsTwipsDown)
{
    // The scale starts in twips over the printable area, here 11520 by 15120.
    RecordingPrinter printer(PrintableWithMargins);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), 11520);
    EXPECT_DOUBLE_EQ(printer.scaleHeight(), 15120);

    // Setting one side switches to a user scale. The other side keeps the size it had, which is
    // why y still counts twips afterwards.
    printer.setScaleWidth(12240);
    EXPECT_EQ(printer.scaleMode(), Printer::ScaleMode::User);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), 12240);
    EXPECT_DOUBLE_EQ(printer.scaleHeight(), 15120);
    EXPECT_DOUBLE_EQ(printer.scaleLeft(), 0);
    EXPECT_DOUBLE_EQ(printer.scaleTop(), 0);

    // The header box of the invoice form: x in the 12240 scale, y in twips.
    printer.line(360, 504, 11880, 5040, Printer::LineShape::Box);
    // The operation keeps both the coordinates as given and their place on the page in twips, so
    // the conversion can be checked separately.
    const PrintOp& box = printer.ops().back();
    EXPECT_EQ(box.at, QPointF(360, 504));
    // About 338.82: each unit across is 11520 / 12240 of a twip.
    EXPECT_DOUBLE_EQ(box.atTwips.x(), 360.0 * 11520 / 12240);
    EXPECT_DOUBLE_EQ(box.atTwips.y(), 504);
    // The right end of the scale falls on the right edge of the printable area.
    EXPECT_DOUBLE_EQ(printer.toPageTwips(12240, 0).x(), 11520);

    // Text is measured in the same units: 4 characters at 10 points are 400 twips.
    EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("ABCD")), 400.0 * 12240 / 11520);
    // A line is 24 twips high for each point, so 240 at 10 points, and the vertical scale has not
    // changed.
    EXPECT_DOUBLE_EQ(printer.textHeight(QStringLiteral("ABCD")), 240);

    // Back to twips: the whole printable area again.
    printer.setScaleMode(Printer::ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), 11520);
}

TEST(PrinterScale, FixedModesMeasureThePrintableArea)
{
    struct Case {
        Printer::ScaleMode mode;
        double width;
        double height;
    };
    // The same area in each unit: 11520 twips are 8 inches, hence 8 * 72 = 576 points, 8 * 600 =
    // 4800 pixels and 8 * 25.4 = 203.2 millimetres.
    const Case cases[] = {
        {Printer::ScaleMode::Twips, 11520, 15120},  {Printer::ScaleMode::Inches, 8, 10.5},
        {Printer::ScaleMode::Points, 576, 756},     {Printer::ScaleMode::Pixels, 4800, 6300},
        {Printer::ScaleMode::Millimeters, 203.2, 266.7},
        {Printer::ScaleMode::Centimeters, 20.32, 26.67},
    };
    RecordingPrinter printer(PrintableWithMargins);
    for (const Case& c : cases) {
        // Adds the mode to a failure message, since the checks are the same for each case.
        SCOPED_TRACE(int(c.mode));
        printer.setScaleMode(c.mode);
        EXPECT_NEAR(printer.scaleWidth(), c.width, 1e-9);
        EXPECT_NEAR(printer.scaleHeight(), c.height, 1e-9);
        // Whatever the unit, the full width has to lead back to the same 11520 twips.
        EXPECT_NEAR(printer.toPageTwips(c.width, c.height).x(), 11520, 1e-9);
    }

    printer.setScaleMode(Printer::ScaleMode::Inches);
    // Turning the paper swaps the two sides and keeps the unit, so the scale is still in inches.
    printer.setOrientation(Printer::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), 10.5);
    EXPECT_DOUBLE_EQ(printer.scaleHeight(), 8);
}

TEST(PrinterScale, ScaleCornersSetOriginAndDirection)
{
    RecordingPrinter printer(PrintableWithMargins);
    // The left edge is -100 and the right edge 100, so x = 0 lies halfway across: 100 / 200 *
    // 11520 = 5760. Likewise y = 500 lies halfway down, at 7560.
    printer.scale(-100, 0, 100, 1000);
    EXPECT_DOUBLE_EQ(printer.scaleLeft(), -100);
    EXPECT_EQ(printer.toPageTwips(0, 500), QPointF(5760, 7560));

    // Setting one side keeps the other three.
    printer.setScaleHeight(2000);
    EXPECT_DOUBLE_EQ(printer.scaleLeft(), -100);
    EXPECT_DOUBLE_EQ(printer.scaleWidth(), 200);
    EXPECT_EQ(printer.toPageTwips(100, 2000), QPointF(11520, 15120));

    // Without corners the call drops the user scale and goes back to twips with the origin at
    // zero.
    printer.scale();
    EXPECT_EQ(printer.scaleMode(), Printer::ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(printer.scaleLeft(), 0);
}

TEST(PrinterText, PrintMovesDownALineAndPrintInlineMovesAlong)
{
    RecordingPrinter printer;
    printer.setCurrentX(1440);
    printer.setCurrentY(720);

    // Three characters at 10 points advance x by 300 and leave y alone.
    printer.printInline(QStringLiteral("QTY"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 1440 + 300);
    EXPECT_DOUBLE_EQ(printer.currentY(), 720);

    // The text starts where the inline text ended, at 1740. Only after drawing does x return to 0
    // and y move down by one line.
    printer.print(QStringLiteral("DATE"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 240);

    printer.print();   // an empty line only moves down
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 480);

    printer.setFontSize(20);
    // The carriage return and line feed count as one break, so two lines of 20 * 24 = 480 twips
    // each are drawn and y ends at 2160.
    printer.print(QStringLiteral("one\r\ntwo"));
    EXPECT_DOUBLE_EQ(printer.currentY(), 720 + 480 + 2 * 480);

    // Four and not five: the empty print above records no text. The two-line string is recorded as
    // two texts, each with its own position.
    ASSERT_EQ(printer.texts().size(), 4u);
    const std::pair<const char*, QPointF> drawn[] = {
        {"QTY", {1440, 720}}, {"DATE", {1740, 720}}, {"one", {0, 1200}}, {"two", {0, 1680}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(printer.texts()[i]->text, QString::fromLatin1(drawn[i].first));
        EXPECT_EQ(printer.texts()[i]->at, drawn[i].second) << drawn[i].first;
    }
    // The height is the sum of the lines, but the width is that of the longest line: four
    // characters at 200 twips.
    EXPECT_DOUBLE_EQ(printer.textHeight(QStringLiteral("a\nb\nc")), 3 * 480);
    EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("ab\r\nabcd")), 4 * 200);
}

TEST(PrinterText, InUserUnitsTheLineAdvanceFollowsTheVerticalScale)
{
    RecordingPrinter printer;
    printer.scale(0, 0, 8.5, 11);   // inches both ways on the full letter page
    printer.print(QStringLiteral("x"));
    // One line is 240 twips, a sixth of an inch, and the position is kept in the scale's own
    // units.
    EXPECT_DOUBLE_EQ(printer.currentY(), 240.0 / 1440);
    printer.printInline(QStringLiteral("xy"));
    EXPECT_DOUBLE_EQ(printer.currentX(), 200.0 / 1440);
}

TEST(PrinterState, FontAndColourStayUntilChangedAlsoAcrossDocuments)
{
    RecordingPrinter printer;
    printer.setFontName(QStringLiteral("Times New Roman"));
    printer.setFontSize(26);
    printer.setFontBold(true);
    printer.setForeColor(0xFF0000);
    printer.print(QStringLiteral("INVOICE"));
    printer.setFontSize(10);
    printer.print(QStringLiteral("Date"));
    // Ending the document resets the page and the position but not the font or the colour, so the
    // text after it must still be bold, blue and in the same face.
    printer.endDoc();
    printer.setFontUnderline(true);
    printer.print(QStringLiteral("Details"));

    const PrintOp* title = printer.findText(QStringLiteral("INVOICE"));
    const PrintOp* date = printer.findText(QStringLiteral("Date"));
    const PrintOp* details = printer.findText(QStringLiteral("Details"));
    // An assertion that stops the test, because the three pointers are followed below.
    ASSERT_TRUE(title && date && details);
    EXPECT_EQ(title->fontSize, 26);
    EXPECT_EQ(date->fontSize, 10);
    for (const PrintOp* op : {title, date, details}) {
        EXPECT_EQ(op->fontName, QStringLiteral("Times New Roman"));
        EXPECT_TRUE(op->bold);
        EXPECT_EQ(op->color, 0xFF0000);
    }
    // A text keeps the font state of the moment it was printed; underlining switched on later does
    // not reach back.
    EXPECT_FALSE(date->underline);
    EXPECT_TRUE(details->underline);
    // The next document starts on page 1 at the top left.
    EXPECT_EQ(details->page, 1);
    EXPECT_EQ(details->at, QPointF(0, 0));
}

TEST(PrinterDrawing, LineBoxAndFilledBoxAreRecordedWithTheirColours)
{
    RecordingPrinter printer;
    printer.setForeColor(0x00FF00);
    printer.setDrawWidth(6);
    // Besides drawing, a line moves the current position to its end point.
    printer.line(360, 5760, 11880, 5760);
    EXPECT_DOUBLE_EQ(printer.currentX(), 11880);
    EXPECT_DOUBLE_EQ(printer.currentY(), 5760);

    printer.line(0, 0, 100, 100, Printer::LineShape::Box, 255);
    // The fill style applies to plain boxes. The filled box after it takes the line's colour
    // instead, even though a grey fill colour is set.
    printer.setFillStyle(Printer::Solid);
    printer.setFillColor(0xC0C0C0);
    printer.line(0, 0, 100, 100, Printer::LineShape::Box);
    printer.line(0, 0, 100, 100, Printer::LineShape::FilledBox, 0xFF0000);

    const auto& ops = printer.ops();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Kind::Line);
    EXPECT_EQ(ops[0].to, QPointF(11880, 5760));
    EXPECT_EQ(ops[0].color, 0x00FF00);
    EXPECT_EQ(ops[0].drawWidth, 6);

    EXPECT_EQ(ops[1].kind, Kind::Box);
    EXPECT_EQ(ops[1].color, 255);               // the given colour, not the fore colour
    EXPECT_FALSE(ops[1].fill);                  // transparent: only the outline
    EXPECT_EQ(ops[2].fill, 0xC0C0C0);           // solid fill style: the fill colour
    EXPECT_EQ(ops[2].color, 0x00FF00);
    EXPECT_EQ(ops[3].fill, 0xFF0000);           // BF: filled with the line's colour
    EXPECT_EQ(printer.foreColor(), 0x00FF00);   // a line colour does not stay
}

TEST(PrinterDrawing, PictureTakesItsGivenOrNaturalSize)
{
    RecordingPrinter printer;
    QImage logo(96, 48, QImage::Format_RGB32);
    // 3780 dots per metre are 96.012 per inch, so the picture is just under 1 by 0.5 inch. Hence
    // the tolerance of one twip around 1440 by 720.
    logo.setDotsPerMeterX(3780);   // 96 dots per inch
    logo.setDotsPerMeterY(3780);
    printer.paintPicture(logo, 720, 720);
    // A given size wins over the picture's own resolution and need not match it.
    printer.paintPicture(logo, 100, 200, 2880, 1440);

    ASSERT_EQ(printer.ops().size(), 2u);
    const PrintOp& natural = printer.ops()[0];
    EXPECT_EQ(natural.kind, Kind::Picture);
    EXPECT_NEAR(natural.size.width(), 1440, 1);
    EXPECT_NEAR(natural.size.height(), 720, 1);
    EXPECT_EQ(natural.pictureSize, QSize(96, 48));
    EXPECT_EQ(printer.ops()[1].size, QSizeF(2880, 1440));
    EXPECT_EQ(printer.ops()[1].at, QPointF(100, 200));
    EXPECT_EQ(printer.currentX(), 0);   // pictures do not move the position
}

TEST(PrinterPages, NewPageCountsUpAndEndDocStartsAgain)
{
    RecordingPrinter printer;
    EXPECT_EQ(printer.page(), 1);
    // Starting far down the page makes the return to the top visible after newPage.
    printer.setCurrentY(9000);
    printer.print(QStringLiteral("row 1"));
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.print(QStringLiteral("Page 2"));
    printer.endDoc();
    EXPECT_EQ(printer.page(), 1);
    EXPECT_EQ(printer.documentsEnded(), 1);

    // Read before the draft below is printed, which starts on a page 1 of its own.
    EXPECT_EQ(printer.textsOnPage(1), QStringList{QStringLiteral("row 1")});
    EXPECT_EQ(printer.textsOnPage(2), QStringList{QStringLiteral("Page 2")});
    std::vector<Kind> kinds;
    for (const PrintOp& op : printer.ops())
        kinds.push_back(op.kind);
    // Page breaks and the end of a document are recorded in order among the drawing, so a test can
    // check what came before what.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Text, Kind::NewPage, Kind::Text, Kind::EndDoc}));

    printer.print(QStringLiteral("draft"));
    printer.newPage();
    // Like endDoc this goes back to page 1, here from page 2, but it is counted and recorded
    // separately.
    printer.killDoc();
    EXPECT_EQ(printer.page(), 1);
    EXPECT_EQ(printer.documentsKilled(), 1);
    EXPECT_EQ(printer.ops().back().kind, Kind::KillDoc);
}

TEST(PrinterState, DestinationBringsCopiesAndOrientation)
{
    // The backend sets this pointer when it makes a printer. The returned unique_ptr owns the
    // object; the plain pointer only gives access to what was recorded and must not be deleted.
    RecordingPrinter* made = nullptr;
    const PrinterBackend backend = RecordingPrinter::backend(made);
    PrintRequest request;
    request.printerName = QStringLiteral("Office");
    request.copies = 3;
    request.landscape = true;
    const std::unique_ptr<Printer> printer = backend(request);
    ASSERT_EQ(printer.get(), made);
    EXPECT_EQ(made->destination().printerName, QStringLiteral("Office"));
    EXPECT_EQ(printer->copies(), 3);
    EXPECT_EQ(printer->orientation(), Printer::Orientation::Landscape);
    // The long side of a full letter page, 11 * 1440 twips, now runs across.
    EXPECT_DOUBLE_EQ(printer->scaleWidth(), 15840);
}

TEST(PrinterState, ValuesTheSurfaceCannotTakeAreRefused)
{
    RecordingPrinter printer;
    // The actions share one printer and run one after another, so the check after the loop covers
    // them together. The scale call is refused because both its x corners are 1, which would give
    // a width of zero.
    const std::function<void()> refused[] = {
        [&] { printer.setFontSize(0); },      [&] { printer.setScaleWidth(0); },
        [&] { printer.setScaleHeight(0); },   [&] { printer.scale(1, 1, 1, 5); },
        [&] { printer.setDrawWidth(0); },     [&] { printer.setDrawStyle(7); },
        [&] { printer.setFillStyle(8); },     [&] { printer.setCopies(0); },
        [&] { printer.setPaperSize(9); },
    };
    for (size_t i = 0; i < std::size(refused); ++i)
        EXPECT_EQ(errorNumberOf(refused[i]), RuntimeError::InvalidPropertyValue) << i;
    // A refused width or height must not have switched the printer to a user scale on the way.
    EXPECT_EQ(printer.scaleMode(), Printer::ScaleMode::Twips);
    EXPECT_EQ(errorNumberOf([&] { printer.paintPicture(QImage(), 0, 0); }), 481);
}

TEST(PrinterColours, RedIsTheLowestByte)
{
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(65280), QColor(0, 255, 0));
    EXPECT_EQ(toQColor(16711680), QColor(0, 0, 255));
    // Red 0x12 ends up in the lowest byte, green 0x34 in the middle and blue 0x56 on top, the
    // reverse of the usual web order.
    EXPECT_EQ(toRgbValue(QColor(0x12, 0x34, 0x56)), 0x563412);
}

} // namespace
} // namespace orvane
