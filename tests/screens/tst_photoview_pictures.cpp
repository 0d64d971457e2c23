/*
 * Drives the catalogue screen's picture handling through a CatalogueRun harness. Each test builds
 * fake volumes, sample files and the remembered-folder file in the run's temporary folder, opens
 * the screen, clicks its controls, and checks visibility, state fields and the bytes written back
 * to GColor44.Fil and Photobk3.Fil. Helpers in the anonymous namespace write sample pictures, seed
 * the remembered folder and find file rows. They also work out expected sizes through the same
 * FitPicture rule the screen uses, so placement checks do not rest on hand-computed twips. Files
 * and the remembered folder are written before run.open(), because the screen reads them while it
 * opens.
 */
#include "CatalogueRun.h"

#include "catalogue/FitPicture.h"
#include "common/Hinfo1.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/pictures/ImageControl.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "support/FifoWatchdog.h"
#include "support/OpenList.h"

#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionButton>

// The catalogue's pictures: the picker over a folder of scans, the entry's fitted
// picture, and the enlarged view.
class TestPhotoViewPictures : public QObject
{
    Q_OBJECT
private slots:
    void pickerListsPreviewsAndEnters();
    void enteringMarksTheEntryOnlyWithATitle();
    // QtTest pairs each _data slot with the test slot of the same name and runs that test once per
    // newRow; the test reads the columns with QFETCH.
    void rememberedFolder_data();
    void rememberedFolder();
    void preselection_data();
    void preselection();
    void leavingThePicker();
    void escapeOnTheOpenDriveListClosesOnlyIt();
    void pickerButtonsShowTheirCaptionsWhole();
    void pathsTheRecordCannotHold_data();
    void pathsTheRecordCannotHold();
    void unavailableVolume();
    void showCurrentEntry_data();
    void showCurrentEntry();
    void savedChangesKeepThePicture();
    void enlargedView_data();
    void enlargedView();
    void enlargedViewFromThePreview();
    void rightClickOverThePictureBox();
};

