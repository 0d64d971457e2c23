/*
 * Drives the program's screens through the handlers a user's clicks and menu items run, then
 * checks each resulting window with ScreenAudit and fails with the faults as the message. report()
 * folds the faults of a control array's members into one line each. ModalAudit pairs the audit
 * with a window watcher for dialogs that block while shown. documentPanelFaults and
 * pixelsDrawnOverTheBox check the document panel's layout by rectangles and by pixels, and
 * plainFontFaults with KindWatcher checks the font of controls given none. Most tests follow one
 * order: put files into the run's temporary store, open, act, audit, then require run.problems()
 * to be empty.
 */
#include "ScreenAudit.h"

#include "../../screens/CatalogueRun.h"
#include "../start/StartTestSupport.h"
#include "../workarea/TimelineRun.h"

#include "catalogue/ui/PhotoVIEW1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "support/DrawnScreens.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Controls the Tab key passes over by design: reached by a menu item or a mnemonic, or
// holding nothing to reach. Each with its reason.
const QList<AuditException> Exceptions{
    {"PrivRule", "RText", "a blank cover laid over the reader while a section loads: nothing on it to reach"},
};

// The faults one line each, a control array's members gathered on one line
// ("SSCommand12_[0-15]") so that a long list stays whole in the message.
QString report(const QStringList& faults)
{
    // Splits a fault at its last "/": group 1 is the path up to the control array's base name,
    // group 2 the index after the last underscore, group 3 the message. For "s: P/SSCommand12_3:
    // x" that gives "s: P/SSCommand12", "3" and ": x". Only the `where` part of a fault holds "/"
    // and a control name, so a fault for a control with no index falls through unchanged.
    static const QRegularExpression member(QStringLiteral("^(.*/\\w+?)_(\\d+)(: .*)$"));
    QStringList lines;
    // A QMap iterates sorted by key, so `order` keeps the first-fault order in which the grouped
    // lines are written.
    QMap<QString, QList<int>> members; // "head\ttail" -> indexes, in order of first fault
    QStringList order;
    for (const QString& fault : faults) {
        const QRegularExpressionMatch m = member.match(fault);
        if (!m.hasMatch()) {
            lines << fault;
            continue;
        }
        const QString key = m.captured(1) + u'\t' + m.captured(3);
        if (!members.contains(key))
            order << key;
        // Indexes are kept in the order the faults arrive, which is the children's order, not
        // sorted; only neighbours that rise by one merge into a range.
        members[key] << m.captured(2).toInt();
    }
    for (const QString& key : order) {
        const QList<int>& indexes = members[key];
        QStringList ranges;
        // Walks runs of consecutive indexes: for 0,1,2,5, j moves from 0 to 2 because 5 is not
        // 2+1, giving "0-2"; then i is 3 and 5 stands alone, so the line reads "B_[0-2,5]".
        for (int i = 0; i < indexes.size();) {
            int j = i;
            while (j + 1 < indexes.size() && indexes[j + 1] == indexes[j] + 1)
                ++j;
            ranges << (i == j ? QString::number(indexes[i])
                              : QStringLiteral("%1-%2").arg(indexes[i]).arg(indexes[j]));
            i = j + 1;
        }
        const QStringList parts = key.split(u'\t');
        lines << parts[0] + QStringLiteral("_[") + ranges.join(u',') + u']' + parts[1];
    }
    return u'\n' + lines.join(u'\n');
}

// Audits a modal window of this name once a handler has shown it, then closes it. A
// dialog also offers each named button once.
struct ModalAudit
{
    // Declared before `watcher`, so `screen` and `faults` already exist when the watcher is built
    // with a lambda that uses both.
    QString screen;
    QStringList faults;
    WindowWatcher watcher;
    ModalAudit(const QString& name, const QString& screenName)
        : screen(screenName), watcher(name, true, [this](QWidget* window) {
              // Runs when the watcher hands over the shown window; both checks append to `faults`,
              // which the test reads after the handler returns.
              faults += ScreenAudit::audit(window, screen, Exceptions);
              faults += ScreenAudit::repeatedButtons(window, screen);
          })
    {
    }
};

} // namespace

// Every screen a user reaches, opened through the handlers a user's clicks run, checked
// at 1024 x 768 for controls without a spoken name, out of the Tab key's reach, or cut off.
class TestScreenAudit : public QObject
{
    Q_OBJECT
private slots:
    // Each `_data` slot feeds the slot of the same name after it, one run per row it adds.
    void initTestCase();
    void auditFindsEachFault();
    void startScreen();
    void actionAreaAreas_data();
    void actionAreaAreas();
    void actionAreaPanels_data();
    void actionAreaPanels();
    void timelineDatePicker();
    void incidentReports_data();
    void incidentReports();
    void reportColumnBesideTheDocumentBox_data();
    void reportColumnBesideTheDocumentBox();
    void aboutBox();
    void catalogue();
    void catalogueStates_data();
    void catalogueStates();
    void backupDialog_data();
    void backupDialog();
    void informationScreens_data();
    void informationScreens();
    void informationScreenPages_data();
    void informationScreenPages();
    void spellingDialog();
    void thesaurusDialog();
    void fontDialog();
    void plainControlsTakeTheProgramFont_data();
    void plainControlsTakeTheProgramFont();
};

