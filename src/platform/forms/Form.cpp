#include "platform/forms/Form.h"

#include "platform/forms/Control.h"
#include "platform/forms/LayoutKeeper.h"
#include "platform/forms/Menu.h"
#include "platform/host/Host.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace orvane {

namespace {

// Centres a window's frame on the available area of its screen, at its controls' size.
void centreNow(QWidget* w)
{
    if (const QScreen* screen = w->screen()) {
        w->adjustSize();
        QRect frame = w->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w->move(frame.topLeft());
    }
}

// Clears a flag when the handler that set it returns or throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The client area: the window's controls get the whole area, as a central widget would,
// and scroll only where the screen is smaller than they need (a small screen, a large
// scale), since the window never asks for a minimum larger than the screen can hold.
class ClientArea : public QScrollArea {
public:
    explicit ClientArea(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // The area itself is no stop in the tab order.
        setFocusPolicy(Qt::NoFocus);
    }
    void setClient(QWidget* client)
    {
        setWidget(client);
        client->installEventFilter(this);
    }
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint().expandedTo(clientMinimum()) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        QSize minimum = clientMinimum();
        if (const QScreen* s = screen()) {
            // Room for the window manager's frame (a title bar, until the frame is known)
            // and the window's menu bar.
            const QWidget* top = window();
            QSize chrome = top->frameGeometry().size() - top->geometry().size();
            if (chrome.isEmpty())
                chrome = QSize(4, 32);
            if (const auto* main = qobject_cast<const QMainWindow*>(top); main && main->menuWidget())
                chrome.rheight() += main->menuWidget()->sizeHint().height();
            const QSize room = s->availableGeometry().size().expandedTo(QSize(160, 120)) - chrome;
            const QSize need = minimum;
            minimum = need.boundedTo(room);
            // Scrolling one way takes a scroll bar's room the other way.
            if (minimum.height() < need.height())
                minimum.setWidth(std::min(need.width() + verticalScrollBar()->sizeHint().width(),
                                          room.width()));
            if (minimum.width() < need.width())
                minimum.setHeight(std::min(need.height() + horizontalScrollBar()->sizeHint().height(),
                                           room.height()));
        }
        return minimum;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        fitClient();
    }
    void showEvent(QShowEvent* event) override
    {
        QScrollArea::showEvent(event);
        updateGeometry();
        fitClient();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A panel shown or hidden changes what the controls need: the window follows. A
        // window not on the screen is fitted when it is shown (measuring every control's
        // text is the dearest part of loading a window).
        if (watched == widget() && event->type() == QEvent::LayoutRequest && isVisible()) {
            updateGeometry();
            fitClient();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize clientMinimum() const
    {
        return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
    }
    void fitClient()
    {
        if (!widget())
            return;
        // Scroll bars take room only when the controls do not fit.
        const QSize need = clientMinimum();
        QSize room = size();
        if (need.width() > room.width())
            room.rheight() -= horizontalScrollBar()->sizeHint().height();
        if (need.height() > room.height())
            room.rwidth() -= verticalScrollBar()->sizeHint().width();
        widget()->resize(room.expandedTo(need));
    }
};
} // namespace

// The top-level widget; it hands the window events that the rules care about to its Form.
class Form::Window : public QMainWindow {
public:
    explicit Window(Form& form) : m_form(&form), m_owner(&form)
    {
        setObjectName(form.name());
        setWindowTitle(form.name());
        auto* area = new ClientArea(this);
        auto* client = new QWidget;
        client->setObjectName(form.name() + QLatin1String("_client"));
        area->setClient(client);
        setCentralWidget(area);
        m_client = client;
    }
    QWidget* client() const { return m_client; }
    void detach() { m_form = nullptr; }
    // The widgets kept through an unload serve the window's next load.
    void reattach()
    {
        m_form = m_owner;
        m_reused = true;
    }
    // The window whose host reports an error of an event raised here; it stays known after
    // the unload (a handler may unload its window and then fail).
    Form* owner() const { return m_owner; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The Form decides; when it unloads, it hides and disposes of this widget itself.
        event->ignore();
        if (m_form)
            runEventProcedure(this, [this] { m_form->closeBox(); });
    }

