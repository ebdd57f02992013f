// The window rules: loading on touch, unloading, activation, modal show, the close box and
// the program-wide unload.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/TestHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <stdexcept>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using ::testing::ElementsAre;

// Deletes the widgets that unloads handed to deleteLater().
void flushDeletes()
{
    // A null receiver means the pending deletions of all objects are sent. processEvents() called
    // outside a running event loop leaves DeferredDelete events queued, so tests that check for a
    // destroyed widget must call this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window with a box, a button array and a public variable; it logs its event procedures.
class frmProbe : public Form {
public:
    // The log is held by reference and must outlive the window. Several windows write to the same
    // one, so a test can check the order of events between them.
    frmProbe(const QString& name, FormRegistry& registry, Host& host, std::vector<std::string>& log)
        : Form(name, registry, host), m_log(log)
    {
    }

    // A public variable: reading or setting it does not load the window.
    int Counter = 0;

    // These accessors hand the member to control(), and that call is the touch that loads an
    // unloaded window. The raw pointers are null until createControls() has run, so tests go
    // through here.
    TextBox& txtName() { return control(m_txtName); }
    ControlArray<CommandButton>& cmdGo() { return control(m_cmdGo); }
    Menu& mnupopup() { return control(m_mnupopup); }
    Menu& mnuDelete() { return control(m_mnuDelete); }

    // Plain members like Counter: reading them loads nothing, and they keep counting across
    // unloads, which is how a test sees that a window loaded twice.
    int loads = 0;
    bool centreInLoad = false;
    int activates = 0;
    int deactivates = 0;
    // Empty by default, and the event procedures below skip an empty hook. A test assigns nullptr
    // to take its hook out again.
    std::function<void(int& Cancel, UnloadMode mode)> onQueryUnload;
    std::function<void(int& Cancel)> onUnload;

protected:
    // Runs at each load of this window and fills the pointers afresh. The text "default" marks a
    // new box: after an unload a test finds it in place of what was typed.
    void createControls(QWidget* client) override
    {
        auto* layout = new QVBoxLayout(client);
        m_txtName = new TextBox(client, QStringLiteral("txtName"));
        m_txtName->setText(QStringLiteral("default"));
        layout->addWidget(m_txtName);
        // The button gets no name of its own; once added at index 0 of the array it is called
        // "cmdGo(0)". add() returns a reference, hence the address-of for the layout.
        layout->addWidget(&m_cmdGo.add(0, new CommandButton(client, {}, QStringLiteral("&Go"))));
        m_mnupopup = new Menu(menuBar(), QStringLiteral("mnupopup"), QStringLiteral("Popup"));
        m_mnupopup->setVisible(false);
        // The first entry under mnupopup, which the popup test relies on when it triggers the
        // front action of the menu.
        m_mnuDelete = new Menu(*m_mnupopup, QStringLiteral("mnuDelete"), QStringLiteral("Delete Item"));
    }
    // Forgets the widgets without deleting them, since the unload leaves that to deleteLater(). A
    // pointer left set here would dangle after the deletion, and the array must be empty before
    // index 0 is added again.
    void dropControls() override
    {
        m_txtName = nullptr;
        m_cmdGo.clear();
        m_mnupopup = nullptr;
        m_mnuDelete = nullptr;
    }
    // With centreInLoad set, the centring is asked for while the window is still hidden, before
    // its final size is known.
    void Form_Load() override
    {
        ++loads;
        log("Load");
        if (centreInLoad)
            centreOnScreen();
    }
    void Form_Activate() override
    {
        ++activates;
        log("Activate");
    }
    void Form_Deactivate() override
    {
        ++deactivates;
        log("Deactivate");
    }
    // Writes the mode as a number: 1 for an unload from code, 0 for the close box. Logging comes
    // before the hook, so whatever a hook sets off appears after its own entry.
    void Form_QueryUnload(int& Cancel, UnloadMode mode) override
    {
        log("QueryUnload" + std::to_string(int(mode)));
        if (onQueryUnload)
            onQueryUnload(Cancel, mode);
    }
    void Form_Unload(int& Cancel) override
    {
        log("Unload");
        if (onUnload)
            onUnload(Cancel);
    }

private:
    // Entries read like "frmA:Load"; the name in front tells the windows apart in the shared log.
    void log(const std::string& what) { m_log.push_back(name().toStdString() + ":" + what); }

    std::vector<std::string>& m_log;
    // Null while the window is unloaded; the widgets belong to their Qt parents, not to these
    // pointers.
    TextBox* m_txtName = nullptr;
    ControlArray<CommandButton> m_cmdGo{QStringLiteral("cmdGo")};
    Menu* m_mnupopup = nullptr;
    Menu* m_mnuDelete = nullptr;
};

// The order of the members matters: the windows hold references to log, host and registry, so
// those three are declared first and destroyed last.
class FormTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so widgets waiting for deletion go while the windows,
    // registry and host still exist.
    void TearDown() override { flushDeletes(); }

    std::vector<std::string> log;
    test::TestHost host;
    FormRegistry registry;
    frmProbe frmA{QStringLiteral("frmA"), registry, host, log};
    frmProbe frmB{QStringLiteral("frmB"), registry, host, log};
    frmProbe frmC{QStringLiteral("frmC"), registry, host, log};
};

