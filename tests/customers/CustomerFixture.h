#pragma once

#include "customers/CustomerFile.h"
#include "customers/CustomerRecord.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The customer records the tests of customers build their files from.
namespace orvane::test {

inline const QString kFile = CustomerFile::fileName();

// A business account in Springfield, IL.
inline CustomerRecord business(const QString& account, const QString& name,
                               const QString& phone = QStringLiteral("555-0100"))
{
    CustomerRecord r;
    r.AccountNumber = account;
    r.AccountName = name;
    r.Address1 = QStringLiteral("1 Main Street");
    r.Address3 = QStringLiteral("Springfield");
    r.City = QStringLiteral("Springfield");
    r.State = QStringLiteral("IL");
    r.PostalCode = QStringLiteral("62701");
    r.Address4 = QStringLiteral("62701");
    r.Phone = phone;
    r.AccountType = QStringLiteral("Business");
    return r;
}

// A person's account at the same address.
inline CustomerRecord person(const QString& account, const QString& title, const QString& first,
                             const QString& middle, const QString& last,
                             const QString& phone = QStringLiteral("555-0100"))
{
    CustomerRecord r = business(account, QString(), phone);
    r.Title = title;
    r.FirstName = first;
    r.MiddleInitial = middle;
    r.LastName = last;
    r.AccountType = QStringLiteral("Individual");
    return r;
}

// The customer file holding these records in this order.
inline QByteArray customerFile(const std::vector<CustomerRecord>& records)
{
    QByteArray all;
    for (const CustomerRecord& r : records)
        all += r.encode();
    return all;
}

// Record `record` (from 1) of a customer file's bytes.
inline CustomerRecord recordOf(const QByteArray& file, int record)
{
    return CustomerRecord::decode(
        file.mid(qsizetype(record - 1) * CustomerRecord::Length, CustomerRecord::Length));
}

} // namespace orvane::test
