/*
 * Checks BoxDocuments::boxSave, which takes an ActionAreaState and a second number and answers
 * which file Save may write, which confirmation to show and which status record applies when the
 * box is emptied. The state describes the current area, the document kind, the entry number, the
 * worksheet index and the document the box holds. Each data row fills the state, and the test
 * calls boxSave once with 42 as the second number. It then compares the returned file,
 * confirmation and status with the row, and also DocFileName, which boxSave may rename. Rows that
 * expect an empty file are refusals: another entry's document, no document, reference text, or a
 * worksheet not opened or outside the row.
 */
#include "documents/BoxDocuments.h"

#include <QtTest>

// What the Save command may write from the document box: never a file whose document
// the box does not hold.
class TestBoxDocuments : public QObject
{
    Q_OBJECT
private slots:
    void saveTarget_data();
    void saveTarget();
};

// Every row runs with SpecNumber 12, so entry documents come out as Policy12, Action12 or
// Comment12. namedAfter is DocFileName after the call, and rows that expect no status record carry
// -1 in emptiedStatus.
void TestBoxDocuments::saveTarget_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("worksheet");
    QTest::addColumn<QString>("docFile");
    QTest::addColumn<QString>("boxDocument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("namedAfter");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<int>("emptiedStatus");

    const QString saved = QStringLiteral("File Has Been Saved/Updated!");
    // The box holds policy12.fil in lower case. It is saved under the spelling Policy12.Fil, and
    // DocFileName moves from Action3.Fil to that name.
    QTest::newRow("policy of the entry") << 4 << 5 << 0 << "Action3.Fil"
                                         << "policy12.fil"
                                         << "Policy12.Fil"
                                         << "Policy12.Fil"
                                         << "Policies and Procedures/Plan Has Been Saved/Updated!" << -1;
    QTest::newRow("action taken") << 2 << 3 << 0 << ""
                                  << "Action12.Fil"
                                  << "Action12.Fil"
                                  << "Action12.Fil" << saved << -1;
    QTest::newRow("comments") << 6 << 4 << 0 << ""
                              << "Comment12.Fil"
                              << "Comment12.Fil"
                              << "Comment12.Fil" << saved << -1;
    // Nothing is saved, yet DocFileName is still renamed after entry 12 (Action12.Fil) from the
    // area and kind alone.
    QTest::newRow("box holds another entry's document") << 2 << 3 << 0 << ""
                                                        << "Action7.Fil"
                                                        << ""
                                                        << "Action12.Fil"
                                                        << "" << -1;
    // Kind 4 gives Comment12.Fil under area 3, just as it does under area 6 in the comments row.
    QTest::newRow("box holds no document") << 3 << 4 << 0 << ""
                                           << ""
                                           << ""
                                           << "Comment12.Fil"
                                           << "" << -1;
    // Kind 0 in an entry area is reference text: nothing is written, and DocFileName keeps its
    // value.
    QTest::newRow("reference text") << 2 << 0 << 0 << "Policy12.Fil"
                                    << "Policy12.Fil"
                                    << ""
                                    << "Policy12.Fil"
                                    << "" << -1;
    QTest::newRow("outside the entry areas") << 0 << 5 << 0 << "Policy12.Fil"
                                             << "Policy12.Fil"
                                             << ""
                                             << "Policy12.Fil"
                                             << "" << -1;
    // Worksheet saves keep the box's own spelling, so wksht4.fil stays lower case, unlike the
    // policy row. These two rows are the only ones that carry a status record.
    QTest::newRow("risk analysis worksheet") << 7 << 0 << 4 << "wksht4.fil"
                                             << "wksht4.fil"
                                             << "wksht4.fil"
                                             << "wksht4.fil"
                                             << "Risk Analysis Worksheet Has Been Saved/Updated!" << 52;
    QTest::newRow("other document") << 13 << 0 << 41 << "Wksht41.Fil"
                                    << "Wksht41.Fil"
                                    << "Wksht41.Fil"
                                    << "Wksht41.Fil"
                                    << "Other Document Has Been Saved/Updated!" << 89;
    // Area 7 while the box still holds Policy12.Fil rather than the worksheet's file counts as not
    // opened, so nothing is saved.
    QTest::newRow("worksheet not opened yet") << 7 << 0 << 4 << "Policy12.Fil"
                                              << "Policy12.Fil"
                                              << ""
                                              << "Policy12.Fil"
                                              << "" << -1;
    // With 42 passed to boxSave, index 41 saves in the other-document row, but index 42 is
    // refused.
    QTest::newRow("worksheet index outside the row") << 7 << 0 << 42 << "Wksht42.Fil"
                                                     << "Wksht42.Fil"
                                                     << ""
                                                     << "Wksht42.Fil"
                                                     << "" << -1;
    // The plan's confirmation, unlike the others, has no /Updated.
    QTest::newRow("plan") << 8 << 0 << 0 << "Policy12.Fil"
                          << "drpln1.fil"
                          << "DRPln1.Fil"
                          << "DRPln1.Fil"
                          << "Disaster Recovery Plan Has Been Saved!" << -1;
    QTest::newRow("plan that could not be opened") << 8 << 0 << 0 << "DRPln1.Fil"
                                                   << ""
                                                   << ""
                                                   << "DRPln1.Fil"
                                                   << "" << -1;
}

void TestBoxDocuments::saveTarget()
{
    QFETCH(int, area);
    QFETCH(int, docKind);
    QFETCH(int, worksheet);
    QFETCH(QString, docFile);
    QFETCH(QString, boxDocument);
    QFETCH(QString, file);
    QFETCH(QString, namedAfter);
    QFETCH(QString, confirmation);
    QFETCH(int, emptiedStatus);

    ActionAreaState state;
    state.CurrentArea = area;
    state.DocKind = docKind;
    state.SpecNumber = 12;
    state.WorksheetIndex = worksheet;
    state.DocFileName = docFile;
    state.BoxDocument = boxDocument;
    // state is handed to boxSave, which rewrites its DocFileName; namedAfter checks the new value.
    const BoxDocuments::BoxSave save = BoxDocuments::boxSave(state, 42);
    QCOMPARE(save.file, file);
    QCOMPARE(state.DocFileName, namedAfter);
    QCOMPARE(save.confirmation, confirmation);
    QCOMPARE(save.statusRecordWhenEmpty, emptiedStatus);
}

QTEST_GUILESS_MAIN(TestBoxDocuments)
#include "tst_boxdocuments.moc"
