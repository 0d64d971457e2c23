#include "app/start/StartTestSupport.h"
#include "app/ui/WorkArea1.h"
#include "common/Twips.h"
#include "infoscreens/ui/InformationScreen.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <cstring>

namespace {

// A VariantRecord holding a 16-bit Integer.
QByteArray integerRecord(qint16 value)
{
    QByteArray r("\x02\x00", 2);
    r.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    return r;
}

// A VariantRecord holding a Single.
QByteArray singleRecord(float value)
{
    QByteArray r("\x04\x00", 2);
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        r.append(char((bits >> (8 * i)) & 0xFF));
    return r;
}

QByteArray stringRecord(const QByteArray& text)
{
    QByteArray r;
    r.append(char(text.size())).append('\0').append(text);
    return r;
}

// The program as main() puts it together: the start screen, and the Action Area that
// Begin opens, over one set of fakes.
struct ProgramRun
{
    StartRun run;
    Startfrm* start = nullptr;
    std::unique_ptr<WorkArea1> area;

    explicit ProgramRun(const QMargins& frame, const QByteArray& settings)
    {
        run.fakes.screen.frame = frame;
        run.tmp.put(QStringLiteral("GColor3.Fil"), settings);
        start = &run.make();
        area = std::make_unique<WorkArea1>(run.tmp.folder(), run.fakes.seams(), start,
                                           [this] { start->Form_Activate(); });
        start->setShowActionArea([this] { area->Show(); });
    }
    ~ProgramRun()
    {
        area.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The whole window as the window manager would draw it: the offscreen platform
    // draws no frame, so the frame is the one the screen seam gives.
    QRect whole(const QWidget* window) const
    {
        return window->geometry().marginsAdded(run.fakes.screen.frame);
    }
};

// Whether a push button's caption fits inside the part of the button the style draws
// it in.
QString clipped(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (needed.width() <= contents.width() && needed.height() <= contents.height())
        return {};
    return QStringLiteral("%1 needs %2 x %3, has %4 x %5")
        .arg(button->objectName())
        .arg(needed.width())
        .arg(needed.height())
        .arg(contents.width())
        .arg(contents.height());
}

bool sizeIsFixed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return window->minimumSize() == window->size() && window->maximumSize() == window->size() && handle &&
           handle->minimumSize() == handle->maximumSize();
}

} // namespace

// Window sizes are whole-window sizes, frame included, as the stored settings mean
// them; the main screens other than the start screen keep the size the program gives.
class TestWorkAreaWindow : public QObject
{
    Q_OBJECT
private slots:
    // As the program does at start-up, so that captions are measured in the fonts it uses.
    void initTestCase() { installFontSubstitutions(); }
    void smallerDisplayFitsTheSmallestScreen_data();
    void smallerDisplayFitsTheSmallestScreen();
    void onlyTheProgramSizesTheMainScreens();
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

void TestWorkAreaWindow::smallerDisplayFitsTheSmallestScreen_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("no window manager") << QMargins();
    QTest::newRow("thin frame") << QMargins(4, 27, 4, 4);
    QTest::newRow("wide frame") << QMargins(8, 34, 8, 8);
}

// The smallest size the start screen keeps, 15100 x 11200 twips, on the smallest
// screen it accepts, 1024 x 768: the whole window, frame included, has that size and
// lies on the screen, the Action Area takes exactly its place, and the standards
// matrix's group tabs still show their captions whole.
void TestWorkAreaWindow::smallerDisplayFitsTheSmallestScreen()
{
    QFETCH(QMargins, frame);
    const QByteArray stored =
        gcolor3({{35, stringRecord("Yes")}, {36, integerRecord(11200)}, {37, integerRecord(15100)}});
    ProgramRun p(frame, stored);
    QVERIFY(p.start->start());
    const QRect screen(QPoint(0, 0), QSize(1024, 768));
    const QRect start = p.whole(p.start);
    QCOMPARE(start.size(), QSize(twipsToPixels(15100), twipsToPixels(11200)));
    QVERIFY2(screen.contains(start), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(start.x())
                                                    .arg(start.y())
                                                    .arg(start.width())
                                                    .arg(start.height())));

    p.run.button("Command2")->setValue(true);
    QVERIFY(p.area->isVisible());
    QCOMPARE(p.whole(p.area.get()), start);
    QCOMPARE(p.area->actionAreaGeometry(), start);
    for (const SSCommand* tab : p.area->SSCommand18) {
        QVERIFY(tab->isVisible());
        QVERIFY2(clipped(tab).isEmpty(), qPrintable(clipped(tab)));
    }

    // Back on the start screen and out: the stored size is the whole window's, so it
    // does not grow by a frame at every run.
    p.area->close();
    QCOMPARE(p.whole(p.start), start);
    p.run.button("Command1_2")->setValue(true);
    QCOMPARE(p.run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             gcolor3({{35, stringRecord("Yes")}, {36, singleRecord(11200)}, {37, singleRecord(15100)}}));
    QVERIFY2(p.run.promptProblems().isEmpty(), qPrintable(p.run.promptProblems()));
}

// The Action Area and the information screens have a fixed border: as normal windows
// their size is fixed at the one the program gave them, so the window manager lets no
// user resize them. The program itself still places them.
void TestWorkAreaWindow::onlyTheProgramSizesTheMainScreens()
{
    const QByteArray stored =
        gcolor3({{35, stringRecord("Yes")}, {36, integerRecord(11400)}, {37, integerRecord(15200)}});
    ProgramRun p(QMargins(4, 27, 4, 4), stored);
    QVERIFY(p.start->start());
    QVERIFY(!sizeIsFixed(p.start));
    p.run.button("Command2")->setValue(true);
    WorkArea1& area = *p.area;
    QVERIFY(sizeIsFixed(&area));

    QTest::mouseClick(area.SSCommand4[2], Qt::LeftButton);
    InformationScreen* reader = area.screen(2);
    QVERIFY(reader && reader->isVisible());
    QVERIFY(sizeIsFixed(reader));
    QCOMPARE(p.whole(reader), p.whole(p.start));
    reader->move(reader->pos() + QPoint(5, 3));
    const QPoint moved = p.whole(reader).topLeft();
    reader->close();
    QTRY_VERIFY(area.isVisible());
    // The Action Area comes back where the reader's whole window was.
    QCOMPARE(p.whole(&area).topLeft(), moved);
    QVERIFY(sizeIsFixed(&area));

    // Closed and opened again from a start screen of another size, it takes that size.
    area.close();
    p.start->resize(p.start->size() + QSize(20, 10));
    p.run.button("Command2")->setValue(true);
    QCOMPARE(p.whole(&area), p.whole(p.start));
    QVERIFY(sizeIsFixed(&area));
}

QTEST_MAIN(TestWorkAreaWindow)
#include "tst_workarea_window.moc"
