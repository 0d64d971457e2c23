/*
 * Tests the five caption controls, SSCommand, SSOption, SSCheck, SSPanel and SSFrame, mostly
 * through one table-driven path. makeControl builds a control of a given Kind on a parent, and
 * makeSubject wraps it in a Subject whose lambdas read and set its value and colour and append
 * each Click and MouseUp to a string list. Each test drives the control in code or by mouse,
 * keyboard or accessibility, then compares the clicks, the event order, the value, the palette or
 * the grabbed pixels. Colours pass as quint32 values whose lowest byte is red: the tests expect
 * 0x0000FF to paint red and 16711680 blue.
 */
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Which control class makeControl builds; test tables carry it as data after the
// Q_DECLARE_METATYPE below.
enum class Kind
{
    Command,
    Option,
    Check,
    Panel,
    Frame
};
// How settingValueRunsTheClick drives its control: setValue with either value, a left click at (8,
// 15), or the space bar.
enum class Action
{
    SetTrue,
    SetFalse,
    MouseClick,
    SpaceKey
};

// One control of any kind, seen through what the tests need of it.
struct Subject
{
    // Not owned here: the control belongs to the parent given to makeControl.
    QWidget* widget = nullptr;
    // Left empty for panels and frames, which have no setValue; calling it there would throw
    // std::bad_function_call, so the tests call it only for the three button kinds.
    std::function<void(bool)> setValue;
    std::function<bool()> value;
    std::function<quint32()> foreColor;
    std::function<void(quint32)> setForeColor;
};

// Wraps a control and records its Click and MouseUp
// events, in order, as "Click" and "MouseUp <button>".
template <typename Control> Subject makeSubject(Control* control, QStringList* events)
{
    Subject s;
    s.widget = control;
    s.foreColor = [control] { return control->foreColor(); };
    s.setForeColor = [control](quint32 v) { control->setForeColor(v); };
    // A C++20 requires-expression checked at compile time: only controls with setValue get value
    // hooks and a logged Click, so panels and frames log MouseUp alone.
    if constexpr (requires { control->setValue(true); }) {
        s.setValue = [control](bool v) { control->setValue(v); };
        s.value = [control] { return control->value(); };
        // The control is the connection's context, so logging stops once the control is deleted;
        // the events list must outlive every signal the control emits.
        QObject::connect(control, &Control::Click, control,
                         [events] { events->append(QStringLiteral("Click")); });
    }
    QObject::connect(control, &Control::MouseUp, control,
                     [events](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
                         // Any button other than the right one is logged as left.
                         events->append(button == Qt::RightButton ? QStringLiteral("MouseUp right")
                                                                  : QStringLiteral("MouseUp left"));
                     });
    return s;
}

Subject makeControl(Kind kind, const QString& caption, QWidget* parent, QStringList* events)
{
    switch (kind) {
    case Kind::Command:
        return makeSubject(new SSCommand(caption, parent), events);
    case Kind::Option:
        return makeSubject(new SSOption(caption, parent), events);
    case Kind::Check:
        return makeSubject(new SSCheck(caption, parent), events);
    case Kind::Panel:
        return makeSubject(new SSPanel(caption, parent), events);
    case Kind::Frame:
        return makeSubject(new SSFrame(caption, parent), events);
    }
    // Reached only for a value outside the enum; the Subject it returns has a null widget.
    return {};
}

// A top-level window that counts the mouse releases that reach it.
class Window : public QWidget
{
public:
    // Counts releases delivered to the window itself, as when a child ignores one and it passes
    // up; the mouse-up tests expect none.
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// True if any pixel lies within 39 of the colour in each of red, green and blue, so antialiased
// caption pixels count; an empty image gives false.
bool hasPixelNear(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40 &&
                qAbs(c.blue() - color.blue()) < 40)
                return true;
        }
    }
    return false;
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // Empty when the widget has no accessible interface, so the test compares against an empty
    // name instead of using a null pointer.
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Action)

