// Times the project timeline, offscreen, on a full to-do list: 500 rows of 45-character
// items with three dates each.
// - The switch from the standards matrix into the timeline, from the press to the
//   repaint done: with an empty item history and review dates far ahead, and with a
//   1,000-name history and every row's review date due or near, so every row is
//   coloured. Target: median under 50 ms. A switch into a plain area is timed beside
//   them, so a loaded machine shows as such.
// - The timeline's save (a change made, then "&Save"), as a ratio to a bare QSaveFile
//   write of the same bytes. Target: at most 2.
// - A key typed into the entry box against the 1,000 names. Target: median under 5 ms.
// - Peak memory. Target: under 150 MB.

#include "BenchSupport.h"

#include "app/ui/WorkArea1.h"
#include "common/Hinfo1.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/printing/SystemPrintService.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/HelpWindow.h"
#include "platform/services/SystemServices.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "timeline/TimelineDates.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

// From the press to the repaint done.
double timed(const std::function<void()>& press)
{
    const qint64 start = Bench::monotonicNs();
    press();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = (Bench::monotonicNs() - start) / 1e6;
    settle();
    return ms;
}

QByteArray quoted(const QStringList& items)
{
    QByteArray out;
    for (const QString& item : items)
        out += '"' + item.toLatin1() + "\"\r\n";
    return out;
}

// 500 rows of a 45-character item and three dates; the review dates `reviewFrom` days
// from today on, a day apart row by row.
QByteArray timelineFile(const QDate& today, int reviewFrom)
{
    QStringList items;
    for (int r = 1; r <= 500; ++r) {
        const QString item = QStringLiteral("Review of the access logs, row %1 ").arg(r, 3, 10, QChar(u'0'));
        items << item.leftJustified(45, u'x', true) << TimelineDates::format(today.addDays(-r))
              << TimelineDates::format(today.addDays(-r + 3)) << QString()
              << TimelineDates::format(today.addDays(reviewFrom + r % 40));
    }
    return quoted(items);
}

