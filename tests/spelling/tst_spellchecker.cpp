/*
 * Tests the spell checker's check of a whole text, its change list, its custom dictionary file,
 * typing-time auto-correct, word splitting, the word list it accepts from the first start, and the
 * helpers for lookups and the font dialog. Most tests build a CheckerRun, which puts a
 * SpellChecker over a temporary program folder, a small fixed word list and a dialog that answers
 * from a script. CheckerRun writes each signal the checker emits as a line of text, so one list
 * comparison checks both the order of flags, resumes and endings and the numbers they carry. The
 * tests that use the system hunspell dictionary fail with a message when it is not installed.
 */
#include "platform/spelling/WordDictionary.h"
#include "spelling/AutoCorrectList.h"
#include "spelling/EditingAids.h"
#include "spelling/SpellChecker.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

namespace {

// The built-in list as the users know it, written out again (misspellings included).
const char* const ExpectedPairs =
"abbout=about; abotu=about; absecce=absence; accesories=accessories; accidant=accident; "
    "accross=across; acheive=achieve; acheived=achieved; adn=and; advanage=advantage; "
    "affraid=afraid; agian=again; agressive=aggressive; ahppen=happen; ahve=have; "
    "almsot=almost; alot=a lot; alway=always; amke=make; anbd=and; anual=annual; "
    "apparant=apparent; asthe=as the; atthe=at the; awya=away; bakc=back; becaus=because; "
    "begining=beginning; betwen=between; bve=be; certian=certain; chaneg=change; "
    "cheif=chief; chekc=check; circut=circuit; claer=clear; cliant=client; cna=can; "
    "completness=completeness; comtain=contain; conferance=conference; coudl=could; "
    "cpoy=copy; cxan=can; decison=decision; diaplay=display; divsion=division; doese=does; "
    "doign=doing; doller=dollar; drnik=drink; efel=feel; ehr=her; enought=enough; "
    "equippment=equipment; esle=else; especally=especially; excellant=excellent; "
    "excercise=exercise; excitment=excitement; exhcange=exchange; experiance=experience; "
    "eyt=yet; familair=familiar; familar=familiar; feild=field; feilds=fields; fidn=find; "
    "firts=first; fora=for a; forthe=for the; forwrds=forwards; freind=friend; frmo=from; "
    "furneral=funeral; fwe=few; gaurd=guard; gerat=great; geting=getting; gievn=given; "
    "gonig=going; goverment=government; grwo=grow; guidlines=guidelines; hadbeen=had been; "
    "haev=have; hasbeen=has been; hda=had; helpfull=helpful; hesaid=he said; hewas=he was; "
    "hge=he; hlep=help; hsa=has; hsi=his; hte=the; htey=they; htis=this; hvae=have; "
    "hwich=which; i=I; idae=idea; ihs=his; imediate=immediate; importent=important; "
    "inthe=in the; isthe=is the; itis=it is; jsut=just; judment=judgment; "
    "knowldge=knowledge; knwo=know; lastyear=last year; lenght=length; levle=level; "
    "liek=like; likly=likely; lisence=license; loev=love; maintenence=maintenance; "
    "makeing=making; managment=management; merchent=merchant; mesage=message; "
    "mispell=misspell; mkae=make; morgage=mortgage; mroe=more; mysefl=myself; myu=my; "
    "necesary=necessary; nkow=know; nver=never; nwo=now; obediant=obedient; "
    "ocasion=occasion; occured=occurred; ocur=occur; ohter=other; omre=more; oneof=one of; "
    "onepoint=one point; onthe=on the; onyl=only; orginized=organized; orginize=organize; "
    "otehr=other; otu=out; peice=piece; permanant=permanent; pleasent=pleasant; "
    "postition=position; pregnent=pregnant; puting=putting; pwoer=power; quesion=question; "
    "reccomend=recommend; recieve=receive; reccomend=recommend; religous=religious; "
    "reluctent=reluctant; remeber=remember; representives=representatives; "
    "resorces=resources; responce=response; restaraunt=restaurant; reveiw=review; "
    "rumers=rumors; rythm=rhythm; saidhe=said he; secratary=secretary; seh=she; "
    "sentance=sentence; shcool=school; shineing=shining; shiped=shipped; simalar=similar; "
    "similiar=similar; sincerly=sincerely; smae=same; smoe=some; sohw=show; "
    "somethign=something; speach=speech; statment=statement; stpo=stop; "
    "successfull=successful; sucess=success; sufficiant=sufficient; suprise=surprise; "
    "swiming=swimming; tahn=than; taht=that; tath=that; tecnical=technical; teh=the; "
    "tehy=they; termoil=turmoil; tghe=the; thansk=thanks; their are=there are; "
    "their is=there is; themself=themselves; theri=their; thesame=the same; thge=the; "
    "thigsn=things; thna=than; thne=then; thnig=thing; thsi=this; thsoe=those; thta=that; "
    "tihs=this; timne=time; tje=the; tjhe=the; tkae=take; tomorow=tomorrow; totaly=totally; "
    "tothe=to the; truely=truly; tryed=tried; unpleasently=unpleasantly; untill=until; "
    "vulnerible=vulnerable; waht=what; warrent=warrant; watn=want; wehn=when; werre=were; "
    "whcih=which; whta=what; wierd=weird; wihch=which; wiht=with; withe=with; woh=who; "
    "writting=writing; wtih=with; wya=way; yuo=you; yuor=your";

// A small word list, so that what is flagged is plain from the test.
class ListDictionary : public WordDictionary
{
public:
    // Words accepted as written; spell also accepts a word whose lower-case form is listed, so
    // "The" passes through "the", but "i" is rejected because only "I" is listed.
    QStringList words;
    // Counts calls to spell; it is mutable so the const override can increment it.
    mutable int lookups = 0;
    bool spell(const QString& word) const override
    {
        ++lookups;
        return words.contains(word) || words.contains(word.toLower());
    }
    // Every suggestion is the word plus "-fixed", so a suggestion that turns up in the text is
    // easy to trace back to this list.
    QStringList suggest(const QString& word) const override { return {word + QStringLiteral("-fixed")}; }
    // Always reports itself loaded, so the checker gets the list as a ready dictionary.
    bool isLoaded() const override { return true; }
};

// Answers the checker's dialog from a queue and keeps what it was shown.
class ScriptedCorrections : public CorrectionDialog
{
public:
    // Answers are taken from the front, one for each dialog shown.
    QList<CorrectionChoice> answers;
    // Each word the dialog was opened for, in order; tests compare it to see which words reached
    // the user and which were handled without asking.
    QStringList asked;
    // When set, every ask calls the help callback before it answers.
    bool pressHelp = false;
    // Set when the dialog opens with no answer left; tests expect it to stay empty, which catches
    // extra dialogs.
    QString problem;
    CorrectionChoice ask(const QString& word, const std::function<QStringList()>& suggestions,
                         const std::function<void()>& help) override
    {
        asked.append(word);
        // Help runs before the answer, so a "help" event falls between the word's flag and its
        // resume.
        if (pressHelp)
            help();
        // With the queue empty the answer is Cancel, which ends the check, so an unexpected word
        // stops the run instead of taking a later answer meant for another word.
        if (answers.isEmpty()) {
            problem = QStringLiteral("unexpected dialog for ") + word;
            return {CorrectionAction::Cancel, {}};
        }
        Q_UNUSED(suggestions);
        return answers.takeFirst();
    }
};

// Builds a single Change answer that takes the given UTF-8 text as the replacement.
CorrectionChoice change(const char* to)
{
    return {CorrectionAction::Change, QString::fromUtf8(to)};
}
CorrectionChoice changeAll(const char* to)
{
    return {CorrectionAction::ChangeAll, QString::fromUtf8(to)};
}
// Builds an answer with no replacement, for the actions that need none.
CorrectionChoice just(CorrectionAction a)
{
    return {a, {}};
}

// Holds one checker and everything it uses; tmp, fakes, dictionary and dialog are declared before
// checker, so they are built before it and destroyed after it.
struct CheckerRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    ListDictionary dictionary;
    ScriptedCorrections dialog;
    std::unique_ptr<SpellChecker> checker;
    // Log lines take the forms "flag start+length", "action code", "resume", "checked count",
    // "ended status" and "help".
    QStringList events;

