/*
 * Backs up a fixed list of data files, checks that the setup files are present and rewrites text
 * files whole. The backup reads its two folders from the shared DataContext, so
 * CommonDiskRoutines::BackupAllData, which fills them in, has to run first. The check and the
 * rewrite go through CommonDiskRoutines and so share its restore from Backup and its way of
 * replacing a file.
 */
#include "shell/ApplicationRoutines.h"

#include "catalogue/CatalogueFiles.h"
#include "customers/CustomerFile.h"
#include "settings/SettingsFiles.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"


namespace orvane::ApplicationRoutines {

namespace {
// A data-file name ("/Services.txt") as the backup set holds it.
QString inFolder(const QString& dataFileName) { return dataFileName.mid(1); }
} // namespace

// The list is built on the first call and shared afterwards. Its names carry no leading slash,
// because BackupDataFiles puts them behind folders that already end in one.
const QStringList& BackupSet()
{
    static const QStringList files = {
        inFolder(settings::GeneralSettingsFileName()),
        QStringLiteral("OIInvoiceNo.txt"),
        inFolder(CatalogueFiles::ItemsFile()),
        inFolder(settings::files::CompanyLogo()),
        inFolder(CustomerFile::fileName()),
        inFolder(CatalogueFiles::CustomItemsFile()),
        QStringLiteral("InvoiceMemo.txt"),
        QStringLiteral("InvoiceSalesJournal.txt"),
        QStringLiteral("Labor.txt"),
        inFolder(settings::files::LogoSettings()),
        inFolder(settings::files::BusinessData()),
        QStringLiteral("MyWebSite.txt"),
        QStringLiteral("Narrative.txt"),
        inFolder(settings::files::PrintColors()),
        inFolder(CatalogueFiles::ServicesFile()),
        QStringLiteral("SoldItems.txt"),
        QStringLiteral("StatementTerms.txt"),
        QStringLiteral("TaxRecords.txt"),
    };
    return files;
}

void BackupDataFiles()
{
    DataContext& prog = dataContext();
    for (const QString& file : BackupSet()) {
        try {
            // Closing sits inside the try, so an error here skips one file and not the rest of the
            // set.
            prog.files().closeAll();
            const QString source = prog.AppFolder + file;
            if (!fs::fileExists(source))
                continue;
            // The copy is replaced in one step, so a failed copy keeps the older one.
            fs::copyFile(source, prog.BackupFolder + file);
        } catch (const RuntimeError&) {
            // The backup reports nothing; the next file is copied all the same.
        }
    }
}

bool SetupFilesExist()
{
    bool exist = true;
    for (const QString& name : {settings::GeneralSettingsFileName(), settings::files::BusinessData(),
                                settings::files::Phone()}) {
        // The loop goes on after a miss: stopping at the first would leave the later files without
        // their restore from Backup.
        if (!CommonDiskRoutines::FileExists(name))
            exist = false;
    }
    return exist;
}

void WriteTextFile(const QString& name, const QString& text)
{
    CommonDiskRoutines::ReplaceDataFile(name, [&](int n) { dataContext().files().print(n, text); });
}

} // namespace orvane::ApplicationRoutines
