#pragma once

// Helpers of the rich-text tests: a readable description of a document, paragraph by
// paragraph and run by run, so that a test can state exactly what a reader must build
// and a round trip can compare everything the format keeps.

#include "platform/richtext/RtfReader.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>
#include <memory>

namespace RichTextTest {

inline QString fixturePath(const QString& name)
{
    return QStringLiteral("platform/richtext/fixtures/") + name;
}

inline QByteArray fixture(const QString& name)
{
    return TempProgramFolder::fixture(fixturePath(name));
}

inline std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    RtfReader::read(rtf, *doc);
    return doc;
}

inline QString twips(double pixels)
{
    return QString::number(std::lround(pixels * 15));
}

// "{Arial 12 B I U S #ff0000}text": family, size and the attributes that are set; a
// picture as "[picture WxH twips]".
inline QString describeRun(const QTextCharFormat& f, const QString& text)
{
    QString d = u'{' + f.fontFamilies().toStringList().value(0) + u' ' + QString::number(f.fontPointSize());
    if (f.fontWeight() >= QFont::DemiBold)
        d += QStringLiteral(" B");
    if (f.fontItalic())
        d += QStringLiteral(" I");
    if (f.fontUnderline())
        d += QStringLiteral(" U");
    if (f.fontStrikeOut())
        d += QStringLiteral(" S");
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        d += u' ' + f.foreground().color().name();
    d += u'}';
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        for (qsizetype i = 0; i < text.size(); ++i)
            d += QStringLiteral("[picture %1x%2]").arg(twips(img.width()), twips(img.height()));
        return d;
    }
    QString shown = text;
    shown.replace(u'\t', QStringLiteral("<tab>")).replace(QChar::LineSeparator, QStringLiteral("<line>"));
    return d + shown;
}

// "center li=720 ri=0 fi=-360 sb=0 sa=200 tabs=L720,R8640": tab stops measured from the
// margin, as RTF gives them.
inline QString describeParagraph(const QTextBlockFormat& f)
{
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    QString d = (a & Qt::AlignJustify)   ? QStringLiteral("justify")
                : (a & Qt::AlignHCenter) ? QStringLiteral("center")
                : (a & Qt::AlignRight)   ? QStringLiteral("right")
                                         : QStringLiteral("left");
    d += QStringLiteral(" li=%1 ri=%2 fi=%3 sb=%4 sa=%5")
             .arg(twips(f.leftMargin()), twips(f.rightMargin()), twips(f.textIndent()), twips(f.topMargin()),
                  twips(f.bottomMargin()));
    QStringList tabs;
    for (const QTextOption::Tab& t : f.tabPositions()) {
        const char* kind = t.type == QTextOption::RightTab       ? "R"
                           : t.type == QTextOption::CenterTab    ? "C"
                           : t.type == QTextOption::DelimiterTab ? "D"
                                                                 : "L";
        const double fromMargin = t.position + f.leftMargin() + f.textIndent();
        tabs << QLatin1String(kind) + twips(fromMargin);
    }
    if (!tabs.isEmpty())
        d += QStringLiteral(" tabs=") + tabs.join(u',');
    return d;
}

// One line per paragraph: its format, then its runs.
inline QStringList describe(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = describeParagraph(b.blockFormat()) + QStringLiteral(" |");
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += describeRun(it.fragment().charFormat(), it.fragment().text());
        lines << line;
    }
    return lines;
}

// Only the runs, paragraphs joined by " / ": for tests about characters and fonts.
inline QString runs(const QTextDocument& doc)
{
    QStringList paras;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += describeRun(it.fragment().charFormat(), it.fragment().text());
        paras << line;
    }
    return paras.join(QStringLiteral(" / "));
}

// The raw bytes of every picture, in document order.
inline QList<QByteArray> pictures(const QTextDocument& doc)
{
    QList<QByteArray> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                out << doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()))
                           .toByteArray();
        }
    }
    return out;
}

inline QByteArray imageBytes(const char* format, QSize size = {24, 16}, QColor color = QColor(30, 90, 160))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QPainter p(&img);
    p.fillRect(QRect(QPoint(2, 2), size / 2), Qt::yellow);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

inline QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

} // namespace RichTextTest