    CheckerRun()
    {
        // The word list is set before make so the first checker sees it; "I" is listed only in
        // capitals.
        dictionary.words = QStringList{"the", "plan", "word", "is", "a", "and", "again", "review", "it's", "I"};
        make();
    }
    // Called again, it replaces the checker with a new one over the same folder, as a new start of
    // the program would; the old checker's connections end when it is destroyed.
    void make()
    {
        checker = std::make_unique<SpellChecker>(tmp.folder(), dictionary, &fakes.prompts);
        checker->setDialog(&dialog);
        QObject::connect(checker.get(), &SpellChecker::WordFlagged, [this] {
            // WordStart and WordLength are read when the signal fires, so each entry gives the
            // position of the word just flagged.
            events << QStringLiteral("flag %1+%2").arg(checker->WordStart).arg(checker->WordLength);
        });
        QObject::connect(checker.get(), &SpellChecker::CheckResumed, [this] { events << QStringLiteral("resume"); });
        QObject::connect(checker.get(), &SpellChecker::TextChecked,
                         [this] { events << QStringLiteral("checked %1").arg(checker->ChangeCount); });
        QObject::connect(checker.get(), &SpellChecker::DialogAction,
                         [this](int code) { events << QStringLiteral("action %1").arg(code); });
        QObject::connect(checker.get(), &SpellChecker::CheckEnded,
                         [this](int status) { events << QStringLiteral("ended %1").arg(status); });
        QObject::connect(checker.get(), &SpellChecker::HelpRequested, [this] { events << QStringLiteral("help"); });
    }
    void loadList()
    {
        // Adds every pair of the built-in table in table order; the table's strings are converted
        // as Latin-1.
        for (const AutoCorrectPair& p : AutoCorrectPairs)
            checker->AddAutoCorrect(QString::fromLatin1(p.from), QString::fromLatin1(p.to));
    }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestSpellChecker : public QObject
{
    Q_OBJECT
private slots:
    void builtInListIsHandedOverWhole();
    void changeListRefusesEmptyPairs();
    void scriptedCheck();
    void cancelKeepsEarlierCorrections();
    void changeListCorrectsFlaggedWordsWithoutAsking();
    void helpButtonRaisesHelpRequested();
    void customDictionaryPersists();
    void customDictionaryWriteFailureIsReported();
    void autoCorrectWhileTyping_data();
    void autoCorrectWhileTyping();
    void autoCorrectRepeatsTheSameFix();
    void wordsOfText_data();
    void wordsOfText();
    void systemDictionary();
    void programWordsFromTheFirstStart_data();
    void programWordsFromTheFirstStart();
    void programWordsInTheirForms_data();
    void programWordsInTheirForms();
    void lookupLength_data();
    void lookupLength();
    void fontDialogStartKeepsWhatItCannotRead();
};

// The expected text is split on "; " and the checker's words are lower-cased before the
// comparison, since the checker reports them in capitals.
void TestSpellChecker::builtInListIsHandedOverWhole()
{
    QStringList expected;
    for (const QString& pair : QString::fromLatin1(ExpectedPairs).split(QStringLiteral("; ")))
        expected.append(pair);
    // Checks the expected text itself first, so a broken split cannot pass as a match.
    QCOMPARE(expected.size(), 243);

    CheckerRun run;
    run.loadList();
    QCOMPARE(run.checker->changeListCount(), 243);
    QStringList got;
    for (int k = 0; k < run.checker->changeListCount(); ++k) {
        QVERIFY(!run.checker->ChangeListWord(k).isEmpty());
        QVERIFY(!run.checker->ChangeListReplacement(k).isEmpty());
        got.append(run.checker->ChangeListWord(k).toLower() + u'=' + run.checker->ChangeListReplacement(k));
    }
    QCOMPARE(got, expected);
    // The word is reported in capitals, the replacement as given.
    QCOMPARE(run.checker->ChangeListWord(0), QStringLiteral("ABBOUT"));
    // Index 242 is the last of the 243 pairs.
    QCOMPARE(run.checker->ChangeListReplacement(242), QStringLiteral("your"));
    // "reccomend" comes twice in the table, and both copies are kept at their own places, 156 and
    // 158, so the list keeps duplicates in the order they were added.
    QCOMPARE(run.checker->ChangeListWord(156), QStringLiteral("RECCOMEND"));
    QCOMPARE(run.checker->ChangeListWord(158), QStringLiteral("RECCOMEND"));
}

// An empty word, a word of blanks only and an empty replacement are each refused and leave the
// count at zero; a pair whose word equals its replacement is still taken.
void TestSpellChecker::changeListRefusesEmptyPairs()
{
    CheckerRun run;
    QVERIFY(!run.checker->AddAutoCorrect(QString(), QStringLiteral("x")));
    QVERIFY(!run.checker->AddAutoCorrect(QStringLiteral("  "), QStringLiteral("x")));
    QVERIFY(!run.checker->AddAutoCorrect(QStringLiteral("x"), QString()));
    QVERIFY(run.checker->AddAutoCorrect(QStringLiteral("TheEnd1"), QStringLiteral("TheEnd1")));
    QCOMPARE(run.checker->changeListCount(), 1);
    // Upper-casing keeps the digit: "TheEnd1" is stored as "THEEND1".
    QCOMPARE(run.checker->ChangeListWord(0), QStringLiteral("THEEND1"));
}

// The six answers match the flagged words in order: "Wrod" at 0, "zzq" at 10, "Tarnwick" at 19,
// "zzq" at 28, "xyy" at 32 and "yyx" at 36; "wrod" at 14 and 44 are changed by Change All without
// a dialog.
void TestSpellChecker::scriptedCheck()
{
    CheckerRun run;
    //                      0         1         2         3         4         5
    //                      0123456789012345678901234567890123456789012345678901234
    const QString text = QStringLiteral("Wrod plan zzq wrod Tarnwick\nzzq xyy yyx the wrod");
    run.dialog.answers = {changeAll("Word"), just(CorrectionAction::Ignore), just(CorrectionAction::Add),
                          just(CorrectionAction::IgnoreAll), change("yes"), just(CorrectionAction::Ignore)};
    run.checker->setSpellText(text);
    QCOMPARE(run.dialog.problem, QString());
    // Change All changed the later "wrod"s without asking; Ignore All passed the second
    // "zzq"; Ignore passes a word once only.
    QCOMPARE(run.dialog.asked, (QStringList{"Wrod", "zzq", "Tarnwick", "zzq", "xyy", "yyx"}));
    // The answer "Word" gives "Word" for "Wrod" and "word" for the lower-case "wrod"s, so each
    // replacement takes the case of the word it replaces.
    QCOMPARE(run.checker->SpellText(), QStringLiteral("Word plan zzq word Tarnwick\nzzq yes yyx the word"));
    // Four changes: "Wrod" at 0, "wrod" at 14, "xyy" at 32 and "wrod" at 44; ignoring and adding
    // do not count.
    QCOMPARE(run.checker->ChangeCount, 4);
    // Each dialog's flag is followed by one resume; "action 1" comes only after the Change All
    // answer, and the words changed without asking send no flag.
    QCOMPARE(run.events,
             (QStringList{"flag 0+4", "action 1", "resume", "flag 10+3", "resume", "flag 19+8", "resume",
                          "flag 28+3", "resume", "flag 32+3", "resume", "flag 36+3", "resume", "checked 4",
                          "ended 0"}));
    // The edits are against the text as it was, word by word.
    QCOMPARE(run.checker->edits().size(), 4);
    // The third edit is "xyy" at 32; the first two edits kept their lengths, so here the old and
    // new positions agree.
    QCOMPARE(run.checker->edits()[2].start, 32);
    QCOMPARE(run.checker->edits()[2].replacement, QStringLiteral("yes"));
    // Change All joined the change list for the rest of the load.
    QCOMPARE(run.checker->ChangeListWord(0), QStringLiteral("WROD"));
    // The replacement is kept in lower case even though the dialog answered "Word".
    QCOMPARE(run.checker->ChangeListReplacement(0), QStringLiteral("word"));
    QVERIFY(run.checker->isCustomWord(QStringLiteral("Tarnwick")));

    // A text without a flagged word changes nothing and opens no dialog.
    run.events.clear();
    // An empty text sends no signal at all, not even the end of the check.
    run.checker->setSpellText(QString());
    QVERIFY(run.events.isEmpty());
    // A text with no flagged word still ends with "checked 0" and "ended 0".
    run.checker->setSpellText(QStringLiteral("the plan"));
    QCOMPARE(run.checker->ChangeCount, 0);
    QCOMPARE(run.checker->SpellText(), QStringLiteral("the plan"));
    QCOMPARE(run.events, (QStringList{"checked 0", "ended 0"}));

    // A grid cell's text is only held when set; CheckNow checks it.
    run.events.clear();
    // In this mode setting the text sends nothing until CheckNow starts the check.
    run.checker->CheckMode = 1;
    run.checker->setSpellText(QStringLiteral("qqv plan"));
    QVERIFY(run.events.isEmpty());
    QCOMPARE(run.checker->SpellText(), QStringLiteral("qqv plan"));
    run.dialog.answers = {change("the")};
    run.checker->CheckNow();
    QCOMPARE(run.events, (QStringList{"flag 0+3", "resume", "checked 1", "ended 0"}));
    QCOMPARE(run.checker->SpellText(), QStringLiteral("the plan"));
}

// A plain Change fixes only the first "wrod"; Cancel at "zzq" stops the check, so the second
// "wrod" and "qqq" are never asked about, the first fix is kept and the end status is -1.
void TestSpellChecker::cancelKeepsEarlierCorrections()
{
    CheckerRun run;
    run.dialog.answers = {change("word"), just(CorrectionAction::Cancel)};
    run.checker->setSpellText(QStringLiteral("wrod zzq wrod qqq"));
    QCOMPARE(run.dialog.asked, (QStringList{"wrod", "zzq"}));
    QCOMPARE(run.checker->SpellText(), QStringLiteral("word zzq wrod qqq"));
    QCOMPARE(run.checker->ChangeCount, 1);
    QCOMPARE(run.events.last(), QStringLiteral("ended -1"));
    QVERIFY(!run.events.contains(QStringLiteral("action 1")));
}

// Five words are changed here: "Teh", "TEH", "teh", "withe" and "i"; the replacement follows the
// flagged word's case, as in "TEH" to "THE", and the comma and semicolon are not part of any word.
void TestSpellChecker::changeListCorrectsFlaggedWordsWithoutAsking()
{
    CheckerRun run;
    run.loadList();
    run.checker->setSpellText(QStringLiteral("Teh plan, TEH plan; teh withe i"));
    // "withe" is in the list but the word list knows no such word here either, so it is
    // changed too; a word the list accepts would never reach the change list.
    QVERIFY(run.dialog.asked.isEmpty());
    QCOMPARE(run.checker->SpellText(), QStringLiteral("The plan, THE plan; the with I"));
    QCOMPARE(run.checker->ChangeCount, 5);
}

// Ignore counts as no change, so the check ends with "checked 0".
void TestSpellChecker::helpButtonRaisesHelpRequested()
{
    CheckerRun run;
    run.dialog.pressHelp = true;
    run.dialog.answers = {just(CorrectionAction::Ignore)};
    run.checker->setSpellText(QStringLiteral("zzq"));
    QCOMPARE(run.events, (QStringList{"flag 0+3", "help", "resume", "checked 0", "ended 0"}));
}

// The second "Tarnwick" is already a custom word after the first Add, so it is not asked about;
// each added word is written as one line ending in CR LF, with "é" as the single byte E9.
void TestSpellChecker::customDictionaryPersists()
{
    CheckerRun run;
    run.dialog.answers = {just(CorrectionAction::Add), just(CorrectionAction::Add)};
    run.checker->setSpellText(QStringLiteral("Tarnwick Tarnwick caf\u00e9x"));
    QCOMPARE(run.dialog.asked, (QStringList{"Tarnwick", "caf\u00e9x"}));
    QCOMPARE(run.tmp.bytes(QStringLiteral("CustomDict1.dct")), QByteArray("Tarnwick\r\ncaf\xe9x\r\n"));

    // The next run of the program knows both words; the lower-case form of a capitalised
    // word does not count as the word.
    run.dialog.answers = {just(CorrectionAction::Ignore)};
    run.dialog.asked.clear();
    // The new checker reads the same folder's file, so the two added words pass and only
    // "TARNWICKX" is asked about.
    run.make();
    run.checker->setSpellText(QStringLiteral("Tarnwick caf\u00e9x TARNWICKX"));
    QCOMPARE(run.dialog.asked, (QStringList{"TARNWICKX"}));
}

// The older file is read by the rebuilt checker; then every write in the folder is made to fail.
void TestSpellChecker::customDictionaryWriteFailureIsReported()
{
    CheckerRun run;
    run.tmp.put(QStringLiteral("CustomDict1.dct"), "Older\r\n");
    run.make();
    run.tmp.folder().setWriteFault([](const QString&) { return true; });
    // The failed save must show a critical prompt titled "Spell Check" whose text names the file;
    // verifyDone reports whether that prompt was shown.
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Spell Check"), QStringLiteral("CustomDict1.dct"));
    run.dialog.answers = {just(CorrectionAction::Add)};
    run.checker->setSpellText(QStringLiteral("Newer Newer"));
    QString why;
    QVERIFY2(run.fakes.prompts.verifyDone(&why), qPrintable(why));
    // The file keeps only its old contents after the failed save.
    QCOMPARE(run.tmp.bytes(QStringLiteral("CustomDict1.dct")), QByteArray("Older\r\n"));
    // The word still counts for this run.
    QCOMPARE(run.dialog.asked, (QStringList{"Newer"}));
}

// Each row is the text typed so far and the text after applying the one edit autoCorrect returns,
// if any; "their  are" has two blanks and so does not match the pair "their are"; "xteh" is not
// corrected because only a whole word is matched; "plan " ends in a blank and gives nothing; "EHR"
// is accepted as a program word and stays, while "ehr" becomes "her".
void TestSpellChecker::autoCorrectWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("plain") << "we ran teh" << "we ran the";
    QTest::newRow("capital") << "Teh" << "The";
    QTest::newRow("capitals") << "see TEH" << "see THE";
    QTest::newRow("two words") << "so their are" << "so there are";
    QTest::newRow("one letter") << "and i" << "and I";
    QTest::newRow("blank in pair needs the blank") << "their  are" << "their  are";
    QTest::newRow("inside a longer word") << "xteh" << "xteh";
    QTest::newRow("right already") << "the" << "the";
    QTest::newRow("after punctuation") << "(adn" << "(and";
    QTest::newRow("nothing typed") << "plan " << "plan ";
    QTest::newRow("a lot") << "alot" << "a lot";
    QTest::newRow("the subject's abbreviation") << "the EHR" << "the EHR";
    QTest::newRow("the slip in small letters") << "to ehr" << "to her";
}