class TestThreed : public QObject
{
    Q_OBJECT
private slots:
    void settingValueRunsTheClick_data();
    void settingValueRunsTheClick();
    void valueDuringClickIsTheNewState_data();
    void valueDuringClickIsTheNewState();
    void aClickNeverRunsInsideItself();
    void selectingAnOptionClearsItsSiblingsSilently();
    void optionsInDifferentContainersAreSeparateGroups();
    void buttonStyleMarksTheSelectedButton();
    void accessibleNameIsTheCaptionWithoutItsMnemonic_data();
    void accessibleNameIsTheCaptionWithoutItsMnemonic();
    void accessibleActionRunsTheClickOnce_data();
    void accessibleActionRunsTheClickOnce();
    void keyboardPressesControls();
    void mouseUpIsReportedByTheControlUnderThePointer_data();
    void mouseUpIsReportedByTheControlUnderThePointer();
    void aClickPastTheCaptionSelects_data();
    void aClickPastTheCaptionSelects();
    void aCaptionTooWideWraps();
    void foreColorPaintsTheCaption_data();
    void foreColorPaintsTheCaption();
    void containerColoursStayOffTheirControls();
    void colourValuesAreKeptAsGiven();
};

void TestThreed::settingValueRunsTheClick_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("initially");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("after");

    const auto C = Kind::Command;
    // A command's Click runs on setValue(true), yet its value reads false again afterwards.
    QTest::newRow("command set true presses") << C << false << true << Action::SetTrue << 1 << false;
    QTest::newRow("command set false does nothing") << C << false << true << Action::SetFalse << 0 << false;
    QTest::newRow("command mouse click") << C << false << true << Action::MouseClick << 1 << false;
    QTest::newRow("command space") << C << false << true << Action::SpaceKey << 1 << false;
    // setValue presses even a disabled control, while the mouse does not.
    QTest::newRow("command disabled set true still presses")
        << C << false << false << Action::SetTrue << 1 << false;
    QTest::newRow("command disabled ignores the mouse")
        << C << false << false << Action::MouseClick << 0 << false;

    const auto O = Kind::Option;
    QTest::newRow("option off set true") << O << false << true << Action::SetTrue << 1 << true;
    // An option already on still clicks when set true again, unlike a check box.
    QTest::newRow("option on set true clicks again") << O << true << true << Action::SetTrue << 1 << true;
    // Clearing an option in code runs no Click.
    QTest::newRow("option on set false clears silently")
        << O << true << true << Action::SetFalse << 0 << false;
    QTest::newRow("option off set false") << O << false << true << Action::SetFalse << 0 << false;
    QTest::newRow("option off mouse click") << O << false << true << Action::MouseClick << 1 << true;
    QTest::newRow("option on mouse click clicks again")
        << O << true << true << Action::MouseClick << 1 << true;
    QTest::newRow("option disabled set true") << O << false << false << Action::SetTrue << 1 << true;

    const auto K = Kind::Check;
    QTest::newRow("check off set true") << K << false << true << Action::SetTrue << 1 << true;
    // A check box clicks on each change of its tick, either way, and not when set to the tick it
    // already has.
    QTest::newRow("check on set false") << K << true << true << Action::SetFalse << 1 << false;
    QTest::newRow("check on set true again") << K << true << true << Action::SetTrue << 0 << true;
    QTest::newRow("check off set false again") << K << false << true << Action::SetFalse << 0 << false;
    QTest::newRow("check off mouse click") << K << false << true << Action::MouseClick << 1 << true;
    QTest::newRow("check on mouse click") << K << true << true << Action::MouseClick << 1 << false;
    QTest::newRow("check space") << K << false << true << Action::SpaceKey << 1 << true;
    QTest::newRow("check disabled set true") << K << false << false << Action::SetTrue << 1 << true;
}

