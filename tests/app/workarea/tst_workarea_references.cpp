/*
 * Tests the Action Area's three reference views, picked by SSOption6, SSOption2 and SSOption7,
 * which fill the shared box Rtext3 and the three buffers RText1 from built text or stored files.
 * Each test fills a WorkAreaRun's temporary folder, opens it, enters an area and entry through
 * select, and only then switches views. It checks the box's text, its lock and marks, the buffers
 * and the state fields DocKind, DirtyFlag and DocFileName. Any prompt must be registered on
 * run.fakes.prompts before the action that raises it, and run.problems() lists prompts that were
 * missing or unexpected.
 */
#include "WorkAreaRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTextBlock>

namespace {

void press(WorkAreaRun& run, int area)
{
    // The area number is used directly as the index into SSCommand11; setting the button on enters
    // that area.
    run.area->SSCommand11[area]->setValue(true);
}

QByteArray rtf(const char* text)
{
    // The text goes in as is and is read as RTF, so rtf("Risk analysis references") becomes
    // "{\rtf1\ansi Risk analysis references}".
    return QByteArray("{\\rtf1\\ansi ") + text + "}";
}

// The text of the box's bold and underlined stretches.
QStringList markedWords(const RichTextBox* box)
{
    QStringList out;
    const QTextDocument* doc = box->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment counts only when it is both bold (weight at least QFont::Bold) and
            // underlined. Each matching fragment is added on its own, so a word split across two
            // formats gives two entries.
            if (f.charFormat().fontWeight() >= QFont::Bold && f.charFormat().fontUnderline())
                out.append(f.text());
        }
    }
    return out;
}

// Sums up the three buffers in one string: each one's first line, or "-" when it is empty, joined
// by '|'. With only the implementation buffer built, the result is "Implementation
// Specification:|-|-".
QString bufferTexts(const WorkArea1& w)
{
    QStringList s;
    for (int i = 0; i < 3; ++i)
        s.append(w.RText1[i]->text().isEmpty() ? QStringLiteral("-")
                                               : w.RText1[i]->text().section(u'\n', 0, 0));
    return s.join(u'|');
}

// Enters an area and presses one of its entries.
void select(WorkAreaRun& run, int area, int index)
{
    press(run, area);
    WorkArea1& w = *run.area;
    // One button row per area from 2 to 6, with the index clamped to each row's last button;
    // SSCommand14 is not clamped. For example, select(run, 6, 5) presses SSCommand13[1].
    SSCommand* row[5] = {w.SSCommand14[std::size_t(index)], w.SSCommand17[std::size_t(qMin(index, 9))],
                         w.SSCommand16[std::size_t(qMin(index, 8))],
                         w.SSCommand15[std::size_t(qMin(index, 2))],
                         w.SSCommand13[std::size_t(qMin(index, 1))]};
    // Area 2 maps to row[0] and area 6 to row[4].
    row[area - 2]->setValue(true);
}

// Each built view starts with its heading followed by a newline, so the tests match these as
// prefixes.
const QString ImplHeading = QStringLiteral("Implementation Specification:");
const QString RefsHeading = QStringLiteral("References in Rule:");
const QString AddlHeading = QStringLiteral("Additional Information:");

} // namespace

// The three reference views on the Action Area: the options, the buffers, the box.
class TestWorkAreaReferences : public QObject
{
    Q_OBJECT
private slots:
    void unsavedDocumentIsAskedAboutFirst();
    void aViewLocksTheBoxAndTakesItsFont_data();
    void aViewLocksTheBoxAndTakesItsFont();
    void switchingEmptiesAndRebuildsTheBuffers();
    void printOnlyBuildLeavesTheBoxAlone();
    void overviewShowsAnEmptyImplementationSpecification();
    void overviewKeepsTheViewForTheNextEntry_data();
    void overviewKeepsTheViewForTheNextEntry();
    void missingFilesLeaveTheBoxEmpty();
    void safeguardExampleShowsPasswordManagement();
    void shippedReferenceFilesLoad_data();
    void shippedReferenceFilesLoad();
    void rightButtonPopsUpTheOptionsMenu();
};

