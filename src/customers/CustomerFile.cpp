#include "customers/CustomerFile.h"

#include "customers/CustomerRecord.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/VerifyDataRoutines.h"

#include <algorithm>

namespace orvane::CustomerFile {

using namespace CommonDiskRoutines;

namespace {
constexpr int kAccountNumberWidth = 20;

QByteArray storedAccountNumber(const QByteArray& record)
{
    return record.left(kAccountNumberWidth).trimmed();
}
} // namespace

QString fileName() { return QStringLiteral("/CustomerData.txt"); }
QString tempFileName() { return QStringLiteral("/CUSTOMER.TMP"); }

DeletedCustomer DeleteRecord(qint32 record, qint32 records)
{
    const QString tempPath = DataFilePath(tempFileName());
    DeleteDataFile(tempFileName());
    const qint32 stored = std::min(records, CountRecords(fileName(), CustomerRecord::Length));
    DeletedCustomer deleted;
    try {
        FileTable& files = dataContext().files();
        QByteArray kept;
        kept.reserve(qsizetype(stored) * CustomerRecord::Length);
        VerifyDataRoutines::OpenCustomerFile();
        const int number = dataContext().FileNumber;
        if (record >= 1 && record <= stored)
            deleted.accountNumber = storedAccountNumber(files.get(number, record));
        for (qint32 r = 1; r <= stored; ++r) {
            if (r == record)
                continue;
            const QByteArray bytes = files.get(number, r);
            if (!deleted.accountNumber.isEmpty() && storedAccountNumber(bytes) == deleted.accountNumber)
                deleted.numberShared = true;
            kept += bytes;
        }
        files.closeAll();
        // One write of the kept records, then one rename: the old file stays until the
        // new one is whole.
        fs::replaceFile(tempPath, kept);
        fs::renameOver(tempPath, DataFilePath(fileName()));
    } catch (const RuntimeError&) {
        dataContext().files().closeAll();
        if (fs::fileExists(tempPath))
            fs::deleteFile(tempPath);
        throw;
    }
    DeleteDataFile(QStringLiteral("/Backup") + fileName());
    return deleted;
}

} // namespace orvane::CustomerFile