TEST_F(FormTest, TouchingAControlLoadsOnce_PublicVariablesDoNot)
{
    frmA.Counter = 7;
    EXPECT_FALSE(frmA.isLoaded());

    // This touch loads the window without showing it. The later touches and the Show find it
    // loaded, so loads ends at 1.
    frmA.txtName().setText(QStringLiteral("typed"));
    EXPECT_TRUE(frmA.isLoaded());
    EXPECT_FALSE(frmA.isVisible());
    EXPECT_EQ(frmA.txtName().Text(), QStringLiteral("typed"));
    EXPECT_EQ(frmA.cmdGo()(0).objectName(), QStringLiteral("cmdGo(0)"));
    frmA.Show();
    EXPECT_EQ(frmA.loads, 1);
}

TEST_F(FormTest, UnloadKeepsPublicVariablesAndDropsControlContents)
{
    frmA.Counter = 7;
    frmA.txtName().setText(QStringLiteral("typed"));
    frmA.Hide();
    EXPECT_EQ(frmA.txtName().Text(), QStringLiteral("typed")) << "hiding keeps everything";

    frmA.Unload();
    // Must come before the Text() check below, because that touch loads the window again.
    EXPECT_FALSE(frmA.isLoaded());
    EXPECT_EQ(frmA.Counter, 7);
    EXPECT_EQ(frmA.txtName().Text(), QStringLiteral("default"));
    // One load from setting the text, a second from reading Text() after the unload.
    EXPECT_EQ(frmA.loads, 2);
}

// A window that builds a part of its controls only when it is needed.
class frmParts : public Form {
public:
    frmParts(FormRegistry& registry, Host& host, bool keepWidgets) : Form(QStringLiteral("frmParts"), registry, host)
    {
        if (keepWidgets)
            keepWidgetsWhenUnloaded();
    }
    // txtName is set in createControls(), so touching it leaves the later part alone. txtMore and
    // cmdMore are empty until the part exists, and touching them builds it.
    TextBox& txtName() { return control(built().txtName); }
    TextBox& txtMore() { return control(built().txtMore); }
    ControlArray<CommandButton>& cmdMore() { return control(built().cmdMore); }
    // The window's own code reaches the whole set.
    QString moreOfItsOwn() { return c().txtMore->Text(); }
    // Looks at the raw pointer without passing it through control(), so asking does not build the
    // part.
    bool partBuilt() { return built().txtMore != nullptr; }