void TestWorkAreaReferences::unsavedDocumentIsAskedAboutFirst()
{
    WorkAreaRun run;
    // The reference file must be in the folder before open() so that the references view finds it.
    run.tmp.put(QStringLiteral("RefRA1.Dat"), rtf("Risk analysis references"));
    run.open();
    WorkArea1& w = *run.area;
    select(run, 2, 0);
    QTest::mouseClick(w.SSOption3, Qt::LeftButton);
    QTest::keyClicks(w.Rtext3, QStringLiteral("scope of the analysis"));
    QCOMPARE(w.state().DirtyFlag, 1);

    // The question is raised by the view click below because the typing above left DirtyFlag at 1.
    // The No answer discards the typing.
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), PromptAnswer::No);
    QTest::mouseClick(w.SSOption2, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Risk analysis references"));
    QVERIFY(w.Rtext3->locked());
    QVERIFY(w.SSOption2->value());
    QVERIFY(!w.SSOption3->value());
    QCOMPARE(w.state().DocKind, 0);
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(w.state().DocFileName, QStringLiteral("RefRA1.Dat"));
    // Declining the save writes no document file, so none appears in the folder.
    QVERIFY(!run.tmp.has(QStringLiteral("Action0.Fil")));

    // Typing cannot reach a locked reference text, and nothing of it is ever saved.
    QTest::keyClicks(w.Rtext3, QStringLiteral("x"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Risk analysis references"));
    QCOMPARE(w.state().DirtyFlag, 0);
}

void TestWorkAreaReferences::aViewLocksTheBoxAndTakesItsFont_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("heading");
    QTest::newRow("implementation specification") << QStringLiteral("SSOption6") << 0 << ImplHeading;
    QTest::newRow("references in rule") << QStringLiteral("SSOption2") << 1 << RefsHeading;
    QTest::newRow("additional information") << QStringLiteral("SSOption7") << 2 << AddlHeading;
}

void TestWorkAreaReferences::aViewLocksTheBoxAndTakesItsFont()
{
    QFETCH(QString, option);
    QFETCH(int, part);
    QFETCH(QString, heading);
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Entry 3 of area 2 gives all three composed views text, so each data row has something to
    // check.
    select(run, 2, 3); // Information System Activity Review: all three views composed
    QTest::mouseClick(w.SSOption5, Qt::LeftButton);
    QVERIFY(w.SSCommand2->isEnabled() && w.mOArchive->isEnabled());
    // The box's font is set before the view is picked, so the built text and the print font
    // settings take it over.
    QFont font(QStringLiteral("Courier New"), 14);
    font.setItalic(true);
    w.Rtext3->setFont(font);

    auto* view = run.find<SSOption>(option);
    QVERIFY(view);
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const ActionAreaState& s = w.state();
    QCOMPARE(s.DocKind, 0);
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.ArchiveKind, 0);
    QVERIFY(w.Rtext3->locked());
    QVERIFY(!w.SSOption3->value() && !w.SSOption4->value() && !w.SSOption5->value());
    QVERIFY(w.SSCommand5->isEnabled() && w.mOPrint->isEnabled());
    // While a locked reference is shown, commands that edit, save or archive the box are off, but
    // printing stays on.
    for (QWidget* off : std::initializer_list<QWidget*>{w.SSCommand2, w.SSCommand6, w.SSCommand8,
                                                        w.SSCommand9, w.SSCommand10, w.SSFrame4})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    for (QAction* off : {w.mOArchive, w.mOSave, w.mOFont, w.mOThes, w.mOSpell})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));

    QVERIFY(w.Rtext3->text().startsWith(heading + u'\n'));
    QVERIFY(!markedWords(w.Rtext3).isEmpty());
    const Hinfo1& h = HINFO1();
    QCOMPARE(h.PrintFontName.toString(), QStringLiteral("Courier New"));
    QCOMPARE(h.PrintFontSize.toDouble(), 14.0);
    QCOMPARE(h.PrintFontItalic.toBool(), true);
    QCOMPARE(h.PrintFontBold.toBool(), false);
    // The text is built in the box's font; a later change of the box's font leaves the
    // built buffer as it is.
    QTextCursor c(w.RText1[std::size_t(part)]->document());
    // QTextCursor::charFormat gives the format of the character before the cursor, so position 1
    // reads the buffer's first character.
    c.setPosition(1);
    QCOMPARE(c.charFormat().font().pointSizeF(), 14.0);
    QVERIFY(c.charFormat().font().italic());
    w.Rtext3->setFont(QFont(QStringLiteral("Arial"), 9));
    c = QTextCursor(w.RText1[std::size_t(part)]->document());
    c.setPosition(1);
    QCOMPARE(c.charFormat().font().pointSizeF(), 14.0);
}

