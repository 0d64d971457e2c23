/*
 * Checks the three reference views kept for each specification entry: Implementation
 * Specification, References in Rule and Additional Information. ReferenceTexts::compose returns,
 * for a view and an entry number, the text with CR LF line breaks, the word to highlight and, for
 * some entries, a file to load instead of text. ReferenceViews::build composes the view for the
 * entry named by an ActionAreaState and fills that view's buffer on a ReferenceSurface. It then
 * marks each whole-word occurrence of the highlight bold and underlined and shows the buffer in
 * the box when the view's option is on; in print mode it fills buffers unmarked and shows nothing.
 * FakeSurface implements ReferenceSurface with plain documents and logs each show and file load,
 * and markMap and markedWords read the marks back out of a document.
 */
#include "standards/ReferenceTexts.h"
#include "standards/ReferenceViews.h"
#include "standards/RuleParagraphs.h"
#include "standards/SpecTable.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

using ReferenceTexts::View;

namespace {

// Short names for the three views. Their int values index FakeSurface's arrays, and the log shows
// Implementation Specification as 0 and References in Rule as 1.
constexpr View Impl = View::ImplementationSpecification;
constexpr View Refs = View::ReferencesInRule;
constexpr View Addl = View::AdditionalInformation;

// Composed texts break lines with CR LF, while a QTextDocument's plain text uses \n, so
// comparisons between the two convert one into the other.
const QString CrLf = QStringLiteral("\r\n");

// Joins the lines with CrLf and no break after the last one; fromUtf8 keeps the § signs and other
// non-ASCII characters intact.
QString lines(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* l : list)
        out.append(QString::fromUtf8(l));
    return out.join(CrLf);
}

// The Action Area as the builders see it: three buffers, the box, the options.
struct FakeSurface : ReferenceSurface
{
    // One document per view, indexed by int(view).
    QTextDocument buffers[3];
    QTextDocument box;
    // Whether each view's option is on. All are off by default, so build only fills buffers unless
    // a test turns one on.
    bool options[3] = {false, false, false};
    // Records each show and file load in call order, so tests can check exactly what build did to
    // the surface.
    QStringList log;

    QTextDocument& buffer(View view) override { return buffers[int(view)]; }
    bool optionOn(View view) const override { return options[int(view)]; }
    void showBuffer(View view) override
    {
        log.append(QStringLiteral("show %1").arg(int(view)));
        // The box is cleared first so it holds only the shown buffer; inserting a fragment copies
        // the text together with its marks.
        box.clear();
        QTextCursor(&box).insertFragment(QTextDocumentFragment(&buffers[int(view)]));
    }
    // Loading from a file is only logged, so a view that comes from a file leaves its buffer and
    // the box empty here.
    void loadIntoBox(const QString& file) override { log.append(QStringLiteral("box ") + file); }
    void loadIntoBuffer(View view, const QString& file) override
    {
        log.append(QStringLiteral("buffer %1 ").arg(int(view)) + file);
    }
};

// Where each character of the document is bold and underlined: '#' marked, '.' plain.
QString markMap(const QTextDocument& doc)
{
    // One map character per document character, with \n between blocks, so positions in the map
    // match those in toPlainText. For example, a first block "Ab" with "A" marked and a second
    // block "cd" give "#.\n..".
    QString map;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only bold and underlined together counts; either one alone does not.
            const bool marked = f.charFormat().fontWeight() >= QFont::Bold && f.charFormat().fontUnderline();
            map += QString(f.length(), marked ? u'#' : u'.');
        }
        if (b.next().isValid())
            map += u'\n';
    }
    return map;
}

// The marked stretches of a document, as text.
QStringList markedWords(const QTextDocument& doc)
{
    // Relies on markMap lining up with the plain text character for character.
    const QString text = doc.toPlainText();
    const QString map = markMap(doc);
    QStringList out;
    // Each run of # becomes one entry, so two marked words with no plain character between them
    // would read as one stretch.
    for (auto m = QRegularExpression(QStringLiteral("#+")).globalMatch(map); m.hasNext();) {
        const auto r = m.next();
        out.append(text.mid(r.capturedStart(), r.capturedLength()));
    }
    return out;
}

