// The Information Advisor's topics and sub-topics, the width of its reading box, its link
// buttons and web-only topics, the template copy and the right-button popups.

#include "InfoScreenRun.h"

#include "infoscreens/ui/InfoAdv.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMimeData>
#include <QTextDocument>

namespace {

using Run = InfoScreenRun<InfoAdv>;

// These are the fixture documents the screen reads. open writes each one with its marker, so a
// test can tell from the box's text which file is shown. Tests that need a document missing remove
// it after writing these.
const QStringList AdvisorDocuments = {"Misc0.Fl1",  "Misc3.Fl1",  "Misc4.Fl1",  "Misc5.Fl1",  "Misc6.Fl1",
                                      "Misc7.Fl1",  "Misc8.Fl1",  "Misc9.Fl1",  "Misc10.Fl1", "Misc11.Fl1",
                                      "Misc12.Fl1", "Misc13.Fl1", "Misc58.Fl1", "Wksht1.Fl1"};

// Every document in place, the screen shown (on topic 0).
void open(Run& run)
{
    // Documents must be in place before show, because show loads topic 0's document, Misc3.Fl1, as
    // topicOnShowIsNotLoadedAgain checks.
    run.documents(AdvisorDocuments);
    run.show();
}

// A button is marked only when it has both the selected style and fore colour 0xFF0000; either one
// alone does not count.
bool marked(const SSCommand* button)
{
    return button->buttonStyle() == SSCommand::SelectedStyle && button->foreColor() == 0xFF0000u;
}

// The one marked button of a row, or -1.
int markedIn(const QList<SSCommand*>& row)
{
    // Result codes: -1 none marked, -2 more than one marked, -3 some unmarked button is not plain
    // unselected with colour 0. For example, marks on buttons 2 and 5 give 2, then -2, and a stray
    // colour on any unmarked button returns -3 at once.
    int found = -1;
    for (int i = 0; i < row.size(); ++i) {
        if (marked(row[i]))
            found = found == -1 ? i : -2;
        else if (row[i]->buttonStyle() != SSCommand::UnselectedStyle || row[i]->foreColor() != 0u)
            return -3;
    }
    return found;
}

// These are places in twips as the rescaler currently holds them, not design places, so they
// reflect the shown window's layout.
QRect twips(const QWidget* w)
{
    return ElasticRescaler::currentTwips(w);
}

// Panel height in twips is the base of the 0.94, 0.84, 0.89 and 0.1 fractions used by the box
// checks.
int panelHeight(const Run& run)
{
    return twips(run.screen->SSPanel1).height();
}

// Object names of every top-level information screen, so a test can show that following a link
// loaded no second screen.
QStringList openScreens()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<InformationScreen*>(w))
            names << w->objectName();
    }
    return names;
}

// Reduces RTF to plain text through the program's own reader, so clipboard contents are compared
// by text rather than by exact bytes.
QString plainTextOf(const QByteArray& rtf)
{
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    return doc.toPlainText();
}

// An empty caption means the topic shows no link button; the tests check that SSCommand2 is
// visible exactly when the caption is not empty.
const QString NoLink;

} // namespace

class TestInfoAdvisor : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test function, so every screen built later sees the same font
    // substitutions.
    void initTestCase() { installFontSubstitutions(); }

    void buttonsAsLaidOut_data();
    void buttonsAsLaidOut();
    void documentTopics_data();
    void documentTopics();
    void topicOnShowIsNotLoadedAgain();
    void subTopics_data();
    void subTopics();
    void subTopicOnShowIsLoadedAgain();
    void unreadableSubTopicLeavesTheBoxEmpty();
    void webOnlyTopics_data();
    void webOnlyTopics();
    void boxWidthFromTheConceptsDocument_data();
    void boxWidthFromTheConceptsDocument();

    void linkButtons_data();
    void linkButtons();
    void unknownCaptionFollowsTheKeyInformationMark_data();
    void unknownCaptionFollowsTheKeyInformationMark();
    void browserThatCannotStart();
    void linksLoadNoOtherScreen();
    void declinedExitKeepsTheTopic_data();
    void declinedExitKeepsTheTopic();
    void copyTemplate();
    void copyWithoutAClipboardIsReported();
    void rightButtonPopups_data();
    void rightButtonPopups();
};

