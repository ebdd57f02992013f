// The setup window: what it shows at the first start, its save sequence and the files it
// writes, its address style, graduated-tax editor, logo, colours and order-form links.
#include "customers/frmDialer.h"
#include "customers/frmNewCustomer.h"
#include "invoice/frmInvoice.h"
#include "settings/frmSetup.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"
#include "shell/DataContext.h"
#include "settings/SettingsFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>

using namespace orvane;
using ::testing::HasSubstr;

namespace {

// The files a save can produce, listed so that tests can check that a refused or abandoned save
// left none behind. WindowLayouts.ini is not among them, since closing the window writes it even
// without a save.
const QStringList kSettingsFiles = {"/MyBusinessData.txt", "/PrintColors.txt",
                                    "/TaxSettings.txt",    "/OrvaneInvoicerSettings.txt",
                                    "/CompanyLogo.txt",    "/LogoSettings.txt",
                                    "/Phone.txt",          "/CallID.txt"};

class SetupWindow : public test::ProgramFixture {
protected:
    // Looks the window up in the current program on each call. A reference taken from it dies with
    // restart(), so fetch it again afterwards.
    frmSetup& setup() { return prog->frmSetup(); }

    // A fresh run on the same program folder, as the next start of the program.
    void restart()
    {
        // Destroys the old program before the next is built. Assigning the new one directly would
        // construct it while the old one still lived on the same folder and host.
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        // The host outlives the program, so its beep count, prompts and opened addresses carry on
        // across a restart.
        options.host = &host;
        prog = std::make_unique<Program>(options);
    }

    // Shows the window with a name and telephone typed in, ready to be saved.
    void showFilledIn()
    {
        // Index 0 is the business name and index 6 the telephone, the two values the save insists
        // on.
        setup().Show();
        setup().txtBusiness()(0).setText("Acme, Inc.");
        setup().txtBusiness()(6).setText("555-1234");
    }

    // Writes a small red bitmap into the program folder and returns its full path. The name comes
    // without a leading slash, unlike the names given to exists() and readBytes().
    QString picture(const QString& name)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        // A new QImage of a given size has undefined pixels until it is filled.
        image.fill(Qt::red);
        const QString file = path("/" + name);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
};

// ---- First start ------------------------------------------------------------------------

TEST_F(SetupWindow, FirstStartShowsTheDefaults)
{
    setup().Load();
    frmSetup& s = setup();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.txtBusiness()(i).Text(), "") << i;
    EXPECT_EQ(s.cboTaxHeading1().Text(), "Sales Tax");
    EXPECT_EQ(s.cboTaxHeading2().Text(), "Tax");
    EXPECT_EQ(s.cboRate1().Text(), "4.0");
    EXPECT_EQ(s.cboRate2().Text(), "4.0");
    // List() counts from 0, so entry 7 is the last of the eight. The second heading offers one
    // entry more than the first.
    EXPECT_EQ(s.cboTaxHeading2().ListCount(), 8);
    EXPECT_EQ(s.cboTaxHeading2().List(7), "Tax Surcharge");
    EXPECT_EQ(s.cboTaxHeading1().ListCount(), 7);
    EXPECT_EQ(s.ckApply1stTax().Value(), 0);
    EXPECT_EQ(s.ckApply2ndTax().Value(), 0);
    EXPECT_FALSE(s.ckApply1stTax().Visible());
    EXPECT_EQ(s.ckSalesItems().Value(), 1);
    EXPECT_EQ(s.ckServices().Value(), 0);
    EXPECT_EQ(s.ckLabor().Value(), 0);
    EXPECT_EQ(s.ckCustom().Value(), 0);
    EXPECT_EQ(s.ckApplyGraduated().Value(), 0);
    EXPECT_EQ(s.txtGradulated()(0).Text(), "$0.00");
    EXPECT_EQ(s.txtGradulated()(1).Text(), "$0.00");
    EXPECT_TRUE(s.optPlain().Value());
    EXPECT_FALSE(s.optReturn().Value());
    EXPECT_EQ(s.BorderColor(), 0);
    EXPECT_EQ(s.TextColor(), 0);
    EXPECT_EQ(s.lblFont().Caption(), "Arial");
    EXPECT_EQ(s.ckColor().Value(), 1);
    EXPECT_EQ(s.cboCopies().Text(), "3");
    // The discount rate and days are shown in the invoice window but stored with the general
    // settings, so loading the setup window fills them in.
    EXPECT_EQ(prog->frmInvoice().cboDiscount().Text(), "0.0");
    EXPECT_EQ(prog->frmInvoice().cboDays().Text(), "0");
    // No business data: USA style, with the postal-code box and its note.
    EXPECT_EQ(s.cmdAddress().Caption(), "USA Style Address");
    EXPECT_TRUE(s.lblPostal().Visible());
    EXPECT_TRUE(s.txtBusiness()(5).Visible());
    EXPECT_TRUE(prog->frmNewCustomer().USAStyle);
    // Setting the address style on the new-customer window must not load that window as a side
    // effect.
    EXPECT_FALSE(prog->frmNewCustomer().isLoaded());
    // Page 3 is the last of the four, which is why the first click on the page arrow leads to page
    // 0.
    EXPECT_EQ(s.tabInfo().Tab(), 3);
    EXPECT_FALSE(s.cmdLogo()(1).Enabled());
    EXPECT_FALSE(s.fraGraduated().Visible());
    EXPECT_EQ(s.Caption(), "Orvane Invoicer Setup");
    EXPECT_TRUE(host.prompts.empty());
    // Showing defaults only reads. The files first appear when something is saved.
    for (const QString& name : kSettingsFiles)
        EXPECT_FALSE(exists(name)) << name.toStdString();
}

