/*
 * Builds a font dialog with a face list, a style list, a size box paired with a size list, two
 * effects, a colour swatch and a sample. The size, colour and given name are kept in members
 * beside the widgets. Every change redraws the sample from choice(), so the sample shows exactly
 * what OK would return. The size box and size list mirror each other: typing selects the matching
 * row with the list's signals blocked, and picking a row writes the box. OK is disabled while the
 * typed size is out of range.
 */
#include "FontColorDialog.h"

#include "common/Twips.h"
#include "platform/threed/FontSubstitutions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// These bounds hold for typed sizes and also clamp the size the dialog is opened with.
constexpr double MinSize = 4;
constexpr double MaxSize = 72;

// The sizes a scalable face offers, as the users know them from their word processors.
const int ListedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Rows of the style list, in this order: bold is the second bit, italic the first.
const char* const Styles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// C locale with six significant digits, so 12.0 gives "12" and 10.5 gives "10.5"; a whole size
// therefore matches a row of the size list by its exact text.
QString sizeText(double points)
{
    return QLocale::c().toString(points, 'g', 6);
}

// Single selection matters because choice() and sizePicked read only the first selected item.
QListWidget* namedList(const QString& objectName, const QString& accessibleName, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

FontColorDialog::FontColorDialog(const FontChoice& initial, ColorChooser& colors, QWidget* parent)
    : QDialog(parent), m_colors(colors), m_color(initial.color)
{
    setObjectName(QStringLiteral("FontColorDialog"));
    setWindowTitle(QStringLiteral("Font"));

    // The program's faces, whatever else the machine has installed, so that a choice
    // prints and reopens alike everywhere. A name given that is not one of them (a
    // document's own font) stands among them, so that confirming keeps it.
    QStringList names = programFontNames();
    m_givenName = initial.name;
    const bool listed = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return name.compare(initial.name, Qt::CaseInsensitive) == 0;
    });
    if (!initial.name.isEmpty() && !listed)
        names << initial.name;
    // Sorting comes after any given name is appended, so that name sits in alphabetical place and
    // its row is looked up afterwards.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (int i = 0; i < names.size(); ++i) {
        if (!initial.name.isEmpty() && names[i].compare(initial.name, Qt::CaseInsensitive) == 0)
            m_givenRow = i;
    }

    auto* fontLabel = new QLabel(QStringLiteral("&Font:"), this);
    m_fontList = namedList(QStringLiteral("FontList"), QStringLiteral("Font"), this);
    m_fontList->addItems(names);
    m_fontList->setCurrentRow(m_givenRow);
    fontLabel->setBuddy(m_fontList);

    auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
    m_styleList = namedList(QStringLiteral("StyleList"), QStringLiteral("Font style"), this);
    for (const char* style : Styles)
        m_styleList->addItem(QString::fromLatin1(style));
    // The row is bold times two plus italic, so bold italic opens on row 3.
    m_styleList->setCurrentRow((initial.bold ? 2 : 0) + (initial.italic ? 1 : 0));
    styleLabel->setBuddy(m_styleList);

    // Typed sizes between the listed ones are taken as they are, a size given outside
    // the range is brought inside it.
    m_size = std::isfinite(initial.size) ? std::clamp(initial.size, MinSize, MaxSize) : 10;
    // m_size, just set, turns a NaN or infinite size into 10 and clamps the rest: 2 becomes 4 and
    // 100 becomes 72.
    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    m_sizeBox = new QLineEdit(sizeText(m_size), this);
    m_sizeBox->setObjectName(QStringLiteral("SizeBox"));
    m_sizeBox->setAccessibleName(QStringLiteral("Size"));
    sizeLabel->setBuddy(m_sizeBox);
    m_sizeList = namedList(QStringLiteral("SizeList"), QStringLiteral("Size"), this);
    for (int size : ListedSizes)
        m_sizeList->addItem(QString::number(size));
    // A size such as 10.5 matches no row, so the list opens with nothing selected.
    if (const QList<QListWidgetItem*> found = m_sizeList->findItems(m_sizeBox->text(), Qt::MatchExactly);
        !found.isEmpty())
        m_sizeList->setCurrentItem(found.first());

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    m_strikeout = new QCheckBox(QStringLiteral("Stri&keout"), effects);
    m_strikeout->setObjectName(QStringLiteral("Strikeout"));
    m_strikeout->setChecked(initial.strikethru);
    m_underline = new QCheckBox(QStringLiteral("&Underline"), effects);
    m_underline->setObjectName(QStringLiteral("Underline"));
    m_underline->setChecked(initial.underline);
    auto* colorLabel = new QLabel(QStringLiteral("Color:"), effects);
    m_swatch = new QLabel(effects);
    m_swatch->setObjectName(QStringLiteral("ColorSwatch"));
    m_swatch->setFixedSize(48, 20);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setAccessibleName(QStringLiteral("Color"));
    m_colorButton = new QPushButton(QStringLiteral("C&olor..."), effects);
    m_colorButton->setObjectName(QStringLiteral("ColorButton"));
    m_colorButton->setAccessibleName(QStringLiteral("Color..."));
    // Without this, the Color button would turn default when it had focus, and Enter would open
    // the colour chooser instead of confirming.
    m_colorButton->setAutoDefault(false);
    colorLabel->setBuddy(m_colorButton);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    m_sample->setObjectName(QStringLiteral("Sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    // A large size is cut off by the box rather than growing the dialog.
    m_sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_sample->setMinimumSize(220, 64);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that sizeTyped can disable and re-enable confirming.
    m_ok = buttons->button(QDialogButtonBox::Ok);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_swatch);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeout);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addLayout(colorRow);
    (new QVBoxLayout(sampleBox))->addWidget(m_sample);

    m_fontList->setMinimumWidth(170);
    m_styleList->setMinimumWidth(110);
    m_sizeList->setFixedWidth(60);
    m_sizeBox->setFixedWidth(60);
    auto* grid = new QGridLayout;
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(m_fontList, 1, 0, 2, 1);
    grid->addWidget(m_styleList, 1, 1, 2, 1);
    grid->addWidget(m_sizeBox, 1, 2);
    grid->addWidget(m_sizeList, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    setTabOrder(m_fontList, m_styleList);
    setTabOrder(m_styleList, m_sizeBox);
    setTabOrder(m_sizeBox, m_sizeList);
    setTabOrder(m_sizeList, m_strikeout);
    setTabOrder(m_strikeout, m_underline);
    setTabOrder(m_underline, m_colorButton);
    setTabOrder(m_colorButton, buttons);
    m_fontList->setFocus();

    // The face list signals on selection, not on current row, because choice() reads the
    // selection.
    connect(m_fontList, &QListWidget::itemSelectionChanged, this, &FontColorDialog::showSample);
    connect(m_styleList, &QListWidget::currentRowChanged, this, &FontColorDialog::showSample);
    connect(m_sizeBox, &QLineEdit::textEdited, this, &FontColorDialog::sizeTyped);
    // sizeTyped blocks this list's signals while it selects a row, so sizePicked never writes back
    // over what was typed.
    connect(m_sizeList, &QListWidget::itemSelectionChanged, this, &FontColorDialog::sizePicked);
    connect(m_strikeout, &QCheckBox::toggled, this, &FontColorDialog::showSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontColorDialog::showSample);
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This paints the swatch and, through showSample, draws the first sample.
    showColor();
}

