#include "platform/forms/TabControl.h"

#include "platform/forms/Control.h"

#include "platform/RuntimeError.h"

#include <QEvent>
#include <QTabBar>

#include <map>
#include <tuple>

namespace orvane {

namespace {

// Qt lays every tab out again as each one is added, measuring every caption each time; a
// window of many pages measured its captions over and over while it was built. The sizes
// are kept here under everything they depend on.
class TabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        const auto buttonSize = [this, index](ButtonPosition side) {
            const QWidget* button = tabButton(index, side);
            const QSize size = button ? button->sizeHint() : QSize();
            return std::pair(size.width(), size.height());
        };
        const int place = (index == 0 ? 1 : 0) | (index == count() - 1 ? 2 : 0);
        const Key key{tabText(index),
                      tabIcon(index).cacheKey(),
                      place,
                      index == currentIndex(),
                      isTabEnabled(index),
                      int(shape()),
                      documentMode(),
                      std::pair(iconSize().width(), iconSize().height()),
                      buttonSize(LeftSide),
                      buttonSize(RightSide)};
        if (const auto found = m_sizes.find(key); found != m_sizes.end())
            return found->second;
        if (m_sizes.size() > 256)
            m_sizes.clear();
        const QSize size = QTabBar::tabSizeHint(index);
        m_sizes.emplace(key, size);
        return size;
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::LayoutDirectionChange)
            m_sizes.clear();
        QTabBar::changeEvent(event);
    }

private:
    using Size = std::pair<int, int>;
    // Caption, icon, first/last place, current, enabled, shape, document mode, icon size,
    // and the sizes of the buttons on either side.
    using Key = std::tuple<QString, qint64, int, bool, bool, int, bool, Size, Size, Size>;
    mutable std::map<Key, QSize> m_sizes;
};

} // namespace

TabControl::TabControl(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new TabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_current;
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