// One row per button: object name, caption, tool tip and design rectangle in twips. Captions
// double the ampersand so it is drawn rather than taken as a shortcut mark, while tool tips carry
// a single one. SSCommand1_4's tool tip differs from its caption.
void TestInfoAdvisor::buttonsAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QRect>("place");
    const struct
    {
        const char* name;
        const char* caption;
        const char* toolTip;
        QRect place;
    } rows[] = {
        {"SSCommand11_0", "Addressable Safeguards", "Addressable Safeguards", {0, 415, 2200, 345}},
        {"SSCommand11_1", "Concepts", "Concepts", {2260, 420, 1800, 345}},
        {"SSCommand11_2", "Getting Started", "Getting Started", {4100, 415, 2200, 345}},
        {"SSCommand11_3", "HHS Audit Information", "HHS Audit Information", {6345, 415, 2200, 345}},
        {"SSCommand11_4", "Impact", "Impact", {8590, 415, 1800, 345}},
        {"SSCommand11_5", "Key Information && Guide", "Key Information & Guide", {10445, 415, 2300, 345}},
        {"SSCommand11_6", "Policy Insert Template", "Policy Insert Template", {12800, 415, 2200, 345}},
        {"SSCommand11_7", "Risk Analysis", "Risk Analysis", {4100, 775, 2200, 345}},
        {"SSCommand11_8", "Security && Privacy", "Security & Privacy", {6345, 775, 2200, 345}},
        {"SSCommand11_9", "Selected HIPAA Q. && A.", "Selected HIPAA Q. & A.", {12790, 775, 2200, 345}},
        {"SSCommand11_10",
         "Breach Notification Rule (HHS Website)",
         "Breach Notification Rule",
         {8595, 780, 4160, 345}},
        {"SSCommand11_11",
         "Risk Management Plan Template (Word Doc) ",
         "Risk Management Plan Template",
         {0, 780, 4060, 345}},
        {"SSCommand1_0", "Risk Analysis Overview", "Risk Analysis Overview", {105, 330, 2800, 360}},
        {"SSCommand1_1", "Recommendations from NIST", "Recommendations from NIST", {2945, 330, 2800, 360}},
        {"SSCommand1_2",
         "Common Risk Analysis Mistakes",
         "Common Risk Analysis Mistakes",
         {5775, 330, 3200, 360}},
        {"SSCommand1_3", "Risk Analysis Worksheet", "Risk Analysis Worksheet", {9000, 330, 2800, 360}},
        {"SSCommand1_4", "Worksheet Example", "Risk Analysis Worksheet", {11830, 330, 2800, 360}},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.name << r.caption << r.toolTip << r.place;
}

// Checks layout and style on a screen that was never shown; designRect gives the place as
// designed, whatever rescaling a shown window would apply.
void TestInfoAdvisor::buttonsAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QRect, place);
    Run run;
    auto* button = run.screen->findChild<SSCommand*>(name);
    QVERIFY(button);
    QCOMPARE(button->caption(), caption);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(ElasticRescaler::designRect(button), place);
    QCOMPARE(button->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(button->font().pointSizeF(), 9.75);
    QVERIFY(button->font().bold());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The sub-topics stand in the risk-analysis frame.
    QCOMPARE(button->parentWidget() == run.screen->SSFrame1, name.startsWith(QLatin1String("SSCommand1_")));
}