void TestScreenAudit::initTestCase()
{
    // Runs once before the first test function, so every screen below is drawn under the same font
    // substitutions.
    installFontSubstitutions();
}

// A window with one fault of each kind, and one sound control: the audit names the four
// faults and nothing else, so a clean screen above means a clean screen.
void TestScreenAudit::auditFindsEachFault()
{
    // The window is 300 x 200 and the panel 200 x 100 at its corner, so the panel's bounds are
    // what cut a control off.
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    window.resize(300, 200);
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setGeometry(0, 0, 200, 100);
    // Named by its caption and taking Tab by default, this button raises no fault; it stands as
    // the one sound control.
    auto* sound = new QPushButton(QStringLiteral("&Sound"), panel);
    sound->setObjectName(QStringLiteral("Sound"));
    sound->setGeometry(10, 10, 80, 30);
    // A line edit with no text and no accessible name gives an empty Name, so hasName fails.
    auto* unnamed = new QLineEdit(panel);
    unnamed->setObjectName(QStringLiteral("Unnamed"));
    unnamed->setGeometry(10, 50, 80, 30);
    auto* mouseOnly = new QPushButton(QStringLiteral("Mouse"), panel);
    mouseOnly->setObjectName(QStringLiteral("MouseOnly"));
    // ClickFocus lacks the TabFocus bit, and a plain push button is not an auto-exclusive option,
    // so keyboardReachable returns false.
    mouseOnly->setFocusPolicy(Qt::ClickFocus);
    mouseOnly->setGeometry(100, 10, 80, 30);
    auto* cut = new QPushButton(QStringLiteral("Cut"), panel);
    cut->setObjectName(QStringLiteral("Cut"));
    // It spans x 150 to 230, past the panel's width of 200, so clippedBy returns the panel.
    cut->setGeometry(150, 50, 80, 30);
    auto* off = new QPushButton(QStringLiteral("Off"), panel);
    off->setObjectName(QStringLiteral("Off"));
    off->setGeometry(10, 90, 80, 30);
    // auditControls skips a disabled control before any check, so this one adds no fault although
    // it reaches y 120 in a panel 100 high.
    off->setEnabled(false); // cut off too, but no user works it
    auto* padded = new QPushButton(QStringLiteral("Padded "), panel);
    padded->setObjectName(QStringLiteral("Padded"));
    // It spans x 100 to 140, inside the panel, so only the trailing blank of its caption is at
    // fault.
    padded->setGeometry(100, 50, 40, 30);
    window.show();
    // The audit skips widgets that are not visible, so the window must be shown first or no
    // control would be checked.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Faults come in the panel's child order, and for each control in the order name, blanks,
    // focus part, Tab, clipping.
    const QStringList faults = ScreenAudit::audit(&window, QStringLiteral("test"), Exceptions);
    QCOMPARE(faults,
             QStringList({"test: Panel/Unnamed: no accessible name",
                          "test: Panel/MouseOnly: not reached by Tab", "test: Panel/Cut: clipped by Panel",
                          "test: Panel/Padded: accessible name \"Padded \" has blanks around it"}));
    // Both patterns are anchored, so "test" and "MouseOnly" must match the whole screen and
    // control name; this exception removes just that one fault and leaves three.
    const QList<AuditException> mouseOnlyExcepted{{"test", "MouseOnly", "reached by a menu item"}};
    QCOMPARE(ScreenAudit::audit(&window, QStringLiteral("test"), mouseOnlyExcepted).size(), 3);
    // Traces report(): the four B faults share head "s: P/B" and message ": x", so they group as
    // "0-2,5", while "s: P/C: y" has no index and is written first.
    QCOMPARE(report({"s: P/B_0: x", "s: P/B_1: x", "s: P/B_2: x", "s: P/B_5: x", "s: P/C: y"}),
             QStringLiteral("\ns: P/C: y\ns: P/B_[0-2,5]: x"));

    // A second button of a name, hidden, is still offered to a screen reader.
    QCOMPARE(ScreenAudit::repeatedButtons(&window, QStringLiteral("test")), QStringList());
    // Parented straight to the window and hidden at once, the twin still appears in the accessible
    // tree that buttonNames walks, so "Sound" is counted twice.
    auto* hiddenTwin = new QPushButton(QStringLiteral("Sound"), &window);
    hiddenTwin->hide();
    QCOMPARE(ScreenAudit::repeatedButtons(&window, QStringLiteral("test")),
             QStringList{"test: the button \"Sound\" is offered 2 times"});
}

