#pragma once

#include "platform/forms/Control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace orvane {

// Captions take & for the keyboard shortcut. A shortcut moves the focus to the button
// before clicking it, as the original's did, so the box being left runs its leaving rule.
class CommandButton : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& name = {},
                           const QString& caption = {});

    std::function<void()> Click;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

protected:
    bool event(QEvent* event) override;
};

// Value: 0 unticked, 1 ticked, 2 greyed. Setting it from code runs Click when it changes,
// as the user's click does.
class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {});

    std::function<void()> Click;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int Value() const;
    void setValue(int value);

protected:
    void nextCheckState() override;
};

// Option buttons form one group per container widget (Qt's own grouping would also take in
// the buttons of frames inside the container). Setting Value to true from code runs Click
// when the button was not already chosen.
class OptionButton : public Control<QRadioButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& name = {},
                          const QString& caption = {});

    std::function<void()> Click;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    void setValue(bool on);

protected:
    bool event(QEvent* event) override;

private:
    void joinContainerGroup();
};

} // namespace orvane
