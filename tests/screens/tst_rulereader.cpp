// The Security Rule reader's frame: its section list and the loading and clearing of a
// section, its controls and menus, the rule's PDF, the Esc chain and the right-button
// menu.

#include "RuleReaderRun.h"

#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using RuleReader::onlyMarked;
using RuleReader::Run;

// Every test slot below builds its own Run, so no screen, temporary file or fake carries over from
// one test to the next; each slot ending in _data feeds rows, by column name, to the slot of the
// same name without the suffix.
class TestRuleReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before every other slot, so the substitutions are in place
    // before any font family below is compared.
    void initTestCase() { installFontSubstitutions(); }

    void sectionList_data();
    void sectionList();
    void controlsAndFirstState();
    void optionsMenu();

    void chooseSection_data();
    void chooseSection();
    void anotherSectionReplacesTheMark();
    void missingSectionLeavesTheReaderEmpty();
    void clearThenTheSameSectionAgain();

    void ruleDocumentOnTheWeb();
    void escChain();
    void tabItemClosesThePreviewFirst();

    void rightButtonMenu_data();
    void rightButtonMenu();
};

// Builds 25 rows, one per section option index from 0 to 24. Each row holds the caption, the
// tooltip title and whether the option is indented. Indented is true only for n from 5 through 17,
// the lettered entries "A. General Issues" to "M. Proposed Impact...".
void TestRuleReader::sectionList_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("indented");
    // The array size, the loop bound below and the SSOption1 indices checked in sectionList must
    // all agree, so adding a section means changing each of them.
    const struct
    {
        const char* caption;
        const char* title;
    } sections[25] = {
        {"Entire Rule", "The Entire Security Rule"},
        {"Summary", "Summary portion of the Rule"},
        {"I. Background", "Background of the Rule."},
        {"II. General Overview", "General Overview of the Proposed Rule"},
        {"III. Analysis of, ...", "Analysis of, and Responses to, Public Comments on the Proposed Rule"},
        {"A. General Issues", "General Issues"},
        {"B. Applicability", "Applicability (Sec. 164.302)"},
        {"C. Transition ...", "Transition to the Final Rule"},
        {"D. General Rules", "General Rules (Sec. 164.306)"},
        {"E. Admin. Safeguards", "Administrative Safeguards (Sec. 164.308)"},
        {"F. Physical Safeguards", "Physical Safeguards (Sec. 164.310)"},
        {"G.Technical Safeguards", "Technical Safeguards (Sec. 164.312)"},
        {"H. Organizational Req.", "Organizational Requirements (Sec. 164.314)"},
        {"I. Policies&&Procedures..", "Policies and Procedures and Documentation Requirements (Sec. 164.316)"},
        {"J. Compliance Dates...", "Compliance Dates for Initial Implementation (Sec. 164.318)"},
        {"K. Appendix", "Appendix"},
        {"L. Misc. Issues", "Miscellaneous Issues."},
        {"M. Proposed Impact...", "Proposed Impact Analysis"},
        {"IV. Provisions of...", "Provisions of the Final Regulation"},
        {"V.Collection of Info...", "Collection of Information Requirements"},
        {"IV. Regulatory Impact...", "Regulatory Impact Analysis"},
        {"V. Federalism", "Federalism"},
        {"List of Subjects", "List of Subjects"},
        {"Subpart C-Sec. Standards...",
         "Subpart C - Security Standards for the Protection of Electronic Protected Health Information"},
        {"Subpart C- Matrix", "Appendix A to Subpart C of Part 164--Security Standards Matrix"},
    };
    for (int n = 0; n < 25; ++n) {
        // The "%d" row name is the bare index, so a failing row reports as, for example,
        // sectionList(13).
        QTest::addRow("%d", n) << n << QString::fromLatin1(sections[n].caption)
                               << QString::fromLatin1(sections[n].title) << (n >= 5 && n <= 17);
    }
}