void TestWorkAreaReferences::switchingEmptiesAndRebuildsTheBuffers()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("RefRM1.Dat"), rtf("Risk management references"));
    run.open();
    WorkArea1& w = *run.area;
    select(run, 2, 0);
    // No view has been picked yet, so no buffer has been built.
    QCOMPARE(bufferTexts(w), QStringLiteral("-|-|-"));

    w.SSOption6->setValue(true);
    QCOMPARE(bufferTexts(w), ImplHeading + QStringLiteral("|-|-"));
    QVERIFY(w.RText1[0]->text().contains(QStringLiteral("(A) Risk analysis (Required).")));

    // Another entry: emptied, and the view that is on rebuilt for it.
    w.SSCommand14[1]->setValue(true);
    QCOMPARE(bufferTexts(w), ImplHeading + QStringLiteral("|-|-"));
    QVERIFY(w.RText1[0]->text().contains(QStringLiteral("(B) Risk management (Required).")));
    QVERIFY(!w.RText1[0]->text().contains(QStringLiteral("(A) Risk analysis")));
    // Only the selected entry's own name is bold and underlined in the implementation text.
    QCOMPARE(markedWords(w.Rtext3), QStringList{QStringLiteral("Risk management")});

    // Another view: the others' buffers are empty; a file view leaves its own empty too.
    w.SSOption7->setValue(true);
    QVERIFY(!w.SSOption6->value());
    QCOMPARE(bufferTexts(w), QStringLiteral("-|-|") + AddlHeading);
    // A file view loads straight into the box and not into buffer 1, which is why every buffer
    // reads "-".
    w.SSOption2->setValue(true);
    QCOMPARE(bufferTexts(w), QStringLiteral("-|-|-"));
    QCOMPARE(w.Rtext3->text(), QStringLiteral("Risk management references"));

    // A document view empties them all and switches the reference views off without
    // running them.
    w.SSOption6->setValue(true);
    w.SSOption4->setValue(true);
    QCOMPARE(bufferTexts(w), QStringLiteral("-|-|-"));
    QVERIFY(!w.SSOption6->value() && !w.SSOption2->value() && !w.SSOption7->value());
    QCOMPARE(w.Rtext3->text(), QString());
    QVERIFY(!w.Rtext3->locked());
    QCOMPARE(w.state().DocKind, 4);
}

