#include "platform/files/SafeName.h"

#include "platform/files/Cp1252.h"

namespace orvane {

bool isSafeFileName(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : text) {
        if (isControlCharacter(c) || forbidden.contains(c))
            return false;
    }
    // The name is also stored in a record: a character the code page cannot hold would
    // come back as "?" and no longer name the folders made for it.
    return decodeCp1252(encodeCp1252(text)) == text;
}

QString unsafeFileNameMessage(const QString& what)
{
    return QStringLiteral("The %1 cannot be empty, \".\" or \"..\", and cannot hold any of "
                          "these characters: / \\ : * ? \" < > |, a control character, or a "
                          "character that the data files cannot store.")
        .arg(what);
}

} // namespace orvane