// Topics 0 to 9 each map to a document and a window title, and a non-empty link is the caption the
// link button must carry. Topics 10 and 11 open web pages instead and are tested in webOnlyTopics.
void TestInfoAdvisor::documentTopics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("link");
    const QString base = QStringLiteral("Information Advisor");
    QTest::newRow("0") << 0 << base + " - Addressable Safeguards"
                       << "Misc3.Fl1" << NoLink;
    QTest::newRow("1") << 1 << base + " - Concepts of the Final Security Rule"
                       << "Misc6.Fl1" << NoLink;
    QTest::newRow("2") << 2 << base + " - Getting Started"
                       << "Misc7.Fl1"
                       << "View Security Rule Educational Paper Series - Online";
    QTest::newRow("3") << 3 << base + " - HHS Audit Information"
                       << "Misc5.Fl1" << NoLink;
    QTest::newRow("4") << 4 << base + " - Impact of not complying with the Security Final Rule"
                       << "Misc8.Fl1"
                       << "View HHS Wall Of Shame";
    QTest::newRow("5") << 5 << base + " - Key Information and Resource Guide"
                       << "Misc9.Fl1"
                       << "Click to view NIST Security Rule Resource Guide - PDF File";
    QTest::newRow("6") << 6 << base + " - Policy Insert Template Information"
                       << "Misc0.Fl1" << NoLink;
    QTest::newRow("7") << 7 << base + " - Risk Analysis - Risk Analysis Overview"
                       << "Misc10.Fl1"
                       << "Click for Latest Risk Analysis Update from HHS";
    QTest::newRow("8") << 8 << base + " - Security Rule and Privacy Rule Distinctions"
                       << "Misc4.Fl1" << NoLink;
    QTest::newRow("9") << 9 << base + " - Selected HIPAA Questions and Answers"
                       << "Misc11.Fl1" << NoLink;
}

void TestInfoAdvisor::documentTopics()
{
    QFETCH(int, topic);
    QFETCH(QString, caption);
    QFETCH(QString, document);
    QFETCH(QString, link);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    // From another topic, so that the press is never the ignored one.
    s->SSCommand11[topic == 7 ? 1 : 7]->setValue(true);
    // setValue(true) must select the topic as a press does; the checks below read the title,
    // CurrentTopic, the marks and the box text it leaves.
    s->SSCommand11[topic]->setValue(true);

    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(s->CurrentTopic, topic);
    // Exactly one topic button is marked and all the others are plain, or markedIn returns a
    // negative code.
    QCOMPARE(markedIn(s->SSCommand11), topic);
    // The box text matching the marker proves which fixture file was loaded; topic 4, for example,
    // shows "Marker of Misc8.Fl1".
    QCOMPARE(s->RText1->text(), markerOf(document));
    QVERIFY(s->RText1->isVisible());
    // Only topic 7 shows the frame that holds the sub-topic buttons, and the second link button
    // stays hidden for every plain topic.
    QCOMPARE(s->SSFrame1->isVisible(), topic == 7);
    QVERIFY(s->SSCommand3->isHidden());
    QCOMPARE(s->SSCommand2->isVisible(), !link.isEmpty());
    if (!link.isEmpty()) {
        QCOMPARE(s->SSCommand2->caption(), link);
        const QRect box = twips(s->RText1);
        // The link sits 60 twips under the box's bottom edge. With a 6000-twip panel, for example,
        // the box ends near 5640 and the link's top is near 5700, within the 15-twip tolerance.
        QCOMPARE_TWIPS(twips(s->SSCommand2).top(), box.top() + box.height() + 60);
        // Every view with a link ends its box at 0.94 of the panel.
        QCOMPARE_TWIPS(box.top() + box.height(), 0.94 * panelHeight(run));
    }
}

// Pressing the topic already on show does not reread its file. The document is rewritten on disk,
// yet the box keeps the old marker and the title and mark stay.
void TestInfoAdvisor::topicOnShowIsNotLoadedAgain()
{
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    QCOMPARE(s->CurrentTopic, 0);
    QCOMPARE(s->RText1->text(), markerOf("Misc3.Fl1"));
    run.tmp.put(QStringLiteral("Misc3.Fl1"), rtfDocument({QStringLiteral("Rewritten since")}));
    s->SSCommand11[0]->click();
    QCOMPARE(s->RText1->text(), markerOf("Misc3.Fl1"));
    QCOMPARE(s->windowTitle(), QStringLiteral("Information Advisor - Addressable Safeguards"));
    QCOMPARE(markedIn(s->SSCommand11), 0);
}

