// Times the program's start against a bare QMainWindow program on the same machine, over
// ten alternating runs of each: from exec to the start screen's first paint, and to the
// Action Area painted after "Click to Begin Program"; then, after the program has visited
// all fourteen work areas, its peak memory (VmHWM) against the bare window's.
// The splash's two pauses are skipped by the clock the program is given here, which is
// no switch a user can reach: the program runs in this process, built with a harness.
// Targets: the Action Area usable at most 1.5 times the bare window; peak memory at most
// 1.8 times. Beside them, for scale, the bare window showing a line of text in each of the
// program's fourteen faces (startbare --text): what text alone costs a window's start.
// Last, what the dates cost the start, in this process: the first date written under a few
// desktop languages, each choosing its language, and a cell of another language read,
// which gathers every language's names.

#include "BenchSupport.h"

#include "app/Application.h"
#include "common/DateLanguage.h"
#include "platform/threed/SSCommand.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <map>

namespace {

constexpr int kRuns = 10;

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

void report(const char* what, qint64 ns)
{
    std::printf("%s %lld\n", what, static_cast<long long>(ns));
    std::fflush(stdout);
}

// Watches the program's windows and drives it: Begin once the start screen has painted,
// then the fourteen areas once the Action Area has.
class Driver : public QObject
{
public:
    // Set when a profiler runs the program alone: it stops once the Action Area has painted.
    bool stopAtActionArea = false;

    void startScreenPainted()
    {
        report("start", Bench::monotonicNs());
        QWidget* start = topLevel(QStringLiteral("Startfrm"));
        auto* begin = start ? start->findChild<SSCommand*>(QStringLiteral("Command2")) : nullptr;
        if (!begin) {
            std::printf("error no Command2\n");
            std::exit(1);
        }
        m_begun = true;
        // Runs the Action Area's load and activation; it may paint on the way.
        begin->setValue(true);
        m_shown = true;
        // Posted repaints go before timers: by then whatever the activation left to draw
        // is drawn.
        QTimer::singleShot(0, this, [this] {
            if (m_actionPainted)
                actionAreaUsable();
        });
    }

    void actionAreaUsable()
    {
        if (m_done)
            return;
        m_done = true;
        report("action", Bench::monotonicNs());
        std::printf("cpuaction %.1f\n", Bench::cpuMilliseconds());
        std::printf("peakaction %.1f\n", Bench::peakMegabytes());
        if (stopAtActionArea) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        QWidget* area = topLevel(QStringLiteral("WorkArea1"));
        // Every area once, "Scanned Docs." last as it opens another screen.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 0, 12}) {
            auto* button = area->findChild<SSCommand*>(QStringLiteral("SSCommand11_%1").arg(i));
            if (button)
                button->setValue(true);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        std::printf("peak %.1f\n", Bench::peakMegabytes());
        std::fflush(stdout);
        // The program's own ending would ask and save; the figures are all taken.
        std::_Exit(0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QString window = static_cast<QWidget*>(watched)->window()->objectName();
        if (!m_begun && !m_pending && window == QStringLiteral("Startfrm")) {
            m_pending = true;
            // Once this repaint, with everything it draws, is done.
            QTimer::singleShot(0, this, [this] { startScreenPainted(); });
        } else if (m_begun && window == QStringLiteral("WorkArea1")) {
            const bool first = !m_actionPainted;
            m_actionPainted = true;
            if (first && m_shown)
                QTimer::singleShot(0, this, [this] { actionAreaUsable(); });
        }
        return false;
    }

private:
    bool m_pending = false;
    bool m_begun = false;
    bool m_shown = false;
    bool m_actionPainted = false;
    bool m_done = false;
};

int runProgram(int argc, char* argv[], const QString& folder, bool stopAtActionArea)
{
    Bench::SkippingClock clock;
    Bench::AnsweringPrompts prompts;
    Driver driver;
    driver.stopAtActionArea = stopAtActionArea;
    Kestrune::Harness harness;
    harness.clock = &clock;
    harness.prompts = &prompts;
    harness.programFolder = folder;
    harness.started = [&driver] {
        Bench::printFiguresInC();
        qApp->installEventFilter(&driver);
    };
    return Kestrune::run(argc, argv, harness);
}

// One run of a program; its printed figures by name, the times relative to the start.
std::map<QString, double> runOnce(const QString& program, const QStringList& arguments)
{
    std::map<QString, double> figures;
    QProcess child;
    // The offscreen platform's notes on what it cannot do are not figures.
    child.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = Bench::monotonicNs();
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2)
            continue;
        const QString name = QString::fromLatin1(parts[0]);
        figures[name] = name.startsWith(u"peak") || name.startsWith(u"cpu") ? parts[1].toDouble() : (parts[1].toLongLong() - started) / 1e6;
    }
    return figures;
}