void TestSpellChecker::autoCorrectWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    CheckerRun run;
    run.loadList();
    QString text = typed;
    // The edit is given as start, length and replacement within the typed text, and is applied
    // here as the editor would apply it.
    if (const std::optional<SpellEdit> fix = run.checker->autoCorrect(typed))
        text.replace(fix->start, fix->length, fix->replacement);
    QCOMPARE(text, after);
}

// Auto-correct runs on every key: the thousandth call on a line finds what the first
// found, with nothing left over from the calls before it.
void TestSpellChecker::autoCorrectRepeatsTheSameFix()
{
    CheckerRun run;
    run.loadList();
    // Only "teh" at the end is fixed; "their are" earlier in the line is not, so the tests expect
    // autoCorrect to look only at the end of the text.
    const QString line = QStringLiteral("The review of the plan is done and their are three items left to teh");
    const std::optional<SpellEdit> first = run.checker->autoCorrect(line);
    QVERIFY(first.has_value());
    QCOMPARE(first->replacement, QStringLiteral("the"));
    for (int i = 0; i < 2000; ++i) {
        const std::optional<SpellEdit> fix = run.checker->autoCorrect(line);
        QVERIFY(fix.has_value());
        QCOMPARE(fix->start, first->start);
        QCOMPARE(fix->length, first->length);
        QCOMPARE(fix->replacement, first->replacement);
    }
}

