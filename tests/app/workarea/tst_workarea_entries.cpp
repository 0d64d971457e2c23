/*
 * Checks what WorkArea1 loads and shows after each work area is entered, driving it through
 * WorkAreaRun. Each test puts input files into run.tmp, opens the run, registers any prompt it
 * expects with run.fakes.prompts, and then presses an area button. After that it reads back the
 * widgets and the ActionAreaState. Data-driven tests pass file contents and expected results
 * through QTest columns. The helpers in the anonymous namespace build those files and read list
 * and combo contents back in display order. Prompt expectations are always registered before the
 * press that raises them, and most presses are followed by a check that run.problems() is empty.
 */
#include "WorkAreaRun.h"

#include "common/Helpers.h"
#include "platform/lists/SortedListBox.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

namespace {

// The exact text of the information prompt expected on entering the recovery plan when no saved
// plan is shown; rows with a non-empty saved plan do not expect it.
const QString PlanNotice = QStringLiteral(
    "In response to a request from a user, we have included a copy of a sample Disaster Recovery Plan. \n\n"
    "This plan is for a larger organization and may or may not be applicable to your organization.\n\n"
    "Hopefully, it will give you some ideas on how to address disaster recovery in your situation.\n\n"
    "If you are a small provider then much of this plan can be cut down or covered in a few sentences "
    "instead "
    "of the lists and so forth as contained in this plan.\n\n"
    "You can use this template to make changes in this program and save your changes, etc. or you can copy "
    "and "
    "paste this document into your word processor and work on it there.");

// The exact text of the information prompt expected on the first entry to the sample safeguard
// area only.
const QString SampleNotice = QStringLiteral("This sample was created so you can see\n"
                                            "how program works and can be used.\n"
                                            "\n"
                                            "You can make changes etc. but cannot save\n"
                                            "changes so Sample will remain in program.");

// Wraps text in a minimal RTF document with one font table entry, so a rich-text box loads it as
// rich text; rtf("   ") yields a document whose visible text is only blanks.
QByteArray rtf(const QByteArray& text)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " + text + "\\par}";
}

// Writes each item in double quotes followed by CRLF, the line form the incident list file uses;
// {"A.Flc"} becomes "\"A.Flc\"\r\n".
QByteArray quotedList(const QList<QByteArray>& items)
{
    QByteArray bytes;
    for (const QByteArray& item : items)
        bytes += '"' + item + "\"\r\n";
    return bytes;
}

