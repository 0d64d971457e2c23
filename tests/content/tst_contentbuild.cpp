/*
 * Drives ContentBuild::buildFolder and the contentgen tool over small source folders in a
 * temporary directory, then reads the written RTF back with RtfReader to check text, formats and
 * tab stops. A .html source becomes one document, a .list file joins the sources it names, and
 * pieces a list uses are not written on their own. A broken document is reported in the returned
 * errors and left unwritten while the others are still built.
 */
#include "platform/richtext/RtfReader.h"
#include "tools/contentgen/ContentBuild.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// How a folder of document sources becomes the shipped documents: one document per
// source, composed documents from list files, pieces never shipped alone, and tables
// written as tabbed rows.
class TestContentBuild : public QObject
{
    Q_OBJECT
private slots:
    void listJoinsItsSourcesInOrder();
    void badListFailsNamingTheFile_data();
    void badListFailsNamingTheFile();
    void toolFailsTheBuildOnABadList();
    void tableBecomesTabbedRows();
    void tableWithoutWidthsFitsItsWidestCells();
};

namespace {

// Temporary src and out folders; both go with the QTemporaryDir when the object is destroyed.
class SourceFolder
{
public:
    SourceFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("src"));
        QDir(m_dir.path()).mkdir(QStringLiteral("out"));
    }
    void put(const QString& name, const QByteArray& text) const
    {
        QFile f(src() + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString src() const { return m_dir.path() + QStringLiteral("/src"); }
    QString out() const { return m_dir.path() + QStringLiteral("/out"); }
    // Plain files only, sorted by name, so comparisons do not depend on directory order.
    QStringList built() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }
    // Fills doc whatever the bytes are, but reports true only when they are RTF.
    bool read(const QString& name, QTextDocument& doc) const
    {
        QFile f(out() + u'/' + name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray rtf = f.readAll();
        RtfReader::read(rtf, doc);
        return RtfReader::isRtf(rtf);
    }

private:
    QTemporaryDir m_dir;
};

// Empty paragraphs are skipped, so spacing paragraphs the builder writes do not affect
// comparisons.
QStringList lines(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.text().isEmpty())
            out.append(b.text());
    }
    return out;
}

// Takes the first occurrence of text in the plain text and returns the format of the fragment
// covering its first character; later occurrences are never looked at.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& text)
{
    const int at = doc.toPlainText().indexOf(text);
    QTextBlock b = doc.findBlock(at);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= at && at < f.position() + f.length())
            return f.charFormat();
    }
    return {};
}

QList<qreal> tabStops(const QTextBlock& b)
{
    QList<qreal> out;
    for (const QTextOption::Tab& t : b.blockFormat().tabPositions())
        out.append(t.position);
    return out;
}

// The first two header cells give widths 100 and 50 and the third none; the group row spans all
// three, and the last two rows hold empty cells at the front and at the end.
const QByteArray kTable =
    "<html><body><p>Before</p>"
    "<table><tr><th width=\"100\">Head one</th><th width=\"50\">Two</th><th>Three</th></tr>"
    "<tr><td colspan=\"3\"><b>A group</b></td></tr>"
    "<tr><td>x</td><td>y</td><td>z <i>slanted</i></td></tr>"
    "<tr><td></td><td></td><td>more</td></tr>"
    "<tr><td>left only</td><td></td><td></td></tr>"
    "</table><p>After</p></body></html>";

} // namespace

void TestContentBuild::listJoinsItsSourcesInOrder()
{
    SourceFolder f;
    f.put(QStringLiteral("One.part.html"), "<html><body><p><b>First</b> text</p></body></html>");
    f.put(QStringLiteral("Two.part.html"), "<html><body><h2>Second</h2><p>text <i>two</i></p></body></html>");
    // CRLF endings and a blank line must both be tolerated.
    f.put(QStringLiteral("Whole.Fl1.list"), "One.part.html\r\n\r\nTwo.part.html\n");
    f.put(QStringLiteral("Alone.Fl1.html"), "<html><body><p>Alone</p></body></html>");

    QCOMPARE(ContentBuild::buildFolder(f.src(), f.out()), QStringList());
    // The pieces are used only inside the list.
    QCOMPARE(f.built(), (QStringList{QStringLiteral("Alone.Fl1"), QStringLiteral("Whole.Fl1")}));
    // documentNames predicts from the sources alone what buildFolder writes.
    QCOMPARE(ContentBuild::documentNames(f.src()), f.built());

    QTextDocument doc;
    QVERIFY(f.read(QStringLiteral("Whole.Fl1"), doc));
    QCOMPARE(lines(doc), (QStringList{QStringLiteral("First text"), QStringLiteral("Second"),
                                      QStringLiteral("text two")}));
    QVERIFY(formatAt(doc, QStringLiteral("First")).fontWeight() >= QFont::Bold);
    QVERIFY(formatAt(doc, QStringLiteral("two")).fontItalic());
    // formatAt finds "text" first inside "First text", so this compares the h2 heading's size with
    // plain body text.
    QVERIFY(formatAt(doc, QStringLiteral("Second")).fontPointSize() >
            formatAt(doc, QStringLiteral("text")).fontPointSize());
}

