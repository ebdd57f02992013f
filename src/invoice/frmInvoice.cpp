#include "invoice/frmInvoice.h"

#include <QFormLayout>

namespace orvane {

frmInvoice::frmInvoice(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmInvoice"), registry, host)
{
}

void frmInvoice::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Invoice Creation"));
    auto* form = new QFormLayout(client);
    m_cboDiscount = new ComboBox(client, QStringLiteral("cboDiscount"), ComboBox::DropdownCombo);
    m_cboDays = new ComboBox(client, QStringLiteral("cboDays"), ComboBox::DropdownCombo);
    form->addRow(QStringLiteral("Discount %"), m_cboDiscount);
    form->addRow(QStringLiteral("Days"), m_cboDays);
    createCatalogueLists(client, form);
}

// ---- Catalogue pick lists ---------------------------------------------------------------

void frmInvoice::createCatalogueLists(QWidget* client, QFormLayout* form)
{
    static const char* const descriptionTips[] = {"List of Previously Created services", "",
                                                  ""};
    static const char* const priceTips[] = {
        "price that will be posted to the invoice for this service",
        "Displays the per unit price", ""};
    static const char* const kinds[] = {"Service", "Item", "Custom item"};
    for (int k = 0; k < 3; ++k) {
        auto* description = &m_cboDescription.add(
            k, new ComboBox(client, {}, ComboBox::DropdownCombo));
        description->setToolTipText(QString::fromLatin1(descriptionTips[k]));
        description->setAccessibleName(QString::fromLatin1(kinds[k]) + QStringLiteral(" description"));
        auto* price = &m_cboPrice.add(k, new ComboBox(client, {}, ComboBox::DropdownCombo));
        price->setToolTipText(QString::fromLatin1(priceTips[k]));
        price->setAccessibleName(QString::fromLatin1(kinds[k]) + QStringLiteral(" price"));
        form->addRow(QString::fromLatin1(kinds[k]), description);
        form->addRow(QStringLiteral("Price"), price);
    }
    m_cboDescription(2).setSorted(true);
    m_lstCategories = new ListBox(client, QStringLiteral("lstCategories"));
    m_lstCategories->setAccessibleName(QStringLiteral("Item categories"));
    form->addRow(QStringLiteral("Categories"), m_lstCategories);
}

// ---- end of the catalogue pick lists ------------------------------------------------------

void frmInvoice::dropControls()
{
    m_cboDiscount = nullptr;
    m_cboDays = nullptr;
    // Catalogue pick lists
    m_cboDescription.clear();
    m_cboPrice.clear();
    m_lstCategories = nullptr;
}

} // namespace orvane
