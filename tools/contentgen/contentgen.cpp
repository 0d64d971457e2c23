// Turns the readable HTML source of a shipped document into the RTF file the program
// loads. Lists become paragraphs that carry their own number or bullet as text, and
// headings get real point sizes, so that the RTF reads the same in any editor.
//
//   contentgen <source.html> <output file>

#include "platform/richtext/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>

namespace {

constexpr double BodyPoints = 12.0;
constexpr double IndentPixels = 24.0; // one list level: a quarter inch

QString markerFor(const QTextBlock& block, const QTextList* list)
{
    const QTextListFormat f = list->format();
    const int n = list->itemNumber(block) + 1;
    switch (f.style()) {
    case QTextListFormat::ListDecimal:
        return QString::number(n) + u'.';
    case QTextListFormat::ListLowerAlpha:
        return QString(QChar(u'a' + (n - 1) % 26)) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return QString(QChar(u'A' + (n - 1) % 26)) + u'.';
    case QTextListFormat::ListCircle:
        return QStringLiteral("o");
    default:
        return QStringLiteral("\u2022");
    }
}

// Replaces list membership by a marker, a tab and a hanging indent.
void flattenLists(QTextDocument& doc)
{
    // Numbers first: taking an item out of its list renumbers the rest.
    struct Item
    {
        QTextBlock block;
        QString marker;
        int level;
    };
    QList<Item> items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList())
            items.append({block, markerFor(block, list), std::max(1, list->format().indent())});
    }
    for (const Item& item : items) {
        const QTextBlock block = item.block;
        QTextList* list = block.textList();
        const QString& marker = item.marker;
        const int level = item.level;
        QTextCursor cursor(block);
        QTextBlockFormat bf = block.blockFormat();
        list->remove(block);
        bf.setObjectIndex(-1);
        bf.setIndent(0);
        bf.setLeftMargin(IndentPixels * level);
        bf.setTextIndent(-IndentPixels);
        cursor.setBlockFormat(bf);
        cursor.movePosition(QTextCursor::StartOfBlock);
        QTextCharFormat cf = block.charFormat();
        cursor.insertText(marker + u'\t', cf);
    }
}

// Qt keeps HTML headings as relative sizes; give every run an explicit size.
void resolveSizes(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QTextCharFormat cf = frag.charFormat();
            const int adjust = cf.intProperty(QTextFormat::FontSizeAdjustment);
            const double points = cf.hasProperty(QTextFormat::FontPointSize)
                                      ? cf.fontPointSize()
                                      : BodyPoints + (adjust > 0 ? 2.0 * adjust : 1.5 * adjust);
            cf.clearProperty(QTextFormat::FontSizeAdjustment);
            cf.setFontPointSize(points);
            cursor.setPosition(frag.position());
            cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(cf);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: contentgen <source.html> <output>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "contentgen: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Times New Roman"), int(BodyPoints)));
    doc.setHtml(QString::fromUtf8(in.readAll()));
    flattenLists(doc);
    resolveSizes(doc);

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(RtfWriter::write(doc)) < 0 || !out.flush()) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
