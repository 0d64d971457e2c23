#include "support/TempProgramFolder.h"
#include "timeline/ToDoHistory.h"

#include <QtTest>

namespace {

const QString File = QStringLiteral("TODONAME.FIL");

// Builds the bytes a saved history should hold: each name in double quotes, converted to Latin-1
// and ended with CR LF. For example, {"Audit"} gives "Audit" in quotes followed by CR LF, and an
// empty list gives no bytes.
QByteArray listBytes(const QStringList& items)
{
    QByteArray out;
    for (const QString& item : items)
        out += '"' + item.toLatin1() + "\"\r\n";
    return out;
}

// Returns "Item 1" through "Item N" in order, so lists at and past the cap (1000, 1200) can be
// compared entry by entry; a count below 1 gives an empty list.
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Item %1").arg(i));
    return names;
}

} // namespace

// The item history: its file, its three comparisons and its limits.
class TestToDoHistory : public QObject
{
    Q_OBJECT
private slots:
    void comparisonRules_data();
    void comparisonRules();
    void loadTrimsAndKeepsEmptyNames();
    void deletingTheOnlyName();
    void theThousandNameLimit();
    void aLongFileLoadsItsFirstThousand();
    void aFailedWriteKeepsTheOldFile();
    void listOrderIgnoresCase();
};

void TestToDoHistory::comparisonRules_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result"); // present, new: "yes"/"no"; delete: what is left; complete: the name
    const QStringList audit{"audit"};
    QTest::newRow("presence: case and trailing blanks ignored") << audit << "present" << "AUDIT " << "yes";
    QTest::newRow("presence: leading blanks count") << QStringList{"Audit"} << "present" << " Audit" << "no";
    QTest::newRow("presence: stored trailing blanks ignored") << QStringList{"Audit  "} << "present" << "audit"
                                                              << "yes";
    // The entry row adds a name that is neither blanks only nor present already.
    QTest::newRow("new: an absent name") << audit << "new" << "Backup" << "yes";
    QTest::newRow("new: present under the presence rule") << audit << "new" << "Audit  " << "no";
    QTest::newRow("new: leading blanks make another name") << audit << "new" << " audit" << "yes";
    QTest::newRow("new: blanks only") << QStringList{"Audit"} << "new" << "   " << "no";
    // Only spaces count as blanks here, so a lone tab is accepted as a new name.
    QTest::newRow("new: a tab is not a blank") << audit << "new" << "\t" << "yes";
    QTest::newRow("deletion: blanks on both sides ignored") << QStringList{"Backup", "Audit"} << "delete"
                                                            << "  AUDIT " << "Backup";
    // "audit" and "Audit" both match "Audit" without regard to case; only the earlier one,
    // "audit", is removed, leaving "Audit|x".
    QTest::newRow("deletion: the first match only") << QStringList{"audit", "Audit", "x"} << "delete" << "Audit"
                                                    << "Audit|x";
    QTest::newRow("deletion: no match keeps all") << QStringList{"Audit"} << "delete" << "Audi" << "Audit";
    const QStringList three{"Security officer", "Backup tapes", "second audit"};
    // "sec" matches both "Security officer" and "second audit"; case is ignored in list order, so
    // "second" sorts before "security" ("o" before "u") and is returned.
    QTest::newRow("completion: first in list order") << three << "complete" << "sec" << "second audit";
    QTest::newRow("completion: leading blanks dropped") << three << "complete" << "   SECU" << "Security officer";
    QTest::newRow("completion: the list's first name too") << three << "complete" << "b" << "Backup tapes";
    QTest::newRow("completion: nothing matches") << three << "complete" << "x" << "";
}

void TestToDoHistory::comparisonRules()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, rule);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    ToDoHistory history;
    // Each append must succeed; these lists stay far below the cap.
    for (const QString& name : stored)
        QVERIFY(history.append(name));
    // Any rule other than the first three is a completion, and an empty result means nothing
    // matched.
    if (rule == u"present") {
        QCOMPARE(history.isPresent(typed) ? QStringLiteral("yes") : QStringLiteral("no"), result);
    } else if (rule == u"new") {
        QCOMPARE(history.takesName(typed) ? QStringLiteral("yes") : QStringLiteral("no"), result);
    } else if (rule == u"delete") {
        history.remove(typed);
        QCOMPARE(history.names().join(u'|'), result);
    } else {
        QCOMPARE(history.completion(typed), result);
    }
}

