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
// - Peak memory over those steps. Target: under 150 MB.
// - The to-do report of the 500 rows: built into the preview (as the panel's refresh
//   builds it, after the Options menu opened it once) and written to PDF. Target:
//   median under 250 ms, peak memory under 200 MB.
// - The spell check of 500 correctly spelled items of five words ("Spell Chec&k",
//   closing message answered at once) against `hunspell -l -d en_US` on the same 500
//   lines, a whole process each run. The first check loads the word list, as each
//   hunspell run does; the later ones find it loaded. Target: at most 2 times hunspell.

#include "ScreenBench.h"

#include "app/ui/WorkArea1.h"
#include "platform/printing/PrintDocument.h"
#include "platform/printing/PrintPreview.h"
#include "platform/threed/SSCommand.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "timeline/TimelineDates.h"

#include <QApplication>
#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Bench::settle;
using Bench::timed;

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

// 500 rows of five correctly spelled words each, no dates; and the same items one to a
// line for hunspell.
QStringList spelledItems()
{
    static const char* const verbs[] = {"Review", "Check", "Update", "Test", "Audit", "Renew", "Revise", "Inspect"};
    static const char* const kinds[] = {"network", "office", "billing", "server", "patient", "staff", "access",
                                        "backup"};
    static const char* const things[] = {"logs", "policies", "passwords", "records", "devices", "accounts", "locks",
                                         "contracts"};
    static const char* const when[] = {"weekly", "monthly", "quarterly", "yearly", "today", "again", "carefully",
                                       "promptly"};
    QStringList items;
    for (int r = 0; r < 500; ++r) {
        items << QStringLiteral("%1 the %2 %3 %4")
                     .arg(QLatin1String(verbs[r % 8]), QLatin1String(kinds[(r / 8) % 8]),
                          QLatin1String(things[(r / 64) % 8]), QLatin1String(when[(r / 3) % 8]));
    }
    return items;
}

QByteArray spelledTimelineFile(const QStringList& items)
{
    QStringList cells;
    for (const QString& item : items)
        cells << item << QString() << QString() << QString() << QString();
    return quoted(cells);
}

