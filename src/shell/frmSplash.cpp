/*
 * Builds the start panel and decides which window follows it. The Continue button and both logos
 * first call FinishCustomerFolders and go no further when it answers false. Continue then shows
 * the main menu if the setup files exist, and otherwise uncovers the hidden welcome frame; a logo
 * leads to the setup window. The following window is shown before this panel unloads.
 */
#include "shell/frmSplash.h"

#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/ProgramLogo.h"
#include "shell/frmStartup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The parent given here owns the image. The control is fixed to the size of the picture, so the
// logo is neither stretched nor cut. Click is left for the caller to set, since the two logos pass
// different indexes.
ImageBox* logoImage(QWidget* parent, int size, const QString& tip)
{
    auto* image = new ImageBox(parent);
    image->setPicture(programLogo(size));
    image->setFixedSize(size, size);
    image->setToolTipText(tip);
    image->setAccessibleName(tip);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

} // namespace

frmSplash::frmSplash(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSplash"), registry, host)
{
}

void frmSplash::createControls(QWidget* client)
{
    setCaption(programTitle());
    auto* page = new QVBoxLayout(client);
    page->setContentsMargins(24, 24, 24, 24);
    // The panel grows and shrinks with the welcome panel.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->setSpacing(16);

    auto* top = new QHBoxLayout;
    // Index 0 is the logo beside the title and index 1 the one inside the welcome frame;
    // Image1_Click tells them apart by this number.
    ImageBox& logo = c().Image1.add(0, logoImage(client, 128, QStringLiteral("Shows the Setup Screen")));
    logo.Click = [this] { Image1_Click(0); };
    top->addWidget(&logo, 0, Qt::AlignTop);
    auto* title = new Label(client, QStringLiteral("lblTitle"), programTitle());
    QFont big = title->font();
    // The title scales with the desktop font: a 10 point base gives 22 points.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    title->setFont(big);
    top->addWidget(title, 1, Qt::AlignVCenter);
    page->addLayout(top);

    c().fraWelcome = new Frame(client, QStringLiteral("fraWelcome"),
                             QStringLiteral("Welcome to ") + programTitle());
    auto* welcome = new QHBoxLayout(c().fraWelcome);
    auto* texts = new QVBoxLayout;
    const QStringList lines = {
        QStringLiteral("It has a series of File Folders where information the program requires is stored."),
        QStringLiteral("The Setup Screen will be displayed when you click our LOGO."),
        QStringLiteral("Enter the information for each Folder."),
        QStringLiteral("When you're completed, click on the Menu Button. That's it!"),
        QStringLiteral("The program will start.(Unless you forgot something)"),
        QStringLiteral("You may return to the Setup Screen at any time and make changes by Selecting Files | Create/Modify from the Main Menu Screen."),
        QStringLiteral("If you see this screen after initial Setup, one of your files is missing."),
        QStringLiteral("An unsuccessful attempt was made to restore it from the Backup Folder. You need to recreate it."),
    };
    for (const QString& line : lines) {
        auto* label = new Label(c().fraWelcome, {}, line);
        label->setWordWrap(true);
        // The panel takes its size from its contents, so the wrapped lines need a width of their
        // own to break at.
        label->setFixedWidth(540);
        texts->addWidget(label);
    }
    welcome->addLayout(texts, 1);
    auto* pointer = new Label(c().fraWelcome, QStringLiteral("lblLogo"), QStringLiteral("LOGO >"));
    welcome->addWidget(pointer, 0, Qt::AlignVCenter);
    ImageBox& welcomeLogo =
        c().Image1.add(1, logoImage(c().fraWelcome, 96, QStringLiteral("Yes me, I'm the LOGO")));
    welcomeLogo.Click = [this] { Image1_Click(1); };
    welcome->addWidget(&welcomeLogo, 0, Qt::AlignVCenter);
    // A hidden frame takes no room in the layout, so the panel opens small. cmdContinue_Click
    // shows the frame when setup files are missing.
    c().fraWelcome->setVisible(false);
    page->addWidget(c().fraWelcome);

    page->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CommandButton& next = c().cmdContinue.add(0, new CommandButton(client, {}, QStringLiteral("Continue")));
    next.setToolTipText(QStringLiteral("Starts the Program"));
    next.setDefault(true);
    next.Click = [this] { cmdContinue_Click(0); };
    buttons->addWidget(&next);
    page->addLayout(buttons);
}

void frmSplash::Form_Load()
{
    // The start panel sizes itself to what it shows and always opens in the middle of the
    // screen, so it keeps no layout between runs.
    centreOnScreen();
    // The panel waits for Continue: the focus starts there, not on the logo above it.
    cmdContinue()(0).setFocus(Qt::OtherFocusReason);
}

void frmSplash::cmdContinue_Click(int)
{
    // On false the panel stays open as it is, and the user can press Continue again.
    if (!OrvaneMasterModule::FinishCustomerFolders())
        return;
    if (ApplicationRoutines::SetupFilesExist()) {
        program().frmStartup().Show();
        Unload();
    } else {
        fraWelcome().setVisible(true);
        // Showing the welcome frame makes the panel larger, so its old position is no longer the
        // middle of the screen.
        centreOnScreen();
    }
}

void frmSplash::Image1_Click(int Index)
{
    if (!OrvaneMasterModule::FinishCustomerFolders())
        return;
    if (Index == 1)
        fraWelcome().setVisible(false);
    // Shown before the unload below, so that a window of the program is still there when this one
    // goes.
    program().frmSetup().Show();
    Unload();
}

void frmSplash::Form_QueryUnload(int&, UnloadMode UnloadMode)
{
    // Only a close from the window's control menu ends the program. An unload with another mode
    // passes through here without effect, so that the next window can carry on.
    if (UnloadMode == UnloadMode::FormControlMenu)
        OrvaneMasterModule::ExitProgram();
}


} // namespace orvane