// Whole-word occurrences of a word, case ignored, as the marking must find them.
int wholeWordCount(const QString& text, const QString& word)
{
    // The lookarounds reject a letter, digit or underscore on either side, so "riskanalysis" does
    // not count for "Risk Analysis" while "risk ANALYSIS" does. The word is escaped so dots or
    // hyphens in it match literally.
    const QRegularExpression re(
        QStringLiteral("(?<![\\w])") + QRegularExpression::escape(word) + QStringLiteral("(?![\\w])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int n = 0;
    // globalMatch yields non-overlapping matches, and each one is counted.
    for (auto it = re.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

ActionAreaState stateFor(int specNumber)
{
    ActionAreaState s;
    // The group holding the entry gives the area, and the entry's offset from the group's base
    // gives the item; an entry 3 past its group's base becomes ItemIndex 3.
    const SpecGroup* g = SpecTable::groupOf(specNumber);
    s.CurrentArea = g->AreaIndex;
    s.ItemIndex = specNumber - g->SpecGroupBase;
    return s;
}

// The paragraphs of a composed text (its lines after the heading), blanks trimmed.
QStringList paragraphsOf(const QString& text)
{
    QStringList out;
    // mid(2) drops the view's heading line and the empty line after it.
    for (const QString& l : text.split(CrLf).mid(2))
        out.append(l.trimmed());
    return out;
}

// Entries whose Additional Information opens with the addressable paragraph; the test below checks
// there are 22 of them.
const int AddressableEntries[] = {5,  6,  7,  9,  10, 11, 12, 13, 14, 19, 20,
                                  23, 24, 25, 26, 31, 32, 35, 36, 38, 40, 41};

} // namespace

// The three reference views of every entry, and the rule the builders share.
class TestReferenceTexts : public QObject
{
    Q_OBJECT
private slots:
    void dataIsWhole();

    void implementationSpecificationLines_data();
    void implementationSpecificationLines();
    void everyEntryHasItsTitleMarked_data();
    void everyEntryHasItsTitleMarked();

    void referencesInRuleFiles_data();
    void referencesInRuleFiles();
    void referencesInRuleLayout();
    void sharedTrainingProposalEndsWithPasswordManagement();

    void additionalInformationFrame_data();
    void additionalInformationFrame();
    void addressableParagraphGoesWithTheAEntries();
    void additionalInformationSpecialEntries();

    void markingFromTheFirstCharacter();
    void screenBuildMarksAndShows();
    void printBuildOnlyFillsTheBuffer_data();
    void printBuildOnlyFillsTheBuffer();
    void fileViewsAreLoadedWholeAndNeverMarked();
    void printFillKeepsScreenBuffers();
    void noEntryOutsideTheSpecificationAreas();
};

void TestReferenceTexts::dataIsWhole()
{
    // dataProblems gathers inconsistencies in the built-in texts, and its lines are printed when
    // the check fails.
    const QStringList problems = ReferenceTexts::dataProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Rule paragraphs are looked up by designation strings such as 164.308(a)(4)(ii)(A).
    QVERIFY(RuleParagraphs::designations().size() > 90);
}

void TestReferenceTexts::implementationSpecificationLines_data()
{
    // Expected texts for a few entries: the heading, an empty line, the section heading, then the
    // rule's lead-in lines indented by four blanks, and finally the specification itself.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0 risk analysis")
        << 0
        << lines(
               {"Implementation Specification:", "", "§ 164.308  Administrative safeguards.",
                "    (a) A covered entity must, in accordance with § 164.306:",
                "    (ii) Implementation specifications:",
                "    (A) Risk analysis (Required). Conduct an accurate and thorough assessment of the "
                "potential "
                "risks and vulnerabilities to the confidentiality, integrity, and availability of electronic "
                "protected health information held by the covered entity."});
    // A standard without specifications of its own carries "(Required)" behind its title.
    QTest::newRow("4 assigned security responsibility")
        << 4
        << lines({"Implementation Specification:", "", "§ 164.308  Administrative safeguards.",
                  "    (a) A covered entity must, in accordance with § 164.306:",
                  "    (2) Standard: Assigned security responsibility (Required). Identify the security "
                  "official "
                  "who is responsible for the development and implementation of the policies and procedures "
                  "required by this subpart for the entity."});
    // Entry 14 goes straight from the standard to its (D) line, with no "(ii) Implementation
    // specifications:" line between them.
    QTest::newRow("14 password management, no lead-in")
        << 14
        << lines({"Implementation Specification:", "", "§ 164.308  Administrative safeguards.",
                  "    (a) A covered entity must, in accordance with § 164.306:",
                  "    (5)(i) Standard: Security awareness and training. Implement a security awareness and "
                  "training program for all members of its workforce (including management).",
                  "    (D) Password management (Addressable). Procedures for creating, changing, and "
                  "safeguarding passwords."});
    // Sections 164.310 and 164.312 open with "A covered entity must" without the (a) that 164.308
    // uses.
    QTest::newRow("28 workstation security")
        << 28
        << lines({"Implementation Specification:", "", "§ 164.310  Physical safeguards.",
                  "    A covered entity must, in accordance with § 164.306:",
                  "    (c) Standard: Workstation security (Required). Implement physical safeguards for all "
                  "workstations that access electronic protected health information, to restrict access to "
                  "authorized users."});
    QTest::newRow("38 integrity")
        << 38
        << lines(
               {"Implementation Specification:", "", "§ 164.312  Technical safeguards.",
                "    A covered entity must, in accordance with § 164.306:",
                "    (c)(1) Standard: Integrity. Implement policies and procedures to protect electronic "
                "protected health information from improper alteration or destruction.",
                "    (2) Implementation specification: Mechanism to authenticate electronic protected health "
                "information (Addressable). Implement electronic mechanisms to corroborate that electronic "
                "protected health information has not been altered or destroyed in an unauthorized manner."});
    // Overview entries 42 and 45 have no implementation specification.
    QTest::newRow("42 overview") << 42 << QString();
    QTest::newRow("45 overview") << 45 << QString();
}

void TestReferenceTexts::implementationSpecificationLines()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(ReferenceTexts::compose(Impl, n).text, expected);
}

void TestReferenceTexts::everyEntryHasItsTitleMarked_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("view");
    // Implementation Specification for every entry, References in Rule only where the entry builds
    // that view in rather than loading a file, and Additional Information for entries below 45.
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        QTest::addRow("impl %d", n) << n << int(Impl);
        if (SpecTable::entry(n)->referenceBuiltIn())
            QTest::addRow("refs %d", n) << n << int(Refs);
        if (n < 45)
            QTest::addRow("addl %d", n) << n << int(Addl);
    }
}

