#pragma once

#include "shell/ProgramWindow.h"

namespace orvane {

// The start panel, with its first-run welcome panel. It leads to the main menu once the
// setup has been done, or through its logo to the setup window.
class frmSplash : public ProgramWindow {
    Q_OBJECT
public:
    frmSplash(FormRegistry& registry, Host& host);

    ControlArray<CommandButton>& cmdContinue() { return control(c().cmdContinue); }
    ControlArray<ImageBox>& Image1() { return control(c().Image1); }
    Frame& fraWelcome() { return control(c().fraWelcome); }

    void cmdContinue_Click(int Index);
    void Image1_Click(int Index);

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;

private:
    struct Controls {
        ControlArray<CommandButton> cmdContinue{QStringLiteral("cmdContinue")};
        ControlArray<ImageBox> Image1{QStringLiteral("Image1")};
        Frame* fraWelcome = nullptr;
    };
    Controls& c() { return controls<Controls>(); }
};

} // namespace orvane
