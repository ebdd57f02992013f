#include "customers/frmDialer.h"

#include "shell/Program.h"

#include <QVBoxLayout>

namespace orvane {

frmDialer::frmDialer(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmDialer"), registry, host)
{
}

frmDialer::~frmDialer() = default;

void frmDialer::createControls(QWidget* client)
{
    auto* column = new QVBoxLayout(client);
    m_port = std::make_unique<CommPort>(program().options().serialDevices);
    m_MSComm1 = m_port.get();
    m_Text1 = new TextBox(client, QStringLiteral("Text1"));
    m_Text1->setLocked(true);
    m_Text1->setAccessibleName(QStringLiteral("Modem status"));
    column->addWidget(m_Text1);
    column->addWidget(&m_Label2.add(3, new Label(client)));
    m_lblName = new Label(client, QStringLiteral("lblName"));
    m_lblName->setToolTipText(QStringLiteral("Customer that you are Calling"));
    m_lblName->setAccessibleName(QStringLiteral("Customer that you are Calling"));
    column->addWidget(m_lblName);
    m_lblNumber = new Label(client, QStringLiteral("lblNumber"));
    m_lblNumber->setAccessibleName(QStringLiteral("Number to dial"));
    column->addWidget(m_lblNumber);
}

void frmDialer::dropControls()
{
    // Unloading the window closes its port, as the control went with the window.
    m_MSComm1 = nullptr;
    m_port.reset();
    m_Text1 = nullptr;
    m_Label2.clear();
    m_lblName = nullptr;
    m_lblNumber = nullptr;
}

} // namespace orvane