namespace {

// Compared word for word against Label7's text in pickerListsPreviewsAndEnters, so any change to
// the screen's wording has to be made here too.
const QString FailureText = QStringLiteral("Program is unable to load this file as a Image File!!!");

// A picture file of the given pixel size in a format Qt writes.
void writePicture(const QString& path, const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dark lines every 12 rows, inset 4 pixels at each side, give the picture content; a 300 x 200
    // picture gets 17 lines, at rows 5, 17 and so on up to 197.
    for (int y = 5; y < size.height(); y += 12)
        for (int x = 4; x < size.width() - 4; ++x)
            image.setPixel(x, y, qRgb(20, 20, 20));
    // The format name passed here picks the encoder, not the file's suffix, so Audit.JPG is
    // written as JPEG despite its upper-case extension.
    QImageWriter writer(path, format);
    // Inside a void helper, QVERIFY2 only returns from the helper; the calling test carries on
    // with whatever files were written.
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

// A folder of scans on the first fake volume: a wide PNG, a tall JPEG, a TIFF, a damaged
// ".jpg", a metafile and a text file. Returns the folder, without a trailing "/".
QString scansFolder(const CatalogueRun& run)
{
    // disk(1) is the first fake volume; unavailableVolume compares Dir1 against this same folder
    // before switching volumes.
    const QString folder = run.fakes.volumes.disk(1) + QStringLiteral("/scans");
    QDir().mkpath(folder);
    writePicture(folder + QStringLiteral("/lease.png"), {300, 200}, "png");
    writePicture(folder + QStringLiteral("/Audit.JPG"), {150, 400}, "jpeg");
    writePicture(folder + QStringLiteral("/policy.tif"), {400, 400}, "tiff");
    // A file whose bytes no reader decodes, under a .jpg name: the extension puts it in the list,
    // and the screen must still refuse it when it is selected.
    QFile damaged(folder + QStringLiteral("/damaged.jpg"));
    damaged.open(QIODevice::WriteOnly);
    damaged.write("\xFF\xD8\xFF\xE0 this was a picture once");
    damaged.close();
    // 200 bytes of 0x01 under .emf: listed by name, but showing the failure text when picked,
    // which gives a second unreadable case.
    QFile metafile(folder + QStringLiteral("/chart.emf"));
    metafile.open(QIODevice::WriteOnly);
    metafile.write(QByteArray(200, '\x01'));
    metafile.close();
    // A .txt file the picker must leave out; the listing check expects exactly five names.
    QFile text(folder + QStringLiteral("/notes.txt"));
    text.open(QIODevice::WriteOnly);
    text.write("notes");
    // text is not closed here; QFile's destructor closes it when the function returns.
    return folder;
}

// Stores the folder in double quotes, followed by CR LF, as Latin-1 bytes in GColor44.Fil. Callers
// pass it with a trailing '/', the same form the screen writes back after an entry (checked in
// pickerListsPreviewsAndEnters).
void rememberFolder(const CatalogueRun& run, const QString& folder)
{
    run.tmp.put(QStringLiteral("GColor44.Fil"), '"' + folder.toLatin1() + "\"\r\n");
}

// Linear, case-sensitive search of File1's list by exact name; returns -1 when the name is absent.
int fileRow(const PhotoVIEW1& s, const QString& name)
{
    for (int i = 0; i < s.File1->listCount(); ++i) {
        if (s.File1->list(i) == name)
            return i;
    }
    return -1;
}

// The size a picture of natural pixels takes in a box by the fitting rule, in twips.
QSize fittedIn(const QSize& pixels, const QWidget* box, double kh, double kw)
{
    // The box's current rectangle in twips as ElasticRescaler reports it, so the expected size
    // follows the box after any window resize.
    const QRect b = ElasticRescaler::currentTwips(box);
    // Natural pixels are multiplied by 15 into twips and fitted with the screen's own FitPicture;
    // for example, 300 x 200 pixels enters as 4500 x 3000.
    const PictureSize f = FitPicture({float(pixels.width() * 15), float(pixels.height() * 15)},
                                     {float(b.width()), float(b.height())}, kh, kw);
    // Rounded to whole twips; near() then allows 15 twips either way for the control's own
    // rounding.
    return {qRound(f.width), qRound(f.height)};
}

// Within a pixel, as a control holds twips.
bool near(const QSize& a, const QSize& b)
{
    // Each axis is checked on its own; a width of 4514 against 4500 passes, 4516 fails.
    return qAbs(a.width() - b.width()) <= 15 && qAbs(a.height() - b.height()) <= 15;
}

void openPicker(CatalogueRun& run)
{
    // Command3 opens the picker panel SSPanel1; each test that inspects picker controls calls this
    // first.
    run.screen->Command3->click();
    QVERIFY(run.screen->SSPanel1->isVisible());
}

} // namespace

namespace {

// The caption of a picker button that its button cuts off, in the button's own font and
// on as many lines as it wraps to; null when it shows whole.
QString cutCaption(const SSCommand* button)
{
    // The option is filled as the button's own painting would fill it, so the content rectangle
    // comes from the active style, margins included.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QString shown = button->text();
    // Mnemonic markers are removed before measuring: '&&' is parked as \x01, single '&' signs are
    // dropped, then \x01 becomes a literal '&'. For example, "&Load && Go" is measured as "Load &
    // Go".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    // Measured at the room's width with word wrap and a 10000-pixel height limit, so the height
    // grows with every line the caption wraps to instead of being clipped.
    const QRect needed = button->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                            Qt::AlignCenter | Qt::TextWordWrap, shown);
    // Both dimensions must fit: a caption that wraps to one line too many fails on height even
    // when every line is narrow enough.
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    // A non-null result names the shown text and both sizes, and becomes one line of the failure
    // list in pickerButtonsShowTheirCaptionsWhole.
    return QStringLiteral("\"%1\" needs %2 x %3 pixels, has %4 x %5")
        .arg(shown)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

} // namespace

// The picker's three buttons, opened on the smaller screen (full screen at 1024 x 768)
// and in a large window: each caption shows whole in its button, and the buttons' font
// is no larger on the smaller screen than on the larger.
// Esc on the picker's open drive list closes the list alone: the picker and the catalogue
// stay, on the drive and folder they had, and nothing is asked.
void TestPhotoViewPictures::escapeOnTheOpenDriveListClosesOnlyIt()
{
    CatalogueRun run;
    // The folder is remembered with a trailing '/', so the picker opens on the scans folder.
    rememberFolder(run, scansFolder(run) + u'/');
    run.open();
    PhotoVIEW1& s = *run.screen;
    openPicker(run);
    // The window must be active before Esc is sent, so that the key reaches the open list rather
    // than no widget at all.
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // Drive and folder are captured before Esc to prove afterwards that closing the list changed
    // neither.
    const QString drive = s.Drive1->currentText();
    const QString folder = s.Dir1->path();
    QVERIFY(escapeOnOpenList(s.Drive1));
    CHECK_PROMPTS(run);
    QVERIFY(s.isVisible());
    QVERIFY(s.SSPanel1->isVisible());
    QCOMPARE(s.Drive1->currentText(), drive);
    QCOMPARE(s.Dir1->path(), folder);
    // nav.returns stays 0, so Esc did not also take the user away from the catalogue screen.
    QCOMPARE(run.nav.returns, 0);
}

void TestPhotoViewPictures::pickerButtonsShowTheirCaptionsWhole()
{
    // Three displays: mode 0 with no size is full screen; the two mode-9 rows resize the action
    // area to the given size.
    const struct
    {
        const char* name;
        int mode;
        QSize size; // of the Action Area, which a normal window takes over
    } displays[] = {
        {"full screen", 0, {}}, {"smaller display", 9, {1001, 740}}, {"large window", 9, {1280, 1000}}};
    QHash<QString, int> fontPixels;
    // Faults are collected over every display and button rather than stopping at the first, so one
    // run reports each cut caption.
    QStringList faults;
    for (const auto& d : displays) {
        CatalogueRun run(d.mode);
        if (d.size.isValid()) {
            run.nav.actionArea.resize(d.size);
            // expandedTo keeps the larger value on each axis: {1001, 740} gives a 1024 x 768
            // screen, while {1280, 1000} stays as it is.
            run.fakes.screen.size = d.size.expandedTo({1024, 768});
        }
        run.open();
        openPicker(run);
        PhotoVIEW1& s = *run.screen;
        // Lets pending layout and resize events run, so the button geometry and fonts are final
        // before anything is measured.
        QCoreApplication::processEvents();
        int pixels = 0;
        for (const SSCommand* button : {s.SSCommand3, s.SSCommand4, s.SSCommand5}) {
            QVERIFY(button->isVisible());
            if (const QString cut = cutCaption(button); !cut.isNull())
                faults << QStringLiteral("%1: %2").arg(QLatin1String(d.name), cut);
            // The largest pixel size among the three buttons stands for the display's font size.
            pixels = std::max(pixels, QFontInfo(button->font()).pixelSize());
            // Whole inside the picker, which stands whole in the window.
            const QRect place(button->mapTo(s.SSPanel1, QPoint(0, 0)), button->size());
            if (!s.SSPanel1->contentsRect().contains(place))
                faults << QStringLiteral("%1: %2 is cut off by the picker")
                              .arg(QLatin1String(d.name), button->objectName());
        }
        fontPixels.insert(QLatin1String(d.name), pixels);
        CHECK_PROMPTS(run);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Only full screen and the large window are compared for font size; the smaller-display row
    // adds only to the caption and placement checks.
    QVERIFY2(fontPixels.value("full screen") <= fontPixels.value("large window"),
             qPrintable(QStringLiteral("%1 pixels at 1024 x 768, %2 in the large window")
                            .arg(fontPixels.value("full screen"))
                            .arg(fontPixels.value("large window"))));
}

void TestPhotoViewPictures::pickerListsPreviewsAndEnters()
{
    CatalogueRun run;
    const QString folder = scansFolder(run);
    rememberFolder(run, folder + u'/');
    run.open();
    PhotoVIEW1& s = *run.screen;
    // A Title is typed first; enteringMarksTheEntryOnlyWithATitle shows that without one, entering
    // leaves the entry unmarked.
    run.type(0, QStringLiteral("Lease"));
    openPicker(run);
    // Dir1 holds the folder without a trailing '/'; Label4 shows it with one.
    QCOMPARE(s.Dir1->path(), folder);
    QCOMPARE(s.Label4->text(), folder + u'/');
    QVERIFY(s.Drive1->drive().startsWith(run.fakes.volumes.disk(1)));
    // The five picture-named files in this order; notes.txt is filtered out, while the unreadable
    // damaged.jpg and chart.emf still appear by name.
    QCOMPARE(QStringList(
                 {s.File1->list(0), s.File1->list(1), s.File1->list(2), s.File1->list(3), s.File1->list(4)}),
             QStringList({"Audit.JPG", "chart.emf", "damaged.jpg", "lease.png", "policy.tif"}));
    QCOMPARE(s.File1->listCount(), 5);
    // Nothing picked yet, so nothing can be entered.
    QVERIFY(!s.SSCommand3->isEnabled());
    QVERIFY(s.Image4->isHidden());

    s.File1->setListIndex(fileRow(s, QStringLiteral("lease.png")));
    QVERIFY(s.Image4->isVisible());
    QVERIFY(s.Label7->isHidden());
    QVERIFY(s.SSCommand3->isEnabled());
    // The preview is fitted in SSPanel1 with factors 0.55 and 0.5, and centred on 0.715 of the
    // panel's width. For example, a 10000-twip panel and a 4000-twip preview put the left edge at
    // 7150 - 2000 = 5150.
    const QRect preview = ElasticRescaler::currentTwips(s.Image4);
    QVERIFY(near(preview.size(), fittedIn({300, 200}, s.SSPanel1, 0.55, 0.5)));
    const int panelWidth = ElasticRescaler::currentTwips(s.SSPanel1).width();
    QVERIFY(qAbs(preview.left() - (0.715 * panelWidth - preview.width() / 2.0)) <= 15);
    // The preview holds a copy no larger than it is shown.
    QVERIFY(s.Image4->picture().width() <= 300);

    // Each unreadable file shows FailureText, clears the preview and disables entering. Because
    // lease.png was selected just before, this also proves that a failed load leaves no earlier
    // picture enterable.
    for (const char* unreadable : {"damaged.jpg", "chart.emf"}) {
        s.File1->setListIndex(fileRow(s, QString::fromLatin1(unreadable)));
        QVERIFY(s.Label7->isVisible());
        QCOMPARE(s.Label7->text(), FailureText);
        QVERIFY(!s.Image4->hasPicture());
        QVERIFY(!s.SSCommand3->isEnabled());
    }
    // Choosing a readable file after a failure hides the message again.
    s.File1->setListIndex(fileRow(s, QStringLiteral("policy.tif")));
    QVERIFY(s.Label7->isHidden());
    QVERIFY(s.Image4->hasPicture());
    QVERIFY(s.SSCommand3->isEnabled());

    // Entering hides the picker and shows the picture in Image3, fitted to Panel3D1[2] with
    // factors 0.96 and 0.62. It also rewrites GColor44.Fil with the current folder and a trailing
    // '/'.
    s.SSCommand3->click();
    CHECK_PROMPTS(run);
    QVERIFY(s.SSPanel1->isHidden());
    QVERIFY(s.Image3->isVisible());
    QVERIFY(s.Label16->isHidden());
    QCOMPARE(s.state().PicturePath, folder + QStringLiteral("/policy.tif"));
    QVERIFY(near(ElasticRescaler::currentTwips(s.Image3).size(),
                 fittedIn({400, 400}, s.Panel3D1[2], 0.96, 0.62)));
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor44.Fil")), '"' + folder.toLatin1() + "/\"\r\n");

    // Saved with its whole path, found again when the entry is reopened.
    s.Command1[5]->click();
    // Only the bytes from offset 300 on are compared with the expected entry, which holds the
    // picture's whole path.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).mid(300),
             catalogueEntryBytes("Lease", "", folder.toLatin1() + "/policy.tif"));
    QVERIFY(s.Image3->isHidden());
    // Command4 followed by a pick reopens the saved entry; the path must come back unchanged.
    s.Command4->click();
    run.pick(QStringLiteral("Lease"));
    QVERIFY(s.Image3->isVisible());
    QCOMPARE(s.state().PicturePath, folder + QStringLiteral("/policy.tif"));
}

void TestPhotoViewPictures::enteringMarksTheEntryOnlyWithATitle()
{
    // The same steps run with an empty Title and with "Lease": EntryModified becomes 1 and
    // Command1[5] is enabled only when a Title is present.
    for (const QString& title : {QString(), QStringLiteral("Lease")}) {
        CatalogueRun run;
        rememberFolder(run, scansFolder(run) + u'/');
        run.open();
        run.type(0, title);
        openPicker(run);
        run.screen->File1->setListIndex(fileRow(*run.screen, QStringLiteral("lease.png")));
        run.screen->SSCommand3->click();
        QVERIFY(run.screen->Image3->isVisible());
        QCOMPARE(run.screen->state().EntryModified, title.isEmpty() ? 0 : 1);
        QCOMPARE(run.screen->Command1[5]->isEnabled(), !title.isEmpty());
    }
}

void TestPhotoViewPictures::rememberedFolder_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("used");
    // "scans" is a marker that the test replaces with the real scans folder. The five-character
    // "/tmp/" and an absent file both fall back to the program folder, run.tmp.path().
    QTest::newRow("a folder") << "scans" << true;
    QTest::newRow("5 characters") << "/tmp/" << false;
    QTest::newRow("none") << "" << false;
}

