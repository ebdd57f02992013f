/*
 * Puts a proxy over the platform style that answers a request for a standard icon with an empty
 * shell. The shell's engine holds a function that does the real lookup, and runs it the first time
 * the icon is drawn, measured or asked about. From then on it passes each question to the icon
 * found.
 */
#include "platform/forms/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace orvane {

namespace {

// An icon whose pictures are made when first needed. Copies share what was made.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_state(std::make_shared<State>(State{std::move(make), {}, false}))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("OrvaneDeferred"); }
    // The copy shares m_state through the shared pointer, so a lookup made through one copy serves
    // them all.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State {
        std::function<QIcon()> make;
        QIcon icon;
        bool made;
    };
    const QIcon& icon()
    {
        if (!m_state->made) {
            // Set before the call, so that a question arriving during the lookup gets the still
            // empty icon instead of starting the lookup again.
            m_state->made = true;
            m_state->icon = m_state->make();
            // Lets go of what the function captured, which is of no use after its one run.
            m_state->make = nullptr;
        }
        return m_state->icon;
    }

    std::shared_ptr<State> m_state;
};

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    // An option lives only for this call: an icon asked for with one is made at once.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The icon may outlive both the widget and the style. The guarded pointers then read null: the
    // lookup goes on without a widget, but without the style it gives an empty icon.
    const QPointer<const QWidget> guarded(widget);
    const QPointer<const ProgramStyle> self(this);
    return QIcon(new DeferredIconEngine([self, guarded, standardIcon] {
        // The base class is named on purpose: the override would return another deferred icon,
        // whose lookup would defer again without end.
        return self ? self->QProxyStyle::standardIcon(standardIcon, nullptr, guarded.data()) : QIcon();
    }));
}

void installProgramStyle()
{
    // QApplication takes ownership of the style.
    QApplication::setStyle(new ProgramStyle);
}

} // namespace orvane