// Rows for the sub-topics of topic 7: box height as a fraction of panel height, document, link
// caption and the end of the window title. Sub-topics with a link get the shorter 0.84 box,
// leaving room for the button below; the others get 0.89.
void TestInfoAdvisor::subTopics_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("captionEnd");
    QTest::newRow("0") << 0 << 0.84 << "Misc10.Fl1"
                       << "Click for Latest Risk Analysis Update from HHS"
                       << "Risk Analysis Overview";
    QTest::newRow("1") << 1 << 0.84 << "Misc12.Fl1"
                       << "Click for NIST Website"
                       << "Recommendations from NIST";
    QTest::newRow("2") << 2 << 0.89 << "Misc13.Fl1" << NoLink << "Common Risk Analysis Mistakes";
    QTest::newRow("3") << 3 << 0.89 << "Misc58.Fl1" << NoLink << "Risk Analysis Worksheet";
    // The button's caption, not its tool tip.
    QTest::newRow("4") << 4 << 0.89 << "Wksht1.Fl1" << NoLink << "Worksheet Example";
}

void TestInfoAdvisor::subTopics()
{
    QFETCH(int, sub);
    QFETCH(double, height);
    QFETCH(QString, document);
    QFETCH(QString, link);
    QFETCH(QString, captionEnd);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    s->SSCommand11[7]->click();
    // Width and left are recorded on topic 7 before any sub-topic press, to prove that sub-topics
    // keep them.
    const QRect measured = twips(s->RText1);
    // From the other end of the row, so that every button changes something.
    s->SSCommand1[sub == 4 ? 1 : 4]->click();
    s->SSCommand1[sub]->click();

    const int panel = panelHeight(run);
    const QRect box = twips(s->RText1);
    // The box top sits at 0.1 of the panel. A 6000-twip panel, for example, puts the top at 600
    // and gives an 0.84 box a height of 5040 twips.
    QCOMPARE_TWIPS(box.height(), height * panel);
    QCOMPARE_TWIPS(box.top(), 0.1 * panel);
    // The width and left the topic's layout gave it.
    QCOMPARE(box.width(), measured.width());
    QCOMPARE(box.left(), measured.left());
    QCOMPARE(s->RText1->text(), markerOf(document));
    QCOMPARE(markedIn(s->SSCommand1), sub);
    QCOMPARE(markedIn(s->SSCommand11), 7);
    QCOMPARE(s->CurrentTopic, 7);
    QCOMPARE(s->windowTitle(), QStringLiteral("Information Advisor - Risk Analysis - ") + captionEnd);

    // Half the whole window's width in twips; link positions are checked against this centre line,
    // not the panel's.
    const double centre = run.windowTwips().width() / 2.0;
    QCOMPARE(s->SSCommand2->isVisible(), !link.isEmpty());
    QCOMPARE(s->SSCommand3->isVisible(), sub == 1);
    if (!link.isEmpty()) {
        QCOMPARE(s->SSCommand2->caption(), link);
        QCOMPARE_TWIPS(twips(s->SSCommand2).top(), box.top() + box.height() + 60);
    }
    if (sub == 0)
        QCOMPARE_TWIPS(twips(s->SSCommand2).left(), centre - 4665 / 2.0);
    if (sub == 1) {
        // 600 twips apart about the window's centre line, the second link on the left.
        QCOMPARE_TWIPS(twips(s->SSCommand3).left(), centre - 4665 - 300);
        QCOMPARE_TWIPS(twips(s->SSCommand2).left(), centre + 300);
        // Both links stand on one row.
        QCOMPARE(twips(s->SSCommand3).top(), twips(s->SSCommand2).top());
        QCOMPARE(s->SSCommand3->caption(), QStringLiteral("NIST Special Publication 800-30"));
        // Qt paints later children above earlier ones, so SSCommand2 must come after SSCommand3 in
        // the panel's child list.
        const QObjectList order = s->SSPanel1->children();
        QVERIFY(order.indexOf(s->SSCommand2) > order.indexOf(s->SSCommand3));
    }
}

// Unlike a topic, a sub-topic pressed again while on show rereads its file, so the rewritten text
// appears.
void TestInfoAdvisor::subTopicOnShowIsLoadedAgain()
{
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    s->SSCommand11[7]->click();
    s->SSCommand1[2]->click();
    run.tmp.put(QStringLiteral("Misc13.Fl1"), rtfDocument({QStringLiteral("Second edition")}));
    s->SSCommand1[2]->click();
    QCOMPARE(s->RText1->text(), QStringLiteral("Second edition"));
}

