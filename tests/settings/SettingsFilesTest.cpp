/*
 * Checks the text format of the settings files from both sides. The tests call a writer and
 * compare the bytes in the program folder, read a file back through the matching reader, or plant
 * damaged bytes and expect an empty optional. The fixture supplies the folder and the open data
 * files, so a test can also see whether a reader left its file number in use.
 */
#include "platform/files/FileTable.h"
#include "settings/SettingsFiles.h"
#include "support/DataFixture.h"

using namespace orvane;
using namespace orvane::settings;

class SettingsFiles : public test::DataFixture {};

// Text goes out in double quotes, whole numbers bare and flags as #TRUE# or #FALSE#, with CR LF
// after a record. An empty text still takes its place as a quoted pair, because the readers go by
// position.
TEST_F(SettingsFiles, DefaultsAreWrittenByteExact)
{
    WriteTaxSettings(TaxSettings{});
    EXPECT_EQ(readBytes("/TaxSettings.txt"), "\"Sales Tax\",\"Tax\",\"4.0\",\"4.0\",0,0\r\n");

    WriteGeneralSettings(DefaultGeneralSettings());
    EXPECT_EQ(readBytes("/OrvaneInvoicerSettings.txt"),
              "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");

    // Here each value has a line of its own, unlike the comma-separated tax and general files.
    WritePrintColors(PrintColors{});
    EXPECT_EQ(readBytes("/PrintColors.txt"), "0\r\n0\r\n\"Arial\"\r\n#TRUE#\r\n3\r\n");

    WritePhoneSettings(PhoneSettings{false, 3});
    EXPECT_EQ(readBytes("/Phone.txt"), "#FALSE#\r\n3\r\n");

    WriteCallerIdSetting(true);
    EXPECT_EQ(readBytes("/CallID.txt"), "#TRUE#\r\n");

    WriteLogoSettings(LogoSize{1440, 1390});
    EXPECT_EQ(readBytes("/LogoSettings.txt"), "1440,1390\r\n");

    WriteBusinessData({"Acme, Inc.", "1 Main St", "", "Springfield", "IL", "62701",
                       "555-1234", "", ""});
    EXPECT_EQ(readBytes("/MyBusinessData.txt"),
              "\"Acme, Inc.\",\"1 Main St\",\"\",\"Springfield\",\"IL\",\"62701\","
              "\"555-1234\",\"\",\"\"\r\n");
}

TEST_F(SettingsFiles, EveryFileReadsBackWhatWasWritten)
{
    // The comma inside the name shows that a comma within quotes does not split a value.
    const BusinessValues business = {"Acme, Inc.", "1 Main St", "Suite 2", "Springfield",
                                     "IL", "62701", "555-1234", "acme@example.com", "12-345"};
    WriteBusinessData(business);
    EXPECT_EQ(ReadBusinessData(), business);

    // These values all differ from the defaults, so a reader that fell back to them would fail
    // here.
    WritePrintColors(PrintColors{0x0000FF, 0x808080, "DejaVu Sans", false, 7});
    const auto colors = ReadPrintColors();
    ASSERT_TRUE(colors);
    EXPECT_EQ(colors->border, 0x0000FF);
    EXPECT_EQ(colors->text, 0x808080);
    EXPECT_EQ(colors->fontName, "DejaVu Sans");
    EXPECT_FALSE(colors->color);
    EXPECT_EQ(colors->copies, 7);

    GeneralSettings general = DefaultGeneralSettings();
    general.taxServices = 1;
    general.discountRate = "2.5";
    general.discountDays = "10";
    general.noRemittanceSlip = false;
    general.remittanceSlip = true;
    general.graduatedThreshold = "$1,000.00";
    WriteGeneralSettings(general);
    const auto back = ReadGeneralSettings();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->taxServices, 1);
    EXPECT_EQ(back->discountRate, "2.5");
    EXPECT_EQ(back->discountDays, "10");
    EXPECT_TRUE(back->remittanceSlip);
    EXPECT_FALSE(back->noRemittanceSlip);
    EXPECT_EQ(back->graduatedThreshold, "$1,000.00");

    // A rate is kept as text: "5,0" comes back with its comma and is not turned into a number.
    WriteTaxSettings(TaxSettings{"VAT Tax", "My Levy", "5,0", "7.25", 1, 1});
    const auto taxes = ReadTaxSettings();
    ASSERT_TRUE(taxes);
    EXPECT_EQ(taxes->heading2, "My Levy");
    EXPECT_EQ(taxes->rate1, "5,0");
    EXPECT_EQ(taxes->apply2nd, 1);

    WriteCompanyLogo("/home/me/logo, final.png");
    EXPECT_EQ(ReadCompanyLogo(), QString("/home/me/logo, final.png"));
}

