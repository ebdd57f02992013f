/*
 * Builds the setup window, fills its controls from the settings files and writes them back when
 * the user leaves. Form_Load runs the loaders, the user changes the controls, and cmdQuit_Click
 * checks the input and runs the savers in turn, keeping the window open if one fails. Between load
 * and save the controls themselves hold most settings, colours included; only the logo's size, its
 * chosen path and a set-aside postal code live in members. Controls in arrays are told apart by
 * index, so the numbers given while building must match those in the click handlers.
 */
#include "settings/frmSetup.h"

#include "customers/frmNewCustomer.h"
#include "invoice/frmInvoice.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Twips.h"
#include "platform/host/Host.h"
#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"
#include "printing/InvoicePrinting.h"
#include "settings/BusinessData.h"
#include "settings/PhoneSettings.h"
#include "settings/SettingsFiles.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/WebLinks.h"
#include "shell/frmStartup.h"
#include "shell/DataContext.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

namespace orvane {

using CommonDiskRoutines::FileExists;
using KeyFilters::QuoteKeyFilter;

namespace {

// Most windows keep their layout under the program's name.
const QString kLayoutKey = executableName();
// These two captions are also the state of the address style: cmdAddress_Click compares the
// button's caption with kUsaStyle to learn which style is showing, so the button must carry one of
// these exact texts.
const QString kUsaStyle = frmSetup::UsaStyleCaption();
const QString kInternationalStyle = QStringLiteral("International Style Address");
const QString kCompanyLogo = settings::files::CompanyLogo();
const QString kLogoSettings = settings::files::LogoSettings();

// The picture types offered for the logo. The original's filter text was malformed (a
// pattern in parentheses, "*jpg" without its dot); this is what it meant.
const QString kLogoFilter = QStringLiteral(
    "Pictures|*.bmp;*.BMP;*.ico;*.ICO;*.cur;*.CUR;*.jpg;*.JPG;*.EMF|All|*.*");

// Design sizes in twips.
constexpr int kCityWidth = 3150;
// Wide enough for the two letters the USA style allows; the international style widens the same
// box to kInternationalWidth.
constexpr int kStateWidth = 390;
constexpr int kInternationalWidth = 5385;
constexpr int kImage2Design = 1500;
constexpr int kImage2Cleared = 1440;
// 1440 twips are one inch. This is the logo's size until a stored one is read, and again when the
// stored one cannot be read.
constexpr int kLogoDesign = 1440;
// The wrap arithmetic of the spinners can reach 1849 twips; the frame keeps room for it.
constexpr int kLogoRoom = 1850;

// The first entry is also the default rate: FillTaxLists selects index 0, and LoadTaxSettings
// leaves the rates alone when there is no tax file. The list offers both decimal signs.
const QStringList& rateList()
{
    static const QStringList rates = {"4.0", "5.0", "6.0", "7.0", "5,0", "6,0", "7,0"};
    return rates;
}

// FillTaxLists copies these into both heading boxes and then adds one more heading to the second
// box only.
const QStringList& headingList()
{
    static const QStringList headings = {"Sales Tax", "County Tax",     "Tax", "Taxes",
                                         "VAT Tax",   "Provincial Tax", "GST"};
    return headings;
}

// Kept in one place because the amount boxes are compared with this text as well as filled with
// it; a zero written in another form would not be recognised in txtGradulated_KeyDown.
QString currencyZero() { return formatCurrency(Currency()); }

// The supplier pages of the "Order Forms" menu, in menu order. An entry without a
// question opens its page at once; the others open it on any answer but No.
struct OrderFormEntry {
    // The control name of the menu item, as opposed to the caption the user sees.
    const char* name;
    const char* caption;
    // True hangs the item under the "Deluxe Business Forms" submenu, false directly under "Order
    // Forms".
    bool underDeluxe;
    // A null question means that the page opens without asking; the title is then null too and is
    // not read.
    const char* question;
    const char* title;
    ApplicationRoutines::SupplierPage page;
};

// The position in this table is the number that the menu items pass to orderForm, so a new row
// needs no other change here than a page of its own. Rows under Deluxe and rows outside it share
// one numbering.
const OrderFormEntry kOrderForms[] = {
    {"mnuChecks", "Checks and Envelopes", true,
     "The Orvane check-writing program prints on these Deluxe models:\n"
     "Check SSLM102 and Envelope 92500\n"
     "Click YES to Connect",
     "Connect to Deluxe", ApplicationRoutines::SupplierPage::LaserChecks},
    {"mnuDepositSlips", "Deposit Slips", true, nullptr, nullptr,
     ApplicationRoutines::SupplierPage::DepositSlips},
    {"mnuPlainPaper", "Plain Paper", false,
     "Use Plain Paper for Reports (etc)\n"
     "Click Yes to connect to a Supplier",
     "Order Paper", ApplicationRoutines::SupplierPage::CopyPaper},
    {"mnuPerforatedPaper", "Perforated Paper", false,
     "Perforated Response Paper is used to create\n"
     "Invoices with a remittance Slip\n"
     "Click Yes to connect to a Supplier",
     "Order Paper", ApplicationRoutines::SupplierPage::PerforatedPaper},
    {"mnuProposalSets", "Proposal Sets", false,
     "Graytex offers 2 and 3 part carbonless paper\n"
     "Suitable for creating a Proposal Form on which\n"
     "information can be hand written as well as printed\n"
     "Connect to Graytex Now",
     "Order Graytex Forms", ApplicationRoutines::SupplierPage::CarbonlessSets},
    {"mnuMailingLabels", "Mailing Labels", false,
     "30 to a Page Mailing Labels\n"
     "Click Yes to connect to a Supplier",
     "Order Paper", ApplicationRoutines::SupplierPage::AddressLabels},
    {"mnuShippingLabels", "Shipping Labels", false, "Click YES to Connect to a Supplier",
     "Order Labels", ApplicationRoutines::SupplierPage::ShippingLabels},
};

// The one place where a failed save is put into words. The file name and the reason both come from
// the exception, so a saver only has to let it through.
void reportSaveFailure(const settings::SettingsWriteError& failure)
{
    program().host().message(QStringLiteral("The settings could not be saved in ")
                                 + failure.fileName() + QStringLiteral(".\n")
                                 + failure.description(),
                             programTitle(), MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

// Red sits in the lowest byte, then green, then blue: 255 is pure red, 65280 pure green and
// 16711680 pure blue. QColor's own rgb() value has red and blue the other way round, so the two
// must not be mixed.
QColor colorFromLong(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of colorFromLong. The alpha part is dropped, so the result lies between 0 and
// 0xFFFFFF, the range ReadPrintColors accepts.
qint32 longFromColor(const QColor& color)
{
    return qint32(color.red()) | (qint32(color.green()) << 8) | (qint32(color.blue()) << 16);
}

frmSetup::frmSetup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSetup"), registry, host)
{
}

// ---- Building the window ----------------------------------------------------------------

void frmSetup::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Orvane Invoicer Setup"));
    auto* column = new QVBoxLayout(client);

    // The pages get their indices from the order of the addPage calls: Business Info is 0 and Logo
    // is 3, which the setTab call further down relies on.
    c().tabInfo = new TabControl(client);
    c().tabInfo->setObjectName(QStringLiteral("tabInfo"));
    column->addWidget(c().tabInfo, 1);
    buildBusinessPage(c().tabInfo->addPage(QStringLiteral("Business Info")));
    buildHelpPage(c().tabInfo->addPage(QStringLiteral("Setup Help")));
    buildOptionsPage(c().tabInfo->addPage(QStringLiteral("Options")));
    buildLogoPage(c().tabInfo->addPage(QStringLiteral("Logo")));

    auto* bottom = new QHBoxLayout;
    // Index 0 is the arrow that turns the main tabs; buildOptionsPage adds index 1 for the inner
    // ones.
    auto& advance = c().Image1.add(0, new ImageBox(client));
    advance.setStandardPicture(QStyle::SP_ArrowForward);
    advance.setToolTipText(QStringLiteral("Toggles the Tab Selection"));
    advance.setAccessibleName(QStringLiteral("Advances Main Tab"));
    bottom->addWidget(&advance);
    bottom->addWidget(new Label(client, {}, QStringLiteral("Advances Main Tab -->")));
    bottom->addStretch(1);
    c().cmdQuit = new CommandButton(client, QStringLiteral("cmdQuit"),
                                  QStringLiteral("&Save Settings / Return to Menu"));
    c().cmdQuit->setToolTipText(QStringLiteral("Returns to Main Menu"));
    bottom->addWidget(c().cmdQuit);
    column->addLayout(bottom);

    buildOrderFormsMenu();
    // At the first start the window opens on the Logo page; later it stays as it was left.
    c().tabInfo->setTab(3);
    // Comes after the pages and the menu, because it goes through controls that the build
    // functions have to create first.
    wireEvents();
    window()->resize(860, 600);
}

// Lays out the nine business boxes, one to a grid row. The index of a box is also the index of its
// field in BuildBusiness and Form_Activate, so the captions cannot be reordered on their own.
QWidget* frmSetup::buildBusinessPage(QWidget* page)
{
    static const char* const captions[9] = {
        "Company Name", "Address 1", "Address 2", "City", "State", "Postal Zip Code",
        "Telephone", "Fax No,email or Web", "FEIN, VAT, ABN"};
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < 9; ++i) {
        auto& label = c().lblAddress.add(i, new Label(page, {}, QString::fromLatin1(captions[i])));
        auto& box = c().txtBusiness.add(i, new TextBox(page));
        label.setBuddy(&box);
        label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box.setFixedWidth(twipsToPixelsX(kInternationalWidth));
        grid->addWidget(&label, i, 0);
        // The postal code box is held back here, because it shares its row with the warning label
        // and goes into a layout of its own below.
        if (i != 5)
            grid->addWidget(&box, i, 1, Qt::AlignLeft);
    }
    // These widths and lengths are those of the USA style and replace the common width set in the
    // loop. cmdAddress_Click changes the ones for boxes 3 and 4 when the style changes.
    c().txtBusiness(3).setFixedWidth(twipsToPixelsX(kCityWidth));
    c().txtBusiness(4).setFixedWidth(twipsToPixelsX(kStateWidth));
    c().txtBusiness(4).setMaxLength(2);
    c().txtBusiness(5).setFixedWidth(twipsToPixelsX(1500));
    c().txtBusiness(5).setMaxLength(10);
    c().txtBusiness(6).setFixedWidth(twipsToPixelsX(1800));
    c().txtBusiness(6).setMaxLength(12);

    c().lblPostal = new Label(page, QStringLiteral("lblPostal"),
                            QStringLiteral("Postal Code is Mandatory"));
    // Shown and hidden by cmdAddress_Click together with the style, since the code is asked for in
    // the USA style only.
    c().lblPostal->setVisible(false);
    auto* postalRow = new QHBoxLayout;
    postalRow->addWidget(&c().txtBusiness(5));
    postalRow->addWidget(c().lblPostal);
    postalRow->addStretch(1);
    grid->addLayout(postalRow, 5, 1);

    // This caption is just a start value; SetAddressStyle sets it anew from the stored data when
    // the window loads.
    c().cmdAddress = new CommandButton(page, QStringLiteral("cmdAddress"), kUsaStyle);
    grid->addWidget(c().cmdAddress, 9, 1, Qt::AlignLeft);

    auto* images = new QHBoxLayout;
    c().Image4 = new ImageBox(page, QStringLiteral("Image4"));
    c().Image4->setStandardPicture(QStyle::SP_DialogResetButton);
    c().Image4->setToolTipText(QStringLiteral("Clear All business Data"));
    c().Image4->setAccessibleName(QStringLiteral("Clear All business Data"));
    c().Image5 = new ImageBox(page, QStringLiteral("Image5"));
    c().Image5->setStandardPicture(QStyle::SP_BrowserReload);
    c().Image5->setToolTipText(QStringLiteral("Reload Business Data"));
    c().Image5->setAccessibleName(QStringLiteral("Reload Business Data"));
    images->addWidget(c().Image4);
    images->addWidget(c().Image5);
    images->addStretch(1);
    grid->addLayout(images, 10, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(11, 1);
    return page;
}

void frmSetup::buildHelpPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* help = new Label(page, QStringLiteral("lblSetupHelp"),
        QStringLiteral(
            "Business Info: enter your company's name, address and telephone as they are to "
            "appear on your invoices. Name and Telephone are required. Choose the USA or the "
            "International address style with the button below the boxes.\n\n"
            "Options - Printing: the colours of the invoice borders and text, the print font, "
            "whether to print in colour and whether invoices carry a remittance slip (use "
            "perforated paper for it).\n\n"
            "Options - Taxation: the headings and rates of one or two taxes, which kinds of "
            "invoice lines are taxed, and the graduated tax scheme for international users.\n\n"
            "Options - Phone and Modem: the port of the modem used to dial customers and "
            "whether caller ID is used.\n\n"
            "Logo: copy your logo picture into the program's folder, choose it with Find, "
            "size it, then press Store.\n\n"
            "When you are done, click \"Save Settings / Return to Menu\"."));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(help);
    column->addStretch(1);
}

void frmSetup::buildOptionsPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    // The inner tabs count on their own from 0, so Form_Activate can return to Printing without
    // touching the main tabs.
    c().SSTab2 = new TabControl(page);
    c().SSTab2->setObjectName(QStringLiteral("SSTab2"));
    column->addWidget(c().SSTab2, 1);
    buildPrintingPage(c().SSTab2->addPage(QStringLiteral("Printing")));
    buildTaxationPage(c().SSTab2->addPage(QStringLiteral("Taxation")));
    buildPhonePage(c().SSTab2->addPage(QStringLiteral("Phone and Modem")));

    auto* row = new QHBoxLayout;
    // Index 1 makes Image1_Click advance the inner tabs instead of the main ones.
    auto& advance = c().Image1.add(1, new ImageBox(page));
    advance.setStandardPicture(QStyle::SP_ArrowForward);
    advance.setToolTipText(QStringLiteral("Toggles the Sub-Tab Selection"));
    advance.setAccessibleName(QStringLiteral("Advance Sub Tab"));
    row->addWidget(&advance);
    row->addWidget(new Label(page, {}, QStringLiteral("Advance Sub Tab  --->")));
    row->addStretch(1);
    column->addLayout(row);
}

void frmSetup::buildPrintingPage(QWidget* page)
{
    auto* columns = new QHBoxLayout(page);
    auto* grid = new QGridLayout;
    columns->addLayout(grid, 1);

    // A swatch is a locked text box that shows a colour as its background. That background is the
    // setting itself: setBackColor writes it, and BorderColor and TextColor read it back when the
    // settings are saved.
    const auto swatch = [page](const QString& name, const QString& what) {
        auto* box = new TextBox(page, name);
        box->setLocked(true);
        box->setTabStop(false);
        box->setAccessibleName(what);
        box->setFixedWidth(twipsToPixelsX(1200));
        return box;
    };
    int row = 0;
    // Adds one row with caption, current value and Change button. The index given here is the one
    // cmdChange_Click switches on: 0 for the border, 1 for the text, 2 for the font. The row
    // counter is captured by reference and moves on with each call.
    const auto addChoice = [&](const QString& caption, QWidget* shown, int index) {
        auto* label = new Label(page, {}, caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
        grid->addWidget(shown, row, 1);
        auto& change = c().cmdChange.add(index, new CommandButton(page, {}, QStringLiteral("Change")));
        change.setAccessibleName(QStringLiteral("Change ") + caption);
        grid->addWidget(&change, row, 2);
        ++row;
    };
    c().txtBorders = swatch(QStringLiteral("txtBorders"), QStringLiteral("Border / Frame Color"));
    addChoice(QStringLiteral("Border / Frame Color"), c().txtBorders, 0);
    c().txtData = swatch(QStringLiteral("txtData"), QStringLiteral("Text Color"));
    addChoice(QStringLiteral("Text Color"), c().txtData, 1);
    // The caption of this label is where the font name is kept; SavePrintColors reads it from
    // here.
    c().lblFont = new Label(page, QStringLiteral("lblFont"), QStringLiteral("Font shows Here"));
    c().lblFont->setToolTipText(QStringLiteral("Select a print FONT, not size"));
    c().lblFont->setFrameShape(QFrame::StyledPanel);
    addChoice(QStringLiteral("Print Font"), c().lblFont, 2);

    auto* colorRow = new QHBoxLayout;
    c().ckColor = new CheckBox(page, QStringLiteral("ckColor"), QStringLiteral("Print"));
    c().ckColor->setAccessibleName(QStringLiteral("Print in Color"));
    colorRow->addWidget(c().ckColor);
    colorRow->addWidget(new Label(page, {}, QStringLiteral("in")));
    colorRow->addWidget(new Label(page, {}, QStringLiteral("Color")));
    colorRow->addStretch(1);
    grid->addLayout(colorRow, row++, 1, 1, 2);

    auto* copiesLabel = new Label(page, {}, QStringLiteral("Print Copies"));
    copiesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The list stops at 5, but the box can be typed in, so SavePrintColors checks the number again
    // and takes up to 255.
    c().cboCopies = new ComboBox(page, QStringLiteral("cboCopies"), ComboBox::DropdownCombo);
    for (int copies = 1; copies <= 5; ++copies)
        c().cboCopies->AddItem(QString::number(copies));
    c().cboCopies->setFixedWidth(twipsToPixelsX(900));
    copiesLabel->setBuddy(c().cboCopies);
    grid->addWidget(copiesLabel, row, 0);
    grid->addWidget(c().cboCopies, row++, 1, Qt::AlignLeft);
    grid->setRowStretch(row, 1);

    auto* forms = new QVBoxLayout;
    columns->addLayout(forms, 1);
    auto* document = new Frame(page, QStringLiteral("fraDocument"),
                               QStringLiteral("Invoice Document Form"));
    auto* documentRows = new QGridLayout(document);
    c().optPlain = new OptionButton(document, QStringLiteral("optPlain"),
                                  QStringLiteral("No Remittance Slip"));
    c().optReturn = new OptionButton(document, QStringLiteral("optReturn"),
                                   QStringLiteral("Print Remittance Slip "));
    documentRows->addWidget(c().optPlain, 0, 0);
    documentRows->addWidget(new Label(document, {}, QStringLiteral("(use plain paper)")), 0, 1);
    documentRows->addWidget(c().optReturn, 1, 0);
    documentRows->addWidget(new Label(document, {}, QStringLiteral("(use perfed paper)")), 1, 1);
    forms->addWidget(document);
    auto* envelope = new Frame(page, QStringLiteral("fraEnvelope"),
                               QStringLiteral("Mailing Envelope"));
    auto* envelopeRows = new QVBoxLayout(envelope);
    envelopeRows->addWidget(new Label(envelope, {}, QStringLiteral("Deluxe Form # 92500")));
    envelopeRows->addWidget(new Label(envelope, {}, QStringLiteral("Click Order Forms (above)")));
    forms->addWidget(envelope);
    forms->addStretch(1);
}

void frmSetup::buildTaxationPage(QWidget* page)
{
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);

    // Builds one tax frame. The two combo boxes are passed as references to the pointers that keep
    // them, so the lambda fills in the window's own controls. It returns the grid so that the
    // caller can add a row below heading and rate.
    const auto taxFrame = [&](const QString& name, const QString& caption, ComboBox*& heading,
                              const QString& headingName, ComboBox*& rate,
                              const QString& rateName) {
        auto* frame = new Frame(page, name, caption);
        auto* grid = new QGridLayout(frame);
        heading = new ComboBox(frame, headingName, ComboBox::DropdownCombo);
        rate = new ComboBox(frame, rateName, ComboBox::DropdownCombo);
        rate->setFixedWidth(twipsToPixelsX(1100));
        auto* headingLabel = new Label(frame, {}, QStringLiteral("Tax Heading"));
        auto* rateLabel = new Label(frame, {}, QStringLiteral("Tax Rate (%)"));
        headingLabel->setBuddy(heading);
        rateLabel->setBuddy(rate);
        grid->addWidget(headingLabel, 0, 0);
        grid->addWidget(heading, 0, 1);
        grid->addWidget(rateLabel, 1, 0);
        grid->addWidget(rate, 1, 1, Qt::AlignLeft);
        left->addWidget(frame);
        return grid;
    };
    taxFrame(QStringLiteral("fraPrimaryTax"), QStringLiteral("Primary Tax"), c().cboTaxHeading1,
             QStringLiteral("cboTaxHeading1"), c().cboRate1, QStringLiteral("cboRate1"));
    // Hidden and placed in no layout, yet still needed: it carries the apply1st value from
    // LoadTaxSettings to SaveTaxSettings, so that a stored value survives a save.
    c().ckApply1stTax = new CheckBox(page, QStringLiteral("ckApply1stTax"),
                                   QStringLiteral("Apply 1st Tax to Invoices"));
    c().ckApply1stTax->setVisible(false);
    QGridLayout* second = taxFrame(QStringLiteral("fraSecondaryTax"),
                                   QStringLiteral("Secondary Tax"), c().cboTaxHeading2,
                                   QStringLiteral("cboTaxHeading2"), c().cboRate2,
                                   QStringLiteral("cboRate2"));
    c().ckApply2ndTax = new CheckBox(page, QStringLiteral("ckApply2ndTax"),
                                   QStringLiteral("Apply 2nd Tax to Invoices"));
    // Row 2 is free, because taxFrame uses row 0 for the heading and row 1 for the rate.
    second->addWidget(c().ckApply2ndTax, 2, 1);
    c().ckApplyGraduated = new CheckBox(page, QStringLiteral("ckApplyGraduated"),
                                      QStringLiteral("Apply Graduated Tax Scheme"));
    left->addWidget(c().ckApplyGraduated);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    auto* kinds = new Frame(page, QStringLiteral("fraTaxable"), QStringLiteral("Taxable Entries"));
    auto* kindRows = new QVBoxLayout(kinds);
    c().ckSalesItems = new CheckBox(kinds, QStringLiteral("ckSalesItems"),
                                  QStringLiteral("Tax Inventoried Sales  Items"));
    c().ckServices = new CheckBox(kinds, QStringLiteral("ckServices"), QStringLiteral("Tax Services"));
    c().ckLabor = new CheckBox(kinds, QStringLiteral("ckLabor"), QStringLiteral("Tax Labor"));
    c().ckCustom = new CheckBox(kinds, QStringLiteral("ckCustom"),
                              QStringLiteral("Tax Custom Sales  Items"));
    // The casts give the list a single element type; pointers to different classes could not be
    // deduced as one initializer list.
    for (QWidget* box : {static_cast<QWidget*>(c().ckSalesItems), static_cast<QWidget*>(c().ckServices),
                         static_cast<QWidget*>(c().ckLabor), static_cast<QWidget*>(c().ckCustom)})
        kindRows->addWidget(box);
    auto* note = new Label(kinds, {}, QStringLiteral(
        "Tax is applied to entries on an invoice based upon these selections."));
    note->setWordWrap(true);
    kindRows->addWidget(note);
    right->addWidget(kinds);

    // Index 0 opens the frame and stays outside it. Indices 1 and 2, for closing and clearing, are
    // added inside the frame and vanish with it.
    auto& view = c().cmdGraduatedTax.add(0, new CommandButton(page, {},
        QStringLiteral("View/Create a Graduated Tax Scheme")));
    view.setToolTipText(QStringLiteral("International Users only"));
    right->addWidget(&view, 0, Qt::AlignLeft);

    c().fraGraduated = new Frame(page, QStringLiteral("fraGraduated"),
                               QStringLiteral("Graduated Tax Levels"));
    auto* levels = new QGridLayout(c().fraGraduated);
    auto* upTo = new Label(c().fraGraduated, {},
                           QStringLiteral("Apply Primary Tax Rate to all Sales up to  a Total of:"));
    upTo->setWordWrap(true);
    // Index 0 is the limit for the primary rate and index 1 the surcharge; the loader, the saver
    // and acceptGraduatedAmounts use the same numbers.
    auto& threshold = c().txtGradulated.add(0, new TextBox(c().fraGraduated));
    threshold.setToolTipText(QStringLiteral("Max amount of primary rate"));
    threshold.setFixedWidth(twipsToPixelsX(1500));
    upTo->setBuddy(&threshold);
    levels->addWidget(upTo, 0, 0);
    levels->addWidget(&threshold, 0, 1);
    levels->addWidget(new Label(c().fraGraduated, {},
                                QStringLiteral("Apply Secondary Tax Rate when exceeded")), 1, 0, 1, 2);
    levels->addWidget(new Label(c().fraGraduated, {},
                                QStringLiteral("when Primary Amount is exceeded")), 2, 0, 1, 2);
    auto* surchargeLabel = new Label(c().fraGraduated, {}, QStringLiteral("Apply a Surcharge of:"));
    auto& surcharge = c().txtGradulated.add(1, new TextBox(c().fraGraduated));
    surcharge.setToolTipText(QStringLiteral("Flat surcharge when 1st total is exceeded"));
    surcharge.setFixedWidth(twipsToPixelsX(1500));
    surchargeLabel->setBuddy(&surcharge);
    levels->addWidget(surchargeLabel, 3, 0);
    levels->addWidget(&surcharge, 3, 1);
    levels->addWidget(&c().cmdGraduatedTax.add(1, new CommandButton(c().fraGraduated, {},
        QStringLiteral("Save Graduated Tax Scheme and Close Window"))), 4, 0, 1, 2);
    levels->addWidget(&c().cmdGraduatedTax.add(2, new CommandButton(c().fraGraduated, {},
        QStringLiteral("Clear/Redo"))), 5, 0, 1, 2, Qt::AlignLeft);
    // Shown by the first graduated tax button, or by acceptGraduatedAmounts when an amount is
    // refused and the user has to see it.
    c().fraGraduated->setVisible(false);
    right->addWidget(c().fraGraduated);
    right->addStretch(1);
}

void frmSetup::buildPhonePage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    c().ckPhone = new CheckBox(page, QStringLiteral("ckPhone"),
        QStringLiteral("A Phone is Daisy-Chained  downstream from the Computer"));
    column->addWidget(c().ckPhone);

