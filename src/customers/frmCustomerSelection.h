/*
 * Declares the window that leads from a stored proposal to a new invoice. The enums give the
 * button indexes and grid columns that the event procedures work with, and the accessors reach the
 * controls kept in the Controls struct. The proposals themselves are kept beside the controls,
 * since a click on the grid yields only a row number.
 */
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

    // Indexes of cmdStartup; the loop that makes the buttons counts from 0 to 1 and relies on
    // these values.
    enum Startup { FromCustomerList = 0, FromProposal = 1 };
    // Indexes of cmdCreation. CreateInvoice and DifferentCustomer must stay neighbours, because
    // one loop creates both.
    enum Creation { ReturnToMenu = 0, CreateInvoice = 1, DifferentCustomer = 2 };
    // Grid columns from 0, in the order of the headings in the grid's format string.
    enum ProposalColumn { NumberColumn, CreatedColumn, CustomerColumn, AmountColumn };

    // ---- Controls -------------------------------------------------------------------
    ControlArray<Frame>& fraInstructions() { return control(c().fraInstructions); }
    ControlArray<CommandButton>& cmdStartup() { return control(c().cmdStartup); }
    Frame& fraProposals() { return control(c().fraProposals); }
    FlexGrid& fgProposals() { return control(c().fgProposals); }
    CommandButton& cmdCancelselectProposal() { return control(c().cmdCancelselectProposal); }
    Frame& fraProjectInfo() { return control(c().fraProjectInfo); }
    // Indexes run from 1 to 8; there is no label 0.
    ControlArray<Label>& lblCustomerInfo() { return control(c().lblCustomerInfo); }
    Label& lblAccount() { return control(c().lblAccount); }
    ControlArray<CommandButton>& cmdCreation() { return control(c().cmdCreation); }

    // ---- Event procedures -----------------------------------------------------------
    void cmdStartup_Click(int Index);
    void fgProposals_Click();
    void cmdCancelselectProposal_Click();
    void cmdCreation_Click(int Index);

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadProposals();
    // Call it after every change of the choice, or the buttons and the instructions disagree.
    void SetSelectionState(bool customerChosen);
    void createCustomerInfo(QWidget* client);

    // The pointers are null until createControls and createCustomerInfo have set them.
    struct Controls {
        ControlArray<Frame> fraInstructions{QStringLiteral("fraInstructions")};
        ControlArray<CommandButton> cmdStartup{QStringLiteral("cmdStartup")};
        Frame* fraProposals = nullptr;
        FlexGrid* fgProposals = nullptr;
        CommandButton* cmdCancelselectProposal = nullptr;
        Frame* fraProjectInfo = nullptr;
        ControlArray<Label> lblCustomerInfo{QStringLiteral("lblCustomerInfo")};
        Label* lblAccount = nullptr;
        ControlArray<CommandButton> cmdCreation{QStringLiteral("cmdCreation")};
    };
    Controls& c() { return controls<Controls>(); }

    // The proposals listed, by grid row from 1; read when the window loads.
    std::vector<ProposalFiles::Proposal> m_proposals;
};

} // namespace orvane
