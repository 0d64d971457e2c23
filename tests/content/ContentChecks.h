#pragma once

// What the content tests share: the shipped documents read back from the program folder and
// their sources from content/source (each test target defines both folders), the headings of
// a document, and the guard against passages quoted from anything but the rule.

#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace ContentChecks {

inline QString sourceDir()
{
    return QStringLiteral(KESTRUNE_CONTENT_SOURCE);
}

inline QString readSource(const QString& file)
{
    QFile f(QDir(sourceDir()).filePath(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// False when the document is not in the program folder or is not RTF.
inline bool loadBuilt(const QString& name, QTextDocument& doc)
{
    QFile f(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray rtf = f.readAll();
    if (!RtfReader::isRtf(rtf))
        return false;
    RtfReader::read(rtf, doc);
    return true;
}

inline bool isHeading(const QTextBlock& b)
{
    return b.isValid() && b.begin() != b.end() &&
           b.begin().fragment().charFormat().fontWeight() >= QFont::Bold;
}

// Empty when every one of the headings stands, bold and alone in its paragraph, in that
// order; else which one is missing or out of place.
inline QString headingsInOrder(const QTextDocument& doc, const QStringList& headings)
{
    QTextBlock b = doc.begin();
    for (const QString& h : headings) {
        while (b.isValid() && !(b.text() == h && isHeading(b)))
            b = b.next();
        if (!b.isValid())
            return QStringLiteral("no heading \"%1\" after the one before it").arg(h);
        b = b.next();
    }
    return QString();
}

// Passages in double quotation marks, straight or curly, that run longer than maxWords,
// outside the passages quoted from the rule itself.
inline QStringList longQuotations(QString html, int maxWords)
{
    static const QRegularExpression rule(QStringLiteral("<blockquote class=\"rule\">.*?</blockquote>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted(QStringLiteral("[\"\u201c]([^\"\u201c\u201d]*)[\"\u201d]"));
    html.remove(rule);
    QTextDocument doc;
    doc.setHtml(html); // resolves the entities; quotation marks pair within a paragraph
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto m = quoted.globalMatch(b.text()); m.hasNext();) {
            const QString passage = m.next().captured(1).simplified();
            if (passage.split(u' ', Qt::SkipEmptyParts).size() > maxWords)
                out.append(passage);
        }
    }
    return out;
}

} // namespace ContentChecks