void TestReferenceTexts::everyEntryHasItsTitleMarked()
{
    QFETCH(int, n);
    QFETCH(int, view);
    const ReferenceTexts::Text t = ReferenceTexts::compose(View(view), n);
    // Empty text is allowed only for the implementation specification of the two overview entries.
    if (t.text.isEmpty()) {
        QVERIFY((n == 42 || n == 45) && view == int(Impl));
        return;
    }
    QVERIFY2(!t.text.contains(QStringLiteral("\u2014")), "the rule's dash is written --");
    // Every \n must belong to a CR LF pair; equal counts mean there is no bare line feed.
    QVERIFY(!t.text.contains(u'\n') || t.text.count(u'\n') == t.text.count(CrLf));
    // Only entry 42 composes text without a highlight word.
    if (t.highlight.isEmpty()) {
        QCOMPARE(n, 42);
        return;
    }
    // The highlight must occur at least once as a whole word. Build must mark exactly that many
    // stretches, each equal to the word apart from case.
    const int expected = wholeWordCount(t.text, t.highlight);
    QVERIFY2(expected > 0, qPrintable(t.highlight));

    FakeSurface surface;
    ActionAreaState state = stateFor(n);
    // Options are off, so build only fills and marks the view's buffer.
    ReferenceViews::build(View(view), state, surface);
    const QStringList marked = markedWords(surface.buffers[view]);
    QCOMPARE(marked.size(), expected);
    for (const QString& w : marked)
        QVERIFY2(w.compare(t.highlight, Qt::CaseInsensitive) == 0, qPrintable(w));
}

void TestReferenceTexts::referencesInRuleFiles_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("file");
    // Entries whose References in Rule come from a file; 45 and 46 share one. Every other entry
    // composes its text.
    const QList<QPair<int, const char*>> files = {
        {0, "RefRA1.Dat"},   {1, "RefRM1.Dat"},     {2, "RefSC1.Dat"},   {7, "RefTM1.Dat"},
        {9, "RefAA1.Dat"},   {10, "RefAE1.Dat"},    {21, "RefEV1.Dat"},  {24, "RefFS1.Dat"},
        {27, "RefWU1.Dat"},  {37, "RefAuditC.Dat"}, {41, "RefEnc1.Dat"}, {42, "OrgReq1.Dat"},
        {43, "OrgRef2.Dat"}, {45, "PPReq1.Dat"},    {46, "PPReq1.Dat"}};
    QSet<int> withFile;
    for (const auto& f : files) {
        QTest::addRow("%d", f.first) << f.first << QString::fromLatin1(f.second);
        withFile.insert(f.first);
    }
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        if (!withFile.contains(n))
            QTest::addRow("%d composed", n) << n << QString();
    }
}

