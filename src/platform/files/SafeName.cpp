#include "platform/files/SafeName.h"

namespace orvane {

bool isSafeFileName(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    return true;
}

QString unsafeFileNameMessage(const QString& what)
{
    return QStringLiteral("The %1 cannot be empty, \".\" or \"..\", and cannot hold any of "
                          "these characters: / \\ : * ? \" < > |")
        .arg(what);
}

} // namespace orvane