void TestThreed::settingValueRunsTheClick()
{
    QFETCH(Kind, kind);
    QFETCH(bool, initially);
    QFETCH(bool, enabled);
    QFETCH(Action, action);
    QFETCH(int, clicks);
    QFETCH(bool, after);

    QWidget parent;
    QStringList events;
    Subject subject = makeControl(kind, QStringLiteral("Caption"), &parent, &events);
    // A sibling option, so an option is in a group as it is on every screen.
    new SSOption(QStringLiteral("Sibling"), &parent);
    // Sized so the click at (8, 15) lands inside the control.
    subject.widget->setGeometry(0, 0, 150, 30);
    // Every Kind in this table is a button kind, so the cast to QAbstractButton holds; the
    // starting state is set before the log is cleared.
    if (initially)
        static_cast<QAbstractButton*>(subject.widget)->setChecked(true);
    subject.widget->setEnabled(enabled);
    // Drops anything logged while building and setting up, so only the action's clicks are
    // counted.
    events.clear();

    switch (action) {
    case Action::SetTrue:
        subject.setValue(true);
        break;
    case Action::SetFalse:
        subject.setValue(false);
        break;
    case Action::MouseClick:
        QTest::mouseClick(subject.widget, Qt::LeftButton, {}, QPoint(8, 15));
        break;
    case Action::SpaceKey:
        QTest::keyClick(subject.widget, Qt::Key_Space);
        break;
    }

    QCOMPARE(events.count(QStringLiteral("Click")), clicks);
    QCOMPARE(subject.value(), after);
}

void TestThreed::valueDuringClickIsTheNewState_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("set");
    QTest::addColumn<bool>("seen");
    QTest::newRow("command is down while its click runs") << Kind::Command << true << true;
    QTest::newRow("option is selected") << Kind::Option << true << true;
    QTest::newRow("check ticked") << Kind::Check << true << true;
    QTest::newRow("check unticked") << Kind::Check << false << false;
}

void TestThreed::valueDuringClickIsTheNewState()
{
    QFETCH(Kind, kind);
    QFETCH(bool, set);
    QFETCH(bool, seen);

    QWidget parent;
    QStringList events;
    Subject subject = makeControl(kind, QStringLiteral("Caption"), &parent, &events);
    // For the unticking row the box starts ticked, so setValue(false) is a real change that
    // clicks.
    if (!set)
        static_cast<QAbstractButton*>(subject.widget)->setChecked(true);
    QList<bool> during;
    auto record = [&] { during.append(subject.value()); };
    // Only one of the three casts matches, so record is connected once.
    if (auto* c = qobject_cast<SSCommand*>(subject.widget))
        QObject::connect(c, &SSCommand::Click, c, record);
    if (auto* o = qobject_cast<SSOption*>(subject.widget))
        QObject::connect(o, &SSOption::Click, o, record);
    if (auto* k = qobject_cast<SSCheck*>(subject.widget))
        QObject::connect(k, &SSCheck::Click, k, record);

    subject.setValue(set);
    // Exactly one Click, and value read inside it already shows the new state; a command reads
    // true there though it reads false once the Click returns.
    QCOMPARE(during, QList<bool>{seen});
}

void TestThreed::aClickNeverRunsInsideItself()
{
    // A handler that presses its own control again must not recurse without end.
    SSCommand command(QStringLiteral("&Print"));
    int commandClicks = 0;
    connect(&command, &SSCommand::Click, &command, [&] {
        ++commandClicks;
        // The nested press from inside its own Click runs no second Click.
        command.setValue(true);
    });
    command.setValue(true);
    QCOMPARE(commandClicks, 1);
    // A command's value is false again once its Click has returned.
    QVERIFY(!command.value());
    command.setValue(true);
    // A press from outside, after the handler has returned, clicks again, so the guard covers only
    // the Click that is running.
    QCOMPARE(commandClicks, 2);

    // A check box's handler that unticks it again: the tick changes, no second click.
    SSCheck check(QStringLiteral("Print Grid Lines"));
    int checkClicks = 0;
    connect(&check, &SSCheck::Click, &check, [&] {
        ++checkClicks;
        // Changes the tick from inside the Click; the change takes effect without a nested Click.
        check.setValue(false);
    });
    check.setValue(true);
    QCOMPARE(checkClicks, 1);
    QVERIFY(!check.value());
}

