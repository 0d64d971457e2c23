// The print options panel's title on the reading screens that show the panel, beside the
// preview and under the enlarged one, as drawn at both display sizes.

#include "InfoScreenRun.h"
#include "RuleReaderRun.h"

#include "infoscreens/ui/Miscform1.h"
#include "platform/printing/PrintPreview.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/DrawnScreens.h"

#include <QImage>
#include <QLabel>

namespace {

// The screen's open panel: enlarged, its title "Print Options" is wholly under the
// preview, the window drawing there what the preview draws; back to normal, the title
// shows whole.
void checkTitle(QWidget* window, PrintOptionsPanel* panel, QLabel* title)
{
    QVERIFY(panel->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Print Options"));
    const QRect place = shownRect(title, window);

    QTest::mouseClick(panel->SSCommand1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(panel->SSCommand1->caption(), QStringLiteral("Normal"));
    QVERIFY(shownRect(panel->VSP1, window).contains(place));
    const QRect inPreview = place.translated(-panel->VSP1->mapTo(window, QPoint(0, 0)));
    int differing = differingPixels(window->grab(place).toImage(), panel->VSP1->grab(inPreview).toImage());
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the title show over the preview").arg(differing)));

    QTest::mouseClick(panel->SSCommand1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(panel->SSCommand1->caption(), QStringLiteral("Enlarge"));
    QVERIFY(!shownRect(panel->VSP1, window).intersects(place));
    differing = differingPixels(window->grab(place).toImage(), title->grab().toImage());
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of the title are not its own").arg(differing)));
}

void addDisplays()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QSize>("size"); // of the Action Area, whose place mode 9 takes over
    QTest::newRow("full screen") << 0 << QSize();
    QTest::newRow("smaller display") << 9 << QSize(1001, 740);
    QTest::newRow("large window") << 9 << QSize(1280, 1000);
}

} // namespace

class TestPrintPanelTitle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void miscellaneous_data() { addDisplays(); }
    void miscellaneous();
    void ruleReader_data() { addDisplays(); }
    void ruleReader();
};

// The Miscellaneous screen's panel over a worksheet topic.
void TestPrintPanelTitle::miscellaneous()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, size);
    InfoScreenRun<Miscform1> run(windowMode);
    if (size.isValid()) {
        run.nav.actionArea.resize(size);
        run.fakes.screen.size = size.expandedTo({1024, 768});
    }
    run.documents({"Misc2.Fl1", "Misc1.Fl1", "Misc56.Fl1", "Misc57.Fl1", "Wksht1.Fl1", "Wksht2.Fl1"});
    run.show();
    QVERIFY(QTest::qWaitForWindowExposed(run.screen.data()));
    run.screen->SSCommand11[3]->click();
    run.screen->mOPrint->trigger();
    QCoreApplication::processEvents();
    PrintOptionsPanel* panel = run.screen->SSPanel80;
    checkTitle(run.screen.data(), panel, panel->Label5);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// The Security Rule reader's panel over a section.
void TestPrintPanelTitle::ruleReader()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, size);
    RuleReader::Run run(windowMode);
    if (size.isValid()) {
        run.nav.actionArea.resize(size);
        run.fakes.screen.size = size.expandedTo({1024, 768});
    }
    RuleReader::putAllSections(run.tmp);
    run.open();
    run.choose(0);
    run.screen->mOPrint->trigger();
    QCoreApplication::processEvents();
    PrintOptionsPanel* panel = run.screen->SSPanel80;
    checkTitle(run.screen.data(), panel, panel->Label17);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestPrintPanelTitle)
#include "tst_printpaneltitle.moc"
