/*
 * Keeps a label's raw caption apart from the text on screen and feeds both the display and
 * assistive technology from it. Changes of caption, mnemonic setting or buddy go through
 * showCaption, which picks the text QLabel gets. LabelAccessible reads the label afresh at each
 * query, and setCaption announces the change when the label is a value display.
 */
#include "platform/forms/Label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace orvane {

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const Label*>(widget());
        const QString shown = captionText(label->Caption());
        switch (t) {
        case QAccessible::Name:
            return label->accessibleName().isEmpty() ? shown : label->accessibleName();
        case QAccessible::Value:
            return label->ShowsValue() ? shown : QString();
        case QAccessible::Description:
            return label->ShowsValue() ? shown : label->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        // match is a mask of the relations asked for; the buddy is added only when Labelled is
        // among them.
        auto found = QAccessibleWidget::relations(match);
        QWidget* buddy = static_cast<const Label*>(widget())->buddy();
        if (buddy && (match & QAccessible::Labelled)) {
            if (QAccessibleInterface* target = QAccessible::queryAccessibleInterface(buddy))
                found.append({target, QAccessible::Labelled});
        }
        return found;
    }
};

QAccessibleInterface* labelInterface(const QString& className, QObject* object)
{
    (void)className;
    auto* label = qobject_cast<Label*>(object);
    // Null for any other object leaves Qt free to ask its other factories.
    return label ? new LabelAccessible(label) : nullptr;
}

} // namespace

// Skips an & and copies the next character unexamined: "&Save" gives "Save", "A && B" gives "A &
// B", and a lone & at the very end stays.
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
    // A function-local static, so the first label installs the factory and later ones don't add it
    // again.
    static const bool installed = (QAccessible::installFactory(labelInterface), true);
    (void)installed;
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    // Stored first, because showCaption, ShowsValue and the announced value all read it.
    m_caption = caption;
    showCaption();
    if (ShowsValue()) {
        QAccessibleValueChangeEvent changed(this, captionText(m_caption));
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

bool Label::ShowsValue() const
{
    const QString name = accessibleName();
    // A name that only repeats the caption doesn't count: "Account Type" over the caption
    // "Savings" is a value display, over "Account &Type" it is not.
    return !name.isEmpty() && name != captionText(m_caption).trimmed();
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

// Resolves one step of focus proxy, so the shortcut and the name go to the widget that takes the
// focus. The caption is shown again afterwards because its form depends on buddy(). A name the
// target already has is kept.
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
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        fire(this, Click);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    // Qt sends a release after each press, so a left double click within the label runs Click,
    // DblClick, then Click again.
    fire(this, DblClick);
}

Frame::Frame(QWidget* parent, const QString& name, const QString& caption)
    : Control<QGroupBox>(parent, name)
{
    setTitle(caption);
}

} // namespace orvane