void TestThreed::selectingAnOptionClearsItsSiblingsSilently()
{
    QWidget frame;
    SSOption first(QStringLiteral("Do Not Display Guide Lines"), &frame);
    SSOption second(QStringLiteral("Display Guide Lines"), &frame);
    int firstClicks = 0;
    int secondClicks = 0;
    connect(&first, &SSOption::Click, &first, [&] { ++firstClicks; });
    connect(&second, &SSOption::Click, &second, [&] { ++secondClicks; });

    // Options sharing a parent form one group: selecting second clears first without running
    // first's Click.
    first.setValue(true);
    second.setValue(true);
    QVERIFY(!first.value());
    QVERIFY(second.value());
    QCOMPARE(firstClicks, 1);
    QCOMPARE(secondClicks, 1);

    // Cleared in code, the group may have nothing selected; a user's click still works.
    second.setValue(false);
    QVERIFY(!first.value() && !second.value());
    // Given a size so the click at (8, 10) falls on the control.
    first.setGeometry(0, 0, 200, 20);
    QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(8, 10));
    QVERIFY(first.value());
    QVERIFY(!second.value());
    // Only the clicked option's Click runs; second, cleared by the group, stays at one.
    QCOMPARE(firstClicks, 2);
    QCOMPARE(secondClicks, 1);
}

void TestThreed::optionsInDifferentContainersAreSeparateGroups()
{
    QWidget window;
    SSFrame views(QStringLiteral("Views"), &window);
    SSFrame documents(QStringLiteral("Documents"), &window);
    SSOption reference(QStringLiteral("References in Rule"), &views);
    SSOption action(QStringLiteral("Action Taken"), &documents);
    // Each frame is its own group, so selecting action leaves reference selected.
    reference.setValue(true);
    action.setValue(true);
    QVERIFY(reference.value());
    QVERIFY(action.value());
}

void TestThreed::buttonStyleMarksTheSelectedButton()
{
    Window window;
    window.resize(400, 60);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    QList<SSCommand*> row;
    for (int i = 0; i < 3; ++i) {
        auto* button = new SSCommand(QStringLiteral("Area %1").arg(i), &window);
        button->setFont(font);
        button->setGeometry(i * 130, 10, 120, 30);
        // Every button starts in UnselectedStyle with foreColor 0, so row[1]'s picture changes
        // below only through its style.
        button->setButtonStyle(SSCommand::UnselectedStyle);
        button->setForeColor(0);
        row.append(button);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage raised = row[1]->grab().toImage();
    row[1]->setButtonStyle(0);
    // Style 0 must draw differently from UnselectedStyle.
    QVERIFY(row[1]->grab().toImage() != raised);

    // What a selector row does on a press: every button unmarked, then the pressed one.
    for (SSCommand* button : row) {
        // Styles are set as plain numbers here, and the marked button is found afterwards by
        // reading buttonStyle back.
        button->setButtonStyle(2);
        button->setForeColor(0);
    }
    row[1]->setButtonStyle(0);
    // 16711680 is 0xFF0000, which the pixel check below expects to paint blue.
    row[1]->setForeColor(16711680);

    SSCommand* selected = nullptr;
    for (SSCommand* button : row) {
        if (button->buttonStyle() == 0)
            selected = button;
    }
    QCOMPARE(selected, row[1]);
    QCOMPARE(row[1]->foreColor(), quint32(16711680));
    QCOMPARE(row[0]->buttonStyle(), 2);
    QCOMPARE(row[0]->foreColor(), quint32(0));
    // Only the marked button's caption shows blue.
    QVERIFY(hasPixelNear(row[1]->grab().toImage(), QColor(0, 0, 255)));
    QVERIFY(!hasPixelNear(row[0]->grab().toImage(), QColor(0, 0, 255)));
}

void TestThreed::accessibleNameIsTheCaptionWithoutItsMnemonic_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("command") << Kind::Command << "&Print Options"
                             << "Print Options";
    QTest::newRow("command mnemonic inside") << Kind::Command << "Spell &Check"
                                             << "Spell Check";
    // A doubled ampersand is a literal one and reads as a single &.
    QTest::newRow("command double ampersand") << Kind::Command << "Policies && Proceedures"
                                              << "Policies & Proceedures";
    QTest::newRow("command no mnemonic") << Kind::Command << "Scanned Docs."
                                         << "Scanned Docs.";
    QTest::newRow("option") << Kind::Option << "Policies && Procedures/Plan"
                            << "Policies & Procedures/Plan";
    QTest::newRow("check") << Kind::Check << "Print Grid &Lines"
                           << "Print Grid Lines";
    QTest::newRow("frame") << Kind::Frame << "Print &Options"
                           << "Print Options";
    QTest::newRow("panel") << Kind::Panel << "Version 11.5"
                           << "Version 11.5";
    QTest::newRow("panel mnemonic") << Kind::Panel << "&Kestrune"
                                    << "Kestrune";
    QTest::newRow("panel double ampersand") << Kind::Panel << "A && B"
                                            << "A & B";
    // A caption keeps the blanks it is drawn with; a reader says the words alone.
    QTest::newRow("command, blank after") << Kind::Command << "Project Timeline "
                                          << "Project Timeline";
    QTest::newRow("option, blanks around") << Kind::Option << " &Policies && Procedures/Plan  "
                                           << "Policies & Procedures/Plan";
    QTest::newRow("check, blank before") << Kind::Check << " Print Grid &Lines"
                                         << "Print Grid Lines";
    QTest::newRow("frame, blanks around") << Kind::Frame << " Print &Options "
                                          << "Print Options";
    QTest::newRow("panel, blanks around") << Kind::Panel << "  Version 11.5 "
                                          << "Version 11.5";
}

