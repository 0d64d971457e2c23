#pragma once

#include "common/Seams.h"

#include <QComboBox>
#include <QList>

// The drive list: the mounted volumes in place of drive letters. The program folder's
// volume stands for drive "C:", the drive the program always falls back to, and is
// listed whatever the volume service says.
//
// Change runs when the drive changes, whether the user chose it or code set it; setting
// the drive it already shows runs nothing. A volume the user chooses may turn out not
// to be readable: Change runs all the same, and the screen finds out when it points its
// folder list there. Code cannot set an unreadable volume: setDrive answers false.
//
// The drive is taken as the user moves to it, so Enter on the closed list has nothing
// left to do; it goes no further, so a dialog's default button is not pressed with it.
class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    DriveListBox(VolumeService& volumes, const QString& programFolder, QWidget* parent = nullptr);

    // The current entry as the list shows it: the volume's root, then its label in
    // brackets when it has one ("/media/stick [PHOTOS]").
    QString drive() const;
    // Sets the drive from "c:" or "C:" (the program folder's volume), from an entry's
    // text, or from any absolute path (the volume that holds it). Answers false, and
    // changes nothing, for text that names no volume and for a volume that cannot be read.
    bool setDrive(const QString& drive);

    // The current volume's root folder.
    QString rootPath() const { return m_current; }
    // The folder a folder list goes to for this drive: the program folder on its own
    // volume (it is the program's current folder), the root on any other.
    QString currentFolder() const;

    // Reads the volumes again, keeping the current one. Opening the list does this, so a
    // volume mounted since shows up.
    void refresh();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    void Change();

private:
    static QString entryText(const Volume& volume);
    int indexOfRoot(const QString& root) const;
    void chosen(int index);

    VolumeService& m_service;
    QString m_programFolder;
    QString m_home; // root of the program folder's volume
    QString m_current;
    QList<Volume> m_entries;
};
