#pragma once

#include "shell/Program.h"
#include "support/TestHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace orvane::test {

// A fresh Program on a fresh, empty program folder for every test.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        prog = std::make_unique<Program>(options);
    }
    void TearDown() override { prog.reset(); }

    // The full path of a data-file name such as "/CustomerData.txt".
    QString path(const QString& name) const { return dir.path() + name; }
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& name) const;
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    void makeFolder(const QString& name) const { QDir().mkpath(path(name)); }

    QTemporaryDir dir;
    TestHost host;
    std::unique_ptr<Program> prog;
};

} // namespace orvane::test