// Apostrophes inside a word are kept and quotes around it dropped; a run that contains digits,
// such as "12b" or "R2D2", yields no word; accented letters count as letters; an empty text gives
// no words.
void TestSpellChecker::wordsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("apostrophes") << "it's 'quoted' rock'n'roll" << QStringList{"it's", "quoted", "rock'n'roll"};
    QTest::newRow("digits") << "room 12b and R2D2 x" << QStringList{"room", "and", "x"};
    QTest::newRow("punctuation") << "a,b.c;d\ne" << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("accents") << "caf\u00e9 na\u00efve" << QStringList{"caf\u00e9", "na\u00efve"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestSpellChecker::wordsOfText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList got;
    // Each word comes back as a start and length into the text, cut out here for the comparison.
    for (const TextWord& w : wordsOf(text))
        got.append(text.mid(w.start, w.length));
    QCOMPARE(got, words);
}

// The default constructor loads the installed en_US dictionary; the capitalised "Security" passes
// too.
void TestSpellChecker::systemDictionary()
{
    HunspellDictionary dictionary;
    QVERIFY2(dictionary.isLoaded(), "the en_US hunspell dictionary is not installed");
    QVERIFY(dictionary.spell(QStringLiteral("contingency")));
    QVERIFY(dictionary.spell(QStringLiteral("Security")));
    QVERIFY(!dictionary.spell(QStringLiteral("securty")));
    QVERIFY(dictionary.suggest(QStringLiteral("securty")).contains(QStringLiteral("security")));
    // With files that do not exist the dictionary is not loaded, rejects every word tried and
    // suggests nothing.
    HunspellDictionary missing(QStringLiteral("/nonexistent/x.aff"), QStringLiteral("/nonexistent/x.dic"));
    QVERIFY(!missing.isLoaded());
    QVERIFY(!missing.spell(QStringLiteral("the")));
    QVERIFY(missing.suggest(QStringLiteral("teh")).isEmpty());
}

