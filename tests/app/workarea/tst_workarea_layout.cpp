#include "WorkAreaRun.h"

#include "platform/threed/FontSubstitutions.h"

#include <QAbstractButton>

// The Action Area as drawn at both display sizes: what each area shows stands clear of
// its neighbours and whole.
class TestWorkAreaLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanup() { WorkAreaRun::flush(); }
    void buttonsStandApart_data();
    void buttonsStandApart();
};

namespace {

// Where a control is drawn in the window.
QRect shownRect(const QWidget* control, const QWidget* window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Enters an area as a user does: the toolbar button, or for the hidden area 11 the
// menu item that opens the archive viewer.
void enter(WorkAreaRun& run, int area)
{
    run.expectEntryNotice(area);
    if (area == 11)
        run.area->mOArchiveV->trigger();
    else
        run.area->SSCommand11[area]->setValue(true);
    QCoreApplication::processEvents();
    QCOMPARE(run.area->state().CurrentArea, area);
}

void addSizesAndAreas()
{
    QTest::addColumn<int>("windowMode"); // 0 maximised, 9 the smaller display's size
    QTest::addColumn<int>("area");
    for (int windowMode : {0, 9}) {
        for (int area = 0; area <= 13; ++area) {
            if (area != 12) // the catalogue's own screen
                QTest::addRow("mode %d, area %d", windowMode, area) << windowMode << area;
        }
    }
}

} // namespace

void TestWorkAreaLayout::buttonsStandApart_data()
{
    addSizesAndAreas();
}

// Every command button the area shows (the screen tabs, the area toolbar, the area's own
// row and its commands), measured where it is drawn: no two overlap, and only the screen
// tabs, which stand edge to edge by design, touch.
void TestWorkAreaLayout::buttonsStandApart()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, area);
    WorkArea1& w = *run.area;

    QList<const SSCommand*> shown;
    for (const SSCommand* button : w.findChildren<SSCommand*>()) {
        if (button->isVisible())
            shown << button;
    }
    QVERIFY(shown.size() > 20);
    auto isTab = [&w](const SSCommand* b) {
        return std::find(w.SSCommand4.begin(), w.SSCommand4.end(), b) != w.SSCommand4.end();
    };
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        const QRect a = shownRect(shown[i], &w);
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect b = shownRect(shown[j], &w);
            const bool tabs = isTab(shown[i]) && isTab(shown[j]);
            // Grown by a pixel, a button meets any button it touches.
            if (a.intersects(b) || (!tabs && a.adjusted(-1, -1, 1, 1).intersects(b)))
                faults << QStringLiteral("%1 (%2) %3 %4 (%5)")
                              .arg(shown[i]->text(), QString::number(a.x()) + u',' + QString::number(a.y()),
                                   a.intersects(b) ? QStringLiteral("overlaps") : QStringLiteral("touches"),
                                   shown[j]->text(), QString::number(b.x()) + u',' + QString::number(b.y()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaLayout)
#include "tst_workarea_layout.moc"
