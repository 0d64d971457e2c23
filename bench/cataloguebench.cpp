// Times the scanned-document catalogue on a large catalogue.
//
// Entries: a catalogue of 5,000 entries; the median time of saving one more entry
// (CatalogueEntries::SaveNewEntry, both files through the safe-write path) and of loading
// the list into the View Screen's list box, each against a bare peer on the same files:
// QSaveFile rewriting the two files' bytes, and QFile reading the list file into the same
// list box. Targets: save under 50 ms, list under 0.3 s.
//
// Peak memory for the whole run is printed last.

#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueFiles.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double megabytesPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

class NoPrompts : public PromptService
{
public:
    PromptAnswer message(const Prompt&) override { return PromptAnswer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
};

QString titleOf(int i)
{
    static const char* const kinds[] = {"Lease",  "Business Associate Agreement", "Insurance", "Audit report",
                                        "Policy", "Training certificate",         "Invoice",   "Contract"};
    return QStringLiteral("%1 %2").arg(QLatin1String(kinds[i % 8])).arg(i);
}

// A catalogue of n entries at records 2 to n + 1, written as the catalogue writes them.
void buildCatalogue(const ProgramFolder& folder, int n)
{
    QByteArray entries(CatalogueFiles::EntryLength, '\0');
    QByteArray list(CatalogueFiles::ListTextLength, '\0');
    for (int i = 0; i < n; ++i) {
        const int record = i + 2;
        const QString path = QStringLiteral("/home/office/scans/page%1.jpg").arg(i);
        entries +=
            CatalogueFiles::DocImageRecord::fromFields(titleOf(i), QStringLiteral("May 2004"), path)->bytes();
        QByteArray text;
        RecordCodec::encodeString(CatalogueFiles::newEntryText(titleOf(i), record),
                                  CatalogueFiles::ListTextLength, &text);
        list += text;
    }
    folder.writeAll(CatalogueFiles::Entries, entries);
    folder.writeAll(CatalogueFiles::ListTexts, list);
}

void entriesBench()
{
    constexpr int kEntries = 5000;
    constexpr int kRuns = 21;
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    buildCatalogue(folder, kEntries);
    NoPrompts prompts;
    CatalogueEntries entries(folder, &prompts);

    std::vector<double> saves, bareSaves, lists, bareLists;
    QElapsedTimer timer;
    for (int run = 0; run < kRuns; ++run) {
        timer.start();
        const auto outcome = entries.SaveNewEntry(
            {QStringLiteral("Scanned page %1").arg(run), QStringLiteral("June 2004"), true});
        saves.push_back(timer.nsecsElapsed() / 1e6);
        if (outcome != CatalogueEntries::Outcome::Saved) {
            std::printf("save FAILED\n");
            return;
        }

        // The peer: the same two files' bytes rewritten whole through QSaveFile.
        const auto entryBytes = folder.readAll(CatalogueFiles::Entries);
        const auto listBytes = folder.readAll(CatalogueFiles::ListTexts);
        timer.restart();
        for (const auto& [name, bytes] : {std::pair{CatalogueFiles::Entries, *entryBytes},
                                          std::pair{CatalogueFiles::ListTexts, *listBytes}}) {
            QSaveFile file(folder.resolve(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.commit();
        }
        bareSaves.push_back(timer.nsecsElapsed() / 1e6);
    }

    QListWidget list;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        list.clear();
        list.addItems(entries.LoadEntryList());
        lists.push_back(timer.nsecsElapsed() / 1e6);

        // The peer: the list file read whole and its texts put in the same list box.
        timer.restart();
        QFile file(folder.resolve(CatalogueFiles::ListTexts));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QStringList texts;
        for (qsizetype at = 0; at + 2 <= bytes.size(); at += CatalogueFiles::ListTextLength) {
            const int n = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
            if (n > 0)
                texts.append(QString::fromLatin1(bytes.mid(at + 2, n)));
        }
        list.clear();
        list.addItems(texts);
        bareLists.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("entries in the catalogue:  %d (+%d saved)\n", kEntries, kRuns);
    std::printf(
        "save an entry, median:     %.2f ms (target under 50 ms); bare QSaveFile of both files %.2f ms, "
        "ratio %.2f\n",
        median(saves), median(bareSaves), median(saves) / median(bareSaves));
    std::printf(
        "load the list, median:     %.2f ms (target under 300 ms); bare read and fill %.2f ms, ratio %.2f\n",
        median(lists), median(bareLists), median(lists) / median(bareLists));
    std::printf("lines listed:              %d\n", int(list.count()));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ResetHinfo1();

    std::printf("== Catalogue entries\n");
    entriesBench();

    std::printf("peak memory:               %.1f MB (targets: under 100 MB for the entries)\n",
                megabytesPeak());
    return 0;
}
