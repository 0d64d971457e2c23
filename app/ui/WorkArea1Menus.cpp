// The grid background selector and the grid text colour of the Options menu.

#include "WorkArea1.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Settings.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/pictures/ThumbnailImage.h"
#include "platform/screens/PictureFile.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QLabel>

namespace {

// "WPn" for n in 1 to 16 (any case, trailing blanks allowed): n; otherwise 0.
int wallpaperNumber(const QVariant& background)
{
    // Trimming strips both ends, so " wp07 " becomes "wp07", which passes the case-insensitive
    // prefix test. A numeric colour or "Default" stored as the background fails here and yields 0.
    const QString text = background.toString().trimmed();
    if (text.left(2).toUpper() != QLatin1String("WP"))
        return 0;
    bool ok = false;
    const int n = text.mid(2).toInt(&ok);
    // Comparing against QString::number(n) rejects any spelling toInt would still accept. For
    // example, "WP07" parses to 7, but "07" differs from "7", so the result is 0.
    return ok && n >= 1 && n <= 16 && text.mid(2) == QString::number(n) ? n : 0;
}

} // namespace

void WorkArea1::connectMenuHandlers()
{
    connect(mOGrid, &QAction::triggered, this, &WorkArea1::mOGrid_Click);
    connect(mOGridColor, &QAction::triggered, this, &WorkArea1::mOGridColor_Click);
    // Each lambda captures its own i by value. Thumbnail i therefore reports the zero-based index
    // i, which stands for WPi+1.
    for (int i = 0; i < 16; ++i) {
        Image3[i]->setAccessibleName(QStringLiteral("Background %1").arg(i + 1));
        connect(Image3[i], &ThumbnailImage::Click, this, [this, i] { Image3_Click(i); });
    }
    // Buttons 0 to 3 of Command22 go to the one switch in Command22_Click.
    for (int i = 0; i < 4; ++i)
        connect(Command22[i], &SSCommand::Click, this, [this, i] { Command22_Click(i); });
}

// Looks the picture up in m_folder by name plus ".jpg". When existingName finds nothing, the
// returned QPixmap stays null.
QPixmap WorkArea1::wallpaperPicture(const QString& name) const
{
    QPixmap picture;
    const QString existing = m_folder.existingName(name + QStringLiteral(".jpg"));
    if (!existing.isEmpty())
        picture = QPixmap::fromImage(readPictureFile(m_folder.resolve(existing)));
    return picture;
}

// Gives the thumbnail a plain frame and moves Shape2 so its top-left sits 30 twips up and left of
// it, keeping Shape2's size. For example, a thumbnail at (1200, 600) puts Shape2 at (1170, 570).
void WorkArea1::frameThumbnail(int index)
{
    QLabel* thumbnail = Image3[index];
    thumbnail->setFrameStyle(QFrame::Panel | QFrame::Plain);
    const QRect at = ElasticRescaler::currentTwips(thumbnail);
    QRect frame = ElasticRescaler::currentTwips(Shape2);
    frame.moveTopLeft(at.topLeft() - QPoint(30, 30));
    ElasticRescaler::setCurrentTwips(Shape2, frame);
}

void WorkArea1::readThumbnails()
{
    // The flag is set before any file is read, so the sixteen thumbnails are decoded only once for
    // this WorkArea1, even if some files are missing.
    if (m_thumbnailsRead)
        return;
    m_thumbnailsRead = true;
    for (int n = 1; n <= 16; ++n) {
        QLabel* thumbnail = Image3[n - 1];
        const QString name = m_folder.existingName(QStringLiteral("WP%1.jpg").arg(n));
        // Decoded at the size the picker shows them, not at wallpaper size.
        QPixmap picture;
        if (!name.isEmpty())
            picture = QPixmap::fromImage(readPictureFile(m_folder.resolve(name), thumbnail->size()));
        thumbnail->setPixmap(picture);
    }
}