void TestReferenceTexts::referencesInRuleFiles()
{
    QFETCH(int, n);
    QFETCH(QString, file);
    const ReferenceTexts::Text t = ReferenceTexts::compose(Refs, n);
    QCOMPARE(t.file, file);
    // A composed view starts with its heading and an empty line, while a file view has no text at
    // all.
    if (file.isEmpty())
        QVERIFY(t.text.startsWith(QStringLiteral("References in Rule:") + CrLf + CrLf));
    else
        QVERIFY(t.text.isEmpty());
}

void TestReferenceTexts::referencesInRuleLayout()
{
    // Splits a composed view back into its lines for the layout checks below.
    const auto refs = [](int n) { return ReferenceTexts::compose(Refs, n).text.split(CrLf); };

    // Entry 4: preamble parts only, no rule lines.
    for (const QString& l : refs(4))
        QVERIFY2(!l.trimmed().startsWith(u'(') && !l.startsWith(QStringLiteral("\u00a7")), qPrintable(l));
    // Entries 8, 13 and 22: the heading and a single rule paragraph.
    for (const auto& [n, d] : {std::pair{8, "164.308(a)(4)(ii)(A)"}, std::pair{13, "164.308(a)(5)(ii)(C)"},
                               std::pair{22, "164.308(b)(4)"}}) {
        // The heading, an empty line and exactly one rule line, built by ruleLine from the
        // designation.
        QCOMPARE(refs(n), (QStringList{QStringLiteral("References in Rule:"), QString(),
                                       ReferenceTexts::ruleLine(QString::fromLatin1(d))}));
        // ruleLine indents the paragraph four blanks ahead of its opening parenthesis.
        QVERIFY(ReferenceTexts::ruleLine(QString::fromLatin1(d)).startsWith(QStringLiteral("    (")));
    }
    // Entry 5: the comment and its response on consecutive lines.
    const QStringList five = refs(5);
    const qsizetype comment = five.indexOf(QRegularExpression(QStringLiteral("^    a\\. Comment: .*")));
    // Index 0 is the heading, so a match must come later.
    QVERIFY(comment > 0);
    QVERIFY(five.at(comment + 1).startsWith(QStringLiteral("    Response: ")));
    // Entry 40: two notes on consecutive lines, an empty line, the heading of 164.312.
    const QStringList forty = refs(40);
    const qsizetype note = forty.indexOf(QRegularExpression(QStringLiteral("^    \u2022 .*")));
    QVERIFY(note > 0);
    QVERIFY(forty.at(note + 1).startsWith(QStringLiteral("    \u2022 ")));
    // The note block ends with an empty line before the section heading, which stands at the
    // margin with two blanks after the section number.
    QCOMPARE(forty.at(note + 2), QString());
    QCOMPARE(forty.at(note + 3), QStringLiteral("\u00a7 164.312  Technical safeguards."));
    // Entry 23: heading, proposal and final on consecutive lines; entry 26: an empty line
    // after the same heading.
    const QString facility = QStringLiteral("2. Facility Access Controls (\u00a7 164.310(a)(1))");
    // Index 2 is the first line after the heading and its empty line. Entry 23 continues directly,
    // while entry 26 has an empty line next.
    QCOMPARE(refs(23).at(2), facility);
    QVERIFY(!refs(23).at(3).isEmpty() && !refs(23).at(4).isEmpty());
    QCOMPARE(refs(26).at(2), facility);
    QCOMPARE(refs(26).at(3), QString());
    // Entries 28 and 39 quote their standards in the rule's own wording.
    QCOMPARE(refs(28).last(),
             QStringLiteral("    (c) Standard: Workstation security. Implement physical safeguards "
                            "for all workstations that access electronic protected health "
                            "information, to restrict access to authorized users."));
    QVERIFY(refs(39).last().startsWith(
        QStringLiteral("    (d) Standard: Person or entity authentication. Implement")));
    // 164.308(b)(2) as the view writes it.
    QVERIFY(ReferenceTexts::compose(Impl, 22).text.contains(
        CrLf + QStringLiteral("    (2) This standard does not apply with respect to--") + CrLf));
    // Preamble headings stand at the margin, every paragraph is indented.
    for (int n : {3, 39, 40}) {
        // Skips the heading and its empty line. Every other non-empty line must be indented, a
        // section heading starting with §, or a numbered or lettered preamble heading such as "2.
        // " or "G. ".
        for (const QString& l : refs(n).mid(2)) {
            if (!l.isEmpty())
                QVERIFY2(l.startsWith(QStringLiteral("    ")) || l.startsWith(QStringLiteral("\u00a7")) ||
                             QRegularExpression(QStringLiteral("^[0-9G]\\. ")).match(l).hasMatch(),
                         qPrintable(l));
        }
    }
}

