/*
 * Tests the spelling correction dialog and the thesaurus window by clicking their buttons and
 * pressing keys through QTest, finding each button by its object name. The correction dialog is
 * built with the word, its suggestions and a help callback, and reports the user's choice
 * afterwards. The thesaurus test needs the installed en_US mythes thesaurus and fails with a
 * message without it.
 */
#include "platform/spelling/Thesaurus.h"
#include "spelling/ui/SpellCorrectionDialog.h"
#include "spelling/ui/ThesaurusDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The correction dialog and the thesaurus window, driven as a user would.
class TestSpellingDialogs : public QObject
{
    Q_OBJECT
private slots:
    void correctionButtons_data();
    void correctionButtons();
    void correctionHelpKeepsTheDialogOpen();
    void thesaurusPicksASynonym();
};

// Each row gives a button's object name, the action it must report and the Change To text after
// row 1 is picked; every row expects "teal", the second suggestion.
void TestSpellingDialogs::correctionButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("change") << "cmdChange" << int(CorrectionAction::Change) << "teal";
    QTest::newRow("change all") << "cmdChangeAll" << int(CorrectionAction::ChangeAll) << "teal";
    QTest::newRow("ignore") << "cmdIgnore" << int(CorrectionAction::Ignore) << "teal";
    QTest::newRow("ignore all") << "cmdIgnoreAll" << int(CorrectionAction::IgnoreAll) << "teal";
    QTest::newRow("add") << "cmdAdd" << int(CorrectionAction::Add) << "teal";
    QTest::newRow("cancel") << "cmdCancel" << int(CorrectionAction::Cancel) << "teal";
}

void TestSpellingDialogs::correctionButtons()
{
    QFETCH(QString, button);
    QFETCH(int, action);
    QFETCH(QString, replacement);
    SpellCorrectionDialog dialog(QStringLiteral("tael"), {QStringLiteral("tale"), QStringLiteral("teal")}, {});
    // The Change To box starts with the first suggestion, and picking a row copies that suggestion
    // into it.
    QCOMPARE(dialog.changeToBox()->text(), QStringLiteral("tale"));
    dialog.suggestionList()->setCurrentRow(1);
    QCOMPARE(dialog.changeToBox()->text(), replacement);
    auto* b = dialog.findChild<QPushButton*>(button);
    QVERIFY(b);
    // Every button must have an accessible name.
    QVERIFY(!b->accessibleName().isEmpty());
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(dialog.choice().action), action);
    // The replacement is only checked for the two actions that use one.
    if (action == int(CorrectionAction::Change) || action == int(CorrectionAction::ChangeAll))
        QCOMPARE(dialog.choice().replacement, replacement);
}

void TestSpellingDialogs::correctionHelpKeepsTheDialogOpen()
{
    int helps = 0;
    // With no suggestions the Change To box starts with the word itself.
    SpellCorrectionDialog dialog(QStringLiteral("zzq"), {}, [&helps] { ++helps; });
    dialog.show();
    QCOMPARE(dialog.changeToBox()->text(), QStringLiteral("zzq"));
    // Help runs the callback once and leaves the dialog open.
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    QCOMPARE(helps, 1);
    QVERIFY(dialog.isVisible());
    // Esc is Cancel.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(dialog.choice().action), int(CorrectionAction::Cancel));
}

void TestSpellingDialogs::thesaurusPicksASynonym()
{
    Thesaurus thesaurus;
    QVERIFY2(thesaurus.isLoaded(), "the en_US mythes thesaurus is not installed");
    // The capitalised "Plan" finds meanings; an unknown word finds none.
    const QList<ThesaurusMeaning> meanings = thesaurus.lookup(QStringLiteral("Plan"));
    QVERIFY(!meanings.isEmpty());
    QVERIFY(thesaurus.lookup(QStringLiteral("zzqxq")).isEmpty());

    ThesaurusDialog dialog(QStringLiteral("Plan"), meanings);
    // One row per meaning; choosing a synonym fills the Replace box, and Replace returns that
    // text.
    QCOMPARE(dialog.meaningList()->count(), meanings.size());
    QVERIFY(dialog.synonymList()->count() > 0);
    dialog.synonymList()->setCurrentRow(0);
    const QString first = dialog.synonymList()->item(0)->text();
    QCOMPARE(dialog.replaceBox()->text(), first);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdReplace")), Qt::LeftButton);
    QCOMPARE(dialog.replacement(), first);

    // Cancel leaves the replacement empty.
    ThesaurusDialog cancelled(QStringLiteral("Plan"), meanings);
    QTest::mouseClick(cancelled.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    QCOMPARE(cancelled.replacement(), QString());
}

// Needs a full application, since the dialogs are widgets.
QTEST_MAIN(TestSpellingDialogs)
#include "tst_spellingdialogs.moc"
