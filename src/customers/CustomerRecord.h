#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// One customer account of CustomerData.txt: 328 bytes, the members in this order with no
// gaps. Text is kept as typed; the codec pads and cuts it to the field, readers trim.
struct CustomerRecord {
    static constexpr int Length = 328;

    QString AccountNumber;   // 20
    QString AccountName;     // 45
    QString Address1;        // 35
    QString Address2;        // 25
    QString Address3;        // 25
    QString City;            // 20
    QString State;           // 2
    QString PostalCode;      // 10
    QString Address4;        // 25
    QString Phone;           // 13
    QString Cell;            // 13
    QString Email;           // 30
    QString Title;           // 10
    QString FirstName;       // 15
    QString MiddleInitial;   // 1
    QString LastName;        // 25
    QString AccountType;     // 10: "Individual" or "Business"
    qint16 Spare1 = 0;
    qint16 Spare2 = 0;

    QByteArray encode() const;
    static CustomerRecord decode(const QByteArray& bytes);
    // Decodes into a record that is reused from one record to the next (the record buffer),
    // so that its texts keep their room and a scan allocates nothing per field.
    static void decode(const QByteArray& bytes, CustomerRecord& into);
    // Only the fields a list of all customers shows: the account type, the name fields and
    // the telephone. The other fields of into are left as they are.
    static void decodeListFields(const QByteArray& bytes, CustomerRecord& into);
    // Where a text field lies in the record, for readers of the whole file that need a few
    // fields of every record and would rather not decode the rest.
    using TextField = QString CustomerRecord::*;
    struct Span {
        int offset = 0;
        int width = 0;
    };
    static Span span(TextField field);
};

// The customer record buffer shared by every reader and writer of the customer file.
struct CustomerBuffers {
    CustomerRecord CustRec;
};

} // namespace orvane