void TestContentBuild::badListFailsNamingTheFile_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing source") << QByteArray("One.part.html\nGone.part.html\n")
                                    << QStringLiteral("Gone.part.html");
    QTest::newRow("outside its folder")
        << QByteArray("../One.part.html\n") << QStringLiteral("../One.part.html");
    // A blank line and a # line together name no source, so the # line is not taken as a file
    // name.
    QTest::newRow("names nothing") << QByteArray("\n# nothing yet\n") << QStringLiteral("names no source");
}

void TestContentBuild::badListFailsNamingTheFile()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, named);
    SourceFolder f;
    f.put(QStringLiteral("One.part.html"), "<p>one</p>");
    f.put(QStringLiteral("Broken.Fl1.list"), list);
    f.put(QStringLiteral("Alone.Fl1.html"), "<p>Alone</p>");

    const QStringList errors = ContentBuild::buildFolder(f.src(), f.out());
    // Exactly one error, naming both the list and the culprit.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Broken.Fl1.list")), qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(named), qPrintable(errors.first()));
    // The broken document is not written; the others are.
    QCOMPARE(f.built(), QStringList{QStringLiteral("Alone.Fl1")});
}

void TestContentBuild::toolFailsTheBuildOnABadList()
{
    SourceFolder f;
    f.put(QStringLiteral("Broken.Fl1.list"), "Gone.part.html\n");
    QProcess tool;
    tool.start(QStringLiteral(KESTRUNE_CONTENTGEN), {f.src(), f.out()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 1, not a crash, and the missing source named on standard error.
    QCOMPARE(tool.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Gone.part.html")), qPrintable(err));
}

void TestContentBuild::tableBecomesTabbedRows()
{
    SourceFolder f;
    f.put(QStringLiteral("T.Fl1.html"), kTable);
    QCOMPARE(ContentBuild::buildFolder(f.src(), f.out()), QStringList());
    QTextDocument doc;
    QVERIFY(f.read(QStringLiteral("T.Fl1"), doc));

    // Cells become tab-separated text; the spanning row is its text alone, leading empty cells
    // keep their tabs and trailing ones are dropped.
    QCOMPARE(lines(doc),
             (QStringList{QStringLiteral("Before"), QStringLiteral("Head one\tTwo\tThree"),
                          QStringLiteral("A group"), QStringLiteral("x\ty\tz slanted"),
                          QStringLiteral("\t\tmore"), QStringLiteral("left only"), QStringLiteral("After")}));
    // Tab stops at the column starts the source gives; a wrapped row hangs at the last one.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            continue;
        const bool row = b.text() != QStringLiteral("Before") && b.text() != QStringLiteral("After");
        // Stops at 100 and 100 + 50 = 150, none for the third column, which has no width; every
        // row, the spanning one too, gets the same stops.
        QCOMPARE(tabStops(b), row ? (QList<qreal>{100, 150}) : QList<qreal>());
        QCOMPARE(b.blockFormat().leftMargin(), row ? 150.0 : 0.0);
        // Left margin 150 with indent -150 starts the first line at 0 and wraps later lines to
        // 150.
        QCOMPARE(b.blockFormat().textIndent(), row ? -150.0 : 0.0);
    }
    QVERIFY(formatAt(doc, QStringLiteral("Head one")).fontWeight() >= QFont::Bold);
    QVERIFY(formatAt(doc, QStringLiteral("A group")).fontWeight() >= QFont::Bold);
    QVERIFY(formatAt(doc, QStringLiteral("slanted")).fontItalic());
    // The first x in the plain text is the data cell, as no earlier line holds one; it must not
    // take the header's bold.
    QVERIFY(formatAt(doc, QStringLiteral("x")).fontWeight() < QFont::Bold);
}

void TestContentBuild::tableWithoutWidthsFitsItsWidestCells()
{
    SourceFolder f;
    f.put(QStringLiteral("T.Fl1.html"),
          "<table><tr><td>a much longer first cell</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>");
    QCOMPARE(ContentBuild::buildFolder(f.src(), f.out()), QStringList());
    QTextDocument doc;
    QVERIFY(f.read(QStringLiteral("T.Fl1"), doc));
    QCOMPARE(lines(doc),
             (QStringList{QStringLiteral("a much longer first cell\tb"), QStringLiteral("c\td")}));
    const QTextBlock first = doc.findBlock(doc.toPlainText().indexOf(QStringLiteral("a much")));
    const QList<qreal> stops = tabStops(first);
    QCOMPARE(stops.size(), 1);
    const QFontMetricsF fm(formatAt(doc, QStringLiteral("a much")).font());
    // With no widths given, the one stop, at the start of the second column, lies past the first
    // column's widest cell measured in its own font.
    QVERIFY2(stops.first() > fm.horizontalAdvance(QStringLiteral("a much longer first cell")),
             "the cell fits");
    // The second row shares the first row's stops.
    QCOMPARE(tabStops(first.next()), stops);
}

QTEST_MAIN(TestContentBuild)
#include "tst_contentbuild.moc"
