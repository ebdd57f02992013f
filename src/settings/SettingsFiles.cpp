/*
 * Reads and writes the small text files behind the setup window, turning one file into one value
 * and back. The readers go through readSettingsFile, which opens the file, lets a lambda take the
 * items in order from an ItemReader and turns a RuntimeError into nullopt. The writers build lines
 * of items for writeLines, which replaces the file and reports failures as SettingsWriteError. The
 * order of the reads in a lambda is the file format, so it has to match the order in the writer
 * beside it.
 */
#include "settings/SettingsFiles.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/VerifyDataRoutines.h"

#include <QLocale>
#include <cmath>

namespace orvane::settings {

QString files::BusinessData() { return QStringLiteral("/MyBusinessData.txt"); }
QString files::PrintColors() { return QStringLiteral("/PrintColors.txt"); }
QString files::TaxSettings() { return QStringLiteral("/TaxSettings.txt"); }
QString files::CompanyLogo() { return QStringLiteral("/CompanyLogo.txt"); }
QString files::LogoSettings() { return QStringLiteral("/LogoSettings.txt"); }
QString files::Phone() { return QStringLiteral("/Phone.txt"); }
QString files::CallerId() { return QStringLiteral("/CallID.txt"); }

using CommonDiskRoutines::BackupCopy;
using CommonDiskRoutines::FileExists;
using CommonDiskRoutines::ReplaceDataFile;

namespace {

// frmSetup fills constants of its own from the files:: functions. A function can give its name at
// any point of start-up, whereas a constant of another source file might not be built yet.
const QString kBusinessData = files::BusinessData();
const QString kPrintColors = files::PrintColors();
const QString kTaxSettings = files::TaxSettings();
const QString kCompanyLogo = files::CompanyLogo();
const QString kLogoSettings = files::LogoSettings();
const QString kPhone = files::Phone();
const QString kCallerId = files::CallerId();

// Reads the items of one settings file in order; any item that is missing or of the wrong
// kind makes the whole file count as not there.
class ItemReader {
public:
    explicit ItemReader(int number) : m_number(number) {}

    QString text() { return dataContext().files().inputText(m_number); }

    double number()
    {
        const QString item = text().trimmed();
        bool ok = false;
        const double value = item.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            throw RuntimeError(RuntimeError::TypeMismatch);
        return value;
    }

    int integer(int low, int high)
    {
        const double value = number();
        // Tested before the cast, since converting a double that int cannot hold is undefined.
        // With the range 0 to 2, "2" passes, while "2.5" fails the floor test and "3" the upper
        // bound.
        if (value != std::floor(value) || value < low || value > high)
            throw RuntimeError(RuntimeError::Overflow);
        return int(value);
    }

