// The program draws the same pixels whatever desktop it runs on. The program is started
// as a user starts it, once plainly and once under each desktop set-up a user may have
// (a dark KDE colour scheme with another style and font, the GNOME theme, a style
// override, fonts set to full hinting and sub-pixel colours, a font set-up with nothing
// but the program's fonts), and photographs the same seven screens each time; each
// photograph must be the plain run's, but for a blinking text cursor.
#include "app/Application.h"
#include "app/ui/Startfrm.h"
#include "app/ui/WorkArea1.h"
#include "bench/BenchSupport.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "support/DrawnScreens.h"
#include "support/FakeSeams.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QStringList Screens{QStringLiteral("start screen"),   QStringLiteral("message box"),
                          QStringLiteral("backup dialog"),  QStringLiteral("matrix"),
                          QStringLiteral("safeguard group"), QStringLiteral("print options"),
                          QStringLiteral("printer font dialog")};

template <typename T> T* named(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return qobject_cast<T*>(top);
        if (auto* found = top->findChild<T*>(name))
            return found;
    }
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// Photographs the modal window the action opens, then closes it.
QImage photographModal(const std::function<void()>& open)
{
    QImage photo;
    QTimer::singleShot(0, [&photo] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        (void)QTest::qWaitForWindowExposed(modal);
        settle();
        photo = modal->grab().toImage();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    open();
    return photo;
}

// The photographs, in Screens' order, saved into the folder as <index>.png; false where
// a screen could not be reached.
bool photograph(const QString& into)
{
    auto save = [&into](int index, const QImage& photo) {
        return !photo.isNull() && photo.save(QDir(into).filePath(QStringLiteral("%1.png").arg(index)));
    };
    auto* start = named<Startfrm>(QStringLiteral("Startfrm"));
    if (!start || !QTest::qWaitFor([start] { return start->size() == QSize(1024, 768); }, 10000))
        return false;
    settle();
    bool ok = save(0, start->grab().toImage());

    MessageBoxPrompts boxes;
    ok &= save(1, photographModal([&boxes] {
                   boxes.message({PromptIcon::Information, QStringLiteral("Background Color"),
                                  QStringLiteral("Select New Color or Use System Default Color?\n\n"
                                                 "Yes = Color Selection Panel will appear.\n"
                                                 "No = Current System Default Color will be selected."),
                                  PromptButtons::YesNoCancel, 1});
               }));
    auto* backup = named<QAction>(QStringLiteral("mUBack"));
    ok &= backup && save(2, photographModal([backup] { backup->trigger(); }));

    named<SSCommand>(QStringLiteral("Command2"))->setValue(true);
    auto* area = named<WorkArea1>(QStringLiteral("WorkArea1"));
    if (!area || !QTest::qWaitFor([area] { return area->isVisible() && area->size() == QSize(1024, 768); }, 10000))
        return false;
    settle();
    ok &= save(3, area->grab().toImage());

    // Administrative Safeguards, its second specification, its Additional Information.
    area->SSCommand11[2]->setValue(true);
    settle();
    area->SSCommand14[1]->setValue(true);
    settle();
    area->SSOption7->setValue(true);
    settle();
    ok &= save(4, area->grab().toImage());

    // The same specification's Action Taken, and the print options over it.
    area->findChild<SSOption*>(QStringLiteral("SSOption3"))->setValue(true);
    settle();
    if (auto* print = area->findChild<QAction*>(QStringLiteral("mOPrint")))
        print->trigger();
    settle();
    // A part ticked, so that the preview shows text.
    if (auto* part = area->findChild<QAbstractButton*>(QStringLiteral("SSCheck80_2")))
        part->click();
    settle();
    ok &= save(5, area->grab().toImage());

    auto* printerFont = area->findChild<SSCommand*>(QStringLiteral("SSCommand80_0"));
    ok &= printerFont && save(6, photographModal([printerFont] { printerFont->setValue(true); }));
    return ok;
}

// The program started in the folder, photographing into another; its exit code.
int runPhotographed(int argc, char* argv[], const QString& folder, const QString& into)
{
    FakeClock clock(QDateTime(QDate(2013, 6, 5), QTime(10, 0)));
    // Every prompt but the photographed one answered with its default button.
    Bench::AnsweringPrompts prompts;
    Kestrune::Harness harness;
    harness.clock = &clock;
    harness.prompts = &prompts;
    harness.programFolder = folder;
    bool ok = false;
    harness.started = [&ok, into] {
        QTimer::singleShot(0, [&ok, into] {
            ok = photograph(into);
            // Windows left open would each ask to save or to leave.
            QCoreApplication::exit(0);
        });
    };
    Kestrune::run(argc, argv, harness);
    return ok ? 0 : 3;
}

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestDesktopLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameOnEveryDesktop_data();
    void sameOnEveryDesktop();

private:
    // The photographs of one run of the program under the environment given.
    QList<QImage> photographs(const QString& name, const QProcessEnvironment& environment);

    QTemporaryDir m_dir;
    QList<QImage> m_plain;
};