void TestInfoAdvisor::unreadableSubTopicLeavesTheBoxEmpty()
{
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    // Misc12.Fl1 is removed after open, so topic 7 still loads Misc10.Fl1 and only sub-topic 1's
    // read fails.
    QVERIFY(QFile::remove(run.tmp.folder().resolve(u"Misc12.Fl1")));
    s->SSCommand11[7]->click();
    QCOMPARE(s->RText1->text(), markerOf("Misc10.Fl1"));
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Document Not Available"),
                             QStringLiteral("The document Misc12.Fl1 could not be read from the program folder.\n"
                                            "Installing Kestrune again restores the program's own documents."));
    QString captionWhileTold;
    // The title is captured while the warning shows, proving that the new title is set before the
    // prompt rather than after it.
    run.fakes.prompts.whileShown([&] { captionWhileTold = s->windowTitle(); });
    s->SSCommand1[1]->click();
    QCOMPARE(captionWhileTold,
             QStringLiteral("Information Advisor - Risk Analysis - Recommendations from NIST"));
    // The failed read empties the box instead of leaving the previous sub-topic's text.
    QCOMPARE(s->RText1->text(), QString());
    QCOMPARE(s->windowTitle(),
             QStringLiteral("Information Advisor - Risk Analysis - Recommendations from NIST"));
    QVERIFY(run.fakes.prompts.verifyDone());
}

// Topics 10 and 11 open a web page and fall back to topic 0. Each is tried both from topic 3 and
// from topic 0 already on show.
void TestInfoAdvisor::webOnlyTopics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("address");
    const QString breach =
        QStringLiteral("https://www.hhs.gov/hipaa/for-professionals/breach-notification/index.html");
    const QString riskAnalysis = QStringLiteral(
        "https://www.hhs.gov/hipaa/for-professionals/security/guidance/guidance-risk-analysis/index.html");
    QTest::newRow("10 from 3") << 10 << 3 << breach;
    QTest::newRow("10 from 0") << 10 << 0 << breach;
    QTest::newRow("11 from 3") << 11 << 3 << riskAnalysis;
    QTest::newRow("11 from 0") << 11 << 0 << riskAnalysis;
}

void TestInfoAdvisor::webOnlyTopics()
{
    QFETCH(int, topic);
    QFETCH(int, from);
    QFETCH(QString, address);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    if (from != 0)
        s->SSCommand11[from]->click();
    // Topic 0 is shown in full again, so a changed document shows even when it was on show.
    run.tmp.put(QStringLiteral("Misc3.Fl1"), rtfDocument({QStringLiteral("Addressable, read again")}));
    // ScreenIndex is set to 0 beforehand so the test can see that following the link leaves it
    // unchanged.
    HINFO1().ScreenIndex = 0;
    s->SSCommand11[topic]->click();

    // Exactly one page is opened, at the row's address.
    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
    QCOMPARE(s->CurrentTopic, 0);
    QCOMPARE(markedIn(s->SSCommand11), 0);
    QCOMPARE(s->windowTitle(), QStringLiteral("Information Advisor - Addressable Safeguards"));
    QCOMPARE(s->RText1->text(), QStringLiteral("Addressable, read again"));
    QVERIFY(s->RText1->isVisible());
    // The busy cursor is off again once the page has been handed over.
    QVERIFY(!BusyCursorIsOn());
    // No other screen was loaded as the link's owner.
    QCOMPARE(openScreens(), QStringList{"InfoAdv"});
    QCOMPARE(HINFO1().ScreenIndex, 0);
}

// Rows for how Misc6.Fl1 sets the reading box's width. The row with an empty string has a file but
// no measurable text, and the row of W characters is wider than the panel.
void TestInfoAdvisor::boxWidthFromTheConceptsDocument_data()
{
    QTest::addColumn<QStringList>("lines"); // of Misc6.Fl1; none: the file is missing
    QTest::addColumn<bool>("measured");     // false: the box takes 0.98 of the panel
    QTest::newRow("short lines") << QStringList{"Concepts", "The widest of the lines of the document",
                                                "Short"}
                                 << true;
    QTest::newRow("a line wider than the panel") << QStringList{QString(160, u'W'), "Short"} << false;
    QTest::newRow("missing") << QStringList() << false;
    QTest::newRow("no text") << QStringList{""} << false;
}