void TestPhotoViewPictures::rememberedFolder()
{
    QFETCH(QString, remembered);
    QFETCH(bool, used);
    CatalogueRun run;
    const QString folder = scansFolder(run);
    if (remembered == QLatin1String("scans"))
        rememberFolder(run, folder + u'/');
    else if (!remembered.isEmpty())
        rememberFolder(run, remembered);
    run.open();
    openPicker(run);
    // Made canonical because it is compared against Dir1's path, which is checked in its resolved
    // form.
    const QString expected = used ? folder : run.tmp.path();
    QCOMPARE(run.screen->Dir1->path(), QDir(expected).canonicalPath());
    // The folder shown is whole from the first opening on.
    QCOMPARE(run.screen->Label4->text(), run.screen->Dir1->path() + u'/');
    // File1 must list the same folder Dir1 shows, already at the first opening.
    QCOMPARE(run.screen->File1->path(), run.screen->Dir1->path());
}

void TestPhotoViewPictures::preselection_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("viewScreen");
    QTest::addColumn<QString>("selected");
    // Only an exact-case name, stored for the entry and reached through the View Screen, is
    // selected when the picker opens. A name in other case, a missing file, or the Entry Screen
    // leaves nothing selected.
    QTest::newRow("View Screen, file listed") << "Audit.JPG" << true << "Audit.JPG";
    QTest::newRow("View Screen, other case") << "audit.jpg" << true << "";
    QTest::newRow("View Screen, file missing") << "gone.jpg" << true << "";
    QTest::newRow("Entry Screen") << "Audit.JPG" << false << "";
}

