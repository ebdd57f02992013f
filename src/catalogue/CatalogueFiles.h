#pragma once

#include "catalogue/CatalogueRecords.h"
#include "shell/RecordFiles.h"

#include <QByteArray>
#include <QString>
#include <limits>

// The three catalogue record files, each a list of records in the order of its grid.
namespace orvane::CatalogueFiles {

// The data-file names of the services, inventoried items and custom items files.
QString ServicesFile();
QString ItemsFile();
QString CustomItemsFile();

// Visits every whole record of a catalogue file in order, each read into the file's shared
// buffer in the room of the one before: a visit copies what it keeps.
template <class Record, class Visit>
void ForEachRecord(const QString& name, Record& buffer, Visit&& visit)
{
    RecordFiles::ForEachRecord(name, buffer, std::numeric_limits<qint64>::max(),
                               [&visit](qint64, const Record& r) {
                                   visit(r);
                                   return true;
                               });
}

// Writes a catalogue file whole from its encoded records, replacing the old file in one
// step and dropping its Backup copy; a list without records leaves no file (nor copy).
void SaveList(const QString& name, const QByteArray& records);

} // namespace orvane::CatalogueFiles
