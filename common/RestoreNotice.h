#pragma once

#include <QObject>
#include <QString>

// Said once a restore has run on a program folder: every user file there may have been
// replaced. Each screen that shows what it read from the user's files answers it by
// reading them again, so that whichever screen the restore was started from, every
// screen the user comes back to shows the restored records. One notice for the whole
// program, as the restore can be started from several screens and any other may be open.
class RestoreNotice : public QObject
{
    Q_OBJECT
public:
    static RestoreNotice& instance();

    // folderPath is the program folder the restore ran on.
    void announce(const QString& folderPath) { emit restored(folderPath); }

signals:
    void restored(const QString& folderPath);
};