    // Enter that no control took runs the default button of the panel holding the focus
    // (the nearest one visible and enabled), moving the focus to it first as a shortcut does.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QPushButton* button = defaultButton()) {
                event->accept();
                button->setFocus(Qt::ShortcutFocusReason);
                if (button->isEnabled() && button->isVisible())
                    button->click();
                return;
            }
        }
        QMainWindow::keyPressEvent(event);
    }

    bool event(QEvent* event) override
    {
        if (m_form) {
            switch (event->type()) {
            case QEvent::WindowActivate:
                // Kept through an unload, the window may yet be told of the activation of
                // its earlier visit; hidden, it is no window the user moved to.
                if (!m_reused || isVisible())
                    runEventProcedure(this, [this] { m_form->windowActivated(); });
                break;
            case QEvent::WindowDeactivate:
                runEventProcedure(this, [this] { m_form->windowDeactivated(); });
                break;
            case QEvent::Hide:
                if (!event->spontaneous())
                    m_form->windowHidden();
                break;
            case QEvent::Resize:
                keepGrowthOnScreen(static_cast<QResizeEvent*>(event));
                break;
            default: break;
            }
        }
        return QMainWindow::event(event);
    }

private:
    // A panel that opens grows the window; it is moved back into the screen, and no
    // further than the screen lets it, once the growth is done.
    void keepGrowthOnScreen(const QResizeEvent* event)
    {
        const QSize old = event->oldSize();
        const QSize now = event->size();
        if (!isVisible() || !old.isValid() || (now.width() <= old.width() && now.height() <= old.height()))
            return;
        QTimer::singleShot(0, this, [this] { fitToScreen(this); });
    }

    QPushButton* defaultButton() const
    {
        QWidget* from = focusWidget() ? focusWidget() : centralWidget();
        for (QWidget* area = from; area; area = area->isWindow() ? nullptr : area->parentWidget()) {
            for (QPushButton* button : area->findChildren<QPushButton*>()) {
                if (button->isDefault() && button->isVisible() && button->isEnabled())
                    return button;
            }
        }
        return nullptr;
    }

    Form* m_form;
    bool m_reused = false;
    QWidget* m_client = nullptr;
    QPointer<Form> m_owner;
};

namespace {
// The window an event source is on: its own top-level widget, or for a pop-up menu or
// dialog the window that opened it.
Form* formOf(const QObject* source)
{
    while (source && !source->isWidgetType())
        source = source->parent();
    for (auto* w = static_cast<const QWidget*>(source); w; w = w->parentWidget()) {
        w = w->window();
        if (auto* window = dynamic_cast<const Form::Window*>(w))
            return window->owner();
    }
    return nullptr;
}

void reportUnhandled(const QObject* source, const RuntimeError& error)
{
    Form* form = formOf(source);
    if (!form) {
        qCritical("%s", error.what());
        return;
    }
    form->host().message(error.runTimeErrorMessage(), form->registry().errorTitle);
}
} // namespace

void runEventProcedure(const QObject* source, const std::function<void()>& procedure)
{
    try {
        procedure();
    } catch (const RuntimeError& error) {
        reportUnhandled(source, error);
    } catch (const std::bad_alloc&) {
        reportUnhandled(source, RuntimeError(RuntimeError::OutOfMemory));
    } catch (const std::exception& error) {
        reportUnhandled(source, RuntimeError(RuntimeError::InternalError,
                                             QString::fromLocal8Bit(error.what())));
    } catch (...) {
        reportUnhandled(source, RuntimeError(RuntimeError::InternalError));
    }
}

Form::Form(const QString& name, FormRegistry& registry, Host& host)
    : m_name(name), m_registry(registry), m_host(host)
{
    setObjectName(name);
}

Form::~Form()
{
    if (m_window) {
        suppressEvents(m_window);
        static_cast<Window*>(m_window.data())->detach();
        delete m_window.data();
    }
    delete m_keptWindow.data();
    m_registry.forget(this);
}