TEST_F(SetupWindow, DamagedSettingsFilesFallBackToTheirDefaults)
{
    // Each file is damaged in its own way: too few values, text where a number belongs, or
    // something that is no flag. Loading has to survive them together, each falling back by
    // itself.
    writeBytes("/MyBusinessData.txt", "\"Acme\"\r\n");
    writeBytes("/PrintColors.txt", "red\r\n");
    writeBytes("/TaxSettings.txt", "\"VAT Tax\",\"Tax\"\r\n");
    writeBytes("/OrvaneInvoicerSettings.txt", "1,0,0\r\n");
    writeBytes("/LogoSettings.txt", "wide,tall\r\n");
    writeBytes("/Phone.txt", "maybe\r\n");
    writeBytes("/CallID.txt", "7\r\n");

    setup().Load();
    // A damaged file is dropped whole. The name "Acme" could be read, yet the box stays empty
    // because the other eight values are not there.
    EXPECT_EQ(setup().txtBusiness()(0).Text(), "");
    EXPECT_EQ(setup().lblFont().Caption(), "Arial");
    EXPECT_EQ(setup().ckColor().Value(), 1);
    EXPECT_EQ(setup().cboTaxHeading1().Text(), "Sales Tax");
    EXPECT_EQ(setup().ckSalesItems().Value(), 1);
    EXPECT_EQ(prog->frmInvoice().cboDiscount().Text(), "0.0");
    EXPECT_EQ(setup().Image3Width(), 1440);
    EXPECT_EQ(setup().ckPhone().Value(), 0);
    EXPECT_EQ(setup().ckCallerID().Value(), 0);
}

// ---- Save sequence ----------------------------------------------------------------------

TEST_F(SetupWindow, SavingWithoutATelephoneSavesNothing)
{
    setup().Show();
    setup().txtBusiness()(0).setText("Acme, Inc.");
    // Moves both tab controls away from the business page, so that the page seen after the refusal
    // can only come from the focus being set on the missing box.
    setup().tabInfo().setTab(2);
    setup().SSTab2().setTab(1);
    // The host answers from a script, so an expected message must be registered before the click
    // that raises it. Prompt and title are compared as they stand, spelling included.
    host.expectMessage("Name and Telephone are Required", "Missing Name or Telphone");
    setup().cmdQuit().click();
    EXPECT_EQ(setup().tabInfo().Tab(), 0) << "the focus brings the business page forward";

    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(setup().isVisible());
    EXPECT_FALSE(prog->frmStartup().isVisible());
    // The check for name and telephone comes ahead of the first write, so a refusal leaves no file
    // at all.
    for (const QString& name : kSettingsFiles)
        EXPECT_FALSE(exists(name)) << name.toStdString();
}

