/*
 * Reads, writes, scans and rebuilds the fixed-length customer file, whose records are numbered
 * from 1. Single reads and writes go through the program's shared file table and close it again
 * whether the access succeeds or throws. The scans first cut the caller's record count to what the
 * file holds, so a count that runs past the end is harmless to them. ForEachRecord decodes into
 * the shared CustRec, while ReadNameList, AccountReader and DeleteRecord pick the fields they need
 * out of the raw bytes.
 */
#include "customers/CustomerFile.h"

#include "platform/files/Cp1252.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/RecordFiles.h"
#include "shell/VerifyDataRoutines.h"

#include <QByteArrayView>
#include <QSet>
#include <algorithm>
#include <limits>

namespace orvane::CustomerFile {

using namespace CommonDiskRoutines;

namespace {
// The account number is the first field, so its bytes start at 0; this width must match the one in
// CustomerRecord's layout.
constexpr int kAccountNumberWidth = 20;

QByteArray storedAccountNumber(const QByteArray& record)
{
    return record.left(kAccountNumberWidth).trimmed();
}
} // namespace

QString fileName() { return QStringLiteral("/CustomerData.txt"); }
QString tempFileName() { return QStringLiteral("/CUSTOMER.TMP"); }

qint32 StoredRecords()
{
    return CountRecords(fileName(), RecordLength);
}

// The result is the shared buffer itself, so the next read into CustRec changes what the caller
// sees; copy the record to keep it.
const CustomerRecord& ReadRecord(qint32 record)
{
    CustomerRecord& buffer = dataContext().customers().CustRec;
    VerifyDataRoutines::OpenCustomerFile();
    FileTable& files = dataContext().files();
    try {
        CustomerRecord::decode(files.get(dataContext().FileNumber, record), buffer);
    } catch (...) {
        // Closes the whole shared table, so a caller cannot keep another file open in it across
        // this call. The error then goes on to the caller.
        files.closeAll();
        throw;
    }
    files.closeAll();
    return buffer;
}

void WriteRecord(qint32 record, const CustomerRecord& customer)
{
    VerifyDataRoutines::OpenCustomerFile();
    FileTable& files = dataContext().files();
    try {
        files.put(dataContext().FileNumber, record, customer.encode());
    } catch (...) {
        files.closeAll();
        throw;
    }
    files.closeAll();
}

void ForEachRecord(qint32 records,
                   const std::function<bool(qint32 record, const CustomerRecord& customer)>& visit)
{
    // A count of 10 against a file of 8 records visits 8. A count below 1, or a file with no whole
    // record, returns without calling visit.
    const qint32 stored = std::min(records, StoredRecords());
    if (stored < 1)
        return;
    RecordFiles::ForEachRecord(fileName(), dataContext().customers().CustRec, stored,
                               [&visit](qint64 r, const CustomerRecord& customer) {
                                   return visit(qint32(r), customer);
                               });
}

void ForEachListedRecord(qint32 records,
                         const std::function<bool(qint32 record, const CustomerRecord& customer)>& visit)
{
    const qint32 stored = std::min(records, StoredRecords());
    if (stored < 1)
        return;
    // A buffer of its own: the shared one never holds a record decoded only in part.
    CustomerRecord listed;
    RecordFiles::ForEachDecoded(fileName(), listed, stored, &CustomerRecord::decodeListFields,
                                [&visit](qint64 r, const CustomerRecord& customer) {
                                    return visit(qint32(r), customer);
                                });
}

AccountReader::AccountReader() : m_files(std::make_unique<FileTable>())
{
    m_files->openRandom(1, DataFilePath(fileName()), RecordLength);
    // The division drops an incomplete last record: 1000 bytes give 3 records of 328, with 16
    // bytes ignored.
    m_records = qint32(std::min<qint64>(m_files->lengthOf(1) / RecordLength,
                                        std::numeric_limits<qint32>::max()));
}

// Defined here because the header only declares FileTable, and unique_ptr needs the complete type
// to delete it.
AccountReader::~AccountReader() = default;

QByteArrayView AccountReader::accountNumber(qint32 record)
{
    static const CustomerRecord::Span account = CustomerRecord::span(&CustomerRecord::AccountNumber);
    m_files->get(1, record, m_record);
    // The view points into m_record, which the next call refills.
    return QByteArrayView(m_record.constData() + account.offset, account.width);
}

bool HasAccountNumber(const QString& accountNumber, qint32 records, qint32 except)
{
    const QString wanted = accountNumber.trimmed();
    bool found = false;
    ForEachRecord(records, [&](qint32 r, const CustomerRecord& customer) {
        // Each visit overwrites found, so the scan has to stop at the first match or a later
        // record would reset it. Records count from 1, so an except of 0 leaves none out. The scan
        // replaces the contents of CustRec.
        found = r != except && customer.AccountNumber.trimmed() == wanted;
        return !found;
    });
    return found;
}

NameList ReadNameList(qint32 records)
{
    NameList lists;
    const qint32 stored = std::min(records, StoredRecords());
    if (stored < 1)
        return lists;
    // The whole file at once, and only the bytes of the fields the lists need: the file may
    // hold 32,767 customers, and each name becomes one text.
    const QByteArray file = fs::readFile(DataFilePath(fileName()));
    static const CustomerRecord::Span city = CustomerRecord::span(&CustomerRecord::Address3);
    static const CustomerRecord::Span type = CustomerRecord::span(&CustomerRecord::AccountType);
    static const CustomerRecord::Span account = CustomerRecord::span(&CustomerRecord::AccountName);
    static const CustomerRecord::Span last = CustomerRecord::span(&CustomerRecord::LastName);
    static const CustomerRecord::Span first = CustomerRecord::span(&CustomerRecord::FirstName);
    static const CustomerRecord::Span middle = CustomerRecord::span(&CustomerRecord::MiddleInitial);
    const QByteArray business = encodeCp1252(QStringLiteral("Business"));

    // The set holds views into file, not copies, so file must stay unchanged while the set is in
    // use.
    QSet<QByteArrayView> seenCities;
    // The file is read after it was counted, so its actual size limits the loop too and no field
    // is taken from beyond the bytes read.
    const qint32 complete = qint32(std::min<qsizetype>(stored, file.size() / RecordLength));
    lists.names.reserve(complete);
    lists.recordNumbers.reserve(complete);
    for (qint32 r = 1; r <= complete; ++r) {
        const char* record = file.constData() + qsizetype(r - 1) * RecordLength;
        const auto field = [record](CustomerRecord::Span s) {
            return QByteArrayView(record + s.offset, s.width);
        };
        const QByteArrayView cityBytes = field(city).trimmed();
        const qsizetype known = seenCities.size();
        seenCities.insert(cityBytes);
        // The set grows only when the city is new. A blank city counts as one value and is listed
        // once, as an empty text.
        if (seenCities.size() != known)
            lists.cities.append(decodeCp1252(cityBytes.data(), cityBytes.size()));
        QString name;
        // The type must equal "Business" exactly, case included; a record with any other type,
        // even a blank one, is named as a person.
        if (field(type).trimmed() == business) {
            appendCp1252(name, field(account).trimmed());
        } else {
            const QByteArrayView lastBytes = field(last).trimmed();
            const QByteArrayView firstBytes = field(first).trimmed();
            // The 4 covers the comma, two blanks and the one-byte initial.
            name.reserve(lastBytes.size() + firstBytes.size() + 4);
            appendCp1252(name, lastBytes);
            name += QStringLiteral(", ");
            appendCp1252(name, firstBytes);
            name += QLatin1Char(' ');
            // The initial is not trimmed, so a person without one gets a name that ends in two
            // blanks.
            appendCp1252(name, field(middle));
        }
        lists.names.append(std::move(name));
        lists.recordNumbers.append(int(r));
    }
    return lists;
}

// Records behind the removed one move down by one: after deleting record 3, the old record 4 is
// record 3, so record numbers held elsewhere go stale. Stored records beyond the count passed in
// are not carried over.
DeletedCustomer DeleteRecord(qint32 record, qint32 records)
{
    const QString tempPath = DataFilePath(tempFileName());
    DeleteDataFile(tempFileName());
    const qint32 stored = std::min(records, StoredRecords());
    DeletedCustomer deleted;
    try {
        FileTable& files = dataContext().files();
        QByteArray kept;
        kept.reserve(qsizetype(stored) * RecordLength);
        VerifyDataRoutines::OpenCustomerFile();
        const int number = dataContext().FileNumber;
        // Read before the loop, because records ahead of the removed one must be compared with its
        // number too.
        if (record >= 1 && record <= stored)
            deleted.accountNumber = storedAccountNumber(files.get(number, record));
        for (qint32 r = 1; r <= stored; ++r) {
            if (r == record)
                continue;
            const QByteArray bytes = files.get(number, r);
            // A blank account number is not compared, so numberShared then stays false.
            if (!deleted.accountNumber.isEmpty() && storedAccountNumber(bytes) == deleted.accountNumber)
                deleted.numberShared = true;
            kept += bytes;
        }
        // The customer file must be closed before the rename replaces it.
        files.closeAll();
        // One write of the kept records, then one rename: the old file stays until the
        // new one is whole.
        fs::replaceFile(tempPath, kept);
        fs::renameOver(tempPath, DataFilePath(fileName()));
    } catch (const RuntimeError&) {
        // The files are closed first, then the half-made temporary file is removed, and the error
        // is passed on.
        dataContext().files().closeAll();
        if (fs::fileExists(tempPath))
            fs::deleteFile(tempPath);
        throw;
    }
    // Reached only after the rename succeeded, so a failed delete still has its Backup copy.
    DeleteDataFile(QStringLiteral("/Backup") + fileName());
    return deleted;
}

} // namespace orvane::CustomerFile