void Form::Load()
{
    if (m_state != State::Unloaded)
        return;
    m_state = State::Loading;
    m_registry.loading(this);
    const bool kept = m_keptWindow != nullptr;
    if (kept)
        reuseKeptWindow();
    else
        m_window = new Window(*this);
    try {
        if (kept) {
            resetControls();
        } else {
            FlagScope building(m_building);
            createControls(static_cast<Window*>(m_window.data())->client());
        }
        Form_Load();
    } catch (...) {
        if (m_state == State::Loading)
            m_state = State::Loaded;
        throw;
    }
    if (m_state == State::Loading)
        m_state = State::Loaded;
}

void Form::buildWhenNeeded(std::function<void()> build)
{
    m_deferred.push_back(std::move(build));
}

void Form::buildPending()
{
    FlagScope building(m_building);
    while (!m_deferred.empty()) {
        const std::function<void()> build = std::move(m_deferred.front());
        m_deferred.erase(m_deferred.begin());
        build();
    }
}

void Form::takeTabPlace(QWidget* control)
{
    // The focus chain runs round through the top-level window; a widget joins it at its end,
    // just before the window, so the last one there that takes focus is the one a control
    // made now would follow.
    QWidget* top = m_window;
    const auto takingFocusBefore = [top](QWidget* w, const QWidget* skip) {
        do
            w = w->previousInFocusChain();
        while (w != top && (w->focusPolicy() == Qt::NoFocus || (skip && (w == skip || skip->isAncestorOf(w)))));
        return w;
    };
    QWidget* last = takingFocusBefore(top, nullptr);
    if (last == top || last == control)
        return;
    // Qt leaves alone a control that already follows the widget round the chain: one at the
    // chain's start follows the last. It is moved out of the way first.
    QWidget* before = control->previousInFocusChain();
    while (before->focusPolicy() == Qt::NoFocus && before != control)
        before = before->previousInFocusChain();
    if (before == last) {
        QWidget* other = takingFocusBefore(last, control);
        if (other != top)
            QWidget::setTabOrder(other, control);
    }
    QWidget::setTabOrder(last, control);
}

void Form::centreOnScreen()
{
    QWidget* w = window();
    if (w->isVisible())
        centreNow(w);
    else
        m_centreWhenShown = w->geometry();
}

void Form::Show(ShowMode mode)
{
    Load();
    buildDeferred();
    QMainWindow* w = m_window;
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    const bool wasActive = m_registry.activeForm() == this;
    if (mode == ShowMode::Modal && !w->isModal()) {
        if (wasVisible)
            w->hide();
        w->setWindowModality(Qt::ApplicationModal);
    }
    if (!wasVisible && std::exchange(m_centreWhenShown, std::nullopt) == w->geometry())
        centreNow(w);
    if (!wasVisible) {
        // A window not placed by its kept layout or by its own code starts centred.
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        fitToScreen(w, !w->testAttribute(Qt::WA_Moved));
    }
    w->show();
    w->raise();
    if (QApplication::activeWindow() != w) {
        // The window system answers with an activation of its own, sooner or later: that
        // echo of the Show is no move by the user.
        m_activationEcho = true;
        w->activateWindow();
    }
    if (!wasVisible || !wasActive)
        activate();
    if (mode != ShowMode::Modal || !m_window || !m_window->isVisible())
        return;
    QEventLoop loop;
    QEventLoop* outer = m_modalLoop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = outer;
    if (m_window && !m_window->isVisible())
        m_window->setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    Load();
    if (m_window)
        m_window->hide();
}

void Form::Unload()
{
    if (m_state != State::Loaded || m_inUnload)
        return;
    FlagScope unloading(m_inUnload);
    int cancel = 0;
    Form_QueryUnload(cancel, UnloadMode::FormCode);
    if (cancel != 0 || m_state != State::Loaded)
        return;
    Form_Unload(cancel);
    if (cancel != 0 || m_state != State::Loaded)
        return;
    tearDown();
}

void Form::closeBox()
{
    if (m_state != State::Loaded || m_inUnload)
        return;
    int cancel = 0;
    Form_QueryUnload(cancel, UnloadMode::FormControlMenu);
    // The handler may have unloaded the window already (the program's exit does).
    if (cancel != 0 || m_state != State::Loaded || m_inUnload)
        return;
    FlagScope unloading(m_inUnload);
    Form_Unload(cancel);
    if (cancel != 0 || m_state != State::Loaded)
        return;
    tearDown();
}

