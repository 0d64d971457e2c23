/*
 * Gathers the colour, font, file and folder chooser seams into one object, so a single instance
 * can serve wherever any of them is asked for.
 */
#pragma once

#include "common/Seams.h"

// The colour, font, file and folder choosers of the running program.
class DialogChoosers : public ColorChooser, public FontChooser, public FileChooser
{
public:
    std::optional<quint32> chooseColor(quint32 initial) override;
    // The font chooser also needs a colour chooser, and this object is the one it uses.
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& suggestedPath,
                                    const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
};