    int creates = 0;
    int partBuilds = 0;

protected:
    void createControls(QWidget* client) override
    {
        ++creates;
        auto* layout = new QVBoxLayout(client);
        c().txtName = new TextBox(client, QStringLiteral("txtName"));
        layout->addWidget(c().txtName);
        // The function runs after createControls() has returned, so client and layout are captured
        // by value; references to these locals would dangle by then.
        buildWhenNeeded([this, client, layout] {
            ++partBuilds;
            c().txtMore = new TextBox(client, QStringLiteral("txtMore"));
            c().txtMore->setText(QStringLiteral("more"));
            layout->addWidget(c().txtMore);
            layout->addWidget(&c().cmdMore.add(0, new CommandButton(client, {}, QStringLiteral("&More"))));
        });
    }

private:
    // The pointers sit in a struct that the base class hands out, so this window needs no
    // dropControls() of its own. A fresh struct starts with null pointers and an empty array.
    struct Controls {
        TextBox* txtName = nullptr;
        TextBox* txtMore = nullptr;
        ControlArray<CommandButton> cmdMore{QStringLiteral("cmdMore")};
    };
    // built() gives the set as it stands, perhaps with the later part still null, while c() has
    // the part built first. Code that uses txtMore directly has to go through c().
    Controls& built() { return controls<Controls>(); }
    Controls& c() { return wholeControls<Controls>(); }
};

