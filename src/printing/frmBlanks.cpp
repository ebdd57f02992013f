/*
 * Asks how many blank invoices to print and prints them as separate documents. The Print button
 * checks the typed count first, then runs the dialog, set-up, form and endDoc once per copy, with
 * empty texts where an invoice would have its data. Return to Menu hides the window and shows the
 * main one, while closing it from its control menu ends the program. The window layout is saved on
 * closing and restored on loading under one key.
 */
#include "printing/frmBlanks.h"

#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "printing/InvoiceForm.h"
#include "printing/InvoicePrinting.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <optional>

namespace orvane {

namespace {

const QString kLayoutKey = executableName();

// The count of copies: a whole number from 1 to 32767, blanks around it allowed.
std::optional<qint16> copiesWanted(const QString& text)
{
    // Five digits at most keep toInt from overflowing. Signs, decimals and an empty text fail
    // here; "00012" passes and counts as 12.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    const QString count = text.trimmed();
    if (!digits.match(count).hasMatch())
        return std::nullopt;
    const int value = count.toInt();
    // The pattern still lets 0 and 99999 through. The upper limit is the largest qint16, so the
    // cast below keeps the value.
    if (value < 1 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

} // namespace

frmBlanks::frmBlanks(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmBlanks"), registry, host)
{
}

void frmBlanks::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Print Blank Invoices"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    auto* entry = new QHBoxLayout;
    c().Label1 = new Label(client, QStringLiteral("Label1"),
                         QStringLiteral("Enter the Number of Invoices to Print"));
    c().txtInvoices = new TextBox(client, QStringLiteral("txtInvoices"));
    c().txtInvoices->setMaximumWidth(90);
    // The buddy is the inner editor, the widget that takes the typing, so the label's shortcut
    // would lead there.
    c().Label1->setBuddy(c().txtInvoices->editor());
    entry->addWidget(c().Label1);
    entry->addWidget(c().txtInvoices);
    entry->addStretch(1);
    column->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[] = {QStringLiteral("Print"), QStringLiteral("Return to Menu")};
    // The index links a caption to its case in Command1_Click: 0 prints, 1 returns to the menu.
    // The two orders must change together.
    for (int index = 0; index < 2; ++index) {
        auto& button = c().Command1.add(index, new CommandButton(client, {}, captions[index]));
        button.setMinimumWidth(130);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        button.Click = [this, index] { Command1_Click(index); };
        buttons->addWidget(&button);
    }
    column->addLayout(buttons);
    column->addStretch(1);
    QWidget::setTabOrder(c().txtInvoices->editor(), &c().Command1(0));
    QWidget::setTabOrder(&c().Command1(0), &c().Command1(1));
    window()->resize(460, 140);
}

void frmBlanks::Form_Load()
{
    if (!restoreLayout(kLayoutKey))
        centreOnScreen();
    txtInvoices().setText(QString());
}

void frmBlanks::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        PrintBlankInvoices();
        break;
    case 1:
        Hide();
        program().frmStartup().Show();
        break;
    default: break;
    }
}

void frmBlanks::PrintBlankInvoices()
{
    // Checked before the printer is touched, so a refused count leaves the document name as it
    // was.
    const std::optional<qint16> count = copiesWanted(txtInvoices().Text());
    if (!count) {
        host().message(QStringLiteral("Enter the number of invoices to print, "
                                      "a whole number from 1 to 32767"),
                       QStringLiteral("Print Blank Invoices"), MsgButtons::OK,
                       MsgIcon::Exclamation);
        txtInvoices().SetFocus();
        return;
    }
    using namespace PrinterRoutines;
    // Set ahead of the loop because the dialog reads it; the copies share this name.
    surface().setDocumentName(QStringLiteral("Blank Invoice"));
    try {
        // An int counter, because a qint16 could not step past 32767 to end the loop at the
        // highest count.
        for (int copy = 1; copy <= *count; ++copy) {
            m_counter = qint16(copy);
            ShowPrinterDialog();
            SetupPrinter(QStringLiteral("Portrait"),
                         qint16(program().frmSetup().ckColor().Value()));
            OIPrint::PrintInvoiceForm(QStringLiteral("INVOICE"), 0.4f, QString());
            OIPrint::PrintInvoiceHeading(QString(), QString(),
                                         shortDateText(host().now().date()), QString());
            // The detach line belongs to the form when the return option is set, and must be drawn
            // before endDoc closes the document.
            if (program().frmSetup().optReturn().Value())
                OIPrint::PrintDetachLine();
            surface().endDoc();
        }
    } catch (const RuntimeError& error) {
        InvoicePrinting::endFailedPrint(error);
    }
}

void frmBlanks::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    // The parameter hides the enum of the same name, hence the namespace in front.
    if (UnloadMode == orvane::UnloadMode::FormControlMenu) {
        // Saved before ExitProgram starts to end the program.
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmBlanks::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Covers unloading by ways other than the control menu too.
    saveLayout(kLayoutKey);
}

} // namespace orvane