// Enters a work area by setting the value of the button at that index of SSCommand11; indexes 2 to
// 10 and 13 are the ones used below.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// Collects item texts in row order, so a comparison also checks the sort order.
QStringList texts(const QListWidget* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

// Collects combo entries in index order, so a comparison also checks the sort order.
QStringList items(const QComboBox* box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

} // namespace

// What each work area loads and shows when it is entered.
class TestWorkAreaEntries : public QObject
{
    Q_OBJECT
private slots:
    void recoveryPlan_data();
    void recoveryPlan();
    void safeguardExampleTwice();
    void incidentReports_data();
    void incidentReports();
    void reportListsSortWhateverTheLocale_data();
    void reportListsSortWhateverTheLocale();
    void documentButtons_data();
    void documentButtons();
    void documentButtonsWithoutTitlesFile();
    void specificationGroupsSelectTheirFirstEntry_data();
    void specificationGroupsSelectTheirFirstEntry();
    // Qt Test calls cleanup after each test function and each data row, so every row starts after
    // WorkAreaRun::flush().
    void cleanup() { WorkAreaRun::flush(); }
};

void TestWorkAreaEntries::recoveryPlan_data()
{
    QTest::addColumn<QByteArray>("plan"); // empty: no plan file
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("notice");
    // Missing and blank plans both fall back to the template text and the notice; the two rows
    // differ only in whether DRPln1.Fil exists.
    QTest::newRow("no plan") << QByteArray() << true << "Sample plan for a larger organization" << true;
    QTest::newRow("blank plan") << rtf("   ") << true << "Sample plan for a larger organization" << true;
    // With neither plan nor template, the box stays empty but the notice is still shown.
    QTest::newRow("no plan, no template") << QByteArray() << false << "" << true;
    QTest::newRow("blank plan, no template") << rtf("   ") << false << "" << true;
    // Only real saved text suppresses the notice, sets ArchiveKind to 1, enables archiving and
    // sets DocTitle.
    QTest::newRow("saved plan") << rtf("Our plan: call the backup site first.") << true
                                << "Our plan: call the backup site first." << false;
}

void TestWorkAreaEntries::recoveryPlan()
{
    QFETCH(QByteArray, plan);
    QFETCH(bool, withTemplate);
    QFETCH(QString, shown);
    QFETCH(bool, notice);

    WorkAreaRun run;
    // An empty column value means no plan file at all, not an empty file.
    if (!plan.isEmpty())
        run.tmp.put("DRPln1.Fil", plan);
    if (withTemplate)
        run.tmp.put("Misc60.Fl1", rtf("Sample plan for a larger organization"));
    run.open();
    WorkArea1& w = *run.area;
    // The prompt must be registered before press(run, 8), which raises it.
    if (notice)
        run.fakes.prompts.expect(PromptIcon::Information, "Disaster Recovery Plan Information", PlanNotice);
    press(run, 8);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const ActionAreaState& s = w.state();
    QCOMPARE(w.Rtext3->text().trimmed(), shown);
    QCOMPARE(w.SSPanel3[2]->caption(), QStringLiteral("Disaster Recovery Plan"));
    // Loading the plan must leave DirtyFlag at 0 and LoadingText cleared, otherwise leaving the
    // area would treat the loaded text as an edit.
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.LoadingText, 0);
    QCOMPARE(s.ArchiveKind, notice ? 0 : 1);
    QCOMPARE(w.mOArchive->isEnabled(), !notice);
    if (!notice)
        QCOMPARE(s.DocTitle, QStringLiteral("Disaster Recovery Plan"));
    QVERIFY(w.SSCommand2->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{w.SSCommand5, w.SSCommand6, w.SSCommand8, w.SSCommand9,
                                                      w.SSCommand10, w.SSFrame4})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    for (QAction* item : {w.mOPrint, w.mOSave, w.mOFont, w.mOThes, w.mOSpell})
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    // Controls that belong to the safeguard and report areas must be hidden here.
    for (QWidget* c : std::initializer_list<QWidget*>{w.Label5, w.Label6, w.Label7, w.Label9, w.Combo1,
                                                      w.SSFrame2, w.SSFrame3})
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));

    // What the entry loaded is no change of the user's: leaving asks nothing.
    press(run, 2);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // CurrentArea 2 confirms that the move to the next area went through without a save question
    // holding it up.
    QCOMPARE(s.CurrentArea, 2);
    // The plan is never written by entering it.
    QCOMPARE(run.tmp.files().contains(QStringLiteral("DRPln1.Fil")), !plan.isEmpty());
}

void TestWorkAreaEntries::safeguardExampleTwice()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    const ActionAreaState& s = w.state();
    for (int visit = 1; visit <= 2; ++visit) {
        // Only the first visit expects the notice; SampleNoticeShown staying at 1 after the second
        // visit shows that it is not raised again.
        if (visit == 1)
            run.fakes.prompts.expect(PromptIcon::Information, "Sample Safeguard Entry", SampleNotice);
        press(run, 9);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QCOMPARE(s.SampleNoticeShown, 1);
        QCOMPARE(w.SSPanel3[2]->caption(),
                 QStringLiteral("Sample entries for the Password Management Safeguard"));
        QVERIFY(!w.SSPanel3[2]->isHidden());
        QCOMPARE(w.Label5->text(), QStringLiteral(" Standard: Security Awareness and Training"));
        QCOMPARE(w.Label6->text(), QStringLiteral(" Section: 164.308(a)(5)"));
        QCOMPARE(w.Label7->text(), QStringLiteral(" Specification: Password Management (A)"));
        // TempText holds the section number alone, without the " Section: " prefix that Label6
        // shows.
        QCOMPARE(s.TempText, QStringLiteral("164.308(a)(5)"));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
        QVERIFY(!w.Label9->font().bold());
        QCOMPARE(w.Rtext3->text(), QString());
        QVERIFY(!BusyCursorIsOn());

        // The second visit has to write them again.
        press(run, 3);
        // These overwrites stand in for whatever another area could leave in the shared labels and
        // caption.
        w.Label5->setText(QStringLiteral("x"));
        w.Label6->setText(QStringLiteral("x"));
        w.Label7->setText(QStringLiteral("x"));
        w.SSPanel3[2]->setCaption(QStringLiteral("x"));
    }
}