    auto* portRow = new QHBoxLayout;
    auto* before = new Label(page, {}, QStringLiteral("Modem is connected to"));
    // Shows the port that landModemSearch settled on, which may be filled in some time after the
    // page is built.
    c().txtModemPort = new TextBox(page, QStringLiteral("txtModemPort"));
    c().txtModemPort->setFixedWidth(twipsToPixelsX(600));
    before->setBuddy(c().txtModemPort);
    portRow->addWidget(before);
    portRow->addWidget(c().txtModemPort);
    portRow->addWidget(new Label(page, {}, QStringLiteral("COM Port #")));
    portRow->addStretch(1);
    column->addLayout(portRow);
    column->addWidget(new Label(page, {},
                                QStringLiteral("(Used to auto-dial Customers, Technicians, etc)")));

    c().ckCallerID = new CheckBox(page, QStringLiteral("ckCallerID"), QStringLiteral("Using Caller ID"));
    c().ckCallerID->setToolTipText(QStringLiteral("Modem MUST support this feature"));
    column->addWidget(c().ckCallerID);
    c().lblCallid = new Label(page, QStringLiteral("lblCallid"),
        QStringLiteral("Modem Supports Caller ID  Check with your Phone Co for support for this "
                       "feature"));
    c().lblCallid->setWordWrap(true);
    // Follows the caller-id box: LoadCallerIdSetting sets it after reading the file, and
    // ckCallerID_Click on later changes.
    c().lblCallid->setVisible(false);
    column->addWidget(c().lblCallid);
    column->addStretch(1);
}

void frmSetup::buildLogoPage(QWidget* page)
{
    auto* columns = new QHBoxLayout(page);

    auto* disk = new QVBoxLayout;
    disk->addWidget(new Label(page, {}, QStringLiteral("Image on Disk")));
    c().Image2 = new ImageBox(page, QStringLiteral("Image2"));
    c().Image2->setStretch(true);
    c().Image2->setFrameShape(QFrame::StyledPanel);
    c().Image2->setAccessibleName(QStringLiteral("Image on Disk"));
    // Has to come after Image2 is created, since setImage2Size works on that control. The same
    // holds for setImage3Size below.
    setImage2Size(kImage2Design, kImage2Design);
    disk->addWidget(c().Image2);
    auto* buttons = new QHBoxLayout;
    const char* const captions[3] = {"Find", "&Store", "&Clear"};
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(&c().cmdLogo.add(i, new CommandButton(page, {},
                                                               QString::fromLatin1(captions[i]))));
    // Store stays off until Find has loaded a picture, and goes off again once that picture is
    // stored.
    c().cmdLogo(1).setEnabled(false);
    buttons->addStretch(1);
    disk->addLayout(buttons);
    auto* steps = new Label(page, {}, QStringLiteral(
        "Copy your logo picture file into the program's folder first, then choose it with "
        "Find.\n\nPress \"Store\" to keep it: the logo is not saved by \"Save Settings / "
        "Return to Menu\"."));
    steps->setWordWrap(true);
    disk->addWidget(steps);
    disk->addStretch(1);
    columns->addLayout(disk, 1);

    c().Frame3 = new Frame(page, QStringLiteral("Frame3"), QStringLiteral("LOGO Sizing"));
    auto* sizing = new QGridLayout(c().Frame3);
    sizing->addWidget(new Label(c().Frame3, {}, QStringLiteral("Adjusted Logo")), 0, 0);
    // The adjusted logo lies free in a holder of fixed size instead of in the grid, so the labels
    // and spinners beside it stay put while the picture grows and shrinks.
    auto* room = new QWidget(c().Frame3);
    room->setFixedSize(twipsToPixelsX(kLogoRoom), twipsToPixelsY(kLogoRoom));
    c().Image3 = new ImageBox(room, QStringLiteral("Image3"));
    c().Image3->setStretch(true);
    c().Image3->setFrameShape(QFrame::StyledPanel);
    c().Image3->setAccessibleName(QStringLiteral("Adjusted Logo"));
    setImage3Size(kLogoDesign, kLogoDesign);
    sizing->addWidget(room, 1, 0, 2, 1);

    // UpDown2 changes the width and UpDown1 the height; the numbers do not follow the order on the
    // page.
    c().UpDown2 = new UpDown(c().Frame3);
    c().UpDown2->setObjectName(QStringLiteral("UpDown2"));
    c().UpDown2->setAccessibleName(QStringLiteral("Logo width"));
    c().UpDown1 = new UpDown(c().Frame3);
    c().UpDown1->setObjectName(QStringLiteral("UpDown1"));
    c().UpDown1->setAccessibleName(QStringLiteral("Logo height"));
    sizing->addWidget(new Label(c().Frame3, {}, QStringLiteral("Width")), 1, 1);
    sizing->addWidget(c().UpDown2, 1, 2);
    sizing->addWidget(new Label(c().Frame3, {}, QStringLiteral("Height")), 2, 1);
    sizing->addWidget(c().UpDown1, 2, 2);
    // The sample button belongs to the same array as Find, Store and Clear but has index 5; 3 and
    // 4 are not used.
    sizing->addWidget(&c().cmdLogo.add(5, new CommandButton(c().Frame3, {},
                                                          QStringLiteral("Print Sample"))),
                      3, 0, 1, 3, Qt::AlignLeft);
    columns->addWidget(c().Frame3, 0, Qt::AlignTop);
}

void frmSetup::buildOrderFormsMenu()
{
    // The submenu is created before the loop, because rows of the table may hang their item on
    // either menu.
    c().mnuOrderForms = new Menu(menuBar(), QStringLiteral("mnuOrderForms"),
                               QStringLiteral("Order Forms"));
    auto* deluxe = new Menu(*c().mnuOrderForms, QStringLiteral("mnuDeluxe"),
                            QStringLiteral("Deluxe Business Forms"));
    int entry = 0;
    for (const OrderFormEntry& form : kOrderForms) {
        auto* item = new Menu(form.underDeluxe ? *deluxe : *c().mnuOrderForms,
                              QString::fromLatin1(form.name), QString::fromLatin1(form.caption));
        // The number is captured by value, so the item keeps its own row although the counter
        // moves on.
        item->Click = [this, entry] { orderForm(entry); };
        ++entry;
    }
}

void frmSetup::wireEvents()
{
    c().cmdQuit->Click = [this] { cmdQuit_Click(); };
    c().cmdAddress->Click = [this] { cmdAddress_Click(); };
    // The index is copied into the handler under a new name. A structured binding cannot be
    // captured directly before C++20, and a reference to it would be dead once the loop is over.
    for (const auto& [index, image] : c().Image1)
        image->Click = [this, i = index] { Image1_Click(i); };
    c().Image4->Click = [this] { Image4_Click(); };
    c().Image5->Click = [this] { Image5_Click(); };
    for (const auto& [index, button] : c().cmdChange)
        button->Click = [this, i = index] { cmdChange_Click(i); };
    for (const auto& [index, button] : c().cmdGraduatedTax)
        button->Click = [this, i = index] { cmdGraduatedTax_Click(i); };
    for (const auto& [index, box] : c().cmdLogo)
        box->Click = [this, i = index] { cmdLogo_Click(i); };
    c().ckCallerID->Click = [this] { ckCallerID_Click(); };
    c().UpDown1->UpClick = [this] { UpDown1_UpClick(); };
    c().UpDown1->DownClick = [this] { UpDown1_DownClick(); };
    c().UpDown2->UpClick = [this] { UpDown2_UpClick(); };
    c().UpDown2->DownClick = [this] { UpDown2_DownClick(); };

    // Boxes whose text goes into a Write-format file refuse the double quote.
    const auto refuseQuote = [](TextBox* box) {
        // The filter gives its answer through the reference: whatever is stored in KeyAscii is the
        // key that goes on. The box pointer is captured by value, because the lambda's parameter
        // is gone by the time a key arrives.
        box->KeyPress = [box](int& KeyAscii) { KeyAscii = QuoteKeyFilter(KeyAscii, *box); };
    };
    for (const auto& [index, box] : c().txtBusiness)
        refuseQuote(box);
    refuseQuote(c().txtModemPort);
    for (const auto& [index, box] : c().txtGradulated) {
        refuseQuote(box);
        // The amount boxes get a second handler besides the quote filter, so that a zero gives way
        // to the first digit typed.
        box->KeyDown = [this, i = index](int& KeyCode, int Shift) {
            txtGradulated_KeyDown(i, KeyCode, Shift);
        };
    }
    for (ComboBox* combo : {c().cboTaxHeading1, c().cboTaxHeading2})
        combo->KeyPress = [combo](int& KeyAscii) { KeyAscii = QuoteKeyFilter(KeyAscii, *combo); };
    // The rates have a filter of their own in place of the plain quote filter used for the
    // headings.
    for (ComboBox* combo : {c().cboRate1, c().cboRate2})
        combo->KeyPress = [combo](int& KeyAscii) {
            KeyAscii = KeyFilters::RateKeyFilter(KeyAscii, *combo);
        };
    c().cboCopies->KeyPress = [this](int& KeyAscii) {
        // The quote filter runs first and its result goes through the digit filter, so a key has
        // to pass both.
        KeyAscii = KeyFilters::DigitKeyFilter(QuoteKeyFilter(KeyAscii, *c().cboCopies));
    };
}

void frmSetup::dropControls()
{
    // Resets the members that describe controls now gone. The sizes return to the design size that
    // buildLogoPage gives a new Image3, and a postal code set aside for the old box is not carried
    // into the new one.
    m_postalBeforeSwitch.clear();
    m_image3Width = kLogoDesign;
    m_image3Height = kLogoDesign;
}

// ---- Window events ----------------------------------------------------------------------

void frmSetup::Form_Load()
{
    // The order below matters. The business data comes before SetAddressStyle, which reads the
    // company's name and postal code, and the logo comes before its size, since SaveLogoSettings,
    // called when the size file is unreadable, does nothing without a picture.
    restoreLayout(kLayoutKey);
    ApplicationRoutines::LoadBusinessData();
    // This only starts the modem search, so loading the window does not wait for the ports;
    // Form_Activate waits for the result.
    ApplicationRoutines::LoadPhoneSettings();
    SetAddressStyle();
    LoadPrintColors();
    // Fills the lists and then loads the stored tax settings over them, so no separate call is
    // needed here.
    FillTaxLists();
    if (FileExists(kCompanyLogo))
        LoadCompanyLogo();
    // Without a size file the logo keeps the design size set when the page was built.
    if (FileExists(kLogoSettings))
        LoadLogoSettings();
    LoadSettings();
}

void frmSetup::Form_Activate()
{
    // The modem page shows the port the search settles on.
    ApplicationRoutines::WaitForModemSearch();
    // The boxes show the stored data again; a code typed before is given up with them.
    m_postalBeforeSwitch.clear();
    // The pointers stand in the order of the boxes, so position 5 is the postal code in both. The
    // texts must be in place before SetAddressStyle, which may set the code aside or clear it.
    const Program& p = program();
    const QString* stored[8] = {&p.data().company().CompanyName,     &p.data().company().CompanyAddress1, &p.data().company().CompanyAddress2,
                                &p.data().company().CompanyAddress3, &p.data().company().CompanyAddress4, &p.data().company().CompanyZip,
                                &p.data().company().CompanyPhone,    &p.data().company().CompanyContact};
    for (int i = 0; i < 8; ++i)
        txtBusiness()(i).setText(*stored[i]);
    SetAddressStyle();
    SSTab2().setTab(0);
    txtBusiness()(0).SetFocus();
}

void frmSetup::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    // The parameter has the same name as its type. Before :: only types and namespaces are looked
    // up, so the right side still means the enumeration. The layout is saved before ExitProgram,
    // while the window is still there to be measured.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmSetup::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The window has no grid, so there is no wheel hook to release.
    saveLayout(kLayoutKey);
}