// With ComposeForPrint at -999, the three Build calls fill the buffers without touching the box or
// its unsaved typing.
void TestWorkAreaReferences::printOnlyBuildLeavesTheBoxAlone()
{
    WorkAreaRun run;
    run.tmp.put(QStringLiteral("RefRA1.Dat"), rtf("Risk analysis references"));
    run.open();
    WorkArea1& w = *run.area;
    select(run, 2, 0);
    w.SSOption3->setValue(true);
    QTest::keyClicks(w.Rtext3, QStringLiteral("unsaved work"));
    QCOMPARE(w.state().DirtyFlag, 1);
    const QByteArray before = w.Rtext3->textRTF();

    // The mode is set before the Build calls and put back to 0 afterwards, so the later steps see
    // the normal mode.
    w.state().ComposeForPrint = -999;
    w.BuildImplSpecText();
    w.BuildRuleRefsText();
    w.BuildAddlInfoText();
    w.state().ComposeForPrint = 0;
    QCOMPARE(w.Rtext3->textRTF(), before);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.RText1[0]->text().startsWith(ImplHeading));
    QCOMPARE(w.RText1[1]->text(), QStringLiteral("Risk analysis references"));
    QVERIFY(w.RText1[2]->text().startsWith(AddlHeading));
    // Text built for print carries no bold and underlined marks.
    QVERIFY(markedWords(w.RText1[0]).isEmpty());
    QVERIFY(markedWords(w.RText1[2]).isEmpty());

    // The printed page's first step builds only what is missing, and leaves the mode at 0.
    w.RText1[1]->setText(QString());
    w.RText1[0]->setText(QStringLiteral("kept"));
    w.fillReferenceBuffersForPrint();
    QCOMPARE(w.RText1[0]->text(), QStringLiteral("kept"));
    QCOMPARE(w.RText1[1]->text(), QStringLiteral("Risk analysis references"));
    QCOMPARE(w.state().ComposeForPrint, 0);
    QCOMPARE(w.Rtext3->textRTF(), before);
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(run.problems().isEmpty());
}

void TestWorkAreaReferences::overviewShowsAnEmptyImplementationSpecification()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Entry 1 of area 5; its implementation text marks "Business associate".
    select(run, 5, 1);
    QVERIFY(w.SSOption6->isEnabled());
    w.SSOption6->setValue(true);
    QVERIFY(w.Rtext3->text().startsWith(ImplHeading));
    QVERIFY(markedWords(w.Rtext3).contains(QStringLiteral("Business associate")));

    // Button 0 of the row is the group's overview. It greys out the view but leaves it on, and
    // empties both the box and buffer 0.
    w.SSCommand15[0]->setValue(true);
    QVERIFY(!w.SSOption6->isEnabled());
    QVERIFY(w.SSOption6->value());
    QCOMPARE(w.Rtext3->text(), QString());
    QVERIFY(w.Rtext3->locked());
    QCOMPARE(w.RText1[0]->text(), QString());
    QVERIFY(run.problems().isEmpty());
}

void TestWorkAreaReferences::overviewKeepsTheViewForTheNextEntry_data()
{
    QTest::addColumn<int>("area");
    // From -1, the view is chosen on entry 0 of area 4, and the area's own tab then opens its
    // overview.
    QTest::addColumn<int>("from"); // the entry of the area the view is chosen on; -1: chosen in the
                                   // Technical group, then the area's tab opens its overview
    QTest::addColumn<int>("to");   // the entry chosen after the overview
    QTest::newRow("into Organizational, then 43") << 5 << -1 << 1;
    QTest::newRow("into Policies and Procedures, then 46") << 6 << -1 << 1;
    QTest::newRow("Organizational: 43, the overview, 44") << 5 << 1 << 2;
    QTest::newRow("Policies and Procedures: 46, the overview, 46") << 6 << 1 << 1;
}

