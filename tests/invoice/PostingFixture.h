/*
 * Supplies what the posting tests share: golden bytes from the fixtures folder, two sample
 * invoices and a program folder with a small catalogue. The free functions need no program, so
 * record tests can call them alone, while PostingFixture starts from ProgramFixture and adds files
 * that posting reads. The sample values are tied to the golden files and to each other, so a
 * changed name, date or amount breaks byte comparisons in the tests. A typical test adjusts an
 * invoice, posts it with a PostingContext from context(), then reads the files back.
 */
#pragma once

#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceDocument.h"
#include "invoice/InvoiceState.h"
#include "invoice/Posting.h"
#include "platform/files/FileTable.h"
#include "shell/DataContext.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <map>

namespace orvane::test {

// A file that can't be opened marks the test as failed but doesn't stop it, because the fatal
// ASSERT macros can't be used in a function that returns a value. The caller then compares against
// empty bytes, so a second failure usually follows the "missing fixture" one.
inline QByteArray postingFixture(const QString& name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/posting/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// Currency counts ten-thousandths, so a cent is 100 of them: cents(16475) is 1647500, or $164.75.
inline Currency cents(qint64 c) { return Currency::fromTenThousandths(c * 100); }

// The posting day of the fixtures.
inline QDate postingDay() { return QDate(2026, 12, 18); }

// The prepaid first invoice of account A100 that the posting fixtures hold.
inline InvoiceDocument prepaidInvoice()
{
    InvoiceDocument d;
    d.InvoiceNo = QStringLiteral("20260001");
    d.AcctNo = QStringLiteral("A100");
    d.SoldTo = {QStringLiteral("Acme Supply"), QStringLiteral("12 Main St"), QString(),
                QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701")};
    d.ShipTo = {QStringLiteral("Acme Supply"), QStringLiteral("12 Main St"), QStringLiteral("Dock 4"),
                QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701")};
    d.Reference = QStringLiteral("PO 12, rev B");
    d.Attention = QStringLiteral("Attn, Smith");
    d.Carrier = QStringLiteral("UPS Ground");
    d.ShipDate = QDate(2026, 12, 20);
    d.Prepaid = true;
    d.PrepaidAmount = QStringLiteral("$164.75");
    d.PaymentForm = QStringLiteral("Check # 1234");
    // The amounts add up to the totals below: 3 x 12.50 = 37.50, 2 hours x 40.00 = 80.00, and
    // 45.00 for the line without a quantity, together 162.50.
    d.Lines = {
        {"3", "Widget", "12/18/2026", "$12.50", "$37.50", "True"},
        {"2 Hrs", "Labor - Standard", "12/18/2026", "$40.00", "$80.00", "False"},
        {"", "Install", "12/18/2026", "$45.00", "$45.00", "False"},
    };
    d.Total = cents(16250);
    d.Tax = cents(225);
    // The discount is held beside the sum and isn't taken off it: 162.50 + 2.25 tax gives the
    // grand total of 164.75.
    d.Discount = cents(330);
    d.GrandTotal = cents(16475);
    // The second tax box is empty: the file shows it as zero all the same.
    d.TotalsText = {"$162.50", "$2.25", "", "$164.75", "$0.00", "$0.00", "$3.30"};
    return d;
}

// The partial invoice of the fixture file partial_20240007.txt: no totals yet, and one
// line without a service date.
inline InvoiceDocument partialInvoice()
{
    InvoiceDocument d;
    d.InvoiceNo = QStringLiteral("20240007");
    d.AcctNo = QStringLiteral("A100");
    d.SoldTo = {QStringLiteral("Acme Supply"), QStringLiteral("12 Main St"), QString(),
                QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701")};
    d.Reference = QStringLiteral("PO 12, rev B");
    d.Attention = QStringLiteral("Attn, Smith");
    d.Lines = {{"3", "Widget", "", "$12.50", "$37.50", "True"},
               {"", "Install", "3/5/2024", "$40.00", "$40.00", "False"}};
    return d;
}

// A program folder with the folders start-up makes and a catalogue of Widget (2 on hand)
// and the custom item Gizmo.
class PostingFixture : public ProgramFixture {
protected:
    // The base class must run first, since it provides the program and the folder that the later
    // steps write into. The item list is rebuilt last because it is filled from the two catalogue
    // files written just before.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        for (const char* folder : {"/CompletedInvoices", "/OrvaneInvoicer/IncompleteInvoices",
                                   "/OIActiveAccounts", "/Backup/OIActiveAccounts"})
            makeFolder(QString::fromLatin1(folder));
        // Two Widgets are on hand while prepaidInvoice() sells three, so posting it runs into the
        // shortage case.
        writeItems({{"Widget", 2}, {"Sprocket", 10}});
        CustomItemRecord gizmo;
        gizmo.Description = QStringLiteral("Gizmo");
        writeBytes(CatalogueFiles::Custom, gizmo.encode());
        prog->data().invoice().SalesItems.rebuild();
    }

    // Replaces the whole item file, so records from an earlier call are gone. Record numbers
    // follow the order of the list, starting at 1. The program's item list isn't rebuilt here; a
    // test that looks at the list itself must call rebuild().
    void writeItems(const std::vector<std::pair<QString, qint16>>& items)
    {
        QByteArray bytes;
        for (const auto& [name, onHand] : items) {
            InventoryItemRecord r;
            r.Description = name;
            r.OnHand = onHand;
            bytes += r.encode();
        }
        writeBytes(CatalogueFiles::Items, bytes);
    }

    // Reads the stock from the file on disk, not from the program's memory. Records count from 1,
    // so record 2 starts one record length into the file.
    qint16 onHand(int record) const
    {
        const QByteArray bytes = readBytes(CatalogueFiles::Items);
        return InventoryItemRecord::decode(bytes.mid((record - 1) * InventoryItemRecord::Length,
                                                     InventoryItemRecord::Length))
            .OnHand;
    }

    // Every file posting may touch, with its bytes.
    std::map<QString, QByteArray> postingFiles() const
    {
        std::map<QString, QByteArray> files;
        // A file that doesn't exist is entered as "(none)", so comparing two of these maps also
        // shows a file that was created, even an empty one, or removed. The names fit account A100
        // and invoice 20260001; a test with other numbers needs other paths.
        for (const char* name : {"/SoldItems.txt", "/InvoiceSalesJournal.txt", "/TaxRecords.txt",
                                 "/OAPaymentRecords.txt", "/OIActiveAccounts/A100.txt",
                                 "/Backup/OIActiveAccounts/A100.txt", "/OIInventoriedItems.txt",
                                 "/OIInvoiceNo.txt", "/CompletedInvoices/20260001.txt"})
            files[QString::fromLatin1(name)] = exists(QString::fromLatin1(name)) ? readBytes(QString::fromLatin1(name)) : "(none)";
        return files;
    }

    // The lambda keeps the bare pointer, so the list must outlive the returned context. With no
    // list given, the messages are dropped. The day is fixed so that records match the golden
    // files whenever the tests run.
    PostingContext context(QStringList* notices = nullptr)
    {
        PostingContext c;
        c.TaxHeading1 = QStringLiteral("Sales Tax");
        c.TaxHeading2 = QStringLiteral("Surcharge");
        c.Today = postingDay();
        c.notify = [notices](const QString& m) {
            if (notices)
                *notices << m;
        };
        return c;
    }
};

} // namespace orvane::test
