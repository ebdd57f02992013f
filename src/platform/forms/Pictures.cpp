#include "platform/forms/Pictures.h"

#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace orvane {

ImageBox::ImageBox(QWidget* parent, const QString& name) : Control<QLabel>(parent, name)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    setPixmap(m_picture);
    if (m_picture.isNull())
        clear();
}

void ImageBox::setPicture(const QString& path)
{
    if (path.isEmpty()) {
        setPicture(QPixmap());
        return;
    }
    if (!QFileInfo(path).isFile())
        throw RuntimeError(RuntimeError::FileNotFound);
    QPixmap picture;
    if (!picture.load(path))
        throw RuntimeError(481, QStringLiteral("Invalid picture"));
    setPicture(picture);
}

void ImageBox::setStretch(bool on)
{
    setScaledContents(on);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        fire(this, Click);
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    fire(this, DblClick);
}

PictureBox::PictureBox(QWidget* parent, const QString& name) : ImageBox(parent, name)
{
    setStretch(false);
}

} // namespace orvane
