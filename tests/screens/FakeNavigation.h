/*
 * Records what a screen asks of the Action Area instead of driving a real one. A plain top-level
 * widget stands in for it and supplies the geometry and visibility the screen can query. Each
 * return, backup-dialog call and about-box call is counted or logged in public fields that the
 * tests read afterwards.
 */
#pragma once

#include "common/Hinfo1.h"
#include "common/ScreenNavigation.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

// The Action Area's side of the hand-over, recorded: a plain window stands for it.
class FakeNavigation : public ScreenNavigation
{
public:
    QWidget actionArea;
    bool maximised = false;
    int returns = 0;
    QPoint returnedTo;
    // SignalFlag and BackupKind as each backup dialog found them, and its owner.
    QList<QPair<int, int>> backups;
    QWidget* backupOwner = nullptr;
    QList<QWidget*> aboutOwners;

    FakeNavigation()
    {
        actionArea.setObjectName(QStringLiteral("WorkArea1"));
        actionArea.setGeometry(40, 30, 1001, 740);
        // Shown at construction, so actionAreaVisible starts true and a test can see the screen
        // hide it.
        actionArea.show();
    }

    QRect actionAreaGeometry() const override { return actionArea.geometry(); }
    bool actionAreaVisible() const override { return actionArea.isVisible(); }
    bool actionAreaMaximised() const override { return maximised; }
    void hideActionArea() override { actionArea.hide(); }
    void returnToActionArea(const QPoint& topLeft) override
    {
        ++returns;
        returnedTo = topLeft;
        // A maximised Action Area keeps its place, and only the return and its showing are
        // recorded.
        if (!maximised)
            actionArea.move(topLeft);
        actionArea.show();
    }
    void runBackupDialog(QWidget* owner) override
    {
        Hinfo1& hinfo = HINFO1();
        backups.append({hinfo.SignalFlag, hinfo.BackupKind});
        backupOwner = owner;
        // Both flags are cleared once recorded, so a second dialog call logs only values set since
        // the first.
        hinfo.SignalFlag = 0;
        hinfo.BackupKind = 0;
    }
    void runAboutBox(QWidget* owner) override { aboutOwners.append(owner); }
};
