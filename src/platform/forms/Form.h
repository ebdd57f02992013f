#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/FormRegistry.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QEventLoop;
class QMainWindow;
class QMenuBar;
class QWidget;

namespace orvane {

class Host;
class Menu;

// Why a window is being unloaded; the values are the original's.
enum class UnloadMode : int { FormControlMenu = 0, FormCode = 1, AppWindows = 2, TaskManager = 3 };
enum class ShowMode : int { Modeless = 0, Modal = 1 };

// A window of the program, with the original's rules:
// - exactly one instance; touching a control of an unloaded window loads it (derived
//   classes reach their controls through control(), which loads first), while its public
//   variables and procedures (the derived class's members) do not;
// - hiding keeps everything; unloading discards the controls and their contents and keeps
//   the members; Show loads when needed; a modal Show returns when the window is hidden
//   or unloaded;
// - a handler may hide or unload its own window: the widgets go only after the event;
// - the close box runs Form_QueryUnload with FormControlMenu, then Form_Unload.
//
// A derived window declares its controls once, in one struct, and builds them in
// createControls() (on the client area, with Qt layouts, each control's objectName its
// name). The form layer makes the struct fresh for each load and drops it on unload:
//
//   class frmExample : public Form {
//   public:
//       TextBox& txtName() { return control(c().txtName); }
//       ControlArray<CommandButton>& cmdGo() { return control(c().cmdGo); }
//   protected:
//       void createControls(QWidget* client) override
//       {
//           c().txtName = new TextBox(client, QStringLiteral("txtName"));
//           c().cmdGo.add(0, new CommandButton(client, {}, QStringLiteral("&Go")));
//       }
//   private:
//       struct Controls {
//           TextBox* txtName = nullptr;
//           ControlArray<CommandButton> cmdGo{QStringLiteral("cmdGo")};
//       };
//       Controls& c() { return controls<Controls>(); }
//   };
//
// State of a window's own that also goes with its controls is reset in dropControls().
// The window overrides the Form_ procedures it has.
//
// A window that is loaded long before anyone looks at it (start-up loads several) may build
// the parts nobody touches meanwhile only when they are needed: createControls() hands
// each such part to buildWhenNeeded(). Its accessors then reach the control set as built
// so far, and the window's own code reaches the whole set, which builds what is pending:
//
//       TextBox& txtName() { return control(built().txtName); }
//       Controls& built() { return controls<Controls>(); }
//       Controls& c() { return wholeControls<Controls>(); }
//
// An accessor that meets a control not built yet builds the pending parts, and so does any
// control array's accessor while parts are pending (an array may span parts), as do Show
// and client().
class Form : public QObject {
    Q_OBJECT
public:
    Form(const QString& name, FormRegistry& registry, Host& host);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return m_name; }
    FormRegistry& registry() const { return m_registry; }
    Host& host() const { return m_host; }

    void Load();
    void Show(ShowMode mode = ShowMode::Modeless);
    // Like the original's, Hide loads a window that is not loaded.
    void Hide();
    // Runs Form_QueryUnload (FormCode) and Form_Unload; either may cancel.
    void Unload();
    bool isLoaded() const { return m_state != State::Unloaded; }
    bool isVisible() const;

    // The top-level widget (loads the window).
    QWidget* window();
    // The area that holds the window's controls, under its menu bar (loads the window).
    QWidget* client();
    QString Caption();
    void setCaption(const QString& caption);
    // Shows a pop-up menu at the mouse and returns when it closes.
    void PopupMenu(Menu& menu);

protected:
    virtual void createControls(QWidget* client) = 0;
    // Runs as the window unloads, after its controls are gone.
    virtual void dropControls() {}
    // For a window that is left and opened again often: unloading hides its widgets and
    // keeps them, out of reach as every unloaded control is, and the next load hands them
    // back through resetControls() in place of building them again. Everything else of an
    // unload and a load (the handlers, the controls' contents gone) is as for any window.
    void keepWidgetsWhenUnloaded() { m_keepWidgets = true; }
    // Puts the kept controls back as createControls() leaves them.
    virtual void resetControls() {}

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
    {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }

