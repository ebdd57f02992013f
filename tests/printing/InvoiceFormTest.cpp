// The frame and header blocks of the invoice form, read off the recording surface.
#include "printing/InvoiceForm.h"

#include "PrintingFixture.h"
#include "customers/frmNewCustomer.h"
#include "platform/files/FileTable.h"
#include "printing/PrinterRoutines.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"

#include <QImage>
#include <QPixmap>

namespace orvane::test {
namespace {

using namespace OIPrint;

class InvoiceFormTest : public PrintingFixture {
protected:
    // The y of every full-width rule, top down, and the same for the totals rules.
    std::vector<double> rulesAcross(double x1, double x2) const
    {
        // Positions are kept in the order drawn, not sorted, so comparing the list also checks the
        // drawing order. Ends may be half a unit off, because positions worked out from inches
        // need not be whole.
        std::vector<double> ys;
        for (const PrintOp* op : opsOf(Kind::Line))
            if (op->at.y() == op->to.y() && std::abs(op->at.x() - x1) < 0.5
                && std::abs(op->to.x() - x2) < 0.5)
                ys.push_back(std::round(op->at.y()));
        return ys;
    }
};

TEST_F(InvoiceFormTest, Frame_HeaderBoxAndRules_OnlyTheBodyMovesForANarrative)
{
    PrintInvoiceForm(QStringLiteral("INVOICE"), 0.4f, QStringLiteral("1001"));
    const auto boxes = opsOf(Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // Positions are in 1440ths of an inch: the box starts a quarter inch from the left and 0.35
    // inch from the top.
    expectAt(*boxes[0], 360, 504);
    EXPECT_NEAR(boxes[0]->to.x(), 11880, 0.5);
    EXPECT_NEAR(boxes[0]->to.y(), 5040, 0.5);
    EXPECT_EQ(boxes[0]->drawWidth, 6);
    EXPECT_EQ(paper->scaleWidth(), 12240);
    const std::vector<double> across{5760, 6120, 6480, 6840, 12240, 13680, 14400};
    const std::vector<double> totals{12600, 12960, 13320, 13680, 14040};
    EXPECT_EQ(rulesAcross(360, 11880), across);
    EXPECT_EQ(rulesAcross(7920, 11880), totals);
    // Seven rules across the form, five in the totals block and six vertical ones. The vertical
    // ones are drawn last, so the first of them has index 12 below.
    EXPECT_EQ(opsOf(Kind::Line).size(), 7u + 5u + 6u);

    // The narrative is found by the invoice number, which is its file name.
    writeBytes("/OrvaneInvoicer/Narratives/1001.txt", "Work done\r\n");
    // The recorder keeps adding operations, so the first form is cleared before the second is
    // counted.
    paper->clear();
    PrintInvoiceForm(QStringLiteral("INVOICE"), 0.4f, QStringLiteral("1001"));
    EXPECT_TRUE(prog->HasNarrative);
    // The four upper rules move down 1440 units, one inch, from 5760 to 7200 and so on. The three
    // lower ones stay, so the body loses that inch.
    EXPECT_EQ(rulesAcross(360, 11880),
              (std::vector<double>{7200, 7560, 7920, 8280, 12240, 13680, 14400}));
    EXPECT_EQ(rulesAcross(7920, 11880), totals);
    EXPECT_NEAR(opsOf(Kind::Box)[0]->to.y(), 5040, 0.5);
    // The first vertical rule runs from the body top to 10 inches.
    const PrintOp& left = *opsOf(Kind::Line)[12];
    expectAt(left, 360, 7200);
    EXPECT_NEAR(left.to.y(), 14400, 0.5);

    // A number that cannot name a file has no narrative.
    paper->clear();
    PrintInvoiceForm(QStringLiteral("INVOICE"), 0.4f, QStringLiteral("../1001"));
    // The flag was true after the call before, so this also shows that it is reset.
    EXPECT_FALSE(prog->HasNarrative);
}

TEST_F(InvoiceFormTest, Title_StartsFurtherRightOnlyForTheTwoExactTitles)
{
    struct Case {
        QString title;
        double x;
    };
    // The comparison is case-sensitive: "Invoice" starts at 5.5 inches, "INVOICE" at 5.
    for (const Case& c : {Case{"Packing Slip", 7920}, Case{"Invoice", 7920},
                          Case{"INVOICE", 7200}, Case{"DRAFT INVOICE", 7200},
                          Case{"invoice", 7200}}) {
        paper->clear();
        PrintTitle(c.title, 0.5f);
        const PrintOp& title = text(c.title);
        expectAt(title, c.x, 720);
        EXPECT_EQ(title.fontSize, 26);
        EXPECT_TRUE(title.bold);
        // The large title font must not carry over to what is printed next.
        EXPECT_EQ(paper->fontSize(), 10);
    }
}

TEST_F(InvoiceFormTest, Heading_DateNumberRemittanceAccountPage_ThenReferenceMemoAndColumns)
{
    writeBytes("/InvoiceMemo.txt", "a,b\r\nc\r\n");
    for (const bool slip : {false, true}) {
        paper->clear();
        // The two options are set as opposites, so each pass has exactly one of them on.
        setup().optReturn().setValue(slip);
        setup().optPlain().setValue(!slip);
        PrintInvoiceHeading(QStringLiteral("ACME01"), QStringLiteral("1001"),
                            QStringLiteral("12/18/2026"), QStringLiteral("PO-77"));
        QStringList heading{"Date 12/18/2026", "INVOICE NO: 1001"};
        // The remittance line goes in third and pushes the account and page lines down by one: the
        // account is at 1776 without it and at 2016 with it.
        if (slip)
            heading << QStringLiteral("Amount Enclosed              _______________");
        heading << QStringLiteral("Acct: ACME01") << QStringLiteral("Page 1");
        for (int i = 0; i < heading.size(); ++i) {
            const PrintOp& line = text(heading[i]);
            expectAt(line, 7200, 1296 + 240 * i);
            EXPECT_TRUE(line.bold);
        }
        // The heading lines must also be the first texts drawn, in this order.
        EXPECT_EQ(paper->textsOnPage(1).mid(0, heading.size()), heading);

        expectAt(text(QStringLiteral("Reference")), 1296, 5832);
        // Centred on 1.3 inches: five characters of 100 units each, half of which is 250.
        expectAt(text(QStringLiteral("PO-77")), 1872 - 250, 6264);

        // The memo: one blue paragraph per item, then black again.
        for (int i = 0; i < 3; ++i) {
            // Both commas and line ends separate items, so the two lines of the file give three
            // paragraphs.
            const PrintOp& item = text(QStringList{"a", "b", "c"}[i]);
            expectAt(item, 1872, 12384 + 240 * i);
            EXPECT_EQ(item.color, 16711680);
        }
        const double columns[] = {864, 2160, 4464, 8784, 10800};
        const QStringList heads{"QTY", "DATE", "DESCRIPTION", "PRICE", "TOTAL"};
        for (int i = 0; i < 5; ++i) {
            expectAt(text(heads[i]), columns[i], 6552);
            // The column heads would come out blue if the memo left its colour set.
            EXPECT_EQ(text(heads[i]).color, 0);
        }
    }
}

TEST_F(InvoiceFormTest, Memo_StopsPastItsCell_ClosesTheFileAndTurnsBlack)
{
    QByteArray memo;
    // Twelve items are more than the cell holds, so printing has to stop before the end of the
    // file.
    for (int i = 0; i < 12; ++i)
        memo += "line " + QByteArray::number(i) + "\r\n";
    writeBytes("/InvoiceMemo.txt", memo);
    PrintInvoiceMemo();
    // Items print while the position is at most 9.6 inches: 12384 ... 13824.
    EXPECT_EQ(paper->texts().size(), 7u);
    // Stopping early must leave the same state as reading to the end: black text and file number 1
    // free for the next file.
    EXPECT_EQ(paper->foreColor(), 0);
    EXPECT_FALSE(prog->files().isOpen(1));
}

TEST_F(InvoiceFormTest, BusinessHeader_LongNameSmaller_UsaPlaceLine_WebSiteField)
{
    // The caller asks for size 12, and a name of 26 characters is set in size 10 instead.
    prog->data().company().CompanyName = QStringLiteral("Twenty-six characters long");   // 26
    prog->data().company().CompanyAddress1 = QStringLiteral("1 Mill Road");
    prog->data().company().CompanyAddress3 = QString();
    prog->data().company().CompanyAddress4 = QStringLiteral("OH");
    prog->data().company().CompanyZip = QStringLiteral("44101");
    prog->data().company().CompanyPhone = QStringLiteral("555-0100");
    // The address is the first field of the line: leading blanks and quotes are dropped, but the
    // comma inside the quotes is kept.
    writeBytes("/MyWebSite.txt", "  \"www.example.com, shop\",second\r\n");
    // The address style is taken from this button's caption, so setting the caption chooses the
    // USA place line.
    setup().cmdAddress().setCaption(frmSetup::UsaStyleCaption());
    PrintBusinessHeader(0.75f, 0.4f, 12);
    // The empty third address line takes no row, and the state and zip share one.
    EXPECT_EQ(paper->textsOnPage(1),
              (QStringList{"Twenty-six characters long", "1 Mill Road", "OH. 44101",
                           "Telephone: 555-0100", "www.example.com, shop"}));
    EXPECT_EQ(text(QStringLiteral("Twenty-six characters long")).fontSize, 10);
    expectAt(text(QStringLiteral("1 Mill Road")), 1080, 576 + 240);
    EXPECT_FALSE(text(QStringLiteral("1 Mill Road")).bold);
}

TEST_F(InvoiceFormTest, Logo_CentredAtItsAdjustedSize_NoneWithoutAPicture)
{
    // Without a picture nothing is drawn, not even an empty frame.
    PrintLogo(720);
    EXPECT_TRUE(opsOf(Kind::Picture).empty());

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    setup().Image3().setPicture(QPixmap::fromImage(logo));
    setup().setImage3Size(1800, 900);
    // PrintLogo centres on the scale width, which is set here because no form is printed first.
    // The left edge is then (12240 - 1800) / 2 = 5220.
    paper->setScaleWidth(12240);
    PrintLogo(720);
    const auto pictures = opsOf(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    expectAt(*pictures[0], (12240 - 1800) / 2, 720);
    EXPECT_EQ(pictures[0]->size, QSizeF(1800, 900));
}

TEST_F(InvoiceFormTest, ShippedTo_ShipLineByCarrierAndDate_NothingForAnEmptyAddress)
{
    // Dates are measured from the fixture's clock, which stands at 12/18/2026, so the result does
    // not depend on the real day.
    const QDate today = host.clock.date();
    prog->frmNewCustomer().USAStyle = true;
    PrintShippedTo(QStringLiteral("Dock 4"), QStringLiteral("9 Pier Rd"), QString(),
                   QStringLiteral("Erie"), QStringLiteral("PA"), QStringLiteral("16501"),
                   QStringLiteral("UPS"), today.addDays(3));
    // A ship date after today gives the scheduled wording; three days on is 12/21/2026. The empty
    // second address line leaves no gap.
    EXPECT_EQ(paper->textsOnPage(1),
              (QStringList{"SHIPPED TO:", "Dock 4", "9 Pier Rd", "Erie,PA 16501", "UPS",
                           "Sheduled - 12/21/2026"}));
    expectAt(text(QStringLiteral("SHIPPED TO:")), 7200, 2808);
    expectAt(text(QStringLiteral("Sheduled - 12/21/2026")), 9360, 6192);
    EXPECT_EQ(paper->foreColor(), 0);

    paper->clear();
    PrintShippedTo(QStringLiteral("Dock 4"), QString(), QString(), QString(), QString(),
                   QString(), QStringLiteral("UPS"), today);
    // A ship date of today counts as shipped, and this wording starts a tenth of an inch further
    // left.
    expectAt(text(QStringLiteral("Shipped On - 12/18/2026")), 9216, 6192);

    paper->clear();
    // The carrier "None" suppresses the ship line in either wording, though the date is valid.
    PrintShippedTo(QStringLiteral("Dock 4"), QString(), QString(), QString(), QString(),
                   QString(), QStringLiteral("None"), today);
    EXPECT_EQ(paper->findText(QStringLiteral("Sheduled - 12/18/2026")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Shipped On - 12/18/2026")), nullptr);

    paper->clear();
    // A carrier and a date alone print nothing; the block needs some address text.
    PrintShippedTo({}, {}, {}, {}, {}, {}, QStringLiteral("UPS"), today);
    EXPECT_TRUE(paper->ops().empty());
}

} // namespace
} // namespace orvane::test
