#pragma once

#include <QString>

namespace orvane {

// The PDF files that printing writes: each named after the document it holds
// ("Invoice 20260001.pdf"), and never one that exists already ("Invoice 20260001 (2).pdf").

// The name a document's file takes: the document's name with every character that cannot
// stand in a file name (/ \ : * ? " < > | and control characters) as "-"; "Document"
// when it has no name.
QString printFileBaseName(const QString& documentName);

// The first of "<folder>/<name>.pdf", "<folder>/<name> (2).pdf", ... that does not exist.
QString freshPrintFile(const QString& folder, const QString& documentName);

// As freshPrintFile(), and the file made (empty) at once, so that no other file of that
// name can appear before the document is written into it. Empty when the folder takes no
// new file.
QString claimPrintFile(const QString& folder, const QString& documentName);

} // namespace orvane
