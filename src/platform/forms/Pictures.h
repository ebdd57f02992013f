#pragma once

#include "platform/forms/Control.h"

#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <optional>

namespace orvane {

// The image box: shows a picture, stretched to the box or at its own size. A picture with
// a Click procedure is a button to the keyboard too: it takes the focus in tab order,
// shows a focus frame while it has the focus (however the focus came to it), clicks on
// Space, and assistive technology finds a button named by its accessible name or else its
// tooltip. Enter is not its click: as on a command button, Enter runs the window's default
// button.
class ImageBox : public Control<QLabel> {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent, const QString& name = {});

    std::function<void()> Click;
    std::function<void()> DblClick;

    const QPixmap& Picture() const;
    void setPicture(const QPixmap& picture);
    // One of the style's standard pictures at icon size, taken only when the box is first
    // shown or its picture read: finding it costs a search of the icon themes.
    void setStandardPicture(QStyle::StandardPixmap which);
    // Loads the picture from a file; an empty path clears it. Raises run-time error 53 for
    // a missing file and 481 for a file that holds no picture.
    void setPicture(const QString& path);
    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on);
    bool Clickable() const { return bool(Click); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void takeStandardPicture() const;

    mutable QPixmap m_picture;
    mutable std::optional<QStyle::StandardPixmap> m_standard;
};

// The picture box: a picture at its own size, clipped to the box.
class PictureBox : public ImageBox {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const QString& name = {});
};

} // namespace orvane
