/*
 * Tests the Action Area's grid background panel and its grid text colour item. Each test opens a
 * fresh WorkAreaRun and drives it through menu actions, panel buttons and thumbnails. Wallpapers
 * are written as small JPG files into the run's temporary folder before opening. The stored
 * background is read back as record 42 of the twenty-byte records in Gcolor1.Fls, and the text
 * colour as record 4 of GColor3.Fil. Fake choosers supply the colour dialog's answers and fake
 * prompts check the expected messages, and nearly every test ends by requiring the run to report
 * no problems.
 */
#include "WorkAreaRun.h"
#include "common/Settings.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QImage>
#include <QLabel>

// The grid background selector and the grid text colour of the Options menu.
class TestWorkAreaMenus : public QObject
{
    Q_OBJECT
private slots:
    void firstOpeningFramesNothing();
    void takingAPickedWallpaperStoresIt();
    void exitKeepsThePreviewButStoresNothing();
    void colourBackground_data();
    void colourBackground();
    void defaultBackgroundIsStored();
    void gridFontColor_data();
    void gridFontColor();
    void gridTextColorLeavesTheStatusBar_data();
    void gridTextColorLeavesTheStatusBar();
};

namespace {

// The exact title and text of the critical prompt expected when the chosen text colour equals the
// stored background.
const QString ConflictTitle = QStringLiteral("Color Conflict");
const QString ConflictText = QStringLiteral("Selected Color would cause a conflict with Text and Background Colors!");

// Writes a 40 by 30 yellow JPG named WP<n>.jpg into the run's temporary folder, so n=5 gives
// WP5.jpg; a failed save records the failure but returns only from this helper.
void putWallpaper(WorkAreaRun& run, int n)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(run.tmp.path() + QStringLiteral("/WP%1.jpg").arg(n), "JPG"));
}

// Finds a thumbnail label by object name; the tests walk Image3_0 to Image3_15, and thumbnail i
// stands for file WP(i+1), as thumbnail 4 stores WP5 and thumbnail 0 previews WP1.
QLabel* thumbnail(WorkAreaRun& run, int i)
{
    return run.find<QLabel>(QStringLiteral("Image3_%1").arg(i));
}

// Record 42 of the background file as its StringRecord bytes, or empty when not written.
QByteArray record42(WorkAreaRun& run)
{
    // Record 42 of twenty-byte records starts at byte 41*20 = 820 and ends at 840, so a file
    // shorter than 840 bytes counts as not written.
    const QByteArray file = run.tmp.bytes(QStringLiteral("Gcolor1.Fls"));
    return file.size() >= 42 * 20 ? file.mid(41 * 20, 20) : QByteArray();
}

// Builds the form a record takes in the file: stringRecord's bytes followed by zero bytes up to
// twenty.
QByteArray padded(const QByteArray& text)
{
    QByteArray r = stringRecord(text);
    r.append(QByteArray(20 - r.size(), '\0'));
    return r;
}

// True only when both grids hold a non-null wallpaper image.
bool bothGridsShowAPicture(WorkAreaRun& run)
{
    return !run.area->VSGd1->wallPaper().isNull() && !run.area->VSGd2->wallPaper().isNull();
}

} // namespace

// With nothing stored, the first opening shows the panel, keeps the frame shape hidden, leaves the
// take button disabled and all 16 thumbnails raised, so none counts as picked.
void TestWorkAreaMenus::firstOpeningFramesNothing()
{
    WorkAreaRun run;
    run.open();
    run.area->mOGrid->trigger();
    QVERIFY(run.area->SSPanel9->isVisible());
    QVERIFY(run.area->Shape2->isHidden());
    QVERIFY(!run.area->Command22[2]->isEnabled());
    for (int i = 0; i < 16; ++i)
        QCOMPARE(thumbnail(run, i)->frameShadow(), QFrame::Raised);
    QVERIFY(run.problems().isEmpty());
}