void TestReferenceTexts::sharedTrainingProposalEndsWithPasswordManagement()
{
    // Entries 11, 12 and 14 open with the same proposal paragraph; in entry 14 its last
    // words and the rule's (D) line are the two marks.
    const QString proposal = paragraphsOf(ReferenceTexts::compose(Refs, 14).text).at(2);
    QVERIFY2(proposal.endsWith(QStringLiteral("password management.")), qPrintable(proposal));
    for (int n : {11, 12})
        QCOMPARE(paragraphsOf(ReferenceTexts::compose(Refs, n).text).at(2), proposal);

    FakeSurface surface;
    // With the option on, build shows the buffer, so the marks can be read from the box.
    surface.options[int(Refs)] = true;
    ActionAreaState state;
    state.CurrentArea = SpecTable::SafeguardExampleArea;
    state.ItemIndex = 3;
    // The two marks differ only in case, so marking ignores case and keeps the text's own letters.
    ReferenceViews::build(Refs, state, surface);
    QCOMPARE(markedWords(surface.box),
             (QStringList{QStringLiteral("password management"), QStringLiteral("Password management")}));
}

void TestReferenceTexts::additionalInformationFrame_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("highlight");
    // The highlight expected for each entry below 45; entry 42 has none.
    const char* const words[45] = {"Risk Analysis",
                                   "Risk Management",
                                   "Sanctions",
                                   "Activity Review",
                                   "Responsibility",
                                   "Authorization",
                                   "Workforce Clearance Procedures",
                                   "Termination Procedures",
                                   "clearinghouse",
                                   "Access",
                                   "access",
                                   "security reminders",
                                   "malicious software",
                                   "monitoring Log-in",
                                   "Passwords",
                                   "Report",
                                   "backup",
                                   "Disaster recovery plan",
                                   "Emergency mode",
                                   "Testing and revision",
                                   "criticality",
                                   "Evaluation",
                                   "business associates",
                                   "contingency",
                                   "facility and the equipment",
                                   "access",
                                   "maintenance records",
                                   "Workstation Use",
                                   "Workstation Security",
                                   "disposal",
                                   "media re-use",
                                   "Accountability",
                                   "create",
                                   "unique name",
                                   "obtaining necessary ePHI during an emergency",
                                   "electronic procedures",
                                   "encrypt and decrypt",
                                   "Audit",
                                   "integrity",
                                   "Person or entity authentication",
                                   "integrity controls",
                                   "Encrypt",
                                   "",
                                   "business associate",
                                   "Group health plans"};
    for (int n = 0; n < 45; ++n)
        QTest::addRow("%d", n) << n << QString::fromUtf8(words[n]);
}

void TestReferenceTexts::additionalInformationFrame()
{
    QFETCH(int, n);
    QFETCH(QString, highlight);
    const ReferenceTexts::Text t = ReferenceTexts::compose(Addl, n);
    QCOMPARE(t.highlight, highlight);
    QVERIFY(t.text.startsWith(QStringLiteral("Additional Information:") + CrLf + CrLf));
    QVERIFY(t.file.isEmpty());
    const QStringList paragraphs = t.text.split(CrLf + CrLf);
    // The guidance closes with a paragraph starting "Summary: ", or "In Summary: " for entry 0
    // only.
    const auto summary = std::find_if(paragraphs.begin(), paragraphs.end(), [](const QString& p) {
        return p.startsWith(QStringLiteral("Summary: ")) || p.startsWith(QStringLiteral("In Summary: "));
    });
    // Entries 42 to 44 have no summary paragraph.
    if (n >= 42) {
        QVERIFY(summary == paragraphs.end());
        return;
    }
    QVERIFY2(summary != paragraphs.end(), "the guidance closes with a summary");
    QCOMPARE(summary->startsWith(QStringLiteral("In ")), n == 0);
    // What follows the summary: a pointer to the Information Advisor for 1 and 15, the
    // question on encryption for 36, nothing else.
    const qsizetype after = paragraphs.end() - summary - 1;
    QCOMPARE(after, n == 36 ? 2 : (n == 1 || n == 15) ? 1 : 0);
    if (n == 1 || n == 15)
        QVERIFY(paragraphs.last().contains(QStringLiteral("Information Advisor")));
}

