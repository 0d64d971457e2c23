/*
 * Checks the about box shown over a start screen: where it opens and how large it is, its texts,
 * colours and focus, the code box behind F9, the four ways to close it, and what each mouse click
 * opens. Each check builds a fresh box through AboutRun over a plain widget that stands in for the
 * start screen's place. Prompts and opened web addresses go to the fakes, which record what was
 * shown and report any prompt that was expected but not shown, or shown but not expected.
 */
#include "app/ui/About1.h"
#include "common/Hinfo1.h"
#include "common/Twips.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

const QString AuthorBox = QStringLiteral("This Software was Written\n"
                                         "by the Kestrune development team,\n"
                                         "Kestrune Software,\n"
                                         "417 Quillfeather Lane,\n"
                                         "Alderbrook, WA 98999.\n"
                                         "Windows Version: 2024 - 2026.\n"
                                         "Version 11.5\n"
                                         "Last Update: 11/30/2026");
const QString VersionBox = QStringLiteral("This Software was Written\n"
                                          "by Kestrune Software,\n"
                                          "417 Quillfeather Lane,\n"
                                          "Alderbrook, WA 98999.\n"
                                          "Windows Version: 2024 - 2026.\n"
                                          "Version 11.5\n"
                                          "Last Update: 11/30/2026");

// An about box over a start screen of the given place, shown as its callers show it.
struct AboutRun
{
    // Supplies the program folder the box is built with.
    TempProgramFolder tmp;
    // Records prompts and opened addresses; problems() reads its prompt report.
    FakeSeams fakes;
    QWidget start;
    // Declared last, so the language destroys the box before the start widget and the folder it
    // was given.
    std::unique_ptr<About1> box;

    explicit AboutRun(const QRect& startGeometry = QRect(2, 4, 1020, 760))
    {
        // Runs before About1 is constructed, so the box never sees settings left over from an
        // earlier run.
        ResetHinfo1();
        start.setGeometry(startGeometry);
        box = std::make_unique<About1>(tmp.folder(), fakes.seams(), &start);
    }
    template <typename T> T* find(const char* name) const { return box->findChild<T*>(QLatin1String(name)); }
    SSCommand* ok() const { return find<SSCommand>("Command1"); }
    QMenu* popup() const { return find<QMenu>("mO"); }
    QString problems() { return fakes.prompts.report(); }
};

} // namespace

class TestAbout1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void placement_data();
    void placement();
    void contents();
    void codes_data();
    void codes();
    void closing_data();
    void closing();
    void mouse_data();
    void mouse();
};

// The rows move the start screen without changing the box's offset from it. Rows two and three
// differ by 130 in x and 350 in y, exactly as their starts do, so the box at x −30 is not pulled
// back onto the screen.
void TestAbout1::placement_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<bool>("startShown");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("hidden start screen over the whole screen")
        << QRect(0, 0, 1024, 768) << false << QPoint(205, 206);
    QTest::newRow("hidden smaller start screen") << QRect(100, 50, 1007, 747) << false << QPoint(296, 246);
    QTest::newRow("start screen partly off the screen")
        << QRect(-30, 400, 1007, 747) << true << QPoint(166, 596);
}

void TestAbout1::placement()
{
    QFETCH(QRect, start);
    QFETCH(bool, startShown);
    QFETCH(QPoint, pos);

    TempProgramFolder tmp;
    FakeSeams fakes;
    QWidget screen;
    screen.setGeometry(start);
    // A shown window may be moved by the window system, so the check waits until it sits where it
    // was put. A hidden one keeps the geometry it was given.
    if (startShown) {
        screen.show();
        QTRY_COMPARE(screen.geometry(), start);
    }
    About1 box(tmp.folder(), fakes.seams(), &screen);
    box.show();
    // Centred on the start screen, 60 twips to the right and 460 twips down.
    QCOMPARE(box.pos(), pos);
    QCOMPARE(box.size(), twipsSizeToPixels(QSize(9345, 6255)));
}

