// The month calendar: its month buttons for a screen reader, the day it holds as its month
// turns, and the keys it takes while it shows over a window whose focus stands elsewhere.

#include "platform/commoncontrols/MonthView.h"
#include "support/KeysReaching.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The first control under the interface that a screen reader calls by this name.
QAccessibleInterface* namedChild(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface* found = namedChild(child, name))
            return found;
    }
    return nullptr;
}

QDate shownMonth(const QCalendarWidget& calendar)
{
    return QDate(calendar.yearShown(), calendar.monthShown(), 1);
}

// What Return on the calendar's days picks: the dates it reports, once each.
QList<QDate> returnPicks(QCalendarWidget& calendar)
{
    QSignalSpy activated(&calendar, &QCalendarWidget::activated);
    QTest::keyClick(calendar.focusProxy(), Qt::Key_Return);
    QList<QDate> picked;
    for (const QList<QVariant>& arguments : activated)
        picked.append(arguments.at(0).toDate());
    return picked;
}

} // namespace

class TestMonthView : public QObject
{
    Q_OBJECT
private slots:
    void monthButtonsForAScreenReader_data();
    void monthButtonsForAScreenReader();
    void yearBoxForAScreenReader();
    void turningTheMonthTakesTheDay_data();
    void turningTheMonthTakesTheDay();
    void movingTheDayTurnsTheMonthOnce_data();
    void movingTheDayTurnsTheMonthOnce();
    void keysFromElsewhereInItsWindow_data();
    void keysFromElsewhereInItsWindow();
};

void TestMonthView::monthButtonsForAScreenReader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("turnedTo");
    QTest::newRow("previous") << "Previous Month" << QDate(2023, 12, 1);
    QTest::newRow("next") << "Next Month" << QDate(2024, 2, 1);
}

// Each month button is found and called by its name, and its press turns the month as a
// click on it does.
void TestMonthView::monthButtonsForAScreenReader()
{
    QFETCH(QString, name);
    QFETCH(QDate, turnedTo);
    MonthView calendar;
    calendar.setSelectedDate(QDate(2024, 1, 15));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));

    QAccessibleInterface* button = namedChild(QAccessible::queryAccessibleInterface(&calendar), name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(shownMonth(calendar), turnedTo);

    // A click on the same button turns it once more, the same way.
    auto* widget = qobject_cast<QToolButton*>(button->object());
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    QCOMPARE(shownMonth(calendar), turnedTo.addMonths(turnedTo < QDate(2024, 1, 1) ? -1 : 1));
}

// The box that opens for the year once the year on show is pressed.
void TestMonthView::yearBoxForAScreenReader()
{
    MonthView calendar;
    calendar.setSelectedDate(QDate(2024, 1, 15));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&calendar);
    QAccessibleInterface* year = namedChild(view, QStringLiteral("2024"));
    QVERIFY(year);
    QVERIFY(year->object() && year->object()->isWidgetType());
    QTest::mouseClick(static_cast<QWidget*>(year->object()), Qt::LeftButton);

    QAccessibleInterface* box = namedChild(view, QStringLiteral("Year"));
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::SpinBox);
    QVERIFY(!box->state().invisible);
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("2024"));
}