TEST_F(SetupWindow, FullSaveWritesEveryFileAndGoesToTheMainMenu)
{
    showFilledIn();
    setup().cmdQuit().click();

    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(readBytes("/TaxSettings.txt"), "\"Sales Tax\",\"Tax\",\"4.0\",\"4.0\",0,0\r\n");
    EXPECT_EQ(readBytes("/OrvaneInvoicerSettings.txt"),
              "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
    EXPECT_EQ(readBytes("/PrintColors.txt"), "0\r\n0\r\n\"Arial\"\r\n#TRUE#\r\n3\r\n");
    EXPECT_EQ(readBytes("/MyBusinessData.txt"),
              "\"Acme, Inc.\",\"\",\"\",\"\",\"\",\"\",\"555-1234\",\"\",\"\"\r\n");
    // With no modem found the port stays 1, and that is what the phone file gets.
    EXPECT_EQ(readBytes("/Phone.txt"), "#FALSE#\r\n1\r\n");
    EXPECT_EQ(readBytes("/CallID.txt"), "#FALSE#\r\n");
    // No logo: neither the path nor the size is written.
    EXPECT_FALSE(exists("/CompanyLogo.txt"));
    EXPECT_FALSE(exists("/LogoSettings.txt"));
    // The save also refreshes the company data held in memory, not just the file.
    EXPECT_EQ(prog->data().company().CompanyName, "Acme, Inc.");
    EXPECT_FALSE(setup().isVisible());
    EXPECT_TRUE(prog->frmStartup().isVisible());
}

TEST_F(SetupWindow, SavedSettingsAreShownAgainAtTheNextStart)
{
    showFilledIn();
    setup().txtBusiness()(5).setText("62701");
    setup().ckColor().setValue(0);
    setup().cboCopies().setText("7");
    setup().cboTaxHeading1().setText("Provincial Levy");
    setup().cboRate1().setText("8.25");
    setup().ckApply2ndTax().setValue(1);
    setup().ckServices().setValue(1);
    // The two slip options exclude each other: choosing this one clears optPlain, and the file
    // below gets #FALSE# for the plain form and #TRUE# for the remittance slip.
    setup().optReturn().setValue(true);
    setup().ckPhone().setValue(1);
    setup().ckCallerID().setValue(1);
    // These boxes belong to the invoice window, yet the setup window's save reads them too.
    prog->frmInvoice().cboDiscount().setText("2.5");
    prog->frmInvoice().cboDays().setText("10");
    // Button 0 changes the border colour, 1 the text colour and 2 the font. The picker's answer is
    // queued before each click because the dialog is asked for inside it.
    host.expectColor(QColor(255, 0, 0));
    setup().cmdChange()(0).click();
    host.expectColor(QColor(0, 0, 255));
    setup().cmdChange()(1).click();
    // Only the family name is kept: the size 14 appears nowhere in the file.
    host.expectFont(QFont("DejaVu Serif", 14));
    setup().cmdChange()(2).click();
    setup().cmdQuit().click();

    // The colours are stored with red in the low byte.
    EXPECT_EQ(readBytes("/PrintColors.txt"), "255\r\n16711680\r\n\"DejaVu Serif\"\r\n#FALSE#\r\n7\r\n");
    // The first five numbers are tax switches in fixed order, starting with sales items and
    // services, so ticking services turns the second 0 into 1.
    EXPECT_EQ(readBytes("/OrvaneInvoicerSettings.txt"),
              "1,1,0,0,0,\"2.5\",\"10\",#FALSE#,#TRUE#,\"$0.00\",\"$0.00\"\r\n");

    restart();
    setup().Load();
    EXPECT_EQ(setup().txtBusiness()(0).Text(), "Acme, Inc.");
    EXPECT_EQ(setup().txtBusiness()(5).Text(), "62701");
    EXPECT_EQ(setup().ckColor().Value(), 0);
    EXPECT_EQ(setup().cboCopies().Text(), "7");
    EXPECT_EQ(setup().cboTaxHeading1().Text(), "Provincial Levy");
    EXPECT_EQ(setup().cboRate1().Text(), "8.25");
    EXPECT_EQ(setup().ckApply2ndTax().Value(), 1);
    EXPECT_EQ(setup().ckServices().Value(), 1);
    EXPECT_TRUE(setup().optReturn().Value());
    EXPECT_FALSE(setup().optPlain().Value());
    EXPECT_EQ(setup().BorderColor(), 0x0000FF);
    // The stored number 0x0000FF has to reach the sample box as red. A conversion that swapped the
    // outer bytes would paint it blue.
    EXPECT_EQ(setup().txtBorders().editor()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(setup().TextColor(), 0xFF0000);
    EXPECT_EQ(setup().lblFont().Caption(), "DejaVu Serif");
    EXPECT_EQ(setup().ckPhone().Value(), 1);
    EXPECT_TRUE(prog->data().modem().PhoneDaisyChained);
    EXPECT_EQ(setup().ckCallerID().Value(), 1);
    EXPECT_TRUE(setup().lblCallid().Visible());
    EXPECT_EQ(prog->frmInvoice().cboDiscount().Text(), "2.5");
    EXPECT_EQ(prog->frmInvoice().cboDays().Text(), "10");
}

TEST_F(SetupWindow, CopiesThatAreNoByteAreSavedAndShownAsTheDefault)
{
    // Three ways to miss the range of a byte: 300 is above 255, the empty text holds no number,
    // and "2x" has a letter after its digit. The save goes through with 3 in place of each, and
    // the box is put right as well.
    for (const char* typed : {"300", "", "2x"}) {
        // A successful save hides the window, so it is shown and filled in again for each value.
        showFilledIn();
        setup().cboCopies().setText(typed);
        setup().cmdQuit().click();
        EXPECT_TRUE(readBytes("/PrintColors.txt").endsWith("\r\n3\r\n")) << typed;
        EXPECT_EQ(setup().cboCopies().Text(), "3") << typed;
    }
}

TEST_F(SetupWindow, ColourNumbersConvertWithRedInTheLowByte)
{
    struct Case {
        qint32 stored;
        QColor color;
    };
    // The last case has three different bytes: in 0x123456 the low byte 0x56 is red, 0x34 green
    // and 0x12 blue. It therefore catches a mix-up of channels that a grey would hide.
    for (const Case& c : {Case{0, QColor(0, 0, 0)}, Case{0x0000FF, QColor(255, 0, 0)},
                          Case{0x00FF00, QColor(0, 255, 0)}, Case{0xFF0000, QColor(0, 0, 255)},
                          Case{0x123456, QColor(0x56, 0x34, 0x12)}}) {
        EXPECT_EQ(colorFromLong(c.stored), c.color) << c.stored;
        EXPECT_EQ(longFromColor(c.color), c.stored) << c.stored;
    }
}

TEST_F(SetupWindow, CancelledPickersLeaveTheSettings)
{
    setup().Load();
    // An empty answer plays the user cancelling the dialog.
    host.expectColor(std::nullopt);
    setup().cmdChange()(0).click();
    host.expectFont(std::nullopt);
    setup().cmdChange()(2).click();
    EXPECT_EQ(setup().BorderColor(), 0);
    EXPECT_EQ(setup().lblFont().Caption(), "Arial");
    // An empty script proves that both pickers were really opened. Without this the test would
    // also pass if the buttons did nothing.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(SetupWindow, AFailedSaveNamesTheFileAndKeepsTheWindowOpen)
{
    writeBytes("/TaxSettings.txt", "\"VAT Tax\",\"Tax\",\"7.0\",\"4.0\",0,0\r\n");
    makeFolder("/Phone.txt");   // cannot be replaced by a file, even by root
    showFilledIn();
    // Filled in by the message handler, which holds it by reference, so it must live until the
    // click is over. Only the file name is looked for, since the rest of the prompt is not fixed
    // here.
    QString shown;
    host.expectAnyMessage([&shown](const MessageRequest& request) {
        shown = request.prompt;
        return MsgAnswer::OK;
    });
    setup().cmdQuit().click();

    EXPECT_THAT(shown.toStdString(), HasSubstr("Phone.txt"));
    EXPECT_TRUE(setup().isVisible());
    EXPECT_FALSE(prog->frmStartup().isVisible());
    // The sequence stopped there: the tax file is still the old one, whole.
    EXPECT_EQ(readBytes("/TaxSettings.txt"), "\"VAT Tax\",\"Tax\",\"7.0\",\"4.0\",0,0\r\n");
}

TEST_F(SetupWindow, AFailedGeneralSettingsSaveIsReported)
{
    setup().Load();
    // Put in place after loading, so the window still starts from the defaults and only the write
    // meets the folder.
    makeFolder("/OrvaneInvoicerSettings.txt");
    QString shown;
    host.expectAnyMessage([&shown](const MessageRequest& request) {
        shown = request.prompt;
        return MsgAnswer::OK;
    });
    // Called directly, SaveSettings() reports failure twice: by a message for the user and by
    // false for its caller.
    EXPECT_FALSE(setup().SaveSettings());
    EXPECT_THAT(shown.toStdString(), HasSubstr("OrvaneInvoicerSettings.txt"));
}

TEST_F(SetupWindow, SaveSettingsCarriesUnsavedValuesToo)
{
    setup().Load();
    // Neither change has been saved through the button. SaveSettings() takes its values from the
    // controls of both windows as they stand, so labor shows up as the third number and the days
    // as 30.
    setup().ckLabor().setValue(1);
    prog->frmInvoice().cboDays().setText("30");
    EXPECT_TRUE(setup().SaveSettings());
    EXPECT_EQ(readBytes("/OrvaneInvoicerSettings.txt"),
              "1,0,1,0,0,\"0.0\",\"30\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
}

TEST_F(SetupWindow, TheCloseBoxEndsTheProgramWithoutSaving)
{
    showFilledIn();
    setup().window()->close();
    EXPECT_TRUE(prog->ended());
    for (const QString& name : kSettingsFiles)
        EXPECT_FALSE(exists(name)) << name.toStdString();
    // The window layout is kept on closing even though the settings are not.
    EXPECT_TRUE(exists("/WindowLayouts.ini"));
}

// ---- Boxes that feed Write-format files -------------------------------------------------

TEST_F(SetupWindow, BoxesStoredInWriteFilesRefuseTheDoubleQuote)
{
    setup().Show();
    // The editor is the widget that receives the keys: for a text box the inner line edit, for a
    // combo box the control itself. The text is read through a function because the two kinds of
    // control share no type here.
    struct Target {
        const char* what;
        QWidget* editor;
        std::function<QString()> text;
    };
    frmSetup& s = setup();
    s.txtGradulated()(0).setText("12");   // not the zero that typing replaces
    const std::vector<Target> targets = {
        {"company name", s.txtBusiness()(0).editor(), [&s] { return s.txtBusiness()(0).Text(); }},
        {"threshold", s.txtGradulated()(0).editor(), [&s] { return s.txtGradulated()(0).Text(); }},
        {"modem port", s.txtModemPort().editor(), [&s] { return s.txtModemPort().Text(); }},
        {"tax heading", &s.cboTaxHeading1(), [&s] { return s.cboTaxHeading1().Text(); }},
        {"tax rate", &s.cboRate2(), [&s] { return s.cboRate2().Text(); }},
        {"copies", &s.cboCopies(), [&s] { return s.cboCopies().Text(); }},
    };
    for (const Target& target : targets) {
        const QString before = target.text();
        // One message per target, and scriptDone() below confirms that it was used up. A box that
        // silently swallowed the quote would fail there.
        host.expectMessage("This character, (\") is invalid for this field", "Invalid Key entry");
        // Quotes delimit text in these files, so the boxes turn the character away at the
        // keyboard. keyClicks sends key events as a user's typing would, which setText does not.
        QTest::keyClicks(target.editor, "\"");
        EXPECT_EQ(target.text(), before) << target.what;
        EXPECT_TRUE(host.scriptDone()) << target.what;
    }
}

// ---- Address style ----------------------------------------------------------------------

TEST_F(SetupWindow, AddressStyleFollowsTheStoredNameAndPostalCode)
{
    struct Case {
        const char* name;
        const char* zip;
        bool usa;
    };
    // With a name stored, an empty postal code means international style and a filled one means
    // USA, whatever its form. With no name, an empty or numeric code leaves the style at USA.
    for (const Case& c : {Case{"", "", true}, Case{"", "62701", true}, Case{"Acme", "62701", true},
                          Case{"Acme", "", false}, Case{"Acme", "SW1A 1AA", true},
                          // no name and a code that is not a number: the style in force switches
                          Case{"", "SW1A 1AA", false}}) {
        // Each case needs a new program, because the last one switches whatever style is in force
        // and so depends on starting from USA.
        restart();
        // Builds a record of nine values with the name first and the postal code sixth. The others
        // stay empty but must be present, or the file would count as damaged.
        writeBytes("/MyBusinessData.txt", QByteArray("\"") + c.name
                                              + "\",\"\",\"\",\"\",\"\",\"" + c.zip
                                              + "\",\"\",\"\",\"\"\r\n");
        setup().Load();
        const std::string label = std::string(c.name) + "/" + c.zip;
        EXPECT_EQ(setup().cmdAddress().Caption(),
                  c.usa ? "USA Style Address" : "International Style Address")
            << label;
        EXPECT_EQ(prog->frmNewCustomer().USAStyle, c.usa) << label;
        EXPECT_EQ(setup().txtBusiness()(5).Visible(), c.usa) << label;
        // The same boxes serve both styles. Only their labels and limits change, as with box 4,
        // which takes a two-letter state or an address line of up to 55 characters.
        EXPECT_EQ(setup().lblAddress()(3).Caption(), c.usa ? "City" : "Address 3") << label;
        EXPECT_EQ(setup().txtBusiness()(4).MaxLength(), c.usa ? 2 : 55) << label;
        EXPECT_FALSE(prog->frmNewCustomer().isLoaded()) << label;
    }
}

TEST_F(SetupWindow, SwitchingBackToUsaRestoresTheTypedPostalCode_WhichASaveKeeps)
{
    const QByteArray before =
        "\"Acme\",\"1 Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"555\",\"\",\"\"\r\n";
    writeBytes("/MyBusinessData.txt", before);
    setup().Show();
    // Typed but not saved, so what returns after the switches must come from the box and not from
    // the file, which still has 62701.
    setup().txtBusiness()(5).setText("SW1A 1AA");

    // Going international hides the postal-code box and empties it, so the window has to remember
    // the text for the way back.
    setup().cmdAddress().click();
    EXPECT_EQ(setup().cmdAddress().Caption(), "International Style Address");
    EXPECT_EQ(setup().txtBusiness()(5).Text(), "");
    EXPECT_FALSE(setup().txtBusiness()(5).Visible());
    EXPECT_FALSE(setup().lblPostal().Visible());
    EXPECT_EQ(setup().lblAddress()(4).Caption(), "Address 4");
    EXPECT_FALSE(prog->frmNewCustomer().USAStyle);

    setup().cmdAddress().click();
    EXPECT_EQ(setup().cmdAddress().Caption(), "USA Style Address");
    EXPECT_EQ(setup().txtBusiness()(5).Text(), "SW1A 1AA") << "what the box held comes back";
    EXPECT_EQ(setup().lblAddress()(4).Caption(), "State");
    EXPECT_TRUE(prog->frmNewCustomer().USAStyle);

    setup().cmdQuit().click();
    // Switching there and back leaves no trace in the file: apart from the newly typed code, the
    // record equals the one planted at the start.
    EXPECT_EQ(readBytes("/MyBusinessData.txt"),
              QByteArray(before).replace("62701", "SW1A 1AA"));

    // A box emptied before the switch takes the stored code back.
    setup().Show();
    // There is no typed text to remember this time. The code that returns is the one the save
    // above stored, not the 62701 from the first file.
    setup().txtBusiness()(5).setText(QString());
    setup().cmdAddress().click();
    setup().cmdAddress().click();
    EXPECT_EQ(setup().txtBusiness()(5).Text(), "SW1A 1AA");
}

TEST_F(SetupWindow, BusinessBoxesClearOnYesAndReloadFromTheFile)
{
    writeBytes("/MyBusinessData.txt",
               "\"Acme\",\"1 Main St\",\"\",\"Springfield\",\"IL\",\"62701\",\"555\",\"\",\"TX-9\"\r\n");
    setup().Show();
    host.expectMessage("Do you want to reset (clear)all Business Data?", "Reset Business Data",
                       MsgButtons::YesNo, MsgAnswer::No);
    // Image4 clears the boxes after a question and Image5 fills them again from the file.
    // Answering No first shows that the question is obeyed.
    setup().Image4().Click();
    EXPECT_EQ(setup().txtBusiness()(0).Text(), "Acme");

    host.expectMessage("Do you want to reset (clear)all Business Data?", "Reset Business Data",
                       MsgButtons::YesNo, MsgAnswer::Yes);
    setup().Image4().Click();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(setup().txtBusiness()(i).Text(), "") << i;
    // Clearing touches only the boxes. The company data in memory and the file stay until a save,
    // which is what makes the reload below possible.
    EXPECT_EQ(prog->data().company().CompanyName, "Acme");

    setup().Image5().Click();
    EXPECT_EQ(setup().txtBusiness()(0).Text(), "Acme");
    EXPECT_EQ(setup().txtBusiness()(8).Text(), "TX-9");
}

TEST_F(SetupWindow, TheArrowImagesCycleThePages)
{
    // The window starts on page 3, so the first click wraps round to 0 and the second goes on to
    // 1. The inner tab control wraps from its last page, 2.
    setup().Load();
    setup().Image1()(0).Click();
    EXPECT_EQ(setup().tabInfo().Tab(), 0);
    setup().Image1()(0).Click();
    EXPECT_EQ(setup().tabInfo().Tab(), 1);
    setup().SSTab2().setTab(2);
    setup().Image1()(1).Click();
    EXPECT_EQ(setup().SSTab2().Tab(), 0);
}

TEST_F(SetupWindow, TheArrowPicturesWorkFromTheKeyboard)
{
    setup().Show();
    // Keyboard focus only takes hold in the active window, so without this the focus check below
    // could fail.
    QApplication::setActiveWindow(setup().window());
    ImageBox& advance = setup().Image1()(0);
    advance.SetFocus();
    ASSERT_TRUE(advance.hasFocus());
    const int page = setup().tabInfo().Tab();
    QTest::keyClick(&advance, Qt::Key_Space);
    // Whatever page is in front, the space key must move on by one, with page 3 followed by 0.
    EXPECT_EQ(setup().tabInfo().Tab(), (page + 1) % 4);
    // The picture must present itself to assistive technology as a button, not as a plain image.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&setup().Image4())->role(), QAccessible::Button);
}

// ---- Graduated tax ----------------------------------------------------------------------

TEST_F(SetupWindow, GraduatedEditorFormatsOrRefusesItsAmounts)
{
    struct Case {
        const char* threshold;
        const char* surcharge;
        const char* shownThreshold;
        const char* shownSurcharge;
        bool stillOpen;
        // The value of the tick box after the accept button, where 1 means that graduated tax is
        // still on.
        int graduatedAfter;
        int beeps;
    };
    // The threshold is checked first, and a refusal ends the check. With "abc" the threshold
    // becomes $0.00 and the surcharge keeps its raw "25". With "500" and "x" the threshold is
    // already formatted as $500.00 when the surcharge is refused.
    const Case cases[] = {
        {"1000", "25", "$1,000.00", "$25.00", false, 1, 0},
        {"0", "25", "$0.00", "$25.00", false, 0, 0},   // a zero threshold switches it off
        {"abc", "25", "$0.00", "25", true, 1, 1},
        {"500", "x", "$500.00", "$0.00", true, 1, 1},
        {"19,99", "25", "$0.00", "25", true, 1, 1},   // a comma out of place is no money
    };
    setup().Show();
    for (const Case& c : cases) {
        // Ticked afresh each time, because the case with the zero threshold leaves the box
        // cleared.
        setup().ckApplyGraduated().setValue(1);
        // Button 0 opens the editor, 1 accepts the amounts and 2 sets them back to zero. After a
        // refused case the editor is still open, and this click must leave it so.
        setup().cmdGraduatedTax()(0).click();
        EXPECT_TRUE(setup().fraGraduated().Visible());
        setup().txtGradulated()(0).setText(c.threshold);
        setup().txtGradulated()(1).setText(c.surcharge);
        // The host counts beeps over the whole test, so each case is judged by the difference.
        const int beepsBefore = host.beeps;
        setup().cmdGraduatedTax()(1).click();
        EXPECT_EQ(setup().txtGradulated()(0).Text(), c.shownThreshold) << c.threshold;
        EXPECT_EQ(setup().txtGradulated()(1).Text(), c.shownSurcharge) << c.threshold;
        EXPECT_EQ(setup().fraGraduated().Visible(), c.stillOpen) << c.threshold;
        EXPECT_EQ(setup().ckApplyGraduated().Value(), c.graduatedAfter) << c.threshold;
        EXPECT_EQ(host.beeps - beepsBefore, c.beeps) << c.threshold;
    }
}

TEST_F(SetupWindow, RatesTakeOnlyARate_AndTheSaveRefusesAGraduatedAmountThatIsNoMoney)
{
    showFilledIn();
    // Emptied first, so that the text checked below consists of nothing but the accepted keys.
    setup().cboRate1().setText(QString());
    // One message for each refused key, queued in typing order. Of "abc%7.5" only the digits and
    // the point get through.
    for (const char refused : {'a', 'b', 'c', '%'})
        host.expectMessage(QStringLiteral("This character, (%1) is invalid for this field")
                               .arg(QLatin1Char(refused)),
                           "Invalid Key entry");
    QTest::keyClicks(&setup().cboRate1(), "abc%7.5");
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(setup().cboRate1().Text(), "7.5");

    // Set directly rather than typed, which puts letters into the box for the save to find.
    setup().txtGradulated()(0).setText("abc");
    setup().cmdQuit().click();
    // Four beeps for the refused keys and one for the refused amount.
    EXPECT_EQ(host.beeps, 5);
    EXPECT_EQ(setup().txtGradulated()(0).Text(), "$0.00");
    EXPECT_TRUE(setup().fraGraduated().Visible()) << "the refused amount is shown to be put right";
    EXPECT_TRUE(setup().isVisible());
    for (const QString& name : kSettingsFiles)
        EXPECT_FALSE(exists(name)) << name.toStdString() << ": nothing is saved";

    // The refused amount was replaced by $0.00, so the same button now completes the save.
    setup().cmdQuit().click();
    EXPECT_EQ(readBytes("/TaxSettings.txt"), "\"Sales Tax\",\"Tax\",\"7.5\",\"4.0\",0,0\r\n");
    EXPECT_EQ(readBytes("/OrvaneInvoicerSettings.txt"),
              "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
}

TEST_F(SetupWindow, ClearRedoZeroesAndTypingReplacesTheZero)
{
    setup().Show();
    setup().cmdGraduatedTax()(0).click();
    setup().txtGradulated()(0).setText("$12.00");
    setup().txtGradulated()(1).setText("$3.00");
    setup().cmdGraduatedTax()(2).click();
    EXPECT_EQ(setup().txtGradulated()(0).Text(), "$0.00");
    EXPECT_EQ(setup().txtGradulated()(1).Text(), "$0.00");

    // The box holds $0.00 after the reset. The 7 replaces that text as a whole and the 5 is added
    // behind it, giving 75 and not $0.0075.
    QTest::keyClicks(setup().txtGradulated()(1).editor(), "75");
    EXPECT_EQ(setup().txtGradulated()(1).Text(), "75");
}

// ---- Logo -------------------------------------------------------------------------------

TEST_F(SetupWindow, LogoSpinnersStepBy50AndWrap)
{
    setup().Load();
    std::vector<double> widths;
    // Starting from 1440, the 20th click gives 1440 - 20 * 50 = 440, and two more reach 340. The
    // limit is tested before the step, so 390 still goes down to 340, and only the next click
    // wraps to 1800.
    for (int i = 0; i < 23; ++i) {
        setup().UpDown2().DownClick();
        widths.push_back(setup().Image3Width());
    }
    EXPECT_EQ(widths.front(), 1390);
    EXPECT_EQ(widths[19], 440);
    EXPECT_EQ(widths[20], 390);
    EXPECT_EQ(widths[21], 340);
    EXPECT_EQ(widths[22], 1800);
    setup().UpDown2().UpClick();
    // Going up from 1800 wraps to 360, not to the 340 reached on the way down.
    EXPECT_EQ(setup().Image3Width(), 360);

    // Height: the up arrow lowers, the down arrow raises.
    setup().UpDown1().UpClick();
    EXPECT_EQ(setup().Image3Height(), 1390);
    // From 1390, nine steps of 50 give 1840. That is past 1800 because 1790 was still under the
    // limit when its step began.
    for (int i = 0; i < 9; ++i)
        setup().UpDown1().DownClick();
    EXPECT_EQ(setup().Image3Height(), 1840);
    setup().UpDown1().DownClick();
    EXPECT_EQ(setup().Image3Height(), 360);
}

TEST_F(SetupWindow, StoreWithoutFindDoesNothing)
{
    // No picture has been looked for in this run, so storing must write neither the path nor the
    // size and ask nothing.
    setup().Load();
    setup().cmdLogo()(1).Click();
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(exists("/CompanyLogo.txt"));
    EXPECT_FALSE(exists("/LogoSettings.txt"));
}

TEST_F(SetupWindow, FindThenStoreKeepsTheLogoForTheNextStart)
{
    const QString file = picture("logo.bmp");
    setup().Load();
    host.expectOpenFile(file);
    setup().cmdLogo()(0).click();
    EXPECT_FALSE(setup().Image2().Picture().isNull());
    EXPECT_FALSE(setup().Image3().Picture().isNull());
    EXPECT_TRUE(setup().cmdLogo()(1).Enabled());
    // The file dialog belongs to the start window and is borrowed here, so its filter is looked up
    // there.
    EXPECT_EQ(prog->frmStartup().dlgPrint().Filter(),
              "Pictures|*.bmp;*.BMP;*.ico;*.ICO;*.cur;*.CUR;*.jpg;*.JPG;*.EMF|All|*.*");

    // Only the width changes, from 1440 to 1390. In the size file it stands before the height.
    setup().UpDown2().DownClick();
    host.expectMessage("Your Logo has been Stored", "Orvane Invoicer");
    setup().cmdLogo()(1).click();
    EXPECT_TRUE(host.scriptDone());
    // Storing switches the button off again, as there is nothing new left to store.
    EXPECT_FALSE(setup().cmdLogo()(1).Enabled());
    EXPECT_EQ(readBytes("/CompanyLogo.txt"), "\"" + file.toUtf8() + "\"\r\n");
    EXPECT_EQ(readBytes("/LogoSettings.txt"), "1390,1440\r\n");

    restart();
    setup().Load();
    EXPECT_FALSE(setup().Image2().Picture().isNull());
    EXPECT_EQ(setup().Image3Width(), 1390);
    EXPECT_EQ(setup().Image3Height(), 1440);
}

TEST_F(SetupWindow, FindCancelledOrNotAPictureChangesNothing)
{
    // Has a picture's extension but no picture inside, so the refusal must come from failing to
    // load it and not from its name.
    writeBytes("/notes.bmp", "not a picture");
    setup().Load();
    // The first search is cancelled and the second picks the unreadable file. Both end the same
    // way: no picture, no message and the store button still off.
    host.expectOpenFile(std::nullopt);
    setup().cmdLogo()(0).click();
    host.expectOpenFile(path("/notes.bmp"));
    setup().cmdLogo()(0).click();
    EXPECT_TRUE(setup().Image2().Picture().isNull());
    EXPECT_FALSE(setup().cmdLogo()(1).Enabled());
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(SetupWindow, ClearDeletesTheLogoFileAndKeepsTheSize)
{
    const QString file = picture("logo.bmp");
    writeBytes("/CompanyLogo.txt", "\"" + file.toUtf8() + "\"\r\n");
    writeBytes("/LogoSettings.txt", "1200,1300\r\n");
    // Clearing has to remove the backup copy too, or the path would survive there after the user
    // had deleted the logo.
    writeBytes("/Backup/CompanyLogo.txt", "\"" + file.toUtf8() + "\"\r\n");
    setup().Load();
    EXPECT_FALSE(setup().Image3().Picture().isNull());
    EXPECT_EQ(setup().Image3Width(), 1200);

    host.expectMessage("This will Delete your Company Logo", "Delete Logo", MsgButtons::YesNo,
                       MsgAnswer::No);
    setup().cmdLogo()(2).click();
    EXPECT_TRUE(exists("/CompanyLogo.txt"));

    host.expectMessage("This will Delete your Company Logo", "Delete Logo", MsgButtons::YesNo,
                       MsgAnswer::Yes);
    setup().cmdLogo()(2).click();
    EXPECT_TRUE(setup().Image2().Picture().isNull());
    EXPECT_TRUE(setup().Image3().Picture().isNull());
    EXPECT_FALSE(exists("/CompanyLogo.txt"));
    EXPECT_FALSE(exists("/Backup/CompanyLogo.txt"));
    // The size is a setting of its own and stays for the next logo.
    EXPECT_TRUE(exists("/LogoSettings.txt"));
}

TEST_F(SetupWindow, ALogoFileNamingADeletedPictureLoadsWithoutALogo)
{
    // The path record itself is well formed; only the picture it names does not exist. Loading
    // then goes on without a picture and without a message.
    writeBytes("/CompanyLogo.txt", "\"" + path("/gone.bmp").toUtf8() + "\"\r\n");
    setup().Load();
    EXPECT_TRUE(setup().Image2().Picture().isNull());
    EXPECT_TRUE(host.prompts.empty());
}

// ---- Order Forms ------------------------------------------------------------------------

TEST_F(SetupWindow, OrderFormEntriesAskThenOpenTheirPage)
{
    struct Case {
        const char* entry;
        const char* question;   // how the question ends
        const char* title;
    };
    // An entry without a question and title opens its page at once. For the others only the end of
    // the prompt is compared, so wording ahead of it may change.
    const Case cases[] = {
        {"mnuChecks", "\nCheck SSLM102 and Envelope 92500\nClick YES to Connect",
         "Connect to Deluxe"},
        {"mnuDepositSlips", nullptr, nullptr},
        {"mnuPlainPaper", "Use Plain Paper for Reports (etc)\nClick Yes to connect to a Supplier",
         "Order Paper"},
        {"mnuPerforatedPaper",
         "Perforated Response Paper is used to create\nInvoices with a remittance Slip\n"
         "Click Yes to connect to a Supplier",
         "Order Paper"},
        {"mnuProposalSets",
         "Graytex offers 2 and 3 part carbonless paper\nSuitable for creating a Proposal Form on "
         "which\ninformation can be hand written as well as printed\nConnect to Graytex Now",
         "Order Graytex Forms"},
        {"mnuMailingLabels", "30 to a Page Mailing Labels\nClick Yes to connect to a Supplier",
         "Order Paper"},
        {"mnuShippingLabels", "Click YES to Connect to a Supplier", "Order Labels"},
    };
    setup().Load();
    for (const Case& c : cases) {
        // Entries are found by object name, so renaming one in the menu breaks this lookup. The
        // assertion after it keeps a null pointer from being used.
        Menu* entry = setup().mnuOrderForms().findChild<Menu*>(c.entry);
        ASSERT_NE(entry, nullptr) << c.entry;
        // Stays empty until the handler runs, which tells a question that never came from one with
        // the wrong text.
        std::optional<MessageRequest> asked;
        // Entries with a question are triggered twice, first answered No and then Yes, while the
        // others are triggered once. Both paths must add exactly one opened address.
        if (c.title) {
            host.expectAnyMessage([&asked](const MessageRequest& request) {
                asked = request;
                return MsgAnswer::No;
            });
        }
        const qsizetype before = host.openedUrls.size();
        entry->action()->trigger();
        if (c.title) {
            ASSERT_TRUE(asked) << c.entry;
            EXPECT_EQ(asked->title, c.title) << c.entry;
            EXPECT_EQ(asked->buttons, MsgButtons::YesNo) << c.entry;
            EXPECT_TRUE(asked->prompt.endsWith(QString::fromLatin1(c.question))) << c.entry;
            EXPECT_EQ(host.openedUrls.size(), before) << c.entry;   // No opens nothing
            host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::Yes; });
            entry->action()->trigger();
        }
        EXPECT_EQ(host.openedUrls.size(), before + 1) << c.entry;
    }
    // removeDuplicates() returns how many entries it took out, so 0 means that no two entries led
    // to the same address. It alters the list, which is harmless only because nothing reads it
    // afterwards.
    EXPECT_EQ(host.openedUrls.removeDuplicates(), 0);
    EXPECT_TRUE(host.scriptDone());
}

} // namespace

TEST_F(SetupWindow, AnOrderFormLinkThatCannotBeWrittenIsReportedNotFatal)
{
    makeFolder("/Temp.url");   // the shortcut file cannot be written
    prog->frmSetup().Load();
    Menu* entry = prog->frmSetup().mnuOrderForms().findChild<Menu*>("mnuDepositSlips");
    ASSERT_NE(entry, nullptr);
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_EQ(r.title.toStdString(), "Orvane Invoicer");
        return MsgAnswer::OK;
    });
    // The failure has to be turned into a message inside the handler. An exception leaving it
    // would pass through Qt's signal delivery, which does not support that.
    EXPECT_NO_THROW(entry->action()->trigger());
    // With no shortcut file written there is nothing to open, so the host must not be asked to.
    EXPECT_TRUE(host.openedUrls.isEmpty());
}

TEST_F(SetupWindow, SwitchingTheAddressStyleKeepsALongFourthLine)
{
    // A name with an empty postal code loads in international style, where the fourth line may
    // hold 55 characters.
    writeBytes("/MyBusinessData.txt",
               "\"Acme\",\"1 Main St\",\"\",\"Munich\",\"Bavaria\",\"\",\"555-1234\",\"\",\"\"\r\n");
    frmSetup& setup = prog->frmSetup();
    setup.Show();
    ASSERT_EQ(setup.txtBusiness()(4).Text(), "Bavaria");
    // The first click goes to USA style, whose limit for this box is 2, and the second comes back.
    // Applying that limit to the text itself would leave only "Ba".
    setup.cmdAddress().click();
    setup.cmdAddress().click();
    EXPECT_EQ(setup.txtBusiness()(4).Text(), "Bavaria");
}