void TestInfoAdvisor::boxWidthFromTheConceptsDocument()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, measured);
    Run run;
    run.documents(AdvisorDocuments);
    // Misc6.Fl1 is written or removed before show, and the width the screen works out must then
    // hold for every later topic press.
    if (lines.isEmpty())
        QVERIFY(QFile::remove(run.tmp.folder().resolve(u"Misc6.Fl1")));
    else
        run.tmp.put(QStringLiteral("Misc6.Fl1"), rtfDocument(lines));
    run.show();
    InfoAdv* s = run.screen;

    const int panelWidth = twips(s->SSPanel1).width();
    double expected = 0.98 * panelWidth;
    // The expected width repeats the measurement: the widest line in the 14.25-point bold font set
    // here, in pixels, times 15 twips a pixel, plus 8 percent. A 300-pixel line gives 1.08 * 300 *
    // 15 = 4860 twips.
    if (measured) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(14.25);
        font.setBold(true);
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        expected = 1.08 * widest * 15;
        // Guards that the short rows really are narrower than the panel, so that the measured
        // branch is the one being exercised.
        QVERIFY(expected < 0.9 * panelWidth);
    }
    // Every document topic, and the sub-topics after topic 7, have that one width.
    for (int topic : {0, 4, 7, 9}) {
        s->SSCommand11[topic]->click();
        const QRect box = twips(s->RText1);
        QCOMPARE_TWIPS(box.width(), expected);
        // The box is centred: its left equals half the panel's width less half the box's width.
        QCOMPARE_TWIPS(box.left(), panelWidth / 2.0 - box.width() / 2.0);
        QVERIFY(box.width() <= panelWidth);
    }
}

// Each link button and the address it must open. A sub of -1 means a plain topic with no sub-topic
// pressed, and second picks SSCommand3 instead of SSCommand2.
void TestInfoAdvisor::linkButtons_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("sub");
    QTest::addColumn<bool>("second"); // SSCommand3
    QTest::addColumn<QString>("address");
    QTest::newRow("topic 2") << 2 << -1 << false
                             << "https://www.hhs.gov/hipaa/for-professionals/security/guidance/index.html";
    QTest::newRow("topic 4") << 4 << -1 << false << "https://ocrportal.hhs.gov/ocr/breach/breach_report.jsf";
    QTest::newRow("topic 5")
        << 5 << -1 << false
        << "https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication800-66r1.pdf";
    QTest::newRow("sub-topic 0")
        << 7 << 0 << false
        << "https://www.hhs.gov/hipaa/for-professionals/security/guidance/guidance-risk-analysis/index.html";
    QTest::newRow("sub-topic 1") << 7 << 1 << false << "https://csrc.nist.gov/publications/sp800";
    QTest::newRow("sub-topic 1, 800-30")
        << 7 << 1 << true << "https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication800-30.pdf";
}

void TestInfoAdvisor::linkButtons()
{
    QFETCH(int, topic);
    QFETCH(int, sub);
    QFETCH(bool, second);
    QFETCH(QString, address);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    s->SSCommand11[topic]->click();
    if (sub >= 0)
        s->SSCommand1[sub]->click();
    const QString caption = s->windowTitle();
    const QString text = s->RText1->text();
    SSCommand* button = second ? s->SSCommand3 : s->SSCommand2;
    QVERIFY(button->isVisible());
    // A real mouse click rather than click(), so the path through mouse events is exercised.
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
    // A link leaves the screen as it was.
    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(s->RText1->text(), text);
    // CurrentTopic stays the pressed topic, and for sub-topic rows it stays 7.
    QCOMPARE(s->CurrentTopic, topic);
    QVERIFY(run.fakes.prompts.verifyDone());
}

// A link caption that matches none of the known ones falls back by topic: topic 5's row expects
// the guide's address, and topic 7's row expects the publication list.
void TestInfoAdvisor::unknownCaptionFollowsTheKeyInformationMark_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");
    const QString guide =
        QStringLiteral("https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication800-66r1.pdf");
    const QString list = QStringLiteral("https://csrc.nist.gov/publications/sp800");
    // One character off a known caption, the case of a letter included.
    QTest::newRow("topic 5 marked") << 5 << "View HHS Wall of Shame" << guide;
    QTest::newRow("topic 7 marked") << 7 << "View HHS Wall of Shame" << list;
    QTest::newRow("topic 5, trailing blank")
        << 5 << "Click for Latest Risk Analysis Update from HHS " << guide;
    QTest::newRow("topic 7, trailing blank")
        << 7 << "Click for Latest Risk Analysis Update from HHS " << list;
}

