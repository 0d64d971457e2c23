/*
 * Lists the volumes the service reports, tracking m_current as the shown drive's root and m_home
 * as the root holding the program folder. refresh rebuilds the entries and items together, so row
 * i names m_entries[i]. setDrive resolves text to a root and a user's pick arrives through chosen;
 * each emits Change only when the root moves.
 */
#include "DriveListBox.h"

#include "FolderReading.h"

#include <QKeyEvent>
#include <algorithm>

DriveListBox::DriveListBox(VolumeService& volumes, const QString& programFolder, QWidget* parent)
    : QComboBox(parent), m_service(volumes), m_programFolder(FileLists::cleanFolder(programFolder))
{
    setObjectName(QStringLiteral("Drive1"));
    setAccessibleName(QStringLiteral("Drives"));
    setFocusPolicy(Qt::StrongFocus);
    m_home = m_service.volumeOf(m_programFolder);
    m_current = m_home;
    refresh();
    // Only a user's choice arrives here; code goes through setDrive.
    connect(this, &QComboBox::activated, this, &DriveListBox::chosen);
}

QString DriveListBox::entryText(const Volume& volume)
{
    // A root "/mnt/usb" with the label "Data" reads "/mnt/usb [Data]"; an unlabelled volume shows
    // only its root.
    return volume.label.isEmpty() ? volume.root : volume.root + QStringLiteral(" [") + volume.label + u']';
}

QString DriveListBox::drive() const
{
    const int i = indexOfRoot(m_current);
    return i < 0 ? m_current : entryText(m_entries.at(i));
}

int DriveListBox::indexOfRoot(const QString& root) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).root == root)
            return i;
    }
    return -1;
}

void DriveListBox::refresh()
{
    QList<Volume> entries = m_service.volumes();
    const auto listed = [&entries](const QString& root) {
        return std::any_of(entries.begin(), entries.end(),
                           [&root](const Volume& v) { return v.root == root; });
    };
    // The fallback drive and the drive shown stay listed, so the list always shows
    // where the folder list is.
    if (!m_home.isEmpty() && !listed(m_home))
        entries.prepend(Volume{m_home, {}});
    if (!m_current.isEmpty() && !listed(m_current))
        entries.append(Volume{m_current, {}});

    m_entries = entries;
    // With signals blocked, clearing and refilling report no index changes; the row shown is then
    // found again by root, not by its old position.
    const QSignalBlocker quiet(this);
    clear();
    for (const Volume& v : std::as_const(m_entries))
        addItem(entryText(v));
    setCurrentIndex(indexOfRoot(m_current));
}

void DriveListBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

bool DriveListBox::setDrive(const QString& drive)
{
    const QString text = drive.trimmed();
    QString root;
    // "c:", in any letter case, stands for the home drive's root.
    if (text.compare(u"c:", Qt::CaseInsensitive) == 0) {
        root = m_home;
    } else {
        // Text is matched against the entry text, label included; if several entries match, the
        // last one wins.
        for (const Volume& v : std::as_const(m_entries)) {
            if (entryText(v) == text)
                root = v.root;
        }
        // Failing that, an absolute path picks whichever volume holds it.
        if (root.isEmpty() && QDir::isAbsolutePath(text))
            root = m_service.volumeOf(FileLists::cleanFolder(text));
    }
    if (root.isEmpty() || !FileLists::canRead(root))
        return false;
    if (root == m_current)
        return true;
    m_current = root;
    // A root not yet listed needs a refresh, which appends it because it is now m_current.
    if (indexOfRoot(root) < 0)
        refresh();
    else
        setCurrentIndex(indexOfRoot(root));
    emit Change();
    return true;
}

void DriveListBox::chosen(int index)
{
    if (index < 0 || index >= m_entries.size() || m_entries.at(index).root == m_current)
        return;
    m_current = m_entries.at(index).root;
    emit Change();
}

QString DriveListBox::currentFolder() const
{
    // The home drive maps to the program folder itself rather than to its root.
    return m_current == m_home ? m_programFolder : m_current;
}

void DriveListBox::keyPressEvent(QKeyEvent* event)
{
    QComboBox::keyPressEvent(event);
    // As in the folder list, Enter stops here so a dialog's default button is not pressed with it.
    if (FileLists::isEnter(*event))
        event->accept();
}
