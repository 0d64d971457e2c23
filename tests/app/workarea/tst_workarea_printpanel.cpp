// The print options panel as the Action Area draws it: the options frame of the printout
// on show, the title beside the preview, clicked and looked at where they are drawn.

#include "TimelineRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/DrawnScreens.h"

#include <QAction>
#include <QImage>
#include <QLabel>

namespace {

const QString ToDoTitle = QStringLiteral("Project Timeline/To Do List");

// The user's click where the control is drawn: it goes to whatever the window shows at
// that point, which need not be the control.
void clickWhereShown(QWidget* window, const QWidget* control)
{
    const QPoint at = shownRect(control, window).center();
    QWidget* target = window->childAt(at);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    QCoreApplication::processEvents();
}

// The Action Area over a timeline of one item, with a fake printer, in a display mode
// and, for the smaller display, over a start screen of the given size.
struct PanelRun : TimelineRun
{
    FakePrintService printer;

    PanelRun(int windowMode, const QSize& startSize)
        : TimelineRun(timelineFile({"Review the backups|03/10/2021||"}))
    {
        area.reset();
        HINFO1().WindowMode = windowMode;
        if (startSize.isValid()) {
            start.resize(startSize);
            fakes.screen.size = startSize.expandedTo({1024, 768});
        }
        fakes.printer = &printer;
        seams = fakes.seams();
        area = std::make_unique<WorkArea1>(tmp.folder(), seams, &start, [this] { ++startActivations; });
        open();
    }

    PrintOptionsPanel& panel() { return *area->SSPanel80; }

    QString previewText()
    {
        QStringList lines;
        for (const PrintPage& page : panel().VSP1->document().pages()) {
            for (const PrintItem& item : page.items)
                lines << item.plainText();
        }
        return lines.join(u'\n');
    }

    // The timeline's "&Print Options": the to-do report.
    void openTimelinePanel()
    {
        area->SSCommand11[1]->setValue(true);
        area->mOPrint->trigger();
        QCoreApplication::processEvents();
        QVERIFY(panel().isVisible());
    }

    // Administrative Safeguards, Risk Management, its Implementation specification on
    // show, then "&Print Options": the entry's printed page.
    void openSpecificationPanel()
    {
        QTest::mouseClick(area->SSCommand11[2], Qt::LeftButton);
        QTest::mouseClick(area->SSCommand14[1], Qt::LeftButton);
        QTest::mouseClick(area->SSOption6, Qt::LeftButton);
        QVERIFY(!area->Rtext3->text().trimmed().isEmpty());
        QTest::mouseClick(area->SSCommand5, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(panel().isVisible());
    }

    void closePanel()
    {
        QTest::mouseClick(panel().SSCommand80[2], Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!panel().isVisible());
    }
};

void addDisplays()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QSize>("startSize"); // of the start screen, which mode 9 takes over
    QTest::newRow("full screen") << 0 << QSize();
    QTest::newRow("smaller display") << 9 << QSize(1001, 740);
    QTest::newRow("large window") << 9 << QSize(1280, 1000);
}

// Where the two options frames lie, the window draws exactly what the frame of the job
// on show draws, and the other one is not there to take a click.
void checkOnlyFrameShown(WorkArea1& w, int shown)
{
    PrintOptionsPanel& panel = *w.SSPanel80;
    SSFrame* frame = panel.SSFrame80[std::size_t(shown)];
    SSFrame* other = panel.SSFrame80[std::size_t(shown == 2 ? 3 : 2)];
    QVERIFY2(frame->isVisible(), qPrintable(frame->objectName() + QStringLiteral(" is hidden")));
    QVERIFY2(!other->isVisible(), qPrintable(other->objectName() + QStringLiteral(" shows as well")));
    const QRect place = shownRect(frame, &w);
    const int differing = differingPixels(w.grab(place).toImage(), frame->grab().toImage());
    QVERIFY2(
        differing == 0,
        qPrintable(
            QStringLiteral("%1 pixels over %2 are not its own").arg(differing).arg(frame->objectName())));
}

} // namespace

class TestWorkAreaPrintPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanup() { WorkAreaRun::flush(); }
    void timelineFrameAloneOnAFreshStart_data() { addDisplays(); }
    void timelineFrameAloneOnAFreshStart();
    void specificationBoxesAfterTheTimeline_data() { addDisplays(); }
    void specificationBoxesAfterTheTimeline();
    void timelineBoxesAfterASpecification_data() { addDisplays(); }
    void timelineBoxesAfterASpecification();
    void enlargedPreviewCoversTheTitle_data();
    void enlargedPreviewCoversTheTitle();
};

// The first to-do report of a run shows its own two boxes in the frame's place, and
// nothing of the six print-part boxes beneath.
void TestWorkAreaPrintPanel::timelineFrameAloneOnAFreshStart()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    PanelRun run(windowMode, startSize);
    run.openTimelinePanel();
    if (QTest::currentTestFailed())
        return;
    checkOnlyFrameShown(*run.area, 3);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(run.previewText().contains(ToDoTitle));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// After the to-do report's panel has been open, a specification's panel shows its own
