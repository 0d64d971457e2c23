/*
 * Checks the risk-analysis documents in the program folder: the Advisor pages, the worksheet
 * guide, the blank worksheet and the two filled-in samples. sections cuts a loaded document into
 * named stretches of bold "Label:" items, and sampleFaults compares a sample's stretches with
 * those of the form Misc59 and with the rating table in levelFor. sampleFaults returns messages
 * instead of failing, so theSampleChecksSeeAFault can pass it a worksheet built with known faults
 * and confirm that each one is reported. The guide's grid is checked against the same table, so
 * the samples, the guide and the checks all follow one rule.
 */
#include "ContentChecks.h"

#include <QHash>
#include <QMap>
#include <QtTest>

using namespace ContentChecks;

// The risk-analysis pages of the Information Advisor, the blank worksheet of the
// Miscellaneous screen and the two filled-in samples, as the build ships them.
class TestRiskWorksheets : public QObject
{
    Q_OBJECT
private slots:
    void everyDocumentIsShipped_data();
    void everyDocumentIsShipped();
    void blankWorksheetIsTheActionAreaForm();
    void samplesKeepTheFormsParts_data();
    void samplesKeepTheFormsParts();
    void samplesRateEveryRiskByTheFormsRule_data();
    void samplesRateEveryRiskByTheFormsRule();
    void theGuideShowsTheFormsRule();
    void theSampleChecksSeeAFault();
};

namespace {

// The form's part headings in order. sampleFaults singles out index 1 (rating scales, compared as
// text) and index 3 (summary, checked against the counts).
const QStringList Parts = {
    QStringLiteral("Part 1. What this worksheet covers"),
    QStringLiteral("Part 2. Rating scales"),
    QStringLiteral("Part 3. Risks found"),
    QStringLiteral("Part 4. Summary"),
    QStringLiteral("Part 5. Review and sign-off"),
};

// The form's rule for a risk level, from likelihood and impact.
QString levelFor(const QString& likelihood, const QString& impact)
{
    // Keyed "likelihood/impact". With Low=0, Medium=1 and High=2, a sum of 3 or more is High,
    // exactly 2 is Medium, and 1 or less is Low. For example, High/Low gives 2+0=2, so Medium.
    static const QHash<QString, QString> table = {
        {QStringLiteral("High/High"), QStringLiteral("High")},
        {QStringLiteral("High/Medium"), QStringLiteral("High")},
        {QStringLiteral("Medium/High"), QStringLiteral("High")},
        {QStringLiteral("Medium/Medium"), QStringLiteral("Medium")},
        {QStringLiteral("High/Low"), QStringLiteral("Medium")},
        {QStringLiteral("Low/High"), QStringLiteral("Medium")},
        {QStringLiteral("Medium/Low"), QStringLiteral("Low")},
        {QStringLiteral("Low/Medium"), QStringLiteral("Low")},
        {QStringLiteral("Low/Low"), QStringLiteral("Low")},
    };
    // Any other spelling or case, or an empty rating, finds no key and returns an empty string,
    // which sampleFaults reports as a fault.
    return table.value(likelihood + u'/' + impact);
}

// Gives 0, 1 or 2 for Low, Medium and High, and -1 for anything else, so an unknown level ranks
// below Low.
int rank(const QString& level)
{
    return QStringList{QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")}.indexOf(
        level);
}

struct Item
{
    // The colon stays on, so lookups through valueOf must include it, as in "Likelihood:".
    QString label; // with its colon
    QString value; // the rest of its line
};

// A document cut at its part headings and its "Risk n" headings: the bold labels of each
// stretch ("Threat:") with what follows them on their line.
struct Section
{
    // Empty for the first section, which collects everything before the first recognised heading.
    QString heading;
    QList<Item> items;
    // Each block's text plus a newline. The rating-scales part is compared with the form's through
    // this string, line breaks included.
    QString text;
};

bool isSectionHeading(const QTextBlock& b)
{
    // Whole-text match, so "Risk 3" opens a section but "Risk 3 (laptops)" does not.
    static const QRegularExpression risk(QStringLiteral("^Risk \\d+$"));
    return isHeading(b) && (Parts.contains(b.text()) || risk.match(b.text()).hasMatch());
}

QList<Section> sections(const QTextDocument& doc)
{
    // Starts with an unnamed section so the title and any text before the first part heading have
    // somewhere to go. Callers therefore find Part 1 at index 1.
    QList<Section> out{Section{}};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (isSectionHeading(b)) {
            // A heading block starts a new section and adds no text or items of its own.
            out.append(Section{b.text(), {}, {}});
            continue;
        }
        Section& s = out.last();
        s.text += b.text() + u'\n';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString t = f.text().trimmed();
            // Fragments are runs of one character format. Only a bold run whose trimmed text ends
            // in a colon is a label; a bold run without a colon is ignored.
            if (f.charFormat().fontWeight() < QFont::Bold || !t.endsWith(u':'))
                continue;
            // The value runs from the label to the end of its line.
            const int from = f.position() - b.position() + f.length();
            QString rest = b.text().mid(from);
            // A <br> inside a paragraph appears as QChar::LineSeparator in the block text, so this
            // cuts the value at its own line. When no separator follows, indexOf gives -1 and
            // left(-1) keeps the whole rest of the block.
            rest = rest.left(rest.indexOf(QChar::LineSeparator)).trimmed();
            s.items.append({t, rest});
        }
    }
    return out;
}

