#include "ContentChecks.h"

#include <QtTest>

using namespace ContentChecks;

// The 25 sections of the Security Rule reader as the build ships them: our account of the
// preamble of the 2003 final rule (sections 1 to 22), the rule and its matrix as published
// (23, 24), and the two sections composed of others ("Entire Rule", "III. Analysis of, ...").
class TestRuleSections : public QObject
{
    Q_OBJECT
private slots:
    void everySectionIsShipped_data();
    void everySectionIsShipped();
    void safeguardSectionsFollowTheRule_data();
    void safeguardSectionsFollowTheRule();
    void analysisHoldsPartsAToMInOrder();
    void entireRuleHoldsEverySectionInOrder();
    void noLongQuotationOutsideTheRule_data();
    void noLongQuotationOutsideTheRule();
    void theQuotationGuardSeesALongQuote();
};

namespace {

// Titles of the sections as the reader names them; sections 23 and 24 open with the
// rule's own headings instead.
const char* const kTitles[] = {
    "The Entire Security Rule",
    "Summary portion of the Rule",
    "Background of the Rule.",
    "General Overview of the Proposed Rule",
    "Analysis of, and Responses to, Public Comments on the Proposed Rule",
    "General Issues",
    "Applicability (Sec. 164.302)",
    "Transition to the Final Rule",
    "General Rules (Sec. 164.306)",
    "Administrative Safeguards (Sec. 164.308)",
    "Physical Safeguards (Sec. 164.310)",
    "Technical Safeguards (Sec. 164.312)",
    "Organizational Requirements (Sec. 164.314)",
    "Policies and Procedures and Documentation Requirements (Sec. 164.316)",
    "Compliance Dates for Initial Implementation (Sec. 164.318)",
    "Appendix",
    "Miscellaneous Issues.",
    "Proposed Impact Analysis",
    "Provisions of the Final Regulation",
    "Collection of Information Requirements",
    "Regulatory Impact Analysis",
    "Federalism",
    "List of Subjects",
    "Subpart C\u2014Security Standards for the Protection of Electronic Protected Health Information",
    "Appendix A to Subpart C of Part 164\u2014Security Standards: Matrix",
};

const QString Note = QStringLiteral(
    "The paragraphs in this part are our own summary of the explanation published with the final rule "
    "(68 FR 8334, February 20, 2003), not a quotation of it.");

QString title(int n)
{
    return QString::fromUtf8(kTitles[n]);
}

} // namespace

void TestRuleSections::everySectionIsShipped_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n <= 24; ++n)
        QTest::newRow(qPrintable(QStringLiteral("PR%1.Fl1").arg(n))) << n;
}

void TestRuleSections::everySectionIsShipped()
{
    QFETCH(int, n);
    QTextDocument doc;
    QVERIFY2(loadBuilt(QStringLiteral("PR%1.Fl1").arg(n), doc), "built into the program folder as RTF");
    QVERIFY(doc.toPlainText().simplified().size() > 200);
    if (n >= 23)
        return; // the rule as published opens with its own note and heading

    const QTextBlock heading = doc.begin();
    QCOMPARE(heading.text(), title(n));
    QVERIFY(isHeading(heading));
    // The composed sections open with a word on what they hold; every other section is our
    // account of the preamble and says so first.
    if (n != 0 && n != 4)
        QCOMPARE(heading.next().text(), Note);
}

void TestRuleSections::safeguardSectionsFollowTheRule_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("standards");
    QTest::newRow("PR9") << 9
                         << QStringList{
                                "Security management process (\u00a7 164.308(a)(1))",
                                "Assigned security responsibility (\u00a7 164.308(a)(2))",
                                "Workforce security (\u00a7 164.308(a)(3))",
                                "Information access management (\u00a7 164.308(a)(4))",
                                "Security awareness and training (\u00a7 164.308(a)(5))",
                                "Security incident procedures (\u00a7 164.308(a)(6))",
                                "Contingency plan (\u00a7 164.308(a)(7))",
                                "Evaluation (\u00a7 164.308(a)(8))",
                                "Business associate contracts and other arrangements (\u00a7 164.308(b)(1))",
                            };
    QTest::newRow("PR10") << 10
                          << QStringList{
                                 "Facility access controls (\u00a7 164.310(a)(1))",
                                 "Workstation use (\u00a7 164.310(b))",
                                 "Workstation security (\u00a7 164.310(c))",
                                 "Device and media controls (\u00a7 164.310(d)(1))",
                             };
    QTest::newRow("PR11") << 11
                          << QStringList{
                                 "Access control (\u00a7 164.312(a)(1))",
                                 "Audit controls (\u00a7 164.312(b))",
                                 "Integrity (\u00a7 164.312(c)(1))",
                                 "Person or entity authentication (\u00a7 164.312(d))",
                                 "Transmission security (\u00a7 164.312(e)(1))",
                             };
    QTest::newRow("PR12") << 12
                          << QStringList{
                                 "Business associate contracts or other arrangements (\u00a7 164.314(a)(1))",
                                 "Requirements for group health plans (\u00a7 164.314(b)(1))",
                             };
    QTest::newRow("PR13") << 13
                          << QStringList{
                                 "Policies and procedures (\u00a7 164.316(a))",
                                 "Documentation (\u00a7 164.316(b)(1))",
                             };
}

