#include "platform/forms/Label.h"

#include <QMouseEvent>

namespace orvane {

QString captionText(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

Label::Label(QWidget* parent, const QString& name, const QString& caption)
    : Control<QLabel>(parent, name)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    showCaption();
}

void Label::showCaption()
{
    // QLabel shows & literally unless it has a buddy to give the shortcut to.
    if (!m_useMnemonic)
        setText(m_caption);
    else
        setText(buddy() ? m_caption : captionText(m_caption));
}

void Label::setUseMnemonic(bool on)
{
    m_useMnemonic = on;
    showCaption();
}

void Label::setBuddy(QWidget* buddy)
{
    QWidget* target = buddy && buddy->focusProxy() ? buddy->focusProxy() : buddy;
    QLabel::setBuddy(target);
    showCaption();
    if (target && target->accessibleName().isEmpty())
        target->setAccessibleName(captionText(m_caption).trimmed());
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        fire(this, Click);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    fire(this, DblClick);
}

Frame::Frame(QWidget* parent, const QString& name, const QString& caption)
    : Control<QGroupBox>(parent, name)
{
    setTitle(caption);
}

} // namespace orvane
