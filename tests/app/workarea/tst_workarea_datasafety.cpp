/*
 * Checks that the Action Area refuses files that are dangerous to read or write, with a critical
 * prompt, and leaves them as they were. The cases are a disk capped by FileSizeLimit, files
 * resized sparsely to 65 MB and 9 GB, symlinks and a named pipe in the document's place, and an
 * oversized recovery plan. Each test puts its files in run.tmp before open() and queues the exact
 * or partial message it expects. It then triggers the read or write with a press and compares file
 * bytes or sizes and the window's state. The last test checks that a large document loads in
 * stages without counting as an edit.
 */
#include "WorkAreaRun.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSOption.h"
#include "support/FileSizeLimit.h"

#include <QComboBox>
#include <QLineEdit>

#include <sys/stat.h>

namespace {

const QString SaveTitle = QStringLiteral("File Save Command");
const QString OpenTitle = QStringLiteral("File Open Command");
// A save fits when the box's RTF is at most this many bytes; documentSaveOnAFullDisk derives its
// "fits" expectation from that.
constexpr int DiskLimit = 1000;

void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// Picks an item of the status box's list as the user does.
void pick(WorkArea1& w, const QString& item)
{
    // An exact match keeps an item from being matched by mere prefix. A missing item fails here,
    // before index -1 could be selected.
    const int k = w.Combo1->findText(item, Qt::MatchExactly);
    QVERIFY2(k >= 0, qPrintable(item));
    // QComboBox emits activated only on user interaction, so after setCurrentIndex the signal is
    // emitted by hand, as a real pick would send it.
    w.Combo1->lineEdit()->setReadOnly(false);
    w.Combo1->setCurrentIndex(k);
    emit w.Combo1->activated(k);
}

// All 89 statuses, so that the file is 1,780 bytes; entry 23, the first of the
// physical safeguards, is "Completed".
QByteArray allStatuses()
{
    QList<QPair<int, QByteArray>> records;
    // Writes records 1 to 89, with record 24 "Completed" and every other record "Pending", so area
    // 3 opens showing "Completed".
    for (int r = 1; r <= 89; ++r)
        records.append({r, stringRecord(r == 24 ? "Completed" : "Pending")});
    return records20(records);
}

// The Action Taken document of specification 0, with its view chosen.
void openActionTaken(WorkAreaRun& run)
{
    // Selects area 2, then its first specification button, then the view option. The last step is
    // the one that reads Action0.Fil into Rtext3.
    press(run, 2);
    run.area->SSCommand14[0]->setValue(true);
    run.area->SSOption3->setValue(true);
}

} // namespace

// Files that a full disk, a planted link, a device or a giant size make dangerous: each
// is refused with a message and left as it was.
class TestWorkAreaDataSafety : public QObject
{
    Q_OBJECT
private slots:
    void statusPickOnAFullDisk();
    void documentSaveOnAFullDisk_data();
    void documentSaveOnAFullDisk();
    void hugeStatusFile();
    void documentTooLargeToOpen();
    void documentThatIsNotAFile_data();
    void documentThatIsNotAFile();
    void recoveryPlanTooLargeToOpen();
    void largeDocumentOpensAtOnce();
};

// Stat1.Fil holds all 89 records and the disk is capped at 1000 bytes. Picking Review cannot be
// written, so the prompt is critical and the file's bytes are unchanged. Combo1 and StatusList[24]
// return to "Completed", and the file list shows no temporary file next to it.
void TestWorkAreaDataSafety::statusPickOnAFullDisk()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", allStatuses());
    run.open();
    WorkArea1& w = *run.area;
    press(run, 3);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));

    FileSizeLimit disk(DiskLimit);
    QVERIFY(disk.ok());
    run.fakes.prompts.expectContaining(
        PromptIcon::Critical, QStringLiteral("Current Status"),
        QStringLiteral("Could not save Stat1.Fil. The file was left as it was."));
    pick(w, QStringLiteral("Review"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), allStatuses());
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
    QCOMPARE(w.state().StatusList[24], QStringLiteral("Completed"));
    QCOMPARE(run.tmp.files(), (QStringList{"GColor3.Fil", "Gcolor1.Fls", "Stat1.Fil"}));
}

void TestWorkAreaDataSafety::documentSaveOnAFullDisk_data()
{
    // Only the 20-character note fits under DiskLimit. The other rows, from 2000 to 70000
    // characters, all exceed it.
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("fits");
    QTest::newRow("a short note") << 20 << true;
    for (int n : {2000, 16384, 20000, 70000})
        QTest::addRow("%d characters", n) << n << false;
}

