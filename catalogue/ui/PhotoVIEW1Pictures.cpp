// The catalogue screen's pictures: the picker with its drive, folder and file lists and
// preview, the entry's fitted picture, and the enlarged view.

#include "PhotoVIEW1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Win1252.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The picture types the picker lists: the ones the program always offered, and those
// scanners write. A listed file that does not load (a metafile) says so in the preview.
const QString PicturePatterns =
    QStringLiteral("*.bmp;*.ico;*.mmf;*.emf;*.jpg;*.gif;*.jpeg;*.png;*.tif;*.tiff");

// The longest picture path the catalogue's record holds.
constexpr int PathWidth = 200;

// Sizes such as 8.25 and 14.25 points go through setPointSizeF, because an integer point size
// would round them.
QFont designFont(const char* family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Names the control and hands its design rectangle, in twips, to ElasticRescaler, then returns the
// same pointer, so creating, naming and placing fit in one expression.
template <typename Control> Control* placed(Control* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    ElasticRescaler::place(control, twips);
    return control;
}

// Trims blanks and adds one '/' only when none ends the folder. "C:/pics" becomes "C:/pics/", and
// "C:/pics/" is kept as it is. Callers append a bare file name straight to the result.
QString withSlash(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    return trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

// Seams may supply their own volume service; without one, every call shares a single
// function-static SystemVolumes.
VolumeService& volumesOf(const Seams& seams)
{
    static SystemVolumes system;
    return seams.volumes ? *seams.volumes : system;
}

} // namespace

// Builds four groups of controls: Image3 on Panel3D1[2] for the entry's picture, the hidden Image5
// that fitPicture uses only for measuring, the picker panel SSPanel1, and the enlarged view
// SSPanel4. Each group starts hidden. Every handler below assumes these pointers are set, so this
// must run before any picture is fitted or shown. Command3 is only connected here, so it must
// already exist.
void PhotoVIEW1::buildPictureControls()
{
    Image3 = placed(new ImageControl(Panel3D1[2]), QStringLiteral("Image3"), {3000, 500, 4000, 3600});
    Image3->setAccessibleName(QStringLiteral("Picture of the entry"));
    Image3->setFocusPolicy(Qt::TabFocus);
    Image3->hide();
    Image5 = placed(new ImageControl(Panel3D1[0]), QStringLiteral("Image5"), {0, 0, 1000, 1000});
    Image5->hide();

    SSPanel1 = placed(new SSPanel(QStringLiteral("Select Image"), Panel3D1[0]), QStringLiteral("SSPanel1"),
                      {65, 60, 10695, 7215});
    SSPanel1->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSPanel1->setFont(designFont("Times New Roman", 14.25, true));
    const QFont plain = designFont("MS Sans Serif", 8.25);
    // One row per static caption of the picker: its object name, its text and its design rectangle
    // in twips. The loop below makes each row a label in the plain font.
    const struct
    {
        const char* name;
        const char* caption;
        QRect place;
    } captions[] = {
        {"Label9_0", "Path:", {240, 600, 600, 255}},
        {"Label9_1", "Drives:", {240, 1080, 1200, 255}},
        {"Label9_2", "Folders:", {240, 1800, 1200, 255}},
        {"Label9_3", "File:", {240, 4020, 1200, 255}},
        {"Label9_4", "Image Preview:", {5100, 1200, 2400, 255}},
    };
    for (const auto& c : captions) {
        auto* label = placed(new QLabel(QString::fromLatin1(c.caption), SSPanel1),
                             QString::fromLatin1(c.name), c.place);
        label->setFont(plain);
    }
    Label4 = placed(new QLabel(SSPanel1), QStringLiteral("Label4"), {840, 600, 9600, 255});
    Label4->setFont(designFont("MS Sans Serif", 8.25, true));

    // All three lists open on m_folder's path. Only the drive list is given the volume service.
    Drive1 = new DriveListBox(volumesOf(m_seams), m_folder.path(), SSPanel1);
    ElasticRescaler::place(Drive1, {240, 1320, 4500, 315});
    Dir1 = new DirListBox(m_folder.path(), SSPanel1);
    ElasticRescaler::place(Dir1, {240, 2040, 4500, 1900});
    File1 = new FileListBox(m_folder.path(), SSPanel1);
    ElasticRescaler::place(File1, {240, 4260, 4500, 1600});
    File1->setPattern(PicturePatterns);
    for (QWidget* list :
         {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)})
        list->setFont(plain);
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    // With no prompt service in the seams, a folder that fails to open is not reported at all.
    connect(Dir1, &DirListBox::OpenFailed, this, [this] {
        if (m_seams.prompts)
            m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
    });
    connect(File1, &FileListBox::Click, this, [this] { File1_Click(); });

    Image4 = placed(new ImageControl(SSPanel1), QStringLiteral("Image4"), {5100, 1500, 5040, 3480});
    Image4->setAccessibleName(QStringLiteral("Image Preview"));
    Image4->setFocusPolicy(Qt::TabFocus);
    Image4->hide();
    // Label7 covers the preview area and is shown in place of Image4 when the chosen file does not
    // load.
    Label7 =
        placed(new QLabel(QStringLiteral("Program is unable to load this file as a Image File!!!"), SSPanel1),
               QStringLiteral("Label7"), {5100, 2600, 5040, 900});
    Label7->setFont(designFont("Times New Roman", 14.25, true));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setWordWrap(true);
    Label7->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Label7->hide();

    SSCommand3 = placed(new SSCommand(QStringLiteral("&Enter Image Into Program"), SSPanel1),
                        QStringLiteral("SSCommand3"), {240, 6120, 3300, 465});
    // Entering stays disabled until File1_Click has loaded a preview.
    SSCommand3->setEnabled(false);
    SSCommand4 = placed(new SSCommand(QStringLiteral("E&xit Without Entering/Changing Image"), SSPanel1),
                        QStringLiteral("SSCommand4"), {3660, 6120, 3660, 465});
    SSCommand5 = placed(new SSCommand(QStringLiteral("Exit an &Delete Current Image"), SSPanel1),
                        QStringLiteral("SSCommand5"), {7440, 6120, 3000, 465});
    // The panel's font is its caption's; the buttons keep the screens' own, in which
    // their longest caption stands on one line.
    for (SSCommand* button : {SSCommand3, SSCommand4, SSCommand5})
        button->setFont(plain);
    connect(SSCommand3, &SSCommand::Click, this, [this] { SSCommand3_Click(); });
    connect(SSCommand4, &SSCommand::Click, this, [this] { SSCommand4_Click(); });
    connect(SSCommand5, &SSCommand::Click, this, [this] { SSCommand5_Click(); });
    SSPanel1->hide();

    SSPanel4 = placed(new SSPanel(Panel3D1[0]), QStringLiteral("SSPanel4"), {80, 60, 10665, 7215});
    SSPanel4->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SSPanel4->setFont(designFont("Times New Roman", 18, true));
    Image6 = placed(new ImageControl(SSPanel4), QStringLiteral("Image6"), {1000, 1000, 8000, 5000});
    Image6->setAccessibleName(QStringLiteral("Enlarged picture"));
    Command6 = placed(new SSCommand(QStringLiteral("&Close"), SSPanel4), QStringLiteral("Command6"),
                      {9240, 6660, 1200, 400});
    Command6->setFont(plain);
    // Close hides the view without moving the focus. A click on the picture, or a left-button
    // release on the panel, also hides it and then sends the focus to Command1[0].
    connect(Command6, &SSCommand::Click, this, [this] { HideEnlarged(false); });
    connect(Image6, &ImageControl::Click, this, [this] { HideEnlarged(true); });
    connect(SSPanel4, &SSPanel::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
                if (button == Qt::LeftButton)
                    HideEnlarged(true);
            });
    SSPanel4->hide();

    connect(Command3, &SSCommand::Click, this, [this] { Command3_Click(); });
    // Each picture opens the enlarged view of its own path: the entry's shown path for Image3, the
    // picker's preview path for Image4.
    connect(Image3, &ImageControl::Click, this, [this] { ShowEnlarged(Image3); });
    connect(Image4, &ImageControl::Click, this, [this] { ShowEnlarged(Image4); });
}