    bool boolean()
    {
        // The flags are stored as the words #TRUE# and #FALSE#; a bare 1 or 0 is a type mismatch.
        const QString item = text().trimmed();
        if (item.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return true;
        if (item.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
            return false;
        throw RuntimeError(RuntimeError::TypeMismatch);
    }

private:
    int m_number;
};

template <typename T, typename Read>
std::optional<T> readSettingsFile(const QString& name, Read read)
{
    if (!FileExists(name))
        return std::nullopt;
    std::optional<T> result;
    try {
        // OpenForInput leaves the number of the opened file in the data context, where the reader
        // picks it up on the next line.
        VerifyDataRoutines::OpenForInput(name);
        ItemReader items(dataContext().FileNumber);
        result = read(items);
    } catch (const RuntimeError&) {
        // A lambda that throws halfway has assigned nothing, so callers get a complete value or
        // none.
        result.reset();
    }
    // Runs after success and failure alike and closes the whole file table, so a caller must not
    // keep another data file open across a read.
    dataContext().files().closeAll();
    return result;
}

void writeLines(const QString& name, const std::vector<std::vector<WriteItem>>& lines,
                BackupCopy copy = BackupCopy::Drop)
{
    try {
        // The outer vector holds the lines and the inner ones the items of a line: {{a}, {b}}
        // gives two lines, {{a, b}} a single one.
        ReplaceDataFile(
            name,
            [&](int n) {
                for (const auto& line : lines)
                    dataContext().files().write(n, line);
            },
            copy);
    } catch (const SettingsWriteError&) {
        // This handler has to stand first: SettingsWriteError is a RuntimeError, and the next
        // handler would wrap it a second time.
        throw;
    } catch (const RuntimeError& error) {
        // The names start with a slash, which mid(1) cuts off: "/TaxSettings.txt" is reported as
        // "TaxSettings.txt".
        throw SettingsWriteError(name.mid(1), error);
    }
}

} // namespace

std::optional<BusinessValues> ReadBusinessData()
{
    return readSettingsFile<BusinessValues>(kBusinessData, [](ItemReader& in) {
        BusinessValues values;
        // Nine items are needed; a file with eight makes the ninth read fail, and the eight
        // already read are given up.
        for (QString& value : values)
            value = in.text();
        return values;
    });
}

void WriteBusinessData(const BusinessValues& values)
{
    std::vector<WriteItem> line;
    for (const QString& value : values)
        line.emplace_back(value);
    // Written over, as it always was: its Backup copy stays until the next exit.
    writeLines(kBusinessData, {line}, BackupCopy::Keep);
}

std::optional<PrintColors> ReadPrintColors()
{
    return readSettingsFile<PrintColors>(kPrintColors, [](ItemReader& in) {
        PrintColors c;
        // 0xFFFFFF is the largest colour of three bytes, which is as much as colorFromLong takes
        // apart.
        c.border = in.integer(0, 0xFFFFFF);
        c.text = in.integer(0, 0xFFFFFF);
        c.fontName = in.text();
        c.color = in.boolean();
        c.copies = in.integer(0, 255);
        return c;
    });
}

void WritePrintColors(const PrintColors& c)
{
    writeLines(kPrintColors, {{c.border}, {c.text}, {c.fontName}, {c.color}, {c.copies}});
}

std::optional<TaxSettings> ReadTaxSettings()
{
    return readSettingsFile<TaxSettings>(kTaxSettings, [](ItemReader& in) {
        TaxSettings t;
        t.heading1 = in.text();
        t.heading2 = in.text();
        // The rates stay text, so "5,0" and "5.0" both come back as they were typed.
        t.rate1 = in.text();
        t.rate2 = in.text();
        t.apply1st = in.integer(0, 2);
        t.apply2nd = in.integer(0, 2);
        return t;
    });
}

void WriteTaxSettings(const TaxSettings& t)
{
    writeLines(kTaxSettings, {{t.heading1, t.heading2, t.rate1, t.rate2, t.apply1st, t.apply2nd}});
}

QString GeneralSettingsFileName()
{
    // Built at each call from the program's name, unlike the fixed names above.
    return QLatin1Char('/') + executableName() + QStringLiteral("Settings.txt");
}

GeneralSettings DefaultGeneralSettings()
{
    GeneralSettings s;
    // The zero depends on the locale, so it cannot be a plain initialiser in the struct. It is the
    // same text that the setup window compares its amount boxes with.
    s.graduatedThreshold = formatCurrency(Currency());
    s.graduatedSurcharge = formatCurrency(Currency());
    return s;
}

std::optional<GeneralSettings> ReadGeneralSettings()
{
    return readSettingsFile<GeneralSettings>(GeneralSettingsFileName(), [](ItemReader& in) {
        GeneralSettings s;
        s.taxSalesItems = in.integer(0, 2);
        s.taxServices = in.integer(0, 2);
        s.taxLabor = in.integer(0, 2);
        s.taxCustom = in.integer(0, 2);
        s.graduated = in.integer(0, 2);
        s.discountRate = in.text();
        s.discountDays = in.text();
        s.noRemittanceSlip = in.boolean();
        s.remittanceSlip = in.boolean();
        s.graduatedThreshold = in.text();
        s.graduatedSurcharge = in.text();
        return s;
    });
}

void WriteGeneralSettings(const GeneralSettings& s)
{
    writeLines(GeneralSettingsFileName(),
               {{s.taxSalesItems, s.taxServices, s.taxLabor, s.taxCustom, s.graduated,
                 s.discountRate, s.discountDays, s.noRemittanceSlip, s.remittanceSlip,
                 s.graduatedThreshold, s.graduatedSurcharge}});
}

std::optional<QString> ReadCompanyLogo()
{
    return readSettingsFile<QString>(kCompanyLogo, [](ItemReader& in) { return in.text(); });
}

void WriteCompanyLogo(const QString& picturePath)
{
    writeLines(kCompanyLogo, {{picturePath}});
}

std::optional<LogoSize> ReadLogoSettings()
{
    return readSettingsFile<LogoSize>(kLogoSettings, [](ItemReader& in) {
        // The sizes are read back as text and taken as numbers in the user's locale.
        const auto size = [&in] {
            const QString item = in.text().trimmed();
            bool ok = false;
            // The locale goes first, so "1440,5" works where the comma is the decimal sign; the C
            // notation is the second try.
            double value = QLocale().toDouble(item, &ok);
            if (!ok)
                value = item.toDouble(&ok);
            // The upper bound also keeps the size within int when setImage3Size rounds it.
            if (!ok || !std::isfinite(value) || value < 0 || value > 1e6)
                throw RuntimeError(RuntimeError::TypeMismatch);
            return value;
        };
        LogoSize s;
        s.width = size();
        s.height = size();
        return s;
    });
}

void WriteLogoSettings(const LogoSize& size)
{
    // Written over, as it always was: its Backup copy stays until the next exit.
    writeLines(kLogoSettings, {{size.width, size.height}}, BackupCopy::Keep);
}

std::optional<PhoneSettings> ReadPhoneSettings()
{
    return readSettingsFile<PhoneSettings>(kPhone, [](ItemReader& in) {
        PhoneSettings p;
        p.daisyChained = in.boolean();
        // The range is exactly that of qint16, so the cast loses nothing.
        p.port = qint16(in.integer(-32768, 32767));
        return p;
    });
}

void WritePhoneSettings(const PhoneSettings& p)
{
    writeLines(kPhone, {{p.daisyChained}, {int(p.port)}});
}

std::optional<bool> ReadCallerIdSetting()
{
    return readSettingsFile<bool>(kCallerId, [](ItemReader& in) { return in.boolean(); });
}

void WriteCallerIdSetting(bool callerIdOn)
{
    writeLines(kCallerId, {{callerIdOn}});
}

} // namespace orvane::settings