void TestPhotoViewPictures::preselection()
{
    QFETCH(QString, stored);
    QFETCH(bool, viewScreen);
    QFETCH(QString, selected);
    CatalogueRun run;
    const QString folder = scansFolder(run);
    // Writes one entry, "Audit", whose picture path is the scans folder plus the stored name.
    putCatalogue(run.tmp, {"Audit"}, (folder + u'/' + stored).toLatin1());
    run.open();
    PhotoVIEW1& s = *run.screen;
    s.Command4->click();
    run.pick(QStringLiteral("Audit"));
    // Command1[4] for the View Screen; otherwise a second Command4 switches to the Entry Screen,
    // confirmed by its caption now offering "&View Screen".
    if (viewScreen) {
        s.Command1[4]->click();
    } else {
        s.Command4->click();
        QCOMPARE(s.Command4->caption(), QStringLiteral("&View Screen"));
    }
    openPicker(run);
    QCOMPARE(s.File1->fileName(), selected);
    QCOMPARE(s.Image4->isVisible(), !selected.isEmpty());
    QCOMPARE(s.SSCommand3->isEnabled(), !selected.isEmpty());
    // The folder is checked only on the View Screen path, where the stored path leads the picker
    // to it.
    if (viewScreen)
        QCOMPARE(s.Dir1->path(), folder);
}

