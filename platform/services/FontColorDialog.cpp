#include "FontColorDialog.h"

#include "common/Twips.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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
    // Qt's chooser only hides its own OK and Cancel, and a screen reader lists hidden
    // widgets too: it would offer a second pair whose Cancel does nothing. The pair goes
    // to a holder that is never shown, out of this dialog; the chooser keeps its
    // pointers to it, so it goes only after the chooser (the destructor).
    for (QDialogButtonBox* own : m_fonts->findChildren<QDialogButtonBox*>())
        own->setParent(m_unshown.get());
    nameChooserParts();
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

FontColorDialog::~FontColorDialog()
{
    delete m_fonts;
}

void FontColorDialog::nameChooserParts()
{
    // Qt's chooser labels its font and style lists but gives them no names of their own,
    // leaves its size list unlabelled and its size box out of the Tab order. Its three
    // columns (font, style, size), each a box over a list, are named here for a screen
    // reader, and the size box is reached by Tab like the rest.
    const QList<QLineEdit*> boxes = m_fonts->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    const QList<QListView*> lists = m_fonts->findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    static const char* const names[] = {"Font", "Font style", "Size"};
    if (boxes.size() != 3 || lists.size() != 3)
        return;
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setAccessibleName(QString::fromLatin1(names[i]));
        lists[i]->setAccessibleName(QString::fromLatin1(names[i]));
    }
    boxes[2]->setFocusPolicy(Qt::StrongFocus);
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
