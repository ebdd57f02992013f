#pragma once

#include "platform/forms/Control.h"

#include <QGroupBox>
#include <QLabel>

namespace orvane {

// A label shows its caption as plain text. With a buddy, the caption's & shortcut moves
// the focus to the buddy and the caption names the buddy for assistive technology.
// A label given an accessible name of its own (the field it shows, "Account Type") is a
// value display: assistive technology hears that name, and the shown text as its value
// and description, told again whenever the caption changes.
class Label : public Control<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name = {}, const QString& caption = {});

    std::function<void()> Click;
    std::function<void()> DblClick;

    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setBuddy(QWidget* buddy);
    // True for a value display (above).
    bool ShowsValue() const;
    // Off: every & of the caption is shown as it stands (a label that shows data).
    bool UseMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showCaption();
    QString m_caption;
    bool m_useMnemonic = true;
};

// A frame: a captioned group of controls; the working panels of a window are frames
// shown one at a time through Visible.
class Frame : public Control<QGroupBox> {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& name = {}, const QString& caption = {});

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

// The caption with its & shortcut marks taken out ("&&" stays one "&").
QString captionText(const QString& caption);

} // namespace orvane