void TestReferenceTexts::addressableParagraphGoesWithTheAEntries()
{
    const QString paragraph = lines({
        "This Implementation Specification is Addressable.",
        "This means that a covered entity will do one of the following:",
        "    1 - Will Implement this Implementation specification.",
        "    2 - Implement one of more alternative security measures;",
        "    3 - Implement a combination of both; or",
        "    4 - Do not implement the addressable implementation specification or",
        "        an alternative security measure. (Least desirable)",
        "    Which ever action is taken it should be well documented!",
        "    In several addressable areas it may be easier to implement than explain/justify why not used!",
    });
    // The paragraph is fixed text, its lines joined with CR LF.
    QCOMPARE(ReferenceTexts::addressableParagraph(), paragraph);
    const QSet<int> addressable(std::begin(AddressableEntries), std::end(AddressableEntries));
    QCOMPARE(addressable.size(), 22);
    // Addressable entries start with the heading, an empty line, the paragraph and another empty
    // line. Entries not in the list never contain the paragraph, and addressable ones contain it
    // exactly once.
    const QString framed = QStringLiteral("Additional Information:") + CrLf + CrLf + paragraph + CrLf + CrLf;
    for (int n = 0; n < 45; ++n) {
        const QString text = ReferenceTexts::compose(Addl, n).text;
        QVERIFY2(text.startsWith(framed) == addressable.contains(n), qPrintable(QString::number(n)));
        QVERIFY(text.count(QStringLiteral("is Addressable.")) == (addressable.contains(n) ? 1 : 0));
    }
    // Building any entry leaves the paragraph in TempText.
    FakeSurface surface;
    ActionAreaState state = stateFor(0);
    // Entry 0 is not addressable, yet TempText still gets the paragraph, so build sets it whatever
    // the entry.
    ReferenceViews::build(Addl, state, surface);
    QCOMPARE(state.TempText, paragraph);
}

void TestReferenceTexts::additionalInformationSpecialEntries()
{
    // Entry 42's guidance is a single sentence after the heading.
    QCOMPARE(ReferenceTexts::compose(Addl, 42).text,
             lines({"Additional Information:", "", "Not applicable at this time."}));
    for (int n : {45, 46}) {
        // Entries 45 and 46 both load Addtl45.dat and compose neither text nor highlight.
        const ReferenceTexts::Text t = ReferenceTexts::compose(Addl, n);
        QCOMPARE(t.file, QStringLiteral("Addtl45.dat"));
        QVERIFY(t.text.isEmpty() && t.highlight.isEmpty());
    }
    // Entry 44 quotes the standard word for word.
    QVERIFY(ReferenceTexts::compose(Addl, 44).text.contains(
        RuleParagraphs::withoutDesignation(RuleParagraphs::paragraph(QStringLiteral("164.314(b)(1)")))));
    // Entry 36 ends with its question and answer.
    const QStringList p36 = ReferenceTexts::compose(Addl, 36).text.split(CrLf + CrLf);
    // The last two paragraphs are the question and its answer.
    QCOMPARE(p36.at(p36.size() - 2), QStringLiteral("Question: Is encryption mandatory?"));
    QVERIFY(p36.last().startsWith(QStringLiteral("Answer: No.")));
    // Entry 39 has no Addressable paragraph; 38 and 40 have it.
    for (int n : {38, 39, 40})
        QCOMPARE(ReferenceTexts::compose(Addl, n).text.contains(QStringLiteral("is Addressable.")), n != 39);
}

void TestReferenceTexts::markingFromTheFirstCharacter()
{
    QTextDocument doc;
    // "Risk analysis" starts at 0, "risk ANALYSIS" at 23 and the last "risk analysis" at 55.
    // "riskanalysis" at 38 has no word boundary inside it and is skipped.
    doc.setPlainText(QStringLiteral("Risk analysis first. A risk ANALYSIS, riskanalysis and risk analysis."));
    ActionAreaState state;
    // markWord returns the start of each mark it sets.
    const QList<int> at = ReferenceViews::markWord(doc, QStringLiteral("Risk Analysis"), state);
    QCOMPARE(at, (QList<int>{0, 23, 55}));
    QCOMPARE(markedWords(doc), (QStringList{QStringLiteral("Risk analysis"), QStringLiteral("risk ANALYSIS"),
                                            QStringLiteral("risk analysis")}));
    // FindPos is left at the last match's start, and FindStart just past that match: 55 + 13 = 68.
    QCOMPARE(state.FindPos.toInt(), 55);
    QCOMPARE(state.FindStart.toInt(), 68);

    // Entry 16 marks " backup" as its six letters, never the blank before them.
    FakeSurface surface;
    ActionAreaState s16 = stateFor(16);
    ReferenceViews::build(Addl, s16, surface);
    // No mark may include the blank before the word.
    for (const QString& w : markedWords(surface.buffers[int(Addl)]))
        QCOMPARE(w.toLower(), QStringLiteral("backup"));
}