void TestWorkAreaMenus::takingAPickedWallpaperStoresIt()
{
    WorkAreaRun run;
    putWallpaper(run, 5);
    run.open();
    run.area->mOGrid->trigger();
    // The first thumbnail of the second row, by mouse, then the last one by keyboard and
    // back again: only the last pick counts.
    QTest::mouseClick(thumbnail(run, 4), Qt::LeftButton);
    thumbnail(run, 15)->setFocus();
    QTest::keyClick(thumbnail(run, 15), Qt::Key_Space);
    // A Space key on the focused thumbnail picks it just as a click does and draws it flat.
    QCOMPARE(thumbnail(run, 15)->frameShadow(), QFrame::Plain);
    QTest::mouseClick(thumbnail(run, 4), Qt::LeftButton);
    // Picking another thumbnail raises the earlier pick again.
    QCOMPARE(thumbnail(run, 15)->frameShadow(), QFrame::Raised);
    QCOMPARE(thumbnail(run, 4)->frameShadow(), QFrame::Plain);
    // A pick enables the take button and previews the picture in both grids, yet record 42 is
    // still absent or all zero: picking alone stores nothing.
    QVERIFY(run.area->Command22[2]->isEnabled());
    QVERIFY(bothGridsShowAPicture(run));
    QVERIFY(record42(run).isEmpty() || record42(run) == QByteArray(20, '\0'));

    // Setting Command22[2] takes the pick: the panel closes and WP5 lands in record 42, in the
    // settings read back as wallpaper 5, and in the area's state.
    run.area->Command22[2]->setValue(true);
    QVERIFY(run.area->SSPanel9->isHidden());
    QCOMPARE(record42(run), padded("WP5"));
    QCOMPARE(Settings::readGridBackground(run.tmp.folder()).wallpaper, 5);
    QCOMPARE(run.area->state().GridBackground.toString(), QStringLiteral("WP5"));

    // Opening again frames the stored thumbnail, 30 twips above and to the left of it.
    run.area->Shape2->hide();
    run.area->mOGrid->trigger();
    QVERIFY(run.area->Shape2->isVisible());
    // Positions are compared in twips, so the frame's top-left is the thumbnail's top-left minus
    // 30 in each direction.
    const QRect at = ElasticRescaler::currentTwips(thumbnail(run, 4));
    QCOMPARE(ElasticRescaler::currentTwips(run.area->Shape2).topLeft(), at.topLeft() - QPoint(30, 30));
    QVERIFY(run.problems().isEmpty());
}

// Command22[3] after a pick closes the panel and keeps the preview in both grids, while the
// settings still read Unset.
void TestWorkAreaMenus::exitKeepsThePreviewButStoresNothing()
{
    WorkAreaRun run;
    putWallpaper(run, 1);
    run.open();
    run.area->mOGrid->trigger();
    QTest::mouseClick(thumbnail(run, 0), Qt::LeftButton);
    run.area->Command22[3]->setValue(true);
    QVERIFY(run.area->SSPanel9->isHidden());
    QVERIFY(bothGridsShowAPicture(run));
    QCOMPARE(Settings::readGridBackground(run.tmp.folder()).kind, Settings::GridBackgroundSetting::Unset);
    QVERIFY(run.problems().isEmpty());
}

// Columns: record 42 before opening, whether the chooser is cancelled, record 42 afterwards, and
// whether the grids then show a picture; 8421376 is 0x808000 in decimal (128*65536 + 128*256), the
// colour the fake chooser returns.
void TestWorkAreaMenus::colourBackground_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("picture");
    QTest::newRow("teal chosen over a wallpaper") << QByteArray("WP2") << false << QByteArray("8421376") << false;
    QTest::newRow("cancelled over a wallpaper") << QByteArray("WP2") << true << QByteArray("WP2") << true;
    QTest::newRow("cancelled over a colour") << QByteArray("255") << true << QByteArray("255") << false;
    QTest::newRow("chosen over the default") << QByteArray("Default") << false << QByteArray("8421376") << false;
}

void TestWorkAreaMenus::colourBackground()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, cancel);
    QFETCH(QByteArray, after);
    QFETCH(bool, picture);
    WorkAreaRun run;
    putWallpaper(run, 2);
    run.tmp.put(QStringLiteral("Gcolor1.Fls"), records20({{42, stringRecord(stored)}}));
    // The fake chooser has one answer: an empty optional cancels, otherwise it returns 0x808000.
    run.fakes.choosers.colorAnswers = {cancel ? std::optional<quint32>() : std::optional<quint32>(0x808000)};
    run.open();
    // The grid's colour before the menu is what the chooser must be offered as its starting
    // colour.
    const quint32 before = run.area->VSGd1->backColor();
    run.area->mOGrid->trigger();
    // Command22[0] opens the chooser exactly once; on cancel record 42, the picture and the colour
    // stay as stored, on a choice the colour replaces any stored wallpaper or Default.
    run.area->Command22[0]->setValue(true);
    QCOMPARE(run.fakes.choosers.colorCalls, 1);
    QCOMPARE(run.fakes.choosers.lastInitialColor, before);
    QVERIFY(run.area->SSPanel9->isHidden());
    QCOMPARE(record42(run), padded(after));
    QCOMPARE(bothGridsShowAPicture(run), picture);
    QCOMPARE(run.area->VSGd2->backColor(), cancel ? before : 0x808000u);
    QVERIFY(run.problems().isEmpty());
}

// Command22[1] replaces the stored WP9 with the text Default, clears both grids' pictures, gives
// them the system window colour and records Default in the state.
void TestWorkAreaMenus::defaultBackgroundIsStored()
{
    WorkAreaRun run;
    putWallpaper(run, 9);
    run.tmp.put(QStringLiteral("Gcolor1.Fls"), records20({{42, stringRecord("WP9")}}));
    run.open();
    QVERIFY(bothGridsShowAPicture(run));
    run.area->mOGrid->trigger();
    run.area->Command22[1]->setValue(true);
    QCOMPARE(record42(run), padded("Default"));
    QVERIFY(run.area->VSGd1->wallPaper().isNull() && run.area->VSGd2->wallPaper().isNull());
    QCOMPARE(run.area->VSGd1->backColor(), quint32(SystemColor::Window));
    QCOMPARE(run.area->state().GridBackground.toString(), QStringLiteral("Default"));
}

