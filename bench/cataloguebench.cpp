// Times the scanned-document catalogue on a large catalogue.
//
// Entries: a catalogue of 5,000 entries; the median time of saving one more entry
// (CatalogueEntries::SaveNewEntry, both files through the safe-write path) and of loading
// the list into the View Screen's list box, each against a bare peer on the same files:
// QSaveFile rewriting the two files' bytes, and QFile reading the list file into the same
// list box. Targets: save under 50 ms, list under 0.3 s.
//
// Pictures: 500 generated scanned pages (2550 x 3300 pixels, text-like, half JPEG, half
// TIFF) catalogued; each entry shown in turn in the View Screen (ReadEntry, the picture
// fitted and shown, offscreen), and each file previewed in the picker. Median and total
// time per format, against a bare loop of QImageReader::read() over the same files.
// Targets: ratio at most 1.3; peak under 300 MB, not growing with the entries shown.
//
// Pages: each of the 500 pages rendered one, two and four times to a page and exported to
// PDF, against a bare loop that loads the file and draws it as many times with QPainter
// on a QPdfWriter at 300 dpi. Targets: ratio at most 1.3 for each layout; peak under
// 400 MB, not growing with the pages rendered.
//
// Peak memory is printed after each part. "cataloguebench entries" (or "pictures", or
// "pages") runs one part alone; "cataloguebench pages 100" over 100 pages.

#include "BenchSupport.h"
#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/CataloguePages.h"
#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "common/ScreenNavigation.h"
#include "platform/filelists/FileListBox.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QListWidget>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

double megabytesPeak()
{
    return Bench::peakMegabytes();
}

