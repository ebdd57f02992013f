#pragma once

#include "platform/files/FileTable.h"
#include "shell/DataContext.h"
#include "shell/VerifyDataRoutines.h"

#include <QString>
#include <limits>
#include <vector>

// Reading whole record files, for every module that owns one.
namespace orvane::RecordFiles {

// Opens the record file `name` (a data-file name) on FileNumber and reads its first
// `records` records in order, each into the shared buffer `buffer`, handing each to
// `visit(recordNumber, buffer)`, which answers false to stop. A partial record at the end,
// which the system never writes whole, is left out. The file is closed after, also when
// a read or the visit fails.
template <class Record, class Visit>
void ForEachRecord(const QString& name, Record& buffer, qint64 records, Visit&& visit)
{
    VerifyDataRoutines::OpenRandom(name, Record::Length);
    FileTable& files = dataContext().files();
    const int number = dataContext().FileNumber;
    try {
        const qint64 count = std::min(records, files.lengthOf(number) / Record::Length);
        for (qint64 r = 1; r <= count; ++r) {
            buffer = Record::decode(files.get(number, r));
            if (!visit(r, static_cast<const Record&>(buffer)))
                break;
        }
    } catch (...) {
        files.closeAll();
        throw;
    }
    files.closeAll();
}

// Every whole record of the file, read through `buffer`.
template <class Record>
std::vector<Record> ReadAllRecords(const QString& name, Record& buffer)
{
    std::vector<Record> all;
    ForEachRecord(name, buffer, std::numeric_limits<qint64>::max(), [&all](qint64, const Record& r) {
        all.push_back(r);
        return true;
    });
    return all;
}

} // namespace orvane::RecordFiles
