/*
 * Gives the catalogue tests short access to the catalogue and invoice windows, a way to install
 * golden files, and readers that turn lists and grid columns into string lists for comparison.
 */
#pragma once

#include "catalogue/CatalogueGoldenFiles.h"
#include "catalogue/frmServices.h"
#include "invoice/frmInvoice.h"
#include "support/ProgramFixture.h"

#include <QStringList>

namespace orvane::test {

inline QStringList entries(const ComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.ListCount(); ++i)
        list << box.List(i);
    return list;
}

inline QStringList entries(const ListBox& box)
{
    QStringList list;
    for (int i = 0; i < box.ListCount(); ++i)
        list << box.List(i);
    return list;
}

inline QStringList column(const FlexGrid& grid, int col)
{
    QStringList list;
    // Starts at 1 because row 0 is the header.
    for (int row = 1; row < grid.Rows(); ++row)
        list << grid.TextMatrix(row, col);
    return list;
}

// A program folder holding catalogue fixtures, and the catalogue window.
class CatalogueFixture : public ProgramFixture {
protected:
    frmServices& frm() { return prog->frmServices(); }
    frmInvoice& inv() { return prog->frmInvoice(); }
    void install(const QString& fixture, const QString& dataFile)
    {
        // Writes a copy into the program folder, so a later save does not touch the golden file.
        writeBytes(dataFile, catalogueFixture(fixture));
    }
    void click(int index) { frm().cmdServices()(index).click(); }
};

} // namespace orvane::test