// ---- Public procedures ------------------------------------------------------------------

void frmSetup::BuildBusiness()
{
    // Copies the shared company data into the nine boxes. The array pairs box and field by
    // position, so a field that moves here has to move in buildBusinessPage as well.
    const Program& p = program();
    const QString* stored[9] = {&p.data().company().CompanyName,     &p.data().company().CompanyAddress1, &p.data().company().CompanyAddress2,
                                &p.data().company().CompanyAddress3, &p.data().company().CompanyAddress4, &p.data().company().CompanyZip,
                                &p.data().company().CompanyPhone,    &p.data().company().CompanyContact,  &p.data().company().CompanyTaxId};
    for (int i = 0; i < 9; ++i)
        txtBusiness()(i).setText(*stored[i]);
}

bool frmSetup::SaveSettings()
{
    // Collects the general settings, which come from two windows: the discount rate and days are
    // read from the invoice window, the rest from this one. They share one file, so a save from
    // here also stores what the invoice window shows at that moment.
    settings::GeneralSettings s;
    s.taxSalesItems = ckSalesItems().Value();
    s.taxServices = ckServices().Value();
    s.taxLabor = ckLabor().Value();
    s.taxCustom = ckCustom().Value();
    s.graduated = ckApplyGraduated().Value();
    frmInvoice& invoice = program().frmInvoice();
    s.discountRate = invoice.cboDiscount().Text();
    s.discountDays = invoice.cboDays().Text();
    s.noRemittanceSlip = optPlain().Value();
    s.remittanceSlip = optReturn().Value();
    s.graduatedThreshold = txtGradulated()(0).Text();
    s.graduatedSurcharge = txtGradulated()(1).Text();
    // Unlike the other savers, this one reports its failure itself and answers false.
    // cmdQuit_Click therefore only stops and does not show a second message.
    try {
        settings::WriteGeneralSettings(s);
    } catch (const settings::SettingsWriteError& failure) {
        reportSaveFailure(failure);
        return false;
    }
    // Read back after the write, so that both windows show what the file now holds.
    LoadSettings();
    return true;
}

