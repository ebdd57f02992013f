/*
 * Hands out the three catalogue file names and saves a list either as a whole new file or, without
 * records, as no file.
 */
#include "catalogue/CatalogueFiles.h"

#include "shell/CommonDiskRoutines.h"

namespace orvane::CatalogueFiles {

QString ServicesFile() { return Services; }
QString ItemsFile() { return Items; }
QString CustomItemsFile() { return Custom; }

void SaveList(const QString& name, const QByteArray& records)
{
    if (records.isEmpty())
        CommonDiskRoutines::DeleteFileAndBackup(name);
    else
        CommonDiskRoutines::ReplaceDataFile(name, records);
}

} // namespace orvane::CatalogueFiles
