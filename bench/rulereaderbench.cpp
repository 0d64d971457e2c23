// Times the Security Rule reader on its largest section, the whole rule (PR0.Fl1 of the
// built program folder; while that file does not exist, about 250 KB of generated
// formatted text): choosing the section, a search for a word it does not hold, and
// opening the print options panel on it. Each figure is the median of several runs of
// the reader's own handlers, offscreen, set against what Qt itself takes for the same
// work on the same text in the same run:
//   load     against QTextDocument::setHtml() of the same document,
//   search   against a case-blind QString::indexOf() over its plain text,
//   preview  against QTextDocument's own page layout at the same page size and margins.
// Targets on a build with optimisation: load under 0.5 s, search under 0.1 s, preview
// under 2 s, under 300 MB peak memory.
//
// Usage: rulereaderbench [program folder]   (default: the folder above bench/)

#include "BenchSupport.h"

#include "common/Hinfo1.h"
#include "common/ScreenNavigation.h"
#include "infoscreens/ui/PrivRule.h"
#include "platform/printing/PrintPreview.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;
const QString kAbsentWord = QStringLiteral("zygomorphic");

// A rule-like document of about 250 KB of RTF: headings, justified paragraphs with
// bold, italic and underlined runs, indented lists.
QByteArray generatedRule()
{
    static const char* const words[] = {
        "covered",    "entity",  "must",     "implement", "policies",     "and",       "procedures", "to",
        "prevent",    "detect",  "contain",  "correct",   "security",     "violations", "electronic", "protected",
        "health",     "information", "the",  "standard",  "requires",     "a",         "risk",       "analysis",
        "workforce",  "access",  "audit",    "controls",  "integrity",    "transmission", "of",      "comment"};
    QRandomGenerator random(164);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                     "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}\r\n";
    for (int section = 1; out.size() < 250 * 1024; ++section) {
        out += "\\pard\\sb240\\sa120\\f1\\fs28\\b\\cf1 Section " + QByteArray::number(section) +
               ". Comments and responses\\b0\\cf0\\par\r\n";
        for (int para = 0; para < 6; ++para) {
            const bool listItem = para == 5;
            out += listItem ? "\\pard\\li720\\fi-360\\sa60\\f0\\fs24 (" + QByteArray::number(para) + ")\\tab "
                            : QByteArray("\\pard\\qj\\sa120\\f0\\fs24 ");
            const int count = int(random.bounded(60, 110));
            for (int w = 0; w < count; ++w) {
                const int style = int(random.bounded(30));
                if (style == 0)
                    out += "\\b ";
                else if (style == 1)
                    out += "\\i ";
                else if (style == 2)
                    out += "\\ul ";
                out += words[random.bounded(int(std::size(words)))];
                if (style <= 2)
                    out += "\\b0\\i0\\ulnone";
                out += ' ';
            }
            out += "\\par\r\n";
        }
    }
    return out + "}\r\n";
}

double megabytesPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds of the median of kRuns runs; prepare runs before each, untimed.
double timed(const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    return median(seconds);
}

