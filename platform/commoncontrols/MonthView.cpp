#include "MonthView.h"

#include "common/DateLanguage.h"
#include "platform/screens/PopupEscape.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendar>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isDayKey(const QKeyEvent* key)
{
    // The keypad's arrows and Enter carry its modifier; any other modifier makes the key
    // one the calendar has no use for.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// A box the user types into, whose caret the same keys move.
bool isTextBox(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// Sees every key before the control with the focus does, for as long as the calendar
// shows, and hands the calendar's own keys to its days.
class DayKeys : public QObject
{
public:
    explicit DayKeys(QCalendarWidget* calendar) : QObject(calendar), m_calendar(calendar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        // A key the days passed on to their parents goes its way, as it would from the
        // days with the focus.
        if (event == m_handedOn)
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* window = m_calendar->window();
        // Only at its first stop, the control with the focus: a key that a box being typed
        // in passes on to its parents was the box's.
        if (receiver != (window->focusWidget() ? window->focusWidget() : window))
            return false;
        if (receiver == m_calendar || m_calendar->isAncestorOf(receiver) || !isDayKey(key) ||
            isTextBox(receiver) || !m_calendar->isVisible() || !m_calendar->isEnabled())
            return false;
        QWidget* days = m_calendar->focusProxy();
        if (!days)
            return false;
        // Claimed at its first offer, so that no shortcut takes it; the press then goes
        // to the days instead of the control with the focus.
        key->accept();
        if (type == QEvent::KeyPress) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                           key->count());
            m_handedOn = &copy;
            QCoreApplication::sendEvent(days, &copy);
            m_handedOn = nullptr;
        }
        return true;
    }

private:
    QCalendarWidget* m_calendar;
    const QEvent* m_handedOn = nullptr;
};

// The month buttons show only arrows, and the year box a number, which a screen reader
// cannot speak for them.
void nameControl(QCalendarWidget* calendar, const char* objectName, const QString& name)
{
    if (auto* control = calendar->findChild<QWidget*>(QLatin1String(objectName)))
        control->setAccessibleName(name);
}

} // namespace

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent), m_dayKeys(new DayKeys(this))
{
    setLayoutDirection(Qt::LeftToRight);
    // A new locale resets the first day of the week to the locale's own, so it comes
    // first.
    setLocale(DateLanguage::chosen());
    setFirstDayOfWeek(DateLanguage::firstDayOfWeek());
    nameControl(this, "qt_calendar_prevmonth", QStringLiteral("Previous Month"));
    nameControl(this, "qt_calendar_nextmonth", QStringLiteral("Next Month"));
    nameControl(this, "qt_calendar_yearedit", QStringLiteral("Year"));
    dropsDownInPlace(this);
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthView::followPage);
}

void MonthView::followPage(int year, int month)
{
    // A day picked by click or key, and a date a screen sets, is held before its month
    // turns to show it, so only a page turned on its own finds the day elsewhere.
    const QCalendar cal = calendar();
    const QCalendar::YearMonthDay held = cal.partsFromDate(selectedDate());
    if (!held.isValid() || (held.year == year && held.month == month))
        return;
    setSelectedDate(cal.dateFromParts(year, month, qMin(held.day, cal.daysInMonth(month, year))));
}

void MonthView::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(m_dayKeys);
    QCalendarWidget::showEvent(event);
}

void MonthView::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(m_dayKeys);
    QCalendarWidget::hideEvent(event);
}
