/*
 * Keeps the settings of the common dialogs between calls and passes them to the Host, which shows
 * the boxes. Each Show method hands over the current values, waits for the answer and stores it
 * after the user accepts. A cancelled box goes through cancelled(), which either throws or lets
 * the method return with the stored values unchanged.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/printer/PrintFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace orvane {

// The host is held by reference and must outlive this object.
CommonDialog::CommonDialog(Host& host, QObject* parent, const QString& name)
    : QObject(parent), m_host(host)
{
    setObjectName(name);
}

// Returns normally when CancelError is off, so callers must still return before they copy a
// result.
void CommonDialog::cancelled() const
{
    if (m_cancelError)
        throw RuntimeError(RuntimeError::CancelError);
}

void CommonDialog::ShowPrinter()
{
    PrintRequest request;
    request.printerName = m_printerName;
    request.outputFile = m_outputFile;
    request.copies = m_copies;
    request.fromPage = m_fromPage;
    request.toPage = m_toPage;
    request.landscape = m_landscape;
    request.documentName = m_documentName;
    request.proposedFile = freshPrintFile(printFolder(), m_documentName);
    // The two flag tests are independent: Flags of 0x18 both withholds the page range and ticks
    // collate.
    request.offerPageRange = (m_flags & PrinterNoPageNumbers) == 0;
    request.collate = (m_flags & PrinterCollate) != 0;
    if (!m_host.printDialog(request)) {
        cancelled();
        return;
    }
    // The accepted values become the starting values of the next call; the output file also
    // decides the folder printFolder() gives next time.
    m_printerName = request.printerName;
    m_outputFile = request.outputFile;
    m_copies = request.copies;
    m_fromPage = request.fromPage;
    m_toPage = request.toPage;
    m_landscape = request.landscape;
}

QString CommonDialog::printFolder() const
{
    if (!m_outputFile.isEmpty())
        return QFileInfo(m_outputFile).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location may name a folder that does not exist, hence the check and the fall
    // back to home.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CommonDialog::ShowColor()
{
    const auto color = m_host.pickColor(m_color);
    if (!color) {
        cancelled();
        return;
    }
    m_color = *color;
}

void CommonDialog::ShowFont()
{
    QFont initial;
    // An empty name or a size of 0 means not set yet and leaves Qt's default font in place.
    if (!m_fontName.isEmpty())
        initial.setFamily(m_fontName);
    if (m_fontSize > 0)
        initial.setPointSizeF(m_fontSize);
    initial.setBold(m_fontBold);
    initial.setItalic(m_fontItalic);
    initial.setUnderline(m_fontUnderline);
    initial.setStrikeOut(m_fontStrikethru);
    const auto font = m_host.pickFont(initial);
    if (!font) {
        cancelled();
        return;
    }
    m_fontName = font->family();
    // pointSizeF() is -1 for a font sized in pixels; the test for a size above 0 then skips it on
    // the next call.
    m_fontSize = font->pointSizeF();
    m_fontBold = font->bold();
    m_fontItalic = font->italic();
    m_fontUnderline = font->underline();
    m_fontStrikethru = font->strikeOut();
}

void CommonDialog::ShowOpen()
{
    OpenFileRequest request;
    request.title = m_title;
    request.filter = qtFilter(m_filter);
    request.initialFolder = m_initDir;
    const auto path = m_host.pickOpenFile(request);
    if (!path) {
        cancelled();
        return;
    }
    m_fileName = *path;
}

QString CommonDialog::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of label and patterns. "A|*.a|B" splits into three, so i = 0 gives
    // "A (*.a)" and the lone "B" is dropped. An empty filter splits into one part and gives an
    // empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            // In a Qt filter "*.*" would miss names without a dot.
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        filters << parts.at(i).trimmed() + QLatin1String(" (") + patterns.join(QLatin1Char(' '))
                       + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace orvane