double hunspellOnce(const QString& hunspell, const QString& file, int* flagged)
{
    QProcess process;
    const qint64 start = Bench::monotonicNs();
    process.start(hunspell, {QStringLiteral("-l"), QStringLiteral("-d"), QStringLiteral("en_US"), file});
    process.waitForFinished(-1);
    const double ms = (Bench::monotonicNs() - start) / 1e6;
    *flagged = int(process.readAllStandardOutput().count('\n'));
    return ms;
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
    const Bench::ScreenProgram dir(argc, argv);
    if (!dir.ready())
        return 1;
    Bench::SkippingClock clock;
    const QDate today = clock.now().date();
    const QString timelinePath = dir.path() + QStringLiteral("/TODOActv.FIL");
    const QString historyPath = dir.path() + QStringLiteral("/TODONAME.FIL");
    put(timelinePath, timelineFile(today, 400));

    const ProgramFolder folder(dir.path());
    Bench::ShownActionArea shown(folder);
    const Bench::AnsweringPrompts& prompts = shown.services.prompts;
    WorkArea1& area = shown.area;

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

    const double peakBeforeReport = Bench::peakMegabytes();

    // The to-do report of the 500 full rows. The Options menu opens the panel with it;
    // each sample then rebuilds it as the panel's refresh does and writes it to PDF.
    area.mOPrint->trigger();
    settle();
    const QString pdfPath = dir.path() + QStringLiteral("/todo.pdf");
    std::vector<double> buildMs;
    std::vector<double> pdfMs;
    std::vector<double> reportMs;
    bool pdfWritten = true;
    for (int i = 0; i < 15; ++i) {
        const qint64 start = Bench::monotonicNs();
        area.SSPanel80->RefreshPreview();
        const qint64 built = Bench::monotonicNs();
        pdfWritten = area.SSPanel80->VSP1->document().exportPdf(pdfPath) && pdfWritten;
        const qint64 written = Bench::monotonicNs();
        buildMs.push_back((built - start) / 1e6);
        pdfMs.push_back((written - built) / 1e6);
        reportMs.push_back((written - start) / 1e6);
        settle();
    }
    const int reportPages = area.SSPanel80->VSP1->document().PageCount();
    const qint64 pdfSize = QFileInfo(pdfPath).size();
    const double reportPeak = Bench::peakMegabytes();
    area.SSPanel80->SSCommand80[2]->setValue(true);
    settle();

    // The spell check of 500 items spelled right, the grid loaded afresh with them.
    const QStringList items = spelledItems();
    put(timelinePath, spelledTimelineFile(items));
    const QString linesPath = dir.path() + QStringLiteral("/items.txt");
    put(linesPath, items.join(u'\n').toLatin1() + '\n');
    area.SSCommand11[0]->setValue(true);
    settle();
    area.SSCommand11[1]->setValue(true);
    settle();
    std::vector<double> walkMs;
    int walkCounts = 0;
    const int promptsBefore = prompts.count;
    for (int i = 0; i < 6; ++i) {
        const qint64 start = Bench::monotonicNs();
        area.SSCommand20->setValue(true);
        walkMs.push_back((Bench::monotonicNs() - start) / 1e6);
        walkCounts += area.state().SpellCount;
        settle();
    }
    const int walkPrompts = prompts.count - promptsBefore;
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    std::vector<double> hunspellMs;
    int hunspellFlagged = 0;
    if (!hunspell.isEmpty()) {
        for (int i = 0; i < 6; ++i)
            hunspellMs.push_back(hunspellOnce(hunspell, linesPath, &hunspellFlagged));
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
    within = within && peakBeforeReport < 150;
    std::printf("peak memory over the steps above: %.1f MB (target: under 150)%s\n", peakBeforeReport,
                peakBeforeReport < 150 ? "" : "  ** over target **");

    const double reportMedian = Bench::percentile(reportMs, 0.5);
    const bool reportOk = pdfWritten && reportMedian < 250 && reportPeak < 200;
    within = within && reportOk;
    std::printf("to-do report, 500 items, %d pages, PDF of %lld bytes%s: build median %.2f ms, PDF median %.2f ms; "
                "build and PDF median %.2f, 90th %.2f, worst %.2f ms (target: median under 250)%s\n",
                reportPages, static_cast<long long>(pdfSize), pdfWritten ? "" : " (a PDF write failed)",
                Bench::percentile(buildMs, 0.5), Bench::percentile(pdfMs, 0.5), reportMedian,
                Bench::percentile(reportMs, 0.9), Bench::percentile(reportMs, 1.0),
                reportMedian < 250 ? "" : "  ** over target **");
    std::printf("peak memory after the report: %.1f MB (target: under 200)%s\n", reportPeak,
                reportPeak < 200 ? "" : "  ** over target **");

    const double firstWalk = walkMs.front();
    const double laterWalks = Bench::percentile(std::vector<double>(walkMs.begin() + 1, walkMs.end()), 0.5);
    std::printf("spell check of 500 items of five words: first %.2f ms (loads the word list), later ones median "
                "%.2f ms; %d words flagged or corrected, %d closing messages\n",
                firstWalk, laterWalks, walkCounts, walkPrompts);
    if (hunspellMs.empty()) {
        within = false;
        std::printf("hunspell not found: no ratio (package hunspell)\n");
    } else {
        const double peerMedian = Bench::percentile(hunspellMs, 0.5);
        const double firstRatio = firstWalk / peerMedian;
        const double laterRatio = laterWalks / peerMedian;
        within = within && firstRatio <= 2 && laterRatio <= 2;
        std::printf("hunspell -l -d en_US on the same 500 lines: median %.2f ms, %d words flagged; ratio first %.2f, "
                    "later %.2f (target: at most 2)%s\n",
                    peerMedian, hunspellFlagged, firstRatio, laterRatio,
                    firstRatio <= 2 && laterRatio <= 2 ? "" : "  ** over target **");
    }
    std::printf("peak memory at the end: %.1f MB\n", Bench::peakMegabytes());
    std::printf("%s\n", within ? "all targets met" : "not all targets met");
    std::fflush(stdout);
    // Closing the Action Area would ask and save; the figures are taken.
    std::_Exit(0);
}