void TestRuleSections::safeguardSectionsFollowTheRule()
{
    QFETCH(int, n);
    QFETCH(QStringList, standards);
    QTextDocument doc;
    QVERIFY(loadBuilt(QStringLiteral("PR%1.Fl1").arg(n), doc));
    QCOMPARE(doc.begin().text(), title(n));
    QCOMPARE(doc.begin().next().text(), Note);
    // One heading per standard, named as the rule names it, in the rule's order.
    const QString fault = headingsInOrder(doc, standards);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Each standard closes with its meaning for a small practice.
    QCOMPARE(doc.toPlainText().count(QStringLiteral("For a small practice.")), standards.size());
}

void TestRuleSections::analysisHoldsPartsAToMInOrder()
{
    QTextDocument doc;
    QVERIFY(loadBuilt(QStringLiteral("PR4.Fl1"), doc));
    QStringList headings;
    for (int n = 4; n <= 17; ++n)
        headings.append(title(n));
    const QString fault = headingsInOrder(doc, headings);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Nothing after part M.
    QTextDocument last;
    QVERIFY(loadBuilt(QStringLiteral("PR17.Fl1"), last));
    QVERIFY(doc.toPlainText().endsWith(last.toPlainText()));
}

void TestRuleSections::entireRuleHoldsEverySectionInOrder()
{
    QTextDocument doc;
    QVERIFY(loadBuilt(QStringLiteral("PR0.Fl1"), doc));
    QStringList headings;
    for (int n = 0; n <= 24; ++n)
        headings.append(title(n));
    const QString fault = headingsInOrder(doc, headings);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The rule is there whole, word for word, and the matrix ends the section.
    const QString entire = doc.toPlainText();
    QTextDocument rule, matrix;
    QVERIFY(loadBuilt(QStringLiteral("PR23.Fl1"), rule));
    QVERIFY(loadBuilt(QStringLiteral("PR24.Fl1"), matrix));
    QVERIFY(entire.contains(rule.toPlainText()));
    QVERIFY(entire.endsWith(matrix.toPlainText()));
}

void TestRuleSections::noLongQuotationOutsideTheRule_data()
{
    // Every shipped source, not only the reader's: the advisor's pages, the templates and the
    // samples quote nothing but the rule either. PR23 and PR24 are the rule itself.
    QTest::addColumn<QString>("file");
    const QStringList sources =
        QDir(sourceDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QVERIFY(sources.contains(QStringLiteral("PR4-intro.part.html")));
    QVERIFY(sources.contains(QStringLiteral("Misc11.Fl1.html")));
    for (const QString& s : sources) {
        if (!s.startsWith(QStringLiteral("PR23.")) && !s.startsWith(QStringLiteral("PR24.")))
            QTest::newRow(qPrintable(s)) << s;
    }
}

void TestRuleSections::noLongQuotationOutsideTheRule()
{
    QFETCH(QString, file);
    const QString html = readSource(file);
    QVERIFY(!html.isEmpty());
    const QStringList found = longQuotations(html, 12);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
}

void TestRuleSections::theQuotationGuardSeesALongQuote()
{
    // Thirteen words in curly quotes are caught, twelve in straight quotes pass, and the
    // rule's own words in a rule blockquote are never counted.
    const QString html = QStringLiteral(
        "<html><body>"
        "<p>The preamble said &ldquo;one two three four five six seven eight nine ten eleven twelve "
        "thirteen&rdquo; here.</p>"
        "<p>It also said \"one two three four five six seven eight nine ten eleven twelve\" there.</p>"
        "<p>An unpaired \" mark in one paragraph</p><p>does not pair with \" one in the next.</p>"
        "<blockquote class=\"rule\"><p>\"a b c d e f g h i j k l m n o\"</p></blockquote>"
        "</body></html>");
    QCOMPARE(longQuotations(html, 12),
             QStringList{
                 QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen")});
}

QTEST_MAIN(TestRuleSections)
#include "tst_rulesections.moc"