void TestThreed::accessibleNameIsTheCaptionWithoutItsMnemonic()
{
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QWidget parent;
    QStringList events;
    Subject subject = makeControl(kind, caption, &parent, &events);
    QCOMPARE(accessibleName(subject.widget), name);
    if (kind == Kind::Panel) {
        auto* panel = static_cast<SSPanel*>(subject.widget);
        // The panel keeps its caption exactly as given, ampersands and blanks included.
        QCOMPARE(panel->caption(), caption);
        // The caption is drawn by a child QLabel; the first QLabel found is taken as that label.
        const QString shown = panel->findChild<QLabel*>()->text();
        QCOMPARE(shown.trimmed(), name);
        // The label keeps exactly the caption's outer blanks: "  Version 11.5 " has 3, so 15
        // characters are shown against a 12-character name.
        QCOMPARE(shown.size() - name.size(), caption.size() - caption.trimmed().size());
        // A caption changed later is read out anew.
        panel->setCaption(QStringLiteral("Print &Range"));
        QCOMPARE(accessibleName(panel), QStringLiteral("Print Range"));
    }
}

void TestThreed::accessibleActionRunsTheClickOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("initially");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("toggle"); // the toggle action in place of the press
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("after");
    QTest::newRow("command") << Kind::Command << false << true << false << 1 << false;
    QTest::newRow("option off") << Kind::Option << false << true << false << 1 << true;
    QTest::newRow("option on clicks again") << Kind::Option << true << true << false << 1 << true;
    // The toggle action selects an option with one Click, as the press does.
    QTest::newRow("option toggled") << Kind::Option << false << true << true << 1 << true;
    QTest::newRow("check off") << Kind::Check << false << true << false << 1 << true;
    QTest::newRow("check on") << Kind::Check << true << true << false << 1 << false;
    QTest::newRow("check toggled") << Kind::Check << false << true << true << 1 << true;
    QTest::newRow("disabled command") << Kind::Command << false << false << false << 0 << false;
    QTest::newRow("disabled option") << Kind::Option << false << false << false << 0 << false;
    // A disabled check offers no toggle, so nothing clicks and the tick stays on.
    QTest::newRow("disabled check") << Kind::Check << true << false << true << 0 << true;
}

