#include "MonthView.h"

#include "common/DateLanguage.h"
#include "platform/screens/PopupEscape.h"

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    // A new locale resets the first day of the week to the locale's own, so it comes
    // first.
    setLocale(DateLanguage::chosen());
    setFirstDayOfWeek(DateLanguage::firstDayOfWeek());
    dropsDownInPlace(this);
}