void Form::tearDown()
{
    QMainWindow* w = m_window;
    m_window = nullptr;
    m_state = State::Unloaded;
    m_activationEcho = false;
    m_centreWhenShown.reset();
    m_registry.unloaded(this);
    suppressEvents(w);
    static_cast<Window*>(w)->detach();
    // Widgets are kept only whole: the parts never built go with the rest.
    const bool keep = m_keepWidgets && m_deferred.empty();
    m_deferred.clear();
    if (m_controls && keep)
        m_keptControls = m_controls->take();
    else if (m_controls)
        m_controls->reset();
    dropControls();
    if (m_modalLoop)
        m_modalLoop->quit();
    w->hide();
    if (keep) {
        m_keptWindow = w;
        return;
    }
    // The widget may be running the handler that unloaded it.
    w->deleteLater();
}

void Form::reuseKeptWindow()
{
    auto* w = static_cast<Window*>(m_keptWindow.data());
    m_keptWindow = nullptr;
    m_window = w;
    w->reattach();
    resumeEvents(w);
    if (m_controls && m_keptControls)
        m_controls->restore(*m_keptControls);
    m_keptControls.reset();
    // Placed and focused as a new window would be: by its kept layout or centred, with
    // no control holding the focus and the client area scrolled to its start.
    w->setAttribute(Qt::WA_Resized, false);
    w->setAttribute(Qt::WA_Moved, false);
    if (QWidget* focus = w->focusWidget())
        focus->clearFocus();
    if (auto* area = qobject_cast<QScrollArea*>(w->centralWidget())) {
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
    }
}

bool Form::isVisible() const
{
    return m_window && m_window->isVisible();
}

QWidget* Form::window()
{
    ensureLoaded();
    return m_window;
}

QWidget* Form::client()
{
    ensureLoaded();
    buildDeferred();
    return static_cast<Window*>(m_window.data())->client();
}

QString Form::Caption()
{
    ensureLoaded();
    return m_window->windowTitle();
}

void Form::setCaption(const QString& caption)
{
    ensureLoaded();
    m_window->setWindowTitle(caption);
}

QMenuBar* Form::menuBar()
{
    ensureLoaded();
    return m_window->menuBar();
}

void Form::PopupMenu(Menu& menu)
{
    if (m_registry.popupMenu)
        m_registry.popupMenu(menu, QCursor::pos());
    else
        menu.menu()->exec(QCursor::pos());
}

void Form::activate()
{
    Form* previous = m_registry.activeForm();
    m_registry.activated(this);
    if (previous && previous != this && previous->isLoaded())
        previous->Form_Deactivate();
    Form_Activate();
}

// Qt tells the window being activated before the one being deactivated.
void Form::windowActivated()
{
    if (m_state == State::Unloaded)
        return;
    Form* from = m_registry.activeWindow();
    m_registry.setActiveWindow(this);
    const bool echo = m_activationEcho;
    // Whatever window the activation reached, no echo of an earlier Show is owed any more:
    // the window system activates one window, and the user may have moved first.
    bool echoOwed = false;
    for (Form* form : m_registry.loadedForms()) {
        echoOwed = echoOwed || (form != this && form->m_activationEcho);
        form->m_activationEcho = false;
    }
    if (echo)
        return;
    // Only a move from another of the program's windows activates; a message box, a
    // dialog or another program giving the activation back does not. A move made while
    // another window's Show was still waiting for its activation comes from the window
    // that had it, so it counts too.
    if (m_registry.activeForm() == this || from == nullptr || (from == this && !echoOwed))
        return;
    activate();
}

void Form::windowDeactivated()
{
    // When the activation went to another program window, that window has taken it over
    // already. A dialog or message box of ours coming back must not count as a move, so it
    // clears the record; another application (no active window of ours at all) does not,
    // so that a click from there on another of our windows still activates that window.
    QWidget* now = QApplication::activeWindow();
    if (now && !dynamic_cast<Window*>(now))
        m_registry.setActiveWindow(nullptr);
}

void Form::windowHidden()
{
    m_activationEcho = false;
    if (m_modalLoop)
        m_modalLoop->quit();
}

} // namespace orvane