void TestPhotoViewPictures::leavingThePicker()
{
    CatalogueRun run;
    rememberFolder(run, scansFolder(run) + u'/');
    run.open();
    PhotoVIEW1& s = *run.screen;
    openPicker(run);
    s.File1->setListIndex(fileRow(s, QStringLiteral("lease.png")));
    s.SSCommand3->click();
    const QString entered = s.state().PicturePath;
    // No Title was typed, so entering leaves EntryModified at 0.
    QCOMPARE(s.state().EntryModified, 0);

    openPicker(run);
    // SSCommand4 leaves the picker without change: path, shown picture and EntryModified all stay.
    s.SSCommand4->click();
    QVERIFY(s.SSPanel1->isHidden());
    QCOMPARE(s.state().PicturePath, entered);
    QVERIFY(s.Image3->isVisible());
    QCOMPARE(s.state().EntryModified, 0);

    // Dropping the picture marks the entry even without a Title; no file is deleted.
    openPicker(run);
    // SSCommand5 drops the picture and sets PicturePath to "**", the same value
    // showCurrentEntry_data uses for an entry without a picture.
    s.SSCommand5->click();
    QVERIFY(s.SSPanel1->isHidden());
    QCOMPARE(s.state().PicturePath, QStringLiteral("**"));
    QVERIFY(s.Image3->isHidden());
    QVERIFY(!s.Image3->hasPicture());
    QVERIFY(s.Label16->isVisible());
    QCOMPARE(s.state().EntryModified, 1);
    QVERIFY(s.Command1[5]->isEnabled());
    // The file that was entered is still on disk after being dropped.
    QVERIFY(QFile::exists(entered));
    CHECK_PROMPTS(run);
}

