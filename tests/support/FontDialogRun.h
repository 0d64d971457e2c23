#pragma once

#include "common/Seams.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/FontColorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

// The program's own font dialog, opened as the running program opens it (modal, through
// its chooser) and worked by `work` once it shows: `work` looks at it, sets what a user
// would and presses OK or Cancel. A dialog that `work` leaves open (a failed check
// returned early) is cancelled, so the test goes on to report the failure. `opened` tells
// whether the dialog came up at all.
inline std::optional<FontChoice> runFontDialog(const FontChoice& initial,
                                               const std::function<void(FontColorDialog&)>& work,
                                               bool* opened = nullptr)
{
    if (opened)
        *opened = false;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<FontColorDialog*>(modal.data());
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        if (opened)
            *opened = true;
        work(*dialog);
        if (modal && modal->isVisible())
            dialog->reject();
    });
    DialogChoosers choosers;
    return choosers.chooseFont(initial);
}
