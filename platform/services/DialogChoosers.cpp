#include "DialogChoosers.h"

#include "common/Twips.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<quint32> DialogChoosers::chooseColor(quint32 initial)
{
    const QColor c = QColorDialog::getColor(colorFromValue(initial), QApplication::activeWindow());
    if (!c.isValid())
        return std::nullopt;
    return colorToValue(c);
}

std::optional<FontChoice> DialogChoosers::chooseFont(const FontChoice& initial)
{
    QFont f(initial.name);
    f.setPointSizeF(initial.size > 0 ? initial.size : 10);
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    f.setUnderline(initial.underline);
    f.setStrikeOut(initial.strikethru);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    FontChoice out;
    out.name = chosen.family();
    out.size = chosen.pointSizeF();
    out.bold = chosen.bold();
    out.italic = chosen.italic();
    out.underline = chosen.underline();
    out.strikethru = chosen.strikeOut();
    // Qt's font dialog has no colour: the colour stays as it was.
    out.color = initial.color;
    return out;
}

std::optional<QString> DialogChoosers::openFile(const QString& title, const QString& folder, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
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