struct DatesAtStart
{
    std::vector<std::pair<QString, double>> firstDate;
    double everyLanguage = 0;
};

// What the dates cost the start, timed in this process before it has written a date: under
// the desktop's language and a few others, choosing the language and writing the first
// date, as the Action Area's "Date:" line does; then, for scale, reading a cell that
// neither the desktop's language nor English proves, which gathers every language's names.
DatesAtStart timeDatesAtStart()
{
    DatesAtStart dates;
    const QDate today(2026, 12, 16);
    for (const QLocale& desktop : {QLocale(), QLocale(QStringLiteral("en_US")),
                                   QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("pl_PL"))}) {
        QLocale::setDefault(desktop);
        const qint64 started = Bench::monotonicNs();
        DateLanguage::write(today, DateLanguage::Form::Long);
        dates.firstDate.emplace_back(desktop.name(), (Bench::monotonicNs() - started) / 1e6);
    }
    // A Polish cell under an English desktop.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const qint64 started = Bench::monotonicNs();
    DateLanguage::read(u"wt. - lut 10, 26", today);
    dates.everyLanguage = (Bench::monotonicNs() - started) / 1e6;
    QLocale::setDefault(QLocale::system());
    return dates;
}

} // namespace

int main(int argc, char* argv[])
{
    // --program FOLDER runs the program itself in FOLDER; --profile FOLDER does the same
    // but ends once the Action Area has painted, on the screen the benchmark uses, for a
    // profiler to look at the start-up alone. FOLDER is laid out with --lay-out FOLDER.
    if (argc == 3 && (qstrcmp(argv[1], "--program") == 0 || qstrcmp(argv[1], "--profile") == 0)) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        if (qstrcmp(argv[1], "--profile") == 0)
            Bench::useOffscreenScreen(folder);
        char* args[] = {argv[0], nullptr};
        int count = 1;
        return runProgram(count, args, folder, qstrcmp(argv[1], "--profile") == 0);
    }
    if (argc == 3 && qstrcmp(argv[1], "--lay-out") == 0) {
        QCoreApplication app(argc, argv);
        return Bench::copyShippedContent(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }

    QCoreApplication app(argc, argv);
    Bench::printFiguresInC();
    const DatesAtStart dates = timeDatesAtStart();
    QTemporaryDir dir;
    if (!dir.isValid() || !Bench::copyShippedContent(dir.path())) {
        std::printf("could not lay out a program folder\n");
        return 1;
    }
    Bench::useOffscreenScreen(dir.path());
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startbare");

    std::vector<double> bareCpu, actionCpu;
    std::vector<double> bareTimes, textTimes, startTimes, actionTimes, barePeaks, actionPeaks, programPeaks;
    for (int run = 0; run < kRuns; ++run) {
        const auto b = runOnce(bare, {});
        const auto t = runOnce(bare, {QStringLiteral("--text")});
        // Each run of the program starts from the same folder: nothing it saved before.
        QDir folder(dir.path());
        for (const QString& name : folder.entryList(QDir::Files)) {
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix.startsWith(QStringLiteral("fi")) || suffix.startsWith(QStringLiteral("fl")))
                if (suffix != QStringLiteral("fl1"))
                    folder.remove(name);
        }
        const auto k = runOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), dir.path()});
        if (!b.count(QStringLiteral("painted")) || !t.count(QStringLiteral("painted")) ||
            !k.count(QStringLiteral("action")) || !k.count(QStringLiteral("peak"))) {
            std::printf("run %d failed\n", run + 1);
            return 1;
        }
        bareTimes.push_back(b.at(QStringLiteral("painted")));
        textTimes.push_back(t.at(QStringLiteral("painted")));
        bareCpu.push_back(b.count(QStringLiteral("cpupainted")) ? b.at(QStringLiteral("cpupainted")) : 0);
        actionCpu.push_back(k.count(QStringLiteral("cpuaction")) ? k.at(QStringLiteral("cpuaction")) : 0);
        barePeaks.push_back(b.at(QStringLiteral("peak")));
        startTimes.push_back(k.at(QStringLiteral("start")));
        actionTimes.push_back(k.at(QStringLiteral("action")));
        programPeaks.push_back(k.at(QStringLiteral("peak")));
        actionPeaks.push_back(k.count(QStringLiteral("peakaction")) ? k.at(QStringLiteral("peakaction")) : 0);
    }
    const double bareMs = Bench::percentile(bareTimes, 0.5);
    const double textMs = Bench::percentile(textTimes, 0.5);
    const double startMs = Bench::percentile(startTimes, 0.5);
    const double actionMs = Bench::percentile(actionTimes, 0.5);
    const double barePeak = Bench::percentile(barePeaks, 0.5);
    const double programPeak = Bench::percentile(programPeaks, 0.5);
    std::printf("Start-up, median of %d alternating runs each, from exec (offscreen, splash pauses skipped)\n",
                kRuns);
    std::printf("bare QMainWindow painted:          %7.1f ms\n", bareMs);
    // Not a target: how much of the ratio any window pays that shows text in the program's
    // faces, fonts read and laid out, before its first paint.
    std::printf("same with text in the 14 faces:    %7.1f ms  (%.2f x bare)\n", textMs, textMs / bareMs);
    std::printf("start screen painted:              %7.1f ms  (%.2f x bare)\n", startMs, startMs / bareMs);
    std::printf("Action Area painted after Begin:   %7.1f ms  (%.2f x bare; target at most 1.5)%s\n", actionMs,
                actionMs / bareMs, actionMs / bareMs <= 1.5 ? "" : "  ** over target **");
    std::printf("                                              (%.2f x the window with text)\n", actionMs / textMs);
    const double bareCpuMs = Bench::percentile(bareCpu, 0.5);
    const double actionCpuMs = Bench::percentile(actionCpu, 0.5);
    std::printf("processor time, bare window:       %7.1f ms\n", bareCpuMs);
    std::printf("processor time to the Action Area: %7.1f ms  (%.2f x bare)\n", actionCpuMs,
                actionCpuMs / bareCpuMs);
    std::printf("peak memory, bare window:          %7.1f MB\n", barePeak);
    std::printf("peak memory, Action Area shown:    %7.1f MB  (%.2f x bare)\n", Bench::percentile(actionPeaks, 0.5),
                Bench::percentile(actionPeaks, 0.5) / barePeak);
    std::printf("peak memory after the 14 areas:    %7.1f MB  (%.2f x bare; target at most 1.8)%s\n", programPeak,
                programPeak / barePeak, programPeak / barePeak <= 1.8 ? "" : "  ** over target **");
    for (const auto& [desktop, ms] : dates.firstDate)
        std::printf("first date written under %-9s %7.2f ms\n", qPrintable(desktop + u':'), ms);
    std::printf("a cell of another language read: %7.2f ms  (every language's names gathered)\n",
                dates.everyLanguage);
    return 0;
}
