#pragma once

#include "catalogue/CatalogueRecords.h"
#include "shell/RecordFiles.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The three catalogue record files, each a list of records in the order of its grid.
namespace orvane::CatalogueFiles {

// The data-file names of the services, inventoried items and custom items files.
QString ServicesFile();
QString ItemsFile();
QString CustomItemsFile();

// Every whole record of a catalogue file, read through its shared buffer.
template <class Record>
std::vector<Record> LoadList(const QString& name, Record& buffer)
{
    return RecordFiles::ReadAllRecords(name, buffer);
}

// Writes a catalogue file whole from its encoded records, replacing the old file in one
// step and dropping its Backup copy; a list without records leaves no file (nor copy).
void SaveList(const QString& name, const QByteArray& records);

} // namespace orvane::CatalogueFiles