// ---------------------------------------------------------------- fitting

std::optional<PhotoVIEW1::FittedPicture> PhotoVIEW1::fitPicture(const QString& path, const QWidget* box,
                                                                double kh, double kw)
{
    // "**" is what SSCommand5 stores for a deleted picture, so it counts as no picture, just like
    // an empty path. The result is also empty when the size cannot be read or the decode fails.
    if (path.isEmpty() || path == QLatin1String("**"))
        return std::nullopt;
    PictureReader reader(path);
    const auto natural = reader.naturalSize();
    if (!natural)
        return std::nullopt;
    FittedPicture fitted;
    // The natural size is converted from pixels to twips so it can be compared with the box.
    // FitPicture then scales it into the box by the kh and kw factors.
    fitted.natural = QSizeF(*natural) * PictureLoader::TwipsPerPixel;
    const QRect boxTwips = ElasticRescaler::currentTwips(box);
    fitted.size = FitPicture({float(fitted.natural.width()), float(fitted.natural.height())},
                             {float(boxTwips.width()), float(boxTwips.height())}, kh, kw);
    HINFO1().ScratchNumber = 0;
    // Decoded no larger than it is shown: a page scanned at 600 dpi never fills memory.
    const double scale = devicePixelRatioF() / PictureLoader::TwipsPerPixel;
    // The fitted twips are divided by twips per pixel and multiplied by the device ratio. std::max
    // keeps a very small fit at no less than one pixel on each side.
    const QSize pixels(std::max(1, qRound(fitted.size.width * scale)),
                       std::max(1, qRound(fitted.size.height * scale)));
    const auto picture = reader.read(pixels);
    if (!picture)
        return std::nullopt;
    fitted.picture = *picture;
    // The measuring image holds what was measured, as the fit left it.
    Image5->setPicture(fitted.picture, fitted.natural);
    QRect measured = ElasticRescaler::currentTwips(Image5);
    measured.setSize(QSize(qRound(fitted.size.width), qRound(fitted.size.height)));
    ElasticRescaler::setCurrentTwips(Image5, measured);
    return fitted;
}

