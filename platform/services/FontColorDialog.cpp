#include "FontColorDialog.h"

#include "common/Twips.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FontColorDialog::FontColorDialog(const FontChoice& initial, ColorChooser& colors, QWidget* parent)
    : QDialog(parent), m_colors(colors), m_color(initial.color)
{
    setObjectName(QStringLiteral("FontColorDialog"));
    setWindowTitle(QStringLiteral("Font"));

    // Qt's own chooser, held as a part of this dialog: its list, styles, sizes,
    // effects and sample, without buttons of its own.
    m_fonts = new QFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("FontChooser"));
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Qt's list holds the installed families only: a name that stands for another
    // (Times New Roman for Liberation Serif) is shown as the family that draws it, or
    // the list would fall back to its first entry and lose the style with it. Unless the
    // user picks another family, the name comes back as it was given.
    QFont font(initial.name);
    m_listedName = QFontInfo(font).family();
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(initial.name, Qt::CaseInsensitive) == 0)
            m_listedName = family;
    }
    m_givenName = initial.name.isEmpty() ? m_listedName : initial.name;
    font.setFamily(m_listedName);
    font.setPointSizeF(initial.size > 0 ? initial.size : 10);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethru);
    m_fonts->setCurrentFont(font);

    auto* colorLabel = new QLabel(QStringLiteral("Color:"), this);
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("ColorSwatch"));
    m_swatch->setFixedSize(48, 20);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setAccessibleName(QStringLiteral("Color"));
    m_colorButton = new QPushButton(QStringLiteral("C&olor..."), this);
    m_colorButton->setObjectName(QStringLiteral("ColorButton"));
    m_colorButton->setAccessibleName(QStringLiteral("Color..."));
    m_colorButton->setAutoDefault(false);
    colorLabel->setBuddy(m_colorButton);
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_swatch);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    showColor();
}

FontChoice FontColorDialog::choice() const
{
    const QFont chosen = m_fonts->currentFont();
    FontChoice out;
    out.name = chosen.family() == m_listedName ? m_givenName : chosen.family();
    out.size = chosen.pointSizeF();
    out.bold = chosen.bold();
    out.italic = chosen.italic();
    out.underline = chosen.underline();
    out.strikethru = chosen.strikeOut();
    out.color = m_color;
    return out;
}

void FontColorDialog::chooseColor()
{
    if (const std::optional<quint32> picked = m_colors.chooseColor(m_color)) {
        m_color = *picked;
        showColor();
    }
}

void FontColorDialog::showColor()
{
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, colorFromValue(m_color));
    m_swatch->setPalette(p);
}