void WorkArea1::mOGrid_Click()
{
    readThumbnails();
    // The stored background is marked only when it names a wallpaper. A colour or "Default" gives
    // 0, so Shape2 stays as it was.
    if (const int n = wallpaperNumber(m_state.GridBackground)) {
        frameThumbnail(n - 1);
        Shape2->show();
        HINFO1().ScratchNumber = 0;
    }
    SSPanel9->show();
    SSPanel9->raise();
}

// Previews the clicked wallpaper on both grids without saving it. Every thumbnail is set back to
// raised first, so only the clicked one keeps the plain frame. Index 4, for example, previews
// "WP5".
void WorkArea1::Image3_Click(int index)
{
    Command22[2]->setEnabled(true);
    Shape2->hide();
    for (QLabel* thumbnail : Image3)
        thumbnail->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PickedWallpaper.clear();
    frameThumbnail(index);
    const QString name = QStringLiteral("WP%1").arg(index + 1);
    const QPixmap picture = wallpaperPicture(name);
    VSGd1->setWallPaper(picture);
    VSGd2->setWallPaper(picture);
    // Only Command22 button 2 copies this name into the setting.
    PickedWallpaper = name;
    Shape2->show();
    Shape2->raise();
}

void WorkArea1::Command22_Click(int index)
{
    switch (index) {
    case 0: {
        // Both grids lose their wallpaper before the colour dialog opens.
        VSGd1->setWallPaper(QPixmap());
        VSGd2->setWallPaper(QPixmap());
        SSPanel9->hide();
        const auto chosen = m_seams.colors->chooseColor(VSGd1->backColor());
        // On cancel, a stored wallpaper is put back on both grids. A stored colour or "Default"
        // leaves the grids without wallpaper and with their back colour unchanged.
        if (!chosen) {
            if (const int n = wallpaperNumber(m_state.GridBackground)) {
                const QPixmap picture = wallpaperPicture(QStringLiteral("WP%1").arg(n));
                VSGd1->setWallPaper(picture);
                VSGd2->setWallPaper(picture);
            }
            break;
        }
        VSGd1->setBackColor(*chosen);
        VSGd2->setBackColor(*chosen);
        // Stored as a number, so wallpaperNumber later reads it as 0.
        m_state.GridBackground = QVariant::fromValue<qint64>(qint64(*chosen));
        // A failed write keeps the choice on show for this run; the old setting stays.
        Settings::writeGridBackground(m_folder, QString::number(*chosen));
        break;
    }
    case 1:
        for (VSFlexGrid* grid : {VSGd1, VSGd2}) {
            grid->setWallPaper(QPixmap());
            grid->setBackColor(SystemColor::Window);
        }
        m_state.GridBackground = QStringLiteral("Default");
        Settings::writeGridBackground(m_folder, QStringLiteral("Default"));
        SSPanel9->hide();
        break;
    case 2:
        m_state.GridBackground = PickedWallpaper;
        Settings::writeGridBackground(m_folder, PickedWallpaper);
        SSPanel9->hide();
        break;
    // Any other button only closes the panel, and whatever wallpaper was last previewed stays on
    // the grids.
    default:
        SSPanel9->hide();
        break;
    }
}

void WorkArea1::mOGridColor_Click()
{
    ChooseGridColor();
}

void WorkArea1::ChooseGridColor()
{
    // The status bar names the choice only while it is being made.
    const QString before = StatusBar1->text();
    StatusBar1->setText(QStringLiteral("Grid Text Color"));
    const auto chosen = m_seams.colors->chooseColor(VSGd1->foreColor());
    if (chosen) {
        // A text colour equal to VSGd1's back colour is refused with a prompt, and nothing is
        // changed.
        if (*chosen == VSGd1->backColor()) {
            ShowColorConflict(*m_seams.prompts);
        } else {
            VSGd1->setForeColor(*chosen);
            VSGd2->setForeColor(*chosen);
            HINFO1().GridTextColor = QVariant::fromValue<quint32>(*chosen);
            Settings::writeGridTextColor(m_folder, *chosen);
        }
    }
    // Runs on every path, including cancel and conflict, so GridTextColor always ends equal to
    // what VSGd1 shows.
    HINFO1().GridTextColor = QVariant::fromValue<quint32>(VSGd1->foreColor());
    StatusBar1->setText(before);
}
