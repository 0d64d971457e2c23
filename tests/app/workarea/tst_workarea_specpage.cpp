// An entry's printed page on the print options panel and the print-all runs of the
// Options menu, driven through the Action Area's controls.

#include "WorkAreaRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSOption.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QDir>
#include <QProgressBar>

namespace {

QByteArray rtf(const char* body)
{
    return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "\\par}";
}

struct PageRun
{
    FakePrintService printer;
    std::unique_ptr<WorkAreaRun> run;

    PageRun()
    {
        run = std::make_unique<WorkAreaRun>();
        run->fakes.printer = &printer;
        run->seams = run->fakes.seams();
    }

    void open()
    {
        run->area = std::make_unique<WorkArea1>(run->tmp.folder(), run->seams, &run->start, [] {});
        run->open();
    }

    WorkArea1& w() { return *run->area; }
    PrintDocument& document() { return w().SSPanel80->VSP1->document(); }

    QString previewText()
    {
        QStringList pages;
        for (const PrintPage& page : document().pages()) {
            QStringList lines;
            for (const PrintItem& item : page.items)
                lines << item.plainText();
            pages << lines.join(QLatin1Char('\n'));
        }
        return pages.join(QStringLiteral("\n<page>\n"));
    }

    // The second Administrative Safeguards entry's Action Taken, with typed text, and
    // the panel opened over it.
    void openActionTaken(const QString& typed)
    {
        QTest::mouseClick(w().SSCommand11[2], Qt::LeftButton);
        QTest::mouseClick(w().SSCommand14[1], Qt::LeftButton);
        QTest::mouseClick(w().SSOption3, Qt::LeftButton);
        w().Rtext3->moveCursor(QTextCursor::End);
        QTest::keyClicks(w().Rtext3, typed);
        w().SSCommand5->setValue(true);
    }
};

} // namespace

class TestWorkAreaSpecPage : public QObject
{
    Q_OBJECT

private slots:
    void openerLoadsTheOtherDocuments();
    void refusalsUntickTheBox_data();
    void refusalsUntickTheBox();
    void overviewHasNoImplementationText();
    void printAllPolicies_data();
    void printAllPolicies();
};

void TestWorkAreaSpecPage::openerLoadsTheOtherDocuments()
{
    PageRun p;
    p.run->tmp.put(QStringLiteral("Comment1.Fil"), rtf("A stored note"));
    p.run->tmp.put(QStringLiteral("Policy1.Fil"), rtf("The stored policy"));
    p.run->tmp.put(QStringLiteral("Action1.Fil"), rtf("Saved action"));
    p.open();
    WorkArea1& w = p.w();
    p.openActionTaken(QStringLiteral(" typed now"));
    PrintOptionsPanel& panel = *w.SSPanel80;
    for (int i = 0; i < 6; ++i)
        QCOMPARE(panel.SSCheck80[i]->value(), i == 3);
    QVERIFY(w.RText1[5]->text().contains(QStringLiteral("A stored note")));
    QVERIFY(w.RText1[6]->text().contains(QStringLiteral("The stored policy")));
    // The preview is the document box until the first click.
    QVERIFY(!p.previewText().contains(QStringLiteral("Action Taken:")));
    QVERIFY(p.previewText().contains(QStringLiteral("typed now")));

    panel.SSCheck80[4]->setValue(true);
    const QString text = p.previewText();
    QVERIFY2(text.startsWith(QStringLiteral("Action Taken:\n \nSaved action typed now\n \nComments/Notes:\n \n"
                                            "A stored note")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("The stored policy")));
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaSpecPage::refusalsUntickTheBox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("comments missing") << 4 << "Comment1.Fil" << "missing"
                                      << "No Comments/Notes were found for " << "Comments/Notes";
    QTest::newRow("policy spaces only") << 5 << "Policy1.Fil" << "spaces"
                                        << "No Policies and Procedures/Plan were found for "
                                        << "Policies and Procedures";
    QTest::newRow("policy a folder") << 5 << "Policy1.Fil" << "folder"
                                     << "No Policies and Procedures/Plan were found for "
                                     << "Policies and Procedures";
}

