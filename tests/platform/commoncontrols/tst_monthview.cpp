// The month calendar: its month buttons for a screen reader, and the keys it takes while it
// shows over a window whose focus stands elsewhere.

#include "platform/commoncontrols/MonthView.h"
#include "support/KeysReaching.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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

} // namespace

class TestMonthView : public QObject
{
    Q_OBJECT
private slots:
    void monthButtonsForAScreenReader_data();
    void monthButtonsForAScreenReader();
    void yearBoxForAScreenReader();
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