// A screen reader presses a control through its accessible action: the control's Click
// runs once, the same signal a mouse click emits, and the state changes as a click
// changes it. A disabled control takes no press, as it takes no click.
void TestThreed::accessibleActionRunsTheClickOnce()
{
    QFETCH(Kind, kind);
    QFETCH(bool, initially);
    QFETCH(bool, enabled);
    QFETCH(bool, toggle);
    QFETCH(int, clicks);
    QFETCH(bool, after);

    QWidget parent;
    QStringList events;
    Subject subject = makeControl(kind, QStringLiteral("Action &Taken"), &parent, &events);
    new SSOption(QStringLiteral("Sibling"), &parent);
    // Only button kinds appear in this table, so the cast holds.
    auto* button = static_cast<QAbstractButton*>(subject.widget);
    if (initially)
        button->setChecked(true);
    subject.widget->setEnabled(enabled);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(subject.widget);
    QVERIFY(iface);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    const QString name =
        toggle ? QAccessibleActionInterface::toggleAction() : QAccessibleActionInterface::pressAction();
    // A disabled control lists neither action; an enabled one lists the chosen action and puts
    // press first.
    QCOMPARE(actions->actionNames().contains(name), enabled);
    if (enabled)
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    if (kind != Kind::Command)
        QCOMPARE(iface->state().checked, initially);

    // The action may run through the event loop, hence the waits that follow.
    actions->doAction(name);
    if (clicks > 0)
        QTRY_COMPARE(events.count(QStringLiteral("Click")), clicks);
    // The press is over: nothing is left to click a second time.
    QTRY_VERIFY(!button->isDown());
    // Compared again after the press has ended, so a late second Click fails the test.
    QCOMPARE(events.count(QStringLiteral("Click")), clicks);
    QCOMPARE(subject.value(), after);
    if (kind != Kind::Command)
        QCOMPARE(iface->state().checked, after);
}

void TestThreed::keyboardPressesControls()
{
    Window window;
    window.resize(400, 300);
    auto* print = new SSCommand(QStringLiteral("&Print"), &window);
    print->setGeometry(10, 10, 100, 30);
    auto* lines = new SSCheck(QStringLiteral("Grid &Lines"), &window);
    lines->setGeometry(10, 50, 150, 30);
    auto* frame = new SSFrame(QStringLiteral("Guide Lines"), &window);
    frame->setGeometry(10, 90, 250, 120);
    auto* hide = new SSOption(QStringLiteral("Do &Not Display"), frame);
    hide->setGeometry(10, 25, 200, 25);
    auto* show = new SSOption(QStringLiteral("&Display"), frame);
    show->setGeometry(10, 60, 200, 25);

    int printClicks = 0, lineClicks = 0, hideClicks = 0, showClicks = 0;
    connect(print, &SSCommand::Click, print, [&] { ++printClicks; });
    connect(lines, &SSCheck::Click, lines, [&] { ++lineClicks; });
    connect(hide, &SSOption::Click, hide, [&] { ++hideClicks; });
    connect(show, &SSOption::Click, show, [&] { ++showClicks; });

    window.show();
    // Alt mnemonics reach the controls only in the active window, so activation is waited for.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Alt+P matches the P marked in &Print.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(printClicks, 1);

    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(lineClicks, 1);
    QVERIFY(lines->value());

    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(hideClicks, 1);
    QVERIFY(hide->value());
    // An option reached by its mnemonic also takes the focus, which the arrow key below relies on.
    QCOMPARE(QApplication::focusWidget(), hide);

    // An arrow key moves the selection within the group and runs the new option's click.
    QTest::keyClick(hide, Qt::Key_Down);
    // Compared without QTRY, so the move and its Click must happen within keyClick itself.
    QCOMPARE(showClicks, 1);
    QVERIFY(show->value());
    QVERIFY(!hide->value());
    // The option left behind runs no Click.
    QCOMPARE(hideClicks, 1);

    // Enter presses the button that has the focus.
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Return);
    // Return must press the focused button before keyClick returns.
    QCOMPARE(printClicks, 2);
}

void TestThreed::mouseUpIsReportedByTheControlUnderThePointer_data()
{
    QTest::addColumn<Kind>("kind");
    // Held as an int and cast back to Qt::MouseButton when clicking.
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("expected");
    const QStringList right{QStringLiteral("MouseUp right")};
    QTest::newRow("command right") << Kind::Command << int(Qt::RightButton) << right;
    QTest::newRow("option right") << Kind::Option << int(Qt::RightButton) << right;
    QTest::newRow("check right") << Kind::Check << int(Qt::RightButton) << right;
    QTest::newRow("panel caption right") << Kind::Panel << int(Qt::RightButton) << right;
    QTest::newRow("frame right") << Kind::Frame << int(Qt::RightButton) << right;
    // A left release on a button kind logs MouseUp before Click.
    QTest::newRow("command left, mouse-up before click")
        << Kind::Command << int(Qt::LeftButton) << QStringList{"MouseUp left", "Click"};
    QTest::newRow("check left") << Kind::Check << int(Qt::LeftButton) << QStringList{"MouseUp left", "Click"};
    // A panel has no Click to log.
    QTest::newRow("panel caption left") << Kind::Panel << int(Qt::LeftButton) << QStringList{"MouseUp left"};
}