void TestReferenceTexts::screenBuildMarksAndShows()
{
    // Entry 21: the standard's title and the lower-case word after it are both marked;
    // the heading never is.
    FakeSurface surface;
    surface.options[int(Impl)] = true;
    // A default font set on the buffer must survive the build, so the text is inserted without a
    // font of its own.
    surface.buffers[int(Impl)].setDefaultFont(QFont(QStringLiteral("Courier New"), 13));
    ActionAreaState state = stateFor(21);
    // Set to 1 so that its reset to 0 shows that a screen build of a composed view clears it.
    state.DirtyFlag = 1;
    ReferenceViews::build(Impl, state, surface);
    // Exactly one show, for Implementation Specification (0), and no file loads.
    QCOMPARE(surface.log, QStringList{QStringLiteral("show 0")});
    QCOMPARE(state.DirtyFlag, 0);
    QCOMPARE(markedWords(surface.box),
             (QStringList{QStringLiteral("Evaluation"), QStringLiteral("evaluation")}));
    // The box's plain text uses \n where the composed text had CR LF.
    QVERIFY(surface.box.toPlainText().startsWith(
        QStringLiteral("Implementation Specification:\n\n\u00a7 164.308")));
    // Plain text in the buffer's font.
    QTextCursor first(&surface.buffers[int(Impl)]);
    // Moving to position 1 makes the cursor report the format of the first character.
    first.setPosition(1);
    QCOMPARE(first.charFormat().font().family(), QFont(QStringLiteral("Courier New")).family());
    QCOMPARE(first.charFormat().font().pointSize(), 13);

    // An option that is off gets its buffer built and marked, but nothing is shown.
    FakeSurface off;
    ActionAreaState s46 = stateFor(46);
    // The option is off here, so nothing is shown, but the buffer is still built and marked.
    ReferenceViews::build(Impl, s46, off);
    QVERIFY(off.log.isEmpty());
    QVERIFY(off.box.isEmpty());
    // Entry 46: every whole-word "documentation", the section heading's included.
    const QStringList marked = markedWords(off.buffers[int(Impl)]);
    // The number of marks equals the whole-word occurrences, including the one in the section
    // heading.
    QCOMPARE(marked.size(),
             wholeWordCount(off.buffers[int(Impl)].toPlainText(), QStringLiteral("documentation")));
    QVERIFY(marked.size() >= 5);
    QVERIFY(off.buffers[int(Impl)].toPlainText().contains(
        QStringLiteral("documentation requirements.\n\n    A covered entity must")));
}

void TestReferenceTexts::printBuildOnlyFillsTheBuffer_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("n");
    // One entry for each view, each composing text rather than loading a file.
    QTest::newRow("impl 0") << int(Impl) << 0;
    QTest::newRow("refs 14") << int(Refs) << 14;
    QTest::newRow("addl 16") << int(Addl) << 16;
}

void TestReferenceTexts::printBuildOnlyFillsTheBuffer()
{
    QFETCH(int, view);
    QFETCH(int, n);
    FakeSurface surface;
    surface.options[view] = true;
    // The option is on and the box already holds other text, to show that print mode neither shows
    // nor replaces it.
    surface.box.setPlainText(QStringLiteral("the user's document"));
    ActionAreaState state = stateFor(n);
    // With ForPrint, build fills the buffer with the plain composed text only.
    state.ComposeForPrint = ReferenceViews::ForPrint;
    state.DirtyFlag = 1;
    // A set FindStart shows whether marking ran, since marking moves it.
    state.FindStart = 77;
    ReferenceViews::build(View(view), state, surface);
    // The buffer text equals the composed text with CR LF turned into \n.
    QCOMPARE(surface.buffers[view].toPlainText(),
             ReferenceTexts::compose(View(view), n).text.replace(CrLf, QStringLiteral("\n")));
    QVERIFY(!markMap(surface.buffers[view]).contains(u'#'));
    QVERIFY(surface.log.isEmpty());
    QCOMPARE(surface.box.toPlainText(), QStringLiteral("the user's document"));
    // DirtyFlag, FindStart and ComposeForPrint all stay as they were.
    QCOMPARE(state.DirtyFlag, 1);
    QCOMPARE(state.FindStart.toInt(), 77);
    QCOMPARE(state.ComposeForPrint, ReferenceViews::ForPrint);
}