// Each word gets its own row, named after the word.
void TestSpellChecker::programWordsFromTheFirstStart_data()
{
    // The subject's words the shipped documents and screens use, as they spell them.
    QTest::addColumn<QString>("word");
    for (const char* word :
         {"CFR",          "CMS",        "EHR",          "ePHI",          "HIPAA",         "HITECH",
          "HTTPS",        "LLC",        "NIST",         "PINs",          "PNG",           "RPO",
          "RPOs",         "RTO",        "RTOs",         "TLS",           "VPN",           "WEDI",
          "checksums",    "commenters", "cyberattack",  "cybersecurity", "disenrollment", "nonrepudiation",
          "reputational", "rulemaking", "sanitization", "unencrypted",   "useable",       "whistleblowers",
          "Kestrune",     "Brevalon"})
        QTest::newRow(word) << QString::fromLatin1(word);
}

void TestSpellChecker::programWordsFromTheFirstStart()
{
    QFETCH(QString, word);
    HunspellDictionary dictionary;
    QVERIFY2(dictionary.isLoaded(), "the en_US hunspell dictionary is not installed");
    // A word the main list knows would pass whatever the checker adds to it.
    QVERIFY(!dictionary.spell(word));

    TempProgramFolder tmp;
    FakeSeams fakes;
    ScriptedCorrections dialog;
    SpellChecker checker(tmp.folder(), dictionary, &fakes.prompts);
    checker.setDialog(&dialog);
    // The checker accepts the word before any text is checked and without a custom dictionary.
    QVERIFY(checker.isAccepted(word));
    dialog.answers = {just(CorrectionAction::Ignore)};
    // Only the misspelling after the word is asked about, once.
    checker.setSpellText(QStringLiteral("Staff ") + word + QStringLiteral(" trainnig"));
    QCOMPARE(dialog.asked, QStringList{QStringLiteral("trainnig")});
    QCOMPARE(dialog.problem, QString());
    // Known without a custom dictionary, and none is made.
    QVERIFY(!tmp.has(QStringLiteral("CustomDict1.dct")));
}

