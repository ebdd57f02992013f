/*
 * Reads and writes whole files under the test's temporary folder, making parent folders as needed.
 */
#include "support/TestFolder.h"

#include <QFileInfo>

namespace orvane::test {

void TestFolder::writeBytes(const QString& name, const QByteArray& bytes) const
{
    QDir().mkpath(QFileInfo(path(name)).path());
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray TestFolder::readBytes(const QString& name) const
{
    QFile f(path(name));
    // A missing file gives the same empty result as a file without bytes.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace orvane::test