// Moves the control without resizing it, and takes positions within box's own twips. For example,
// a box 4000 wide and a control 3000 wide give left 500. A control larger than the box gets a
// negative offset.
void PhotoVIEW1::centreIn(QWidget* control, const QWidget* box)
{
    const QRect boxTwips = ElasticRescaler::currentTwips(box);
    QRect place = ElasticRescaler::currentTwips(control);
    place.moveTop(boxTwips.height() / 2 - place.height() / 2);
    place.moveLeft(boxTwips.width() / 2 - place.width() / 2);
    ElasticRescaler::setCurrentTwips(control, place);
}

// Stretching makes the picture fill the fitted size. A null box leaves the position as it was,
// which is what Image4 and Image6 rely on, since their callers place them.
void PhotoVIEW1::showFitted(ImageControl* image, const FittedPicture& fitted, const QWidget* box)
{
    image->setStretch(true);
    image->setPicture(fitted.picture, fitted.natural);
    QRect place = ElasticRescaler::currentTwips(image);
    place.setSize(QSize(std::max(1, qRound(fitted.size.width)), std::max(1, qRound(fitted.size.height))));
    ElasticRescaler::setCurrentTwips(image, place);
    if (box)
        centreIn(image, box);
}

// Clearing m_shownPicturePath also leaves the enlarged view and printing with no picture to read.
void PhotoVIEW1::showNoPicture()
{
    Image3->hide();
    Image3->clearPicture();
    m_shownPicturePath.clear();
    Label16->show();
}

// Loads the title and date from the record buffer with blanks trimmed and NUL characters removed.
// The record's picture path is then fitted into the entry panel. Label16 stays on show unless the
// fit succeeds.
void PhotoVIEW1::ShowCurrentEntry()
{
    CatalogueState& st = m_entries.state();
    const CatalogueFiles::DocImageRecord& record = st.RecordBuffer;
    st.PicturePath.clear();
    Image3->hide();
    Label16->show();
    Text1[0]->setText(CatalogueFiles::trimBlanks(record.title()).remove(QChar(0)));
    Text1[1]->setText(CatalogueFiles::trimBlanks(record.date()).remove(QChar(0)));
    st.PicturePath = CatalogueFiles::trimBlanks(record.picturePath());

    // Uses the same factors, 0.96 and 0.62, as SSCommand3_Click, so a picture looks the same
    // whether it was just entered or read back.
    const auto fitted = fitPicture(st.PicturePath, Panel3D1[2], 0.96, 0.62);
    if (!fitted) {
        showNoPicture();
        return;
    }
    letPendingEventsRun();
    showFitted(Image3, *fitted, Panel3D1[2]);
    m_shownPicturePath = st.PicturePath;
    Label16->hide();
    letPendingEventsRun();
    Image3->show();
}

// ---------------------------------------------------------------- the picker

