// The documents the Miscellaneous, Omnibus Rule and HITECH screens show, as the build
// ships them: each is built from its source and loads, the sample incident report
// follows the template, and the rule pages quote nothing at length outside the rule.
//
// A document whose source has not been written yet is skipped, naming the file.

#include "common/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "tools/contentgen/ContentBuild.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

QString sourcePath(const QString& name, const char* extension = ".html")
{
    return QStringLiteral(KESTRUNE_CONTENT_SOURCE "/") + name + QLatin1String(extension);
}

bool written(const QString& name)
{
    return QFile::exists(sourcePath(name)) || QFile::exists(sourcePath(name, ".list"));
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The HTML a document is built from: its own source, or the pieces its list joins.
QString readSource(const QString& name)
{
    if (QFile::exists(sourcePath(name)))
        return readFile(sourcePath(name));
    QString html;
    for (const QString& piece : ContentBuild::readList(sourcePath(name, ".list"), nullptr))
        html += readFile(piece);
    return html;
}

// The text of HTML, entities resolved, every run of white space one blank.
QString textOf(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().simplified();
}

// The built document as the screens load it.
QString loadedText(const QString& name)
{
    RichTextBox box;
    if (!box.loadFile(ProgramFolder(QStringLiteral(KESTRUNE_PROGRAM_FOLDER)), name))
        return {};
    return box.text();
}

#define SKIP_UNLESS_WRITTEN(name)                                                                            \
    if (!written(name))                                                                                      \
        QSKIP(qPrintable(                                                                                    \
            QStringLiteral("%1 is not written yet: content/source/%1.html is missing").arg(name)));

} // namespace

class TestInfoContent : public QObject
{
    Q_OBJECT
private slots:
    void builtAndLoading_data();
    void builtAndLoading();
    void sampleIncidentReportFollowsTheTemplate();
    void noLongQuotationOutsideTheRule_data();
    void noLongQuotationOutsideTheRule();
};

void TestInfoContent::builtAndLoading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("Misc2.Fl1, disclaimer") << "Misc2.Fl1"
                                           << "";
    QTest::newRow("Misc1.Fl1, program information") << "Misc1.Fl1"
                                                    << "https://www.kestrune.example";
    QTest::newRow("Misc56.Fl1, sample incident report") << "Misc56.Fl1"
                                                        << "";
    QTest::newRow("HHSNewsRelease.Fl1") << "HHSNewsRelease.Fl1"
                                        << "";
    QTest::newRow("HITECH1.Fl1") << "HITECH1.Fl1"
                                 << "";
    QTest::newRow("HITECH2.Fl1") << "HITECH2.Fl1"
                                 << "";
}

void TestInfoContent::builtAndLoading()
{
    QFETCH(QString, name);
    QFETCH(QString, mentions);
    SKIP_UNLESS_WRITTEN(name);
    QFile built(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/") + name);
    QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(name + QStringLiteral(" was not built")));
    QVERIFY(RtfReader::isRtf(built.readAll()));
    const QString text = loadedText(name);
    QVERIFY2(!text.trimmed().isEmpty(), qPrintable(name));
    // The source's opening words open the document the screen shows.
    QVERIFY2(text.simplified().startsWith(textOf(readSource(name)).left(30)), qPrintable(text.left(80)));
    if (!mentions.isEmpty())
        QVERIFY2(text.contains(mentions), qPrintable(mentions));
}

void TestInfoContent::sampleIncidentReportFollowsTheTemplate()
{
    SKIP_UNLESS_WRITTEN(QStringLiteral("Misc56.Fl1"));
    static const QRegularExpression heading(QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList headings;
    for (auto it = heading.globalMatch(readSource(QStringLiteral("Misc56a.Fl1"))); it.hasNext();)
        headings << textOf(it.next().captured(1));
    QVERIFY(headings.size() >= 10);

    const QString sample = loadedText(QStringLiteral("Misc56.Fl1")).simplified();
    qsizetype from = 0;
    for (const QString& h : headings) {
        const qsizetype at = sample.indexOf(h, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("heading missing or out of order: ") + h));
        from = at + h.size();
    }
    // Every item filled in: a bracket holding words is a placeholder left over. Tick
    // boxes, ticked or not, are part of the form.
    static const QRegularExpression bracket(QStringLiteral("\\[([^\\]]*)\\]"));
    for (auto it = bracket.globalMatch(sample); it.hasNext();) {
        const QString inside = it.next().captured(1).trimmed();
        QVERIFY2(inside.isEmpty() || inside.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0,
                 qPrintable(QStringLiteral("placeholder left: [") + inside + u']'));
    }
}

void TestInfoContent::noLongQuotationOutsideTheRule_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"HHSNewsRelease.Fl1", "HITECH1.Fl1", "HITECH2.Fl1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestInfoContent::noLongQuotationOutsideTheRule()
{
    QFETCH(QString, name);
    SKIP_UNLESS_WRITTEN(name);
    // The rule's own text, in its marked blockquotes, is held to the rule elsewhere.
    static const QRegularExpression ruleQuote(
        QStringLiteral("<blockquote[^>]*class\\s*=\\s*\"rule\"[^>]*>.*?</blockquote>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QString text = textOf(readSource(name).remove(ruleQuote));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\"|\\x{201C}([^\\x{201D}]*)\\x{201D}"));
    for (auto it = quoted.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString passage = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        const int words =
            int(passage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
        QVERIFY2(words <= 12, qPrintable(QStringLiteral("%1 words quoted: %2").arg(words).arg(passage)));
    }
}

QTEST_MAIN(TestInfoContent)
#include "tst_infocontent.moc"
