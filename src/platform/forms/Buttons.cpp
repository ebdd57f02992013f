/*
 * Turns Qt's button signals into the forms' Click procedures. Each constructor connects one signal
 * to fire, which runs Click if it is set and the window is not being unloaded; Click is read when
 * the signal comes, so it may be assigned after construction. Check boxes and option buttons
 * listen to state changes, which is why a change from code runs Click as well. Option buttons also
 * find or create the button group of their parent widget and change group when they are moved.
 */
#include "platform/forms/Buttons.h"

#include <QButtonGroup>
#include <QEvent>

namespace orvane {

CommandButton::CommandButton(QWidget* parent, const QString& name, const QString& caption)
    : Control<QPushButton>(parent, name)
{
    setText(caption);
    // Inside a QDialog a button is auto-default unless told otherwise, and Enter could then press
    // it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { fire(this, Click); });
}

bool CommandButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // The shortcut is consumed without a click or a focus move.
        if (!isEnabled() || !isVisible())
            return true;
        setFocus(Qt::ShortcutFocusReason);
        // The leaving rule of the box just left may have disabled or hidden the button.
        if (isEnabled() && isVisible())
            click();
        return true;
    }
    return Control<QPushButton>::event(event);
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : Control<QCheckBox>(parent, name)
{
    setText(caption);
    connect(this, &QCheckBox::stateChanged, this, [this] { fire(this, Click); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Any value other than 1 or 2 unticks the box, so -1 gives 0 when read back.
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// The user's click never greys the box; only code does.
void CheckBox::nextCheckState()
{
    // A greyed box becomes ticked: 2 goes to 1, then 1 to 0.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

namespace {
const char* const kOptionGroup = "orvaneOptionGroup";
}

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : Control<QRadioButton>(parent, name)
{
    setText(caption);
    joinContainerGroup();
    // The button that loses its tick is toggled too; testing on gives one Click per choice.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fire(this, Click);
    });
}

void OptionButton::joinContainerGroup()
{
    if (QButtonGroup* old = group())
        old->removeButton(this);
    QWidget* container = parentWidget();
    if (!container)
        return;
    // Searching direct children keeps the group of a nested frame from being taken for this
    // container's own.
    auto* shared = container->findChild<QButtonGroup*>(QLatin1String(kOptionGroup),
                                                       Qt::FindDirectChildrenOnly);
    if (!shared) {
        shared = new QButtonGroup(container);
        shared->setObjectName(QLatin1String(kOptionGroup));
    }
    shared->addButton(this);
}

bool OptionButton::event(QEvent* event)
{
    // Adding the button to a frame's layout moves it into the frame's group.
    if (event->type() == QEvent::ParentChange)
        joinContainerGroup();
    return Control<QRadioButton>::event(event);
}

void OptionButton::setValue(bool on)
{
    if (on) {
        setChecked(true);
        return;
    }
    // An exclusive group will not untick its chosen button by itself.
    QButtonGroup* shared = group();
    // Exclusivity is lifted just for the untick, after which the group may have no chosen button.
    if (shared)
        shared->setExclusive(false);
    setChecked(false);
    if (shared)
        shared->setExclusive(true);
}

} // namespace orvane