void TestMonthView::turningTheMonthTakesTheDay_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("control"); // its name for a screen reader, or "month menu"
    QTest::addColumn<QString>("how");     // "click", "press" (a screen reader's), or the year typed
    QTest::addColumn<QDate>("day");       // the day held and picked afterwards
    QTest::newRow("Next Month clicked, June into July") << QDate(2026, 6, 15) << "Next Month"
                                                        << "click" << QDate(2026, 7, 15);
    QTest::newRow("Next Month pressed, December into January") << QDate(2025, 12, 15) << "Next Month"
                                                               << "press" << QDate(2026, 1, 15);
    QTest::newRow("Next Month clicked, Jan 31 into a leap February") << QDate(2024, 1, 31) << "Next Month"
                                                                     << "click" << QDate(2024, 2, 29);
    QTest::newRow("Next Month pressed, Mar 31 into April") << QDate(2024, 3, 31) << "Next Month"
                                                           << "press" << QDate(2024, 4, 30);
    QTest::newRow("Previous Month clicked, January into December") << QDate(2026, 1, 15) << "Previous Month"
                                                                   << "click" << QDate(2025, 12, 15);
    QTest::newRow("Previous Month pressed, Mar 31 into a leap February")
        << QDate(2024, 3, 31) << "Previous Month"
        << "press" << QDate(2024, 2, 29);
    QTest::newRow("Previous Month clicked, Jul 31 into June") << QDate(2024, 7, 31) << "Previous Month"
                                                              << "click" << QDate(2024, 6, 30);
    QTest::newRow("Year typed, a year on") << QDate(2026, 6, 15) << "Year"
                                           << "2027" << QDate(2027, 6, 15);
    QTest::newRow("Year typed, Feb 29 into a common year") << QDate(2024, 2, 29) << "Year"
                                                           << "2025" << QDate(2025, 2, 28);
    QTest::newRow("month menu, Jan 31 to April") << QDate(2024, 1, 31) << "month menu"
                                                 << "4" << QDate(2024, 4, 30);
}

// Turning the month by its buttons, its menu or the year box takes the day along, as Page
// Down does: the same day of the month, or the month's last where it has fewer days. The
// day then held is the one framed, and Return picks it, not a day of a month no longer on
// show.
void TestMonthView::turningTheMonthTakesTheDay()
{
    QFETCH(QDate, from);
    QFETCH(QString, control);
    QFETCH(QString, how);
    QFETCH(QDate, day);
    MonthView calendar;
    calendar.setSelectedDate(from);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&calendar);

    if (control == u"month menu") {
        auto* months = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(months && months->menu());
        const QList<QAction*> actions = months->menu()->actions();
        const auto chosen = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
            return action->data().toInt() == how.toInt();
        });
        QVERIFY(chosen != actions.end());
        (*chosen)->trigger();
    } else if (control == u"Year") {
        // The year on show is pressed, a year typed over it, and the box left with Return.
        QAccessibleInterface* year = namedChild(view, QString::number(from.year()));
        QVERIFY(year && year->object() && year->object()->isWidgetType());
        QTest::mouseClick(static_cast<QWidget*>(year->object()), Qt::LeftButton);
        QAccessibleInterface* box = namedChild(view, control);
        QVERIFY(box && box->object() && box->object()->isWidgetType());
        auto* typedInto = static_cast<QWidget*>(box->object());
        QVERIFY(typedInto->isVisible());
        QTest::keyClicks(typedInto, how);
        QTest::keyClick(typedInto, Qt::Key_Return);
        QVERIFY(!typedInto->isVisible());
    } else {
        QAccessibleInterface* button = namedChild(view, control);
        QVERIFY2(button && button->object(), qPrintable(control));
        if (how == u"press")
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            QTest::mouseClick(qobject_cast<QToolButton*>(button->object()), Qt::LeftButton);
    }
    QTRY_COMPARE(shownMonth(calendar), QDate(day.year(), day.month(), 1));
    QCOMPARE(calendar.selectedDate(), day);
    QCOMPARE(returnPicks(calendar), QList<QDate>{day});
}

void TestMonthView::movingTheDayTurnsTheMonthOnce_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QDate>("day"); // null: the day clicked
    QTest::newRow("a grey day of the next month clicked") << QDate(2026, 6, 15) << "grey day" << QDate();
    QTest::newRow("Right over the month's end") << QDate(2024, 1, 31) << "right" << QDate(2024, 2, 1);
    QTest::newRow("Left over the month's start") << QDate(2024, 3, 1) << "left" << QDate(2024, 2, 29);
    QTest::newRow("Page Down from Jan 31") << QDate(2024, 1, 31) << "page down" << QDate(2024, 2, 29);
    QTest::newRow("Page Up from Jul 31") << QDate(2024, 7, 31) << "page up" << QDate(2024, 6, 30);
    QTest::newRow("a screen's own date in another month")
        << QDate(2024, 6, 15) << "set" << QDate(2024, 8, 31);
}