TEST_F(FormTest, APartBuiltWhenNeeded_ByItsControlsTheWindowsOwnCodeOrTheShow)
{
    // The different ways to reach the part. A new window is made for each, so no case profits from
    // a part that an earlier one built.
    struct Case {
        const char* reach;
        std::function<void(frmParts&)> touch;
    } cases[] = {
        {"its control", [](frmParts& w) { EXPECT_EQ(w.txtMore().Text(), QStringLiteral("more")); }},
        {"a control array", [](frmParts& w) { EXPECT_EQ(w.cmdMore()(0).objectName(), QStringLiteral("cmdMore(0)")); }},
        {"the window's code", [](frmParts& w) { EXPECT_EQ(w.moreOfItsOwn(), QStringLiteral("more")); }},
        {"the show", [](frmParts& w) { w.Show(); }},
        {"its client area", [](frmParts& w) { w.client(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        frmParts window(registry, host, false);
        window.txtName().setText(QStringLiteral("typed"));
        // The top window can be used without building the part, unlike client(), which is one of
        // the cases above.
        window.window()->setWindowTitle(QStringLiteral("placed"));
        EXPECT_FALSE(window.partBuilt()) << "the built part and the top window build nothing";
        c.touch(window);
        // The second touch must find the part in place: partBuilds stays at 1 below.
        c.touch(window);
        EXPECT_TRUE(window.partBuilt());
        EXPECT_EQ(window.partBuilds, 1);
        EXPECT_EQ(window.txtName().Text(), QStringLiteral("typed")) << "what was set stays";
        // The late box must be a child of the same client area, and the very object that the
        // accessor returns.
        EXPECT_EQ(window.client()->findChild<TextBox*>(QStringLiteral("txtMore")), &window.txtMore());
        window.Unload();
        flushDeletes();
    }
}

// Kept widgets are kept whole: an unload before the part was built drops it all, and the
// next load builds afresh.
TEST_F(FormTest, AWindowUnloadedBeforeItsPartWasBuiltIsBuiltAfreshAtItsNextLoad)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping its widgets" : "not keeping them");
        frmParts window(registry, host, keep);
        // Loads the window and touches the early box alone, so the part is still unbuilt when the
        // unload comes.
        window.txtName().setText(QStringLiteral("typed"));
        window.Unload();
        flushDeletes();
        // frmParts gives txtName no text, so an empty box here is a new one, even for the window
        // that keeps its widgets.
        EXPECT_TRUE(window.txtName().Text().isEmpty());
        // One creation for the first touch and one for the touch after the unload; neither needed
        // the part.
        EXPECT_EQ(window.creates, 2);
        EXPECT_EQ(window.partBuilds, 0);
        EXPECT_EQ(window.txtMore().Text(), QStringLiteral("more"));
        window.Unload();
        flushDeletes();
        window.Show();
        // By now the part was built before the second unload. The keeping window shows the same
        // widgets again, so creates stays 2 and partBuilds 1; the other starts over and its Show
        // builds the part as well, giving 3 and 2.
        EXPECT_EQ(window.creates, keep ? 2 : 3) << "a whole window is kept";
        EXPECT_EQ(window.partBuilds, keep ? 1 : 2);
        window.Unload();
        flushDeletes();
    }
}

// Controls made as the window loads and placed by a part built later keep the tab order
// they would have had, made where they stand.
class frmTabPlaces : public Form {
public:
    frmTabPlaces(FormRegistry& registry, Host& host) : Form(QStringLiteral("frmTabPlaces"), registry, host) {}
    TextBox& txtEarly1() { return control(m_early1); }
    // Shows the window first, because the part must be built before there is an order to read.
    // Qt's focus chain is a ring, so the walk ends when it comes back to the window; widgets that
    // are not a TextBox are left out.
    std::vector<std::string> tabOrder()
    {
        Show();
        std::vector<std::string> order;
        for (QWidget* w = window()->nextInFocusChain(); w != window(); w = w->nextInFocusChain()) {
            if (qobject_cast<TextBox*>(w))
                order.push_back(w->objectName().toStdString());
        }
        return order;
    }

protected:
    void createControls(QWidget* client) override
    {
        // Qt appends new widgets to the focus chain as they are created. Left alone, the order
        // would be early1, early2, a, b, c.
        m_early1 = new TextBox(client, QStringLiteral("early1"));
        m_early2 = new TextBox(client, QStringLiteral("early2"));
        buildWhenNeeded([this, client] {
            auto* layout = new QVBoxLayout(client);
            const auto made = [&](const char* name) {
                layout->addWidget(new TextBox(client, QString::fromLatin1(name)));
            };
            made("a");
            // Puts the box behind what has been made so far, here behind "a". The call therefore
            // has to stand between the controls it belongs between; adding it to the layout alone
            // would not change the tab order.
            takeTabPlace(m_early2);
            layout->addWidget(m_early2);
            made("b");
            // A control without a tab stop just before the move: early1 must still end up behind
            // "b".
            layout->addWidget(new Label(client, {}, QStringLiteral("no stop")));
            takeTabPlace(m_early1);
            layout->addWidget(m_early1);
            made("c");
        });
    }

private:
    TextBox* m_early1 = nullptr;
    TextBox* m_early2 = nullptr;
};

TEST_F(FormTest, ControlsMadeEarlyTakeTheirPlaceInTheTabOrder)
{
    frmTabPlaces window(registry, host);
    window.txtEarly1().setText(QStringLiteral("set while loaded"));
    // early2 comes before early1, the reverse of their creation, so the order follows the places
    // and not the age of the boxes.
    EXPECT_THAT(window.tabOrder(), ElementsAre("a", "early2", "b", "early1", "c"));
    EXPECT_EQ(window.txtEarly1().Text(), QStringLiteral("set while loaded"));
    window.Unload();
}

TEST_F(FormTest, LoadedFormsAreListedInLoadOrder)
{
    frmB.Load();
    frmA.Load();
    frmC.Load();
    // Loaded as B, A, C; taking out the middle one must leave the order of the others as it was.
    frmA.Unload();
    EXPECT_THAT(registry.loadedForms(), ElementsAre(&frmB, &frmC));
}

TEST_F(FormTest, AFirstShowIsCentred_ControlsLargerThanTheScreenScrollInsideIt)
{
    QWidget* window = frmA.window();
    const QRect area = window->screen()->availableGeometry();
    frmA.Show();
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    // Two pixels of tolerance leave room for rounding when sizes are odd.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - area.center().x()), 2);

    // A panel that opens needs more than the screen has: the window grows to the screen's
    // edge and no further; the controls keep their size and scroll.
    frmA.Hide();
    // Away from the centre, so that growing has to respect the screen's edge from a position the
    // first show did not choose.
    window->move(area.topLeft() + QPoint(100, 100));
    frmA.Show();
    // Larger than the screen both ways, so no window size could fit it and the content has to
    // scroll.
    frmA.txtName().setMinimumSize(area.width() + 200, area.height() + 300);
    // A changed minimum size reaches the window through posted layout events, which can post
    // further ones; a single pass might stop halfway.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_GE(window->height(), area.height() - 40) << "grown as far as the screen allows";
    // The client area is taller than the screen while the window is not: the content kept its size
    // inside the window.
    EXPECT_GE(frmA.client()->height(), area.height() + 300);
    EXPECT_EQ(frmA.client()->findChild<QWidget*>(QStringLiteral("txtName")), &frmA.txtName());
}

TEST_F(FormTest, CentringAHiddenWindowWaitsForItsShow_AWindowPlacedMeanwhileStaysPut)
{
    frmA.centreInLoad = true;
    frmA.Load();
    QWidget* window = frmA.window();
    const QRect area = window->screen()->availableGeometry();
    // Centring at load time would go wrong here. On an area 1000 wide, a window of 200 would be
    // put at 400; grown to 500 from there, its centre would lie at 650 instead of 500.
    frmA.txtName().setMinimumWidth(area.width() / 2);   // grown after its load
    frmA.Show();
    EXPECT_GE(window->width(), area.width() / 2);
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - area.center().x()), 2)
        << "centred at the size it is shown at";

    frmB.centreInLoad = true;
    frmB.Load();
    const QPoint placed = area.topLeft() + QPoint(40, 50);
    // A move between the load and the show replaces the centring that was waiting, so the show
    // must leave the position alone.
    frmB.window()->move(placed);
    frmB.Show();
    EXPECT_EQ(frmB.window()->pos(), placed);
}

