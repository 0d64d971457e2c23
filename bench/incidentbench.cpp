// Times entering the incident reports (area 10) and the archive viewer (area 11) with
// 1,000 incident reports and 1,000 archives listed, offscreen, from the press to the
// repaint done: median and worst, and the process's peak memory. The peer is entering
// the disaster recovery plan (area 8), a document area with no list, in the same run.
// Target: every entry under 50 ms.

#include "ScreenBench.h"

#include "app/ui/WorkArea1.h"
#include "common/QuotedListFile.h"
#include "platform/threed/SSCommand.h"

#include <cstdio>
#include <functional>

namespace {

using Bench::settle;
using Bench::timed;

// 1,000 reports and 1,000 archives, each a short document, listed in shuffled order.
void writeLists(const ProgramFolder& folder)
{
    QRandomGenerator random(164);
    QStringList reports;
    QStringList archives;
    for (int i = 0; i < 1000; ++i) {
        reports << QStringLiteral("Incident %1 at site %2.Flc").arg(random.bounded(100000)).arg(i);
        archives << QStringLiteral("Policy %1 Jun-%2-13.Fla").arg(i).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    }
    const QByteArray body = Bench::rtfHeader() + "\\pard Short report.\\par}";
    for (const QString& r : reports)
        folder.writeAll(r, body);
    for (const QString& a : archives)
        folder.writeAll(a, body);
    QuotedListFile::write(folder, QStringLiteral("IncidHold.Flc"), reports);
    QuotedListFile::write(folder, QStringLiteral("ArchiveHold.Fla"), archives);
}

} // namespace

int main(int argc, char* argv[])
{
    Bench::ScreenProgram program(argc, argv);
    if (!program.ready())
        return 1;
    const ProgramFolder folder(program.path());
    writeLists(folder);

    Bench::ShownActionArea shown(folder);
    WorkArea1& area = shown.area;
    const double peakBefore = Bench::peakMegabytes();

    std::vector<double> plan;
    std::vector<double> reports;
    std::vector<double> viewer;
    for (int round = 0; round < 15; ++round) {
        plan.push_back(timed([&] { area.SSCommand11[8]->setValue(true); }));
        reports.push_back(timed([&] { area.SSCommand11[10]->setValue(true); }));
        viewer.push_back(timed([&] { area.mOArchiveV->trigger(); }));
    }

    const double peerMedian = Bench::percentile(plan, 0.5);
    std::printf("Entering the list areas with 1,000 incident reports and 1,000 archives (ms)\n");
    std::printf("%-42s %7s %8s %8s %14s\n", "step", "samples", "median", "worst", "median / peer");
    bool within = true;
    struct Row
    {
        const char* name;
        const std::vector<double>* ms;
        bool checked;
    };
    for (const Row& r : {Row{"peer: Disaster Recovery Plan (area 8)", &plan, false},
                         Row{"Incident Reports (area 10)", &reports, true},
                         Row{"archive viewer (area 11)", &viewer, true}}) {
        const double median = Bench::percentile(*r.ms, 0.5);
        const double worst = Bench::percentile(*r.ms, 1.0);
        const bool ok = !r.checked || worst < 50;
        within = within && ok;
        std::printf("%-42s %7zu %8.1f %8.1f %14.2f%s\n", r.name, r.ms->size(), median, worst,
                    median / peerMedian, ok ? "" : "  ** over target **");
    }
    std::printf("peak memory: %.1f MB after the load, %.1f MB after the entries\n", peakBefore,
                Bench::peakMegabytes());
    std::printf("target: every entry under 50 ms%s\n", within ? " (met)" : "; not met");
    std::fflush(stdout);
    std::_Exit(0);
}
