// Times the spell check of a 50-page formatted document through the Action Area's
// checker, with the correction dialog answered by a script: once for a document without
// a misspelling and once for one with 500. The peer is `hunspell -l -d en_US` on the same
// plain text, a whole process each run, as ours loads the word list each run too. Median
// of 5 each, run alternately. Also auto-correct while typing, per key, in the document
// box holding the same document, against the same typing without auto-correct.
// Targets: the check at most 2 times `hunspell -l`; auto-correct under 1 ms per key.

#include "BenchSupport.h"
#include "common/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/spelling/WordDictionary.h"
#include "spelling/AutoCorrectList.h"
#include "spelling/SpellChecker.h"
#include "spelling/ui/AutoCorrectTyping.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const Words[] = {
    "workforce", "members", "review",   "access",  "rights",    "of",        "systems",  "that",    "hold",
    "protected", "health",  "information", "and",  "the",       "practice",  "keeps",    "a",       "record",
    "every",     "audit",   "incident", "backup",  "device",    "media",     "encryption", "contingency",
    "plan",      "policy",  "procedure", "security", "officer", "training",  "password", "network", "office",
    "patient",   "quarterly", "report",  "risk",   "analysis",  "safeguard", "physical", "technical", "is",
    "to",        "for",     "with",     "on",      "each",      "staff",     "should",   "must",    "be"};

// Misspellings none of the built-in pairs correct, so that each reaches the dialog.
const char* const Misspelled[] = {"securrity", "pasword",  "reveiwed", "incidnet", "backkup", "devise",
                                  "encrypton", "physcal",  "offcer",   "trainning", "netwrok", "patiant",
                                  "quartely",  "reporrt",  "analisys", "safegaurd", "workforse", "recrod",
                                  "polcy",     "procedur", "contingancy", "membres", "sytems",  "informaton"};

// About 50 Letter pages: paragraphs of 60 to 90 words with bold, italic and coloured runs.
QByteArray document(int misspellings, QRandomGenerator& random)
{
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                     "{\\colortbl ;\\red192\\green0\\blue0;}\r\n";
    const int paragraphs = 330;
    int total = 0;
    QList<QList<QByteArray>> text;
    for (int p = 0; p < paragraphs; ++p) {
        QList<QByteArray> words;
        const int count = int(random.bounded(60, 91));
        for (int w = 0; w < count; ++w)
            words.append(Words[random.bounded(int(std::size(Words)))]);
        total += count;
        text.append(words);
    }
    // Misspellings at distinct places.
    QSet<qint64> placed;
    while (placed.size() < misspellings) {
        const int p = int(random.bounded(paragraphs));
        const int w = int(random.bounded(int(text[p].size())));
        const qint64 key = qint64(p) * 1000 + w;
        if (placed.contains(key))
            continue;
        placed.insert(key);
        text[p][w] = Misspelled[random.bounded(int(std::size(Misspelled)))];
    }
    for (const QList<QByteArray>& words : text) {
        out += "\\pard\\sa120\\f0\\fs24 ";
        for (const QByteArray& word : words) {
            const int style = int(random.bounded(30));
            if (style == 0)
                out += "{\\b " + word + "} ";
            else if (style == 1)
                out += "{\\i " + word + "} ";
            else if (style == 2)
                out += "{\\cf1\\f1 " + word + "} ";
            else
                out += word + ' ';
        }
        out += "\\par\r\n";
    }
    Q_UNUSED(total);
    return out + "}\r\n";
}

// Answers each flagged word with Change to a fixed word, as a user picking a suggestion
// would; optionally asks for the suggestions first, as the real dialog does.
class ScriptedDialog : public CorrectionDialog
{
public:
    bool fetchSuggestions = false;
    int asked = 0;
    CorrectionChoice ask(const QString&, const std::function<QStringList()>& suggestions,
                         const std::function<void()>&) override
    {
        ++asked;
        if (fetchSuggestions)
            suggestions();
        return {CorrectionAction::Change, QStringLiteral("fixed")};
    }
};

struct CheckFigures
{
    double ms = 0;
    int asked = 0;
    int changes = 0;
};

