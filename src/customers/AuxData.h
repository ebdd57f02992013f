#pragma once

#include <QString>

// The auxiliary-data files of the customer accounts: one headings file for all accounts and
// six free-text data files per account, under folders named after the account number.
namespace orvane::AuxData {

constexpr int BoxCount = 6;

// "/AuxHeadings.txt": one heading per line, box 1 first.
QString headingsFileName();
// "/AuxFiles/<account>/AuxFile<box>/Data.txt", box 0 to 5. The account must be a safe name.
QString dataFileName(const QString& account, int box);

// Makes the account's folder and its six box folders where they are missing.
void MakeAccountFolders(const QString& account);

// The box's text as it was written: the whole file, less the one line end the writer added.
QString ReadDataText(const QString& name);
// Replaces the file with the text as it stands, followed by CR LF.
void WriteDataText(const QString& name, const QString& text);

} // namespace orvane::AuxData