QByteArray historyFile(int names)
{
    QStringList items;
    for (int n = 0; n < names; ++n)
        items << QStringLiteral("Security task number %1 of the practice").arg(n);
    return quoted(items);
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

struct Line
{
    const char* name;
    std::vector<double> ms;
    double target;
};

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Bench::useOffscreenScreen(dir.path());
    QApplication app(argc, argv);
    installFontSubstitutions();
    if (!Bench::copyShippedContent(dir.path())) {
        std::printf("could not lay out a program folder\n");
        return 1;
    }
    Bench::SkippingClock clock;
    const QDate today = clock.now().date();
    const QString timelinePath = dir.path() + QStringLiteral("/TODOActv.FIL");
    const QString historyPath = dir.path() + QStringLiteral("/TODONAME.FIL");
    put(timelinePath, timelineFile(today, 400));

    const ProgramFolder folder(dir.path());
    Bench::AnsweringPrompts prompts;
    DialogChoosers choosers;
    DesktopScreen screen;
    HelpWindow help(folder);
    DesktopWebOpener web;
    ProcessEnd end;
    SystemPrintService printer;
    SystemVolumes volumes;
    const Seams seams{&prompts, &choosers, &choosers, &choosers, &clock,   &screen,
                      &help,    &web,      &end,      &printer,  &volumes};

    HINFO1().WindowMode = 9;
    QWidget start;
    start.setObjectName(QStringLiteral("Startfrm"));
    start.setGeometry(11, 22, 1001, 740);
    start.show();
    WorkArea1 area(folder, seams, &start, [] {});
    area.Show();
    settle();

    auto switches = [&](Line& line) {
        for (int i = 0; i < 20; ++i) {
            area.SSCommand11[0]->setValue(true);
            settle();
            line.ms.push_back(timed([&] { area.SSCommand11[1]->setValue(true); }));
        }
    };
    Line plain{"area switch 0 -> 1, no history, nothing due", {}, 50};
    switches(plain);
    // The peer on the same machine in the same run: a switch into a plain area (the
    // Administrative Safeguards' buttons), which loads no grid.
    Line peer{"peer: area switch 0 -> 2", {}, 50};
    for (int i = 0; i < 20; ++i) {
        area.SSCommand11[0]->setValue(true);
        settle();
        peer.ms.push_back(timed([&] { area.SSCommand11[2]->setValue(true); }));
    }

    // Every row due or near: all 500 rows coloured on entry.
    put(timelinePath, timelineFile(today, -10));
    put(historyPath, historyFile(1000));
    Line coloured{"area switch 0 -> 1, 1,000 names, rows coloured", {}, 50};
    switches(coloured);

    // The save: a change, then "&Save" (its message answered at once).
    const QByteArray saved = [&] {
        area.state().DirtyFlag = 1;
        area.SSCommand19[5]->setValue(true);
        QFile file(timelinePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    std::vector<double> saveMs;
    std::vector<double> bareMs;
    std::vector<double> durableMs;
    const QString barePath = dir.path() + QStringLiteral("/bare.FIL");
    for (int i = 0; i < 20; ++i) {
        saveMs.push_back(timed([&] {
            area.state().DirtyFlag = 1;
            area.SSCommand19[5]->setValue(true);
        }));
        bareMs.push_back(timed([&] {
            QSaveFile file(barePath);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(saved);
                file.commit();
            }
        }));
        // The same write made as durable as the program's own: the folder's entry synced
        // after the rename, so the new name survives a power cut too.
        durableMs.push_back(timed([&] {
            QSaveFile file(barePath);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(saved);
                file.commit();
            }
            const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) {
                ::fsync(folder);
                ::close(folder);
            }
        }));
    }

    // Typing into the entry box: each key runs the completion against 1,000 names.
    QLineEdit* box = area.Text1[0];
    box->setFocus();
    Line keys{"key typed in the entry box, 1,000 names", {}, 5};
    const QString typed = QStringLiteral("security task number 9");
    for (int round = 0; round < 3; ++round) {
        box->clear();
        settle();
        for (QChar c : typed) {
            keys.ms.push_back(timed([&] {
                const int code = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
                QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
                QApplication::sendEvent(box, &release);
            }));
        }
    }

    std::printf("Project timeline, offscreen, 500 full rows (ms)\n");
    std::printf("%-48s %7s %8s %8s %8s\n", "step", "samples", "median", "90th", "worst");
    bool within = true;
    for (const Line* l : {&plain, &coloured, &peer, &keys}) {
        const double median = Bench::percentile(l->ms, 0.5);
        const bool ok = median < l->target;
        within = within && ok;
        std::printf("%-48s %7zu %8.2f %8.2f %8.2f  (target: median under %.0f)%s\n", l->name, l->ms.size(), median,
                    Bench::percentile(l->ms, 0.9), Bench::percentile(l->ms, 1.0), l->target,
                    ok ? "" : "  ** over target **");
    }
    const double saveMedian = Bench::percentile(saveMs, 0.5);
    const double bareMedian = Bench::percentile(bareMs, 0.5);
    const double ratio = bareMedian > 0 ? saveMedian / bareMedian : 0;
    within = within && ratio <= 2;
    std::printf("save of %lld bytes: median %.2f ms; bare QSaveFile write of the same bytes: median %.2f ms; "
                "ratio %.2f (target: at most 2)%s\n",
                static_cast<long long>(saved.size()), saveMedian, bareMedian, ratio,
                ratio <= 2 ? "" : "  ** over target **");
    const double durableMedian = Bench::percentile(durableMs, 0.5);
    std::printf("same write with the folder synced after the rename, as the program's saves are: median %.2f ms; "
                "ratio %.2f\n",
                durableMedian, durableMedian > 0 ? saveMedian / durableMedian : 0);
    const double peak = Bench::peakMegabytes();
    within = within && peak < 150;
    std::printf("peak memory: %.1f MB (target: under 150)%s\n", peak, peak < 150 ? "" : "  ** over target **");
    std::printf("%s\n", within ? "all targets met" : "not all targets met");
    std::fflush(stdout);
    // Closing the Action Area would ask and save; the figures are taken.
    std::_Exit(0);
}
