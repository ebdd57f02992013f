#include "shell/Program.h"

#include "platform/files/FileTable.h"

#include <QCoreApplication>
#include <QDir>

namespace orvane {

namespace {
Program* g_current = nullptr;
}

Program::Program(const RunOptions& options)
    : m_options(options),
      m_folder(QDir::cleanPath(options.programFolder)),
      m_host(options.host),
      m_files(std::make_unique<FileTable>())
{
    Q_ASSERT(m_host);
    Q_ASSERT(!g_current);
    g_current = this;
}

Program::~Program()
{
    m_files->closeAll();
    g_current = nullptr;
}

Program& Program::current()
{
    Q_ASSERT(g_current);
    return *g_current;
}

bool Program::exists() { return g_current != nullptr; }

void Program::end(int exitCode)
{
    m_ended = true;
    m_exitCode = exitCode;
    if (QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
}

} // namespace orvane
