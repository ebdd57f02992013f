#pragma once

#include "invoice/InvoiceTerms.h"

#include <QString>

// The small text files the printed invoice reads, and one way of reading them: each is
// opened on a file number of its own and closed however its block ends.
namespace orvane::PrintLayoutFiles {

// Data-file names (see CommonDiskRoutines).
inline const QString NarrativesFolder = QStringLiteral("/OrvaneInvoicer/Narratives/");
inline const QString Memo = QStringLiteral("/InvoiceMemo.txt");
inline const QString WebSite = QStringLiteral("/MyWebSite.txt");

// A data file open for input on a free file number, closed when this goes.
class InputFile {
public:
    explicit InputFile(const QString& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool atEnd() const;
    // The next item as a Write-format reader reads it.
    QString item();
    // The next whole line.
    QString line();

private:
    int m_number;
};

// The first field of the web-site file; empty when the file is empty.
QString readWebSite();

// The first line of the terms file; empty when there is no file or it is empty.
QString readTerms();

} // namespace orvane::PrintLayoutFiles