qint32 frmSetup::BorderColor()
{
    // The background of the swatch is the stored colour; no member holds a copy of it.
    return longFromColor(txtBorders().editor()->palette().color(QPalette::Base));
}

qint32 frmSetup::TextColor()
{
    return longFromColor(txtData().editor()->palette().color(QPalette::Base));
}

void frmSetup::setImage3Size(double width, double height)
{
    // The size is kept in twips beside the control, because pixels are coarser. At 96 dots per
    // inch a pixel is 15 twips, so 1390 twips shows as about 93 pixels, and reading that back
    // would give 1395.
    m_image3Width = width;
    m_image3Height = height;
    Image3().setFixedSize(twipsToPixelsX(int(std::lround(width))),
                          twipsToPixelsY(int(std::lround(height))));
}

void frmSetup::setImage2Size(int width, int height)
{
    Image2().setFixedSize(twipsToPixelsX(width), twipsToPixelsY(height));
}

void frmSetup::setBackColor(TextBox& swatch, qint32 color)
{
    QWidget* editor = swatch.editor();
    // Works on a copy of the palette and changes only the background role, so the editor's other
    // colours stay.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, colorFromLong(color));
    editor->setPalette(palette);
}

// ---- Save sequence ----------------------------------------------------------------------

void frmSetup::cmdQuit_Click()
{
    // Boxes 0 and 6 are the name and the telephone. The test comes first, so nothing has been
    // written when it fails.
    if (txtBusiness()(0).Text().isEmpty() || txtBusiness()(6).Text().isEmpty()) {
        host().message(QStringLiteral("Name and Telephone are Required"),
                       QStringLiteral("Missing Name or Telphone"));
        txtBusiness()(0).SetFocus();
        return;
    }
    // Every invoice reads the graduated amounts: a text that is not money is refused here
    // too, rather than stored and read as nothing.
    if (!acceptGraduatedAmounts())
        return;
    try {
        // The savers run one after another and the first failure ends the sequence. Files written
        // before it keep their new contents, and a second try writes them again from the same
        // boxes.
        ApplicationRoutines::SaveBusinessData();
        if (!SaveSettings())
            return;
        SavePrintColors();
        SaveLogoSettings();
        ApplicationRoutines::SavePhoneSettings();
        SaveTaxSettings();
    } catch (const settings::SettingsWriteError& failure) {
        // The window stays open, so the user can put things right and save again.
        reportSaveFailure(failure);
        return;
    }
    // Reached only when the whole sequence went through. The window is hidden rather than
    // unloaded, so its controls keep their values for the next visit.
    Hide();
    program().frmStartup().Show();
}