TEST_F(FormTest, ShowActivatesAHiddenWindowOrOneThatIsNotActive)
{
    frmA.Show();
    EXPECT_EQ(frmA.activates, 1);
    frmA.Show();
    EXPECT_EQ(frmA.activates, 1) << "already the active window";

    // Showing another window deactivates the one that was active, which makes the next Show of
    // frmA count as an activation.
    frmB.Show();
    EXPECT_EQ(frmA.deactivates, 1);
    frmA.Show();
    EXPECT_EQ(frmA.activates, 2) << "visible but not the active window";

    frmA.Hide();
    frmA.Show();
    EXPECT_EQ(frmA.activates, 3) << "shown again after hiding";
    EXPECT_EQ(registry.activeForm(), &frmA);
}

TEST_F(FormTest, ActivationAfterADialogDoesNotActivate_MovingFromAnotherWindowDoes)
{
    frmC.Show();
    QCoreApplication::processEvents();
    frmA.Show();
    frmB.Show();
    // The window system's own activations that follow the two shows activate nothing more.
    QCoreApplication::processEvents();
    EXPECT_EQ(frmA.activates, 1);
    EXPECT_EQ(frmB.activates, 1);
    // The counts after the shows are the base line; the steps below are checked as differences
    // from it.
    const int aBefore = frmA.activates;
    const int bBefore = frmB.activates;

    // A message box over frmB closes and gives it the activation back.
    QWidget messageBox;
    // A plain widget that is not a Form, so it stands for a dialog the registry does not list.
    messageBox.show();
    QApplication::setActiveWindow(&messageBox);
    QApplication::setActiveWindow(frmB.window());
    EXPECT_EQ(frmB.activates, bBefore);
    EXPECT_EQ(registry.activeForm(), &frmB);

    // Another program had the activation.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(frmB.window());
    EXPECT_EQ(frmB.activates, bBefore);

    // A message box shown over frmB gives the activation to frmA when it closes.
    QApplication::setActiveWindow(&messageBox);
    // The activation goes from the box to frmA, not from frmB to frmA, so no event procedure runs
    // and frmB stays the active form.
    QApplication::setActiveWindow(frmA.window());
    EXPECT_EQ(frmA.activates, aBefore);
    EXPECT_EQ(registry.activeForm(), &frmB) << "the last active form stays the active form";
    // Restores frmB as the window with the activation, so that the next step is a direct move
    // between two forms.
    QApplication::setActiveWindow(frmB.window());

    // The user clicks frmA.
    QApplication::setActiveWindow(frmA.window());
    EXPECT_EQ(frmA.activates, aBefore + 1);
    // The trips to the message box and to another program did not deactivate frmB; the move to
    // frmA did.
    EXPECT_EQ(frmB.deactivates, 1);
    EXPECT_EQ(registry.activeForm(), &frmA);

    // From frmA to another program, and from there straight to frmB: a move between two of
    // the program's windows all the same.
    QApplication::setActiveWindow(nullptr);
    // Having no active window in between does not hide the move, whereas the message box above
    // did.
    QApplication::setActiveWindow(frmB.window());
    EXPECT_EQ(frmB.activates, bBefore + 1);
    EXPECT_EQ(registry.activeForm(), &frmB);
}