void TestPhotoViewPictures::pathsTheRecordCannotHold_data()
{
    QTest::addColumn<QString>("subfolder");
    // 90 + 1 + 90 characters under the disk path, so the full path passes 200 characters.
    QTest::newRow("longer than 200") << QString(90, u'a') + u'/' + QString(90, u'b');
    // Letters outside the code page the record is stored in, as the row name says.
    QTest::newRow("not in the code page") << QStringLiteral("\u0441\u043a\u0430\u043d");
}

void TestPhotoViewPictures::pathsTheRecordCannotHold()
{
    QFETCH(QString, subfolder);
    CatalogueRun run;
    const QString folder = run.fakes.volumes.disk(1) + u'/' + subfolder;
    QVERIFY(QDir().mkpath(folder));
    writePicture(folder + QStringLiteral("/lease.png"), {30, 20}, "png");
    rememberFolder(run, QStringLiteral("/tmp/x")); // replaced below by the folder list
    run.open();
    PhotoVIEW1& s = *run.screen;
    run.type(0, QStringLiteral("Lease"));
    openPicker(run);
    // Navigates by setPath after opening, since the remembered folder does not lead to this
    // subfolder.
    QVERIFY(s.Dir1->setPath(folder));
    s.File1->setListIndex(0);
    QVERIFY(s.SSCommand3->isEnabled());
    // GColor44.Fil is captured before the click, to show afterwards that the refused entry did not
    // store its folder.
    const QByteArray remembered = run.tmp.bytes(QStringLiteral("GColor44.Fil"));
    // The prompt is expected before the click that raises it; CHECK_PROMPTS checks it after.
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Load Image"),
                             QStringLiteral("The picture's path is too long or has characters that cannot be "
                                            "stored. Move or rename the file."));
    s.SSCommand3->click();
    CHECK_PROMPTS(run);
    // Nothing entered, nothing cut: the picker stays open for another file.
    QVERIFY(s.SSPanel1->isVisible());
    QVERIFY(s.Image3->isHidden());
    QCOMPARE(s.state().PicturePath, QString());
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor44.Fil")), remembered);
}

void TestPhotoViewPictures::unavailableVolume()
{
    CatalogueRun run;
    rememberFolder(run, scansFolder(run) + u'/');
    run.open();
    PhotoVIEW1& s = *run.screen;
    openPicker(run);
    QCOMPARE(s.Dir1->path(), run.fakes.volumes.disk(1) + QStringLiteral("/scans"));
    // Found by the start of its text in the drive list; the QVERIFY guards the index passed on
    // below.
    const int offline = s.Drive1->findText(run.fakes.volumes.offline(), Qt::MatchStartsWith);
    QVERIFY(offline >= 0);
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                             QStringLiteral("Device/Drive is Unavailable!"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it to run the screen's drive handler.
    s.Drive1->setCurrentIndex(offline);
    emit s.Drive1->activated(offline);
    CHECK_PROMPTS(run);
    // Back on the program folder's volume, in the program folder; "&Load Image" still works.
    QCOMPARE(s.Drive1->rootPath(), run.fakes.volumes.volumeOf(run.tmp.path()));
    QCOMPARE(s.Dir1->path(), QDir(run.tmp.path()).canonicalPath());
    QCOMPARE(s.Label4->text(), s.Dir1->path() + u'/');
    QVERIFY(s.Command3->isEnabled());

    // A readable volume is taken at its root.
    const int second = s.Drive1->findText(run.fakes.volumes.disk(2), Qt::MatchStartsWith);
    s.Drive1->setCurrentIndex(second);
    emit s.Drive1->activated(second);
    QCOMPARE(s.Dir1->path(), run.fakes.volumes.disk(2));
    QCOMPARE(s.Label4->text(), run.fakes.volumes.disk(2) + u'/');
    CHECK_PROMPTS(run);
}

void TestPhotoViewPictures::showCurrentEntry_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");
    // "**" is stored as it is; every other name is joined to the scans folder by the test.
    QTest::newRow("no picture") << "**" << false;
    QTest::newRow("missing") << "gone.png" << false;
    QTest::newRow("damaged") << "damaged.jpg" << false;
    QTest::newRow("metafile") << "chart.emf" << false;
    QTest::newRow("TIFF") << "policy.tif" << true;
    QTest::newRow("JPEG") << "Audit.JPG" << true;
    // Shown from no path that leads elsewhere or may never end.
    QTest::newRow("a link to a picture") << "link.png" << false;
    QTest::newRow("a named pipe") << "pipe.jpg" << false;
    QTest::newRow("a folder") << "folder.png" << false;
}

