#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Printed files read back as a reader sees them, through poppler's pdftotext.
namespace orvane::test {

// The pdftotext program; empty when poppler-utils is not installed.
QString pdftotext();

// The text of every page, in reading order (pdftotext's plain mode).
QStringList pdfPages(const QString& path);

// The whole file with its layout kept, pages separated by form feeds (pdftotext -layout).
QString pdfLayoutText(const QString& path);

// One word as printed, in inches from the top left of the sheet.
struct PdfWord {
    int page = 1;
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Every word with its box (pdftotext -bbox), page by page in reading order.
std::vector<PdfWord> pdfWords(const QString& path);

// The fonts a file embeds or names (pdffonts), e.g. "LiberationSerif".
QStringList pdfFonts(const QString& path);

} // namespace orvane::test