void TestWorkAreaDataSafety::documentSaveOnAFullDisk()
{
    QFETCH(int, characters);
    QFETCH(bool, fits);
    WorkAreaRun run;
    // A 12-byte header, 29987 'o' bytes and the closing brace make exactly 30000 bytes. A failed
    // save must leave every one of them.
    const QByteArray old = "{\\rtf1\\ansi " + QByteArray(29987, 'o') + "}";
    QCOMPARE(old.size(), 30000);
    run.tmp.put("Action0.Fil", old);
    run.open();
    WorkArea1& w = *run.area;
    openActionTaken(run);
    QString text(characters, u'n');
    // Puts a space every 51 characters (at 50, 101, ...), so the text is made of words rather than
    // one run.
    for (int i = 50; i < characters; i += 51)
        text[i] = u' ';
    w.Rtext3->setText(text);
    QCOMPARE(w.state().DirtyFlag, 1);
    // "fits" is checked against the box's own RTF size, so each row's expectation agrees with the
    // limit.
    QCOMPARE(w.Rtext3->textRTF().size() <= DiskLimit, fits);

    FileSizeLimit disk(DiskLimit);
    QVERIFY(disk.ok());
    if (fits)
        run.fakes.prompts.expect(PromptIcon::Information, SaveTitle,
                                 QStringLiteral("File Has Been Saved/Updated!"));
    else
        run.fakes.prompts.expectContaining(
            PromptIcon::Critical, SaveTitle,
            QStringLiteral("Could not save Action0.Fil. The file was left as it was."));
    // A save that fits shows the information prompt, writes the box's RTF and clears DirtyFlag.
    // One that fails keeps the old bytes and DirtyFlag at 1, and the box keeps its text either
    // way.
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes("Action0.Fil"), fits ? w.Rtext3->textRTF() : old);
    QCOMPARE(w.state().DirtyFlag, fits ? 0 : 1);
    QCOMPARE(w.Rtext3->text(), text);
    // No name starting "Action0.Fil." remains, so no partial copy is left next to the document
    // after either outcome.
    QVERIFY(!run.tmp.files().join(u' ').contains(QStringLiteral("Action0.Fil.")));
}

void TestWorkAreaDataSafety::hugeStatusFile()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", records20({{1, stringRecord("Pending")}, {24, stringRecord("Completed")}}));
    const qint64 size = qint64(9) * 1024 * 1024 * 1024; // sparse: no disk is taken
    // Only the first records of the 9 GB file are needed to show the statuses: area 3 still shows
    // "Completed" for record 24 and "Pending" for record 1.
    QVERIFY(QFile::resize(run.tmp.path() + QStringLiteral("/Stat1.Fil"), size));
    run.open();
    WorkArea1& w = *run.area;
    press(run, 3);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
    QCOMPARE(w.state().StatusList[1], QStringLiteral("Pending"));

    // Rewriting it is more than the program takes on; the file stays as it is.
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Current Status"),
                                       QStringLiteral("It is larger than this program can handle."));
    pick(w, QStringLiteral("Review"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(QFileInfo(run.tmp.path() + QStringLiteral("/Stat1.Fil")).size(), size);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
}

void TestWorkAreaDataSafety::documentTooLargeToOpen()
{
    WorkAreaRun run;
    run.tmp.put("Action0.Fil", "{\\rtf1 big}");
    // 65 MB is over the 64 MB named in the message. Nothing is loaded, DirtyFlag stays 0, and the
    // file keeps its size.
    const qint64 size = qint64(65) * 1024 * 1024;
    QVERIFY(QFile::resize(run.tmp.path() + QStringLiteral("/Action0.Fil"), size));
    run.open();
    WorkArea1& w = *run.area;
    run.fakes.prompts.expect(
        PromptIcon::Critical, OpenTitle,
        QStringLiteral("Action0.Fil is too large for this program (over 64 MB) and was not "
                       "opened. The file was left as it was."));
    openActionTaken(run);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(QFileInfo(run.tmp.path() + QStringLiteral("/Action0.Fil")).size(), size);
}

void TestWorkAreaDataSafety::documentThatIsNotAFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a link to a file elsewhere") << "link";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a pipe") << "pipe";
}