// Possessives with either apostrophe pass, even for a word the main list knows; the all-capitals
// form of a mixed-case word and the capitalised and all-capitals forms of a lower-case term pass;
// abbreviations in lower case or capitalised, other mixed cases, misspellings and a plural the
// documents do not use are refused.
void TestSpellChecker::programWordsInTheirForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("possessive") << QStringLiteral("HIPAA's") << true;
    QTest::newRow("possessive, typographic apostrophe") << QStringLiteral("NIST\u2019s") << true;
    QTest::newRow("possessive of a word the main list knows") << QStringLiteral("HHS\u2019s") << true;
    QTest::newRow("the program's name, possessive") << QStringLiteral("Kestrune's") << true;
    QTest::newRow("the other product's name, possessive") << QStringLiteral("Brevalon\u2019s") << true;
    QTest::newRow("in capitals") << QStringLiteral("EPHI") << true;
    QTest::newRow("a term capitalised") << QStringLiteral("Commenters") << true;
    QTest::newRow("a term in capitals") << QStringLiteral("RULEMAKING") << true;
    QTest::newRow("an abbreviation in small letters") << QStringLiteral("hipaa") << false;
    QTest::newRow("an abbreviation capitalised") << QStringLiteral("Hitech") << false;
    QTest::newRow("a mixed-case word otherwise") << QStringLiteral("Ephi") << false;
    QTest::newRow("misspelled") << QStringLiteral("HIPPA") << false;
    QTest::newRow("misspelled term") << QStringLiteral("nonrepudation") << false;
    QTest::newRow("plural not in the documents") << QStringLiteral("VPNs") << false;
}

