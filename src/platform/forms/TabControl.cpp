/*
 * Adds to Qt's tab widget a Click that tells which tab was left, and raises a run-time error for a
 * tab number out of range. Qt reports only the new index, so m_current remembers the last one
 * between changes.
 */
#include "platform/forms/TabControl.h"

#include "platform/forms/Control.h"

#include "platform/RuntimeError.h"

#include <QTabBar>

namespace orvane {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_current;
        // Updated before Click runs, so a handler that itself changes the tab gets the right
        // previous one: going from 0 to 2 fires Click(0), and moving on to 1 inside it fires
        // Click(2).
        m_current = index;
        // The first tab becoming current as it is added is no change of tab.
        if (previous >= 0 && index >= 0)
            fire(this, Click, previous);
    });
}

void TabControl::checkTab(int tab) const
{
    if (tab < 0 || tab >= count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

void TabControl::setTab(int tab)
{
    // Qt would quietly ignore an index out of range; the check makes it an error.
    checkTab(tab);
    setCurrentIndex(tab);
}

QString TabControl::TabCaption(int tab) const
{
    checkTab(tab);
    return tabText(tab);
}

void TabControl::setTabCaption(int tab, const QString& caption)
{
    checkTab(tab);
    setTabText(tab, caption);
}

bool TabControl::TabEnabled(int tab) const
{
    checkTab(tab);
    return isTabEnabled(tab);
}

QWidget* TabControl::addPage(const QString& caption)
{
    // Made without a parent: addTab() places it in the tab widget, which then owns it.
    auto* page = new QWidget;
    addTab(page, caption);
    return page;
}

QWidget* TabControl::page(int tab) const
{
    checkTab(tab);
    return widget(tab);
}

} // namespace orvane
