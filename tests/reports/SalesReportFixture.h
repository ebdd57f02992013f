#pragma once

#include "catalogue/CatalogueRecords.h"
#include "invoice/PostingRecords.h"
#include "printing/PrintingFixture.h"
#include "reports/frmSalesReport.h"

#include <vector>

namespace orvane::test {

// A catalogue of the inventoried items Widget and Bolt and the custom items Gizmo and
// Widget (a name in both catalogues), and the sold-item records a test writes.
class SalesReportFixture : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        writeCatalogue();
    }

    void writeCatalogue() const
    {
        QByteArray items, custom;
        for (const char* name : {"Widget", "Bolt"}) {
            InventoryItemRecord r;
            r.Description = QString::fromLatin1(name);
            items += r.encode();
        }
        for (const char* name : {"Gizmo", "Widget"}) {
            CustomItemRecord r;
            r.Description = QString::fromLatin1(name);
            custom += r.encode();
        }
        writeBytes(CatalogueFiles::Items, items);
        writeBytes(CatalogueFiles::Custom, custom);
    }

    static SoldItemRecord sale(const char* name, QDate day, const char* invoice, qint16 units)
    {
        return {QString::fromLatin1(name), day, QString::fromLatin1(invoice), units};
    }
    static QByteArray bytesOf(const std::vector<SoldItemRecord>& records)
    {
        QByteArray bytes;
        for (const SoldItemRecord& r : records)
            bytes += r.encode();
        return bytes;
    }
    void writeSales(const std::vector<SoldItemRecord>& records) const
    {
        writeBytes(PostingFiles::SoldItems, bytesOf(records));
    }

    frmSalesReport& report() { return prog->frmSalesReport(); }

    // Ticks every list entry with this text.
    void tick(const QString& name)
    {
        ListBox& list = report().lstSalesItems();
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.List(i) == name)
                list.setSelected(i, true);
        }
    }

    // The pickers set as the program sets them, then "Load Grid".
    void loadRange(QDate start, QDate end)
    {
        report().DTPicker1()(0).setValue(start);
        report().DTPicker1()(1).setValue(end);
        report().cmdSales_Click(frmSalesReport::LoadGrid);
    }

    static std::vector<QStringList> rowsOf(FlexGrid& grid)
    {
        std::vector<QStringList> rows;
        for (int r = 1; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.TextMatrix(r, c);
            rows.push_back(cells);
        }
        return rows;
    }
};

} // namespace orvane::test
