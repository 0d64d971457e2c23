#pragma once

#include <QString>

// What the backup and restore runs use of the dialog that started them: its status
// line, its progress bar, the floppy note, the action button and the Options menu's
// item of the mode, the drive list and the path it shows. The dialog lends itself
// through this; tests record it.
class BackupProgress
{
public:
    virtual ~BackupProgress() = default;

    virtual void setStatus(const QString& text) = 0;
    virtual QString status() const = 0;
    virtual void setStatusVisible(bool visible) = 0;

    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void setProgressVisible(bool visible) = 0;

    virtual void hideFloppyNote() = 0;

    // The action button and the menu item of the mode ("&Make Backup Disk" or
    // "&Restore Files from Disk"). While a run is in progress the dialog keeps both
    // disabled and applies what the run asked for once it returns.
    virtual void setActionEnabled(bool enabled) = 0;
    virtual void setMenuItemEnabled(bool enabled) = 0;

    // Points the drive list back at the program folder's volume, as choosing it would.
    virtual void selectProgramDrive() = 0;
    // The path the dialog shows (its Label5).
    virtual QString pathText() const = 0;

    // Lets the dialog repaint between steps; user input waits.
    virtual void letEventsRun() = 0;
};
