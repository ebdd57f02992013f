#include "invoice/Narratives.h"

#include "platform/files/SafeName.h"
#include "printing/PrintLayoutFiles.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"

namespace orvane::Narratives {

using namespace CommonDiskRoutines;

QString FileName(const QString& invoiceNo)
{
    const QString number = invoiceNo.trimmed();
    if (number.isEmpty() || !isSafeFileName(number))
        return {};
    return PrintLayoutFiles::NarrativesFolder + number + QStringLiteral(".txt");
}

bool Save(const QString& invoiceNo, const QString& text)
{
    const QString name = FileName(invoiceNo);
    if (name.isEmpty())
        return false;
    MakeFolder(QStringLiteral("/OrvaneInvoicer"));
    MakeFolder(QStringLiteral("/OrvaneInvoicer/Narratives"));
    ApplicationRoutines::WriteTextFile(name, text);
    return true;
}

void Delete(const QString& invoiceNo)
{
    const QString name = FileName(invoiceNo);
    if (!name.isEmpty())
        DeleteFileAndBackup(name);
}

void SaveDefault(const QString& text)
{
    ApplicationRoutines::WriteTextFile(DefaultFile, text);
}

QString LoadDefault()
{
    if (!FileExists(DefaultFile))
        return {};
    QString text;
    PrintLayoutFiles::InputFile file(DefaultFile);
    while (!file.atEnd())
        text += file.line() + QStringLiteral("\r\n");
    return text;
}

} // namespace orvane::Narratives