// ---- Address style ----------------------------------------------------------------------

void frmSetup::cmdAddress_Click()
{
    // Switches from the style showing to the other one and adapts labels, box widths and lengths.
    // SetAddressStyle calls it as well, so it has to work before the window is on the screen.
    ControlArray<Label>& labels = lblAddress();
    ControlArray<TextBox>& boxes = txtBusiness();
    if (cmdAddress().Caption() == kUsaStyle) {
        cmdAddress().setCaption(kInternationalStyle);
        lblPostal().setVisible(false);
        labels(3).setCaption(QStringLiteral("Address 3"));
        labels(4).setCaption(QStringLiteral("Address 4"));
        labels(5).setVisible(false);
        boxes(5).setVisible(false);
        // Kept for the switch back, so that trying the other style loses no typed code.
        m_postalBeforeSwitch = boxes(5).Text();
        // An empty code goes with the international style: when a name is stored without a code,
        // SetAddressStyle chooses that style.
        boxes(5).setText(QString());
        boxes(3).setFixedWidth(twipsToPixelsX(kInternationalWidth));
        boxes(4).setFixedWidth(twipsToPixelsX(kInternationalWidth));
        // Box 4 changes from a two-letter state to a full address line, so the limit of 2 has to
        // go.
        boxes(4).setMaxLength(55);
        // The customer window keeps a flag of its own for the style, so it is set in both branches
        // to stay in step with this button.
        program().frmNewCustomer().USAStyle = false;
    } else {
        program().frmNewCustomer().USAStyle = true;
        lblPostal().setVisible(true);
        cmdAddress().setCaption(kUsaStyle);
        labels(3).setCaption(QStringLiteral("City"));
        labels(4).setCaption(QStringLiteral("State"));
        labels(5).setVisible(true);
        boxes(5).setVisible(true);
        // A code set aside by the switch to the other style wins over the stored one. If 90210 was
        // typed but not saved, switching there and back shows 90210 again; with nothing set aside,
        // the stored code returns.
        boxes(5).setText(m_postalBeforeSwitch.isEmpty() ? dataContext().company().CompanyZip
                                                         : m_postalBeforeSwitch);
        m_postalBeforeSwitch.clear();
        // Form_Load gets here through SetAddressStyle before the window is shown, and the focus is
        // moved only once it is visible.
        if (isVisible())
            boxes(5).SetFocus();
        boxes(4).setFixedWidth(twipsToPixelsX(kStateWidth));
        boxes(4).setMaxLength(2);
        boxes(3).setFixedWidth(twipsToPixelsX(kCityWidth));
    }
}

