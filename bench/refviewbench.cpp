// Times the Action Area's document panel switching among its six views of a
// specification (the reference views "Implementation specification", "References in
// Rule" and "Additional Information", and the documents "Action Taken", "Comments/Notes"
// and "Policies & Procedures/Plan") over all 47 entries, offscreen. A switch is timed
// from the option's press to the document box repainted. The peer, in the same run, is
// a bare QTextEdit of the same size given the same view's plain text with setPlainText()
// and repainted, or for a document the box's rich text with setHtml(): what any Qt
// program pays at least to show that text.
// Targets: median under 16 ms (one frame), worst under 50 ms.
//
// Usage: refviewbench [program folder]   (default: the folder above bench/); the shipped
// reference files are taken from there, the user's documents are generated.

#include "BenchSupport.h"

#include "app/ui/WorkArea1.h"
#include "common/Hinfo1.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "standards/SpecTable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Number of full passes over every group, entry and enabled view; all passes go into the same
// lists, so with 3 passes each switch is sampled three times.
constexpr int kRounds = 3;

// Reference files copied from the program folder into the temporary folder the area reads; each
// one that cannot be read or written is reported and counted, and any count above zero makes the
// exit code 1.
const char* const kShipped[] = {"RefRA1.Dat",  "RefRM1.Dat",  "RefSC1.Dat",  "RefTM1.Dat", "RefAA1.Dat",
                                "RefAE1.Dat",  "RefEV1.Dat",  "RefFS1.Dat",  "RefWU1.Dat", "RefAuditC.Dat",
                                "RefEnc1.Dat", "OrgReq1.Dat", "OrgRef2.Dat", "PPReq1.Dat", "Addtl45.dat"};

// A user's document of about two pages: a heading and paragraphs with a few bold and
// italic runs, as a policy typed into the program looks.
QByteArray generatedDocument(int seed)
{
    // Words are drawn uniformly with random.bounded(std::size(words)), so adding a word changes
    // every generated document after the first draw that reaches it.
    static const char* const words[] = {"the",      "practice", "reviews",   "access",   "logs",
                                        "every",    "month",    "security",  "official", "records",
                                        "findings", "and",      "workforce", "training", "password",
                                        "backup",   "of",       "patient"};
    // Seeded from the caller's number, so the same seed gives the same document on every run; main
    // passes n * 3 + stem[0], e.g. n = 2 gives 71 for Action, 73 for Comment and 86 for Policy.
    QRandomGenerator random{quint32(seed)};
    // Single-font table (f0) and a bold heading at fs28, which RTF counts in half-points, so 14
    // pt; the body paragraphs below use fs24, 12 pt.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
                     "\\pard\\sa120\\f0\\fs28\\b Policy and procedure " +
                     QByteArray::number(seed) + "\\b0\\par\r\n";
    for (int para = 0; para < 14; ++para) {
        out += "\\pard\\sa120\\fs24 ";
        // bounded(50, 90) excludes its upper bound, so a paragraph has 50 to 89 words, and 14 of
        // them make roughly two pages.
        const int count = int(random.bounded(50, 90));
        for (int w = 0; w < count; ++w) {
            // Values 0 to 24: 0 makes the word bold and 1 makes it italic, so about 2 words in 25
            // are styled; \b0\i0 after a styled word keeps the style from running on.
            const int style = int(random.bounded(25));
            if (style == 0)
                out += "\\b ";
            else if (style == 1)
                out += "\\i ";
            out += words[random.bounded(int(std::size(words)))];
            if (style <= 1)
                out += "\\b0\\i0";
            out += ' ';
        }
        out += "\\par\r\n";
    }
    // Closes the outer group opened by {\rtf1 in the header.
    return out + "}\r\n";
}

