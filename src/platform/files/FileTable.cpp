#include "platform/files/FileTable.h"

#include "platform/RuntimeError.h"

namespace orvane {

struct FileTable::OpenFile {};

FileTable::FileTable() = default;
FileTable::~FileTable() = default;

void FileTable::closeAll()
{
    for (auto& f : m_files)
        f.reset();
}

} // namespace orvane