void frmSetup::SetAddressStyle()
{
    // Chooses the style by setting the caption to the opposite of what is wanted and letting
    // cmdAddress_Click switch over. A name with the code 90210 gets the international caption and
    // ends in the USA style; a name without a code gets the USA caption and ends in the
    // international one.
    const QString& name = dataContext().company().CompanyName;
    const QString& zip = dataContext().company().CompanyZip;
    if (name.isEmpty() && zip.isEmpty())
        cmdAddress().setCaption(kInternationalStyle);
    // A numeric code asks for the USA style even when no name is stored.
    if (isNumber(zip))
        cmdAddress().setCaption(kInternationalStyle);
    // Tested last so that it overrides the lines above: once there is a name, only an empty or
    // filled code decides.
    if (!name.isEmpty())
        cmdAddress().setCaption(zip.isEmpty() ? kUsaStyle : kInternationalStyle);
    cmdAddress_Click();
}

// ---- Pages and business boxes -----------------------------------------------------------

void frmSetup::Image1_Click(int Index)
{
    // The remainder leads from the last page back to the first: with four main pages, page 3 goes
    // to (3 + 1) % 4 = 0.
    if (Index == 0)
        tabInfo().setTab((tabInfo().Tab() + 1) % tabInfo().Tabs());
    else if (Index == 1)
        SSTab2().setTab((SSTab2().Tab() + 1) % SSTab2().Tabs());
}

