/*
 * Wraps Qt's date box so that values set from code are validated and kept within the limits, and
 * handlers hear of date changes and of the calendar closing. Single-part setters rebuild the whole
 * date through setParts, which ends in setValue. The calendar is caught as a child pop-up and then
 * watched by an event filter.
 */
#include "platform/forms/DatePicker.h"

#include "platform/forms/Control.h"

#include "platform/RuntimeError.h"

#include <QChildEvent>
#include <QLocale>
#include <algorithm>

namespace orvane {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortDateFormat());
    setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    setDate(QDate::currentDate());
    // Connected after the initial setDate, so the starting date does not reach Change.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        fire(this, Change);
    });
    // The calendar is built only when it first drops down (see childEvent).
}

QString DatePicker::shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Without this test a four-digit "yyyy" would have each "yy" doubled; "M/d/yy" becomes
    // "M/d/yyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

void DatePicker::setValue(const QDate& value)
{
    // An invalid date compares below valid ones and would be clamped to the minimum, so it is
    // refused first.
    if (!value.isValid())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    setDate(std::clamp(value, minimumDate(), maximumDate()));
}

void DatePicker::setMinDate(const QDate& date)
{
    if (!date.isValid())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    // Qt raises the maximum if the new minimum passes it, which keeps the bounds in order for the
    // clamp in setValue.
    setMinimumDate(date);
}

void DatePicker::setMaxDate(const QDate& date)
{
    if (!date.isValid())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    setMaximumDate(date);
}

void DatePicker::setParts(int year, int month, int day)
{
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1 || day > 31)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const QDate first(year, month, 1);
    // From 31 January 2023, month 2 gives 28 February.
    setValue(QDate(year, month, std::min(day, first.daysInMonth())));
}

void DatePicker::setDay(int day) { setParts(Year(), Month(), day); }
void DatePicker::setMonth(int month) { setParts(Year(), month, Day()); }
void DatePicker::setYear(int year) { setParts(year, Month(), Day()); }

void DatePicker::childEvent(QChildEvent* event)
{
    // The calendar lives in a pop-up window of its own, made a child of the box when it is
    // first needed; its hiding is the close-up.
    if (event->added() && !m_popup && event->child()->isWidgetType()) {
        auto* child = static_cast<QWidget*>(event->child());
        if (child->windowType() == Qt::Popup) {
            m_popup = child;
            m_popup->installEventFilter(this);
        }
    }
    QDateEdit::childEvent(event);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::Hide)
        fire(this, CloseUp);
    return QDateEdit::eventFilter(watched, event);
}

} // namespace orvane