QStringList labels(const Section& s)
{
    QStringList out;
    for (const Item& i : s.items)
        out.append(i.label);
    return out;
}

// Returns the first item with this label. A missing label gives a null string, which the checks
// treat like an empty value.
QString valueOf(const Section& s, const QString& label)
{
    for (const Item& i : s.items) {
        if (i.label == label)
            return i.value;
    }
    return QString();
}

// Every fault of a filled-in worksheet against the form: parts, items, placeholders, and
// each risk's level, decision and status, and the summary's counts.
QStringList sampleFaults(const QTextDocument& sample, const QTextDocument& form)
{
    QStringList faults;
    if (const QString f = headingsInOrder(sample, Parts); !f.isEmpty())
        faults.append(f);

    // Any square-bracketed text, even an empty pair, counts, and only the first one found is
    // reported.
    static const QRegularExpression placeholder(QStringLiteral("\\[[^\\]]*\\]"));
    if (const auto m = placeholder.match(sample.toPlainText()); m.hasMatch())
        faults.append(QStringLiteral("placeholder left: ") + m.captured(0));

    // The form's "Risk 1" stretch serves as the pattern for every risk in the sample, so the form
    // must have one.
    QHash<QString, Section> formParts;
    for (const Section& s : sections(form))
        formParts.insert(s.heading, s);

    // QMap::value gives 0 for a level that never occurs, so the tally always names all three
    // levels.
    QMap<QString, int> counts;
    // Starting at Low means a worksheet with no rated risks must state Low as its highest level.
    QString highest = QStringLiteral("Low");
    int risks = 0;
    for (const Section& s : sections(sample)) {
        if (s.heading == Parts.at(1)) {
            // A heading the form lacks yields an empty Section, whose text is empty, so this
            // comparison also fails then.
            if (s.text != formParts.value(s.heading).text)
                faults.append(QStringLiteral("the rating scales differ from the form's"));
            continue;
        }
        if (!s.heading.startsWith(QStringLiteral("Risk "))) {
            // The unnamed leading section is skipped. Other parts must carry the form's labels in
            // the same order, because QStringList comparison is ordered.
            if (!s.heading.isEmpty() && labels(s) != labels(formParts.value(s.heading)))
                faults.append(s.heading + QStringLiteral(": not the form's items"));
            continue;
        }
        ++risks;
        const QString name = s.heading;
        if (labels(s) != labels(formParts.value(QStringLiteral("Risk 1"))))
            faults.append(name + QStringLiteral(": not the form's items"));
        for (const Item& i : s.items) {
            if (i.value.isEmpty())
                faults.append(name + QStringLiteral(": nothing after ") + i.label);
        }
        const QString likelihood = valueOf(s, QStringLiteral("Likelihood:"));
        const QString impact = valueOf(s, QStringLiteral("Impact:"));
        const QString level = valueOf(s, QStringLiteral("Risk level:"));
        const QString remaining = valueOf(s, QStringLiteral("Remaining risk after the safeguards:"));
        // The stated level must equal the table's value exactly. Unrecognised ratings are a fault
        // even when no level is stated.
        if (levelFor(likelihood, impact).isEmpty() || level != levelFor(likelihood, impact))
            faults.append(QStringLiteral("%1: %2 likelihood and %3 impact rated %4")
                              .arg(name, likelihood, impact, level));
        // For example, a Medium risk whose remaining risk is High gives rank 2 > 1, which is a
        // fault. An unknown remaining level gives -1, which is also a fault.
        if (rank(remaining) < 0 || rank(remaining) > rank(level))
            faults.append(QStringLiteral("%1: remaining risk %2 above %3").arg(name, remaining, level));
        // Only the first word counts, so "Reduce by encrypting the drives" passes as Reduce.
        const QString decision = valueOf(s, QStringLiteral("Decision:")).section(u' ', 0, 0);
        static const QStringList decisions = {QStringLiteral("Reduce"), QStringLiteral("Avoid"),
                                              QStringLiteral("Share"), QStringLiteral("Accept")};
        if (!decisions.contains(decision))
            faults.append(name + QStringLiteral(": decision ") + decision);
        if (decision == QStringLiteral("Accept") && level != QStringLiteral("Low"))
            faults.append(name + QStringLiteral(": accepts a risk above Low"));
        static const QRegularExpression status(
            QStringLiteral("^(Open|In progress|Completed on \\w+ \\d+, \\d{4})"));
        if (!status.match(valueOf(s, QStringLiteral("Status:"))).hasMatch())
            faults.append(name + QStringLiteral(": status ") + valueOf(s, QStringLiteral("Status:")));
        // Accepts a paragraph of sections 164.308 to 164.316 written with its opening parenthesis,
        // as "164.310(d)(2)(i)" in the test below.
        static const QRegularExpression cited(QStringLiteral("\\b164\\.3(08|10|12|14|16)\\("));
        if (!cited.match(valueOf(s, QStringLiteral("Standard or specification addressed:"))).hasMatch())
            faults.append(name + QStringLiteral(": no section of the rule named"));
        // Counts use the stated level even when it breaks the table, so the summary is judged
        // against what the worksheet itself says.
        counts[level] += 1;
        if (rank(level) > rank(highest))
            highest = level;
    }
    if (risks < 5 || risks > 8)
        faults.append(QStringLiteral("%1 risks, not five to eight").arg(risks));

    // A sample without the Summary part skips these checks; headingsInOrder has already reported
    // the missing part.
    for (const Section& s : sections(sample)) {
        if (s.heading != Parts.at(3))
            continue;
        if (valueOf(s, QStringLiteral("Highest risk level on this worksheet:")) != highest)
            faults.append(QStringLiteral("the summary's highest level is not ") + highest);
        // For one High and four Medium risks this reads "High 1, Medium 4, Low 0".
        const QString tally = QStringLiteral("High %1, Medium %2, Low %3")
                                  .arg(counts.value(QStringLiteral("High")))
                                  .arg(counts.value(QStringLiteral("Medium")))
                                  .arg(counts.value(QStringLiteral("Low")));
        if (valueOf(s, QStringLiteral("Number of risks:")) != tally)
            faults.append(QStringLiteral("the summary does not count ") + tally);
    }
    return faults;
}

} // namespace

