/*
 * Builds the paths of the auxiliary data and moves each box's text between its file and a QString.
 * The account paths all grow out of accountFolder and boxFolder, so the folders made and the file
 * names handed out agree. Reading mirrors writing: the line end added by a write is the one a read
 * takes off.
 */
#include "customers/AuxData.h"

#include "platform/files/Cp1252.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

namespace orvane::AuxData {

namespace {

QString accountFolder(const QString& account) { return QStringLiteral("/AuxFiles/") + account; }

QString boxFolder(const QString& account, int box)
{
    return accountFolder(account) + QStringLiteral("/AuxFile") + QString::number(box);
}

} // namespace

QString headingsFileName() { return QStringLiteral("/AuxHeadings.txt"); }

QString dataFileName(const QString& account, int box)
{
    return boxFolder(account, box) + QStringLiteral("/Data.txt");
}

void MakeAccountFolders(const QString& account)
{
    using CommonDiskRoutines::MakeFolder;
    // Parents come first, so no folder is asked for before the one that holds it.
    MakeFolder(QStringLiteral("/AuxFiles"));
    MakeFolder(accountFolder(account));
    for (int box = 0; box < BoxCount; ++box)
        MakeFolder(boxFolder(account, box));
}

QString ReadDataText(const QString& name)
{
    QByteArray bytes = fs::readFile(CommonDiskRoutines::DataFilePath(name));
    // Only one line end goes: text stored as "A" CR LF CR LF comes back as "A" CR LF.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    return decodeCp1252(bytes);
}

void WriteDataText(const QString& name, const QString& text)
{
    // The files have no Backup copies; the old file stays until the new one is complete.
    CommonDiskRoutines::ReplaceDataFile(
        name, [&text](int number) { dataContext().files().print(number, text); },
        CommonDiskRoutines::BackupCopy::Keep);
}

} // namespace orvane::AuxData
