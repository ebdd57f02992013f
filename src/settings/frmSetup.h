#pragma once

#include "platform/forms/TabControl.h"
#include "platform/forms/UpDown.h"
#include "shell/ProgramWindow.h"

#include <QColor>
#include <QString>

namespace orvane {

// The colours of the settings are kept as the original's Long: 0x00BBGGRR, red in the
// low byte.
QColor colorFromLong(qint32 value);
qint32 longFromColor(const QColor& color);

// The setup window: the business data and every setting of the program. Its controls are
// the live settings that the invoice, customer, dialer and printing parts read when they
// need them; they reach the disk through "&Save Settings / Return to Menu".
class frmSetup : public ProgramWindow {
    Q_OBJECT
public:
    frmSetup(FormRegistry& registry, Host& host);

    // The caption of cmdAddress while the USA address style is in force; the customer
    // window reads the style from it.
    static QString UsaStyleCaption() { return QStringLiteral("USA Style Address"); }

    // ---- Public procedures ----------------------------------------------------------
    // Fills txtBusiness(0) to (8) from the business data.
    void BuildBusiness();
    // Writes the general settings from the controls and reads them back. A failed write
    // is reported to the user with the file's name; the answer is then false.
    bool SaveSettings();

    // The swatch colours of txtBorders and txtData, as stored (0x00BBGGRR).
    qint32 BorderColor();
    qint32 TextColor();
    // The printed size of the logo Image3, in twips.
    double Image3Width() const { return m_image3Width; }
    double Image3Height() const { return m_image3Height; }
    void setImage3Size(double width, double height);

    // ---- Controls -------------------------------------------------------------------
    TabControl& tabInfo() { return control(c().tabInfo); }
    TabControl& SSTab2() { return control(c().SSTab2); }
    CommandButton& cmdQuit() { return control(c().cmdQuit); }
    ControlArray<ImageBox>& Image1() { return control(c().Image1); }
    Menu& mnuOrderForms() { return control(c().mnuOrderForms); }

    // Business Info
    ControlArray<TextBox>& txtBusiness() { return control(c().txtBusiness); }
    ControlArray<Label>& lblAddress() { return control(c().lblAddress); }
    CommandButton& cmdAddress() { return control(c().cmdAddress); }
    Label& lblPostal() { return control(c().lblPostal); }
    ImageBox& Image4() { return control(c().Image4); }
    ImageBox& Image5() { return control(c().Image5); }

    // Options: Printing
    TextBox& txtBorders() { return control(c().txtBorders); }
    TextBox& txtData() { return control(c().txtData); }
    Label& lblFont() { return control(c().lblFont); }
    ControlArray<CommandButton>& cmdChange() { return control(c().cmdChange); }
    CheckBox& ckColor() { return control(c().ckColor); }
    OptionButton& optPlain() { return control(c().optPlain); }
    OptionButton& optReturn() { return control(c().optReturn); }
    ComboBox& cboCopies() { return control(c().cboCopies); }

    // Options: Taxation
    ComboBox& cboTaxHeading1() { return control(c().cboTaxHeading1); }
    ComboBox& cboTaxHeading2() { return control(c().cboTaxHeading2); }
    ComboBox& cboRate1() { return control(c().cboRate1); }
    ComboBox& cboRate2() { return control(c().cboRate2); }
    CheckBox& ckApply1stTax() { return control(c().ckApply1stTax); }
    CheckBox& ckApply2ndTax() { return control(c().ckApply2ndTax); }
    CheckBox& ckApplyGraduated() { return control(c().ckApplyGraduated); }
    CheckBox& ckSalesItems() { return control(c().ckSalesItems); }
    CheckBox& ckServices() { return control(c().ckServices); }
    CheckBox& ckLabor() { return control(c().ckLabor); }
    CheckBox& ckCustom() { return control(c().ckCustom); }
    ControlArray<CommandButton>& cmdGraduatedTax() { return control(c().cmdGraduatedTax); }
    Frame& fraGraduated() { return control(c().fraGraduated); }
    ControlArray<TextBox>& txtGradulated() { return control(c().txtGradulated); }

    // Options: Phone and Modem
    CheckBox& ckPhone() { return control(c().ckPhone); }
    TextBox& txtModemPort() { return control(c().txtModemPort); }
    CheckBox& ckCallerID() { return control(c().ckCallerID); }
    Label& lblCallid() { return control(c().lblCallid); }