// With the mouse, as the user goes: the view chosen, the group's overview, an entry of
// the group. The overview greys the view out but leaves it on, so the next entry opens
// in it.
void TestWorkAreaReferences::overviewKeepsTheViewForTheNextEntry()
{
    QFETCH(int, area);
    QFETCH(int, from);
    QFETCH(int, to);
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // The steps below go through real mouse clicks, so the window is made active first.
    QVERIFY(QTest::qWaitForWindowActive(w.window()));
    const auto row = [&](int i) {
        return area == 5 ? w.SSCommand15[std::size_t(i)] : w.SSCommand13[std::size_t(i)];
    };
    // Clicks at (6, 6), inside each control's top-left corner, rather than at its centre.
    const auto click = [](QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, 6)); };
    select(run, from < 0 ? 4 : area, qMax(from, 0));
    click(w.SSOption6);
    QVERIFY(w.SSOption6->value());
    QVERIFY(w.Rtext3->text().startsWith(ImplHeading));
    const QString chosenOn = w.Rtext3->text();

    // Either the area's tab, for from -1, or the row's button 0; both land on ItemIndex 0, the
    // overview.
    click(from < 0 ? static_cast<QWidget*>(w.SSCommand11[std::size_t(area)]) : row(0));
    QCOMPARE(w.state().CurrentArea, area);
    QCOMPARE(w.state().ItemIndex, 0);
    QVERIFY(!w.SSOption6->isEnabled());
    QVERIFY(w.SSOption6->value());
    QCOMPARE(w.Rtext3->text(), QString());

    click(row(to));
    QVERIFY(w.SSOption6->isEnabled());
    QVERIFY(w.SSOption6->value());
    QVERIFY2(w.Rtext3->text().startsWith(ImplHeading), qPrintable(w.Rtext3->text().left(80)));
    // The rebuilt text matches the first one only when the same entry is opened again, as in the
    // row where from and to are both 1.
    QCOMPARE(w.Rtext3->text() == chosenOn, from == to);
    QVERIFY(run.problems().isEmpty());
}

void TestWorkAreaReferences::missingFilesLeaveTheBoxEmpty()
{
    // No reference files are put in the folder, so each file view finds nothing and the box stays
    // empty.
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    select(run, 6, 1);
    w.SSOption3->setValue(true);
    QTest::keyClicks(w.Rtext3, QStringLiteral("x"));
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), PromptAnswer::No);
    w.SSOption2->setValue(true);
    QCOMPARE(w.Rtext3->text(), QString());
    // The file's name is still recorded even though nothing was read from it.
    QCOMPARE(w.state().DocFileName, QStringLiteral("PPReq1.Dat"));
    w.SSOption7->setValue(true);
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.state().DocFileName, QStringLiteral("Addtl45.dat"));
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaReferences::safeguardExampleShowsPasswordManagement()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Entering area 9 shows an information prompt. expectContaining matches only the start of its
    // message.
    run.fakes.prompts.expectContaining(PromptIcon::Information, QStringLiteral("Sample Safeguard Entry"),
                                       QStringLiteral("This sample was created"));
    press(run, 9);
    w.SSOption6->setValue(true);
    QVERIFY(w.Rtext3->text().contains(QStringLiteral("    (D) Password management (Addressable).")));
    QCOMPARE(markedWords(w.Rtext3), QStringList{QStringLiteral("Password management")});
    w.SSOption2->setValue(true);
    QCOMPARE(markedWords(w.Rtext3),
             (QStringList{QStringLiteral("password management"), QStringLiteral("Password management")}));
    w.SSOption7->setValue(true);
    QVERIFY(w.Rtext3->text().contains(QStringLiteral("This Implementation Specification is Addressable.")));
    QVERIFY(markedWords(w.Rtext3).contains(QStringLiteral("Passwords")));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // The same texts as entry 14 in its own area.
    const QString example = w.Rtext3->text();
    // Entry 14 of area 2 is expected to show the same additional information as the sample in area
    // 9.
    select(run, 2, 14);
    w.SSOption7->setValue(true);
    QCOMPARE(w.Rtext3->text(), example);
}