TEST_F(FormTest, TheEchoOfAShowIsConsumedHoweverLate_AndAMoveAfterAShowCounts)
{
    frmC.Show();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(frmC.window());

    // The window system's activation of a shown window arrives long after the Show.
    frmA.Show();
    ASSERT_EQ(frmA.activates, 1);
    // Both clocks go forward by a minute, 60000 milliseconds and 60 seconds, so recognising the
    // echo cannot depend on how soon it arrives.
    host.monotonic += 60000;
    host.clock = host.clock.addSecs(60);
    QApplication::setActiveWindow(frmA.window());
    QCoreApplication::processEvents();
    EXPECT_EQ(frmA.activates, 1) << "the echo of the Show is no second activation";

    // The user moves to another window before the shown one got its activation: that move
    // counts, and so does the move back to the shown window.
    frmB.Show();
    const int cBefore = frmC.activates;
    // No events were processed since frmB was shown, so its echo is still awaited when frmC takes
    // the activation.
    QApplication::setActiveWindow(frmC.window());
    EXPECT_EQ(frmC.activates, cBefore + 1);
    EXPECT_EQ(registry.activeForm(), &frmC);
    QApplication::setActiveWindow(frmB.window());
    // One activation from the Show and one from the move back. The move must not be taken for the
    // awaited echo.
    EXPECT_EQ(frmB.activates, 2);
    EXPECT_EQ(registry.activeForm(), &frmB);
}

TEST_F(FormTest, ModalShowReturnsWhenTheWindowHidesOrUnloads)
{
    // The modal Show blocks, so what ends it has to be queued beforehand; the timer fires in the
    // event loop that the Show runs.
    QTimer::singleShot(0, &frmA, [this] { frmA.Hide(); });
    frmA.Show(ShowMode::Modal);
    EXPECT_TRUE(frmA.isLoaded());
    EXPECT_FALSE(frmA.isVisible());
    EXPECT_FALSE(frmA.window()->isModal()) << "a later modeless show is not modal";

    QTimer::singleShot(0, &frmA, [this] { frmA.cmdGo()(0).click(); });
    // Set after the click was queued but in time, because the click is not delivered before the
    // Show below runs its loop.
    frmA.cmdGo()(0).Click = [this] { frmA.Unload(); };
    frmA.Show(ShowMode::Modal);
    EXPECT_FALSE(frmA.isLoaded());
}

TEST_F(FormTest, AHandlerMayUnloadItsOwnWindow)
{
    frmA.Show();
    // A QPointer turns null when its widget is destroyed, so it tells an unloaded window from a
    // deleted one.
    QPointer<QWidget> window = frmA.window();
    frmA.cmdGo()(0).Click = [this] { frmA.Unload(); };

    // The button's own click code is still on the stack when the handler unloads the window;
    // deleting the widgets at once would pull the button from under it.
    frmA.cmdGo()(0).click();
    EXPECT_FALSE(frmA.isLoaded());
    EXPECT_TRUE(window) << "the widget outlives the handler that unloaded it";
    flushDeletes();
    EXPECT_FALSE(window);

    // Again from inside a key handler, and the window reloads for the next touch.
    frmA.Show();
    // Set on the box of the reloaded window; handlers given to the old controls went with them.
    frmA.txtName().KeyPress = [this](int&) { frmA.Unload(); };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The key goes to the editor inside the TextBox, the widget that receives the typing.
    QCoreApplication::sendEvent(frmA.txtName().editor(), &key);
    EXPECT_FALSE(frmA.isLoaded());
    flushDeletes();
    EXPECT_EQ(frmA.txtName().Text(), QStringLiteral("default"));
}

