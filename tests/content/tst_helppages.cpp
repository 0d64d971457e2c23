#include "common/ProgramFolder.h"
#include "platform/services/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

// The help pages as the build leaves them in the program folder: every topic the program
// asks for opens its own page in the help window, every link between pages leads to a page
// that is there, and the bytes stay plain ASCII, which the help window reads the same
// whatever character set it assumes.
class TestHelpPages : public QObject
{
    Q_OBJECT
private slots:
    void topicOpensItsPage_data();
    void topicOpensItsPage();
    void missingTopicSaysSo();
    void linksLeadToShippedPages();
    void pagesArePlainAscii();
};

namespace {

QString helpFolder()
{
    return QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/help");
}

QStringList shippedPages()
{
    return QDir(helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QByteArray bytesOf(const QString& page)
{
    QFile file(QDir(helpFolder()).filePath(page));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What the help window shows after a topic was asked for.
QString shownText()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible()) {
            if (auto* browser = w->findChild<QTextBrowser*>())
                return browser->document()->toPlainText();
        }
    }
    return {};
}

} // namespace

void TestHelpPages::topicOpensItsPage_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("heading");
    QTest::newRow("program overview") << 1000 << "Program overview";
    QTest::newRow("archives") << 1005 << "Archives of policies, risk analysis and other documents";
    QTest::newRow("printing") << 1014 << "Printing";
    QTest::newRow("project timeline") << 2009 << "Project timeline";
    QTest::newRow("action area") << 3010 << "The Action Area";
    QTest::newRow("security rule screen") << 3012 << "The Security Rule screen";
    QTest::newRow("miscellaneous screens") << 3014 << "The Miscellaneous, Omnibus Rule and HITECH Rule screens";
    QTest::newRow("risk-analysis worksheets") << 3044 << "Risk-analysis worksheets";
    QTest::newRow("disaster recovery plan") << 3048 << "Disaster recovery plan";
    QTest::newRow("information advisor") << 3066 << "The Information Advisor";
    QTest::newRow("spell check") << 5050 << "Spell check";
    QTest::newRow("document image screen") << 5060 << "The document image screen";
    QTest::newRow("image printing limitations") << 5070 << "Image printing limitations";
    QTest::newRow("other documents") << 5080 << "Other documents";
}

void TestHelpPages::topicOpensItsPage()
{
    QFETCH(int, topic);
    QFETCH(QString, heading);
    HelpWindow help{ProgramFolder(QStringLiteral(KESTRUNE_PROGRAM_FOLDER))};
    help.showTopic(topic);
    const QString shown = shownText();
    QVERIFY2(!shown.startsWith(QLatin1String("Help topic")), qPrintable(shown.left(200)));
    // The page opens on its own heading, not on another topic's.
    QCOMPARE(shown.section(u'\n', 0, 0).trimmed(), heading);
}

void TestHelpPages::missingTopicSaysSo()
{
    HelpWindow help{ProgramFolder(QStringLiteral(KESTRUNE_PROGRAM_FOLDER))};
    help.showTopic(4242);
    QCOMPARE(shownText().trimmed(), QStringLiteral("Help topic 4242 is not available."));
}

void TestHelpPages::linksLeadToShippedPages()
{
    const QStringList pages = shippedPages();
    QVERIFY(pages.contains(QStringLiteral("1000.html")));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QStringList broken;
    for (const QString& page : pages) {
        const QString html = QString::fromLatin1(bytesOf(page));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.startsWith(QLatin1String("https://")))
                continue;
            // Pages link to each other by bare name; anything else would leave the help folder.
            if (target.contains(u'/') || !pages.contains(target))
                broken << page + QStringLiteral(" -> ") + target;
        }
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

void TestHelpPages::pagesArePlainAscii()
{
    QStringList offending;
    for (const QString& page : shippedPages()) {
        const QByteArray bytes = bytesOf(page);
        QVERIFY2(!bytes.isEmpty(), qPrintable(page));
        const auto bad = std::find_if(bytes.cbegin(), bytes.cend(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (bad != bytes.cend())
            offending << QStringLiteral("%1 at byte %2").arg(page).arg(bad - bytes.cbegin());
    }
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u'\n')));
}

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
