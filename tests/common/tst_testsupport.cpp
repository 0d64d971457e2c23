/*
 * Tests the harness itself: ScriptedPrompts answers message and input prompts from a queue of
 * expectations and records a problem for any prompt that does not match, TempProgramFolder removes
 * its tree when destroyed, and the screen has a fixed size. verifyDone is the closing check; it
 * fails on a recorded problem or an expectation still queued, and fills in the reason when given a
 * string.
 */
#include "support/FakeSeams.h"
#include "support/RemoveTree.h"
#include "support/TempProgramFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The harness itself: the scripted prompts must catch what a test did not expect, and
// the test screen must be the one the program's size check needs.
class TestTestSupport : public QObject
{
    Q_OBJECT
private slots:
    void scriptedPromptsAnswerInOrder();
    void unexpectedPromptIsAProblem();
    void leftoverPromptIsAProblem();
    void wrongTextIsAProblem();
    void offscreenScreenIs1024By768();
    void temporaryFoldersGoWhateverTheyHold();
};

void TestTestSupport::scriptedPromptsAnswerInOrder()
{
    // Expectations are matched in the order added; expectContaining matches the title and a piece
    // of the text, and expectInput answers an input prompt with the given string.
    ScriptedPrompts p;
    p.expect(PromptIcon::Question, "Exit", "Exit Kestrune?", PromptAnswer::No)
        .expectContaining("Save Changes?", "before next", PromptAnswer::Yes)
        .expectInput("Title", QStringLiteral("typed"));
    QCOMPARE(p.message({PromptIcon::Question, "Exit", "Exit Kestrune?", PromptButtons::YesNoCancel, 1}),
             PromptAnswer::No);
    QCOMPARE(p.message({PromptIcon::Question, "Save Changes?", "Save changes/entries before next action?",
                        PromptButtons::YesNo, 1}),
             PromptAnswer::Yes);
    QCOMPARE(p.input("Title", "Enter a title", ""), std::optional<QString>("typed"));
    QString why;
    QVERIFY2(p.verifyDone(&why), qPrintable(why));
}

void TestTestSupport::unexpectedPromptIsAProblem()
{
    ScriptedPrompts p;
    // With nothing queued the prompt is answered Cancel, and one problem naming its text is
    // recorded.
    QCOMPARE(p.message({PromptIcon::Information, "Saved", "File Has Been Saved/Updated!", PromptButtons::Ok, 1}),
             PromptAnswer::Cancel);
    QCOMPARE(p.problems().size(), 1);
    QVERIFY(p.problems().first().contains("File Has Been Saved/Updated!"));
    QVERIFY(!p.verifyDone());
}

void TestTestSupport::leftoverPromptIsAProblem()
{
    ScriptedPrompts p;
    // Queued but never asked for, so verifyDone fails with a reason saying it never came.
    p.expect("Exit", "Exit Kestrune?");
    QString why;
    QVERIFY(!p.verifyDone(&why));
    QVERIFY(why.contains("never came"));
}

void TestTestSupport::wrongTextIsAProblem()
{
    ScriptedPrompts p;
    p.expect(PromptIcon::Critical, "Color Conflict", "Selected Color would cause a conflict");
    p.message({PromptIcon::Critical, "Color Conflict", "Something else", PromptButtons::Ok, 1});
    QVERIFY(!p.verifyDone());
    p.expect(PromptIcon::Critical, "T", "x");
    // The same title and text under another icon is still a mismatch, so the icon is compared too.
    p.message({PromptIcon::Information, "T", "x", PromptButtons::Ok, 1});
    QVERIFY(!p.verifyDone());
}

void TestTestSupport::offscreenScreenIs1024By768()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    QVERIFY(s);
    QCOMPARE(s->geometry().size(), QSize(1024, 768));
    // Compared rounded, so a value from 95.5 up to below 96.5 passes.
    QCOMPARE(qRound(s->logicalDotsPerInch()), 96);
}

// A test that leaves a name which is not UTF-8, a folder without rights or a link behind
// still leaves nothing in the temporary folder; a link is removed, not followed.
void TestTestSupport::temporaryFoldersGoWhateverTheyHold()
{
    // A file in a separate folder that the link made below points to; its surviving the cleanup
    // shows the link was removed, not followed.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QByteArray kept = QFile::encodeName(outside.filePath(QStringLiteral("kept.Fil")));
    QVERIFY(QFile(QString::fromLocal8Bit(kept)).open(QIODevice::WriteOnly));

    QString made;
    {
        // The block makes tmp's destructor run before the checks that the folder is gone.
        TempProgramFolder tmp;
        QVERIFY(tmp.isValid());
        made = tmp.path();
        const QByteArray root = QFile::encodeName(made);
        // Names are built as raw bytes, not through QString, so bytes that are not UTF-8 reach the
        // file system unchanged.
        QVERIFY(mkdir(root + "/.restore-staging-\xe9t\xe9", 0700) == 0);
        for (const QByteArray& name :
             {QByteArray("/Action\xff.Fil"), QByteArray("/.restore-staging-\xe9t\xe9/R\xe9sum\xe9.Fil"),
              QByteArray("/.restore-staging-\xe9t\xe9/plain.Fil")}) {
            const int fd = open(root + name, O_CREAT | O_WRONLY | O_EXCL, 0600);
            QVERIFY2(fd >= 0, name.constData());
            close(fd);
        }
        QVERIFY(symlink(outside.path().toLocal8Bit().constData(), root + "/link\xe9") == 0);
        QVERIFY(mkdir(root + "/locked", 0700) == 0);
        QVERIFY(close(open(root + "/locked/inside", O_CREAT | O_WRONLY, 0600)) == 0);
        // Mode 0 takes every right off the folder, so the cleanup has to get past a folder it can
        // neither read nor enter.
        QVERIFY(chmod(root + "/locked", 0) == 0);
    }
    QVERIFY(!QFileInfo::exists(made));
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(kept)));
}

QTEST_MAIN(TestTestSupport)
#include "tst_testsupport.moc"
