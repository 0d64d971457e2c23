/*
 * Opens each shipped advisor topic with ContentChecks::loadBuilt and checks its first paragraph
 * and its length, then checks that the addressable-safeguards page lists exactly the
 * specifications the rule document marks Addressable. The expected list is read from the built
 * rule document itself, so the page is checked against that text rather than against a list kept
 * in the test.
 */
#include "ContentChecks.h"

#include <QtTest>

using namespace ContentChecks;

// The Information Advisor's nine document topics as the build ships them.
class TestAdvisorTopics : public QObject
{
    Q_OBJECT
private slots:
    void everyTopicOpensWithItsHeading_data();
    void everyTopicOpensWithItsHeading();
    void addressableListIsTheRules();
};

void TestAdvisorTopics::everyTopicOpensWithItsHeading_data()
{
    // The heading is the window caption's text after " - ".
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Misc3") << "Misc3.Fl1"
                           << "Addressable Safeguards";
    QTest::newRow("Misc6") << "Misc6.Fl1"
                           << "Concepts of the Final Security Rule";
    QTest::newRow("Misc7") << "Misc7.Fl1"
                           << "Getting Started";
    QTest::newRow("Misc5") << "Misc5.Fl1"
                           << "HHS Audit Information";
    QTest::newRow("Misc8") << "Misc8.Fl1"
                           << "Impact of not complying with the Security Final Rule";
    QTest::newRow("Misc9") << "Misc9.Fl1"
                           << "Key Information and Resource Guide";
    QTest::newRow("Misc0") << "Misc0.Fl1"
                           << "Policy Insert Template Information";
    QTest::newRow("Misc4") << "Misc4.Fl1"
                           << "Security Rule and Privacy Rule Distinctions";
    QTest::newRow("Misc11") << "Misc11.Fl1"
                            << "Selected HIPAA Questions and Answers";
}

void TestAdvisorTopics::everyTopicOpensWithItsHeading()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QTextDocument doc;
    QVERIFY2(loadBuilt(file, doc), "built into the program folder as RTF");
    // The heading must be the document's first paragraph, not just somewhere in it, and it must be
    // bold.
    QCOMPARE(doc.begin().text(), heading);
    QVERIFY(isHeading(doc.begin()));
    // A page of guidance, not a stub.
    QVERIFY(doc.toPlainText().split(u' ', Qt::SkipEmptyParts).size() > 500);
}

void TestAdvisorTopics::addressableListIsTheRules()
{
    // Every specification the rule marks (Addressable), by its name as the rule gives it,
    // and the section it stands in.
    QTextDocument rule;
    QVERIFY(loadBuilt(QStringLiteral("PR23.Fl1"), rule));
    // Captures the designation after the section sign at the start of a paragraph; current keeps
    // it for the paragraphs that follow, until the next section.
    static const QRegularExpression section(QStringLiteral("^\u00a7 (164\\.3\\d\\d) "));
    // For a paragraph beginning "(b) Foo bar (Addressable). " the capture is "Foo bar"; the name
    // stops before any parenthesis or period.
    static const QRegularExpression addressable(QStringLiteral(
        "\\([0-9a-zA-Z]+\\) (?:Implementation specification: )?([A-Za-z][^().]*) \\(Addressable\\)\\. "));
    QStringList expected;
    QString current;
    for (QTextBlock b = rule.begin(); b.isValid(); b = b.next()) {
        if (const auto m = section.match(b.text()); m.hasMatch())
            current = m.captured(1);
        // Each entry ends in "(", so the prefix match below needs the exact three-digit section
        // followed by its paragraph designation.
        if (const auto m = addressable.match(b.text()); m.hasMatch())
            expected.append(m.captured(1) + QStringLiteral(", \u00a7 ") + current + u'(');
    }
    // More than ten guards against the patterns matching nothing, which would let the page check
    // pass on an empty list.
    QVERIFY2(expected.size() > 10, qPrintable(expected.join(u'\n')));

    // The page lists each of them, and nothing else, as "<name>, § <designation>".
    QTextDocument page;
    QVERIFY(loadBuilt(QStringLiteral("Misc3.Fl1"), page));
    QStringList listed;
    for (QTextBlock b = page.begin(); b.isValid(); b = b.next()) {
        // Only bullet paragraphs citing a 164.3 section count; mid(2) drops the bullet and the
        // tab.
        if (b.text().startsWith(QStringLiteral("\u2022\t")) &&
            b.text().contains(QStringLiteral(", \u00a7 164.3")))
            listed.append(b.text().mid(2));
    }
    QStringList missing;
    for (const QString& e : expected) {
        const auto hit =
            std::find_if(listed.cbegin(), listed.cend(), [&](const QString& l) { return l.startsWith(e); });
        if (hit == listed.cend())
            missing.append(e);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    // The missing check goes only one way; equal counts catch entries the page lists beyond the
    // rule's.
    QCOMPARE(listed.size(), expected.size());
}

QTEST_MAIN(TestAdvisorTopics)
#include "tst_advisortopics.moc"