void TestWorkAreaDataSafety::documentThatIsNotAFile()
{
    QFETCH(QString, what);
    QTemporaryDir elsewhere;
    // The target sits outside run.tmp, so the test can check afterwards that it was neither read
    // into the box nor overwritten.
    const QString outside = elsewhere.filePath(QStringLiteral("Private.rtf"));
    {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 not the program's}");
    }
    WorkAreaRun run;
    const QString path = run.tmp.path() + QStringLiteral("/Action0.Fil");
    // "link" and "zero" put symlinks at the document's path; "pipe" puts a FIFO there with mode
    // 0600.
    if (what == u"link")
        QVERIFY(QFile::link(outside, path));
    else if (what == u"zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    run.open();
    WorkArea1& w = *run.area;

    // Not read: neither the file elsewhere, nor an endless device, nor a pipe that would
    // wait for ever.
    run.fakes.prompts.expect(PromptIcon::Critical, OpenTitle,
                             QStringLiteral("Could not read Action0.Fil. It is not a file this program can "
                                            "open; it was left as it was."));
    openActionTaken(run);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QString());

    // Nor written over: the empty box holds no document, takes no typing, and Save
    // leaves the name as it was.
    QVERIFY(w.Rtext3->locked());
    // Typing into the locked box adds nothing and sets no dirty flag, so the Save that follows has
    // nothing to write.
    QTest::keyClicks(w.Rtext3, QStringLiteral("typed"));
    QCOMPARE(w.Rtext3->text(), QString());
    QCOMPARE(w.state().DirtyFlag, 0);
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QFile f(outside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("{\\rtf1 not the program's}"));
    // The symlinks must still be links after Save, showing that they were not replaced by a
    // written file; the FIFO is not a link.
    QCOMPARE(QFileInfo(path).isSymLink(), what != u"pipe");
    QVERIFY(!run.tmp.files().join(u' ').contains(QStringLiteral("Action0.Fil.")));
}

// A plan too large to open is neither replaced by the template nor saved over by the
// empty box.
void TestWorkAreaDataSafety::recoveryPlanTooLargeToOpen()
{
    WorkAreaRun run;
    run.tmp.put("DRPln1.Fil", "{\\rtf1 our plan}");
    // Misc60.Fl1 is present, so a template is available to load, yet the plan that failed to open
    // must not be replaced by it.
    run.tmp.put("Misc60.Fl1", "{\\rtf1 Sample plan for a larger organization}");
    const qint64 size = qint64(65) * 1024 * 1024;
    QVERIFY(QFile::resize(run.tmp.path() + QStringLiteral("/DRPln1.Fil"), size));
    run.open();
    WorkArea1& w = *run.area;
    run.fakes.prompts.expect(
        PromptIcon::Critical, OpenTitle,
        QStringLiteral("DRPln1.Fil is too large for this program (over 64 MB) and was not "
                       "opened. The file was left as it was."));
    press(run, 8);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.Rtext3->text(), QString());
    QVERIFY(w.Rtext3->locked());
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(w.state().DirtyFlag, 0);
    QCOMPARE(QFileInfo(run.tmp.path() + QStringLiteral("/DRPln1.Fil")).size(), size);
    // The first 16 bytes are the plan's original content; the resize only padded the rest.
    QCOMPARE(run.tmp.bytes("DRPln1.Fil").left(16), QByteArray("{\\rtf1 our plan}"));
}

// A document of thousands of paragraphs is shown from its first pages on and the rest
// follows while the user reads: none of it counts as an edit, and what the user types and
// saves meanwhile goes into the whole document.
void TestWorkAreaDataSafety::largeDocumentOpensAtOnce()
{
    WorkAreaRun run;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0 ";
    // Builds 6000 numbered paragraphs plus a last one, enough for the load to continue after the
    // box is first shown.
    for (int i = 0; i < 6000; ++i)
        rtf += "Threat " + QByteArray::number(i) + " reviewed with the practice.\\par\r\n";
    rtf += "Last paragraph}";
    run.tmp.put("Action0.Fil", rtf);
    run.open();
    WorkArea1& w = *run.area;
    openActionTaken(run);
    // Right after opening, loading() is still true and no edit is counted, yet the text already
    // ends with the last paragraph.
    QVERIFY(w.Rtext3->loading());
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY(w.Rtext3->text().endsWith(QStringLiteral("\nLast paragraph")));
    const int blocks = w.Rtext3->document()->blockCount();
    // Waits until the block count grows as the rest of the document is added.
    QTRY_VERIFY(w.Rtext3->document()->blockCount() > blocks);
    QCOMPARE(w.state().DirtyFlag, 0);

    w.Rtext3->setFocus();
    // The typed letter lands in front of the first paragraph, so the saved file holds "nThreat 0".
    // It also still holds paragraph 5999 and the last paragraph, which shows the save wrote the
    // whole document.
    QTest::keyClick(w.Rtext3, Qt::Key_N);
    QCOMPARE(w.state().DirtyFlag, 1);
    run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, QStringLiteral("File Has Been Saved/Updated!"));
    w.SSCommand6->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const QByteArray saved = run.tmp.bytes("Action0.Fil");
    QVERIFY(saved.contains("nThreat 0 reviewed"));
    QVERIFY(saved.contains("Threat 5999 reviewed with the practice.\\par"));
    QVERIFY(saved.contains("Last paragraph"));
    QCOMPARE(w.state().DirtyFlag, 0);
}

QTEST_MAIN(TestWorkAreaDataSafety)
#include "tst_workarea_datasafety.moc"