void frmSetup::Image4_Click()
{
    const MsgAnswer answer = host().message(
        QStringLiteral("Do you want to reset (clear)all Business Data?"),
        QStringLiteral("Reset Business Data"), MsgButtons::YesNo, MsgIcon::Question);
    if (answer != MsgAnswer::Yes)
        return;
    // Only the boxes are emptied. Nothing is written here, and cmdQuit_Click refuses to save until
    // a name and a telephone are entered again.
    for (const auto& [index, box] : txtBusiness())
        box->setText(QString());
    txtBusiness()(0).SetFocus();
}

void frmSetup::Image5_Click()
{
    ApplicationRoutines::LoadBusinessData();
}

// ---- Colours and font -------------------------------------------------------------------

void frmSetup::cmdChange_Click(int Index)
{
    // The dialog belongs to the start window and is shared with the logo page, so its options are
    // set again before use.
    CommonDialog& dialog = program().frmStartup().dlgPrint();
    // With this on, Cancel arrives as a RuntimeError. The lines after a Show call are then
    // skipped, and the old colour or font stays.
    dialog.setCancelError(true);
    try {
        if (Index == 0 || Index == 1) {
            TextBox& swatch = Index == 0 ? txtBorders() : txtData();
            // The dialog opens on the current colour, so pressing OK without a choice changes
            // nothing.
            dialog.setColor(colorFromLong(Index == 0 ? BorderColor() : TextColor()));
            dialog.ShowColor();
            setBackColor(swatch, longFromColor(dialog.Color()));
        } else if (Index == 2) {
            dialog.setFontName(lblFont().Caption());
            dialog.ShowFont();
            lblFont().setCaption(dialog.FontName());
        }
    } catch (const RuntimeError&) {
        // Cancel, or a dialog that failed: the setting stays as it was.
    }
}

// ---- Graduated tax ----------------------------------------------------------------------

void frmSetup::cmdGraduatedTax_Click(int Index)
{
    ControlArray<TextBox>& boxes = txtGradulated();
    switch (Index) {
    case 0:
        fraGraduated().setVisible(true);
        boxes(0).SetFocus();
        break;
    case 1:
        // On a refused amount the frame stays open with the focus in the box concerned.
        if (!acceptGraduatedAmounts())
            return;
        // A limit of zero leaves no sales for the primary rate, so the graduated scheme is
        // switched off instead of being applied from the first amount on.
        if (parseAmount(boxes(0).Text()) == Currency())
            ckApplyGraduated().setValue(0);
        // This closes the frame but writes no file; the amounts are stored by SaveSettings when
        // the window is left.
        fraGraduated().setVisible(false);
        break;
    case 2:
        // Uses the locale's zero, which the next key press in the box recognises and clears.
        boxes(0).setText(currencyZero());
        boxes(1).setText(currencyZero());
        boxes(0).SetFocus();
        break;
    default:
        break;
    }
}

// Checks both amount boxes and rewrites good ones in currency form. It stops at the first bad one,
// so when box 1 is refused, box 0 has already been rewritten.
bool frmSetup::acceptGraduatedAmounts()
{
    ControlArray<TextBox>& boxes = txtGradulated();
    for (int i = 0; i < 2; ++i) {
        const QString text = boxes(i).Text();
        // Two checks in a row: the text must look like a typed number, and it must then also
        // convert to a currency amount. Failing either one leaves the optional empty.
        const std::optional<Currency> amount =
            isTypedNumber(text) ? parseTypedAmount(text) : std::nullopt;
        if (!amount) {
            host().beep();
            boxes(i).setText(currencyZero());
            // The frame may be closed when the call comes from cmdQuit_Click, so it is opened
            // before its box gets the focus.
            fraGraduated().setVisible(true);
            boxes(i).SetFocus();
            return false;
        }
        boxes(i).setText(formatCurrency(*amount));
    }
    return true;
}

void frmSetup::txtGradulated_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    TextBox& box = txtGradulated()(Index);
    // Runs before the key's character is entered, so the zero is gone by then: where the zero is
    // "$0.00", typing 5 gives "5" and not "5$0.00". An amount other than zero is left for editing.
    if (box.Text() == currencyZero())
        box.setText(QString());
}

// ---- Phone ------------------------------------------------------------------------------

void frmSetup::ckCallerID_Click()
{
    // Only the value 1 counts as on, the same test that SaveCallerIdSetting uses.
    lblCallid().setVisible(ckCallerID().Value() == 1);
}

// ---- Logo -------------------------------------------------------------------------------

void frmSetup::cmdLogo_Click(int Index)
{
    switch (Index) {
    case 0: {
        CommonDialog& dialog = program().frmStartup().dlgPrint();
        try {
            dialog.setCancelError(true);
            dialog.setFilter(kLogoFilter);
            dialog.ShowOpen();
            // This line comes first because a file without a picture throws here. The path is then
            // not remembered and Store is not switched on.
            Image2().setPicture(dialog.FileName());
            // The second picture is taken from the first, so the file is read only once.
            Image3().setPicture(Image2().Picture());
            m_chosenPicture = dialog.FileName();
            cmdLogo()(1).setEnabled(true);
        } catch (const RuntimeError&) {
            // Cancel, or a file that holds no picture: nothing changes.
        }
        break;
    }
    case 1:
        if (m_chosenPicture.isEmpty())
            return;
        // The path and the size are written together. If either fails, the success message is not
        // shown and Store stays on for another try.
        try {
            SaveCompanyLogo();
            SaveLogoSettings();
        } catch (const settings::SettingsWriteError& failure) {
            reportSaveFailure(failure);
            return;
        }
        OrvaneMasterModule::ShowMessage(QStringLiteral("Your Logo has been Stored"), programTitle());
        // Loads both back from the files, so the page shows what the next start will show.
        LoadCompanyLogo();
        LoadLogoSettings();
        cmdLogo()(1).setEnabled(false);
        break;
    case 2: {
        const MsgAnswer answer = host().message(QStringLiteral("This will Delete your Company Logo"),
                                                QStringLiteral("Delete Logo"), MsgButtons::YesNo,
                                                MsgIcon::Question);
        if (answer != MsgAnswer::Yes)
            return;
        // The null picture also makes SaveLogoSettings do nothing, so leaving the window
        // afterwards does not write a size for a logo that is gone.
        Image2().setPicture(QPixmap());
        Image3().setPicture(QPixmap());
        try {
            // The Backup copy has to go too, because the check for a file restores a missing one
            // from Backup and the logo would come back.
            CommonDiskRoutines::DeleteFileAndBackup(kCompanyLogo);
        } catch (const RuntimeError&) {
        }
        setImage2Size(kImage2Cleared, kImage2Cleared);
        break;
    }
    case 5:
        // Index 5 is the sample button in the sizing frame.
        InvoicePrinting::PrintSample();
        break;
    default:
        break;
    }
}

// The bounds are tested before the step, so sizes just outside 360 to 1800 can occur.
void frmSetup::UpDown2_DownClick()
{
    // Takes off 50 twips and wraps at the lower end. From 1440 the width falls to 390; since 390
    // is still above 360, the next step gives 340, and the one after that jumps to 1800.
    setImage3Size(m_image3Width > 360 ? m_image3Width - 50 : 1800, m_image3Height);
}

void frmSetup::UpDown2_UpClick()
{
    // Adds 50 twips and wraps at the upper end. From 1440 the width climbs to 1790, passes the
    // test once more to reach 1840, and then returns to 360.
    setImage3Size(m_image3Width < 1800 ? m_image3Width + 50 : 360, m_image3Height);
}

void frmSetup::UpDown1_UpClick()
{
    // The height goes through setImage3Size with the width passed on unchanged, so that the
    // members and the control stay in step.
    setImage3Size(m_image3Width, m_image3Height > 360 ? m_image3Height - 50 : 1800);
}

