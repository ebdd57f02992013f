/*
 * Runs the poppler command-line tools on a PDF and turns what they print into pages, words with
 * boxes and font names. The readers share one helper that waits for the tool and returns its
 * output as text. When a tool fails, that text is empty, and so is the string or list built from
 * it, so a caller cannot tell a failed run from a file without text.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvane::test {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, is still running after 30 seconds or exits with a nonzero code
    // gives an empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand goes last: done first, it would turn "&amp;lt;" into "&lt;" and then wrongly
    // into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QStringList pdfPages(const QString& path)
{
    QStringList pages = run(pdftotext(), {path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // A form feed ends each page, so "a\fb\f" splits into "a", "b" and an empty piece that is no
    // page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString pdfLayoutText(const QString& path)
{
    return run(pdftotext(), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString html = run(pdftotext(), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // One pattern finds both page tags and words, so the matches come in file order and each word
    // takes the number of the latest page tag.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    constexpr double PointsPerInch = 72.0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // The boxes come in points, so 36 becomes 0.5 inch.
        words.push_back({page, unescaped(m.captured(5)), m.captured(1).toDouble() / PointsPerInch,
                         m.captured(2).toDouble() / PointsPerInch,
                         m.captured(3).toDouble() / PointsPerInch,
                         m.captured(4).toDouble() / PointsPerInch});
    }
    return words;
}

QStringList pdfFonts(const QString& path)
{
    const QString table = run(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {path});
    QStringList fonts;
    // Below the two heading lines, each line starts with the font's name, after a subset
    // tag such as "ABCDEF+".
    const QStringList lines = table.split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty())
            continue;
        // Taking the last part drops a subset tag and leaves a name without a plus sign whole.
        fonts << name.section(QLatin1Char('+'), -1);
    }
    return fonts;
}

} // namespace orvane::test
