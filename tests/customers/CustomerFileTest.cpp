// The customer file's module on its own: no window, no widget library.
#include "customers/CustomerFile.h"

#include "customers/CustomerFixture.h"
#include "support/DataFixture.h"

#include <vector>

namespace orvane::test {
namespace {

class CustomerFileTest : public DataFixture {
protected:
    // Gives a reference to the shared record and not a copy, so what it shows changes with the
    // next read or visit.
    const CustomerRecord& buffer() const { return data->customers().CustRec; }
    void writeThree()
    {
        // The first account number has blanks around it on purpose: the search for numbers must
        // find it trimmed.
        writeBytes(kFile, customerFile({business(" 1001 ", "Acme"),
                                        person("P2", "Ms", "Ann", "Q", "Lee"),
                                        business("1003", "Bolt Works")}));
    }
};

TEST_F(CustomerFileTest, RecordsAreReadWrittenAndVisitedThroughTheSharedBuffer)
{
    writeThree();
    EXPECT_EQ(CustomerFile::StoredRecords(), 3);

    // ReadRecord returns the record and also leaves it in the shared buffer, where the next line
    // looks for it.
    EXPECT_EQ(CustomerFile::ReadRecord(2).LastName.trimmed(), "Lee");
    EXPECT_EQ(buffer().LastName.trimmed(), "Lee");

    // Record 2 is overwritten in place. Record 4 lies just past the three stored ones, so writing
    // it makes the file one record longer.
    CustomerFile::WriteRecord(2, business("B2", "Renamed"));
    CustomerFile::WriteRecord(4, business("B4", "Appended"));
    const QByteArray file = readBytes(kFile);
    ASSERT_EQ(file.size(), 4 * CustomerRecord::Length);
    // The records around the overwritten one must be unchanged, which shows that the write went to
    // the right offset.
    EXPECT_EQ(file.left(CustomerRecord::Length), business(" 1001 ", "Acme").encode());
    EXPECT_EQ(recordOf(file, 2).AccountName.trimmed(), "Renamed");
    EXPECT_EQ(recordOf(file, 3).AccountName.trimmed(), "Bolt Works");
    EXPECT_EQ(recordOf(file, 4).AccountName.trimmed(), "Appended");

    std::vector<qint32> visited;
    // The number is an upper limit, so 99 is fine for four records. The callback returns true to
    // go on; at record 3 it returns false, and record 4 is not visited.
    CustomerFile::ForEachRecord(99, [&](qint32 r, const CustomerRecord&) {
        visited.push_back(r);
        return r < 3;
    });
    EXPECT_EQ(visited, (std::vector<qint32>{1, 2, 3})) << "the visit stops when asked";
    // After the visit the buffer holds the last record visited, not the one that was there before.
    EXPECT_EQ(buffer().AccountName.trimmed(), "Bolt Works");
    EXPECT_FALSE(data->files().isOpen(data->FileNumber));
}

TEST_F(CustomerFileTest, AVisitReadsNoFurtherThanAskedNorIntoAPartialRecord)
{
    writeThree();
    std::vector<qint32> visited;
    // Collects the record numbers and asks to go on each time, so only the limit or the end of the
    // file can stop the visit.
    const auto note = [&](qint32 r, const CustomerRecord&) {
        visited.push_back(r);
        return true;
    };
    CustomerFile::ForEachRecord(2, note);
    EXPECT_EQ(visited, (std::vector<qint32>{1, 2}));

    // A crash in mid-append leaves a record cut short: it counts for no customer.
    writeBytes(kFile, readBytes(kFile) + QByteArray(CustomerRecord::Length - 10, ' '));
    // The callback adds to the same vector, so the numbers of the first visit have to go.
    visited.clear();
    CustomerFile::ForEachRecord(99, note);
    EXPECT_EQ(visited, (std::vector<qint32>{1, 2, 3}));
}

TEST_F(CustomerFileTest, AccountNumbersAreFoundTrimmed_PassingOverTheRecordShown)
{
    writeThree();
    // The arguments are the number sought, how many records to search and the record to pass over.
    // Here record 2 is passed over and the match in record 1 is found.
    EXPECT_TRUE(CustomerFile::HasAccountNumber("1001", 3, 2));
    EXPECT_FALSE(CustomerFile::HasAccountNumber("1001", 3, 1)) << "the record being edited";
    EXPECT_FALSE(CustomerFile::HasAccountNumber("1003", 2, 0)) << "beyond the records asked for";
    // Numbers are compared whole, so 100 does not match 1001. Passing over record 0 leaves out
    // none, as records count from 1.
    EXPECT_FALSE(CustomerFile::HasAccountNumber("100", 3, 0));
}

TEST_F(CustomerFileTest, NameListNamesEachCustomerWithItsRecord_AndEachCityOnce)
{
    CustomerRecord elsewhere = business("1003", "Bolt Works");
    // Only Address3 changes while City stays Springfield. Peoria in the list below shows that the
    // cities are taken from Address3.
    elsewhere.Address3 = QStringLiteral("Peoria");
    writeBytes(kFile, customerFile({business("1001", "Acme"), person("P2", "Ms", "Ann", "", "Lee"),
                                    elsewhere, person("P4", "Mr.", "Al", "J", "Jones")}));
    const CustomerFile::NameList lists = CustomerFile::ReadNameList(4);
    // A person is listed as last name, comma, first name, blank and initial. Without an initial
    // its blank field remains, so Ann ends in two blanks.
    EXPECT_EQ(lists.names, (QStringList{"Acme", "Lee, Ann  ", "Bolt Works", "Jones, Al J"}));
    EXPECT_EQ(lists.recordNumbers, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(lists.cities, (QStringList{"Springfield", "Peoria"}));
    EXPECT_EQ(CustomerFile::ReadNameList(1).names, QStringList{"Acme"});
}

TEST_F(CustomerFileTest, TheListedPassHandsOnTheShownFields_AndLeavesTheSharedBufferAlone)
{
    CustomerRecord full = person("P2", "Ms", "Ann", "Q", "Lee");
    full.Phone = QStringLiteral("555-0102");
    full.Address3 = QStringLiteral("Peoria");
    writeBytes(kFile, customerFile({business("1001", "Acme"), full}));
    // Puts record 1 into the shared buffer. The listed pass ends on record 2, so a pass that used
    // the buffer would leave Lee's record there.
    CustomerFile::ReadRecord(1);

    std::vector<CustomerRecord> listed;
    CustomerFile::ForEachListedRecord(99, [&](qint32, const CustomerRecord& customer) {
        listed.push_back(customer);
        return true;
    });
    ASSERT_EQ(listed.size(), 2u);
    const CustomerRecord& second = listed[1];
    // The fields are compared with a full decode of the same bytes, so the blanks that fill them
    // must match too.
    for (const auto field : {&CustomerRecord::AccountType, &CustomerRecord::AccountName,
                             &CustomerRecord::Title, &CustomerRecord::FirstName,
                             &CustomerRecord::MiddleInitial, &CustomerRecord::LastName,
                             &CustomerRecord::Phone})
        EXPECT_EQ(second.*field, CustomerRecord::decode(full.encode()).*field);
    // The stored record does have a city, Peoria, so an empty field here means it was skipped and
    // not that it was blank.
    EXPECT_TRUE(second.Address3.isEmpty()) << "a field the list does not show is not read";
    EXPECT_EQ(listed[0].AccountName.trimmed(), "Acme") << "no field of one customer stays for the next";
    EXPECT_EQ(buffer().AccountName.trimmed(), "Acme") << "the shared buffer still holds the record read";
    EXPECT_FALSE(data->files().isOpen(data->FileNumber));
}

TEST_F(CustomerFileTest, TheAccountReaderReadsEachStoredNumberOnItsOwnFileTable)
{
    writeThree();
    writeBytes(kFile, readBytes(kFile) + QByteArray(CustomerRecord::Length - 10, ' '));
    CustomerFile::AccountReader reader;
    EXPECT_EQ(reader.records(), 3) << "a record cut short counts for none";
    CustomerFile::ReadRecord(3);   // the program's files open and close meanwhile
    EXPECT_EQ(reader.accountNumber(1).trimmed(), "1001");
    // The number comes back at the full width of its field, so callers have to trim it before
    // comparing.
    EXPECT_EQ(reader.accountNumber(1).size(), CustomerRecord::span(&CustomerRecord::AccountNumber).width);
    EXPECT_EQ(reader.accountNumber(3).trimmed(), "1003");
}

TEST_F(CustomerFileTest, WithoutAFileThereIsNothingToVisitOrList)
{
    EXPECT_EQ(CustomerFile::StoredRecords(), 0);
    int visits = 0;
    // The comma expression counts the visit and then returns true, so a visit that did happen
    // would not be cut short.
    CustomerFile::ForEachRecord(10, [&](qint32, const CustomerRecord&) { return ++visits, true; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(CustomerFile::ReadNameList(10).names.isEmpty());
    // A missing file is an empty one to each of these calls: no records, no names and no account
    // number in use.
    EXPECT_FALSE(CustomerFile::HasAccountNumber("1001", 10, 0));
}

} // namespace
} // namespace orvane::test
