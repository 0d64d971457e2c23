#include "platform/richtext/RtfReader.h"
#include "standards/SpecTable.h"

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
    void shippedTextsKeepTheirWording_data();
    void shippedTextsKeepTheirWording();
    void referenceHeadingsAgreeWithTheTable();
    void templatesNameTheirSafeguard_data();
    void templatesNameTheirSafeguard();
    void templatesStateCurrentLaw_data();
    void templatesStateCurrentLaw();
    void templatesCiteTheCureOrTerminateDuty();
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

// The built document's text, every run of white space one blank.
QString documentText(const QString& name)
{
    QTextDocument doc;
    RtfReader::read(built(name), doc);
    return doc.toPlainText().simplified();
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

void TestShippedContent::shippedTextsKeepTheirWording_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");

    // 164.314(a)(2)(i) as the rule text shipped beside them has it, not as it was once
    // slipped, nor as the 2013 amendments reworded it.
    const QString contract = QStringLiteral("(i) Business associate contracts. The contract between a "
                                            "covered entity and a business associate must "
                                            "provide that the business associate will");
    const QString slipped = QStringLiteral("A contract between a covered entity and a business associate");
    const QString amended = QStringLiteral("The contract must provide that the business associate will");
    for (const char* file : {"OrgReq1.Dat", "OrgRef2.Dat"}) {
        QTest::addRow("%s, business associate contracts", file) << file << contract << slipped;
        QTest::addRow("%s, not the 2013 wording", file) << file << contract << amended;
    }
    QTest::newRow("termination beside personnel security")
        << "RefTM1.Dat"
        << "as an administrative procedure of their own, beside personnel security"
        << "as part of its personnel security";
    QTest::newRow("audit controls a technical security service")
        << "RefAuditC.Dat"
        << "Audit controls were one of the technical security services of the proposed rule"
        << "technical security mechanism";
    QTest::newRow("audit records kept no time the preamble names")
        << "RefAuditC.Dat"
        << "which activity to record and how to examine the records"
        << "how long";
    QTest::newRow("left-out specifications marked")
        << "RefAuditC.Dat"
        << "(ii) Implementation specifications. Implement: ... (C) Log-in monitoring (Addressable)."
        << "Implement: (C)";
    QTest::newRow("encryption, no stray comma") << "RefEnc1.Dat"
                                                << "particularly over the Internet. The decision"
                                                << ",.";
    // The password samples follow the current federal guidance: 15 characters for a password
    // that is the only factor.
    QTest::newRow("sample policy, password length") << "SamplePol.Dat"
                                                    << "Passwords are at least 15 characters long"
                                                    << "at least 12 characters";
    QTest::newRow("sample actions, password length") << "SampleAct.Dat"
                                                     << "password rules: at least 15 characters"
                                                     << "at least 12 characters";
    QTest::newRow("sample notes, the guidance cited") << "SampleCom.Dat"
                                                      << "800-63B revision 4 (2025), asks for at least 15"
                                                      << "We require 12 characters";
    // What the pages say of the rule's later history.
    QTest::newRow("audits, the second round ended") << "HITECH1.Fl1"
                                                    << "a second round of audits in 2016 and 2017;"
                                                    << "audits have continued since";
    QTest::newRow("audits, the next round after a pause")
        << "HITECH1.Fl1"
        << "after a pause of several years, the department began its next round of audits in December 2024."
        << "a further round in late 2024";
    QTest::newRow("agreements checked against the terms of today")
        << "PR12.Fl1"
        << "make sure each one contains the terms the rule asks for today. The 2013 amendments changed the "
           "four terms above: the Omnibus Rule screen explains the change, and the policy template for "
           "business associate contracts or other arrangements"
        << "contains the four security terms above";
    // The final rule added definitions to the shared ones, one of them a term of its own.
    QTest::newRow("definitions added to the shared ones")
        << "PR18.Fl1"
        << "definitions are added to \u00a7 160.103, which holds the definitions"
        << "definitions are moved";
    QTest::newRow("electronic protected health information a new term")
        << "PR18.Fl1"
        << "and electronic protected health information, a new term;"
        << "now stand in \u00a7 160.103";
}

