/*
 * Collects the item names of two catalogue files into an ordered list and a set for exact lookup,
 * both replaced together by rebuild.
 */
#include "invoice/ProductNames.h"

#include "catalogue/CatalogueRecords.h"
#include "platform/files/FileSystem.h"
#include "platform/files/RecordCodec.h"
#include "shell/CommonDiskRoutines.h"

namespace orvane {

namespace {

// The trimmed descriptions of the whole records of one catalogue file.
void addNames(QStringList& names, const QString& file, int recordLength, int descriptionWidth)
{
    if (!CommonDiskRoutines::FileExists(file))
        return;
    const QByteArray bytes = fs::readFile(CommonDiskRoutines::DataFilePath(file));
    // Stepping by whole records leaves out a trailing partial one: 250 bytes at a length of 100
    // give two names.
    for (qsizetype at = 0; at + recordLength <= bytes.size(); at += recordLength) {
        RecordReader record(bytes.mid(at, descriptionWidth));
        names << record.fixedString(descriptionWidth).trimmed();
    }
}

} // namespace

void ProductNames::rebuild()
{
    QStringList names;
    addNames(names, CatalogueFiles::Items, InventoryItemRecord::Length, 50);
    addNames(names, CatalogueFiles::Custom, CustomItemRecord::Length, 50);
    m_names = std::move(names);
    // Built from m_names, because names has been moved from.
    m_lookup = QSet<QString>(m_names.cbegin(), m_names.cend());
}

} // namespace orvane