    void ensureLoaded()
    {
        if (m_state == State::Unloaded)
            Load();
    }
    // The typed accessors of a window's controls load the window first (see above).
    template <class T>
    T& control(T* const& pointer)
    {
        ensureLoaded();
        if (!pointer)
            buildDeferred();
        return *pointer;
    }
    template <class T>
    ControlArray<T>& control(ControlArray<T>& array)
    {
        ensureLoaded();
        buildDeferred();
        return array;
    }
    // A part of the window's controls built when first needed (see above); from
    // createControls() only. The parts are built in the order they were handed over.
    void buildWhenNeeded(std::function<void()> build);
    // A control made as the window loaded and placed by a part built later takes the place
    // in the tab order it would have had had it been made there: the builder calls this
    // where it would have made it.
    void takeTabPlace(QWidget* control);
    // The control set with every pending part built (see above).
    template <class C>
    C& wholeControls()
    {
        buildDeferred();
        return controls<C>();
    }
    // Builds the pending parts now; nothing while createControls() or a part is building.
    void buildDeferred()
    {
        if (!m_deferred.empty() && !m_building)
            buildPending();
    }
    // The window's menu bar, for its Menu items (created when first asked for).
    QMenuBar* menuBar();
    // Puts the window in the middle of the screen it is on, at the size its controls ask
    // for. A window not on the screen yet is centred as it is shown, unless code places or
    // sizes it before then: learning its size lays out every control, which a window
    // loaded and not shown never needs.
    void centreOnScreen();

    // The window's control set C (see above), fresh for each load: every pointer in it is
    // null while the window is unloaded. A window uses one type C throughout.
    template <class C>
    C& controls()
    {
        if (!m_controls)
            m_controls = std::make_unique<ControlSet<C>>();
        return static_cast<ControlSet<C>&>(*m_controls).value;
    }

private:
    enum class State { Unloaded, Loading, Loaded };

public:
    class Window;   // the top-level widget, private to Form.cpp

private:
    friend class Window;

    void closeBox();
    void windowActivated();
    void windowDeactivated();
    void windowHidden();
    void activate();
    void tearDown();
    void reuseKeptWindow();
    void buildPending();

    // The set stays at one address for the window's life, so that a handler still holding
    // a control array of a window it unloaded finds it empty rather than gone.
    struct ControlSetBase {
        virtual ~ControlSetBase() = default;
        virtual void reset() = 0;
        // Moves the controls into a set of their own, leaving this one as reset() does.
        virtual std::unique_ptr<ControlSetBase> take() = 0;
        virtual void restore(ControlSetBase& kept) = 0;
    };
    template <class C>
    struct ControlSet : ControlSetBase {
        void reset() override { value = C{}; }
        std::unique_ptr<ControlSetBase> take() override
        {
            auto kept = std::make_unique<ControlSet>();
            kept->value = std::exchange(value, C{});
            return kept;
        }
        void restore(ControlSetBase& kept) override
        {
            value = std::move(static_cast<ControlSet&>(kept).value);
        }
        C value;
    };

    QString m_name;
    FormRegistry& m_registry;
    std::unique_ptr<ControlSetBase> m_controls;
    Host& m_host;
    State m_state = State::Unloaded;
    QPointer<QMainWindow> m_window;
    // The widgets an unload kept (keepWidgetsWhenUnloaded), with their control set.
    bool m_keepWidgets = false;
    QPointer<QMainWindow> m_keptWindow;
    std::unique_ptr<ControlSetBase> m_keptControls;
    QEventLoop* m_modalLoop = nullptr;
    bool m_inUnload = false;
    // The parts of the controls still to build, and whether controls are being built now.
    std::vector<std::function<void()>> m_deferred;
    bool m_building = false;
    // Set by Show until the window system's own activation of the window arrives.
    bool m_activationEcho = false;
    // The geometry of a hidden window at its centreOnScreen(): centred at the next Show
    // when it is still the window's geometry then.
    std::optional<QRect> m_centreWhenShown;
};

} // namespace orvane