// An empty background writes no Gcolor1.Fls. In the last row the chosen 0x0000FF equals the stored
// 255, so the conflict prompt shows and the text colour stays 0, as it does on cancel.
void TestWorkAreaMenus::gridFontColor_data()
{
    QTest::addColumn<QByteArray>("background"); // record 42
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<quint32>("textAfter");
    QTest::addColumn<bool>("written");
    QTest::newRow("red chosen") << QByteArray() << false << false << 0x0000FFu << true;
    QTest::newRow("cancelled on a fresh folder") << QByteArray() << true << false << 0u << false;
    QTest::newRow("equal to the stored background") << QByteArray("255") << false << true << 0u << false;
}

void TestWorkAreaMenus::gridFontColor()
{
    QFETCH(QByteArray, background);
    QFETCH(bool, cancel);
    QFETCH(bool, conflict);
    QFETCH(quint32, textAfter);
    QFETCH(bool, written);
    WorkAreaRun run;
    if (!background.isEmpty())
        run.tmp.put(QStringLiteral("Gcolor1.Fls"), records20({{42, stringRecord(background)}}));
    run.fakes.choosers.colorAnswers = {cancel ? std::optional<quint32>() : std::optional<quint32>(0x0000FF)};
    if (conflict)
        run.fakes.prompts.expect(PromptIcon::Critical, ConflictTitle, ConflictText);
    run.open();
    QString shownWhileChoosing;
    // The hook runs while the chooser is open and captures the status bar text at that moment.
    run.fakes.choosers.onChooseColor = [&run, &shownWhileChoosing] {
        shownWhileChoosing = run.area->StatusBar1->text();
    };
    run.area->mOGridColor->trigger();
    QCOMPARE(shownWhileChoosing, QStringLiteral("Grid Text Color"));
    QCOMPARE(run.area->StatusBar1->text(), QString());
    QCOMPARE(run.area->VSGd1->foreColor(), textAfter);
    QCOMPARE(run.area->VSGd2->foreColor(), textAfter);
    // HINFO1's GridTextColor must be valid and equal the grids' colour, 0 on cancel or conflict.
    QCOMPARE(HINFO1().GridTextColor.toUInt(), textAfter);
    QVERIFY(HINFO1().GridTextColor.isValid());
    const QByteArray file = run.tmp.bytes(QStringLiteral("GColor3.Fil"));
    // Record 4 spans bytes 60 to 80; it counts as written only when present and not all zero, and
    // only then is it read back through Settings.
    const QByteArray record4 = file.size() >= 80 ? file.mid(60, 20) : QByteArray();
    QCOMPARE(!record4.isEmpty() && record4 != QByteArray(20, '\0'), written);
    if (written)
        QCOMPARE(Settings::readGridTextColor(run.tmp.folder()).toUInt(), textAfter);
    QVERIFY(run.problems().isEmpty());
}

void TestWorkAreaMenus::gridTextColorLeavesTheStatusBar_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<bool>("cancel");
    // Window modes 0 and 9, each with a chosen and a cancelled colour: four rows.
    for (int windowMode : {0, 9}) {
        QTest::addRow("mode %d, colour chosen", windowMode) << windowMode << false;
        QTest::addRow("mode %d, cancelled", windowMode) << windowMode << true;
    }
}

// "Grid Text Color" stands in the status bar while the colour is being chosen, and the
// bar is drawn as it was before once the choice ends, chosen or cancelled, also in the
// areas entered afterwards.
void TestWorkAreaMenus::gridTextColorLeavesTheStatusBar()
{
    QFETCH(int, windowMode);
    QFETCH(bool, cancel);
    WorkAreaRun run(windowMode);
    run.fakes.choosers.colorAnswers = {cancel ? std::optional<quint32>() : std::optional<quint32>(0x0000FF)};
    run.open();
    // Pending events are processed before each grab so the image reflects the latest painting.
    QCoreApplication::processEvents();
    QWidget* bar = run.area->StatusBar1->parentWidget();
    QVERIFY(bar->isVisible());
    // The bar is compared as a pixel image, so the checks cover what is drawn, not only the
    // label's text.
    const QImage before = bar->grab().toImage();
    QImage whileChoosing;
    run.fakes.choosers.onChooseColor = [&] {
        QCoreApplication::processEvents();
        whileChoosing = bar->grab().toImage();
    };
    run.area->mOGridColor->trigger();
    QCoreApplication::processEvents();
    QVERIFY2(whileChoosing != before, "the status bar did not name the choice");
    QVERIFY2(bar->grab().toImage() == before, "the status bar still shows the finished choice");
    // Switching to work area 2 must not bring the finished choice back into the bar.
    run.area->SSCommand11[2]->setValue(true);
    QCoreApplication::processEvents();
    QVERIFY2(bar->grab().toImage() == before, "the status bar shows the finished choice in the next area");
    QCOMPARE(run.area->StatusBar1->text(), QString());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaMenus)
#include "tst_workarea_menus.moc"
