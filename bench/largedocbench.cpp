// Large documents against the screen: how the RTF reader grows with the number of
// paragraphs, how soon the document box, loading progressively, shows the first page of a
// 20 MB document of 500,000 paragraphs and answers a key, how long the whole load takes
// and how long input waits meanwhile, and how long the Action Area takes to enter "Risk
// Analysis Worksheets" when all 42 worksheets are such documents.
//
// Targets on a build with optimisation: the reading's and the whole load's time per
// paragraph the same at 500,000 paragraphs as at 62,500 (within 1.5 times); the first page
// shown and a key answered within 2 s; area 7 entered in under 100 ms. Each figure is set
// against a named peer measured in the same run.

#include "ScreenBench.h"
#include "app/ui/WorkArea1.h"
#include "common/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// A document of the given number of paragraphs of about 42 bytes each: 500,000 make
// 20 MB.
QByteArray document(int paragraphs, bool textFirst = true)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                     "\\pard\\f0\\fs24 ";
    out.reserve(qsizetype(paragraphs) * 43 + 256);
    for (int i = 0; i < paragraphs; ++i) {
        if (textFirst || i == paragraphs - 1)
            out += "Threat " + QByteArray::number(1000000 + i) + " reviewed with the practice.\\par\r\n";
        else
            out += "                                    \\par\r\n";
    }
    out += "}";
    return out;
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e9;
}