TEST_F(FormTest, UnloadDuringUnloadDoesNotRecurse)
{
    frmA.Load();
    frmA.onQueryUnload = [this](int&, UnloadMode) { frmA.Unload(); };
    frmA.onUnload = [this](int&) { frmA.Unload(); };
    frmA.Unload();
    // Both hooks call Unload() again, yet each procedure is logged once: a nested call returns
    // without starting another round.
    EXPECT_THAT(log, ElementsAre("frmA:Load", "frmA:QueryUnload1", "frmA:Unload"));
    EXPECT_FALSE(frmA.isLoaded());
}

TEST_F(FormTest, UnloadCanBeCancelledByEitherHandler)
{
    frmA.Load();
    frmA.onQueryUnload = [](int& Cancel, UnloadMode) { Cancel = 1; };
    frmA.Unload();
    EXPECT_TRUE(frmA.isLoaded());

    // Without this the first hook would refuse again and Form_Unload would not be reached.
    frmA.onQueryUnload = nullptr;
    frmA.onUnload = [](int& Cancel) { Cancel = 1; };
    frmA.Unload();
    EXPECT_TRUE(frmA.isLoaded());
}

TEST_F(FormTest, CloseBoxRunsQueryUnloadWithControlMenuMode_AndCanCancel)
{
    frmA.Show();
    // Cancels for the close box mode alone, so the window staying open also proves which mode was
    // passed.
    frmA.onQueryUnload = [](int& Cancel, UnloadMode mode) {
        if (mode == UnloadMode::FormControlMenu)
            Cancel = 1;
    };
    frmA.window()->close();
    EXPECT_TRUE(frmA.isLoaded());
    EXPECT_TRUE(frmA.isVisible());

    frmA.onQueryUnload = nullptr;
    // Removes the entries of the load, the show and the refused attempt, since the check below
    // compares the whole log.
    log.clear();
    frmA.window()->close();
    EXPECT_THAT(log, ElementsAre("frmA:QueryUnload0", "frmA:Unload"));
    EXPECT_FALSE(frmA.isLoaded());
}

TEST_F(FormTest, CloseBoxThatEndsTheProgramUnloadsEveryWindowNewestFirstOnce)
{
    int exits = 0;
    auto exitProgram = [&] {
        // beginExit() lets the first caller through and refuses the later ones, so an exit reached
        // from inside the exit does nothing and exits stays 1.
        if (!registry.beginExit())
            return;
        ++exits;
        registry.unloadAll();
    };
    for (frmProbe* form : {&frmA, &frmB, &frmC}) {
        form->Show();
        form->onQueryUnload = [exitProgram](int&, UnloadMode mode) {
            if (mode == UnloadMode::FormControlMenu)
                exitProgram();
        };
    }
    // An unload handler that reaches the exit again, as the real ones can.
    frmA.onUnload = [&](int&) {
        // Runs while unloadAll() is at work on frmA. Neither call may start a second round over
        // the windows.
        exitProgram();
        registry.unloadAll();
    };
    log.clear();

    frmB.window()->close();

    EXPECT_EQ(exits, 1);
    // Load order was A, B, C. Closing frmB asks it with mode 0, and its hook starts the exit: C
    // goes first, then B is asked again with mode 1 although its first question is still open,
    // then A. When the close of B resumes, it finds nothing left to unload.
    EXPECT_THAT(log, ElementsAre("frmB:QueryUnload0", "frmC:QueryUnload1", "frmC:Unload",
                                 "frmB:QueryUnload1", "frmB:Unload", "frmA:QueryUnload1",
                                 "frmA:Unload"));
    EXPECT_TRUE(registry.loadedForms().empty());
}

TEST_F(FormTest, UnloadAllSkipsAWindowThatRefuses)
{
    frmA.Load();
    frmB.Load();
    frmB.onQueryUnload = [](int& Cancel, UnloadMode) { Cancel = 1; };
    // frmB is newer and so is asked first; its refusal must not keep frmA from being unloaded.
    registry.unloadAll();
    EXPECT_THAT(registry.loadedForms(), ElementsAre(&frmB));
}

