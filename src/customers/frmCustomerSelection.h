#pragma once

#include "customers/ProposalFiles.h"
#include "platform/forms/FlexGrid.h"
#include "shell/ProgramWindow.h"

#include <vector>

namespace orvane {

// Customer selection: a new invoice starts from the customer of a proposal that the
// sibling proposal program left behind, or the user goes on to the customer list.
class frmCustomerSelection : public ProgramWindow {
    Q_OBJECT
public:
    frmCustomerSelection(FormRegistry& registry, Host& host);

    enum Startup { FromCustomerList = 0, FromProposal = 1 };
    enum Creation { ReturnToMenu = 0, CreateInvoice = 1, DifferentCustomer = 2 };
    enum ProposalColumn { NumberColumn, CreatedColumn, CustomerColumn, AmountColumn };

    // ---- Controls -------------------------------------------------------------------
    ControlArray<Frame>& fraInstructions() { return control(m_fraInstructions); }
    ControlArray<CommandButton>& cmdStartup() { return control(m_cmdStartup); }
    Frame& fraProposals() { return control(m_fraProposals); }
    FlexGrid& fgProposals() { return control(m_fgProposals); }
    CommandButton& cmdCancelselectProposal() { return control(m_cmdCancelselectProposal); }
    Frame& fraProjectInfo() { return control(m_fraProjectInfo); }
    ControlArray<Label>& lblCustomerInfo() { return control(m_lblCustomerInfo); }
    Label& lblAccount() { return control(m_lblAccount); }
    ControlArray<CommandButton>& cmdCreation() { return control(m_cmdCreation); }

    // ---- Event procedures -----------------------------------------------------------
    void cmdStartup_Click(int Index);
    void fgProposals_Click();
    void cmdCancelselectProposal_Click();
    void cmdCreation_Click(int Index);

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadProposals();
    void SetSelectionState(bool customerChosen);
    void createCustomerInfo(QWidget* client);

    ControlArray<Frame> m_fraInstructions{QStringLiteral("fraInstructions")};
    ControlArray<CommandButton> m_cmdStartup{QStringLiteral("cmdStartup")};
    Frame* m_fraProposals = nullptr;
    FlexGrid* m_fgProposals = nullptr;
    CommandButton* m_cmdCancelselectProposal = nullptr;
    Frame* m_fraProjectInfo = nullptr;
    ControlArray<Label> m_lblCustomerInfo{QStringLiteral("lblCustomerInfo")};
    Label* m_lblAccount = nullptr;
    ControlArray<CommandButton> m_cmdCreation{QStringLiteral("cmdCreation")};

    // The proposals listed, by grid row from 1; read when the window loads.
    std::vector<ProposalFiles::Proposal> m_proposals;
};

} // namespace orvane
