/*
 * Shared helpers for the file tests: raw byte access that bypasses the code under test, fixture
 * loading, error capture, and a temporary folder that is removed with its test.
 */
#pragma once

#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvane::test {

// A file that cannot be opened reads as empty, so check existence separately where it matters.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A failed assertion leaves only this helper; the calling test runs on, marked as failed.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray fixture(const char* name)
{
    const QByteArray bytes = readBytes(QStringLiteral(ORVANE_FIXTURES_DIR "/files/") + QLatin1String(name));
    EXPECT_FALSE(bytes.isEmpty()) << "missing fixture " << name;
    return bytes;
}

// The error number a statement raises, or 0 when it raises none.
template <typename F> int errorOf(F&& statement)
{
    try {
        statement();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class TempFolderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace orvane::test
