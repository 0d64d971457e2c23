#pragma once

#include "common/Seams.h"

#include <QDialog>

#include <memory>

class QFontDialog;
class QLabel;
class QPushButton;

// The font dialog of the program: Qt's font chooser with a colour of the text beside
// it, as the users know from their word processors. The colour is picked through the
// colour chooser seam and is kept as given until the user picks another.
class FontColorDialog : public QDialog
{
    Q_OBJECT
public:
    FontColorDialog(const FontChoice& initial, ColorChooser& colors, QWidget* parent = nullptr);
    ~FontColorDialog() override;

    // What the dialog holds now: the font, its effects and the colour.
    FontChoice choice() const;

    QFontDialog* fontChooser() const { return m_fonts; }
    QPushButton* colorButton() const { return m_colorButton; }

private:
    void nameChooserParts();
    void chooseColor();
    void showColor();

    ColorChooser& m_colors;
    // Holds what the font chooser has that the dialog does not show (see the
    // constructor); never shown, so never a window a screen reader finds.
    std::unique_ptr<QWidget> m_unshown = std::make_unique<QWidget>();
    QFontDialog* m_fonts = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_swatch = nullptr;
    quint32 m_color = 0;
    // The family as given, and as the font list shows it.
    QString m_givenName;
    QString m_listedName;
};