void TestWorkAreaReferences::shippedReferenceFilesLoad_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    const QString refs = QStringLiteral("SSOption2");
    const QString refsHeading = QStringLiteral("References in Rule");
    const struct
    {
        int area, index;
        const char* file;
    } files[] = {{2, 0, "RefRA1.Dat"},  {2, 1, "RefRM1.Dat"},    {2, 2, "RefSC1.Dat"},  {2, 7, "RefTM1.Dat"},
                 {2, 9, "RefAA1.Dat"},  {2, 10, "RefAE1.Dat"},   {2, 21, "RefEV1.Dat"}, {3, 1, "RefFS1.Dat"},
                 {3, 4, "RefWU1.Dat"},  {4, 4, "RefAuditC.Dat"}, {4, 8, "RefEnc1.Dat"}, {5, 0, "OrgReq1.Dat"},
                 {5, 1, "OrgRef2.Dat"}, {6, 0, "PPReq1.Dat"},    {6, 1, "PPReq1.Dat"}};
    // Each row's name is "file area/index". Entries 0 and 1 of area 6 share PPReq1.Dat.
    for (const auto& f : files)
        QTest::addRow("%s %d/%d", f.file, f.area, f.index)
            << f.area << f.index << refs << QString::fromLatin1(f.file) << refsHeading;
    // Both entries of area 6 load Addtl45.dat through the additional information view, which has a
    // heading that differs from the references view's.
    for (int index : {0, 1})
        QTest::addRow("Addtl45.dat 6/%d", index)
            << 6 << index << QStringLiteral("SSOption7") << QStringLiteral("Addtl45.dat")
            << QStringLiteral("Additional Information:");
}

void TestWorkAreaReferences::shippedReferenceFilesLoad()
{
    QFETCH(int, area);
    QFETCH(int, index);
    QFETCH(QString, option);
    QFETCH(QString, file);
    QFETCH(QString, heading);
    // The reference file shipped in the program folder, as given by the KESTRUNE_PROGRAM_FOLDER
    // definition, is copied into the test's folder below.
    QFile shipped(QDir(QStringLiteral(KESTRUNE_PROGRAM_FOLDER)).filePath(file));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(file));
    const QByteArray bytes = shipped.readAll();

    WorkAreaRun run;
    run.tmp.put(file, bytes);
    run.open();
    WorkArea1& w = *run.area;
    select(run, area, index);
    run.find<SSOption>(option)->setValue(true);
    QVERIFY2(w.Rtext3->text().startsWith(heading), qPrintable(w.Rtext3->text().left(60)));
    // More than 1000 characters shows that the real file was read, not just a heading.
    QVERIFY(w.Rtext3->text().size() > 1000);
    QVERIFY(w.Rtext3->locked());
    QCOMPARE(w.state().DirtyFlag, 0);
    // Shown as it is stored: nothing of it is marked.
    QVERIFY(markedWords(w.Rtext3).isEmpty());
    // Showing a file only reads it: the stored bytes come back unchanged.
    QCOMPARE(run.tmp.bytes(file), bytes);
}

void TestWorkAreaReferences::rightButtonPopsUpTheOptionsMenu()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    select(run, 2, 3);
    // The document view is on first, so the buffers start empty and SSOption4 is the view a
    // right-click must not replace.
    w.SSOption4->setValue(true);
    for (SSOption* view : {w.SSOption6, w.SSOption2, w.SSOption7}) {
        QTest::mouseClick(view, Qt::RightButton);
        // QTRY_VERIFY2 keeps running the event loop until the menu shows or the timeout ends.
        QTRY_VERIFY2(w.mO->isVisible(), qPrintable(view->objectName()));
        // The menu is hidden so that the next right-click reaches the next view rather than the
        // open menu.
        w.mO->hide();
        // The right button shows no view.
        QVERIFY(!view->value());
        QVERIFY(w.SSOption4->value());
        QCOMPARE(bufferTexts(w), QStringLiteral("-|-|-"));
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaReferences)
#include "tst_workarea_references.moc"
