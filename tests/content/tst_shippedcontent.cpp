#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// Every document the program ships is built from its source, reads back as rich text
// with the source's words, and keeps its list numbers and bullets as text.
class TestShippedContent : public QObject
{
    Q_OBJECT
private slots:
    void everySourceBecomesItsDocument_data();
    void everySourceBecomesItsDocument();
    void listsKeepTheirNumbers();
    void sourcesStayOutOfTheProgramFolder();
};

namespace {

QByteArray built(const QString& name)
{
    QFile f(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString plainWords(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    QTextDocument d;
    d.setHtml(html); // resolves the entities
    return d.toPlainText().simplified();
}

} // namespace

void TestShippedContent::everySourceBecomesItsDocument_data()
{
    QTest::addColumn<QString>("source");
    const QDir dir(QStringLiteral(KESTRUNE_CONTENT_SOURCE));
    const QStringList sources = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QVERIFY(sources.contains(QStringLiteral("Misc60.Fl1.html")));
    for (const QString& s : sources) {
        if (!s.endsWith(QStringLiteral(".part.html"))) // pieces of composed documents
            QTest::newRow(qPrintable(s)) << dir.filePath(s);
    }
    // A composed document opens with the first source its list names.
    for (const QString& l : dir.entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(l)) << dir.filePath(l);
}

void TestShippedContent::everySourceBecomesItsDocument()
{
    QFETCH(QString, source);
    const QString name = QFileInfo(source).fileName().chopped(5); // ".html" or ".list"
    if (source.endsWith(QStringLiteral(".list"))) {
        QFile list(source);
        QVERIFY(list.open(QIODevice::ReadOnly));
        QString first;
        while (!list.atEnd() && (first.isEmpty() || first.startsWith(u'#')))
            first = QString::fromUtf8(list.readLine()).trimmed();
        source = QFileInfo(source).dir().filePath(first);
    }
    const QByteArray rtf = built(name);
    QVERIFY2(RtfReader::isRtf(rtf), qPrintable(name));
    for (char c : rtf)
        QVERIFY2(uchar(c) < 0x80, "shipped RTF is 7-bit");

    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const QString text = doc.toPlainText().simplified();
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString expected = plainWords(QString::fromUtf8(f.readAll()));
    // The first sentence of the source opens the document.
    QVERIFY2(text.startsWith(expected.left(30)), qPrintable(text.left(80)));
}

void TestShippedContent::listsKeepTheirNumbers()
{
    QTextDocument doc;
    RtfReader::read(built(QStringLiteral("Misc14.Fl1")), doc);
    QStringList starts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        if (t.startsWith(QStringLiteral("1.\t")) || t.startsWith(QStringLiteral("2.\t")) ||
            t.startsWith(QStringLiteral("3.\t")))
            starts.append(t.left(2));
    }
    QVERIFY2(starts.join(QString()).contains(QStringLiteral("1.2.3.")), qPrintable(starts.join(u' ')));
    QVERIFY(doc.toPlainText().contains(QStringLiteral("\u2022\t")));
}

void TestShippedContent::sourcesStayOutOfTheProgramFolder()
{
    const QDir program(QStringLiteral(KESTRUNE_PROGRAM_FOLDER));
    QVERIFY(!program.exists(QStringLiteral("source")));
    QVERIFY(program
                .entryList({QStringLiteral("*.html"), QStringLiteral("*.part"), QStringLiteral("*.list")},
                           QDir::Files)
                .isEmpty());
    QVERIFY(!program.exists(QStringLiteral("contentgen")));
}

QTEST_MAIN(TestShippedContent)
#include "tst_shippedcontent.moc"