void PhotoVIEW1::showPickerFolder()
{
    Label4->setText(withSlash(Dir1->path()));
}

// Opens the picker. A remembered folder is applied only when it is longer than five characters, so
// a near-empty stored value leaves the folder list where it was.
void PhotoVIEW1::Command3_Click()
{
    const QString remembered = m_entries.store().lastFolder();
    Image4->hide();
    m_previewLoaded = false;
    if (remembered.size() > 5)
        Dir1->setPath(remembered);
    // The folder shown is always the folder list's, so a stored path is always whole.
    showPickerFolder();
    // A file still selected from the last opening is previewed again, so that what
    // "&Enter Image Into Program" enters is on show.
    if (File1->listIndex() >= 0)
        File1->setListIndex(File1->listIndex());
    centreIn(SSPanel1, Panel3D1[0]);
    letPendingEventsRun();

    const QString stored = CatalogueFiles::trimBlanks(m_entries.state().RecordBuffer.picturePath());
    // When Command4 reads "E&ntry Screen", the picker opens on the entry's stored picture.
    // "C:/pics/cat.jpg" splits into folder "C:/pics/" and name "cat.jpg". A path with no '/' gives
    // split -1, so the folder is empty, only the list search runs, and the first exact match is
    // selected.
    if (Command4->caption() == QLatin1String("E&ntry Screen") && stored.size() > 5) {
        const int split = stored.lastIndexOf(u'/');
        const QString folder = stored.left(split + 1);
        const QString name = stored.mid(split + 1);
        if (!folder.isEmpty() && Dir1->setPath(folder))
            showPickerFolder();
        for (int i = 0; i < File1->listCount(); ++i) {
            if (File1->list(i) == name) {
                File1->setListIndex(i);
                break;
            }
        }
    }
    // Entering needs both a loaded preview and a selected file name.
    SSCommand3->setEnabled(m_previewLoaded && !File1->fileName().isEmpty());
    letPendingEventsRun();
    SSPanel1->raise();
    SSPanel1->show();
    // The first of the lists: a file list taking the focus would pick its first file.
    Drive1->setFocus();
}

// m_followingFolder makes Drive1_Change return at once while the drive list is moved to match the
// new folder. Without it, moving the drive would send the lists back through the drive handler.
void PhotoVIEW1::Dir1_Change()
{
    Label7->hide();
    {
        m_followingFolder = true;
        Drive1->setDrive(Dir1->path());
        m_followingFolder = false;
    }
    showPickerFolder();
    // No file of the new folder is picked yet, so none can be entered.
    m_previewLoaded = false;
    SSCommand3->setEnabled(false);
    // Label4 already ends in '/', so after trimming it names the folder itself. If the file list
    // cannot open it, the user is warned and the drive falls back to "c:".
    if (!File1->setPath(Label4->text().trimmed())) {
        if (m_seams.prompts)
            m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
        Drive1->setDrive(QStringLiteral("c:"));
        return;
    }
    letPendingEventsRun();
}

// Acts only on changes the user makes; changes that follow the folder list return here at once.
// Label4 and the file list are updated first. Then the folder list moves to the drive's current
// folder, and if that fails it falls back to "C:", or to "c:" if "C:" is refused.
void PhotoVIEW1::Drive1_Change()
{
    if (m_followingFolder)
        return;
    Label7->hide();
    showPickerFolder();
    if (!File1->setPath(Label4->text().trimmed())) {
        if (m_seams.prompts)
            m_seams.prompts->warn(QStringLiteral("Device Status"), QStringLiteral("Device Unavailable!  "));
        Drive1->setDrive(QStringLiteral("c:"));
        return;
    }
    if (!Dir1->setPath(Drive1->currentFolder())) {
        // "&Load Image" stays as it was: the picker still works on the drive it falls
        // back to.
        if (m_seams.prompts)
            m_seams.prompts->error(QStringLiteral("Device/Drive Error"),
                                   QStringLiteral("Device/Drive is Unavailable!"));
        if (!Drive1->setDrive(QStringLiteral("C:")))
            Drive1->setDrive(QStringLiteral("c:"));
        return;
    }
    // The file list is refreshed twice, with pending events run after each refresh.
    for (int i = 0; i < 2; ++i) {
        File1->refresh();
        letPendingEventsRun();
    }
}