void TestScreenAudit::startScreen()
{
    // The start screen is the first window the program shows; started() hands it over once it
    // stands.
    StartRun run;
    Startfrm& w = run.started();
    QVERIFY(w.isVisible());
    const QStringList faults = ScreenAudit::audit(&w, QStringLiteral("start screen"), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
}

void TestScreenAudit::actionAreaAreas_data()
{
    QTest::addColumn<int>("windowMode"); // 0 maximised, 9 the smaller display's size
    QTest::addColumn<int>("area");
    for (int windowMode : {0, 9}) {
        for (int area = 0; area <= 13; ++area) {
            // Skipped here because entering it opens the catalogue window, which catalogue() and
            // catalogueStates() audit.
            if (area != 12) // opens the catalogue, audited on its own
                QTest::addRow("mode %d, area %d", windowMode, area) << windowMode << area;
        }
    }
}

void TestScreenAudit::actionAreaAreas()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    run.open();
    WorkArea1& w = *run.area;
    // Declared before the area is entered, so an entry notice raised by the click is expected
    // rather than left for run.problems() to report.
    run.expectEntryNotice(area);
    // Entering the area goes through the same control a user presses; the comparison after it
    // confirms the area really changed before the audit.
    w.SSCommand11[area]->setValue(true);
    // Lets queued work from the area change finish, so the audit sees the area as a user would.
    QCoreApplication::processEvents();
    QCOMPARE(w.state().CurrentArea, area);
    const QStringList faults = ScreenAudit::audit(
        &w, QStringLiteral("Action Area %1 (mode %2)").arg(area).arg(windowMode), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::actionAreaPanels_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("item"); // the menu item that opens the panel
    QTest::addColumn<QString>("panel");
    // Each row names the area to enter, the menu item to trigger and the panel that item should
    // show; an empty panel means the item shows no named panel to confirm.
    QTest::newRow("report print options") << 0 << "mOPrint"
                                          << "SSPanel80";
    QTest::newRow("document print options") << 2 << "mOPrint"
                                            << "SSPanel80";
    QTest::newRow("spreadsheet export") << 1 << "mUExport"
                                        << "SSPanel7";
    QTest::newRow("grid background selector") << 0 << "mOGrid"
                                              << "";
    QTest::newRow("archive viewer") << 0 << "mOArchiveV"
                                    << "";
}

void TestScreenAudit::actionAreaPanels()
{
    QFETCH(int, area);
    QFETCH(QString, item);
    QFETCH(QString, panel);
    WorkAreaRun run(0);
    run.open();
    WorkArea1& w = *run.area;
    w.SSCommand11[area]->setValue(true);
    // Presses the control that lists entries and the option that opens one, so the document print
    // options have a document to act on.
    if (area == 2) { // an entry's document open, as printing it needs
        QTest::mouseClick(w.SSCommand14[1], Qt::LeftButton);
        QTest::mouseClick(w.SSOption3, Qt::LeftButton);
    }
    QAction* action = run.find<QAction>(item);
    QVERIFY(action);
    action->trigger();
    QCoreApplication::processEvents();
    // Only rows that name a panel check it; the rest rely on the audit alone.
    if (!panel.isEmpty())
        QVERIFY(run.find<QWidget>(panel)->isVisible());
    const QStringList faults =
        ScreenAudit::audit(&w, QStringLiteral("Action Area %1 after %2").arg(area).arg(item), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::timelineDatePicker()
{
    // One entry in the timeline file gives the view something to click; clicking cell (1, 5)
    // brings up the month view this test audits.
    TimelineRun run(timelineFile({"Audit logs|||"}));
    run.enter();
    run.click(1, 5);
    QVERIFY(run.w().MonthView1->isVisible());
    const QStringList faults =
        ScreenAudit::audit(&run.w(), QStringLiteral("Action Area 1 with the date picker"), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::incidentReports_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("stored reports") << "SSCommand24";
    QTest::newRow("new report") << "SSCommand25";
    QTest::newRow("pasted report") << "SSCommand26";
}

void TestScreenAudit::incidentReports()
{
    QFETCH(QString, button);
    WorkAreaRun run(0);
    // The template, the list of stored reports and the one report it names; each new-report path
    // reads the template and the stored-reports path reads the list.
    run.tmp.put(QStringLiteral("Misc56a.Fl1"), QByteArray("{\\rtf1\\ansi Incident report template\\par }"));
    run.tmp.put(QStringLiteral("IncidHold.Flc"), QByteArray("\"alarm.Flc\"\r\n"));
    run.tmp.put(QStringLiteral("alarm.Flc"), QByteArray("{\\rtf1\\ansi alarm at night\\par }"));
    run.open();
    WorkArea1& w = *run.area;
    w.SSCommand11[10]->setValue(true);
    // Every button except the stored-reports one ends in the prompt asking for a title, so the
    // prompt is expected before the press.
    if (button != u"SSCommand24")
        run.fakes.prompts.expect(
            PromptIcon::None, QStringLiteral("Select New Report - Insert Template"),
            QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
    run.find<SSCommand>(button)->setValue(true);
    QCoreApplication::processEvents();
    const QStringList faults =
        ScreenAudit::audit(&w, QStringLiteral("incident reports after ") + button, Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

// ---- The report column beside the document box (incident reports and archive viewer)

namespace {

// Each fault of the document panel as it stands: a control drawn over the document box
// or over another control, or cut off by the panel, measured on the rectangles the
// controls show; a status caption too long for its label.
QStringList documentPanelFaults(const WorkArea1& w)
{
    // Only the panel's direct children are measured; a control inside a child container is judged
    // with that container as a whole.
    const QWidget* panel = w.SSPanel1;
    QList<const QWidget*> shown;
    for (const QObject* child : panel->children()) {
        // The panel's own caption, which has no name, lies under everything.
        const auto* c = qobject_cast<const QWidget*>(child);
        // Unnamed children are left out, which drops the panel's caption that lies under the other
        // controls.
        if (c && c->isVisible() && !c->objectName().isEmpty())
            shown << c;
    }
    // Maps each control into panel coordinates, so the panel's own rect() and the controls'
    // rectangles can be compared directly.
    auto place = [panel](const QWidget* c) { return QRect(c->mapTo(panel, QPoint(0, 0)), c->size()); };
    QStringList faults;
    for (const QWidget* c : shown) {
        if (!panel->rect().contains(place(c)))
            faults << c->objectName() + QStringLiteral(" is cut off by the panel");
    }
    // Each unordered pair is tested once, since j always starts past i.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            // Clipping the overlap to the panel keeps a part lying outside it from being reported
            // twice, once as cut off and again as an overlap.
            const QRect over = place(shown[i]) & place(shown[j]) & panel->rect();
            if (!over.isEmpty())
                faults << QStringLiteral("%1 and %2 overlap at %3, %4 (%5 x %6)")
                              .arg(shown[i]->objectName(), shown[j]->objectName())
                              .arg(over.x())
                              .arg(over.y())
                              .arg(over.width())
                              .arg(over.height());
        }
    }
    // The caption is measured in the label's own font against its contents rectangle, so a caption
    // that only just fits passes.
    if (w.Label9->isVisible() &&
        w.Label9->fontMetrics().horizontalAdvance(w.Label9->text()) > w.Label9->contentsRect().width())
        faults << QStringLiteral("Label9 cuts its caption \"%1\"").arg(w.Label9->text());
    return faults;
}

// Where the document box lies, the window draws exactly what the box draws: nothing of
// another control over its text. The number of pixels that differ.
int pixelsDrawnOverTheBox(WorkArea1& w)
{
    // Lets pending layout and paint work settle, so both grabs render the current state.
    QCoreApplication::processEvents();
    // The box's rectangle in window coordinates; grabbing that region of the window renders every
    // sibling drawn over it.
    const QRect place(w.Rtext3->mapTo(&w, QPoint(0, 0)), w.Rtext3->size());
    const QImage window = w.grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
    // The box grabbed alone shows only what it draws itself, which is the reference for comparing
    // the window's pixels.
    const QImage box = w.Rtext3->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Returns -1 when the two images differ in size, which the caller's check for zero then fails.
    if (window.size() != box.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x)
            differing += window.pixel(x, y) != box.pixel(x, y);
    }
    return differing;
}

void chooseStored(WorkArea1& w, int index)
{
    w.Combo3->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt raises only for a user's choice, so the
    // signal is sent by hand to run the handler a pick would run.
    emit w.Combo3->activated(index);
}

} // namespace

void TestScreenAudit::reportColumnBesideTheDocumentBox_data()
{
    QTest::addColumn<int>("windowMode"); // 0 maximised, 9 the smaller display's size
    QTest::addColumn<QString>("state");
    // With two window modes this makes sixteen rows, each audited from a fresh run.
    const char* states[] = {"incident reports", "stored reports", "new report",      "pasted report",
                            "report opened",    "archive viewer", "archives listed", "archive opened"};
    for (int windowMode : {0, 9}) {
        for (const char* state : states)
            QTest::addRow("mode %d, %s", windowMode, state) << windowMode << QString::fromLatin1(state);
    }
}

// In the incident reports and the archive viewer, the picker, the title box, their
// caption, the archive's title and the four buttons stand beside the document box, at
// every step the user takes there: none covers the box's text, another control, or is
// cut off.
void TestScreenAudit::reportColumnBesideTheDocumentBox()
{
    QFETCH(int, windowMode);
    QFETCH(QString, state);
    WorkAreaRun run(windowMode);
    run.tmp.put(QStringLiteral("Misc56a.Fl1"),
                QByteArray("{\\rtf1\\ansi Incident Report\\par Date and time of the incident:\\par }"));
    // Two stored reports and one archive, so the picker has entries to list and to open.
    run.tmp.put(QStringLiteral("IncidHold.Flc"), QByteArray("\"alarm.Flc\"\r\n\"Fire Drill.Flc\"\r\n"));
    run.tmp.put(QStringLiteral("alarm.Flc"), QByteArray("{\\rtf1\\ansi Alarm at night\\par }"));
    run.tmp.put(QStringLiteral("Fire Drill.Flc"), QByteArray("{\\rtf1\\ansi Fire drill\\par }"));
    run.tmp.put(QStringLiteral("ArchiveHold.Fla"), QByteArray("\"Risk Analysis Policy Mar-05-22.Fla\"\r\n"));
    run.tmp.put(QStringLiteral("Risk Analysis Policy Mar-05-22.Fla"),
                QByteArray("{\\rtf1\\ansi Risk analysis policy as archived\\par }"));
    run.open();
    WorkArea1& w = *run.area;
    // States whose names begin with "archive" are reached through the archive viewer, the rest
    // through the incident reports area.
    const bool viewer = state.startsWith(QLatin1String("archive"));
    if (viewer) {
        w.mOArchiveV->trigger();
        QCOMPARE(w.state().CurrentArea, 11);
    } else {
        w.SSCommand11[10]->setValue(true);
    }
    if (state == u"new report" || state == u"pasted report") {
        run.fakes.prompts.expect(
            PromptIcon::None, QStringLiteral("Select New Report - Insert Template"),
            QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
        (state == u"new report" ? w.SSCommand25 : w.SSCommand26)->setValue(true);
        // The title box and its caption label must be showing, since the panel checks below are
        // about them.
        QVERIFY(w.Text5->isVisible() && w.Label9->isVisible());
    }
    if (state == u"stored reports" || state == u"report opened" || state == u"archives listed" ||
        state == u"archive opened") {
        // The stored-reports button lists the entries; the opened states need this list before
        // chooseStored can pick from it.
        w.SSCommand24->setValue(true);
        QVERIFY(w.Combo3->isEnabled() && w.Label9->isVisible());
    }
    if (state == u"report opened" || state == u"archive opened") {
        // Picks the first entry listed; the two checks after it confirm that a document actually
        // loaded into the box.
        chooseStored(w, 0);
        QVERIFY(w.SSCommand27->isVisible());
        QVERIFY(!w.Rtext3->text().trimmed().isEmpty());
    }
    if (viewer)
        QVERIFY(w.Label18->isVisible());
    // Lets the last clicks settle before measuring and grabbing.
    QCoreApplication::processEvents();

    const QStringList faults = documentPanelFaults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Checked after the rectangle test, because a control can cover the box's text without its
    // rectangle being reported by the panel checks.
    const int drawnOver = pixelsDrawnOverTheBox(w);
    QVERIFY2(drawnOver == 0,
             qPrintable(QStringLiteral("%1 pixels drawn over the document box").arg(drawnOver)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::aboutBox()
{
    StartRun run;
    run.started();
    // Built before the menu item is triggered, so its watcher is in place when the dialog appears.
    ModalAudit about(QStringLiteral("About1"), QStringLiteral("About box"));
    run.action("mHA")->trigger();
    // One showing proves the audit actually ran; a dialog that never appeared would otherwise pass
    // with no faults.
    QCOMPARE(about.watcher.shown, 1);
    QVERIFY2(about.faults.isEmpty(), qPrintable(report(about.faults)));
}

void TestScreenAudit::catalogue()
{
    WorkAreaRun run(0);
    run.open();
    run.area->SSCommand11[12]->setValue(true);
    PhotoVIEW1* screen = run.area->catalogueScreen();
    QVERIFY(screen);
    // Polls because the catalogue window becomes visible only after the event loop runs.
    QTRY_VERIFY(screen->isVisible());
    const QStringList faults = ScreenAudit::audit(screen, QStringLiteral("catalogue"), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::catalogueStates_data()
{
    QTest::addColumn<QStringList>("presses"); // controls clicked in turn, by objectName
    QTest::newRow("picture picker") << QStringList{"Command3"};
    QTest::newRow("view screen") << QStringList{"Command4"};
    // Presses run in order, so each later row builds on the state the earlier presses reach.
    QTest::newRow("view screen entry") << QStringList{"Command4", "List1"};
    QTest::newRow("view screen print options") << QStringList{"Command4", "List1", "Command1_3"};
}

void TestScreenAudit::catalogueStates()
{
    QFETCH(QStringList, presses);
    WorkAreaRun run(0);
    putCatalogue(run.tmp, {"Front desk", "Server room"});
    run.open();
    run.area->SSCommand11[12]->setValue(true);
    PhotoVIEW1* screen = run.area->catalogueScreen();
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    for (const QString& press : presses) {
        // The list is driven by setting its current row rather than by a click at a fixed point,
        // which might miss an entry.
        if (press == u"List1") { // the first entry picked, as a click picks it
            screen->List1->setCurrentRow(0);
            QCoreApplication::processEvents();
            continue;
        }
        auto* control = screen->findChild<SSCommand*>(press);
        QVERIFY2(control && control->isVisible() && control->isEnabled(), qPrintable(press));
        // Clicks at (4, 4), a point inside the control's corner rather than its centre.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    const QStringList faults =
        ScreenAudit::audit(screen, QStringLiteral("catalogue after ") + presses.join(u','), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::backupDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("backup") << "mUBack";
    QTest::newRow("restore") << "mURestore";
}

void TestScreenAudit::backupDialog()
{
    QFETCH(QString, item);
    StartRun run;
    run.started();
    // The screen name in each fault is the menu item, since both items open the same window.
    ModalAudit dialog(QStringLiteral("Backup1"), item);
    run.action(item.toLatin1().constData())->trigger();
    QCOMPARE(dialog.watcher.shown, 1);
    QVERIFY2(dialog.faults.isEmpty(), qPrintable(report(dialog.faults)));
}

void TestScreenAudit::informationScreens_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    for (int windowMode : {0, 9}) {
        // Each row pairs a tab of the work area's SSCommand4 array with the window name that tab
        // opens.
        QTest::addRow("advisor, mode %d", windowMode) << windowMode << 1 << "InfoAdv";
        QTest::addRow("rule reader, mode %d", windowMode) << windowMode << 2 << "PrivRule";
        QTest::addRow("miscellaneous, mode %d", windowMode) << windowMode << 3 << "Miscform1";
        QTest::addRow("HITECH, mode %d", windowMode) << windowMode << 6 << "HITECHform1";
        QTest::addRow("omnibus, mode %d", windowMode) << windowMode << 7 << "Omibusform1";
    }
}

void TestScreenAudit::informationScreens()
{
    QFETCH(int, windowMode);
    QFETCH(int, tab);
    QFETCH(QString, name);
    WorkAreaRun run(windowMode);
    // The documents these screens load on opening must be in the store before open().
    run.putScreenOpeningDocuments();
    run.open();
    run.area->SSCommand4[tab]->click();
    // Looks the window up by name after the click that opens it; the check that follows fails the
    // row if none is showing.
    QWidget* screen = WorkAreaRun::shownWindow(name);
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCoreApplication::processEvents();
    const QStringList faults = ScreenAudit::audit(screen, name, Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::informationScreenPages_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("presses"); // controls clicked in turn, by objectName
    // The presses are buttons looked up by objectName inside the opened screen.
    QTest::newRow("rule reader section") << 2 << "PrivRule" << QStringList{"SSOption1_0"};
    QTest::newRow("rule reader search") << 2 << "PrivRule" << QStringList{"SSOption1_0", "SSCommand5"};
    QTest::newRow("rule reader print options") << 2 << "PrivRule" << QStringList{"SSOption1_0", "SSCommand4"};
    QTest::newRow("advisor topic") << 1 << "InfoAdv" << QStringList{"SSCommand11_0"};
    QTest::newRow("miscellaneous topic") << 3 << "Miscform1" << QStringList{"SSCommand11_0"};
    QTest::newRow("miscellaneous web links") << 3 << "Miscform1" << QStringList{"SSCommand11_2"};
    QTest::newRow("miscellaneous worksheet") << 3 << "Miscform1" << QStringList{"SSCommand11_3"};
    QTest::newRow("miscellaneous print options")
        << 3 << "Miscform1" << QStringList{"SSCommand11_3", "SSCommand2_1"};
    QTest::newRow("HITECH topic") << 6 << "HITECHform1" << QStringList{"SSCommand11_0"};
    QTest::newRow("omnibus topic") << 7 << "Omibusform1" << QStringList{"SSCommand11_0"};
}

void TestScreenAudit::informationScreenPages()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QStringList, presses);
    WorkAreaRun run(0);
    run.putScreenOpeningDocuments();
    // Twenty-five section files, PR0 to PR24, so that any section of the rule reader finds a
    // document to load.
    for (int n = 0; n < 25; ++n)
        run.tmp.put(QStringLiteral("PR%1.Fl1").arg(n), QByteArray("{\\rtf1\\ansi Section text\\par }"));
    run.open();
    run.area->SSCommand4[tab]->click();
    QWidget* screen = WorkAreaRun::shownWindow(name);
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    for (const QString& press : presses) {
        // Looked up as QAbstractButton, so both the option buttons and the command buttons can be
        // found and clicked.
        auto* control = screen->findChild<QAbstractButton*>(press);
        QVERIFY2(control && control->isVisible() && control->isEnabled(), qPrintable(press));
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    const QStringList faults = ScreenAudit::audit(screen, name + u' ' + presses.join(u','), Exceptions);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

// The Action Area on the plan, a document with a misspelt word in it.
void openPlan(WorkAreaRun& run)
{
    // The nonsense word gives the spelling check something to stop on.
    run.tmp.put(QStringLiteral("DRPln1.Fil"), QByteArray("{\\rtf1\\ansi Our plan for the zzqxq.\\par}"));
    run.open();
    // Area 8 shows the plan document in the document box.
    run.area->SSCommand11[8]->setValue(true);
}

void TestScreenAudit::spellingDialog()
{
    WorkAreaRun run(0);
    openPlan(run);
    ModalAudit dialog(QStringLiteral("SpellCorrectionDialog"), QStringLiteral("spelling dialog"));
    // The watcher closes the spelling dialog, so the program reports the check as cancelled or
    // finished and that prompt is expected.
    run.fakes.prompts.expect(
        PromptIcon::Information, QStringLiteral("Spell Check"),
        QStringLiteral("Spell Check has been canceled or has reached the end of your document"));
    run.area->mOSpell->trigger();
    QCOMPARE(dialog.watcher.shown, 1);
    QVERIFY2(dialog.faults.isEmpty(), qPrintable(report(dialog.faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

void TestScreenAudit::thesaurusDialog()
{
    WorkAreaRun run(0);
    openPlan(run);
    RichTextBox* box = run.area->Rtext3;
    // Selects the word "plan", at index 4 and four characters long, so the thesaurus opens on a
    // word.
    box->setSelStart(int(box->text().indexOf(QStringLiteral("plan"))));
    box->setSelLength(4);
    ModalAudit dialog(QStringLiteral("ThesaurusDialog"), QStringLiteral("thesaurus"));
    run.area->mOThes->trigger();
    QCOMPARE(dialog.watcher.shown, 1);
    QVERIFY2(dialog.faults.isEmpty(), qPrintable(report(dialog.faults)));
    const QString prompts = run.problems();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

// The font dialog of the document box and the print options, which offers its OK and
// Cancel once each.
void TestScreenAudit::fontDialog()
{
    ModalAudit dialog(QStringLiteral("FontColorDialog"), QStringLiteral("font dialog"));
    QStringList buttons;
    // A second watcher on the same dialog records the button names the reader tree offers, for the
    // counts checked at the end.
    WindowWatcher look(QStringLiteral("FontColorDialog"), false,
                       [&](QWidget* window) { buttons = ScreenAudit::buttonNames(window); });
    FontChoice initial;
    initial.name = QStringLiteral("Times New Roman");
    initial.size = 12;
    DialogChoosers choosers;
    // The audit closes the dialog without a choice, so chooseFont gives back no font.
    QVERIFY(!choosers.chooseFont(initial)); // closed by the audit: nothing chosen
    QCOMPARE(dialog.watcher.shown, 1);
    QVERIFY2(dialog.faults.isEmpty(), qPrintable(report(dialog.faults)));
    QCOMPARE(buttons.count(QStringLiteral("OK")), 1);
    QCOMPARE(buttons.count(QStringLiteral("Cancel")), 1);
}

// ---- The program's own font where a control is given none

namespace {

// Each control of the window (and each of its menus) that is given no font of its own,
// nor by anything it stands in, yet is not drawn in the program's font: 8.25-point MS Sans
// Serif, drawn by Liberation Sans, 11 pixels at 96 dpi, regular. Under the tests' own
// fonts the machine's default is a monospaced face, so a control that takes it is named
// here on every machine. `plain` counts the controls looked at.
QStringList plainFontFaults(QWidget* window, int& plain)
{
    // The window itself plus every descendant widget, menus included.
    QList<QWidget*> looked{window};
    looked += window->findChildren<QWidget*>();
    QStringList faults;
    for (const QWidget* c : looked) {
        // A menu is a window of its own, shown only while open; what it would show counts.
        if (c != window && c->isWindow() && !qobject_cast<const QMenu*>(c))
            continue;
        // A hidden control is skipped, but a window, and so a closed menu, still counts.
        if (!c->isWindow() && !c->isVisible())
            continue;
        // A control given a font of its own or by its parents is outside this check, since its
        // font was set on purpose.
        if (givenAFont(c))
            continue;
        // Counts every control that reaches the font check, so the caller can tell a real pass
        // from a window in which nothing was checked.
        ++plain;
        if (const QString fault = programFontFault(c); !fault.isEmpty())
            faults << fault;
    }
    // Identical fault lines are kept only once.
    faults.removeDuplicates();
    return faults;
}

// Hands the first top-level window of a kind (a class it inherits) to a check once it is
// shown, then closes it: the message boxes of the prompt service have no name.
class KindWatcher : public QObject
{
public:
    KindWatcher(const char* kind, std::function<void(QWidget*)> check)
        : m_kind(kind), m_check(std::move(check))
    {
        // Installed on the application, the filter sees the Show event of every object while the
        // watcher lives.
        qApp->installEventFilter(this);
    }
    ~KindWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits(m_kind) &&
            static_cast<QWidget*>(watched)->isWindow() && shown++ == 0) {
            // The QPointer becomes null if the window is deleted before the deferred call runs.
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            // Deferred to the next turn of the event loop, which for a modal box is its own loop,
            // so the check sees the box fully shown; with the window as context the call is
            // dropped if the window is destroyed first.
            QTimer::singleShot(0, window, [this, window] {
                if (!window)
                    return;
                m_check(window);
                // Closing the box ends its modal loop, so the prompt service's call returns to the
                // test.
                window->close();
            });
        }
        // Never consumes the event, so the window's own handling of it goes on.
        return false;
    }

private:
    const char* m_kind;
    std::function<void(QWidget*)> m_check;
};

} // namespace

void TestScreenAudit::plainControlsTakeTheProgramFont_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("windowMode"); // 0 maximised, 9 the smaller display's size
    for (int windowMode : {0, 9}) {
        for (const char* screen : {"start screen", "catalogue", "picture picker", "InfoAdv", "PrivRule",
                                   "Miscform1", "HITECHform1", "Omibusform1"})
            QTest::addRow("%s, mode %d", screen, windowMode) << QString::fromLatin1(screen) << windowMode;
    }
    // Dialogs run only in window mode 0, which makes 16 screen rows plus 8 dialog rows.
    for (const char* screen : {"About1", "mUBack", "mURestore", "SpellCorrectionDialog", "ThesaurusDialog",
                               "FontColorDialog", "message box", "input box"})
        QTest::addRow("%s", screen) << QString::fromLatin1(screen) << 0;
}

// Every screen and dialog beside the Action Area draws the controls it gives no font of
// their own in the program's font, never in the machine's default.
void TestScreenAudit::plainControlsTakeTheProgramFont()
{
    QFETCH(QString, screen);
    QFETCH(int, windowMode);
    QStringList faults;
    int plain = 0;
    int seen = 0;
    // Each call counts one window checked; the comparison at the end requires exactly one.
    auto check = [&](QWidget* window) {
        ++seen;
        faults += plainFontFaults(window, plain);
    };
    QString prompts;

    // The start screen and the dialogs opened from its menus share the start screen's run; "mU"
    // marks the backup menu items.
    if (screen == u"start screen" || screen == u"About1" || screen.startsWith(QLatin1String("mU"))) {
        StartRun run;
        if (windowMode == 9) // the smaller display, 15300 x 11400 twips
            run.tmp.put(QStringLiteral("Gcolor3.Fil"), gcolor3({{35, QByteArray("\x03\x00Yes", 5)},
                                                                {36, QByteArray("\x02\x00\x88\x2C", 4)},
                                                                {37, QByteArray("\x02\x00\xC4\x3B", 4)}}));
        Startfrm& w = run.started();
        // Confirms that the run started in the window mode of the row, so the file put above took
        // effect.
        QCOMPARE(HINFO1().WindowMode, windowMode);
        if (screen == u"start screen") {
            check(&w);
        } else {
            // Both backup items open the window named Backup1; the About item opens About1.
            const QString window = screen == u"About1" ? screen : QStringLiteral("Backup1");
            WindowWatcher watcher(window, true, check);
            run.action(screen == u"About1" ? "mHA" : qPrintable(screen))->trigger();
            QCOMPARE(watcher.shown, 1);
        }
        prompts = run.promptProblems();
    } else if (screen == u"catalogue" || screen == u"picture picker") {
        WorkAreaRun run(windowMode);
        run.open();
        run.area->SSCommand11[12]->setValue(true);
        PhotoVIEW1* catalogue = run.area->catalogueScreen();
        QVERIFY(catalogue);
        QTRY_VERIFY(catalogue->isVisible());
        if (screen == u"picture picker") {
            QTest::mouseClick(catalogue->Command3, Qt::LeftButton, {}, QPoint(4, 4));
            QCoreApplication::processEvents();
        }
        check(catalogue);
        prompts = run.problems();
    } else if (screen.endsWith(QLatin1String("form1")) || screen == u"InfoAdv" || screen == u"PrivRule") {
        // The same tab for each window name as in informationScreens_data.
        const QMap<QString, int> tabs{
            {"InfoAdv", 1}, {"PrivRule", 2}, {"Miscform1", 3}, {"HITECHform1", 6}, {"Omibusform1", 7}};
        WorkAreaRun run(windowMode);
        run.putScreenOpeningDocuments();
        run.open();
        run.area->SSCommand4[tabs.value(screen)]->click();
        QWidget* window = WorkAreaRun::shownWindow(screen);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        check(window);
        prompts = run.problems();
    } else if (screen == u"SpellCorrectionDialog" || screen == u"ThesaurusDialog") {
        WorkAreaRun run(0);
        openPlan(run);
        WindowWatcher watcher(screen, true, check);
        if (screen == u"SpellCorrectionDialog") {
            run.fakes.prompts.expect(
                PromptIcon::Information, QStringLiteral("Spell Check"),
                QStringLiteral("Spell Check has been canceled or has reached the end of your document"));
            run.area->mOSpell->trigger();
        } else {
            RichTextBox* box = run.area->Rtext3;
            box->setSelStart(int(box->text().indexOf(QStringLiteral("plan"))));
            box->setSelLength(4);
            run.area->mOThes->trigger();
        }
        QCOMPARE(watcher.shown, 1);
        prompts = run.problems();
    } else if (screen == u"FontColorDialog") {
        WindowWatcher watcher(screen, true, check);
        FontChoice initial;
        initial.name = QStringLiteral("Times New Roman");
        initial.size = 12;
        DialogChoosers choosers;
        // Run without a WorkAreaRun, so no prompts are collected and `prompts` stays empty for
        // this row.
        QVERIFY(!choosers.chooseFont(initial));
    } else {
        // The running program's prompt service, as every message and input box shows.
        MessageBoxPrompts service;
        if (screen == u"message box") {
            // Built before the message is raised, so the box is caught as it shows; its destructor
            // removes the filter when this block ends.
            KindWatcher watcher("QMessageBox", check);
            Prompt prompt;
            prompt.icon = PromptIcon::Question;
            prompt.title = QStringLiteral("Save Document");
            prompt.text = QStringLiteral("Save the changes?\nThey are lost otherwise.");
            prompt.buttons = PromptButtons::YesNoCancel;
            service.message(prompt);
        } else {
            KindWatcher watcher("QInputDialog", check);
            // The watcher closes the input box without an answer, so input() returns nothing.
            QVERIFY(!service.input(QStringLiteral("Report Title"), QStringLiteral("Title of the report:"),
                                   QStringLiteral("Quarterly")));
        }
    }

    QCOMPARE(seen, 1);
    // Requires at least one control to have reached the font check, so a window in which every
    // control had a font of its own cannot pass unnoticed.
    QVERIFY(plain > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts));
}

// Creates the application object and runs the private slots in the order they are declared, each
// _data slot before its test.
QTEST_MAIN(TestScreenAudit)
#include "tst_screenaudit.moc"