double median(std::vector<double> values)
{
    return Bench::percentile(std::move(values), 0.5);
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

// ---------------------------------------------------------------- pictures

// 500 unless a count follows the part's name on the command line.
int kPages = 500;
const QSize kPagePixels(2550, 3300); // Letter at 300 dpi

// A page of typed text as a scanner sees it: grey paper, dark lines of words, a heading,
// a signature scrawl, the page's number.
QImage scannedPage(int number)
{
    QImage page(kPagePixels, QImage::Format_Grayscale8);
    page.fill(QColor(246, 246, 246));
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont heading(QStringLiteral("Liberation Serif"));
    heading.setPixelSize(70);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(QColor(25, 25, 25));
    painter.drawText(QRect(200, 180, 2150, 120), Qt::AlignCenter,
                     QStringLiteral("Business Associate Agreement No. %1").arg(number));
    QFont body(QStringLiteral("Liberation Serif"));
    body.setPixelSize(42);
    painter.setFont(body);
    static const QString words = QStringLiteral(
        "The business associate agrees to use appropriate safeguards to prevent use or disclosure of "
        "electronic protected health information other than as provided for by this agreement, and to "
        "report to the covered entity any security incident of which it becomes aware. ");
    for (int line = 0; line < 62; ++line) {
        const int y = 420 + line * 44;
        const int start = (line * 37 + number * 11) % int(words.size() - 90);
        painter.drawText(QPoint(220 + (line % 7 == 0 ? 60 : 0), y), words.mid(start, 88));
    }
    painter.setPen(QPen(QColor(40, 40, 90), 5));
    for (int i = 0; i < 12; ++i)
        painter.drawLine(1600 + i * 40, 3150 - (i % 3) * 25, 1640 + i * 40, 3120 + (i % 2) * 30);
    painter.setFont(heading);
    painter.drawText(QRect(0, 3200, 2550, 80), Qt::AlignCenter, QString::number(number));
    return page;
}

class BenchNavigation : public ScreenNavigation
{
public:
    QWidget actionArea;
    BenchNavigation() { actionArea.setGeometry(0, 0, 1001, 740); }
    QRect actionAreaGeometry() const override { return actionArea.geometry(); }
    bool actionAreaVisible() const override { return false; }
    bool actionAreaMaximised() const override { return false; }
    void hideActionArea() override {}
    void returnToActionArea(const QPoint&) override {}
    void runBackupDialog(QWidget*) override {}
    void runAboutBox(QWidget*) override {}
};

struct Timings
{
    std::vector<double> ms;
    double total() const
    {
        double sum = 0;
        for (double v : ms)
            sum += v;
        return sum;
    }
};

QString formatOf(const QString& path)
{
    return path.endsWith(QLatin1String(".jpg")) ? QStringLiteral("JPEG") : QStringLiteral("TIFF");
}

// The 500 pages, written once for the picture and page benchmarks.
QStringList generatePages(const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    QStringList files;
    qint64 bytes = 0;
    for (int i = 0; i < kPages; ++i) {
        const bool jpeg = i % 2 == 0;
        const QString path = folder + QStringLiteral("/page%1.%2")
                                          .arg(i, 3, 10, QLatin1Char('0'))
                                          .arg(jpeg ? QStringLiteral("jpg") : QStringLiteral("tif"));
        QImageWriter writer(path, jpeg ? "jpeg" : "tiff");
        if (!jpeg)
            writer.setCompression(1); // LZW, as scanners write it
        if (!writer.write(scannedPage(i))) {
            std::printf("could not write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            return {};
        }
        files.append(path);
        bytes += QFileInfo(path).size();
    }
    std::printf("pages generated:           %d in %.1f s (%.0f MB on disk)\n", kPages,
                timer.nsecsElapsed() / 1e9, bytes / 1048576.0);
    return files;
}

void picturesBench(const QStringList& files)
{
    QTemporaryDir program;
    const ProgramFolder folder(program.path());
    QElapsedTimer timer;

    // Catalogued as the screen saves them.
    NoPrompts prompts;
    CatalogueEntries entries(folder, &prompts);
    for (int i = 0; i < files.size(); ++i) {
        entries.state().PicturePath = files[i];
        entries.SaveNewEntry(
            {QStringLiteral("Scan %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("May 2004"), false});
    }

    std::map<QString, Timings> bare, shown, previewed;
    for (const QString& path : files) {
        timer.restart();
        QImageReader reader(path);
        const QImage image = reader.read();
        bare[formatOf(path)].ms.push_back(timer.nsecsElapsed() / 1e6);
        if (image.isNull())
            std::printf("bare read FAILED: %s\n", qPrintable(path));
    }

    SystemVolumes volumes;
    Seams seams;
    seams.prompts = &prompts;
    seams.volumes = &volumes;
    BenchNavigation navigation;
    HINFO1().WindowMode = 9;
    auto* screen = new PhotoVIEW1(folder, seams, navigation);
    screen->Show();
    screen->Command4->click();
    double peakAfterFifty = 0;
    int shownPictures = 0;
    for (int row = 0; row < screen->List1->count(); ++row) {
        timer.restart();
        screen->List1->setCurrentRow(row);
        const double ms = timer.nsecsElapsed() / 1e6;
        shown[formatOf(screen->state().PicturePath)].ms.push_back(ms);
        shownPictures += screen->Image3->hasPicture() ? 1 : 0;
        if (row == 49)
            peakAfterFifty = megabytesPeak();
    }

    // The picker opens on the folder of the entry on show.
    screen->Command1[4]->click();
    screen->Command3->click();
    int previews = 0;
    for (int i = 0; i < screen->File1->listCount(); ++i) {
        timer.restart();
        screen->File1->setListIndex(i);
        previewed[formatOf(screen->File1->fileName())].ms.push_back(timer.nsecsElapsed() / 1e6);
        previews += screen->Image4->hasPicture() ? 1 : 0;
    }
    screen->SSCommand4->click();
    delete screen;

    std::printf("entries shown with a picture: %d of %d; files previewed: %d\n", shownPictures,
                int(files.size()), previews);
    for (const QString& format : {QStringLiteral("JPEG"), QStringLiteral("TIFF")}) {
        const double bareMedian = median(bare[format].ms);
        std::printf("%s bare QImageReader::read(): median %.1f ms, total %.2f s\n", qPrintable(format),
                    bareMedian, bare[format].total() / 1000);
        std::printf(
            "%s entry shown:               median %.1f ms, total %.2f s, ratio %.2f (target at most 1.3)\n",
            qPrintable(format), median(shown[format].ms), shown[format].total() / 1000,
            median(shown[format].ms) / bareMedian);
        std::printf(
            "%s file previewed:            median %.1f ms, total %.2f s, ratio %.2f (target at most 1.3)\n",
            qPrintable(format), median(previewed[format].ms), previewed[format].total() / 1000,
            median(previewed[format].ms) / bareMedian);
    }
    std::printf(
        "peak memory after 50 shown: %.1f MB, after all: %.1f MB (target under 300 MB, not growing)\n",
        peakAfterFifty, megabytesPeak());
}

// ---------------------------------------------------------------- pages

// Each page printed one, two and four times to a page and exported to PDF, against a bare
// loop that loads the file and draws it as many times with QPainter on a QPdfWriter at
// 300 dpi into the same boxes.
void pagesBench(const QStringList& files)
{
    Hinfo1& hinfo = HINFO1();
    hinfo.PrintFontName = QStringLiteral("Times New Roman");
    hinfo.PrintFontBold = true;
    hinfo.PrintFontColor = 0;
    std::map<int, Timings> ours, bare;
    std::map<int, double> peakAfter;
    QElapsedTimer timer;
    int failures = 0;
    for (int i = 0; i < files.size(); ++i) {
        for (int copies : {1, 2, 4}) {
            hinfo.PrintFontSize = copies == 1 ? 16 : copies == 2 ? 14 : 12;
            timer.restart();
            CataloguePage page;
            page.copies = copies;
            page.picture = PictureLoader::read(files[i]).value_or(QImage());
            page.title = QStringLiteral("Scan %1").arg(i);
            page.date = QStringLiteral("May 2004");
            page.printTitle = page.printDate = true;
            PrintDocument document;
            RenderCataloguePage(document, page, hinfo);
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            if (page.picture.isNull() || !document.exportPdf(pdf))
                ++failures;
            ours[copies].ms.push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            const QImage image = QImageReader(files[i]).read();
            QBuffer barePdf;
            barePdf.open(QIODevice::WriteOnly);
            QPdfWriter writer(&barePdf);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(300);
            QPainter painter(&writer);
            const double W = 2550, H = 3300; // Letter at 300 dpi
            for (const PrintItem& item : document.page(0).items) {
                if (item.kind != PrintItem::Kind::Picture)
                    continue;
                const QRectF box(item.rect.left() * W / 12240, item.rect.top() * H / 15840,
                                 item.rect.width() * W / 12240, item.rect.height() * H / 15840);
                painter.drawImage(box, image);
            }
            painter.end();
            bare[copies].ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (i == 49)
            peakAfter[50] = megabytesPeak();
    }
    for (int copies : {1, 2, 4}) {
        const double ratio = median(ours[copies].ms) / median(bare[copies].ms);
        std::printf("%d a page: median %.1f ms, total %.1f s; bare QPdfWriter %.1f ms, total %.1f s; ratio %.2f "
                    "(target at most 1.3)\n",
                    copies, median(ours[copies].ms), ours[copies].total() / 1000, median(bare[copies].ms),
                    bare[copies].total() / 1000, ratio);
    }
    if (failures)
        std::printf("pages that FAILED: %d\n", failures);
    std::printf("peak memory after 50 pages: %.1f MB, after all: %.1f MB (target under 400 MB, not growing)\n",
                peakAfter[50], megabytesPeak());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench::printFiguresInC();
    ResetHinfo1();

    // No argument runs every part; "entries", "pictures" or "pages" runs one.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const auto runs = [&only](const char* part) { return only.isEmpty() || only == part; };
    if (argc > 2 && QByteArray(argv[2]).toInt() > 0)
        kPages = QByteArray(argv[2]).toInt();
    if (runs("entries")) {
        std::printf("== Catalogue entries\n");
        entriesBench();
        std::printf("peak memory after entries: %.1f MB (target under 100 MB)\n", megabytesPeak());
    }
    if (runs("pictures") || runs("pages")) {
        QTemporaryDir scans;
        const QStringList files = generatePages(scans.path());
        if (files.isEmpty())
            return 1;
        if (runs("pictures")) {
            std::printf("\n== Catalogue pictures\n");
            picturesBench(files);
        }
        if (runs("pages")) {
            std::printf("\n== Catalogue pages\n");
            pagesBench(files);
        }
    }
    std::printf("peak memory:               %.1f MB\n", megabytesPeak());
    return 0;
}
