#pragma once

#include <QString>

namespace orvane {

// Whether a text the user typed (an invoice number, an account number, a template name)
// can become one file or folder name: not empty after trimming, not "." or "..", and none
// of / \ : * ? " < > | or a control character. Checked on the whole text where it is saved
// or used, so a paste cannot get around it.
bool isSafeFileName(const QString& text);

// The message that tells the user why a name was refused; what names the kind of text
// ("account number", "invoice number").
QString unsafeFileNameMessage(const QString& what);

} // namespace orvane
