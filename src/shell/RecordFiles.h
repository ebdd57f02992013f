#pragma once

#include "platform/files/FileTable.h"
#include "shell/DataContext.h"
#include "shell/VerifyDataRoutines.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

// Reading whole record files, for every module that owns one.
namespace orvane::RecordFiles {

// Opens the record file `name` (a data-file name) on FileNumber and reads its first
// `records` records in order, each decoded by `decode(bytes, buffer)` into the shared
// buffer `buffer`, handing each to `visit(recordNumber, buffer)`, which answers false to
// stop. The bytes of each record go through one reused array. A partial record at the end,
// which the system never writes whole, is left out. The file is closed after, also when
// a read or the visit fails.
template <class Record, class Decode, class Visit>
void ForEachDecoded(const QString& name, Record& buffer, qint64 records, Decode&& decode,
                    Visit&& visit)
{
    VerifyDataRoutines::OpenRandom(name, Record::Length);
    FileTable& files = dataContext().files();
    const int number = dataContext().FileNumber;
    try {
        const qint64 count = std::min(records, files.lengthOf(number) / Record::Length);
        QByteArray bytes;
        for (qint64 r = 1; r <= count; ++r) {
            files.get(number, r, bytes);
            decode(static_cast<const QByteArray&>(bytes), buffer);
            if (!visit(r, static_cast<const Record&>(buffer)))
                break;
        }
    } catch (...) {
        files.closeAll();
        throw;
    }
    files.closeAll();
}

// The same with the whole record decoded: into the buffer's own room where the record
// type can decode so (its texts then keep their capacity from record to record).
template <class Record, class Visit>
void ForEachRecord(const QString& name, Record& buffer, qint64 records, Visit&& visit)
{
    ForEachDecoded(name, buffer, records, [](const QByteArray& bytes, Record& into) {
        if constexpr (requires { Record::decode(bytes, into); })
            Record::decode(bytes, into);
        else
            into = Record::decode(bytes);
    }, std::forward<Visit>(visit));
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