void TestWorkAreaEntries::incidentReports_data()
{
    // A null QByteArray means no file is written; an empty but non-null one would still create the
    // file.
    QTest::addColumn<QByteArray>("list"); // null: no IncidHold.Flc
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<QStringList>("titles");
    // The fragment is matched with expectContaining, so a row only needs the part of the message
    // it cares about.
    QTest::addColumn<QString>("skipped"); // a fragment of the report, or empty for none

    // The input is unsorted; List1 keeps the full file names and Combo3 shows the same order
    // without the ".Flc" ending.
    QTest::newRow("three reports") << quotedList({"Power Outage.Flc", "Break-in 2013.Flc", "Fire Drill.Flc"})
                                   << QStringList{"Break-in 2013.Flc", "Fire Drill.Flc", "Power Outage.Flc"}
                                   << QStringList{"Break-in 2013", "Fire Drill", "Power Outage"} << QString();
    QTest::newRow("no list file") << QByteArray() << QStringList() << QStringList() << QString();
    // Relative paths, names with separators, a different ending and a bare "Flc" are all left out;
    // the expected message lists them in input order, one per line.
    QTest::newRow("not bare names") << quotedList({"Fire Drill.Flc", "..\\Stat1.Flc", "sub/Lost.Flc",
                                                   "Notes.txt", "Flc"})
                                    << QStringList{"Fire Drill.Flc"} << QStringList{"Fire Drill"}
                                    << "..\\Stat1.Flc\nsub/Lost.Flc\nNotes.txt\nFlc";
    // The explicit length of 10 keeps the embedded NUL byte, which the message must show escaped
    // as \x00 rather than cutting the text there.
    QTest::newRow("a NUL inside an entry")
        << quotedList({"Fire Drill.Flc", QByteArray("Flood\0.Flc", 10), "Power Outage.Flc"})
        << QStringList{"Fire Drill.Flc", "Power Outage.Flc"} << QStringList{"Fire Drill", "Power Outage"}
        << "left out:\nFlood\\x00.Flc";
    QTest::newRow("a line outside the quoted form, with a quote inside")
        << QByteArray("\"Alpha.Flc\"\r\nZed\"name.Flc\r\n") << QStringList{"Alpha.Flc"}
        << QStringList{"Alpha"} << "left out:\nZed\"name.Flc";
    // The list file naming itself is dropped like any other rejected entry.
    QTest::newRow("the list itself") << quotedList({"IncidHold.Flc", "Fire Drill.Flc"})
                                     << QStringList{"Fire Drill.Flc"} << QStringList{"Fire Drill"}
                                     << "left out:\nIncidHold.Flc";
    QList<QByteArray> hostile{"Fire Drill.Flc"};
    // 20,000 rejected names between two good ones: the message names the first 20 and sums up the
    // remaining 20000 - 20 = 19980 in one line.
    for (int i = 0; i < 20000; ++i)
        hostile.append("..\\" + QByteArray::number(i) + ".Flc");
    hostile.append("Power Outage.Flc");
    QTest::newRow("20,000 bad names")
        << quotedList(hostile) << QStringList{"Fire Drill.Flc", "Power Outage.Flc"}
        << QStringList{"Fire Drill", "Power Outage"}
        << "left out:\n..\\0.Flc\n..\\1.Flc\n..\\2.Flc\n..\\3.Flc\n"
           "..\\4.Flc\n..\\5.Flc\n..\\6.Flc\n..\\7.Flc\n..\\8.Flc\n"
           "..\\9.Flc\n..\\10.Flc\n..\\11.Flc\n..\\12.Flc\n..\\13.Flc\n"
           "..\\14.Flc\n..\\15.Flc\n..\\16.Flc\n..\\17.Flc\n..\\18.Flc\n"
           "..\\19.Flc\nand 19980 more";
}