// The path is stored in m_previewPath before loading, so the enlarged view of Image4 opens the
// same file the preview shows.
void PhotoVIEW1::File1_Click()
{
    Label7->hide();
    const QString path = Label4->text() + File1->fileName().trimmed();
    m_previewPath = path;
    // The preview is fitted into 55% of the panel's height and 50% of its width.
    const auto fitted = fitPicture(path, SSPanel1, 0.55, 0.5);
    if (!fitted) {
        Image4->clearPicture();
        Image4->hide();
        Label7->show();
        m_previewLoaded = false;
        SSCommand3->setEnabled(false);
        return;
    }
    m_previewLoaded = true;
    SSCommand3->setEnabled(true);
    letPendingEventsRun();
    showFitted(Image4, *fitted, nullptr);
    QRect place = ElasticRescaler::currentTwips(Image4);
    // Only the horizontal centre is set, at 71.5% of the panel's width; the top stays as before. A
    // panel 10695 wide and an image 4000 wide give round(7646.925 − 2000) = 5647.
    place.moveLeft(qRound(0.715 * ElasticRescaler::currentTwips(SSPanel1).width() - place.width() / 2.0));
    ElasticRescaler::setCurrentTwips(Image4, place);
    Image4->show();
}

// Enters the chosen file as the entry's picture. A path over PathWidth (200) characters, or with
// any character outside Windows-1252, is refused with a warning and changes nothing.
void PhotoVIEW1::SSCommand3_Click()
{
    const QString path = Label4->text() + File1->fileName().trimmed();
    // A path the record cannot hold whole would name another file when read back.
    if (path.size() > PathWidth || !Win1252::canEncode(path)) {
        if (m_seams.prompts)
            m_seams.prompts->warn(
                QStringLiteral("Load Image"),
                QStringLiteral("The picture's path is too long or has characters that cannot be "
                               "stored. Move or rename the file."));
        return;
    }
    // The picture is entered even when the folder cannot be remembered.
    m_entries.store().setLastFolder(Label4->text());
    CatalogueState& st = m_entries.state();
    st.PicturePath = path;

    const auto fitted = fitPicture(path, Panel3D1[2], 0.96, 0.62);
    if (fitted) {
        letPendingEventsRun();
        showFitted(Image3, *fitted, Panel3D1[2]);
        m_shownPicturePath = path;
    }
    SSPanel1->hide();
    Image3->show();
    Label16->hide();
    letPendingEventsRun();
    // The entry counts as modified, and Command1[5] is enabled, only while a title has been typed.
    if (!Text1[0]->text().isEmpty()) {
        st.EntryModified = 1;
        Command1[5]->setEnabled(true);
    }
}

void PhotoVIEW1::SSCommand4_Click()
{
    SSPanel1->hide();
}

// Deletion stores "**", which fitPicture reads as no picture. Unlike entering a picture, it marks
// the entry modified and enables Command1[5] whether or not there is a title.
void PhotoVIEW1::SSCommand5_Click()
{
    CatalogueState& st = m_entries.state();
    st.PicturePath = QStringLiteral("**");
    showNoPicture();
    st.EntryModified = 1;
    SSPanel1->hide();
    Command1[5]->setEnabled(true);
}

// ---------------------------------------------------------------- the enlarged view

void PhotoVIEW1::ShowEnlarged(ImageControl* source)
{
    // The caption puts the title and the date on separate lines. If the fit fails, the panel still
    // opens with Image6 cleared.
    const QString path = source == Image4 ? m_previewPath : m_shownPicturePath;
    SSPanel4->setCaption(Text1[0]->text() + u'\n' + Text1[1]->text());
    const auto fitted = fitPicture(path, SSPanel4, 0.79, 0.72);
    if (fitted)
        showFitted(Image6, *fitted, nullptr);
    else
        Image6->clearPicture();
    centreIn(SSPanel4, Panel3D1[0]);
    centreIn(Image6, SSPanel4);
    letPendingEventsRun();
    SSPanel4->raise();
    SSPanel4->show();
    Command6->setFocus();
}

void PhotoVIEW1::HideEnlarged(bool focusExit)
{
    SSPanel4->hide();
    if (focusExit)
        Command1[0]->setFocus();
}

// Index 2 is the entry picture's panel. A right-button release opens the options popup, and on
// panel 2 any button also opens the enlarged view while Image3 is on show.
void PhotoVIEW1::Panel3D1_MouseUp(int index, Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton)
        CatalogueOptionsPopup(globalPos);
    if (index == 2 && !Image3->isHidden())
        ShowEnlarged(Image3);
}
