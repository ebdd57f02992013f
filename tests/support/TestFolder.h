#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvane::test {

// A fresh, empty program folder for every test, and the file helpers its tests use.
class TestFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The full path of a data-file name such as "/CustomerData.txt".
    QString path(const QString& name) const { return dir.path() + name; }
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& name) const;
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    void makeFolder(const QString& name) const { QDir().mkpath(path(name)); }

    QTemporaryDir dir;
};

} // namespace orvane::test
