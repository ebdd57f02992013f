#pragma once

#include "platform/RuntimeError.h"

#include <QString>
#include <array>
#include <optional>

// The settings files behind the setup window, each read whole into a value and written whole
// from one. A reader answers nullopt when its file is missing (after the restore from Backup)
// or does not hold what it should (too few values, a text where a number belongs): the
// caller then applies that file's defaults, so a damaged file never stops the start.
namespace orvane::settings {

// The settings files' data-file names, for the backup set and the setup check.
namespace files {
QString BusinessData();    // "/MyBusinessData.txt"
QString PrintColors();     // "/PrintColors.txt"
QString TaxSettings();     // "/TaxSettings.txt"
QString CompanyLogo();     // "/CompanyLogo.txt"
QString LogoSettings();    // "/LogoSettings.txt"
QString Phone();           // "/Phone.txt"
QString CallerId();        // "/CallID.txt"
} // namespace files

// What every writer raises when its file cannot be written (a full disk, no right to
// write): the old file stays as it was, and the message can name the file.
class SettingsWriteError : public RuntimeError {
public:
    SettingsWriteError(QString fileName, const RuntimeError& cause)
        : RuntimeError(cause.number(), cause.description()), m_fileName(std::move(fileName))
    {
    }
    // The file's name as the user knows it, e.g. "TaxSettings.txt".
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// MyBusinessData.txt: nine quoted texts on one line, CompanyName to CompanyTaxId.
using BusinessValues = std::array<QString, 9>;
std::optional<BusinessValues> ReadBusinessData();
void WriteBusinessData(const BusinessValues& values);

// PrintColors.txt: five lines of one value each.
struct PrintColors {
    qint32 border = 0;                       // RGB of the border and frame colour
    qint32 text = 0;                         // RGB of the text colour
    QString fontName = QStringLiteral("Arial");
    bool color = true;                       // print in colour
    int copies = 3;                          // a Byte
};
std::optional<PrintColors> ReadPrintColors();
void WritePrintColors(const PrintColors& colors);

// TaxSettings.txt: one line of six values.
struct TaxSettings {
    QString heading1 = QStringLiteral("Sales Tax");
    QString heading2 = QStringLiteral("Tax");
    QString rate1 = QStringLiteral("4.0");
    QString rate2 = QStringLiteral("4.0");
    int apply1st = 0;
    int apply2nd = 0;
};
std::optional<TaxSettings> ReadTaxSettings();
void WriteTaxSettings(const TaxSettings& taxes);

// OrvaneInvoicerSettings.txt: one line of eleven values.
struct GeneralSettings {
    int taxSalesItems = 1;
    int taxServices = 0;
    int taxLabor = 0;
    int taxCustom = 0;
    int graduated = 0;
    QString discountRate = QStringLiteral("0.0");
    QString discountDays = QStringLiteral("0");
    bool noRemittanceSlip = true;
    bool remittanceSlip = false;
    QString graduatedThreshold;              // currency text; empty means currency zero
    QString graduatedSurcharge;
};
QString GeneralSettingsFileName();           // "/OrvaneInvoicerSettings.txt"
GeneralSettings DefaultGeneralSettings();    // with the locale's currency zero filled in
std::optional<GeneralSettings> ReadGeneralSettings();
void WriteGeneralSettings(const GeneralSettings& settings);

// CompanyLogo.txt: the full path of the logo picture.
std::optional<QString> ReadCompanyLogo();
void WriteCompanyLogo(const QString& picturePath);

// LogoSettings.txt: the printed width and height of the logo in twips.
struct LogoSize {
    double width = 1440;
    double height = 1440;
};
std::optional<LogoSize> ReadLogoSettings();
void WriteLogoSettings(const LogoSize& size);

// Phone.txt: the daisy-chain flag and the modem's port number, a line each.
struct PhoneSettings {
    bool daisyChained = false;
    qint16 port = 1;
};
std::optional<PhoneSettings> ReadPhoneSettings();
void WritePhoneSettings(const PhoneSettings& phone);

// CallID.txt: the caller-id flag.
std::optional<bool> ReadCallerIdSetting();
void WriteCallerIdSetting(bool callerIdOn);

// The business data, read from the business-data file when the setup window loads.
struct CompanyInfo {
    QString CompanyName, CompanyAddress1, CompanyAddress2, CompanyAddress3, CompanyAddress4,
        CompanyZip, CompanyPhone, CompanyContact, CompanyTaxId;
};

// The modem and phone settings in use.
struct ModemSettings {
    qint16 ModemPort = 0;
    bool PhoneDaisyChained = false;
    bool CallerIdOn = false;
};

} // namespace orvane::settings