FontChoice FontColorDialog::choice() const
{
    FontChoice out;
    // The selected face, not the current row: a list takes its first row as current when
    // it gets the focus, without the user choosing it.
    const QList<QListWidgetItem*> picked = m_fontList->selectedItems();
    const int row = picked.isEmpty() ? -1 : m_fontList->row(picked.first());
    // The given name is returned as it was given, in its own case: given "arial" while the list
    // shows "Arial", confirming that row returns "arial".
    out.name = row < 0 || row == m_givenRow ? m_givenName : picked.first()->text();
    out.size = m_size;
    // A style list with no current row (-1) counts as Regular.
    const int style = std::max(0, m_styleList->currentRow());
    out.bold = style & 2;
    out.italic = style & 1;
    out.underline = m_underline->isChecked();
    out.strikethru = m_strikeout->isChecked();
    out.color = m_color;
    return out;
}

void FontColorDialog::sizeTyped(const QString& text)
{
    bool isNumber = false;
    // Parsed in the C locale, so "12,5" is not a number while " 12.5 " is.
    const double size = QLocale::c().toDouble(text.trimmed(), &isNumber);
    const bool inRange = isNumber && size >= MinSize && size <= MaxSize;
    // Nothing outside the range can be confirmed; the box keeps what was typed, so the
    // user sees what to mend.
    m_ok->setEnabled(inRange);
    // The lookup uses the parsed size's canonical text, so typing "12.0" still selects the row
    // "12".
    const QList<QListWidgetItem*> found =
        inRange ? m_sizeList->findItems(sizeText(size), Qt::MatchExactly) : QList<QListWidgetItem*>();
    const QSignalBlocker quiet(m_sizeList);
    if (found.isEmpty())
        m_sizeList->clearSelection();
    else
        m_sizeList->setCurrentItem(found.first());
    // An out-of-range entry leaves m_size at the last good size; only the disabled OK stops it
    // from being confirmed.
    if (inRange) {
        m_size = size;
        showSample();
    }
}

void FontColorDialog::sizePicked()
{
    const QList<QListWidgetItem*> picked = m_sizeList->selectedItems();
    // A deselection leaves the box and size as they were.
    if (picked.isEmpty())
        return;
    m_sizeBox->setText(picked.first()->text());
    // The list holds only whole numbers from 8 to 72, all inside the range, which is why OK can be
    // enabled again here.
    m_size = picked.first()->text().toDouble();
    m_ok->setEnabled(true);
    showSample();
}

void FontColorDialog::chooseColor()
{
    // A cancelled colour choice leaves the colour unchanged.
    if (const std::optional<quint32> picked = m_colors.chooseColor(m_color)) {
        m_color = *picked;
        showColor();
    }
}

void FontColorDialog::showColor()
{
    // The swatch fills its background, so the Window role is what shows the colour.
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, colorFromValue(m_color));
    m_swatch->setPalette(p);
    showSample();
}

void FontColorDialog::showSample()
{
    const FontChoice now = choice();
    QFont font = m_sample->font();
    // An empty name leaves the sample in its own family.
    if (!now.name.isEmpty())
        font.setFamily(now.name);
    font.setPointSizeF(now.size);
    font.setBold(now.bold);
    font.setItalic(now.italic);
    font.setUnderline(now.underline);
    font.setStrikeOut(now.strikethru);
    m_sample->setFont(font);
    QPalette p = m_sample->palette();
    p.setColor(QPalette::WindowText, colorFromValue(m_color));
    m_sample->setPalette(p);
}
