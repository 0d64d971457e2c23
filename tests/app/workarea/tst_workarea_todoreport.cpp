// The to-do report on the Action Area's print options panel: the refusal of a grid
// without items, the opener's font and panel, and the rebuilds from the report's boxes
// and "Printer &Font".

#include "TimelineRun.h"

#include "platform/printing/FakePrintService.h"
#include "platform/printing/PrintDocument.h"
#include "platform/printing/PrintPreview.h"
#include "platform/threed/SSCheck.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QtTest>

namespace {

const QString Title = QStringLiteral("Project Timeline/To Do List");
const QString AsOf = QStringLiteral("As of  March 05, 2021");

// The timeline on show with a fake printer in place before the window is made.
struct ReportRun : TimelineRun
{
    FakePrintService printer;

    explicit ReportRun(const QByteArray& file)
        : TimelineRun(file, QDate(2021, 3, 5))
    {
        area.reset();
        fakes.printer = &printer;
        seams = fakes.seams();
        area = std::make_unique<WorkArea1>(tmp.folder(), seams, &start, [this] { ++startActivations; });
        enter();
    }

    PrintDocument& document() { return w().SSPanel80->VSP1->document(); }

    QStringList texts()
    {
        QStringList out;
        for (const PrintPage& page : document().pages())
            for (const PrintItem& item : page.items)
                if (item.kind == PrintItem::Kind::Text)
                    out.append(item.text);
        return out;
    }
    int lineCount()
    {
        int n = 0;
        for (const PrintPage& page : document().pages())
            for (const PrintItem& item : page.items)
                n += item.kind == PrintItem::Kind::Line;
        return n;
    }
    const PrintItem* find(const QString& text)
    {
        for (const PrintPage& page : document().pages())
            for (const PrintItem& item : page.items)
                if (item.kind == PrintItem::Kind::Text && item.text == text)
                    return &item;
        return nullptr;
    }
};

} // namespace

class TestWorkAreaToDoReport : public QObject
{
    Q_OBJECT
private slots:
    // Dates without an item: the message, and the panel stays closed.
    void noEntries()
    {
        ReportRun run(timelineFile({"|03/10/2021||04/10/2021"}));
        run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Print"),
                                 QStringLiteral("There are currently No Entries to Print!"));
        run.w().SSCommand19[4]->setValue(true);
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        QVERIFY(run.w().SSPanel80->isHidden());
    }

    // The opener: the entry box's font through the printer, the report built with its
    // options frame shown; the boxes and "Printer &Font" rebuild it.
    void openAndRebuild()
    {
        ReportRun run(timelineFile({"Audit logs|03/10/2021||04/10/2021", "Train staff|||"}));
        WorkArea1& w = run.w();
        QFont entry(QStringLiteral("MS Sans Serif"));
        entry.setPointSize(8);
        entry.setBold(true);
        w.Text1[0]->setFont(entry);
        w.mOPrint->trigger();
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
        PrintOptionsPanel& panel = *w.SSPanel80;
        QVERIFY(panel.isVisible());
        QVERIFY(panel.SSFrame80[3]->isVisible());
        QCOMPARE(HINFO1().PrintFontName.toString(), QStringLiteral("Times New Roman"));
        QCOMPARE(HINFO1().PrintFontSize.toDouble(), 12.0);
        QCOMPARE(HINFO1().PrintFontBold.toBool(), true);
        QVERIFY(run.texts().contains(Title));
        QVERIFY(run.texts().contains(AsOf));
        QVERIFY(run.texts().contains(QStringLiteral("Audit logs")));
        QVERIFY(run.lineCount() > 0);

        panel.SSCheck81[1]->setValue(false);
        QCOMPARE(HINFO1().PrintNoGridLines, 1);
        QCOMPARE(run.lineCount(), 0);
        QVERIFY(run.texts().contains(AsOf));
        panel.SSCheck81[0]->setValue(false);
        QVERIFY(!run.texts().contains(AsOf));
        QVERIFY(run.texts().contains(Title));

        FontChoice bigger;
        bigger.name = QStringLiteral("Arial");
        bigger.size = 16;
        run.fakes.choosers.fontAnswers.append(bigger);
        panel.SSCommand80[0]->setValue(true);
        QVERIFY(run.find(Title));
        QCOMPARE(run.find(Title)->font.pointSizeF(), 18.0);
        QCOMPARE(run.find(Title)->font.family(), QStringLiteral("Arial"));
        QVERIFY(!run.texts().contains(AsOf));
    }
};

QTEST_MAIN(TestWorkAreaToDoReport)
#include "tst_workarea_todoreport.moc"