void TestThreed::mouseUpIsReportedByTheControlUnderThePointer()
{
    QFETCH(Kind, kind);
    QFETCH(int, button);
    QFETCH(QStringList, expected);

    // The control sits on a panel, on a window: neither may report the same release.
    Window window;
    window.resize(400, 300);
    QStringList panelEvents;
    // The outer panel has an empty caption; its own log must stay empty.
    Subject panel = makeControl(Kind::Panel, QString(), &window, &panelEvents);
    panel.widget->setGeometry(10, 10, 380, 280);
    QStringList events;
    Subject subject = makeControl(kind, QStringLiteral("Caption text"), panel.widget, &events);
    subject.widget->setGeometry(20, 20, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Through the window, so the release is delivered as a real one is: to the widget
    // under the pointer (a panel's caption label lets it through to the panel).
    const QPoint at = subject.widget->mapTo(&window, QPoint(12, 50));
    // The point must hit the control itself, not a child of it or the panel under it.
    QCOMPARE(window.childAt(at), subject.widget);
    // Sent to the QWindow, so Qt finds the widget under the pointer as it does for a real press
    // and release.
    QTest::mouseClick(window.windowHandle(), Qt::MouseButton(button), {}, at);

    QCOMPARE(events, expected);
    QVERIFY(panelEvents.isEmpty());
    // Neither the panel nor the window saw the release, so it ended at the control.
    QCOMPARE(window.releases, 0);
}

void TestThreed::aClickPastTheCaptionSelects_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("option") << Kind::Option;
    QTest::newRow("check") << Kind::Check;
}

// A control laid out wider than its caption: a click in the blank right of the caption is
// a click on the control.
void TestThreed::aClickPastTheCaptionSelects()
{
    QFETCH(Kind, kind);
    Window window;
    window.resize(400, 100);
    QStringList events;
    Subject subject = makeControl(kind, QStringLiteral("Short"), &window, &events);
    // 300 pixels wide for a short caption, so x = 290 lies well past the text.
    subject.widget->setGeometry(10, 10, 300, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(subject.widget, Qt::LeftButton, {}, QPoint(290, 12));
    QVERIFY(subject.value());
    // The same order as a click on the caption itself: MouseUp, then Click.
    QCOMPARE(events, QStringList({"MouseUp left", "Click"}));
}

// A command button narrower than its caption and tall enough for two lines shows the
// caption whole on two lines, clear of its edges, rather than one line cut at both ends.
void TestThreed::aCaptionTooWideWraps()
{
    Window window;
    window.resize(200, 100);
    SSCommand button(QStringLiteral("&Select Color Background"), &window);
    // 81 x 36 is narrower than the caption on one line and tall enough for two.
    button.setGeometry(10, 10, 81, 36);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms the caption cannot fit on one line, so the wrap checks below have something to
    // test.
    QVERIFY(button.fontMetrics().horizontalAdvance(QStringLiteral("Select Color Background")) > 81);

    const QImage drawn = button.grab().toImage();
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // Dark pixels count as caption ink; their bounding rectangle is built up pixel by
            // pixel.
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Ink taller than one line of the font means at least two lines were drawn; an empty ink
    // rectangle fails here too.
    QVERIFY(ink.height() > button.fontMetrics().height());
    // At least two pixels clear of either side, so neither end of the text is cut at the edge.
    QVERIFY2(
        ink.left() > 1 && ink.right() < button.width() - 2,
        qPrintable(
            QStringLiteral("text from %1 to %2 of %3").arg(ink.left()).arg(ink.right()).arg(button.width())));
}

void TestThreed::foreColorPaintsTheCaption_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("command") << Kind::Command;
    QTest::newRow("option") << Kind::Option;
    QTest::newRow("check") << Kind::Check;
    QTest::newRow("panel") << Kind::Panel;
    QTest::newRow("frame") << Kind::Frame;
}

