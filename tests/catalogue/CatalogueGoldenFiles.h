/*
 * Reads golden files byte for byte for the catalogue tests.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace orvane::test {

// A golden catalogue file of tests/fixtures/catalogue.
inline QByteArray catalogueFixture(const QString& name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/catalogue/") + name);
    // The failure is not fatal: the test goes on with an empty array.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

} // namespace orvane::test
