/*
 * Each chooser opens a Qt standard dialog over the active window and turns a cancel into an empty
 * optional. The font chooser runs the program's own FontColorDialog and passes this object as its
 * colour chooser, so the dialog's Color button comes back through chooseColor.
 */
#include "DialogChoosers.h"

#include "FontColorDialog.h"
#include "common/Twips.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

std::optional<quint32> DialogChoosers::chooseColor(quint32 initial)
{
    // The stored colour value is turned into a QColor for the dialog's start, and the picked
    // colour is turned back into a value on the way out.
    const QColor c = QColorDialog::getColor(colorFromValue(initial), QApplication::activeWindow());
    // QColorDialog answers a cancel with an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return colorToValue(c);
}

std::optional<FontChoice> DialogChoosers::chooseFont(const FontChoice& initial)
{
    FontColorDialog dialog(initial, *this, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> DialogChoosers::openFile(const QString& title, const QString& folder, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    // An empty path is how the file dialogs answer a cancel; the same holds for saveFile and
    // chooseFolder below.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DialogChoosers::saveFile(const QString& title, const QString& suggestedPath,
                                                const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedPath, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DialogChoosers::chooseFolder(const QString& title, const QString& folder)
{
    const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
