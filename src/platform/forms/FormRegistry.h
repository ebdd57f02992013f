#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace orvane {

class Form;
class Menu;

// The program's set of windows: which are loaded, in load order, and which one is the
// active window of the program. Must outlive the forms that use it.
class FormRegistry {
public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // The loaded windows, first loaded first (a window is listed from the moment its
    // loading starts).
    const std::vector<Form*>& loadedForms() const { return m_loaded; }
    // The window whose Form_Activate ran last and that is still loaded; it stays the
    // active form while a message box or dialog is up.
    Form* activeForm() const { return m_active; }

    // Unloads every loaded window, last loaded first, each through its unload handlers.
    // A call made while one is already running returns at once, so a close box whose
    // handler ends the program runs the ending once.
    void unloadAll();
    bool unloadingAll() const { return m_unloadingAll; }

    // Once per run: true for the first caller, false after. The program's exit takes it
    // so that an exit reached again from an unload handler does nothing.
    bool beginExit();
    bool exitStarted() const { return m_exitStarted; }

    // How pop-up menus are shown. Tests replace it to choose an entry without a menu on
    // screen; by default the menu runs at the given position until it closes.
    std::function<void(Menu& menu, QPoint globalPosition)> popupMenu;

    // The title of the run-time error message shown when an error leaves an event
    // procedure (the program's title).
    QString errorTitle;

private:
    friend class Form;
    void loading(Form* form);
    void unloaded(Form* form);
    void activated(Form* form) { m_active = form; }
    // The program window that has Qt's activation; null while a dialog, a message box or
    // another program has it.
    void setActiveWindow(Form* form) { m_activeWindow = form; }
    Form* activeWindow() const { return m_activeWindow; }
    void forget(Form* form);

    std::vector<Form*> m_loaded;
    Form* m_active = nullptr;
    Form* m_activeWindow = nullptr;
    bool m_unloadingAll = false;
    bool m_exitStarted = false;
};

} // namespace orvane