void TestWorkAreaEntries::incidentReports()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, full);
    QFETCH(QStringList, titles);
    QFETCH(QString, skipped);

    WorkAreaRun run;
    // Uses isNull rather than isEmpty, matching the column's rule that only a null value means no
    // IncidHold.Flc.
    if (!list.isNull())
        run.tmp.put("IncidHold.Flc", list);
    run.open();
    WorkArea1& w = *run.area;
    // Rows with nothing left out register no prompt, so any warning there would be unexpected.
    if (!skipped.isEmpty())
        run.fakes.prompts.expectContaining(PromptIcon::Exclamation, "Incident Reports", skipped);
    press(run, 10);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // However many entries were left out, the message stays a few short lines.
    for (const Prompt& p : run.fakes.prompts.shown()) {
        const QStringList lines = p.text.split(u'\n');
        QVERIFY2(lines.size() <= 22, qPrintable(QString::number(lines.size())));
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 120, qPrintable(line));
    }

    QCOMPARE(texts(w.List1), full);
    QCOMPARE(items(w.Combo3), titles);
    // The picker shows its placeholder text, not the first title, and stays disabled until a
    // report mode is chosen.
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Select Existing Report"));
    QVERIFY(!w.Combo3->isHidden());
    QVERIFY(!w.Combo3->isEnabled());
    QVERIFY(w.List1->isHidden());
    for (QWidget* c : std::initializer_list<QWidget*>{w.SSCommand24, w.SSCommand25, w.SSCommand26})
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(w.SSCommand27->isHidden());
    QVERIFY(w.SSCommand2->isHidden());
    QCOMPARE(w.Label9->text(), QStringLiteral("Enter File Title/Name Above"));
    QVERIFY(w.Label9->isHidden());
    QCOMPARE(w.state().ReportMode, 0);
    QVERIFY(w.mOArchive->isEnabled());
    // The picker stands where the title entry does.
    QCOMPARE(ElasticRescaler::currentTwips(w.Combo3).left(), ElasticRescaler::currentTwips(w.Text5).left());
    QCOMPARE(ElasticRescaler::currentTwips(w.Combo3).width(), ElasticRescaler::currentTwips(w.Text5).width());
    // Entering another area hides the incident-report commands again.
    press(run, 2);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Combo3, w.Label18, w.SSCommand24, w.SSCommand25,
                                                      w.SSCommand26, w.SSCommand27, w.Text5})
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(!w.SSCommand2->isHidden());
}

void TestWorkAreaEntries::reportListsSortWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("titles");

    // By character codes with case ignored: small and capital letters mix, a letter with
    // an accent comes after Z, a dotted or dotless I is no concern of the order, and two
    // titles that differ only in case keep the capitals first.
    const QByteArray list = quotedList({"Zed.Flc", "cherry.Flc", "\xC4rende.Flc", "Banana.Flc", "apple.Flc",
                                        "fire drill.Flc", "Izmir.Flc", "ice.Flc", "Fire Drill.Flc"});
    const QStringList titles{"apple",      "Banana",     "cherry",
                             "Fire Drill", "fire drill", "ice",
                             "Izmir",      "Zed",        QStringLiteral("\u00C4rende")};
    for (const char* locale : {"C", "de_DE", "sv_SE", "tr_TR"})
        QTest::newRow(locale) << QString::fromLatin1(locale) << list << titles;
}

void TestWorkAreaEntries::reportListsSortWhateverTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, titles);

    // Captures the default locale before it is changed, so the guard can put it back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // QCOMPARE returns from the function on failure; the scope guard still restores the default,
    // so a failing row cannot leave its locale for later rows.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    WorkAreaRun run;
    run.tmp.put("IncidHold.Flc", list);
    run.open();
    press(run, 10);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    QStringList full;
    // The expected List1 entries are the titles with ".Flc" added back, in the same order.
    for (const QString& title : titles)
        full << title + QStringLiteral(".Flc");
    QCOMPARE(texts(run.area->List1), full);
    QCOMPARE(items(run.area->Combo3), titles);
}

void TestWorkAreaEntries::documentButtons_data()
{
    QTest::addColumn<int>("area");
    QTest::newRow("worksheets") << 7;
    QTest::newRow("other documents") << 13;
}