    // Logo
    ImageBox& Image2() { return control(c().Image2); }
    ImageBox& Image3() { return control(c().Image3); }
    ControlArray<CommandButton>& cmdLogo() { return control(c().cmdLogo); }
    Frame& Frame3() { return control(c().Frame3); }
    UpDown& UpDown1() { return control(c().UpDown1); }
    UpDown& UpDown2() { return control(c().UpDown2); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    // ---- Building the pages ---------------------------------------------------------
    QWidget* buildBusinessPage(QWidget* page);
    void buildHelpPage(QWidget* page);
    void buildOptionsPage(QWidget* page);
    void buildPrintingPage(QWidget* page);
    void buildTaxationPage(QWidget* page);
    void buildPhonePage(QWidget* page);
    void buildLogoPage(QWidget* page);
    void buildOrderFormsMenu();
    void wireEvents();

    // ---- Event procedures -----------------------------------------------------------
    void cmdQuit_Click();
    void cmdAddress_Click();
    void SetAddressStyle();
    void Image1_Click(int Index);
    void Image4_Click();
    void Image5_Click();
    void cmdChange_Click(int Index);
    void cmdGraduatedTax_Click(int Index);
    void txtGradulated_KeyDown(int Index, int& KeyCode, int Shift);
    // Puts both graduated amounts in currency form; false, after the refusal, at the first
    // that is not money.
    bool acceptGraduatedAmounts();
    void ckCallerID_Click();
    void cmdLogo_Click(int Index);
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void UpDown2_UpClick();
    void UpDown2_DownClick();
    void orderForm(int entry);

    // ---- Loaders and savers ---------------------------------------------------------
    void LoadPrintColors();
    void SavePrintColors();
    void FillTaxLists();
    void LoadTaxSettings();
    void SaveTaxSettings();
    void LoadCompanyLogo();
    void SaveCompanyLogo();
    void LoadLogoSettings();
    void SaveLogoSettings();
    void LoadSettings();

    void setBackColor(TextBox& swatch, qint32 color);
    void setImage2Size(int width, int height);

    struct Controls {
        TabControl* tabInfo = nullptr;
        TabControl* SSTab2 = nullptr;
        CommandButton* cmdQuit = nullptr;
        ControlArray<ImageBox> Image1{QStringLiteral("Image1")};
        Menu* mnuOrderForms = nullptr;

        ControlArray<TextBox> txtBusiness{QStringLiteral("txtBusiness")};
        ControlArray<Label> lblAddress{QStringLiteral("lblAddress")};
        CommandButton* cmdAddress = nullptr;
        Label* lblPostal = nullptr;
        ImageBox* Image4 = nullptr;
        ImageBox* Image5 = nullptr;

        TextBox* txtBorders = nullptr;
        TextBox* txtData = nullptr;
        Label* lblFont = nullptr;
        ControlArray<CommandButton> cmdChange{QStringLiteral("cmdChange")};
        CheckBox* ckColor = nullptr;
        OptionButton* optPlain = nullptr;
        OptionButton* optReturn = nullptr;
        ComboBox* cboCopies = nullptr;

        ComboBox* cboTaxHeading1 = nullptr;
        ComboBox* cboTaxHeading2 = nullptr;
        ComboBox* cboRate1 = nullptr;
        ComboBox* cboRate2 = nullptr;
        CheckBox* ckApply1stTax = nullptr;
        CheckBox* ckApply2ndTax = nullptr;
        CheckBox* ckApplyGraduated = nullptr;
        CheckBox* ckSalesItems = nullptr;
        CheckBox* ckServices = nullptr;
        CheckBox* ckLabor = nullptr;
        CheckBox* ckCustom = nullptr;
        ControlArray<CommandButton> cmdGraduatedTax{QStringLiteral("cmdGraduatedTax")};
        Frame* fraGraduated = nullptr;
        ControlArray<TextBox> txtGradulated{QStringLiteral("txtGradulated")};

        CheckBox* ckPhone = nullptr;
        TextBox* txtModemPort = nullptr;
        CheckBox* ckCallerID = nullptr;
        Label* lblCallid = nullptr;

        ImageBox* Image2 = nullptr;
        ImageBox* Image3 = nullptr;
        ControlArray<CommandButton> cmdLogo{QStringLiteral("cmdLogo")};
        Frame* Frame3 = nullptr;
        UpDown* UpDown1 = nullptr;
        UpDown* UpDown2 = nullptr;
    };
    Controls& c() { return controls<Controls>(); }

    // Kept in twips, so that steps of 50 never drift through pixel rounding.
    double m_image3Width = 1440;
    double m_image3Height = 1440;
    // The picture chosen with "Find" and not yet stored; empty when there is none.
    QString m_chosenPicture;
    // What the postal-code box held when the international style emptied it.
    QString m_postalBeforeSwitch;
};

} // namespace orvane