void TestToDoHistory::loadTrimsAndKeepsEmptyNames()
{
    TempProgramFolder tmp;
    // The first and third quoted names are trimmed on both sides, the empty quoted line stays as
    // an empty name, and the unquoted line is read as it stands.
    tmp.put(File, "\"  Audit logs \"\r\n\"\"\r\n\" Audit\"\r\nBackup tapes\r\n");
    ToDoHistory history;
    history.load(tmp.folder());
    QCOMPARE(history.names(), (QStringList{"Audit logs", "", "Audit", "Backup tapes"}));
    // The empty name sorts ahead of every other name.
    QCOMPARE(history.listOrder(), (QStringList{"", "Audit", "Audit logs", "Backup tapes"}));
    // The slots as the Action Area holds them.
    const QStringList all = history.toSlots();
    // Slot 0 stays empty and names start at slot 1; the slots after the last name are empty up to
    // slot 1000.
    QCOMPARE(all.size(), 1001);
    QCOMPARE(all.mid(0, 5), (QStringList{"", "Audit logs", "", "Audit", "Backup tapes"}));
    QCOMPARE(all.at(1000), QString());

    // Written back as the names stand.
    QVERIFY(history.append(QStringLiteral(" Audit  ")));
    QVERIFY(history.save(tmp.folder()).ok());
    QCOMPARE(tmp.bytes(File), listBytes({"Audit logs", "", "Audit", "Backup tapes", " Audit  "}));

    ToDoHistory missing;
    // With no file in the folder, loading leaves no names.
    missing.load(TempProgramFolder().folder());
    QCOMPARE(missing.count(), 0);
}

void TestToDoHistory::deletingTheOnlyName()
{
    TempProgramFolder tmp;
    ToDoHistory history;
    QVERIFY(history.append(QStringLiteral("Audit")));
    QVERIFY(history.remove(QStringLiteral("audit")));
    QVERIFY(history.save(tmp.folder()).ok());
    // Deleting the only name leaves one empty entry in its place, so count stays 1 and the file is
    // not left empty.
    QCOMPARE(tmp.bytes(File), hexBytes("22 22 0D 0A"));
    QCOMPARE(history.count(), 1);

    // The empty entry is read back and gives its place to the next name.
    history.load(tmp.folder());
    QCOMPARE(history.names(), QStringList{QString()});
    // The appended name takes the empty entry's place, so only "Backup tapes" is written.
    QVERIFY(history.append(QStringLiteral("Backup tapes")));
    QVERIFY(history.save(tmp.folder()).ok());
    QCOMPARE(tmp.bytes(File), listBytes({"Backup tapes"}));
    QCOMPARE(history.listOrder(), QStringList{"Backup tapes"});
}

void TestToDoHistory::theThousandNameLimit()
{
    TempProgramFolder tmp;
    ToDoHistory history;
    for (const QString& name : numbered(1000))
        QVERIFY(history.append(name));
    // The 1001st append returns false and does not store the name.
    QVERIFY(!history.append(QStringLiteral("One too many")));
    QCOMPARE(history.count(), 1000);
    QVERIFY(!history.isPresent(QStringLiteral("One too many")));
    QVERIFY(history.save(tmp.folder()).ok());
    QCOMPARE(tmp.bytes(File), listBytes(numbered(1000)));
    // Room again after a deletion.
    QVERIFY(history.remove(QStringLiteral("Item 1")));
    QVERIFY(history.append(QStringLiteral("One too many")));
    QCOMPARE(history.names().last(), QStringLiteral("One too many"));
}

void TestToDoHistory::aLongFileLoadsItsFirstThousand()
{
    TempProgramFolder tmp;
    // Loading keeps only the first 1000 of the 1200 lines, and saving rewrites the file with just
    // those.
    tmp.put(File, listBytes(numbered(1200)));
    ToDoHistory history;
    history.load(tmp.folder());
    QCOMPARE(history.names(), numbered(1000));
    QVERIFY(history.save(tmp.folder()).ok());
    QCOMPARE(tmp.bytes(File), listBytes(numbered(1000)));
}

void TestToDoHistory::aFailedWriteKeepsTheOldFile()
{
    TempProgramFolder tmp;
    tmp.put(File, listBytes({"Audit"}));
    // The fault applies to every file name, so each write fails.
    tmp.folder().setWriteFault([](const QString&) { return true; });
    ToDoHistory history;
    history.load(tmp.folder());
    QVERIFY(history.append(QStringLiteral("Backup tapes")));
    const WriteResult result = history.save(tmp.folder());
    QCOMPARE(result.status, WriteResult::IoError);
    QCOMPARE(tmp.bytes(File), listBytes({"Audit"}));
    // The names in hand are kept for the next save.
    QCOMPARE(history.names(), (QStringList{"Audit", "Backup tapes"}));
}

void TestToDoHistory::listOrderIgnoresCase()
{
    ToDoHistory history;
    for (const char* name : {"banana", "Zed", "apple", "Cherry", " leading"})
        history.append(QString::fromLatin1(name));
    // Sorting ignores case, so "Cherry" sits between "banana" and "Zed"; the leading space sorts
    // before any letter.
    QCOMPARE(history.listOrder(), (QStringList{" leading", "apple", "banana", "Cherry", "Zed"}));
}

QTEST_GUILESS_MAIN(TestToDoHistory)
#include "tst_todohistory.moc"
