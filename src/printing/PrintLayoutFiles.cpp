/*
 * Reads small data files through InputFile, whose constructor takes a free file number and opens
 * the file, and whose destructor gives the number up again, even when a read throws.
 */
#include "printing/PrintLayoutFiles.h"

#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

namespace orvane::PrintLayoutFiles {

InputFile::InputFile(const QString& name)
{
    FileTable& files = dataContext().files();
    m_number = files.freeFile();
    files.openInput(m_number, CommonDiskRoutines::DataFilePath(name));
}

InputFile::~InputFile()
{
    FileTable& files = dataContext().files();
    // A number that is no longer open is left alone.
    if (files.isOpen(m_number))
        files.close(m_number);
}

bool InputFile::atEnd() const
{
    return dataContext().files().eof(m_number);
}

QString InputFile::item()
{
    return dataContext().files().inputText(m_number);
}

QString InputFile::line()
{
    return dataContext().files().lineInput(m_number);
}

QString readWebSite()
{
    InputFile file(WebSite);
    // The end is tested before reading, so an empty file gives an empty text instead of a read
    // past its end.
    return file.atEnd() ? QString() : file.item();
}

QString readTerms()
{
    if (!CommonDiskRoutines::FileExists(TermsFile))
        return {};
    InputFile file(TermsFile);
    return file.atEnd() ? QString() : file.line();
}

} // namespace orvane::PrintLayoutFiles