void TestWorkAreaSpecPage::refusalsUntickTheBox()
{
    QFETCH(int, box);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, title);
    PageRun p;
    if (kind == QLatin1String("spaces"))
        p.run->tmp.put(file, rtf("    "));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(p.run->tmp.path()).mkdir(file));
    p.open();
    WorkArea1& w = p.w();
    p.openActionTaken(QStringLiteral("Done"));
    const QString name = w.SSCommand14[1]->toolTip();
    QVERIFY(!name.isEmpty());
    p.run->fakes.prompts.expect(PromptIcon::Exclamation, title, message + name + QStringLiteral("!"));
    w.SSPanel80->SSCheck80[box]->setValue(true);
    QVERIFY(!w.SSPanel80->SSCheck80[box]->value());
    QCOMPARE(HINFO1().SignalFlag, 0);
    QCOMPARE(p.run->problems(), QString());

    // The next click is handled: the action is printed under its heading.
    w.SSPanel80->SSCheck80[4 == box ? 5 : 4]->setValue(false);
    w.SSPanel80->SSCheck80[3]->setValue(false);
    w.SSPanel80->SSCheck80[3]->setValue(true);
    QVERIFY(p.previewText().startsWith(QStringLiteral("Action Taken:\n \nDone")));
}

void TestWorkAreaSpecPage::overviewHasNoImplementationText()
{
    PageRun p;
    p.open();
    WorkArea1& w = p.w();
    QTest::mouseClick(w.SSCommand11[5], Qt::LeftButton);
    QTest::mouseClick(w.SSCommand15[0], Qt::LeftButton);
    w.SSCommand5->setValue(true);
    QVERIFY(w.SSPanel80->isVisible());
    const QString name = w.SSCommand15[0]->toolTip();
    p.run->fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Implementation specification"),
                                QStringLiteral("No Implementation specification is available for ") + name +
                                    QStringLiteral("!"));
    w.SSPanel80->SSCheck80[0]->setValue(true);
    QVERIFY(!w.SSPanel80->SSCheck80[0]->value());
    QCOMPARE(p.run->problems(), QString());
}

void TestWorkAreaSpecPage::printAllPolicies_data()
{
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<int>("job");
    QTest::newRow("empty lines") << false << 11;
    QTest::newRow("page breaks") << true << 22;
}

void TestWorkAreaSpecPage::printAllPolicies()
{
    QFETCH(bool, breaks);
    QFETCH(int, job);
    PageRun p;
    for (int n : {0, 5, 46})
        p.run->tmp.put(QStringLiteral("Policy%1.Fil").arg(n), rtf(QByteArray("Policy " + QByteArray::number(n))));
    p.run->tmp.put(QStringLiteral("Policy7.Fil"), rtf("  "));
    p.open();
    WorkArea1& w = p.w();
    p.openActionTaken(QStringLiteral("Done"));
    QVERIFY(w.mOPrintAll->isVisible());
    QVERIFY(w.mOPrintAll->isEnabled());
    (breaks ? w.mOPrintAll1 : w.mOPrintAll)->trigger();
    QCOMPARE(w.state().PrintJob, job);
    for (SSCheck* box : w.SSPanel80->SSCheck80)
        QVERIFY(!box->value());
    QVERIFY(!w.SSPanel80->SSPanel6->isVisible());
    QCOMPARE(w.SSPanel80->ProgressBar1->value(), 46);
    const QString sep = breaks ? QStringLiteral("\n<page>\n") : QStringLiteral("\n \n");
    QCOMPARE(p.previewText().trimmed(),
             QStringLiteral("Policy 0") + sep + QStringLiteral("Policy 5") + sep + QStringLiteral("Policy 46"));
    QCOMPARE(p.document().page(0).margins, QMarginsF(750, 600, 650, 600));
    // A page setup re-runs the same run with the fixed margins.
    w.SSPanel80->RefreshPreview();
    QCOMPARE(w.state().PrintJob, job);
    QCOMPARE(p.document().PageCount(), breaks ? 3 : 1);
    // Closing hides the items again.
    w.SSPanel80->SSCommand80[2]->setValue(true);
    QVERIFY(!w.mOPrintAll->isVisible());
    QCOMPARE(w.state().PrintJob, 0);
    QCOMPARE(p.run->problems(), QString());
}

QTEST_MAIN(TestWorkAreaSpecPage)
#include "tst_workarea_specpage.moc"
