#pragma once

#include "platform/forms/Control.h"

#include <QLabel>
#include <QPixmap>

namespace orvane {

// The image box: shows a picture, stretched to the box or at its own size.
class ImageBox : public Control<QLabel> {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent, const QString& name = {});

    std::function<void()> Click;
    std::function<void()> DblClick;

    const QPixmap& Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // Loads the picture from a file; an empty path clears it. Raises run-time error 53 for
    // a missing file and 481 for a file that holds no picture.
    void setPicture(const QString& path);
    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

// The picture box: a picture at its own size, clipped to the box.
class PictureBox : public ImageBox {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const QString& name = {});
};

} // namespace orvane
