#pragma once

#include <QByteArray>
#include <QString>

// The customer file CustomerData.txt as a whole: the rebuild that closes the gap of a
// deleted customer.
namespace orvane::CustomerFile {

// The data-file names of the customer file and of the temporary file of a delete.
QString fileName();
QString tempFileName();

struct DeletedCustomer {
    QByteArray accountNumber;   // as stored, trimmed; empty when no record was removed
    bool numberShared = false;  // another kept record has the same number
};

// Rebuilds the customer file from its first `records` records without record `record`:
// the kept records are written to CUSTOMER.TMP, which is then renamed over the file in
// one step, and only then is the file's Backup copy dropped. A record number beyond
// the file (a reserved new account) removes nothing. Any failure before the rename
// leaves the file and its copy as they were, removes the temporary file and is raised.
DeletedCustomer DeleteRecord(qint32 record, qint32 records);

} // namespace orvane::CustomerFile
