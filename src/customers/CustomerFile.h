#pragma once

#include "customers/CustomerRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvane {
class FileTable;
}

// The customer file CustomerData.txt: its records read and written one at a time through
// the shared buffer CustRec, visited in order, the lists the customer window shows, and
// the rebuild that closes the gap of a deleted customer.
namespace orvane::CustomerFile {

// The data-file names of the customer file and of the temporary file of a delete.
QString fileName();
QString tempFileName();
constexpr int RecordLength = CustomerRecord::Length;

// The whole records the file holds; 0 when there is none.
qint32 StoredRecords();

// Reads record `record` into CustRec and returns it.
const CustomerRecord& ReadRecord(qint32 record);
// Writes `customer` as record `record` in place (one past the last record appends).
void WriteRecord(qint32 record, const CustomerRecord& customer);

// Reads records 1 to `records` (at most those stored) in order into CustRec and hands
// each to `visit`, which answers false to stop.
void ForEachRecord(qint32 records,
                   const std::function<bool(qint32 record, const CustomerRecord& customer)>& visit);

// As ForEachRecord, but only the fields a list of all customers shows are decoded (see
// CustomerRecord::decodeListFields), into a buffer of its own: the other fields of the
// record handed on are blank, and CustRec is left as it was.
void ForEachListedRecord(qint32 records,
                         const std::function<bool(qint32 record, const CustomerRecord& customer)>& visit);

// Reads the stored account numbers record by record through a file table of its own, so
// that a long pass can go on across turns of the event loop while the program's files
// open and close. Nothing is decoded and nothing is kept per record.
class AccountReader {
public:
    // Opens the customer file; raises the RuntimeError of a failed open.
    AccountReader();
    ~AccountReader();
    AccountReader(const AccountReader&) = delete;
    AccountReader& operator=(const AccountReader&) = delete;

    // The whole records the file held when it was opened.
    qint32 records() const { return m_records; }
    // The account-number field of record `record` as stored, blanks and all; valid until
    // the next call.
    QByteArrayView accountNumber(qint32 record);

private:
    std::unique_ptr<FileTable> m_files;
    QByteArray m_record;   // reused from record to record
    qint32 m_records = 0;
};

// True when a record among the first `records`, other than `except`, holds this account
// number (both trimmed).
bool HasAccountNumber(const QString& accountNumber, qint32 records, qint32 except);

// The customer window's lists, from the first `records` records: each customer's name
// ("Account Name" for a business, "Last, First M" for a person) with its record number,
// and the cities in the order first met, each once.
struct NameList {
    QStringList names;
    QList<int> recordNumbers;
    QStringList cities;
};
NameList ReadNameList(qint32 records);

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