void TestInfoAdvisor::unknownCaptionFollowsTheKeyInformationMark()
{
    QFETCH(int, topic);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    Run run;
    open(run);
    run.screen->SSCommand11[topic]->click();
    // The caption is replaced after the topic press, so the screen meets a caption it does not
    // recognise when the button is clicked.
    run.screen->SSCommand2->setCaption(caption);
    run.screen->SSCommand2->click();
    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
}

void TestInfoAdvisor::browserThatCannotStart()
{
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    s->SSCommand11[2]->click();
    // With handedOver false, the fake web seam reports that no browser took the address, which
    // must bring the connection warning.
    run.fakes.web.handedOver = false;
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Unable to Connect to Internet"),
                             QStringLiteral("Unable to connect to Internet.\n\n"
                                            "Please insure your Internet is running in \n"
                                            "the background, then please try again!"));
    s->SSCommand2->click();
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
    // The warning offers only an OK button.
    QCOMPARE(run.fakes.prompts.shown().last().buttons, PromptButtons::Ok);
    QCOMPARE(s->CurrentTopic, 2);
    QCOMPARE(s->windowTitle(), QStringLiteral("Information Advisor - Getting Started"));

    // The second link reports nothing.
    s->SSCommand11[7]->click();
    s->SSCommand1[1]->click();
    s->SSCommand3->click();
    // web.opened holds both attempts, the failed one included. handedOver is still false, yet
    // SSCommand3 raises no prompt.
    QCOMPARE(run.fakes.web.opened.size(), 2);
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
    QCOMPARE(s->windowTitle(),
             QStringLiteral("Information Advisor - Risk Analysis - Recommendations from NIST"));
}

// Following the second link and the web menu item opens no other screen and leaves ScreenIndex at
// 0.
void TestInfoAdvisor::linksLoadNoOtherScreen()
{
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    HINFO1().ScreenIndex = 0;
    s->SSCommand11[7]->click();
    s->SSCommand1[1]->click();
    s->SSCommand3->click();
    s->findChild<QAction*>(QStringLiteral("mHWeb"))->trigger();
    QCOMPARE(run.fakes.web.opened.size(), 2);
    QCOMPARE(openScreens(), QStringList{"InfoAdv"});
    QCOMPARE(HINFO1().ScreenIndex, 0);

    // The close box hands back to the Action Area with nothing else asked for.
    s->close();
    // Closing counts exactly one return to the Action Area, and ScreenIndex still stays 0.
    QCOMPARE(run.nav.returns, 1);
    QCOMPARE(HINFO1().ScreenIndex, 0);
}

// Declining the exit question, with either answer, must leave the screen as it was.
void TestInfoAdvisor::declinedExitKeepsTheTopic_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(PromptAnswer::No);
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel);
}

void TestInfoAdvisor::declinedExitKeepsTheTopic()
{
    QFETCH(int, answer);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    s->SSCommand11[4]->click();
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             PromptAnswer(answer));
    // Escape in the reading box asks whether to exit, and the fake prompt gives the row's answer.
    QTest::keyClick(s->RText1, Qt::Key_Escape);
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
    QCOMPARE(s->CurrentTopic, 4);
    QCOMPARE(s->RText1->text(), markerOf("Misc8.Fl1"));
    // The tab colours stay as they were: tab 1 coloured, tab 4 not.
    QCOMPARE(s->tab(1)->foreColor(), 0xFF0000u);
    QCOMPARE(s->tab(4)->foreColor(), 0u);
    QVERIFY(s->isVisible());
    // A count of 0 end calls shows that the program was not ended.
    QCOMPARE(run.fakes.end.calls, 0);
}

