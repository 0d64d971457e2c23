#pragma once

#include <QCalendarWidget>

class QObject;

// The month calendar a date is picked from. It speaks the language the program writes its
// dates in, not the desktop's: the names it shows are the ones the cell it fills will
// carry, its digits are the program's, it is laid out left to right under every language,
// and its weeks start on Sunday wherever that language's names are English, else on the
// language's own first day. Its names and digits are thereby ones the program's own fonts
// hold.
//
// A screen shows it over itself where a date is to be picked and hides it once one is:
// while it shows it is the window's open drop-down, and Esc closes it alone, as it
// closes an open list, leaving the date it would have filled unchanged.
//
// The user who sees it open and presses a key means it, wherever the screen left the
// focus: while it shows, the arrow keys, Page Up and Page Down (a month back or on), Home
// and End (the month's first and last day) and Enter act on its days from any control
// of its window; Enter picks the highlighted day, which the calendar reports as activated.
// A box being typed in keeps those keys for its text, and keys held with Ctrl, Alt, Shift
// or Meta, Tab and every other key go to the control with the focus as ever.
//
// Turning the month by its buttons, its month menu or its year box takes the day along, as
// Page Up and Page Down do (the same day of the month, or the month's last where it has
// fewer): the day held is always the one framed on the month on show, so Enter never picks
// a day of a month the user has turned away from.
class MonthView : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followPage(int year, int month);

    QObject* m_dayKeys = nullptr;
};
