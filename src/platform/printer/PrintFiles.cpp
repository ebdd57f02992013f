#include "platform/printer/PrintFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

// "<folder>/<name>.pdf" for the first, "<folder>/<name> (n).pdf" for the nth.
QString candidate(const QDir& folder, const QString& base, int n)
{
    const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
    return folder.filePath(name + QStringLiteral(".pdf"));
}

} // namespace

QString printFileBaseName(const QString& documentName)
{
    static const QString notInNames = QStringLiteral("/\\:*?\"<>|");
    QString base = documentName.trimmed();
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control || notInNames.contains(c))
            c = u'-';
    }
    // A name of dots alone would name the folder or its parent.
    if (base.isEmpty() || base.count(u'.') == base.size())
        return QStringLiteral("Document");
    return base;
}

QString freshPrintFile(const QString& folder, const QString& documentName)
{
    const QDir dir(folder);
    const QString base = printFileBaseName(documentName);
    for (int n = 1;; ++n) {
        const QString path = candidate(dir, base, n);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString claimPrintFile(const QString& folder, const QString& documentName)
{
    const QDir dir(folder);
    const QString base = printFileBaseName(documentName);
    for (int n = 1;; ++n) {
        const QString path = candidate(dir, base, n);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            return {};   // not there, and not to be made: the folder takes no file
    }
}

} // namespace orvane