void TestRiskWorksheets::everyDocumentIsShipped_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    // The Advisor's sub-topics open with their button's caption; the Miscellaneous screen's
    // worksheet and samples with the form's own title.
    QTest::newRow("Misc10") << "Misc10.Fl1"
                            << "Risk Analysis Overview";
    QTest::newRow("Misc12") << "Misc12.Fl1"
                            << "Recommendations from NIST";
    QTest::newRow("Misc13") << "Misc13.Fl1"
                            << "Common Risk Analysis Mistakes";
    QTest::newRow("Misc58") << "Misc58.Fl1"
                            << "Risk Analysis Worksheet";
    QTest::newRow("Misc57") << "Misc57.Fl1"
                            << "Risk Analysis Worksheet";
    QTest::newRow("Wksht1") << "Wksht1.Fl1"
                            << "Risk Analysis Worksheet";
    QTest::newRow("Wksht2") << "Wksht2.Fl1"
                            << "Risk Analysis Worksheet";
}

void TestRiskWorksheets::everyDocumentIsShipped()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QTextDocument doc;
    QVERIFY2(loadBuilt(file, doc), "built into the program folder as RTF");
    QCOMPARE(doc.begin().text(), heading);
    QVERIFY(isHeading(doc.begin()));
    // Splitting on blanks only merges words joined by a line break, so this is a lower bound on
    // the length.
    QVERIFY(doc.toPlainText().split(u' ', Qt::SkipEmptyParts).size() > 500);
}