void TestSpellChecker::programWordsInTheirForms()
{
    QFETCH(QString, word);
    QFETCH(bool, accepted);
    HunspellDictionary dictionary;
    QVERIFY2(dictionary.isLoaded(), "the en_US hunspell dictionary is not installed");
    TempProgramFolder tmp;
    // No prompts are given; only isAccepted is called, which writes nothing.
    SpellChecker checker(tmp.folder(), dictionary, nullptr);
    QCOMPARE(checker.isAccepted(word), accepted);
}

// Blanks, commas, colons, semicolons and periods are cut from the end only, so "plan :;.," gives 4
// and ", " gives 0; leading signs stay, giving 6 for " ,plan", and "!" stays, giving 5.
void TestSpellChecker::lookupLength_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("length");
    QTest::newRow("word, comma, blank") << "plan, " << 4;
    QTest::newRow("only comma and blank") << ", " << 0;
    QTest::newRow("all the signs") << "plan :;.," << 4;
    QTest::newRow("leading kept") << " ,plan" << 6;
    QTest::newRow("other signs stay") << "plan!" << 5;
}

void TestSpellChecker::lookupLength()
{
    QFETCH(QString, selection);
    QFETCH(int, length);
    QCOMPARE(::lookupLength(selection), length);
}

void TestSpellChecker::fontDialogStartKeepsWhatItCannotRead()
{
    FontChoice last;
    last.name = QStringLiteral("Arial");
    last.size = 14;
    last.bold = true;
    last.color = 0x0000FF;
    FontAttributes mixed;
    mixed.italic = true;
    mixed.bold = false;
    // The selection's italic and bold take the place of the last choice's values, bold true
    // becoming false; name, size and colour are not set in mixed and come from last.
    const FontChoice start = fontDialogStart(mixed, last);
    QCOMPARE(start.name, QStringLiteral("Arial"));
    QCOMPARE(start.size, 14.0);
    QCOMPARE(start.bold, false);
    QCOMPARE(start.italic, true);
    QCOMPARE(start.color, quint32(0x0000FF));
    // A size of 100 comes back as 72, and fontDialogSize turns 2 into 4 while leaving 11.5 as it
    // is.
    mixed.size = 100;
    QCOMPARE(fontDialogStart(mixed, last).size, 72.0);
    QCOMPARE(fontDialogSize(2), 4.0);
    QCOMPARE(fontDialogSize(11.5), 11.5);

    // Without a selection the box's font gives every attribute, and the colour is kept.
    QFont base(QStringLiteral("Times New Roman"));
    base.setPointSizeF(10.5);
    base.setItalic(true);
    base.setUnderline(true);
    // fontAttributesOf fills every attribute from the font, so bold false and strikethrough false
    // come from base and not from last's bold true.
    const FontChoice plain = fontDialogStart(fontAttributesOf(base), last);
    QCOMPARE(plain.name, QStringLiteral("Times New Roman"));
    QCOMPARE(plain.size, 10.5);
    QCOMPARE(plain.bold, false);
    QCOMPARE(plain.italic, true);
    QCOMPARE(plain.underline, true);
    QCOMPARE(plain.strikethru, false);
    QCOMPARE(plain.color, quint32(0x0000FF));
}

// Runs the tests without a widget application, since this file creates no widgets.
QTEST_GUILESS_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