TEST_F(SettingsFiles, AMissingOrDamagedFileReadsAsNotThere)
{
    // No tax file has been written yet, so the reader must report absence and not hand out
    // defaults.
    EXPECT_FALSE(ReadTaxSettings());
    struct Case { const char* file; QByteArray bytes; };
    const Case cases[] = {
        {"/TaxSettings.txt", "\"Sales Tax\",\"Tax\"\r\n"},                  // too few values
        {"/TaxSettings.txt", "\"Sales Tax\",\"Tax\",\"4.0\",\"4.0\",x,0\r\n"}, // text for a number
        {"/PrintColors.txt", "0\r\n0\r\n\"Arial\"\r\nyes\r\n3\r\n"},         // text for a flag
        {"/PrintColors.txt", "0\r\n0\r\n\"Arial\"\r\n#TRUE#\r\n300\r\n"},    // not a byte
        {"/Phone.txt", ""},
        {"/OrvaneInvoicerSettings.txt", "1,0,0,0,0,\"0.0\"\r\n"},
        {"/LogoSettings.txt", "wide,tall\r\n"},
    };
    for (const Case& c : cases) {
        writeBytes(c.file, c.bytes);
        const QString file = c.file;
        // Starts as true so that a case whose file name matches no branch below fails instead of
        // passing unnoticed.
        bool read = true;
        if (file == "/TaxSettings.txt") read = ReadTaxSettings().has_value();
        if (file == "/PrintColors.txt") read = ReadPrintColors().has_value();
        if (file == "/Phone.txt") read = ReadPhoneSettings().has_value();
        if (file == "/OrvaneInvoicerSettings.txt") read = ReadGeneralSettings().has_value();
        if (file == "/LogoSettings.txt") read = ReadLogoSettings().has_value();
        EXPECT_FALSE(read) << c.file << ": " << c.bytes.toStdString();
        // A reader that gives up halfway must still release file number 1.
        EXPECT_FALSE(data->files().isOpen(1)) << "the reader closes its file";
    }
}

TEST_F(SettingsFiles, RewritesDropTheBackupCopyExceptTheFilesWrittenOver)
{
    // Old backup copies are planted first. The tax writer removes its copy, while the business and
    // logo writers leave theirs.
    for (const char* name : {"/TaxSettings.txt", "/MyBusinessData.txt", "/LogoSettings.txt"})
        writeBytes(QString("/Backup") + name, "old");
    WriteTaxSettings(TaxSettings{});
    WriteBusinessData({});
    WriteLogoSettings(LogoSize{});
    EXPECT_FALSE(exists("/Backup/TaxSettings.txt"));
    EXPECT_TRUE(exists("/Backup/MyBusinessData.txt"));
    EXPECT_TRUE(exists("/Backup/LogoSettings.txt"));
}

TEST_F(SettingsFiles, ADoubleQuoteCannotBreakTheFile)
{
    // The inner quotes are stored as apostrophes. Finding the telephone still at index 6 shows
    // that the later values did not shift.
    WriteBusinessData({"The \"Best\" Shop", "", "", "", "", "", "555", "", ""});
    const auto back = ReadBusinessData();
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], "The 'Best' Shop");
    EXPECT_EQ((*back)[6], "555");
}