void TestRiskWorksheets::blankWorksheetIsTheActionAreaForm()
{
    QTextDocument blank, form;
    QVERIFY(loadBuilt(QStringLiteral("Misc57.Fl1"), blank));
    // Misc59 is the form the Action Area loads; the blank worksheet must match it as text and then
    // as bytes.
    QVERIFY(loadBuilt(QStringLiteral("Misc59.Fl1"), form));
    QCOMPARE(blank.toPlainText(), form.toPlainText());
    // Not only the words: the same document, byte for byte, as New Worksheet loads.
    QFile blankFile(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/Misc57.Fl1"));
    QFile formFile(QStringLiteral(KESTRUNE_PROGRAM_FOLDER "/Misc59.Fl1"));
    QVERIFY(blankFile.open(QIODevice::ReadOnly) && formFile.open(QIODevice::ReadOnly));
    QCOMPARE(blankFile.readAll(), formFile.readAll());
    // The blank worksheet must come from a list source, and no HTML source of its own may exist.
    QVERIFY(!readSource(QStringLiteral("Misc57.Fl1.list")).isEmpty());
    QVERIFY2(!QFile::exists(QDir(sourceDir()).filePath(QStringLiteral("Misc57.Fl1.html"))),
             "a second source would drift from the form");
}

void TestRiskWorksheets::samplesKeepTheFormsParts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("Wksht1") << "Wksht1.Fl1"
                            << "EHR System & PCs";
    QTest::newRow("Wksht2") << "Wksht2.Fl1"
                            << "Laptops & Backups";
}

void TestRiskWorksheets::samplesKeepTheFormsParts()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QTextDocument sample, form;
    QVERIFY(loadBuilt(file, sample));
    QVERIFY(loadBuilt(QStringLiteral("Misc59.Fl1"), form));
    const QString fault =
        headingsInOrder(sample, QStringList{QStringLiteral("Risk Analysis Worksheet")} + Parts);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The form's how-to note gives way to a word on the invented practice.
    QVERIFY(!sample.toPlainText().contains(QStringLiteral("How to use this worksheet")));
    QVERIFY(sample.toPlainText().contains(QStringLiteral("invented")));
    // A title that fits a worksheet button (17 characters at most).
    const QList<Section> parts = sections(sample);
    // Index 1 is Part 1, because index 0 is the unnamed stretch before it.
    QCOMPARE(valueOf(parts.at(1), QStringLiteral("Worksheet title:")), title);
    QVERIFY(title.size() <= 17);
}

void TestRiskWorksheets::samplesRateEveryRiskByTheFormsRule_data()
{
    // Reuses the same rows, so the same two samples are rated. The title column is unused here.
    samplesKeepTheFormsParts_data();
}

