// Every box of every window where a person types money takes the typed amount by the one
// check of typed money: "1,999.00" is nineteen hundred and ninety-nine dollars, "19,99" (a
// comma typed for a decimal point in en_US) is no amount and is refused the way that box
// refuses a text that is no number.
#include "catalogue/frmServices.h"
#include "invoice/PrintReadyPanel.h"
#include "invoice/frmInvoice.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace orvane::test {
namespace {

const QString kAccepted = QStringLiteral("1,999.00");
const QString kMisplaced = QStringLiteral("19,99");

// The fixture's own program and folder are replaced for every row of the table, while the host
// stays the same throughout. The helpers below each type one text into one box, run that box's
// check and give back a string, so that boxes with quite different checks can be compared in the
// same way.
class MoneyBoxes : public ProgramFixture {
protected:
    // A fresh program on a fresh folder, so that no case leans on what another left.
    void fresh()
    {
        // The old program is destroyed while its folder still exists, because the next assignment
        // deletes the former temporary folder from disk.
        prog.reset();
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        // Opening for writing is enough to create each file with no bytes in it.
        for (const char* file : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"}) {
            QFile empty(m_folder->path() + QString::fromLatin1(file));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        RunOptions options;
        options.programFolder = m_folder->path();
        options.host = &host;
        prog = std::make_unique<Program>(options);
        // The host outlives each program, so its count is set back here; otherwise a beep from one
        // row would be counted in the next.
        host.beeps = 0;
        inv().Customer = QStringLiteral("Acme");
        inv().AcctNo = QStringLiteral("1001");
    }
    void TearDown() override
    {
        // The folder is removed only after the base class has torn down, so it is still on disk
        // during that step.
        ProgramFixture::TearDown();
        m_folder.reset();
    }

    frmInvoice& inv() { return prog->frmInvoice(); }
    frmServices& catalogue() { return prog->frmServices(); }
    frmSetup& setup() { return prog->frmSetup(); }

    // The print-ready panel of an invoice of $5,000.00, finalized.
    void printReady()
    {
        // The document is changed as a copy, and the line reaches the invoice only through
        // setDocument, which must come before the print and finalize clicks. The $5,000.00 is more
        // than the 1,999.00 typed later, so a flat discount of that size is expected to raise no
        // message about exceeding the invoice.
        inv().Show();
        InvoiceDocument d = inv().document();
        d.Lines.push_back({QStringLiteral("1"), QStringLiteral("Lathe"), {}, QStringLiteral("$5,000.00"),
                           QStringLiteral("$5,000.00"), QStringLiteral("False")});
        inv().setDocument(d);
        inv().cmdPrint_Click();
        inv().cmdInvoice()(9).click();
    }
    // A box left after typing: its leaving rule, and a focus return it queued.
    std::unique_ptr<QTemporaryDir> m_folder;

    static void leave(TextBox& box)
    {
        box.LostFocus();
        // The queue is emptied before the caller reads the box or types elsewhere; a focus return
        // still waiting would otherwise arrive in the middle of a later step.
        QCoreApplication::processEvents();
    }
    void charge(TextBox& box, const QString& typed)
    {
        printReady();
        box.GotFocus();
        box.setText(typed);
        leave(box);
    }
    // The unit price of the line a post button wrote; empty when the post was refused.
    QString post(int button)
    {
        // Success is judged by the line count: a refused post leaves it as it was and gives a null
        // string, which compares equal to the "" in the table. After a post the new line's row
        // number is the count itself, so LineCount 1 is read from row 1.
        const int before = inv().LineCount;
        inv().cmdPost_Click(button);
        return inv().LineCount > before ? inv().fgInvoice().TextMatrix(inv().LineCount, 3) : QString();
    }
    // The list and its post button do not always share an index: lists 0, 1 and 2 go with buttons
    // 0, 1 and 3, and button 2 posts the manual line. Both unit boxes are filled so that one
    // helper serves all three lists, and the price is checked by its leaving rule before the post.
    QString pickListPost(int list, int button, const QString& typed)
    {
        inv().Show();
        inv().cboDescription()(list).setText(QStringLiteral("Pine board"));
        inv().txtUnits().setText(QStringLiteral("1"));
        inv().txtCUnits().setText(QStringLiteral("1"));
        inv().cboPrice()(list).setText(typed);
        inv().cboPrice_LostFocus(list);
        return post(button);
    }
    // A catalogue price box on its page, left after typing.
    QString cataloguePrice(int addNew, TextBox& box, const QString& typed)
    {
        catalogue().Show();
        // The button is clicked before the text is set, and the result is read from the box itself
        // after its leaving rule has had the chance to rewrite it.
        catalogue().cmdServices()(addNew).click();
        box.setText(typed);
        leave(box);
        return box.Text();
    }
    // The custom-item prices are checked by "Save Custom Item": the row's price, or nothing.
    QString customSave(int index, const QString& typed)
    {
        catalogue().Show();
        catalogue().cmdServices()(18).click();
        catalogue().txtDescription()(2).setText(QStringLiteral("Gasket"));
        catalogue().txtCharge()(3).setText(QStringLiteral("$9.00"));
        catalogue().txtCharge()(4).setText(QStringLiteral("$8.00"));
        // Both prices start out acceptable and only the tested one is overwritten, so a refusal
        // can come from that box alone.
        catalogue().txtCharge()(index).setText(typed);
        catalogue().cmdServices()(22).click();
        FlexGrid& grid = catalogue().fgCustom();
        // A refused save leaves no row 1. Otherwise box 3 is read from column 1 and box 4 from
        // column 2, hence index - 2.
        return grid.Rows() > 1 ? grid.TextMatrix(1, index - 2) : QString();
    }
    QString graduated(int index, const QString& typed)
    {
        setup().Show();
        setup().cmdGraduatedTax()(0).click();
        setup().txtGradulated()(0).setText(QStringLiteral("$500.00"));
        setup().txtGradulated()(1).setText(QStringLiteral("$5.00"));
        // As with the custom items, the other box keeps a good amount; button 1 then runs the
        // check, and the box shows the outcome.
        setup().txtGradulated()(index).setText(typed);
        setup().cmdGraduatedTax()(1).click();
        return setup().txtGradulated()(index).Text();
    }
};

TEST_F(MoneyBoxes, EveryTypedAmountTakesItsGroupingWhereTheLocalePutsIt)
{
    using Enter = std::function<QString(const QString&)>;
    const QString rateRefused = QStringLiteral("Labor Rate must be greater than Zero");
    struct Box {
        const char* window;
        const char* control;
        Enter enter;   // types the text, runs the box's check, and gives what came of it
        const char* accepted;   // what "1,999.00" gives
        const char* refused;    // what "19,99" gives
        bool beeps;             // the refusal beeps
        QString message = {};   // the refusal's message, if any
    };
    // The table is built before the first call of fresh(). The functions call inv(), catalogue()
    // and setup() only when they run, so they reach the program of their own round and not the one
    // that was there when the table was made.
    const Box boxes[] = {
        {"frmInvoice", "txtShip", [&](const QString& t) { charge(inv().txtShip(), t); return inv().txtShip().Text(); },
         "$1,999.00", "", true},
        {"frmInvoice", "txtMisc", [&](const QString& t) { charge(inv().txtMisc(), t); return inv().txtMisc().Text(); },
         "$1,999.00", "", true},
        {"frmInvoice", "txtPrepaid",
         [&](const QString& t) {
             printReady();
             inv().txtPrepaid().setText(t);
             leave(inv().txtPrepaid());
             return inv().txtPrepaid().Text();
         },
         "$1,999.00", "", true},
        {"frmInvoice", "txtFlatDiscount",
         [&](const QString& t) {
             printReady();
             // Messages are announced before the step that raises them. This row announces its
             // own, since the misplaced amount brings a second one on top of the message for
             // choosing the flat discount, and a row's message field holds just one for the
             // refusal.
             host.expectMessage(PrintReadyText::flatDiscountChosen(), programTitle());
             if (t == kMisplaced)
                 host.expectMessage(PrintReadyText::discountExceedsInvoice(), programTitle());
             inv().optDiscount()(1).setValue(true);
             inv().txtFlatDiscount().setText(t);
             leave(inv().txtFlatDiscount());
             inv().cmdAddDiscount().click();
             return inv().txtDiscount().Text();
         },
         "$1,999.00", "$0.00", true},
        {"frmInvoice", "cboPrice(0)", [&](const QString& t) { return pickListPost(0, 0, t); }, "$1,999.00", "", true},
        {"frmInvoice", "cboPrice(1)", [&](const QString& t) { return pickListPost(1, 1, t); }, "$1,999.00", "", true},
        {"frmInvoice", "cboPrice(2)", [&](const QString& t) { return pickListPost(2, 3, t); }, "$1,999.00", "", true},
        {"frmInvoice", "txtManual(1)",
         [&](const QString& t) {
             inv().Show();
             inv().txtManual()(0).setText(QStringLiteral("Delivery"));
             inv().txtManual()(1).setText(t);
             // Either outcome gives a text to compare: the posted unit price, or what the box
             // holds when no line was written.
             const QString posted = post(2);
             return posted.isEmpty() ? inv().txtManual()(1).Text() : posted;
         },
         "$1,999.00", "0", false},
        {"frmServices", "txtCharge(0)", [&](const QString& t) { return cataloguePrice(1, catalogue().txtCharge()(0), t); },
         "$1,999.00", "$0.00", true},
        {"frmServices", "txtCharge(1)", [&](const QString& t) { return cataloguePrice(8, catalogue().txtCharge()(1), t); },
         "$1,999.00", "$0.00", true},
        {"frmServices", "txtCharge(2)",
         [&](const QString& t) {
             catalogue().Show();
             catalogue().cmdServices()(8).click();
             catalogue().txtCharge()(1).setText(QStringLiteral("$7.00"));
             return cataloguePrice(8, catalogue().txtCharge()(2), t);
         },
         "$1,999.00", "$0.00", true},
        {"frmServices", "txtCost", [&](const QString& t) { return cataloguePrice(8, catalogue().txtCost(), t); },
         "$1,999.00", "$0.00", true},
        {"frmServices", "txtCharge(3)", [&](const QString& t) { return customSave(3, t); }, "$1,999.00", "", true},
        {"frmServices", "txtCharge(4)", [&](const QString& t) { return customSave(4, t); }, "$1,999.00", "", true},
        {"frmServices", "txtLaborRate(0)",
         [&](const QString& t) {
             // This box refuses differently: the typed text stays as it is, and a message takes
             // the place of the beep.
             catalogue().Show();
             catalogue().txtLaborRate()(0).setText(t);
             leave(catalogue().txtLaborRate()(0));
             return catalogue().txtLaborRate()(0).Text();
         },
         "$1,999.00", "19,99", false, rateRefused},
        {"frmSetup", "txtGradulated(0)", [&](const QString& t) { return graduated(0, t); }, "$1,999.00", "$0.00", true},
        {"frmSetup", "txtGradulated(1)", [&](const QString& t) { return graduated(1, t); }, "$1,999.00", "$0.00", true},
    };
    for (const Box& box : boxes) {
        const std::string where = std::string(box.window) + "." + box.control;
        for (const bool misplaced : {false, true}) {
            fresh();
            if (misplaced && !box.message.isEmpty())
                host.expectMessage(box.message, programTitle());
            const QString typed = misplaced ? kMisplaced : kAccepted;
            EXPECT_EQ(box.enter(typed), QString::fromUtf8(misplaced ? box.refused : box.accepted))
                << where << " typed " << typed.toStdString();
            // The count must be exact, so a refusal that beeps twice fails, and so does an
            // accepted amount that beeps at all.
            EXPECT_EQ(host.beeps, misplaced && box.beeps ? 1 : 0) << where << " typed " << typed.toStdString();
            // An announced message that never appeared leaves the script unfinished and fails
            // here.
            EXPECT_TRUE(host.scriptDone()) << where;
        }
    }
}

} // namespace
} // namespace orvane::test
