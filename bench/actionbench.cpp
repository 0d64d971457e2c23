// Times the Action Area's everyday steps, offscreen, over a program folder in which all
// 47 specifications have their three documents (about three pages each) and all 42
// worksheets and other documents are written: from the press to the repaint done, the
// median, 90th percentile and worst of the area switch, selecting an entry with
// and without a view on, the view switch and the save.
// Targets: every median under 16 ms, every 90th percentile under 33 ms (area 12, which
// opens another screen, may take one more frame).

#include "ScreenBench.h"

#include "app/ui/WorkArea1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"

#include <QTextCursor>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Bench::settle;
using Bench::timed;

// The steps' times in ms, by step.
struct Series
{
    const char* name;
    std::vector<double> ms;
};

void writeDocuments(const QString& folder)
{
    QRandomGenerator random(2003);
    auto put = [&](const QString& name, int number) {
        QFile file(folder + u'/' + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(Bench::policyRtf(number, random));
    };
    for (int n = 0; n < 47; ++n) {
        put(QStringLiteral("Action%1.Fil").arg(n), n);
        put(QStringLiteral("Comment%1.Fil").arg(n), n);
        put(QStringLiteral("Policy%1.Fil").arg(n), n);
    }
    for (int k = 0; k < 42; ++k)
        put(QStringLiteral("Wksht%1.Fil").arg(k), k);
    put(QStringLiteral("DRPln1.Fil"), 1);
}

} // namespace

int main(int argc, char* argv[])
{
    Bench::ScreenProgram program(argc, argv);
    if (!program.ready())
        return 1;
    writeDocuments(program.path());

    const ProgramFolder folder(program.path());
    Bench::ShownActionArea shown(folder);
    WorkArea1& area = shown.area;

    Series areas{"area switch", {}};
    Series scanned{"area switch to Scanned Docs. (12)", {}};
    Series plainSelect{"specification select, no view on", {}};
    Series viewSelect{"specification select, Action Taken on", {}};
    Series views{"view switch", {}};
    Series saves{"save", {}};

    std::map<int, std::vector<double>> byArea;
    for (int round = 0; round < 3; ++round) {
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) {
            areas.ms.push_back(timed([&] { area.SSCommand11[i]->setValue(true); }));
            byArea[i].push_back(areas.ms.back());
        }
    }
    for (int round = 0; round < 5; ++round) {
        area.SSCommand11[round % 2 == 0 ? 0 : 13]->setValue(true);
        settle();
        scanned.ms.push_back(timed([&] { area.SSCommand11[12]->setValue(true); }));
        // Back from the catalogue screen as its close box does.
        if (QWidget* catalogue = area.catalogueScreen())
            catalogue->close();
        settle();
        area.activate();
        settle();
    }

    area.SSCommand11[2]->setValue(true);
    settle();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 23; ++i)
            plainSelect.ms.push_back(timed([&] { area.SSCommand14[i]->setValue(true); }));
    }
    area.SSOption3->setValue(true);
    settle();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 23; ++i)
            viewSelect.ms.push_back(timed([&] { area.SSCommand14[i]->setValue(true); }));
    }
    for (int round = 0; round < 4; ++round) {
        for (SSOption* view : {area.SSOption4, area.SSOption5, area.SSOption6, area.SSOption2, area.SSOption7,
                               area.SSOption3})
            views.ms.push_back(timed([&] { view->setValue(true); }));
    }
    for (int i = 0; i < 20; ++i) {
        area.SSCommand14[i]->setValue(true);
        settle();
        QTextCursor typing(area.Rtext3->document());
        typing.insertText(QStringLiteral("Reviewed. "));
        saves.ms.push_back(timed([&] { area.SSCommand6->setValue(true); }));
    }

    std::printf("Action Area steps, offscreen, from the press to the repaint done (ms)\n");
    std::printf("%-40s %7s %8s %8s %8s\n", "step", "samples", "median", "90th", "worst");
    bool within = true;
    for (const Series* s : {&areas, &scanned, &plainSelect, &viewSelect, &views, &saves}) {
        const double median = Bench::percentile(s->ms, 0.5);
        const double p90 = Bench::percentile(s->ms, 0.9);
        const double worst = Bench::percentile(s->ms, 1.0);
        const bool isScanned = s == &scanned;
        const bool ok = median < (isScanned ? 33 : 16) && p90 < (isScanned ? 50 : 33);
        within = within && ok;
        std::printf("%-40s %7zu %8.1f %8.1f %8.1f%s\n", s->name, s->ms.size(), median, p90, worst,
                    ok ? "" : "  ** over target **");
    }
    std::printf("area switch by area, median ms:");
    for (const auto& [index, times] : byArea)
        std::printf(" %d: %.1f", index, Bench::percentile(times, 0.5));
    std::printf("\n");
    std::printf("targets: median under 16 ms, 90th percentile under 33 ms (Scanned Docs. one frame more)%s\n",
                within ? "" : "; not all met");
    std::fflush(stdout);
    // Closing the Action Area would ask and save; the figures are taken.
    std::_Exit(0);
}
