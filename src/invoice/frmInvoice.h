#pragma once

#include "platform/values/Currency.h"
#include "shell/ProgramWindow.h"

#include <QDate>

class QFormLayout;

namespace orvane {

// The invoice window, where every invoice is built. It stays loaded, hidden between
// invoices, for the whole run.
class frmInvoice : public ProgramWindow {
    Q_OBJECT
public:
    frmInvoice(FormRegistry& registry, Host& host);

    // ---- The customer header, handed over in this order before the window is shown --
    QString Customer;
    QString Street;
    QString Address2;
    QString Address3;   // city, or the third address line in the international layout
    QString State;      // blank in the international layout
    QString Address4;   // postal code, or the fourth address line
    QString Tel;
    QString AcctNo;

    // ---- The invoice's amounts ------------------------------------------------------
    Currency Total, TaxableTotal, Tax, Tax2, Ship, Misc, Discount, FlatDiscount, GrandTotal;
    qint16 LineCount = 0;
    qint32 InvoiceCounter = 0;
    bool PrintingDraft = false;
    QDate CreationDate;

    // ---- Controls -------------------------------------------------------------------
    // The early-payment discount rate and days of the print-ready panel.
    ComboBox& cboDiscount() { return control(m_cboDiscount); }
    ComboBox& cboDays() { return control(m_cboDays); }

    // ---- Catalogue pick lists, filled by frmServices --------------------------------
    // Description and price lists by kind: 0 services, 1 inventoried items, 2 custom
    // items. cboDescription(2) is sorted; each of its entries carries (ItemData) the
    // position of its price in cboPrice(2).
    ControlArray<ComboBox>& cboDescription() { return control(m_cboDescription); }
    ControlArray<ComboBox>& cboPrice() { return control(m_cboPrice); }
    // "All", then the item categories.
    ListBox& lstCategories() { return control(m_lstCategories); }
    // ---- end of the catalogue pick lists ---------------------------------------------

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

private:
    ComboBox* m_cboDiscount = nullptr;
    ComboBox* m_cboDays = nullptr;

    // ---- Catalogue pick lists ----
    void createCatalogueLists(QWidget* client, QFormLayout* form);
    ControlArray<ComboBox> m_cboDescription{QStringLiteral("cboDescription")};
    ControlArray<ComboBox> m_cboPrice{QStringLiteral("cboPrice")};
    ListBox* m_lstCategories = nullptr;
    // ---- end of the catalogue pick lists ----
};

} // namespace orvane
