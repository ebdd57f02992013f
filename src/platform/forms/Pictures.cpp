/*
 * Shows a picture in a label and turns mouse, Space and assistive actions into the Click handler.
 * Whether a handler is set decides the rest: the focus policy is settled when the box is polished
 * or shown, and the accessible role is worked out at each query. A standard picture is only noted
 * at first and is fetched on showing or reading, so code that needs the pixmap goes through
 * Picture() rather than the field.
 */
#include "platform/forms/Pictures.h"

#include "platform/RuntimeError.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvane {

namespace {

class ImageBoxAccessible : public QAccessibleWidget {
public:
    explicit ImageBoxAccessible(ImageBox* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::Role role() const override
    {
        // Asked afresh each time, because Click may be set after this interface was made.
        return image()->Clickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = image()->accessibleName();
            return name.isEmpty() ? image()->toolTip() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return image()->Clickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && image()->Clickable())
            fire(image(), image()->Click);
    }

private:
    // The cast holds because imageBoxInterface() makes this interface only for an object that is
    // an ImageBox.
    ImageBox* image() const { return static_cast<ImageBox*>(widget()); }
};

QAccessibleInterface* imageBoxInterface(const QString& className, QObject* object)
{
    (void)className;
    auto* image = qobject_cast<ImageBox*>(object);
    // A null result tells Qt that this factory does not serve the object, so it goes on looking.
    return image ? new ImageBoxAccessible(image) : nullptr;
}

} // namespace

ImageBox::ImageBox(QWidget* parent, const QString& name) : Control<QLabel>(parent, name)
{
    // The static initialiser installs the factory once for the program, with the first box built.
    static const bool installed = (QAccessible::installFactory(imageBoxInterface), true);
    (void)installed;
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool ImageBox::event(QEvent* event)
{
    // Click is set after the box is built; by the time the box is shown its window has set it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
        takeStandardPicture();
        // Only a box still at NoFocus is changed, so a policy chosen by the window stays.
        if (Clickable() && focusPolicy() == Qt::NoFocus)
            setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    return Control<QLabel>::event(event);
}

void ImageBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (Clickable() && event->modifiers() == Qt::NoModifier && key == Qt::Key_Space) {
        event->accept();
        fire(this, Click);
        return;
    }
    QLabel::keyPressEvent(event);
}

void ImageBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn here rather than by the style, which draws a focus frame only after the
    // keyboard moved the focus: a picture that holds the focus from the start shows it too.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // A 2-pixel pen reaches 1 pixel to either side of its line. Moved in by 1, the frame covers
    // the outermost 2 pixels of the box and none of it is clipped.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

const QPixmap& ImageBox::Picture() const
{
    takeStandardPicture();
    return m_picture;
}

void ImageBox::setStandardPicture(QStyle::StandardPixmap which)
{
    // Clears the old picture first: setPicture() also drops m_standard, so the new request has to
    // be stored after it.
    setPicture(QPixmap());
    m_standard = which;
}

void ImageBox::takeStandardPicture() const
{
    if (!m_standard)
        return;
    const QStyle::StandardPixmap which = *m_standard;
    // Emptied before the lookup, so a call that comes back here meanwhile finds nothing left to
    // do.
    m_standard.reset();
    // The box itself is never const; only reading its picture is.
    const_cast<ImageBox*>(this)->setPicture(style()->standardIcon(which, nullptr, this).pixmap(32, 32));
}

void ImageBox::setPicture(const QPixmap& picture)
{
    m_standard.reset();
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
    // Loaded into a local first, so a file that holds no picture leaves the present one in place.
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
    // A press dragged off the box and released outside is no click. Qt sends a release after each
    // press of a double click, so the order is Click, DblClick, Click.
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