void TestRuleReader::sectionList()
{
    QFETCH(int, n);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(bool, indented);
    Run run;
    // Options are reached by index, and each carries its index in its object name: n = 13 expects
    // "SSOption1_13".
    SSOption* option = run.screen->SSOption1[n];
    QCOMPARE(option->objectName(), QStringLiteral("SSOption1_%1").arg(n));
    QCOMPARE(option->parentWidget(), run.screen->SSFrame1);
    QCOMPARE(option->caption(), caption);
    QCOMPARE(option->toolTip(), title);
    // "&&" is read out as a single "&".
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
    QVERIFY(accessible);
    // Only a caption holding "&&" changes here. "I. Policies&&Procedures.." is expected to be read
    // out as "I. Policies&Procedures..", while every other caption is compared unchanged.
    QCOMPARE(accessible->text(QAccessible::Name), QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    // designRect is in the same layout units as the frame's own rect checked in
    // controlsAndFirstState, so these bounds do not depend on the display size.
    const QRect place = ElasticRescaler::designRect(option);
    // Options stack 300 units apart: n = 0 has its top at 300, and n = 24 at 7500.
    QCOMPARE(place.top(), 300 + 300 * n);
    // The five-unit windows accept any left edge from 400 to 405 for indented options and from 195
    // to 200 for the others.
    if (indented)
        QVERIFY2(place.left() >= 400 && place.left() <= 405, qPrintable(QString::number(place.left())));
    else
        QVERIFY2(place.left() >= 195 && place.left() <= 200, qPrintable(QString::number(place.left())));
    // Within the frame.
    QVERIFY(place.right() < 2925);
    // 2925 and 7860 are the frame's width and height from its design rect. The last option, with
    // its top at 7500, must therefore end within 360 units.
    QVERIFY(place.bottom() < 7860);
    QCOMPARE(option->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(option->font().pointSizeF(), 9.75);
    QVERIFY(option->font().bold());
    QCOMPARE(option->foreColor(), 0u);
    // A freshly created Run has no option selected, whatever its index.
    QVERIFY(!option->value());
}

void TestRuleReader::controlsAndFirstState()
{
    Run run;
    PrivRule* s = run.screen;
    QCOMPARE(s->SSFrame1->caption(), QStringLiteral("HIPAA Security Rule"));
    QCOMPARE(ElasticRescaler::designRect(s->SSFrame1), QRect(11800, 60, 2925, 7860));
    QCOMPARE(s->SSFrame1->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(s->SSFrame1->font().pointSizeF(), 11.25);
    QVERIFY(s->SSFrame1->font().bold());

    // Each of the five buttons shares the frame's left edge and width and sits 400 units below the
    // one before it, from 8000 down to 9600, all with height 360.
    const struct
    {
        SSCommand* button;
        const char* name;
        const char* caption;
        int top;
    } buttons[] = {{s->SSCommand3, "SSCommand3", "&Font Display", 8000},
                   {s->SSCommand4, "SSCommand4", "&Print Options", 8400},
                   {s->SSCommand5, "SSCommand5", "&Search", 8800},
                   {s->SSCommand6, "SSCommand6", "&Clear", 9200},
                   {s->SSCommand7, "SSCommand7", "&HIPAA Security Rule (PDF)", 9600}};
    for (const auto& b : buttons) {
        QCOMPARE(b.button->objectName(), QString::fromLatin1(b.name));
        QCOMPARE(b.button->caption(), QString::fromLatin1(b.caption));
        // The buttons belong to SSPanel1, the same parent rightButtonMenu probes, and not to the
        // frame above them.
        QCOMPARE(b.button->parentWidget(), s->SSPanel1);
        QCOMPARE(ElasticRescaler::designRect(b.button), QRect(11800, b.top, 2925, 360));
        QCOMPARE(b.button->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(b.button->font().pointSizeF(), 8.25);
    }
    QCOMPARE(ElasticRescaler::designRect(s->SSPanel1), QRect(0, 390, 15015, 10000));
    QCOMPARE(ElasticRescaler::designRect(s->RText2), QRect(600, 75, 10300, 9855));
    QCOMPARE(ElasticRescaler::designRect(s->RText), QRect(600, 75, 10300, 9855));
    QCOMPARE(s->RText2->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(s->RText2->font().pointSizeF(), 14.25);
    QVERIFY(s->RText2->locked());

    // Created: nothing to work on yet; "&Clear" and the PDF button always work.
    QCOMPARE(run.tools(), QStringLiteral("0000000"));
    run.open();
    // Opening alone enables nothing. Only loading a section turns the string to "1111111", as
    // chooseSection shows, while Clear and the PDF button stay enabled in both states.
    QCOMPARE(run.tools(), QStringLiteral("0000000"));
    QVERIFY(s->SSCommand6->isEnabled());
    QVERIFY(s->SSCommand7->isEnabled());
    QCOMPARE(s->windowTitle(), QStringLiteral("Security Rule"));
    // onlyMarked(-1) is also what clearThenTheSameSectionAgain expects after Clear, where every
    // option's value is checked to be false.
    QCOMPARE(run.marks(), onlyMarked(-1));
    // The cover hides the empty reader until a section is loaded.
    QVERIFY(s->RText->isVisible());
    QCOMPARE(s->RText->geometry(), s->RText2->geometry());
    // Being visible is not enough. This hit test shows that whatever lies at the reader's centre
    // is not the reader's viewport, so the cover is on top.
    QVERIFY(s->SSPanel1->childAt(s->RText2->geometry().center()) != s->RText2->viewport());
    QVERIFY(s->RText2->editContextMenu());
    QVERIFY(s->Panel3D3->isHidden());
    // Panel3D3, opened by Search (SSCommand5), and SSPanel80, opened by Print Options
    // (SSCommand4), both start hidden.
    QVERIFY(s->SSPanel80->isHidden());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReader::optionsMenu()
{
    Run run;
    QStringList items;
    // Separators become "-", so the comparison checks the grouping of the actions as well as their
    // order, names and texts.
    for (QAction* a : run.screen->mO->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->objectName() + u'=' + a->text());
    QCOMPARE(items, (QStringList{"mOTab_0=&Action Area", "mOTab_1=&Information Advisor",
                                 "mOTab_2=&HITECH Information", "mOTab_3=&Miscellaneous",
                                 "mOTab_4=E&xit Program", "-", "mOClip=&Copy to Clipboard", "-",
                                 "mOFD=&Font Display", "-", "mOPrint=&Print Options", "-", "mOSearch=&Search"}));
    QCOMPARE(run.screen->mO->title(), QStringLiteral("&Options"));
}

// Each row expects the window title "Security Rule - " followed by the section's full title. For n
// = 5 that gives "Security Rule - General Issues", the same title anotherSectionReplacesTheMark
// expects.
void TestRuleReader::chooseSection_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("caption");
    const char* titles[25] = {"The Entire Security Rule",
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
                              "Subpart C - Security Standards for the Protection of Electronic Protected "
                              "Health Information",
                              "Appendix A to Subpart C of Part 164--Security Standards Matrix"};
    for (int n = 0; n < 25; ++n)
        QTest::addRow("%d", n) << n << QStringLiteral("Security Rule - ") + QString::fromLatin1(titles[n]);
}

void TestRuleReader::chooseSection()
{
    QFETCH(int, n);
    QFETCH(QString, caption);
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    BusyCursorOn();
    run.choose(n);

    PrivRule* s = run.screen;
    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(run.marks(), onlyMarked(n));
    QVERIFY(s->SSOption1[n]->value());
    QCOMPARE(HINFO1().RuleSection, n);
    QCOMPARE(s->RText2->text(), RuleReader::marker(n));
    QCOMPARE(run.tools(), QStringLiteral("1111111"));
    QVERIFY(s->RText->isHidden());
    // After a load, focus sits on SSCommand4, the Print Options button.
    QCOMPARE(s->focusWidget(), s->SSCommand4);
    QVERIFY(!BusyCursorIsOn());
    // The section file is only read.
    QCOMPARE(run.tmp.bytes(QStringLiteral("PR%1.Fl1").arg(n)), RuleReader::sectionRtf({RuleReader::marker(n)}));
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReader::anotherSectionReplacesTheMark()
{
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    run.choose(4);
    // marks() compares the whole set, so this also shows that the previous mark on 4 is gone and
    // not just that 5 is set.
    run.choose(5);
    QCOMPARE(run.screen->windowTitle(), QStringLiteral("Security Rule - General Issues"));
    QCOMPARE(run.marks(), onlyMarked(5));
    QVERIFY(!run.screen->SSOption1[4]->value());
    QCOMPARE(run.screen->RText2->text(), RuleReader::marker(5));
    QCOMPARE(HINFO1().RuleSection, 5);
}

void TestRuleReader::missingSectionLeavesTheReaderEmpty()
{
    Run run;
    // Only section 1's file exists, so choosing section 2 below finds no file.
    run.tmp.put(QStringLiteral("PR1.Fl1"), RuleReader::sectionRtf({RuleReader::marker(1)}));
    run.open();
    run.choose(1);
    QCOMPARE(run.screen->RText2->text(), RuleReader::marker(1));
    // Section 2 has no file: the reader empties (not section 1 under section 2's
    // caption) and says which document is missing; the rest is set as for any section.
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Document Not Available"),
                             QStringLiteral("The document PR2.Fl1 could not be read from the program folder.\n"
                                            "Installing Kestrune again restores the program's own documents."));
    // The prompt's expectation is queued before choose(2) because the prompt appears during that
    // call.
    run.choose(2);
    QCOMPARE(run.screen->RText2->text(), QString());
    QCOMPARE(run.screen->windowTitle(), QStringLiteral("Security Rule - Background of the Rule."));
    QCOMPARE(run.marks(), onlyMarked(2));
    QCOMPARE(HINFO1().RuleSection, 2);
    QCOMPARE(run.tools(), QStringLiteral("1111111"));
    QVERIFY(run.screen->RText->isHidden());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReader::clearThenTheSameSectionAgain()
{
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    run.choose(23);
    run.screen->SSCommand5->click(); // the search panel stays as it is
    QVERIFY(!run.screen->Panel3D3->isHidden());

    // SSCommand6 is Clear. It resets the title, the marks, the text and the tools, but not
    // RuleSection or the search panel.
    run.screen->SSCommand6->click();
    PrivRule* s = run.screen;
    QCOMPARE(s->windowTitle(), QStringLiteral("Security Rule"));
    QCOMPARE(run.marks(), onlyMarked(-1));
    for (SSOption* option : s->SSOption1)
        QVERIFY(!option->value());
    QCOMPARE(s->RText2->text(), QString());
    QCOMPARE(run.tools(), QStringLiteral("0000000"));
    QVERIFY(s->SSCommand6->isEnabled());
    QVERIFY(s->SSCommand7->isEnabled());
    QCOMPARE(HINFO1().RuleSection, 23);
    QVERIFY(!s->Panel3D3->isHidden());
    // The reader stays in view, empty.
    QVERIFY(s->RText->isHidden());

    // Deselecting ran no section click: choosing the same section loads it again.
    run.choose(23);
    QCOMPARE(s->RText2->text(), RuleReader::marker(23));
    QCOMPARE(run.marks(), onlyMarked(23));
    QCOMPARE(run.tools(), QStringLiteral("1111111"));
    // Loading a section hides the search panel, which Clear left open.
    QVERIFY(s->Panel3D3->isHidden());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReader::ruleDocumentOnTheWeb()
{
    Run run;
    run.open();
    QCOMPARE(HINFO1().ScreenIndex, 2);
    const QWidgetList before = QApplication::topLevelWidgets();
    BusyCursorOn();
    run.screen->SSCommand7->click();
    // The fake web records each opened URL, and exactly one open of the rule's PDF is expected.
    QCOMPARE(run.fakes.web.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://www.hhs.gov/sites/default/files/ocr/privacy/hipaa/"
                                              "administrative/securityrule/securityrulepdf.pdf"))});
    QVERIFY(!BusyCursorIsOn());
    // No screen was created to own the link, and no request was left for the Action Area.
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w->objectName() != QLatin1String("HITECHform1"), "a HITECH screen was created");
    QCOMPARE(HINFO1().ScreenIndex, 2);

    // Closed by its close box, the reader hands back with no request: the Action Area
    // goes to its first area.
    run.screen->close();
    // The close hands back to navigation exactly once, and the reset of ScreenIndex from 2 to 0 is
    // what sends the Action Area to its first area.
    QCOMPARE(run.nav.returns, 1);
    QCOMPARE(HINFO1().ScreenIndex, 0);
    QVERIFY(run.nav.actionArea.isVisible());
    QVERIFY(run.problems().isEmpty());
}

// Each Esc undoes one level, in this order: enlarged goes back to the normal preview, an open
// panel closes, and a closed panel brings the exit question.
void TestRuleReader::escChain()
{
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    run.choose(0);
    PrintOptionsPanel* panel = run.screen->SSPanel80;
    run.screen->SSCommand4->click();
    // On the print options panel, SSCommand1 toggles the enlarged preview, as checkTitle in the
    // print panel test also uses it.
    panel->SSCommand1->click();
    QVERIFY(panel->isEnlarged());

    // Enlarged: back to the normal preview, the panel still open.
    QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    QVERIFY(!panel->isEnlarged());
    QVERIFY(panel->isVisible());
    // Open: closed.
    QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    QVERIFY(panel->isHidden());
    QVERIFY(run.problems().isEmpty());
    // Closed: the exit question; No keeps the screen on with its own tab.
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             PromptAnswer::No);
    QTest::keyClick(run.screen.data(), Qt::Key_Escape);
    QVERIFY(run.problems().isEmpty());
    for (int tab = 0; tab < 7; ++tab)
        QCOMPARE(run.screen->tab(tab)->foreColor(), tab == 2 ? 0xFF0000u : 0u);
    QCOMPARE(HINFO1().ScreenIndex, 2);
    QVERIFY(run.screen->isVisible());
    QCOMPARE(run.fakes.end.calls, 0);
}

void TestRuleReader::tabItemClosesThePreviewFirst()
{
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    run.choose(9);
    run.screen->SSCommand4->click();
    QVERIFY(run.screen->SSPanel80->isVisible());
    // Starting at true makes the check below fail if tab 5's Click never fires, and not only if
    // the preview was still open.
    bool previewOpenAtPress = true;
    connect(run.screen->tab(5), &SSCommand::Click, run.screen.data(),
            [&] { previewOpenAtPress = run.screen->SSPanel80->isVisible(); });
    QCOMPARE(run.screen->mOTab[2]->text(), QStringLiteral("&HITECH Information"));
    // Menu item 2, "&HITECH Information", leads to tab 5, and ScreenIndex becomes 5 afterwards.
    run.screen->mOTab[2]->trigger();
    QVERIFY(!previewOpenAtPress);
    QCOMPARE(run.nav.returns, 1);
    QCOMPARE(HINFO1().ScreenIndex, 5);
    QVERIFY(run.screen->isUnloading());
    QVERIFY(run.problems().isEmpty());
}

void TestRuleReader::rightButtonMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pops");
    // Rows expecting the options menu mO; "surface" is looked up by object name like the others.
    for (const char* name : {"surface", "SSPanel1", "SSFrame1", "SSOption1_0", "SSOption1_24", "SSCommand2_0", "SSCommand2_4",
                             "SSCommand3", "SSCommand4", "SSCommand5", "SSCommand6", "Panel3D3", "Command5",
                             "Command6"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // The reader and the search box have their own edit menus; the PDF button and the
    // print options panel none.
    for (const char* name : {"SSCommand7", "RText2", "RText", "Text1", "VSP1", "SSCommand80_4"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestRuleReader::rightButtonMenu()
{
    QFETCH(QString, control);
    QFETCH(bool, pops);
    Run run;
    RuleReader::putAllSections(run.tmp);
    run.open();
    // The cover is in front until the first section is loaded.
    if (control != QLatin1String("RText"))
        run.choose(3);
    // Controls inside the print options panel need it open first, and the search panel's controls
    // need Search clicked first.
    if (control.startsWith(QLatin1String("SSCommand80")) || control == QLatin1String("VSP1"))
        run.screen->SSCommand4->click();
    if (control == QLatin1String("Panel3D3") || control == QLatin1String("Command5") ||
        control == QLatin1String("Command6") || control == QLatin1String("Text1"))
        run.screen->SSCommand5->click();
    // findChild matches by object name anywhere under the screen, so each row's name must be
    // unique there.
    QWidget* widget = run.screen->findChild<QWidget*>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // A point of the control that no other control covers: on a panel or frame, its edge.
    QPoint at = widget->rect().center();
    // A panel's or frame's centre would land on one of its children. For these, a point four
    // pixels in from the bottom-right corner is used instead.
    if (control == QLatin1String("SSPanel1") || control == QLatin1String("SSFrame1") ||
        control == QLatin1String("Panel3D3"))
        at = QPoint(widget->width() - 4, widget->height() - 4);
    // For SSFrame1 this replaces the corner point just set with one near its bottom-left.
    if (control == QLatin1String("SSFrame1"))
        at = QPoint(8, widget->height() - 6);
    // The window itself shows beside the exit tab.
    if (control == QLatin1String("surface"))
        at = QPoint(widget->width() - 1, 2);
    // The release goes to the innermost widget there, as the mouse's would.
    QWidget* target = widget;
    // A child found at the point is allowed only for rows expecting no menu. For a row expecting
    // the menu, the assertion fails and names the child that was in the way.
    if (QWidget* inner = widget->childAt(at)) {
        QVERIFY2(!pops, qPrintable(inner->objectName()));
        target = inner;
        at = inner->mapFrom(widget, at);
    }

    // Press and release are sent separately to the innermost widget, with the point mapped into
    // its coordinates.
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QTest::mouseRelease(target, Qt::RightButton, {}, at);
    QCOMPARE(run.screen->mO->isVisible(), pops);
    // The menu is hidden so that the left-click check below starts with it closed.
    run.screen->mO->hide();
    // A left click is not a request for the menu.
    if (pops && qobject_cast<SSPanel*>(widget)) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QVERIFY(!run.screen->mO->isVisible());
    }
}

// QTEST_MAIN creates the application object and runs every private slot of TestRuleReader in
// declaration order.
QTEST_MAIN(TestRuleReader)
#include "tst_rulereader.moc"