void TestAbout1::contents()
{
    AboutRun run;
    run.box->show();
    QCOMPARE(run.box->windowTitle(), QStringLiteral("About Kestrune"));
    QVERIFY(run.box->isModal());
    QVERIFY(!run.box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!run.box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    QCOMPARE(run.box->minimumSize(), run.box->maximumSize());
    QCOMPARE(colorToValue(run.box->palette().color(QPalette::Window)), 0xFFC0C0u);
    QCOMPARE(run.find<QLabel>("Label1")->text(),
             QStringLiteral("Kestrune\nVersion 11.5\n\nKestrune Software\n"
                            "417 Quillfeather Lane\nAlderbrook, WA 98999"));
    QCOMPARE(run.find<QLabel>("Label4")->text(), QStringLiteral("Web Site:"));
    auto* site = run.find<QLabel>("Label5");
    QCOMPARE(site->text(), QStringLiteral("www.kestrune.example"));
    QVERIFY(site->font().underline());
    QCOMPARE(colorToValue(site->palette().color(QPalette::WindowText)), 0xFF0000u);
    QCOMPARE(run.ok()->caption(), QStringLiteral("OK"));
    QVERIFY(run.ok()->isDefault());
    QCOMPARE(run.popup()->title(), QStringLiteral("Opt"));
    QCOMPARE(run.find<QAction>("mOOK")->text(), QStringLiteral("OK"));
    QCOMPARE(run.find<QWidget>("SSPanel1")->geometry(), twipsRectToPixels(QRect(600, 240, 8175, 3960)));
    QCOMPARE(run.find<QWidget>("Image3")->geometry(), twipsRectToPixels(QRect(5160, 1200, 2310, 915)));
    QCOMPARE(run.find<QWidget>("Image1")->geometry(), twipsRectToPixels(QRect(630, 4400, 8115, 1660)));
    // "OK" is the one control that takes the focus, so F9 always reaches it.
    QTRY_COMPARE(QApplication::focusWidget(), run.ok());
    // The popup menu is a child widget too, but it is left out of the focus check.
    for (QWidget* w : run.box->findChildren<QWidget*>())
        if (w != run.ok() && !qobject_cast<QMenu*>(w))
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
}

void TestAbout1::codes_data()
{
    // An invalid QVariant becomes std::nullopt below, the answer a cancelled input box gives.
    QTest::addColumn<QVariant>("typed"); // invalid: the input box cancelled
    QTest::addColumn<QString>("shown");
    // Lower and mixed case are accepted, but a blank before or after the word, or a longer word,
    // shows nothing further.
    QTest::newRow("kelp") << QVariant(QStringLiteral("kelp")) << AuthorBox;
    QTest::newRow("Marlin") << QVariant(QStringLiteral("Marlin")) << AuthorBox;
    QTest::newRow("GANTRYS") << QVariant(QStringLiteral("GANTRYS")) << VersionBox;
    QTest::newRow("gantrys") << QVariant(QStringLiteral("gantrys")) << VersionBox;
    QTest::newRow("blank before KELP") << QVariant(QStringLiteral(" KELP")) << QString();
    QTest::newRow("blank after MARLIN") << QVariant(QStringLiteral("MARLIN ")) << QString();
    QTest::newRow("another word") << QVariant(QStringLiteral("MARLINS")) << QString();
    QTest::newRow("empty") << QVariant(QString()) << QString();
    QTest::newRow("cancelled") << QVariant() << QString();
}

void TestAbout1::codes()
{
    QFETCH(QVariant, typed);
    QFETCH(QString, shown);

    AboutRun run;
    run.box->show();
    run.fakes.prompts.expectInput(QStringLiteral("Code Box"),
                                  typed.isValid() ? std::optional<QString>(typed.toString()) : std::nullopt);
    // Rows that expect nothing add no Information prompt, so an unexpected one would show up in
    // problems().
    if (!shown.isEmpty())
        run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Software Information"), shown);

    QTest::keyClick(run.ok(), Qt::Key_F9);

    // Whatever the answer, the first prompt is always the input box asking for the code.
    QCOMPARE(run.fakes.prompts.shown().constFirst().text, QStringLiteral("Enter Code Now"));
    if (!shown.isEmpty())
        QCOMPARE(run.fakes.prompts.shown().constLast().buttons, PromptButtons::Ok);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The box stays open after the code prompts.
    QVERIFY(run.box->isVisible());

    // The entry is forgotten: the next F9 asks again.
    run.fakes.prompts.expectInput(QStringLiteral("Code Box"), std::nullopt);
    QTest::keyClick(run.ok(), Qt::Key_F9);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestAbout1::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("the popup's OK") << "popup";
}

void TestAbout1::closing()
{
    QFETCH(QString, how);

    AboutRun run;
    run.box->show();
    // The box must be active before the test clicks or types, or the key clicks could reach
    // another window.
    QVERIFY(QTest::qWaitForWindowActive(run.box.get()));
    if (how == QLatin1String("OK")) {
        QTest::mouseClick(run.ok(), Qt::LeftButton);
    } else if (how == QLatin1String("Enter")) {
        QTest::keyClick(run.ok(), Qt::Key_Return);
    } else if (how == QLatin1String("Esc")) {
        QTest::keyClick(run.ok(), Qt::Key_Escape);
    } else {
        // The popup route is a right click on the information text, then the popup's OK.
        QTest::mouseClick(run.find<QLabel>("Label1"), Qt::RightButton);
        QTRY_VERIFY(run.popup()->isVisible());
        run.find<QAction>("mOOK")->trigger();
    }
    QTRY_VERIFY(!run.box->isVisible());
    // None of the ways of closing may open a web address.
    QVERIFY(run.fakes.web.opened.isEmpty());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestAbout1::mouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    // An empty string means no address is opened.
    QTest::addColumn<QString>("opens"); // the address opened, if any
    QTest::addColumn<bool>("popup");

    const int left = Qt::LeftButton, right = Qt::RightButton;
    QTest::newRow("web site name") << "Label5" << left << "https://www.kestrune.example" << false;
    QTest::newRow("web site name, right") << "Label5" << right << "" << true;
    QTest::newRow("emblem") << "Image3" << left << "https://www.ahima.org" << false;
    // The emblem opens an address on a left click but, unlike the other controls, no popup on a
    // right click.
    QTest::newRow("emblem, right") << "Image3" << right << "" << false;
    QTest::newRow("information text, right") << "Label1" << right << "" << true;
    QTest::newRow("Web Site: label, right") << "Label4" << right << "" << true;
    QTest::newRow("panel picture, right") << "Image2" << right << "" << true;
    QTest::newRow("lower picture, right") << "Image1" << right << "" << true;
    QTest::newRow("lower picture, left") << "Image1" << left << "" << false;
    QTest::newRow("panel, right") << "SSPanel1" << right << "" << true;
    QTest::newRow("OK, right") << "Command1" << right << "" << true;
    QTest::newRow("form, right") << "About1" << right << "" << true;
    QTest::newRow("form, left") << "About1" << left << "" << false;
}

void TestAbout1::mouse()
{
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(QString, opens);
    QFETCH(bool, popup);

    AboutRun run;
    run.box->show();
    // findChild searches only below the box, so the form itself is picked by name here.
    QWidget* widget =
        control == QLatin1String("About1") ? run.box.get() : run.box->findChild<QWidget*>(control);
    QVERIFY(widget);
    // The click lands 4 pixels inside the control's corner, so it hits even the small controls.
    QTest::mouseClick(widget, Qt::MouseButton(button), {}, QPoint(4, 4));

    QCOMPARE(run.fakes.web.opened, opens.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opens)});
    // When a popup is expected, the test waits for it. In every row the events are then processed
    // once more, so a popup that should not come has its chance to appear before it is compared.
    if (popup)
        QTRY_VERIFY(run.popup()->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(run.popup()->isVisible(), popup);
    // Hides the popup so it does not stay open while the run is torn down.
    run.popup()->hide();
    QVERIFY(run.box->isVisible()); // a right click on OK is not a press of it
}

QTEST_MAIN(TestAbout1)
#include "tst_about1.moc"