void TestInfoAdvisor::copyTemplate()
{
    Run run;
    open(run);
    const QByteArray concepts = rtfDocument({"Concepts of the rule", "{\\b Required} and addressable"});
    // Misc6.Fl1 is rewritten with bold formatting after open; pressing topic 1 loads it, and the
    // template copy must carry the same text.
    run.tmp.put(QStringLiteral("Misc6.Fl1"), concepts);
    run.screen->SSCommand11[1]->click();
    // The clipboard is cleared first, so finding text/rtf afterwards proves that the copy wrote
    // it.
    QGuiApplication::clipboard()->clear();
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Copy Option"),
                             QStringLiteral("A copy has been copied to the Windows Clipboard."));
    QCOMPARE(run.screen->MCopy->text(), QStringLiteral("Copy Template to Clipboard"));
    run.screen->MCopy->trigger();
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held && held->hasFormat(QStringLiteral("text/rtf")));
    // Compared as plain text through the same reader, so a copy that encodes the RTF differently
    // still matches.
    QCOMPARE(plainTextOf(held->data(QStringLiteral("text/rtf"))), plainTextOf(concepts));
}

void TestInfoAdvisor::copyWithoutAClipboardIsReported()
{
    Run run;
    open(run);
    // With no clipboard at all, the copy must report failure with a critical prompt.
    run.screen->setClipboard(nullptr);
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Copy Option"),
                             QStringLiteral("The document could not be copied to the Clipboard."));
    run.screen->MCopy->trigger();
    QVERIFY2(run.fakes.prompts.verifyDone(), qPrintable(run.problems()));
}

// Which popup a right click on each control brings up: the screen's mO menu for most controls, the
// reading box's own edit menu, and none for the second link button.
void TestInfoAdvisor::rightButtonPopups_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("menu"); // "mO", "edit" (the box's own) or "" (none)
    QTest::newRow("window") << "surface"
                            << "mO";
    QTest::newRow("panel") << "SSPanel1"
                           << "mO";
    QTest::newRow("frame") << "SSFrame1"
                           << "mO";
    QTest::newRow("topic button") << "SSCommand11_3"
                                  << "mO";
    QTest::newRow("sub-topic button") << "SSCommand1_2"
                                      << "mO";
    QTest::newRow("link button") << "SSCommand2"
                                 << "mO";
    QTest::newRow("tab") << "SSCommand4_0"
                         << "mO";
    QTest::newRow("reading box") << "RText1"
                                 << "edit";
    QTest::newRow("second link button") << "SSCommand3"
                                        << "";
}

void TestInfoAdvisor::rightButtonPopups()
{
    QFETCH(QString, control);
    QFETCH(QString, menu);
    Run run;
    open(run);
    InfoAdv* s = run.screen;
    // Topic 7 with sub-topic 1 shows every kind of control.
    s->SSCommand11[7]->click();
    s->SSCommand1[1]->click();
    QWidget* widget = s->findChild<QWidget*>(control);
    QVERIFY(widget && widget->isVisible());
    // A point of the control that no other control covers.
    QPoint at(3, 3);
    if (control == QLatin1String("surface"))
        at = QPoint(twipsToPixels(8570), twipsToPixels(900));
    // The reading box takes mouse input through its viewport, so the click is sent there.
    QTest::mouseClick(widget == s->RText1 ? s->RText1->viewport() : widget, Qt::RightButton, {}, at);
    if (widget == s->RText1) {
        // The window system follows the right button with a context-menu request.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, s->RText1->viewport()->mapToGlobal(at));
        QApplication::sendEvent(s->RText1->viewport(), &request);
    }

    if (menu == QLatin1String("mO"))
        QTRY_VERIFY(s->mO->isVisible());
    if (menu == QLatin1String("edit")) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("EditContextMenu"));
        // Closed here so it does not stay the active popup during the checks that follow.
        QApplication::activePopupWidget()->close();
    }
    QCoreApplication::processEvents();
    // Once events have settled, mO is visible only for rows that expect it; the edit-menu and
    // no-menu rows must leave it closed.
    QCOMPARE(s->mO->isVisible(), menu == QLatin1String("mO"));
    // A right click presses nothing.
    QVERIFY(run.fakes.web.opened.isEmpty());
    QCOMPARE(s->windowTitle(),
             QStringLiteral("Information Advisor - Risk Analysis - Recommendations from NIST"));
}

// QTEST_MAIN builds the QApplication the screens need and runs every private slot in turn.
QTEST_MAIN(TestInfoAdvisor)
#include "tst_infoadvisor.moc"
