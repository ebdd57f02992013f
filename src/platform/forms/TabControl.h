#pragma once

#include <QTabWidget>
#include <functional>

namespace orvane {

// The tab control: one page per tab. Click fires with the tab that was current before
// whenever the current tab changes, by the user or from code.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    int Tab() const { return currentIndex(); }
    void setTab(int tab);
    int Tabs() const { return count(); }
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    bool TabEnabled(int tab) const;
    // Inherited setTabEnabled(int, bool) enables and disables a tab.

    // A new empty page with its tab; the window lays the page's controls out on it.
    QWidget* addPage(const QString& caption);
    QWidget* page(int tab) const;

    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const { return parentWidget() ? isVisibleTo(parentWidget()) : isVisible(); }

    std::function<void(int PreviousTab)> Click;

private:
    void checkTab(int tab) const;

    int m_current = -1;
};

} // namespace orvane