void TestPhotoViewPictures::showCurrentEntry()
{
    QFETCH(QString, file);
    QFETCH(bool, shown);
    CatalogueRun run;
    const QString folder = scansFolder(run);
    const QString path = file == QLatin1String("**") ? file : folder + u'/' + file;
    // Keeps the pipe's watchdog alive for the whole test; fired() afterwards tells whether
    // anything blocked on the pipe.
    std::unique_ptr<FifoWatchdog> pipe;
    if (file == u"link.png") {
        // A symbolic link to a readable picture still must not be shown.
        QVERIFY(QFile::link(folder + QStringLiteral("/lease.png"), path));
    } else if (file == u"pipe.jpg") {
        pipe = std::make_unique<FifoWatchdog>(path);
        QVERIFY(pipe->made());
    } else if (file == u"folder.png") {
        QVERIFY(QDir().mkdir(path));
    }
    putCatalogue(run.tmp, {"Audit"}, path.toLatin1());
    run.open();
    PhotoVIEW1& s = *run.screen;
    s.Command4->click();
    run.pick(QStringLiteral("Audit"));
    QCOMPARE(s.Text1[0]->text(), QStringLiteral("Audit"));
    // "May 2004" is the Date that putCatalogue's entry carries.
    QCOMPARE(s.Text1[1]->text(), QStringLiteral("May 2004"));
    QCOMPARE(s.state().PicturePath, path);
    QCOMPARE(s.Image3->isVisible(), shown);
    QCOMPARE(s.Label16->isVisible(), !shown);
    if (shown) {
        // Audit.JPG was written at 150 x 400; the other shown row, policy.tif, at 400 x 400.
        const QSize natural = file == QLatin1String("Audit.JPG") ? QSize(150, 400) : QSize(400, 400);
        const QRect place = ElasticRescaler::currentTwips(s.Image3);
        QVERIFY(near(place.size(), fittedIn(natural, s.Panel3D1[2], 0.96, 0.62)));
        const QRect box = ElasticRescaler::currentTwips(s.Panel3D1[2]);
        // Centred in Panel3D1[2] on both axes within 15 twips; a 6000 x 4000 box and a 1500 x 4000
        // picture give a left of 2250 and a top of 0.
        QVERIFY(qAbs(place.left() - (box.width() / 2 - place.width() / 2)) <= 15);
        QVERIFY(qAbs(place.top() - (box.height() / 2 - place.height() / 2)) <= 15);
    }
    // Loading leaves HINFO1's ScratchNumber at 0 in every row, failure rows included.
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
}

void TestPhotoViewPictures::savedChangesKeepThePicture()
{
    CatalogueRun run;
    const QString path = scansFolder(run) + QStringLiteral("/lease.png");
    putCatalogue(run.tmp, {"Audit", "Lease"}, path.toLatin1());
    run.open();
    PhotoVIEW1& s = *run.screen;
    s.Command4->click();
    run.pick(QStringLiteral("Lease"));
    s.Command1[4]->click();
    // Appended to Lease's stored Date "May 2005"; together with "!" below it gives "May 2005
    // signed!".
    run.type(1, QStringLiteral(" signed"));
    s.Command1[5]->click();
    QCOMPARE(s.state().PicturePath, path);
    QVERIFY(s.Image3->isVisible());
    // The list stays on row 1, Lease, after the save.
    QCOMPARE(s.List1->currentRow(), 1);
    // Saved again without a pick: the same line, the same picture.
    run.type(1, QStringLiteral("!"));
    // Saves a second time, now through mOS, without a new picture pick.
    s.mOS->trigger();
    // Lease is the second entry, so it is compared from byte 600. With the list still at two
    // lines, the save rewrote Lease in place rather than adding a line.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).mid(600),
             catalogueEntryBytes("Lease", "May 2005 signed!", path.toLatin1()));
    QCOMPARE(run.listLines().size(), 2);
    CHECK_PROMPTS(run);
}

void TestPhotoViewPictures::enlargedView_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("focusExit");
    // focusExit marks the two rows closed by clicking the enlarged view itself; after those, focus
    // must land on Command1[0].
    QTest::newRow("Close") << "Command6" << false;
    QTest::newRow("the enlarged picture") << "Image6" << true;
    QTest::newRow("the panel") << "SSPanel4" << true;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("the mode button") << "Command4" << false;
    // "Command1_2" stands for Command1[2], Delete; its prompt is answered No, so the view closes
    // and the entry stays.
    QTest::newRow("Delete") << "Command1_2" << false;
}

