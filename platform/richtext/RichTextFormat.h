#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <optional>

// What a run of text looks like once the properties it leaves unset are taken from the
// document's default font. The writer and the document box read formats through these,
// so text typed in the box's base font reads and saves the same as text loaded from a file.
namespace RichTextFormat {

// RTF measures in twips; the document lays out in pixels at 96 dpi.
constexpr double kTwipsPerPixel = 15.0;

inline QString family(const QTextCharFormat& f, const QFont& base)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return base.family();
}

inline double pointSize(const QTextCharFormat& f, const QFont& base)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        return f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    if (base.pointSizeF() > 0)
        return base.pointSizeF();
    if (base.pixelSize() > 0)
        return base.pixelSize() * 72.0 / 96.0;
    return 12.0;
}

inline bool bold(const QTextCharFormat& f, const QFont& base)
{
    const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : base.weight();
    return weight >= QFont::DemiBold;
}

inline bool italic(const QTextCharFormat& f, const QFont& base)
{
    return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
}

inline bool underline(const QTextCharFormat& f, const QFont& base)
{
    if (f.hasProperty(QTextFormat::TextUnderlineStyle))
        return f.underlineStyle() != QTextCharFormat::NoUnderline;
    if (f.hasProperty(QTextFormat::FontUnderline))
        return f.boolProperty(QTextFormat::FontUnderline);
    return base.underline();
}

inline bool strikeOut(const QTextCharFormat& f, const QFont& base)
{
    return f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
}

// nullopt: the automatic colour (the box's text colour).
inline std::optional<QColor> color(const QTextCharFormat& f)
{
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return std::nullopt;
    QColor c = f.foreground().color();
    c.setAlpha(255);
    return c;
}

enum class Align
{
    Left,
    Center,
    Right,
    Justify
};

inline Align alignment(const QTextBlockFormat& f)
{
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return Align::Justify;
    if (a & Qt::AlignHCenter)
        return Align::Center;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return Align::Right;
    return Align::Left;
}

inline Qt::Alignment qtAlignment(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Justify:
        return Qt::AlignJustify;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace RichTextFormat