void frmSetup::UpDown1_DownClick()
{
    // The same bounds as for the width, which lets one square holder of kLogoRoom twips hold both.
    setImage3Size(m_image3Width, m_image3Height < 1800 ? m_image3Height + 50 : 360);
}

// ---- Order Forms ------------------------------------------------------------------------

void frmSetup::orderForm(int entry)
{
    // The number is used as an index without a test; it comes from buildOrderFormsMenu, which
    // counts over this same table.
    const OrderFormEntry& form = kOrderForms[entry];
    if (form.question) {
        const MsgAnswer answer = host().message(QString::fromLatin1(form.question),
                                                QString::fromLatin1(form.title),
                                                MsgButtons::YesNo, MsgIcon::Question);
        if (answer == MsgAnswer::No)
            return;
    }
    // Only the kind of page is kept in the table. The address is looked up at the moment of the
    // click.
    ApplicationRoutines::OpenWebPage(ApplicationRoutines::SupplierAddress(form.page));
}

// ---- Loaders and savers -----------------------------------------------------------------

void frmSetup::LoadPrintColors()
{
    // A missing or damaged file yields the initial values of the struct as a whole: black borders
    // and text, Arial, printing in colour and 3 copies.
    const settings::PrintColors colors = settings::ReadPrintColors().value_or(settings::PrintColors{});
    setBackColor(txtBorders(), colors.border);
    setBackColor(txtData(), colors.text);
    lblFont().setCaption(colors.fontName);
    ckColor().setValue(colors.color ? 1 : 0);
    cboCopies().setText(QString::number(colors.copies));
}

void frmSetup::SavePrintColors()
{
    // Starts from the defaults, so colors.copies is already 3 if the typed number turns out to be
    // unusable.
    settings::PrintColors colors;
    colors.border = BorderColor();
    colors.text = TextColor();
    colors.fontName = lblFont().Caption();
    colors.color = ckColor().Value() == 1;
    // The copies are a Byte; anything else typed is stored, and shown, as the default.
    bool whole = false;
    // toInt takes whole numbers only: "2" is stored as 2, while "2.5", "300" and an empty box all
    // give 3, and the box is corrected to show it.
    const int copies = cboCopies().Text().trimmed().toInt(&whole);
    if (whole && copies >= 0 && copies <= 255) {
        colors.copies = copies;
    } else {
        cboCopies().setText(QString::number(colors.copies));
    }
    settings::WritePrintColors(colors);
}

void frmSetup::FillTaxLists()
{
    // The lists are emptied first, so that loading the window again does not add the entries
    // twice.
    for (ComboBox* rate : {&cboRate1(), &cboRate2()}) {
        rate->Clear();
        for (const QString& entry : rateList())
            rate->AddItem(entry);
        rate->setListIndex(0);
    }
    for (ComboBox* heading : {&cboTaxHeading1(), &cboTaxHeading2()}) {
        heading->Clear();
        for (const QString& entry : headingList())
            heading->AddItem(entry);
    }
    // This heading is offered for the secondary tax only, so it is added here and not in
    // headingList.
    cboTaxHeading2().AddItem(QStringLiteral("Tax Surcharge"));
    cboTaxHeading1().setListIndex(0);
    cboTaxHeading2().setListIndex(0);
    // Must stay last: the selections above put the first entries into the boxes, and the stored
    // texts then replace them. The other way round, each load would fall back to the first
    // entries.
    LoadTaxSettings();
}

void frmSetup::LoadTaxSettings()
{
    // The texts are set directly instead of being looked up in the lists, so a rate such as "8.25"
    // that is not among the entries is shown as well.
    if (const auto taxes = settings::ReadTaxSettings()) {
        cboTaxHeading1().setText(taxes->heading1);
        cboTaxHeading2().setText(taxes->heading2);
        cboRate1().setText(taxes->rate1);
        cboRate2().setText(taxes->rate2);
        ckApply1stTax().setValue(taxes->apply1st);
        ckApply2ndTax().setValue(taxes->apply2nd);
    } else {
        // Only headings and check boxes are set here. The rates keep the "4.0" that FillTaxLists
        // has just selected, the same value as the default in TaxSettings.
        cboTaxHeading1().setText(QStringLiteral("Sales Tax"));
        cboTaxHeading2().setText(QStringLiteral("Tax"));
        ckApply1stTax().setValue(0);
        ckApply2ndTax().setValue(0);
    }
}

void frmSetup::SaveTaxSettings()
{
    // The rates are stored as the text in the boxes and are not converted, which keeps the decimal
    // sign the user chose.
    settings::TaxSettings taxes;
    taxes.heading1 = cboTaxHeading1().Text();
    taxes.heading2 = cboTaxHeading2().Text();
    taxes.rate1 = cboRate1().Text();
    taxes.rate2 = cboRate2().Text();
    taxes.apply1st = ckApply1stTax().Value();
    taxes.apply2nd = ckApply2ndTax().Value();
    settings::WriteTaxSettings(taxes);
}

void frmSetup::LoadCompanyLogo()
{
    const auto path = settings::ReadCompanyLogo();
    // The settings file holds only a path, and the picture behind it may have been moved or
    // deleted. In that case both images are left as they are.
    if (!path || !QFileInfo(*path).isFile())
        return;
    try {
        // The file is loaded into the first image and copied from there, so if loading throws, the
        // second image has not been touched either.
        Image2().setPicture(*path);
        Image3().setPicture(Image2().Picture());
    } catch (const RuntimeError&) {
        // A file that is no longer a picture leaves the logo as it was.
    }
}

void frmSetup::SaveCompanyLogo()
{
    // m_chosenPicture is set only after Find has loaded a picture, so a path that was never opened
    // cannot be stored.
    if (m_chosenPicture.isEmpty())
        return;
    settings::WriteCompanyLogo(m_chosenPicture);
    SaveLogoSettings();
}

void frmSetup::LoadLogoSettings()
{
    // A stored size is taken over as it is, even outside the 360 to 1800 of the spinners; the next
    // click on a spinner leads it back towards that range.
    if (const auto size = settings::ReadLogoSettings()) {
        setImage3Size(size->width, size->height);
        return;
    }
    setImage3Size(kLogoDesign, kLogoDesign);
    try {
        // Puts the default size on disk at once in place of the unreadable one, provided a picture
        // is loaded.
        SaveLogoSettings();
    } catch (const RuntimeError&) {
        // The size is in force for this run; the next save writes it again.
    }
}

void frmSetup::SaveLogoSettings()
{
    // Without a logo there is no size worth keeping, so a size file already on disk is left as it
    // is.
    if (Image3().Picture().isNull())
        return;
    // Saves the exact twips from the members, not the rounded pixel size of the control.
    settings::WriteLogoSettings({m_image3Width, m_image3Height});
}

void frmSetup::LoadSettings()
{
    // The defaults come from DefaultGeneralSettings and not from a bare struct, whose two amounts
    // would be empty instead of the locale's zero.
    const settings::GeneralSettings s =
        settings::ReadGeneralSettings().value_or(settings::DefaultGeneralSettings());
    ckSalesItems().setValue(s.taxSalesItems);
    ckServices().setValue(s.taxServices);
    ckLabor().setValue(s.taxLabor);
    ckCustom().setValue(s.taxCustom);
    ckApplyGraduated().setValue(s.graduated);
    // The discount fields belong to the invoice window, so loading the settings here also changes
    // what that window shows.
    frmInvoice& invoice = program().frmInvoice();
    invoice.cboDiscount().setText(s.discountRate);
    invoice.cboDays().setText(s.discountDays);
    optPlain().setValue(s.noRemittanceSlip);
    optReturn().setValue(s.remittanceSlip);
    // The amounts are shown as stored, without a check; acceptGraduatedAmounts tests them before
    // they are saved again.
    txtGradulated()(0).setText(s.graduatedThreshold);
    txtGradulated()(1).setText(s.graduatedSurcharge);
}

} // namespace orvane
