#pragma once

#include <QDate>
#include <QDateEdit>
#include <functional>

namespace orvane {

// The date picker: a date box with a drop-down calendar. Change fires whenever the date
// changes, from code too; CloseUp fires when the drop-down calendar closes, after the
// picked date has become the value.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    // A date outside MinDate to MaxDate is taken as the nearer limit.
    void setValue(const QDate& value);
    QDate MinDate() const { return minimumDate(); }
    void setMinDate(const QDate& date);
    QDate MaxDate() const { return maximumDate(); }
    void setMaxDate(const QDate& date);

    int Day() const { return date().day(); }
    void setDay(int day);
    int Month() const { return date().month(); }
    void setMonth(int month);
    int Year() const { return date().year(); }
    void setYear(int year);

    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    bool Visible() const { return parentWidget() ? isVisibleTo(parentWidget()) : isVisible(); }

    // The locale's short date form with the year in four digits.
    static QString shortDateFormat();

    std::function<void()> Change, CloseUp;

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Day, month and year are set one at a time; the day is cut to the month's length.
    void setParts(int year, int month, int day);

    QWidget* m_popup = nullptr;
};

} // namespace orvane