double median(int repeats, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        times.push_back(seconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The box on screen: the time from the load until the first page is painted and a key
// pressed in it has been handled.
double untilAnswering(QTextEdit& box, const std::function<void()>& load, int key = Qt::Key_PageDown,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return seconds([&] {
        load();
        QApplication::processEvents();
        (void)box.viewport()->grab();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&box, &release);
        QApplication::processEvents();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Bench::useOffscreenScreen(dir.path());
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    installFontSubstitutions();
    // "reader", "box" or "area" runs that part alone.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto runs = [&](const char* part) { return only.isEmpty() || only == QLatin1String(part); };

    // ---- The reader against the number of paragraphs, each size beside Qt building the
    // same paragraphs from plain text: the document's own structure grows a little faster
    // than linearly on a large document, so the ratio to the peer is what shows whether
    // the reader adds growth of its own. The best of 3 runs, since other work on the
    // machine only ever adds time.
    if (runs("reader")) {
        std::printf("reading into a document (no layout), best of 3, against the peer, Qt's "
                    "QTextDocument::setPlainText of the same paragraphs:\n");
        double first = 0;
        double last = 0;
        double firstRatio = 0;
        double lastRatio = 0;
        for (int n : {62500, 125000, 250000, 500000}) {
            const QByteArray rtf = document(n);
            QString plain;
            {
                QTextDocument built;
                RtfReader::read(rtf, built);
                plain = built.toPlainText();
            }
            double ours = 1e9;
            double peer = 1e9;
            for (int i = 0; i < 3; ++i) {
                QTextDocument a;
                ours = std::min(ours, seconds([&] { RtfReader::read(rtf, a); }));
                QTextDocument b;
                peer = std::min(peer, seconds([&] { b.setPlainText(plain); }));
            }
            const double per = ours / n * 1e6;
            if (first == 0) {
                first = per;
                firstRatio = ours / peer;
            }
            last = per;
            lastRatio = ours / peer;
            std::printf("  %7d paragraphs, %5.1f MB: %6.3f s, %5.2f us a paragraph; peer %6.3f s; ours / peer = "
                        "%.2f\n",
                        n, double(rtf.size()) / (1024.0 * 1024.0), ours, per, peer, ours / peer);
        }
        std::printf("  time a paragraph at 500,000 / at 62,500 = %.2f; the same for ours / peer = %.2f "
                    "(target under 1.5)%s\n",
                    last / first, lastRatio / firstRatio, lastRatio / firstRatio < 1.5 ? "" : "  ** over target **");
        // Empty paragraphs, the cheapest to write and the dearest to read.
        QByteArray pars = "{\\rtf1 ";
        for (int i = 0; i < 1250000; ++i)
            pars += "\\par";
        pars += "}";
        QTextDocument doc;
        const double t = seconds([&] { RtfReader::read(pars, doc); });
        QTextDocument peerDoc;
        const QString breaks(1250000, u'\n');
        const double peer = seconds([&] { peerDoc.setPlainText(breaks); });
        std::printf("  1,250,000 empty paragraphs (%.1f MB): %.2f s; peer, setPlainText of as many line breaks, "
                    "%.2f s; ours / peer = %.2f; 12,500,000 (the 64 MB bound allows that many) would take about "
                    "%.0f s\n",
                    double(pars.size()) / (1024.0 * 1024.0), t, peer, t / peer, t * 10);
    }

    // ---- The document box on screen, loading progressively, against Qt's QTextEdit
    // loading the same text whole.
    const ProgramFolder folder(dir.path());
    const QByteArray big = document(500000);
    if (!writeFile(dir.filePath(QStringLiteral("Wksht0.Fil")), big))
        return 1;
    if (runs("box")) {
        std::printf("\nthe document box, 800 x 600 on screen, loading progressively (target for 500,000 paragraphs, "
                    "%.1f MB: the first page shown and a key answered under 2 s):\n"
                    "  first: from loadFile to the first page shown and Page Down answered; whole: until the last "
                    "slice is in;\n  wait: how long the window went without handling events meanwhile; peer: "
                    "Qt's QTextEdit::setPlainText of the same text, to the first page shown and Page Down answered\n",
                    double(big.size()) / (1024.0 * 1024.0));
        double firstPer = 0;
        double lastPer = 0;
        for (int n : {62500, 125000, 250000, 500000}) {
            const QByteArray rtf = n == 500000 ? big : document(n);
            const QString name = QStringLiteral("Box%1.Fil").arg(n);
            if (!writeFile(dir.filePath(name), rtf))
                return 1;
            QString plain;
            {
                QTextDocument built;
                RtfReader::read(rtf, built);
                plain = built.toPlainText();
            }
            double first = 0;
            double whole = 0;
            std::vector<double> waits;
            bool same = false;
            {
                RichTextBox box;
                box.setProgressiveLoad(true);
                box.resize(800, 600);
                box.show();
                QApplication::processEvents();
                QElapsedTimer all;
                all.start();
                first = untilAnswering(box, [&] { box.loadFile(folder, name); });
                while (box.loading())
                    waits.push_back(seconds([] { QApplication::processEvents(); }));
                whole = double(all.nsecsElapsed()) / 1e9;
                same = box.text() == plain;
            }
            double peer = 0;
            {
                QTextEdit box;
                box.resize(800, 600);
                box.show();
                QApplication::processEvents();
                peer = untilAnswering(box, [&] { box.setPlainText(plain); });
            }
            const double per = whole / n * 1e6;
            if (firstPer == 0)
                firstPer = per;
            lastPer = per;
            std::printf("  %7d paragraphs: first %.3f s%s; whole %.2f s (%.2f us a paragraph), wait median %.0f ms, "
                        "99%% %.0f ms, longest %.0f ms%s; peer %.2f s; first / peer = %.3f\n",
                        n, first, n == 500000 ? (first < 2.0 ? "" : "  ** over target **") : "", whole, per,
                        Bench::percentile(waits, 0.5) * 1000, Bench::percentile(waits, 0.99) * 1000,
                        Bench::percentile(waits, 1.0) * 1000, same ? "" : "  ** text differs **", peer,
                        first / peer);
        }
        std::printf("  whole load, time a paragraph at 500,000 / at 62,500 = %.2f (target under 1.5)%s\n",
                    lastPer / firstPer, lastPer / firstPer < 1.5 ? "" : "  ** over target **");
        // Ctrl+End at once needs the whole document: the rest goes in and is laid out from
        // the top again.
        {
            RichTextBox box;
            box.setProgressiveLoad(true);
            box.resize(800, 600);
            box.show();
            QApplication::processEvents();
            const double toEnd = untilAnswering(
                box, [&] { box.loadFile(folder, u"Wksht0.Fil"); }, Qt::Key_End, Qt::ControlModifier);
            const bool atEnd = box.textCursor().atEnd();
            const double rest = seconds([&] { (void)box.document()->size(); });
            std::printf("  500,000 paragraphs, Ctrl+End pressed at once: answered in %.2f s%s; the rest of the "
                        "layout forced after it %.2f s\n",
                        toEnd, atEnd ? "" : "  ** not at the end **", rest);
        }
        // The most paragraphs a file the program opens can hold: the first page only.
        {
            QByteArray pars = "{\\rtf1 ";
            pars.reserve(12500000 * 4 + 16);
            for (int i = 0; i < 12500000; ++i)
                pars += "\\par";
            pars += "}";
            if (!writeFile(dir.filePath(QStringLiteral("Pars.Fil")), pars))
                return 1;
            pars.clear();
            RichTextBox box;
            box.setProgressiveLoad(true);
            box.resize(800, 600);
            box.show();
            QApplication::processEvents();
            const double first = untilAnswering(box, [&] { box.loadFile(folder, u"Pars.Fil"); });
            std::printf("  12,500,000 empty paragraphs (%.0f MB): first page shown and Page Down answered in %.2f s\n",
                        double(QFileInfo(dir.filePath(QStringLiteral("Pars.Fil"))).size()) / (1024.0 * 1024.0),
                        first);
        }
    }

    // ---- Entering the worksheets: 42 documents of 20 MB (hard links to one file).
    if (!runs("area"))
        return 0;
    for (int k = 1; k < 42; ++k) {
        const QString path = dir.filePath(QStringLiteral("Wksht%1.Fil").arg(k));
        if (::link(QFile::encodeName(dir.filePath(QStringLiteral("Wksht0.Fil"))).constData(),
                   QFile::encodeName(path).constData()) != 0 &&
            !writeFile(path, big))
            return 1;
    }
    Bench::ShownActionArea shown(folder);
    WorkArea1& area = shown.area;
    std::printf("\nentering \"Risk Analysis Worksheets\" with 42 such worksheets:\n");
    std::vector<double> entries;
    for (int i = 0; i < 7; ++i) {
        area.SSCommand11[0]->setValue(true);
        QApplication::processEvents();
        entries.push_back(seconds([&] {
            area.SSCommand11[7]->setValue(true);
            QApplication::processEvents();
        }));
    }
    const double enter = Bench::percentile(entries, 0.5);
    const double probeOne = median(3, [&] { (void)RichTextBox::fileHasText(folder, u"Wksht5.Fil"); });
    RichTextBox hidden;
    const double wholeOne =
        seconds([&] { (void)(hidden.loadFile(folder, u"Wksht5.Fil") && !hidden.text().trimmed().isEmpty()); });
    std::printf("  area 7 entered: median %.1f ms of 7 (target under 100 ms)%s\n", enter * 1000,
                enter < 0.1 ? "" : "  ** over target **");
    std::printf("  the content probe of one worksheet: %.2f ms\n", probeOne * 1000);
    std::printf("  peer, loading one whole into a hidden box to test its text: %.2f s, so %.0f s for 42; "
                "probe / peer = %.5f\n",
                wholeOne, wholeOne * 42, probeOne / wholeOne);

    // The worst case of the probe: text only in the last paragraph, read to the end.
    const QByteArray late = document(500000, false);
    if (!writeFile(dir.filePath(QStringLiteral("Late.Fil")), late))
        return 1;
    const double probeLate = median(3, [&] { (void)RichTextBox::fileHasText(folder, u"Late.Fil"); });
    std::printf("  the probe of a 20 MB worksheet whose only text is at its end: %.1f ms\n", probeLate * 1000);
    return 0;
}