// One check as the Action Area runs it: the word list loaded, the box's text checked,
// each correction written into the box word by word.
CheckFigures checkOnce(const QByteArray& rtf, const ProgramFolder& folder, bool fetchSuggestions)
{
    RichTextBox box;
    box.setTextRTF(rtf);
    ScriptedDialog dialog;
    dialog.fetchSuggestions = fetchSuggestions;
    QElapsedTimer timer;
    timer.start();
    HunspellDictionary dictionary;
    SpellChecker checker(folder, dictionary, nullptr);
    checker.setDialog(&dialog);
    for (const AutoCorrectPair& p : AutoCorrectPairs)
        checker.AddAutoCorrect(QString::fromLatin1(p.from), QString::fromLatin1(p.to));
    checker.setSpellText(box.text());
    const QList<SpellEdit>& edits = checker.edits();
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        box.setSelStart(it->start);
        box.setSelLength(it->length);
        box.setSelText(it->replacement);
    }
    CheckFigures f;
    f.ms = timer.nsecsElapsed() / 1e6;
    f.asked = dialog.asked;
    f.changes = checker.ChangeCount;
    return f;
}

double hunspellOnce(const QString& hunspell, const QString& file, int* flagged)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(hunspell, {QStringLiteral("-l"), QStringLiteral("-d"), QStringLiteral("en_US"), file});
    process.waitForFinished(-1);
    const double ms = timer.nsecsElapsed() / 1e6;
    *flagged = int(process.readAllStandardOutput().count('\n'));
    return ms;
}

double median(std::vector<double> v)
{
    return Bench::percentile(std::move(v), 0.5);
}

// Types text at the end of the box, key by key, and gives the mean time per key in ms.
double typingPerKey(const QByteArray& rtf, const ProgramFolder& folder, bool autoCorrect, int* corrected)
{
    RichTextBox box;
    box.setTextRTF(rtf);
    box.moveCursor(QTextCursor::End);
    HunspellDictionary dictionary;
    SpellChecker checker(folder, dictionary, nullptr);
    for (const AutoCorrectPair& p : AutoCorrectPairs)
        checker.AddAutoCorrect(QString::fromLatin1(p.from), QString::fromLatin1(p.to));
    AutoCorrectTyping typing(checker);
    if (autoCorrect)
        typing.follow(&box);
    const QString typed =
        QStringLiteral("the review of teh plan is done and their are three items left for i to check. ").repeated(25);
    QElapsedTimer timer;
    timer.start();
    for (QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    const double ms = timer.nsecsElapsed() / 1e6 / double(typed.size());
    *corrected = int(box.toPlainText().count(QStringLiteral("teh")));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir tmp;
    Bench::useOffscreenScreen(tmp.path());
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    const ProgramFolder folder(tmp.path());
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));

    std::printf("Spell check of a 50-page formatted document (median of 5, milliseconds)\n");
    for (const int misspellings : {0, 500}) {
        QRandomGenerator random(5050 + misspellings);
        const QByteArray rtf = document(misspellings, random);
        RichTextBox probe;
        probe.setTextRTF(rtf);
        const QString plainFile = tmp.filePath(QStringLiteral("plain%1.txt").arg(misspellings));
        {
            QFile f(plainFile);
            f.open(QIODevice::WriteOnly);
            f.write(probe.text().toUtf8());
        }
        std::vector<double> ours, withSuggestions, peer;
        CheckFigures last;
        int flagged = -1;
        for (int run = 0; run < 5; ++run) {
            last = checkOnce(rtf, folder, false);
            ours.push_back(last.ms);
            if (!hunspell.isEmpty())
                peer.push_back(hunspellOnce(hunspell, plainFile, &flagged));
        }
        for (int run = 0; run < 3; ++run)
            withSuggestions.push_back(checkOnce(rtf, folder, true).ms);
        const int words = int(wordsOf(probe.text()).size());
        std::printf("  %3d misspellings, %d words, %d pages of text: checker %.1f ms (%d dialogs, %d changes)",
                    misspellings, words, words / 500, median(ours), last.asked, last.changes);
        if (!peer.empty())
            std::printf("; hunspell -l %.1f ms (%d flagged); ratio %.2f", median(peer), flagged,
                        median(ours) / median(peer));
        else
            std::printf("; hunspell not installed, no ratio");
        std::printf("\n      with the dialog fetching suggestions as the real one does: %.1f ms (median of 3)\n",
                    median(withSuggestions));
    }

    QRandomGenerator random(72);
    const QByteArray rtf = document(0, random);
    int left = 0;
    std::vector<double> on, off;
    for (int run = 0; run < 3; ++run) {
        on.push_back(typingPerKey(rtf, folder, true, &left));
        int dummy = 0;
        off.push_back(typingPerKey(rtf, folder, false, &dummy));
    }
    std::printf("Typing at the end of the same document: %.3f ms per key with auto-correct, %.3f ms without"
                " (%d uncorrected \"teh\" left)\n",
                median(on), median(off), left);
    std::printf("Peak memory: %.1f MB\n", Bench::peakMegabytes());
    return 0;
}