// A day chosen in another month turns the month to it and is held as it was chosen: the
// turn does not move it again.
void TestMonthView::movingTheDayTurnsTheMonthOnce()
{
    QFETCH(QDate, from);
    QFETCH(QString, move);
    QFETCH(QDate, day);
    MonthView calendar;
    calendar.setSelectedDate(from);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QWidget* days = calendar.focusProxy();
    if (move == u"grey day") {
        // The last cell of the six weeks on show always holds a day of the next month.
        auto* table = qobject_cast<QAbstractItemView*>(days);
        QVERIFY(table);
        const QAbstractItemModel* model = table->model();
        const QModelIndex last = model->index(model->rowCount() - 1, model->columnCount() - 1);
        QSignalSpy clicked(&calendar, &QCalendarWidget::clicked);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(last).center());
        QCOMPARE(clicked.size(), 1);
        day = clicked.at(0).at(0).toDate();
        QCOMPARE(QDate(day.year(), day.month(), 1), QDate(2026, 7, 1));
    } else if (move == u"set") {
        calendar.setSelectedDate(day);
    } else {
        const Qt::Key key = move == u"right"       ? Qt::Key_Right
                            : move == u"left"      ? Qt::Key_Left
                            : move == u"page down" ? Qt::Key_PageDown
                                                   : Qt::Key_PageUp;
        QTest::keyClick(days, key);
    }
    QCOMPARE(shownMonth(calendar), QDate(day.year(), day.month(), 1));
    QCOMPARE(calendar.selectedDate(), day);
    QCOMPARE(returnPicks(calendar), QList<QDate>{day});
}

void TestMonthView::keysFromElsewhereInItsWindow_data()
{
    QTest::addColumn<QString>("focus"); // the control with the focus when the key comes
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("taken"); // the calendar takes the key
    QTest::newRow("a button of its window") << "button" << true << true;
    QTest::newRow("no control with the focus") << "window" << true << true;
    QTest::newRow("the calendar hidden") << "button" << false << false;
    QTest::newRow("another window") << "other" << true << false;
    QTest::newRow("a text box") << "line" << true << false;
    QTest::newRow("a list typed into") << "combo" << true << false;
}

// Page Down pressed while the calendar shows turns its month from wherever the focus stands
// in its window, and the control with the focus never sees the key; another window, a box
// being typed in and a hidden calendar leave the key where it was going.
void TestMonthView::keysFromElsewhereInItsWindow()
{
    QFETCH(QString, focus);
    QFETCH(bool, shown);
    QFETCH(bool, taken);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Print"), &window);
    auto* line = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* calendar = new MonthView(&window);
    for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(line),
                             static_cast<QWidget*>(combo), static_cast<QWidget*>(calendar)})
        layout->addWidget(control);
    calendar->setSelectedDate(QDate(2024, 1, 31));
    calendar->setVisible(shown);
    window.show();
    QWidget other;
    other.show();
    QWidget* target = focus == u"button"  ? button
                      : focus == u"line"  ? line
                      : focus == u"combo" ? combo
                      : focus == u"other" ? &other
                                          : &window;
    target->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
    if (target != target->window()) {
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    } else if (QWidget* focused = target->focusWidget()) {
        // The window's keys then come to the window itself.
        focused->clearFocus();
        QVERIFY(!target->focusWidget());
    }

    const KeysReaching reaching(target);
    QTest::keyClick(target, Qt::Key_PageDown);
    QCOMPARE(calendar->selectedDate(), taken ? QDate(2024, 2, 29) : QDate(2024, 1, 31));
    QCOMPARE(shownMonth(*calendar), taken ? QDate(2024, 2, 1) : QDate(2024, 1, 1));
    // The calendar's parents see what its days pass on, as they would from the days.
    if (!target->isAncestorOf(calendar))
        QCOMPARE(reaching.keys, taken ? QList<int>() : QList<int>{Qt::Key_PageDown});
}

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