void TestThreed::foreColorPaintsTheCaption()
{
    QFETCH(Kind, kind);
    QWidget window;
    QStringList events;
    // Thick bold letters give enough solid pixels for the colour check to find.
    Subject subject = makeControl(kind, QStringLiteral("HHHH MMMM"), &window, &events);
    QFont font(QStringLiteral("Liberation Sans"), 14);
    font.setBold(true);
    subject.widget->setFont(font);
    subject.widget->setGeometry(0, 0, 220, 60);
    window.resize(240, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QColor red(255, 0, 0);
    // No red before, so red found afterwards comes from the new colour.
    QVERIFY(!hasPixelNear(subject.widget->grab().toImage(), red));
    // 0x0000FF sets only the lowest byte and paints red.
    subject.setForeColor(0x0000FF);
    QCOMPARE(subject.foreColor(), quint32(0x0000FF));
    QVERIFY(hasPixelNear(subject.widget->grab().toImage(), red));
}

void TestThreed::containerColoursStayOffTheirControls()
{
    QWidget window;
    SSPanel panel(QStringLiteral("Panel"), &window);
    SSFrame frame(QStringLiteral("Frame"), &window);
    SSCommand onPanel(QStringLiteral("Button"), &panel);
    SSOption inFrame(QStringLiteral("Option"), &frame);
    const QPalette before = onPanel.palette();
    const QPalette optionBefore = inFrame.palette();

    // Container colours change the container only: the button and option palettes stay as they
    // were.
    panel.setForeColor(16711680);
    panel.setBackColor(0x0000FFFF);
    frame.setForeColor(16711680);
    frame.setBackColor(0x0000FFFF);

    QCOMPARE(onPanel.palette().color(QPalette::ButtonText), before.color(QPalette::ButtonText));
    QCOMPARE(onPanel.palette().color(QPalette::Button), before.color(QPalette::Button));
    QCOMPARE(inFrame.palette().color(QPalette::WindowText), optionBefore.color(QPalette::WindowText));
    // 0x0000FFFF sets the low two bytes, red and green, which gives yellow.
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(255, 255, 0));
    // Without autoFillBackground, the Window colour in the palette would not be painted behind the
    // panel.
    QVERIFY(panel.autoFillBackground());
}

void TestThreed::colourValuesAreKeptAsGiven()
{
    SSCommand button(QStringLiteral("Button"));
    SSCheck check(QStringLiteral("Check"));

    // Code compares the value it reads back with the value it set, system colours too.
    QCOMPARE(button.foreColor(), quint32(0x80000012));
    // Defaults read back as the same quint32, not turned into an RGB value.
    QCOMPARE(button.backColor(), quint32(0x8000000F));
    button.setBackColor(0x8000000F);
    QCOMPARE(button.backColor(), quint32(0x8000000F));
    // Setting the default back colour leaves the button painted with the application's palette.
    QCOMPARE(button.palette().color(QPalette::Button),
             QApplication::palette(&button).color(QPalette::Button));

    check.setForeColor(16711680);
    // 16711680 paints blue.
    QCOMPARE(check.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A value that names no colour changes nothing.
    check.setForeColor(0x80000099);
    QCOMPARE(check.foreColor(), quint32(16711680));
    QCOMPARE(check.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A disabled box still looks disabled.
    QCOMPARE(check.palette().color(QPalette::Disabled, QPalette::WindowText),
             QApplication::palette(&check).color(QPalette::Disabled, QPalette::WindowText));

    check.setBackColor(0x0000FFFF);
    QCOMPARE(check.backColor(), quint32(0x0000FFFF));
    // A check box shows 0x0000FFFF as a yellow window background too.
    QCOMPARE(check.palette().color(QPalette::Window), QColor(255, 255, 0));
}

QTEST_MAIN(TestThreed)
#include "tst_threed.moc"