void TestReferenceTexts::fileViewsAreLoadedWholeAndNeverMarked()
{
    struct Case
    {
        View view;
        int n;
        const char* file;
    };
    // Views that come from files: References in Rule for entries 46 and 42, and Additional
    // Information for entry 45.
    for (const Case& c :
         {Case{Refs, 46, "PPReq1.Dat"}, Case{Refs, 42, "OrgReq1.Dat"}, Case{Addl, 45, "Addtl45.dat"}}) {
        FakeSurface screen;
        screen.options[int(c.view)] = true;
        ActionAreaState state = stateFor(c.n);
        state.DirtyFlag = 1;
        ReferenceViews::build(c.view, state, screen);
        // On screen the file goes straight into the box. The buffer stays empty, DirtyFlag is not
        // cleared, and DocFileName names the file.
        QCOMPARE(screen.log, QStringList{QStringLiteral("box ") + QLatin1String(c.file)});
        QVERIFY(screen.buffers[int(c.view)].isEmpty());
        QCOMPARE(state.DirtyFlag, 1);
        QCOMPARE(state.DocFileName, QString::fromLatin1(c.file));

        FakeSurface print;
        // The same state, now in print mode, sends the file into the view's buffer instead of the
        // box.
        state.ComposeForPrint = ReferenceViews::ForPrint;
        ReferenceViews::build(c.view, state, print);
        QCOMPARE(print.log,
                 QStringList{QStringLiteral("buffer %1 ").arg(int(c.view)) + QLatin1String(c.file)});
    }
}

void TestReferenceTexts::printFillKeepsScreenBuffers()
{
    FakeSurface surface;
    surface.options[int(Impl)] = true;
    ActionAreaState state = stateFor(0);
    // A screen build comes first, so the Implementation Specification buffer holds marked text
    // before the print fill.
    ReferenceViews::build(Impl, state, surface);
    surface.log.clear();
    state.DirtyFlag = 1;
    ReferenceViews::fillBuffersForPrint(state, surface);
    // The screen's marked text is kept; the file view is loaded into its buffer and the
    // composed guidance built unmarked.
    QVERIFY(markMap(surface.buffers[int(Impl)]).contains(u'#'));
    // Only the References file is logged; no show or load appears for the Implementation
    // Specification buffer, which keeps its marks.
    QCOMPARE(surface.log, QStringList{QStringLiteral("buffer 1 RefRA1.Dat")});
    QVERIFY(surface.buffers[int(Addl)].toPlainText().startsWith(QStringLiteral("Additional Information:")));
    QVERIFY(!markMap(surface.buffers[int(Addl)]).contains(u'#'));
    // The fill leaves ComposeForPrint at 0 afterwards and DirtyFlag untouched.
    QCOMPARE(state.ComposeForPrint, 0);
    QCOMPARE(state.DirtyFlag, 1);

    // An overview's empty implementation specification stays empty.
    FakeSurface overview;
    ActionAreaState s42 = stateFor(42);
    // With no earlier screen build, entry 42's Implementation Specification buffer stays empty
    // because its text is empty.
    ReferenceViews::fillBuffersForPrint(s42, overview);
    QVERIFY(overview.buffers[int(Impl)].isEmpty());
    QCOMPARE(overview.log, QStringList{QStringLiteral("buffer 1 OrgReq1.Dat")});
}

void TestReferenceTexts::noEntryOutsideTheSpecificationAreas()
{
    // Areas with no specification entries. Building any view there fills nothing, loads nothing
    // and leaves DirtyFlag set.
    for (int area : {0, 1, 7, 8, 10, 13}) {
        FakeSurface surface;
        surface.options[0] = surface.options[1] = surface.options[2] = true;
        ActionAreaState state;
        state.CurrentArea = area;
        state.DirtyFlag = 1;
        for (View v : {Impl, Refs, Addl})
            ReferenceViews::build(v, state, surface);
        QVERIFY(surface.log.isEmpty());
        QVERIFY(surface.buffers[0].isEmpty() && surface.buffers[1].isEmpty() && surface.buffers[2].isEmpty());
        QCOMPARE(state.DirtyFlag, 1);
    }
}

// QTextDocument and fonts need a GUI application object, which QTEST_MAIN creates.
QTEST_MAIN(TestReferenceTexts)
#include "tst_referencetexts.moc"