// Quotations of the rule, what the shipped texts say of its history and the figures of the
// worked samples, held to wording that was once slipped.
void TestShippedContent::shippedTextsKeepTheirWording()
{
    QFETCH(QString, file);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    const QString text = documentText(file);
    QVERIFY2(!text.isEmpty(), qPrintable(file));
    QVERIFY2(text.contains(present), qPrintable(file + QStringLiteral(": ") + present));
    QVERIFY2(!text.contains(absent), qPrintable(file + QStringLiteral(": ") + absent));
}

// The heading of each shipped reference text names the entry's place in the rule and
// its Required or Addressable mark as the entry table has them: "Name - § section
// (Required)", no mark for a group's overview.
void TestShippedContent::referenceHeadingsAgreeWithTheTable()
{
    static const QRegularExpression heading(
        QStringLiteral("^(.+) \\x{2013} \\x{00A7} (\\S+)(?: \\((Required|Addressable)\\))?$"));
    QStringList seen;
    for (const SpecEntry& entry : SpecTable::entries()) {
        if (entry.referenceBuiltIn() || seen.contains(entry.referenceFile))
            continue;
        seen << entry.referenceFile;
        QTextDocument doc;
        RtfReader::read(built(entry.referenceFile), doc);
        QCOMPARE(doc.begin().text(), QStringLiteral("References in Rule"));
        const QString line = doc.begin().next().text().simplified();
        const QRegularExpressionMatch m = heading.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(entry.referenceFile + QStringLiteral(": ") + line));
        const QString name = m.captured(1);
        const QString section = m.captured(2);
        const QString mark = m.captured(3);
        const QString where = entry.referenceFile + QStringLiteral(": ") + line;

        if (entry.overview) {
            QVERIFY2(mark.isEmpty(), qPrintable(where));
            QCOMPARE(section, SpecTable::groupOf(entry.SpecNumber)->section);
            continue;
        }
        QCOMPARE(mark, entry.requirement == SpecRequirement::Required ? QStringLiteral("Required")
                                                                      : QStringLiteral("Addressable"));
        // A standard's own paragraph, or one of its implementation specifications: under
        // the standard's paragraph, or under the (2) beside a standard at (1).
        const QString standard = entry.section;
        const QString beside =
            standard.endsWith(QLatin1String("(1)")) ? standard.chopped(3) + QStringLiteral("(2)") : standard;
        QVERIFY2(section == standard || section.startsWith(standard + u'(') ||
                     section.startsWith(beside + u'('),
                 qPrintable(where + QStringLiteral(" against ") + standard));
        QString specification = SpecTable::shown(entry.specification);
        specification.remove(QRegularExpression(QStringLiteral(" \\([RA]\\)$")));
        QVERIFY2(name == specification || name == SpecTable::shown(entry.standard),
                 qPrintable(where + QStringLiteral(" against ") + specification));
    }
    QCOMPARE(seen.size(), 14);
}


// Letters and digits only, lower case: names compared past slips of spacing and case.
static QString folded(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c.isLetterOrNumber())
            out.append(c.toLower());
    }
    return out;
}

void TestShippedContent::templatesNameTheirSafeguard_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("spec"); // the entry whose safeguard it serves
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        int t = -1;
        if (n <= 41)
            t = n + 14;
        else if (n == 43 || n == 44)
            t = n + 18;
        else if (n == 46)
            t = 63;
        if (t >= 0)
            QTest::addRow("Misc%d.Fl1, entry %d", t, n) << QStringLiteral("Misc%1.Fl1").arg(t) << n;
    }
    QTest::newRow("Misc59.Fl1, the worksheet") << "Misc59.Fl1" << 0;
    QTest::newRow("Misc60.Fl1, the plan") << "Misc60.Fl1" << 17;
}

