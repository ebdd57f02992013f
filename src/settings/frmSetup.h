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
    TabControl& tabInfo() { return control(m_tabInfo); }
    TabControl& SSTab2() { return control(m_SSTab2); }
    CommandButton& cmdQuit() { return control(m_cmdQuit); }
    ControlArray<ImageBox>& Image1() { return control(m_Image1); }
    Menu& mnuOrderForms() { return control(m_mnuOrderForms); }

    // Business Info
    ControlArray<TextBox>& txtBusiness() { return control(m_txtBusiness); }
    ControlArray<Label>& lblAddress() { return control(m_lblAddress); }
    CommandButton& cmdAddress() { return control(m_cmdAddress); }
    Label& lblPostal() { return control(m_lblPostal); }
    ImageBox& Image4() { return control(m_Image4); }
    ImageBox& Image5() { return control(m_Image5); }

    // Options: Printing
    TextBox& txtBorders() { return control(m_txtBorders); }
    TextBox& txtData() { return control(m_txtData); }
    Label& lblFont() { return control(m_lblFont); }
    ControlArray<CommandButton>& cmdChange() { return control(m_cmdChange); }
    CheckBox& ckColor() { return control(m_ckColor); }
    OptionButton& optPlain() { return control(m_optPlain); }
    OptionButton& optReturn() { return control(m_optReturn); }
    ComboBox& cboCopies() { return control(m_cboCopies); }

    // Options: Taxation
    ComboBox& cboTaxHeading1() { return control(m_cboTaxHeading1); }
    ComboBox& cboTaxHeading2() { return control(m_cboTaxHeading2); }
    ComboBox& cboRate1() { return control(m_cboRate1); }
    ComboBox& cboRate2() { return control(m_cboRate2); }
    CheckBox& ckApply1stTax() { return control(m_ckApply1stTax); }
    CheckBox& ckApply2ndTax() { return control(m_ckApply2ndTax); }
    CheckBox& ckApplyGraduated() { return control(m_ckApplyGraduated); }
    CheckBox& ckSalesItems() { return control(m_ckSalesItems); }
    CheckBox& ckServices() { return control(m_ckServices); }
    CheckBox& ckLabor() { return control(m_ckLabor); }
    CheckBox& ckCustom() { return control(m_ckCustom); }
    ControlArray<CommandButton>& cmdGraduatedTax() { return control(m_cmdGraduatedTax); }
    Frame& fraGraduated() { return control(m_fraGraduated); }
    ControlArray<TextBox>& txtGradulated() { return control(m_txtGradulated); }

    // Options: Phone and Modem
    CheckBox& ckPhone() { return control(m_ckPhone); }
    TextBox& txtModemPort() { return control(m_txtModemPort); }
    CheckBox& ckCallerID() { return control(m_ckCallerID); }
    Label& lblCallid() { return control(m_lblCallid); }

    // Logo
    ImageBox& Image2() { return control(m_Image2); }
    ImageBox& Image3() { return control(m_Image3); }
    ControlArray<CommandButton>& cmdLogo() { return control(m_cmdLogo); }
    Frame& Frame3() { return control(m_Frame3); }
    UpDown& UpDown1() { return control(m_UpDown1); }
    UpDown& UpDown2() { return control(m_UpDown2); }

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

    TabControl* m_tabInfo = nullptr;
    TabControl* m_SSTab2 = nullptr;
    CommandButton* m_cmdQuit = nullptr;
    ControlArray<ImageBox> m_Image1{QStringLiteral("Image1")};
    Menu* m_mnuOrderForms = nullptr;

    ControlArray<TextBox> m_txtBusiness{QStringLiteral("txtBusiness")};
    ControlArray<Label> m_lblAddress{QStringLiteral("lblAddress")};
    CommandButton* m_cmdAddress = nullptr;
    Label* m_lblPostal = nullptr;
    ImageBox* m_Image4 = nullptr;
    ImageBox* m_Image5 = nullptr;

    TextBox* m_txtBorders = nullptr;
    TextBox* m_txtData = nullptr;
    Label* m_lblFont = nullptr;
    ControlArray<CommandButton> m_cmdChange{QStringLiteral("cmdChange")};
    CheckBox* m_ckColor = nullptr;
    OptionButton* m_optPlain = nullptr;
    OptionButton* m_optReturn = nullptr;
    ComboBox* m_cboCopies = nullptr;

    ComboBox* m_cboTaxHeading1 = nullptr;
    ComboBox* m_cboTaxHeading2 = nullptr;
    ComboBox* m_cboRate1 = nullptr;
    ComboBox* m_cboRate2 = nullptr;
    CheckBox* m_ckApply1stTax = nullptr;
    CheckBox* m_ckApply2ndTax = nullptr;
    CheckBox* m_ckApplyGraduated = nullptr;
    CheckBox* m_ckSalesItems = nullptr;
    CheckBox* m_ckServices = nullptr;
    CheckBox* m_ckLabor = nullptr;
    CheckBox* m_ckCustom = nullptr;
    ControlArray<CommandButton> m_cmdGraduatedTax{QStringLiteral("cmdGraduatedTax")};
    Frame* m_fraGraduated = nullptr;
    ControlArray<TextBox> m_txtGradulated{QStringLiteral("txtGradulated")};

    CheckBox* m_ckPhone = nullptr;
    TextBox* m_txtModemPort = nullptr;
    CheckBox* m_ckCallerID = nullptr;
    Label* m_lblCallid = nullptr;

    ImageBox* m_Image2 = nullptr;
    ImageBox* m_Image3 = nullptr;
    ControlArray<CommandButton> m_cmdLogo{QStringLiteral("cmdLogo")};
    Frame* m_Frame3 = nullptr;
    UpDown* m_UpDown1 = nullptr;
    UpDown* m_UpDown2 = nullptr;

    // Kept in twips, so that steps of 50 never drift through pixel rounding.
    double m_image3Width = 1440;
    double m_image3Height = 1440;
    // The picture chosen with "Find" and not yet stored; empty when there is none.
    QString m_chosenPicture;
    // What the postal-code box held when the international style emptied it.
    QString m_postalBeforeSwitch;
};

} // namespace orvane