void TestWorkAreaEntries::documentButtons()
{
    QFETCH(int, area);
    WorkAreaRun run;
    // The keys are 1-based record numbers: 1, 2, 22 and 42 must fill the captions of buttons 0, 1,
    // 21 and 41.
    run.tmp.put("RAList.Fil", records20({{1, stringRecord("Threat Review")},
                                         {2, stringRecord("Backup Log")},
                                         {22, stringRecord("Vendor List")},
                                         {42, stringRecord("Last One")}}));
    run.tmp.put("Wksht0.Fil", rtf("Threats we found."));
    // A blank rich-text worksheet counts as empty, so button 1 gets no underline.
    run.tmp.put("Wksht1.Fil", rtf("  "));
    // 2 is missing: it must not leave 3's mark on a failed load, nor 3's on 4.
    run.tmp.put("Wksht3.Fil", rtf("Content."));
    // An upper-case file name still marks button 21.
    run.tmp.put("WKSHT21.FIL", rtf("Vendors."));
    // Content that is not RTF still marks button 41.
    run.tmp.put("Wksht41.Fil", "plain text, not rich text");
    run.open();
    WorkArea1& w = *run.area;
    // A caption from before the entry stays where no title is stored.
    w.SSCommand12[2]->setCaption(QStringLiteral("Earlier"));
    // The 5 is a stale value; entering must reset it to 99.
    w.state().LastDocButton = 5;
    press(run, area);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const QList<QPair<int, QString>> captions{
        {0, "Threat Review"}, {1, "Backup Log"}, {2, "Earlier"},  {3, ""},
        {21, "Vendor List"},  {40, ""},          {41, "Last One"}};
    for (const auto& [k, caption] : captions) {
        QCOMPARE(w.SSCommand12[k]->caption(), caption);
        QCOMPARE(w.SSCommand12[k]->toolTip(), caption);
    }
    QString underlined;
    // Builds a space-separated list of every underlined button index, so one compare checks all 42
    // buttons at once.
    for (int k = 0; k < 42; ++k) {
        if (w.SSCommand12[k]->font().underline())
            underlined += QString::number(k) + u' ';
    }
    // Both areas mark all 42, though each shows its own row only.
    QCOMPARE(underlined, QStringLiteral("0 3 21 41 "));
    // Every button is reset to the same plain look, whatever it showed before the entry.
    for (SSCommand* b : w.SSCommand12) {
        QCOMPARE(b->buttonStyle(), 2);
        QCOMPARE(b->foreColor(), 0u);
        QVERIFY(!b->font().bold());
    }
    // Area 7 shows SSFrame5[5] and area 13 shows SSFrame5[6]; the other frame must stay hidden.
    QVERIFY(!w.SSFrame5[area == 7 ? 5 : 6]->isHidden());
    QVERIFY(w.SSFrame5[area == 7 ? 6 : 5]->isHidden());
    QCOMPARE(w.state().LastDocButton, 99);
    QVERIFY(w.mORATitle->isEnabled());
    QCOMPARE(w.RText1[0]->text(), QString());
    QVERIFY(!BusyCursorIsOn());
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.Rtext3->font().underline(), false);
    // Reading the titles changes nothing in the file.
    QCOMPARE(run.tmp.bytes("RAList.Fil").size(), 42 * 20);
}

void TestWorkAreaEntries::documentButtonsWithoutTitlesFile()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Before any entry, the tooltips number each row of 21 buttons from 1, so button 41 is "#21"
    // of the second row.
    QCOMPARE(w.SSCommand12[0]->toolTip(), QStringLiteral("Risk Analysis # 1"));
    QCOMPARE(w.SSCommand12[41]->toolTip(), QStringLiteral("Risk Analysis #21"));
    press(run, 13);
    // The titles file is made as it is opened; every button shows its empty caption.
    QVERIFY(run.tmp.files().contains(QStringLiteral("RAList.Fil")));
    // The file is created empty, with no records padded into it.
    QCOMPARE(run.tmp.bytes("RAList.Fil"), QByteArray());
    for (SSCommand* b : w.SSCommand12) {
        QCOMPARE(b->caption(), QString());
        QCOMPARE(b->toolTip(), QString());
        QVERIFY(!b->font().underline());
    }
}

void TestWorkAreaEntries::specificationGroupsSelectTheirFirstEntry_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("base");
    // Each group must reset SpecNumber to its first specification, the base shown here, whatever
    // was selected before.
    QTest::newRow("administrative") << 2 << 0;
    QTest::newRow("physical") << 3 << 23;
    QTest::newRow("technical") << 4 << 33;
    QTest::newRow("organizational") << 5 << 42;
    QTest::newRow("policies") << 6 << 45;
}

void TestWorkAreaEntries::specificationGroupsSelectTheirFirstEntry()
{
    QFETCH(int, area);
    QFETCH(int, base);
    WorkAreaRun run;
    run.open();
    ActionAreaState& s = run.area->state();
    // Non-zero starting values make the reset visible; the base of 0 for the administrative group
    // would otherwise prove nothing.
    s.SpecNumber = 14;
    s.ItemIndex = 7;
    press(run, area);
    QCOMPARE(s.SpecNumber, base);
    QCOMPARE(s.ItemIndex, 0);
    // Selecting the first entry is not counted as an edit.
    QCOMPARE(s.DirtyFlag, 0);
}

QTEST_MAIN(TestWorkAreaEntries)
#include "tst_workarea_entries.moc"
