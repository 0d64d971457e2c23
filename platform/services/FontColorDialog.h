#pragma once

#include "common/Seams.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The font dialog of the program: a face, a style, a size from 4 to 72 points, strikeout
// and underline, and a colour of the text, with a sample. It offers the program's own
// faces under the names the screens show for them (Times New Roman, not the Liberation
// face that draws it), so it lists the same on every machine, and a name it was given
// that is not among them is listed too, so that it opens on that name and gives it back.
// The colour is picked through the colour chooser seam and is kept as given until the
// user picks another.
class FontColorDialog : public QDialog
{
    Q_OBJECT
public:
    FontColorDialog(const FontChoice& initial, ColorChooser& colors, QWidget* parent = nullptr);

    // What the dialog holds now: the font, its effects and the colour. What the user has
    // not changed comes back as it was given.
    FontChoice choice() const;

    QListWidget* fontList() const { return m_fontList; }
    QListWidget* styleList() const { return m_styleList; }
    QLineEdit* sizeBox() const { return m_sizeBox; }
    QListWidget* sizeList() const { return m_sizeList; }
    QCheckBox* strikeout() const { return m_strikeout; }
    QCheckBox* underline() const { return m_underline; }
    QPushButton* colorButton() const { return m_colorButton; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* sample() const { return m_sample; }

private:
    void sizeTyped(const QString& text);
    void sizePicked();
    void chooseColor();
    void showColor();
    void showSample();

    ColorChooser& m_colors;
    QListWidget* m_fontList = nullptr;
    QListWidget* m_styleList = nullptr;
    QLineEdit* m_sizeBox = nullptr;
    QListWidget* m_sizeList = nullptr;
    QCheckBox* m_strikeout = nullptr;
    QCheckBox* m_underline = nullptr;
    QPushButton* m_colorButton = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_swatch = nullptr;
    QLabel* m_sample = nullptr;
    quint32 m_color = 0;
    double m_size = 10;
    // The name as given, and its row in the font list (-1 when none was given).
    QString m_givenName;
    int m_givenRow = -1;
};
