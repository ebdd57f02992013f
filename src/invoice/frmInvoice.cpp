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
}

void frmInvoice::dropControls()
{
    m_cboDiscount = nullptr;
    m_cboDays = nullptr;
}

} // namespace orvane
