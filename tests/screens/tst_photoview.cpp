#include "CatalogueRun.h"

#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QPointer>
#include <QtTest>

// The catalogue screen's part of the hand-over: placed like the Action Area, which steps
// aside while it shows and comes back in front at its place when it closes.
class TestPhotoView : public QObject
{
    Q_OBJECT
private slots:
    void opensLikeTheActionArea_data();
    void opensLikeTheActionArea();
    void firstDrawnOnceTheActionAreaIsGone();
    void guideLinesRestoredWithoutWriting();
    void leavingHandsBack_data();
    void leavingHandsBack();
};

void TestPhotoView::opensLikeTheActionArea_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::newRow("smaller") << 9;
    QTest::newRow("full screen") << 0;
}

void TestPhotoView::opensLikeTheActionArea()
{
    QFETCH(int, windowMode);
    CatalogueRun run(windowMode);
    BusyCursorOn();
    run.screen->Show();
    QVERIFY(run.screen->isVisible());
    if (windowMode == 0)
        QVERIFY(run.screen->windowState() & Qt::WindowMaximized);
    else
        QCOMPARE(run.screen->geometry(), run.nav.actionArea.geometry());
    QVERIFY(run.nav.actionArea.isHidden());
    QVERIFY(!BusyCursorIsOn());
    QCOMPARE(run.screen->windowTitle(),
             QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen"));
    // The container shows once activated, centred on the Action Area's size.
    QVERIFY(run.screen->Panel3D1[0]->isVisible());
    const QRect actionArea = pixelRectToTwips(run.nav.actionArea.geometry());
    const QRect container = ElasticRescaler::currentTwips(run.screen->Panel3D1[0]);
    QVERIFY(qAbs(container.left() - (actionArea.width() / 2 - container.width() / 2 - 45)) <= 15);
    QVERIFY(qAbs(container.top() - (actionArea.height() / 2 - container.height() / 2 - 500)) <= 15);

    // The list is as wide as 23 capital N in the window's default font, centred in its
    // panel, which ends 100 twips before the buttons' column; nothing passes the panel.
    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setPointSizeF(8.25);
    const int nWidth = pixelsToTwips(QFontMetrics(plain).horizontalAdvance(QString(23, u'N')));
    const QRect panel = ElasticRescaler::currentTwips(run.screen->Panel3D1[4]);
    const QRect list = ElasticRescaler::currentTwips(run.screen->List1);
    QVERIFY2(qAbs(list.width() - nWidth) <= 60, qPrintable(QString::number(list.width())));
    QVERIFY(qAbs(list.left() - (panel.width() / 2 - list.width() / 2)) <= 15);
    QVERIFY(qAbs(panel.right() + 1 + 100 - ElasticRescaler::currentTwips(run.screen->Command1[3]).left()) <=
            15);
    QVERIFY(run.screen->Panel3D1[4]->rect().contains(run.screen->List1->geometry()));
    QVERIFY(run.screen->Panel3D1[0]->rect().contains(run.screen->Panel3D1[4]->geometry()));
}

namespace {

// Notes, at the first painting of a window's widgets, whether another window was up.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget* window, QWidget* other) : m_window(window), m_other(other) {}
    int count = 0;
    bool otherUpAtFirst = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window && count++ == 0)
            otherUpAtFirst = m_other->isVisible();
        return false;
    }

private:
    QWidget* m_window;
    QWidget* m_other;
};

} // namespace

void TestPhotoView::firstDrawnOnceTheActionAreaIsGone()
{
    // The load and the activation let events run on the way: the screen is drawn only
    // as they leave it, with the Action Area under it already hidden, so the two windows
    // never hold their drawing buffers at once.
    CatalogueRun run;
    FirstPaintWatch watch(run.screen, &run.nav.actionArea);
    qApp->installEventFilter(&watch);
    run.screen->Show();
    QCOMPARE(watch.count, 0);
    QTRY_VERIFY(watch.count > 0);
    qApp->removeEventFilter(&watch);
    QVERIFY(!watch.otherUpAtFirst);
    QVERIFY(run.screen->Panel3D1[0]->isVisible());
}

void TestPhotoView::guideLinesRestoredWithoutWriting()
{
    CatalogueRun run;
    QByteArray gcolor3(11 * 20, '\0');
    gcolor3[10 * 20] = 1;
    gcolor3[10 * 20 + 2] = '1';
    run.tmp.put(QStringLiteral("GColor3.Fil"), gcolor3);
    run.screen->Show();
    QVERIFY(run.screen->SSPanel80->SSOption82[1]->value());
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), gcolor3);
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
}

void TestPhotoView::leavingHandsBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("maximised");
    for (const char* way : {"E&xit button", "menu", "Esc", "close box"}) {
        QTest::addRow("%s", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, maximised Action Area", way) << QString::fromLatin1(way) << true;
    }
}

void TestPhotoView::leavingHandsBack()
{
    QFETCH(QString, way);
    QFETCH(bool, maximised);
    CatalogueRun run;
    run.nav.maximised = maximised;
    run.screen->Show();
    HINFO1().DocImageMode = 1;
    run.screen->move(90, 45);
    const QPoint actionAreaBefore = run.nav.actionArea.pos();
    if (way == QLatin1String("E&xit button"))
        run.screen->Command1[0]->click();
    else if (way == QLatin1String("menu"))
        run.screen->mOEx->trigger();
    else if (way == QLatin1String("Esc"))
        QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    else
        run.screen->close();
    QCOMPARE(run.nav.returns, 1);
    QCOMPARE(run.nav.returnedTo, QPoint(90, 45));
    QCOMPARE(run.nav.actionArea.pos(), maximised ? actionAreaBefore : QPoint(90, 45));
    QVERIFY(run.nav.actionArea.isVisible());
    QVERIFY(run.screen->isHidden());
    QCOMPARE(HINFO1().DocImageMode, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!run.screen);
}

QTEST_MAIN(TestPhotoView)
#include "tst_photoview.moc"