QList<QImage> TestDesktopLook::photographs(const QString& name, const QProcessEnvironment& environment)
{
    // One path for every run: the backup dialog shows it.
    const QString folder = m_dir.filePath(QStringLiteral("program"));
    const QString into = m_dir.filePath(name + QStringLiteral("/photographs"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QDir().mkpath(into);
    if (!Bench::copyShippedContent(folder))
        return {};
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--photograph"), folder, into});
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return {};
    QList<QImage> photos;
    for (int i = 0; i < Screens.size(); ++i)
        photos << QImage(QDir(into).filePath(QStringLiteral("%1.png").arg(i)));
    return photos;
}

void TestDesktopLook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A test run keeps them to look at.
    m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("KESTRUNE_KEEP_PHOTOGRAPHS"));
    m_plain = photographs(QStringLiteral("plain"), QProcessEnvironment::systemEnvironment());
    QCOMPARE(m_plain.size(), Screens.size());
    for (const QImage& photo : std::as_const(m_plain))
        QVERIFY(!photo.isNull());
}

void TestDesktopLook::sameOnEveryDesktop_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=VALUE; @ stands for the run's folder
    QTest::addColumn<QStringList>("files");     // PATH=TEXT, under the run's folder

    QTest::newRow("plain again") << QStringList{} << QStringList{};
    QTest::newRow("KDE, dark colours, Windows style, 13-point serif")
        << QStringList{"QT_QPA_PLATFORMTHEME=kde", "XDG_CONFIG_HOME=@/config", "KDE_FULL_SESSION=true",
                       "KDE_SESSION_VERSION=5", "XDG_CURRENT_DESKTOP=KDE"}
        << QStringList{"config/kdeglobals="
                       "[General]\nwidgetStyle=Windows\nfont=DejaVu Serif,13,-1,5,50,0,0,0,0,0\n"
                       "menuFont=DejaVu Serif,13,-1,5,50,0,0,0,0,0\n"
                       "[KDE]\nwidgetStyle=Windows\nSingleClick=true\nShowIconsOnPushButtons=true\n"
                       "[Colors:Window]\nBackgroundNormal=35,38,41\nForegroundNormal=239,240,241\n"
                       "[Colors:Button]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n"
                       "[Colors:View]\nBackgroundNormal=27,30,32\nForegroundNormal=239,240,241\n"
                       "BackgroundAlternate=35,38,41\n"
                       "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n"
                       "[Colors:Tooltip]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n"};
    QTest::newRow("GNOME theme") << QStringList{"QT_QPA_PLATFORMTHEME=gnome", "XDG_CURRENT_DESKTOP=GNOME"}
                                 << QStringList{};
    QTest::newRow("style override") << QStringList{"QT_STYLE_OVERRIDE=windows"} << QStringList{};
    // The tests' own font set-up, which the plain run uses, with full hinting and
    // sub-pixel colours over it.
    QTest::newRow("full hinting, sub-pixel colours")
        << QStringList{"FONTCONFIG_FILE=@/fonts.conf"}
        << QStringList{QStringLiteral("fonts.conf=<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                      "<include ignore_missing=\"no\">%1</include>\n"
                                      "<match target=\"pattern\">"
                                      "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>"
                                      "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
                                      "</match>\n"
                                      "<match target=\"font\">"
                                      "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>"
                                      "<edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>"
                                      "<edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>"
                                      "</match>\n</fontconfig>\n")
                           .arg(qEnvironmentVariable("FONTCONFIG_FILE"))};
    QTest::newRow("nothing but the Liberation fonts")
        << QStringList{"FONTCONFIG_FILE=@/fonts.conf"}
        << QStringList{"fonts.conf=<?xml version=\"1.0\"?>\n<fontconfig>\n"
                       "<dir>/usr/share/fonts/truetype/liberation2</dir>\n</fontconfig>\n"};
}

void TestDesktopLook::sameOnEveryDesktop()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, files);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    const QString base = m_dir.filePath(name);
    for (const QString& file : files) {
        const qsizetype eq = file.indexOf(u'=');
        write(QDir(base).filePath(file.left(eq)), file.mid(eq + 1).toUtf8());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : variables) {
        const qsizetype eq = variable.indexOf(u'=');
        environment.insert(variable.left(eq), variable.mid(eq + 1).replace(u'@', base));
    }
    const QList<QImage> photos = photographs(name, environment);
    QCOMPARE(photos.size(), Screens.size());
    QStringList faults;
    for (int i = 0; i < Screens.size(); ++i) {
        const int differing = differingPixels(photos[i], m_plain[i]);
        if (differing > 50)
            faults << QStringLiteral("%1: %2 pixels differ").arg(Screens[i]).arg(differing);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

int main(int argc, char* argv[])
{
    // The program itself, started by the test below under one desktop's set-up.
    if (argc == 4 && qstrcmp(argv[1], "--photograph") == 0) {
        char* args[] = {argv[0], nullptr};
        int count = 1;
        return runPhotographed(count, args, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestDesktopLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktoplook.moc"