// boxes alone; a click on "References in Rule" and on "Additional Information" where
// they are drawn ticks them, and the preview stays the entry's page.
void TestWorkAreaPrintPanel::specificationBoxesAfterTheTimeline()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    PanelRun run(windowMode, startSize);
    run.openTimelinePanel();
    if (QTest::currentTestFailed())
        return;
    run.closePanel();
    if (QTest::currentTestFailed())
        return;
    run.openSpecificationPanel();
    if (QTest::currentTestFailed())
        return;
    WorkArea1& w = *run.area;
    PrintOptionsPanel& panel = run.panel();
    checkOnlyFrameShown(w, 2);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(panel.SSCheck80[1]->text(), QStringLiteral("References in Rule"));
    QCOMPARE(panel.SSCheck80[2]->text(), QStringLiteral("Additional Information"));

    for (int box : {1, 2}) {
        clickWhereShown(&w, panel.SSCheck80[std::size_t(box)]);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(panel.SSCheck80[std::size_t(box)]->value(),
                 qPrintable(panel.SSCheck80[std::size_t(box)]->text()));
        QVERIFY(panel.SSCheck81[0]->value() && panel.SSCheck81[1]->value());
        const QString preview = run.previewText();
        QVERIFY2(!preview.contains(ToDoTitle), "the preview turned into the to-do report");
        QVERIFY2(preview.contains(QStringLiteral("(B) Risk management (Required).")),
                 qPrintable(preview.left(400)));
        checkOnlyFrameShown(w, 2);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// The other order: after a specification's panel, the to-do report's shows its own
// boxes alone, and a click on "Print Grid Lines" where it is drawn unticks it and
// rebuilds the report without its rules.
void TestWorkAreaPrintPanel::timelineBoxesAfterASpecification()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    PanelRun run(windowMode, startSize);
    run.openSpecificationPanel();
    if (QTest::currentTestFailed())
        return;
    run.closePanel();
    if (QTest::currentTestFailed())
        return;
    run.openTimelinePanel();
    if (QTest::currentTestFailed())
        return;
    WorkArea1& w = *run.area;
    PrintOptionsPanel& panel = run.panel();
    checkOnlyFrameShown(w, 3);
    if (QTest::currentTestFailed())
        return;

    const QString ticks = [&panel] {
        QString marks;
        for (const SSCheck* box : panel.SSCheck80)
            marks += box->value() ? u'x' : u'-';
        return marks;
    }();
    clickWhereShown(&w, panel.SSCheck81[1]);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!panel.SSCheck81[1]->value());
    QVERIFY(panel.SSCheck81[0]->value());
    QString after;
    for (const SSCheck* box : panel.SSCheck80)
        after += box->value() ? u'x' : u'-';
    QCOMPARE(after, ticks);
    QVERIFY(run.previewText().contains(ToDoTitle));
    int lines = 0;
    for (const PrintPage& page : panel.VSP1->document().pages()) {
        for (const PrintItem& item : page.items)
            lines += item.kind == PrintItem::Kind::Line;
    }
    QCOMPARE(lines, 0);
    checkOnlyFrameShown(w, 3);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaPrintPanel::enlargedPreviewCoversTheTitle_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QSize>("startSize");
    QTest::addColumn<int>("area"); // 0 the status report, 1 the to-do report, 2 a specification page
    const struct
    {
        const char* name;
        int mode;
        QSize size;
    } displays[] = {
        {"full screen", 0, {}}, {"smaller display", 9, {1001, 740}}, {"large window", 9, {1280, 1000}}};
    for (const auto& d : displays) {
        for (int area : {0, 1, 2})
            QTest::addRow("%s, area %d", d.name, area) << d.mode << d.size << area;
    }
}

// "Enlarge" widens the preview over the column of settings: the title "Print Options"
// is then wholly covered, the window drawing there what the preview draws; "Normal"
// shows it whole again.
void TestWorkAreaPrintPanel::enlargedPreviewCoversTheTitle()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    QFETCH(int, area);
    PanelRun run(windowMode, startSize);
    WorkArea1& w = *run.area;
    PrintOptionsPanel& panel = run.panel();
    if (area == 0) {
        QTest::mouseClick(w.SSCommand3, Qt::LeftButton);
        QCoreApplication::processEvents();
    } else if (area == 1) {
        run.openTimelinePanel();
    } else {
        run.openSpecificationPanel();
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(panel.isVisible());
    QLabel* title = panel.Label17;
    QCOMPARE(title->text(), QStringLiteral("Print Options"));
    const QRect place = shownRect(title, &w);

    QTest::mouseClick(panel.SSCommand1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(panel.SSCommand1->text(), QStringLiteral("Normal"));
    QVERIFY(shownRect(panel.VSP1, &w).contains(place));
    const QRect inPreview = place.translated(-panel.VSP1->mapTo(&w, QPoint(0, 0)));
    int differing = differingPixels(w.grab(place).toImage(), panel.VSP1->grab(inPreview).toImage());
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the title show over the preview").arg(differing)));

    QTest::mouseClick(panel.SSCommand1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(panel.SSCommand1->text(), QStringLiteral("Enlarge"));
    QVERIFY(!shownRect(panel.VSP1, &w).intersects(place));
    differing = differingPixels(w.grab(place).toImage(), title->grab().toImage());
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the title are not its own").arg(differing)));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaPrintPanel)
#include "tst_workarea_printpanel.moc"