void TestPhotoViewPictures::enlargedView()
{
    QFETCH(QString, closing);
    QFETCH(bool, focusExit);
    CatalogueRun run;
    putCatalogue(run.tmp, {"Audit"}, (scansFolder(run) + QStringLiteral("/Audit.JPG")).toLatin1());
    run.open();
    PhotoVIEW1& s = *run.screen;
    s.Command4->click();
    run.pick(QStringLiteral("Audit"));
    // A left click on Image3 opens SSPanel4, captioned with Title and Date on two lines, with
    // Image6 fitted at 0.79 and 0.72.
    QTest::mouseClick(s.Image3, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(s.SSPanel4->isVisible());
    QCOMPARE(s.SSPanel4->caption(), QStringLiteral("Audit\nMay 2004"));
    QVERIFY(
        near(ElasticRescaler::currentTwips(s.Image6).size(), fittedIn({150, 400}, s.SSPanel4, 0.79, 0.72)));
    const QRect panel = ElasticRescaler::currentTwips(s.SSPanel4);
    const QRect container = ElasticRescaler::currentTwips(s.Panel3D1[0]);
    // SSPanel4 is centred horizontally in Panel3D1[0] within 15 twips.
    QVERIFY(qAbs(panel.left() - (container.width() / 2 - panel.width() / 2)) <= 15);

    if (closing == QLatin1String("Command6"))
        s.Command6->click();
    else if (closing == QLatin1String("Image6"))
        QTest::mouseClick(s.Image6, Qt::LeftButton, {}, QPoint(2, 2));
    else if (closing == QLatin1String("SSPanel4"))
        QTest::mouseClick(s.SSPanel4, Qt::LeftButton, {}, QPoint(3, 3));
    else if (closing == QLatin1String("Esc"))
        QTest::keyClick(&s, Qt::Key_Escape);
    else if (closing == QLatin1String("Command4"))
        s.Command4->click();
    else {
        // Matched by title and a part of the text, which must contain the entry name; answered No.
        run.fakes.prompts.expectContaining(QStringLiteral("Delete Current File"), QStringLiteral("Audit"),
                                           PromptAnswer::No);
        s.Command1[2]->click();
    }
    CHECK_PROMPTS(run);
    QVERIFY(s.SSPanel4->isHidden());
    QVERIFY(s.isVisible());
    if (focusExit)
        QCOMPARE(QApplication::focusWidget(), s.Command1[0]);
}

void TestPhotoViewPictures::enlargedViewFromThePreview()
{
    CatalogueRun run;
    rememberFolder(run, scansFolder(run) + u'/');
    run.open();
    PhotoVIEW1& s = *run.screen;
    run.type(0, QStringLiteral("Lease"));
    openPicker(run);
    s.File1->setListIndex(fileRow(s, QStringLiteral("lease.png")));
    // Clicking the picker's preview opens the enlarged view before anything is entered, so Image3
    // stays hidden.
    QTest::mouseClick(s.Image4, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(s.SSPanel4->isVisible());
    // The fields as they are, an empty Date leaving the second line empty.
    QCOMPARE(s.SSPanel4->caption(), QStringLiteral("Lease\n"));
    QVERIFY(
        near(ElasticRescaler::currentTwips(s.Image6).size(), fittedIn({300, 200}, s.SSPanel4, 0.79, 0.72)));
    QVERIFY(s.Image3->isHidden());
}

void TestPhotoViewPictures::rightClickOverThePictureBox()
{
    CatalogueRun run;
    putCatalogue(run.tmp, {"Audit", "Lease"}, (scansFolder(run) + QStringLiteral("/lease.png")).toLatin1());
    run.open();
    PhotoVIEW1& s = *run.screen;
    // Without a picture only the menu comes up.
    QTest::mouseClick(s.Panel3D1[2], Qt::RightButton, {}, QPoint(3, 3));
    QVERIFY(s.mO->isVisible());
    QVERIFY(s.SSPanel4->isHidden());
    s.mO->hide();

    s.Command4->click();
    run.pick(QStringLiteral("Lease"));
    // With an entry picked, the same right click brings up both mO and the enlarged view.
    QTest::mouseClick(s.Panel3D1[2], Qt::RightButton, {}, QPoint(3, 3));
    QVERIFY(s.mO->isVisible());
    QVERIFY(s.SSPanel4->isVisible());
    s.mO->hide();
    s.Command6->click();
    // Any button released over the box beside the picture opens it too.
    QTest::mouseClick(s.Panel3D1[2], Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(s.SSPanel4->isVisible());
    QVERIFY(!s.mO->isVisible());
}

// QTEST_MAIN creates the application and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPhotoViewPictures)
#include "tst_photoview_pictures.moc"
