#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace orvane {

// The letter a caption answers to with Alt: the one after a single "&", in lower case; a
// null character when there is none.
QChar mnemonicOf(const QString& caption);

// A menu item: a top-level menu of the window's menu bar, an entry in a menu, or (once it
// has entries of its own) a sub-menu. Its caption takes & for the shortcut; a caption of
// "-" is a separator. A hidden top-level menu still serves as a pop-up menu. A top-level
// caption without & gets its first letter as the shortcut (Alt+letter) when no other menu
// of the bar already answers to that letter; Caption() stays as given.
class Menu : public QObject {
    Q_OBJECT
public:
    // A top-level menu on the bar.
    Menu(QMenuBar* bar, const QString& name, const QString& caption);
    // An entry of parent.
    Menu(Menu& parent, const QString& name, const QString& caption);

    std::function<void()> Click;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    bool Checked() const;
    void setChecked(bool on);

    QAction* action() const { return m_action; }
    // The drop-down of entries; created with the first entry.
    QMenu* menu();

private:
    void showCaption();

    QString m_caption;
    QMenuBar* m_bar = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_action = nullptr;
    QWidget* m_owner = nullptr;
};

} // namespace orvane