// True only when the file opens and every byte is written; a short write counts as a failure.
bool put(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Stands in for the program's prompts: every message is answered Ok and counted, every input
// request gets no value; a counted message is reported as unexpected and makes the exit code 1.
class QuietPrompts : public PromptService
{
public:
    int shown = 0;
    PromptAnswer message(const Prompt&) override
    {
        ++shown;
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

struct Figures
{
    double median = 0, p90 = 0, worst = 0;
    std::size_t count = 0;
};

// Median, 90th percentile and worst all come from Bench::percentile over the same list, the worst
// being the 1.0 percentile.
Figures figures(const std::vector<double>& ms)
{
    Figures f;
    f.count = ms.size();
    f.median = Bench::percentile(ms, 0.5);
    f.p90 = Bench::percentile(ms, 0.9);
    f.worst = Bench::percentile(ms, 1.0);
    return f;
}

void print(const char* what, const Figures& f)
{
    std::printf("%-22s median %6.2f ms, 90th %6.2f ms, worst %6.2f ms  (%zu switches)\n", what, f.median,
                f.p90, f.worst, f.count);
}

} // namespace

int main(int argc, char** argv)
{
    // The temporary folder is made before the QApplication and given to Bench::useOffscreenScreen;
    // it also becomes the program folder the area reads.
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    Bench::useOffscreenScreen(tmp.path());
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    installFontSubstitutions();

    // A first argument replaces the built program folder as the source of the shipped files.
    const QDir program(argc > 1 ? QString::fromLocal8Bit(argv[1]) : Bench::builtProgramFolder());
    int missing = 0;
    for (const char* name : kShipped) {
        QFile f(program.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::ReadOnly) || !put(dir, QString::fromLatin1(name), f.readAll())) {
            std::fprintf(stderr, "no shipped %s in %s\n", name, qPrintable(QDir::cleanPath(program.path())));
            ++missing;
        }
    }
    // Three generated documents per entry, Action, Comment and Policy n.Fil; unlike a missing
    // shipped file, a failed write here ends the run at once with 1.
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        for (const char* stem : {"Action", "Comment", "Policy"}) {
            if (!put(dir, QStringLiteral("%1%2.Fil").arg(QLatin1String(stem)).arg(n),
                     generatedDocument(n * 3 + stem[0])))
                return 1;
        }
    }

    // The shared Hinfo1 state is reset and its WindowMode set before WorkArea1 is built, so the
    // area starts from the same state on every run.
    ResetHinfo1();
    HINFO1().WindowMode = 9;
    QuietPrompts prompts;
    Seams seams;
    seams.prompts = &prompts;
    QWidget start;
    start.setGeometry(11, 22, 1001, 740);
    start.show();
    // The area reads the temporary folder, so it sees the copied reference files and the generated
    // documents; the callback does nothing.
    WorkArea1 area(ProgramFolder(dir.path()), seams, &start, [] {});
    area.Show();

    // The peer takes the document box's font and size so that both wrap the text into the same
    // width.
    QTextEdit peer;
    peer.setFont(area.Rtext3->font());
    peer.resize(area.Rtext3->size());
    peer.show();

    std::vector<double> references, documents, peerReferences, peerDocuments;
    std::vector<std::pair<double, QString>> slowest;
    // The first three are the reference views and the last three the documents; the v < 3 tests
    // below rely on this order.
    SSOption* const views[6] = {area.SSOption6, area.SSOption2, area.SSOption7,
                                area.SSOption3, area.SSOption4, area.SSOption5};
    for (int round = 0; round < kRounds; ++round) {
        for (const SpecGroup& group : SpecTable::groups()) {
            // SSCommand11 is indexed by the group's AreaIndex; the entry's button then comes from
            // the array that AreaIndex selects, SSCommand13 for any index not listed.
            area.SSCommand11[std::size_t(group.AreaIndex)]->setValue(true);
            for (int i = 0; i < group.count; ++i) {
                SSCommand* entry = group.AreaIndex == 2   ? area.SSCommand14[std::size_t(i)]
                                   : group.AreaIndex == 3 ? area.SSCommand17[std::size_t(i)]
                                   : group.AreaIndex == 4 ? area.SSCommand16[std::size_t(i)]
                                   : group.AreaIndex == 5 ? area.SSCommand15[std::size_t(i)]
                                                          : area.SSCommand13[std::size_t(i)];
                entry->setValue(true);
                // Events from choosing the entry are handled before the clock starts, so only the
                // view switch is timed.
                QCoreApplication::processEvents();
                for (int v = 0; v < 6; ++v) {
                    // Disabled views are skipped, so a list can hold fewer than rounds times
                    // entries times three figures.
                    if (!views[v]->isEnabled())
                        continue;
                    QElapsedTimer timer;
                    timer.start();
                    // The timed span is the option's press, a forced repaint of the box's
                    // viewport, then any pending events.
                    views[v]->setValue(true);
                    area.Rtext3->viewport()->repaint();
                    QCoreApplication::processEvents();
                    const double ms = timer.nsecsElapsed() / 1e6;
                    (v < 3 ? references : documents).push_back(ms);
                    // Captions escape & as &&, so the label turns it back into a single & for
                    // printing.
                    slowest.emplace_back(
                        ms, QStringLiteral("round %1, entry %2, %3")
                                .arg(round)
                                .arg(group.SpecGroupBase + i)
                                .arg(views[v]->caption().replace(QStringLiteral("&&"), QStringLiteral("&"))));

                    // The peer shows the same view: the plain text of a reference view,
                    // the rich text (as HTML, read before the clock starts) of a document.
                    const bool reference = v < 3;
                    // The text is taken before the peer's clock starts, so reading it out of the
                    // box is not counted in the peer's figure.
                    const QString text =
                        reference ? area.Rtext3->toPlainText() : area.Rtext3->document()->toHtml();
                    QElapsedTimer bare;
                    bare.start();
                    if (reference)
                        peer.setPlainText(text);
                    else
                        peer.setHtml(text);
                    peer.viewport()->repaint();
                    QCoreApplication::processEvents();
                    (reference ? peerReferences : peerDocuments).push_back(bare.nsecsElapsed() / 1e6);
                }
            }
        }
    }

    std::vector<double> all = references;
    all.insert(all.end(), documents.begin(), documents.end());
    const Figures overall = figures(all);
    const Figures bareReferences = figures(peerReferences);
    const Figures bareDocuments = figures(peerDocuments);
    std::vector<double> peerAll = peerReferences;
    peerAll.insert(peerAll.end(), peerDocuments.begin(), peerDocuments.end());
    const Figures bare = figures(peerAll);
    std::printf("program folder:        %s (%d shipped files missing)\n",
                qPrintable(QDir::cleanPath(program.path())), missing);
    std::printf("rounds:                %d over the 47 entries\n", kRounds);
    print("reference views:", figures(references));
    print("documents:", figures(documents));
    print("all six views:", overall);
    print("peer, references:", bareReferences);
    print("peer, documents:", bareDocuments);
    print("peer, all six:", bare);
    // Each denominator is floored at 1e-6 ms, so a zero peer figure gives a large ratio instead of
    // a division by zero.
    std::printf("ratios to the peer (median / median, worst / worst): references %.2f / %.2f, "
                "documents %.2f / %.2f, all six %.2f / %.2f\n",
                figures(references).median / std::max(bareReferences.median, 1e-6),
                figures(references).worst / std::max(bareReferences.worst, 1e-6),
                figures(documents).median / std::max(bareDocuments.median, 1e-6),
                figures(documents).worst / std::max(bareDocuments.worst, 1e-6),
                overall.median / std::max(bare.median, 1e-6), overall.worst / std::max(bare.worst, 1e-6));
    // The targets are judged on the pooled six views only, not on references and documents apart.
    std::printf("targets:               median under 16 ms: %s; worst under 50 ms: %s\n",
                overall.median < 16 ? "met" : "MISSED", overall.worst < 50 ? "met" : "MISSED");
    // Sorted slowest first; at most five are printed, fewer when fewer switches were timed.
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("slowest switches:     ");
    for (std::size_t k = 0; k < std::min<std::size_t>(5, slowest.size()); ++k)
        std::printf(" %.1f ms (%s);", slowest[k].first, qPrintable(slowest[k].second));
    std::printf("\n");
    std::printf("peak memory:           %.1f MB\n", Bench::peakMegabytes());
    std::printf("unexpected prompts:    %d\n", prompts.shown);
    // The exit code depends only on missing shipped files and prompts shown; a missed timing
    // target still returns 0.
    return missing == 0 && prompts.shown == 0 ? 0 : 1;
}