void TestShippedContent::templatesNameTheirSafeguard()
{
    QFETCH(QString, file);
    QFETCH(int, spec);
    const QByteArray rtf = built(file);
    QVERIFY2(RtfReader::isRtf(rtf), qPrintable(file));
    const QString text = documentText(file);
    QVERIFY2(text.size() > 1500, qPrintable(file)); // a working document, not a stub
    const SpecEntry* e = SpecTable::entry(spec);
    QVERIFY(e);
    // The section of the rule as the rule numbers it, and the safeguard's name.
    const QString section = e->section.toLower();
    QVERIFY2(text.toLower().contains(section), qPrintable(file + QStringLiteral(": ") + section));
    // The table keeps a few names as users have always seen them; the templates name
    // those safeguards as the rule does.
    static const QMap<int, QString> ruleWording = {
        {22, QStringLiteral("Written Contract or Other Arrangement")},
        {38, QStringLiteral("Mechanism to Authenticate Electronic Protected Health Information")},
        {44, QStringLiteral("Requirements for Group Health Plans")}};
    QString name = SpecTable::shown(e->specification).replace(QStringLiteral(" & "), QStringLiteral(" and "));
    name.remove(QRegularExpression(QStringLiteral("\\s*\\([RA]\\)$")));
    if (file != QStringLiteral("Misc59.Fl1") && file != QStringLiteral("Misc60.Fl1"))
        name = ruleWording.value(spec, name);
    QVERIFY2(folded(text).contains(folded(name)), qPrintable(file + QStringLiteral(": ") + name));
    const QString mark = e->requirement == SpecRequirement::Required      ? QStringLiteral("(Required)")
                         : e->requirement == SpecRequirement::Addressable ? QStringLiteral("(Addressable)")
                                                                           : QString();
    QVERIFY2(text.contains(mark), qPrintable(file));
}

// The policy templates a practice adopts, one for each standard and specification.
static QStringList policyTemplates()
{
    QStringList templates;
    for (int n = 14; n <= 55; ++n)
        templates << QStringLiteral("Misc%1.Fl1").arg(n);
    templates << QStringLiteral("Misc61.Fl1") << QStringLiteral("Misc62.Fl1") << QStringLiteral("Misc63.Fl1");
    return templates;
}

void TestShippedContent::templatesStateCurrentLaw_data()
{
    // Wording of the 2003 rule that later amendments removed or moved: the rule reader and
    // the reference texts keep it, the policy templates a practice adopts today must not.
    QTest::addColumn<QString>("stale");
    QTest::newRow("report to the Secretary when termination is not feasible")
        << "problem to the Secretary";
    QTest::newRow("the paragraph that held that duty until 2013") << "164.314(a)(1)(ii)";
    QTest::newRow("the treatment exception, now in the definition of business associate")
        << "164.308(b)(2)(i)";
    QTest::newRow("subcontractors bound to the rule itself, not to the contract's restrictions")
        << "to the same restrictions and safeguards";
}

void TestShippedContent::templatesStateCurrentLaw()
{
    QFETCH(QString, stale);
    for (const QString& file : policyTemplates()) {
        const QString text = documentText(file);
        QVERIFY2(text.size() > 1500, qPrintable(file));
        QVERIFY2(!text.contains(stale), qPrintable(file + QStringLiteral(": ") + stale));
    }
}

// Since 2013 the Security Rule's business associate standard only sends the contract to the
// terms it lists; the duty to cure a breach or end the agreement if feasible stands in the
// Privacy Rule alone. A template that cites a paragraph for that duty cites that one.
void TestShippedContent::templatesCiteTheCureOrTerminateDuty()
{
    QStringList citing;
    for (const QString& file : policyTemplates()) {
        QTextDocument doc;
        RtfReader::read(built(file), doc);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QString text = b.text().simplified();
            if (!text.contains(QStringLiteral("feasible")) || !text.contains(QStringLiteral("CFR")))
                continue;
            citing << file;
            QVERIFY2(text.contains(QStringLiteral("(45 CFR 164.504(e)(1)(ii))")),
                     qPrintable(file + u' ' + text));
            QVERIFY2(!text.contains(QStringLiteral("164.314")), qPrintable(file + u' ' + text));
        }
    }
    // The two business associate policies state the duty.
    QCOMPARE(citing, (QStringList{QStringLiteral("Misc36.Fl1"), QStringLiteral("Misc61.Fl1")}));
}

QTEST_MAIN(TestShippedContent)
#include "tst_shippedcontent.moc"
