#pragma once

#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class SSCommand;

// The backup and restore dialog. Its callers set SignalFlag (0 back up, 99 restore) and
// BackupKind (0 back up, 1 restore) and show it modally; it takes both when it opens and
// clears both when it closes, so a later opening never inherits a stale request.
//
// For now it only tells the user which job was asked for; the copying comes later, in
// this class.
class Backup1 : public QDialog
{
    Q_OBJECT
public:
    // startScreen is the start screen's window: the dialog places itself by it, also
    // while it is hidden behind another main screen.
    Backup1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent = nullptr);

    // SignalFlag and BackupKind as they stood when the dialog last opened.
    int openedSignalFlag() const { return m_openedSignalFlag; }
    int openedBackupKind() const { return m_openedBackupKind; }
    bool restoring() const { return m_openedBackupKind == 1; }

    // Design size in twips.
    static constexpr int DesignWidth = 6000;
    static constexpr int DesignHeight = 3300;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void placeOnStartScreen();

    ProgramFolder m_folder;
    Seams m_seams;
    QPointer<QWidget> m_startScreen;
    int m_openedSignalFlag = 0;
    int m_openedBackupKind = 0;
    bool m_unloaded = false;

    QLabel* Label1 = nullptr;
    SSCommand* Command1 = nullptr;
};
