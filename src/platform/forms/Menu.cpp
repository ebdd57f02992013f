/*
 * Wraps Qt actions and menus as named items that run a Click handler when chosen or, for a
 * top-level menu, as it opens. Each item keeps a QAction for its text and state; its QMenu exists
 * from the start on the bar and is made on demand below it. The bar is handed down from parent to
 * entry as the owner that fire() receives with the handler.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Control.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace orvane {

// "Save && E&xit" gives 'x': a doubled & stands for itself and is stepped over as a pair. A lone &
// at the very end has no letter after it and is ignored.
QChar mnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

Menu::Menu(QMenuBar* bar, const QString& name, const QString& caption)
    : QObject(bar), m_caption(caption), m_bar(bar), m_owner(bar)
{
    setObjectName(name);
    m_menu = new QMenu(caption, bar);
    m_menu->setObjectName(name);
    m_action = bar->addMenu(m_menu);
    m_action->setObjectName(name);
    // Needs m_action set first, since showCaption() writes to it and leaves it out when comparing
    // letters.
    showCaption();
    // The original raised a top-level menu's Click as it opened, for setting its entries.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { fire(m_owner, Click); });
}

Menu::Menu(Menu& parent, const QString& name, const QString& caption)
    : QObject(&parent), m_caption(caption), m_owner(parent.m_owner)
{
    setObjectName(name);
    QMenu* into = parent.menu();
    m_action = into->addAction(caption);
    m_action->setObjectName(name);
    if (caption == QLatin1String("-"))
        m_action->setSeparator(true);
    connect(m_action, &QAction::triggered, this, [this] { fire(m_owner, Click); });
}

QMenu* Menu::menu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_action->text(), m_owner);
        m_menu->setObjectName(objectName());
        m_action->setMenu(m_menu);
    }
    return m_menu;
}

QString Menu::Caption() const
{
    return m_caption;
}

void Menu::setCaption(const QString& caption)
{
    m_caption = caption;
    showCaption();
}

void Menu::showCaption()
{
    QString shown = m_caption;
    if (m_bar && mnemonicOf(shown).isNull()) {
        // The other actions are compared by their shown text, so letters given here count as well
        // and the earlier menu keeps its letter: with "&File" on the bar, "Format" stays without
        // one.
        const qsizetype first = std::find_if(shown.cbegin(), shown.cend(),
                                             [](QChar c) { return c.isLetter(); })
                                - shown.cbegin();
        // A caption without a letter counts as taken, which also keeps shown.at(first) in range.
        bool taken = first >= shown.size();
        for (const QAction* other : m_bar->actions()) {
            if (!taken && other != m_action)
                taken = mnemonicOf(other->text()) == shown.at(first).toLower();
        }
        if (!taken)
            shown.insert(first, u'&');
    }
    m_action->setText(shown);
    if (m_menu)
        m_menu->setTitle(shown);
}

bool Menu::Enabled() const
{
    return m_action->isEnabled();
}

void Menu::setEnabled(bool on)
{
    m_action->setEnabled(on);
}

bool Menu::Visible() const
{
    return m_action->isVisible();
}

void Menu::setVisible(bool on)
{
    m_action->setVisible(on);
}

bool Menu::Checked() const
{
    return m_action->isChecked();
}

void Menu::setChecked(bool on)
{
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

} // namespace orvane