// The search's end-of-document message, answered at once.
class QuietPrompts : public PromptService
{
public:
    int shown = 0;
    PromptAnswer message(const Prompt&) override
    {
        ++shown;
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// The Action Area's side of the hand-over: nothing to hand over to.
class NoActionArea : public ScreenNavigation
{
public:
    QRect actionAreaGeometry() const override { return {0, 0, 1001, 740}; }
    bool actionAreaVisible() const override { return false; }
    bool actionAreaMaximised() const override { return false; }
    void hideActionArea() override {}
    void returnToActionArea(const QPoint&) override {}
    void runBackupDialog(QWidget*) override {}
    void runAboutBox(QWidget*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    installFontSubstitutions();

    const QString programFolder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    QFile shipped(QDir(programFolder).filePath(QStringLiteral("PR0.Fl1")));
    QByteArray rule;
    QString source;
    if (shipped.open(QIODevice::ReadOnly)) {
        rule = shipped.readAll();
        source = QDir::cleanPath(shipped.fileName());
    } else {
        rule = generatedRule();
        source = QStringLiteral("generated (no PR0.Fl1 in %1)").arg(QDir::cleanPath(programFolder));
    }
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("PR0.Fl1")));
    if (!dir.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(rule) != rule.size()) {
        std::fprintf(stderr, "cannot write the section into a temporary program folder\n");
        return 1;
    }
    copy.close();

    ResetHinfo1();
    HINFO1().WindowMode = 9;
    QuietPrompts prompts;
    Seams seams;
    seams.prompts = &prompts;
    NoActionArea navigation;
    auto* reader = new PrivRule(ProgramFolder(dir.path()), seams, navigation);
    reader->Show();

    // Choosing the section: the reader's whole load, cover and all.
    const double load = timed([] {}, [&] { reader->SSOption1[0]->click(); });
    const qsizetype characters = reader->RText2->text().size();

    // A word the rule does not hold: the search runs to the end of the section.
    reader->SSCommand5->click();
    reader->Text1->setText(kAbsentWord);
    const int promptsBefore = prompts.shown;
    const double search = timed([&] { reader->FindStart = 0; }, [&] { reader->Command5->click(); });
    const bool searchedToTheEnd = prompts.shown - promptsBefore == kRuns && reader->FindPos == -1;
    reader->Command6->click();

    // The whole section into the preview, as "&Print Options" builds it.
    PrintOptionsPanel* panel = reader->SSPanel80;
    reader->RText2->setSelStart(0);
    const double preview = timed([&] { panel->SSCommand80[2]->click(); }, [&] { reader->SSCommand4->click(); });
    const int pages = panel->VSP1->document().PageCount();

    // Qt's own work on the same text.
    const QString html = reader->RText2->toHtml();
    const QString plain = reader->RText2->text();
    const double htmlLoad = timed([] {}, [&] {
        QTextDocument doc;
        doc.setHtml(html);
    });
    const double scan = timed([] {}, [&] {
        volatile qsizetype at = plain.indexOf(kAbsentWord, 0, Qt::CaseInsensitive);
        (void)at;
    });
    const double qtLayout = timed([] {}, [&] {
        QTextDocument doc;
        doc.setHtml(html);
        // Letter less the reader's margins, in points (twips / 20).
        const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Point);
        doc.setPageSize(letter);
        doc.setDocumentMargin(0);
        QTextFrameFormat frame = doc.rootFrame()->frameFormat();
        frame.setLeftMargin(350 / 20.0);
        frame.setRightMargin(350 / 20.0);
        frame.setTopMargin(300 / 20.0);
        frame.setBottomMargin(100 / 20.0);
        doc.rootFrame()->setFrameFormat(frame);
        volatile int count = doc.pageCount();
        (void)count;
    });

    std::printf("section:           %s\n", qPrintable(source));
    std::printf("size:              %.0f KB of RTF, %lld characters of text\n", rule.size() / 1024.0,
                static_cast<long long>(characters));
    std::printf("runs:              median of %d\n", kRuns);
    std::printf("load:              %.3f s (target under 0.5 s); Qt setHtml %.3f s, ratio %.2f\n", load, htmlLoad,
                load / htmlLoad);
    std::printf("search, no match:  %.4f s (target under 0.1 s)%s; Qt indexOf %.5f s, ratio %.1f\n", search,
                searchedToTheEnd ? "" : " NOT TO THE END", scan, search / std::max(scan, 1e-9));
    std::printf("preview:           %.3f s (target under 2 s), %d pages; Qt page layout %.3f s, ratio %.2f\n",
                preview, pages, qtLayout, preview / qtLayout);
    std::printf("peak memory:       %.1f MB (target under 300 MB)\n", megabytesPeak());
    delete reader;
    return searchedToTheEnd && pages > 0 ? 0 : 1;
}