void TestRiskWorksheets::samplesRateEveryRiskByTheFormsRule()
{
    QFETCH(QString, file);
    QTextDocument sample, form;
    QVERIFY(loadBuilt(file, sample));
    QVERIFY(loadBuilt(QStringLiteral("Misc59.Fl1"), form));
    const QStringList faults = sampleFaults(sample, form);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestRiskWorksheets::theGuideShowsTheFormsRule()
{
    // The grid on the worksheet page: a row per likelihood, a column per impact.
    QTextDocument guide;
    QVERIFY(loadBuilt(QStringLiteral("Misc58.Fl1"), guide));
    const QStringList impacts = {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")};
    int rows = 0;
    for (QTextBlock b = guide.begin(); b.isValid(); b = b.next()) {
        // A grid row is a block of four tab-separated cells whose first cell reads "Likelihood X".
        const QStringList cells = b.text().split(u'\t');
        if (cells.size() != 4 || !cells.at(0).startsWith(QStringLiteral("Likelihood ")))
            continue;
        // Strips the 11 characters of "Likelihood " to leave the likelihood name. The remaining
        // cells run through impacts Low, Medium, High in that order.
        const QString likelihood = cells.at(0).mid(11);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(cells.at(i + 1) == levelFor(likelihood, impacts.at(i)), qPrintable(b.text()));
        ++rows;
    }
    // Exactly one row per likelihood; a missing or extra row fails.
    QCOMPARE(rows, 3);
}

void TestRiskWorksheets::theSampleChecksSeeAFault()
{
    // A worksheet built from the form with one risk whose level does not follow from its
    // ratings, a placeholder left in and a summary that miscounts: each is reported.
    QTextDocument form;
    QVERIFY(loadBuilt(QStringLiteral("Misc59.Fl1"), form));
    const QString risk = QStringLiteral(
        "<h3>Risk %1</h3><p><b>Threat:</b> t<br><b>Vulnerability:</b> v<br><b>Existing safeguards:</b> e<br>"
        "<b>Likelihood:</b> %2<br><b>Impact:</b> %3<br><b>Risk level:</b> %4<br>"
        "<b>Recommended safeguards:</b> r<br><b>Standard or specification addressed:</b> Disposal, "
        "164.310(d)(2)(i)<br>"
        "<b>Decision:</b> Reduce<br><b>Owner:</b> o<br><b>Due date:</b> d<br><b>Status:</b> Open<br>"
        "<b>Remaining risk after the safeguards:</b> Low</p>");
    QString risks;
    // All five risks rate High likelihood and Low impact, which the table rates Medium. Risk 3
    // states High, so it alone breaks the rule and makes the true tally High 1, Medium 4, Low 0.
    for (int n = 1; n <= 5; ++n)
        risks += risk.arg(n).arg(QStringLiteral("High"), QStringLiteral("Low"),
                                 n == 3 ? QStringLiteral("High") : QStringLiteral("Medium"));
    // Part 2 is left empty so the scales differ from the form's, and Part 1 holds only the title
    // label so its items differ as well.
    const QString html =
        QStringLiteral("<h1>Risk Analysis Worksheet</h1><h2>Part 1. What this worksheet covers</h2>"
                       "<p><b>Worksheet title:</b> [title]</p><h2>Part 2. Rating scales</h2>"
                       "<h2>Part 3. Risks found</h2>") +
        risks +
        QStringLiteral("<h2>Part 4. Summary</h2><p><b>Highest risk level on this worksheet:</b> "
                       "Medium<br><b>Number of risks:</b> High 0, Medium 5, Low 0</p>"
                       "<h2>Part 5. Review and sign-off</h2>");
    QTextDocument sample;
    sample.setHtml(html);
    const QStringList faults = sampleFaults(sample, form);
    const QString all = faults.join(u'\n');
    QVERIFY2(all.contains(QStringLiteral("Risk 3: High likelihood and Low impact rated High")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("placeholder left: [title]")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("the summary's highest level is not High")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("the summary does not count High 1, Medium 4, Low 0")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("the rating scales differ")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Part 1. What this worksheet covers: not the form's items")),
             qPrintable(all));
    // Four right risks pass every check of their own.
    QVERIFY2(!all.contains(QStringLiteral("Risk 1:")), qPrintable(all));
}

QTEST_MAIN(TestRiskWorksheets)
#include "tst_riskworksheets.moc"