TEST_F(FormTest, PopupMenuGoesThroughTheRegistryHook)
{
    std::vector<std::string> shown;
    // Stands in for the real popup, which would wait for the user: it notes the menu's name and
    // triggers its first entry straight away.
    registry.popupMenu = [&](Menu& menu, QPoint) {
        shown.push_back(menu.objectName().toStdString());
        menu.menu()->actions().front()->trigger();
    };
    int deletes = 0;
    frmA.mnuDelete().Click = [&] { ++deletes; };
    EXPECT_FALSE(frmA.mnupopup().Visible());

    frmA.PopupMenu(frmA.mnupopup());
    EXPECT_THAT(shown, ElementsAre("mnupopup"));
    EXPECT_EQ(deletes, 1);
}

TEST_F(FormTest, UnloadAllRunsAgainAfterAHandlerFailed)
{
    frmA.Load();
    frmB.Load();
    bool fail = true;
    // frmB is unloaded first, so the error ends the run before frmA is reached.
    frmB.onUnload = [&](int&) {
        if (fail)
            throw RuntimeError(RuntimeError::DiskFull);
    };
    EXPECT_THROW(registry.unloadAll(), RuntimeError);
    // The mark must be cleared when an error leaves unloadAll(). Were it still set, the next call
    // would be taken for a nested one and unload nothing.
    EXPECT_FALSE(registry.unloadingAll());
    fail = false;
    registry.unloadAll();
    EXPECT_TRUE(registry.loadedForms().empty());
}

// An error that leaves an event procedure stops where the platform raised the event: the
// user sees the run-time error message and the window goes on working.
TEST_F(FormTest, AnErrorLeavingAnEventProcedureIsShownAndTheWindowGoesOn)
{
    registry.errorTitle = QStringLiteral("The Program");
    frmA.Show();
    auto* tick = new TimerControl(frmA.window(), QStringLiteral("tmrTick"));
    // Kept off until its own case; at an interval of 1 it could otherwise fire during another case
    // and raise a message nobody expects.
    tick->setEnabled(false);
    tick->setInterval(1);
    int clicks = 0;
    // Fails on the first click alone, so a second click can show that the button still works.
    frmA.cmdGo()(0).Click = [&] {
        if (++clicks == 1)
            throw RuntimeError(RuntimeError::PathFileAccessError);
    };
    frmA.mnuDelete().Click = [] { throw RuntimeError(RuntimeError::DiskFull); };
    // An exception that is not a RuntimeError carries no error number; it is reported as 51 with
    // its own text.
    frmA.txtName().KeyPress = [](int&) { throw std::runtime_error("no room"); };
    tick->Timer = [tick] {
        // Switched off before the throw: the timer cannot fire a second time, and the waiting loop
        // in the timer case sees Enabled() turn false and ends.
        tick->setEnabled(false);
        throw RuntimeError(RuntimeError::FileNotFound);
    };

    struct Case {
        const char* event;
        std::function<void()> raise;
        const char* message;
    };
    const Case cases[] = {
        {"button", [&] { frmA.cmdGo()(0).click(); }, "Run-time error '75':\nPath/File access error"},
        {"menu", [&] { frmA.mnuDelete().action()->trigger(); }, "Run-time error '61':\nDisk full"},
        {"key",
         [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QCoreApplication::sendEvent(frmA.txtName().editor(), &key);
         },
         "Run-time error '51':\nno room"},
        {"timer",
         [&] {
             tick->setEnabled(true);
             // WaitForMoreEvents sleeps until something arrives, so the loop does not spin; the
             // bound of 1000 ends it if events keep coming but the timer does not fire.
             for (int i = 0; i < 1000 && tick->Enabled(); ++i)
                 QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
         },
         "Run-time error '53':\nFile not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Announced before the event is raised, because the message comes up while raise() is
        // still running.
        host.expectMessage(QString::fromUtf8(c.message), QStringLiteral("The Program"));
        c.raise();
        // The announced message was really shown; without this a swallowed error would pass
        // unnoticed.
        EXPECT_TRUE(host.scriptDone());
        EXPECT_TRUE(frmA.isVisible());
    }
    frmA.cmdGo()(0).click();
    EXPECT_EQ(clicks, 2) << "the button still works";
}

} // namespace
} // namespace orvane
