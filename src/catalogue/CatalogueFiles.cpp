#include "catalogue/CatalogueFiles.h"

#include "shell/CommonDiskRoutines.h"

namespace orvane::CatalogueFiles {

QString ServicesFile() { return QStringLiteral("/Services.txt"); }
QString ItemsFile() { return QStringLiteral("/OIInventoriedItems.txt"); }
QString CustomItemsFile() { return QStringLiteral("/CustomItems.txt"); }

void SaveList(const QString& name, const QByteArray& records)
{
    if (records.isEmpty())
        CommonDiskRoutines::DeleteFileAndBackup(name);
    else
        CommonDiskRoutines::ReplaceDataFile(name, records);
}

} // namespace orvane::CatalogueFiles
