#include "WorkAreaRun.h"

#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "standards/SpecTable.h"
#include "support/DrawnScreens.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionButton>

// The Action Area as drawn at both display sizes: what each area shows stands clear of
// its neighbours and whole.
class TestWorkAreaLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void cleanup() { WorkAreaRun::flush(); }
    void buttonsStandApart_data();
    void buttonsStandApart();
    void viewOptionsAndLabelsShowWhole_data();
    void viewOptionsAndLabelsShowWhole();
    void statusBoxShowsEachTermWhole_data();
    void statusBoxShowsEachTermWhole();
    void panelsHideWhatLiesBeneath_data();
    void panelsHideWhatLiesBeneath();
    void buttonRowsCoverTheHeadingBeneath_data();
    void buttonRowsCoverTheHeadingBeneath();
    void panelControlsShowWholeAndApart_data();
    void panelControlsShowWholeAndApart();
    void plainControlsTakeTheProgramFont_data();
    void plainControlsTakeTheProgramFont();
    void viewOptionsStandClearOfTheFrameLine_data();
    void viewOptionsStandClearOfTheFrameLine();
};

namespace {

// Enters an area as a user does: the toolbar button, or for the hidden area 11 the
// menu item that opens the archive viewer.
void enter(WorkAreaRun& run, int area)
{
    run.expectEntryNotice(area);
    if (area == 11)
        run.area->mOArchiveV->trigger();
    else
        run.area->SSCommand11[area]->setValue(true);
    QCoreApplication::processEvents();
    QCOMPARE(run.area->state().CurrentArea, area);
}

void addSizesAndAreas()
{
    QTest::addColumn<int>("windowMode"); // 0 maximised, 9 the smaller display's size
    QTest::addColumn<int>("area");
    for (int windowMode : {0, 9}) {
        for (int area = 0; area <= 13; ++area) {
            if (area != 12) // the catalogue's own screen
                QTest::addRow("mode %d, area %d", windowMode, area) << windowMode << area;
        }
    }
}

// The panels the Action Area opens over its work, each from an area and by the menu item
// that opens it, at both display sizes.
void addPanels()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("panel");
    for (int windowMode : {0, 9}) {
        QTest::addRow("document print options, mode %d", windowMode) << windowMode << 2 << "mOPrint"
                                                                     << "SSPanel80";
        QTest::addRow("spreadsheet export, mode %d", windowMode) << windowMode << 1 << "mUExport"
                                                                 << "SSPanel7";
        QTest::addRow("grid background selector, mode %d", windowMode) << windowMode << 0 << "mOGrid"
                                                                       << "SSPanel9";
        QTest::addRow("button title editor, mode %d", windowMode) << windowMode << 7 << "mORATitle"
                                                                  << "SSPanel4";
    }
}

// Opens the Action Area, enters the area and opens the panel by its menu item; the print
// options open over an entry's document, as printing one needs.
QWidget* openPanel(WorkAreaRun& run, int area, const QString& item, const QString& panel)
{
    run.open();
    enter(run, area);
    if (area == 2) {
        QTest::mouseClick(run.area->SSCommand14[1], Qt::LeftButton);
        QTest::mouseClick(run.area->SSOption3, Qt::LeftButton);
    }
    run.find<QAction>(item)->trigger();
    QCoreApplication::processEvents();
    return run.find<QWidget>(panel);
}

} // namespace

void TestWorkAreaLayout::buttonsStandApart_data()
{
    addSizesAndAreas();
}

// Every command button the area shows (the screen tabs, the area toolbar, the area's own
// row and its commands), measured where it is drawn: no two overlap, and only the screen
// tabs, which stand edge to edge by design, touch.
void TestWorkAreaLayout::buttonsStandApart()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, area);
    WorkArea1& w = *run.area;

    QList<const SSCommand*> shown;
    for (const SSCommand* button : w.findChildren<SSCommand*>()) {
        if (button->isVisible())
            shown << button;
    }
    QVERIFY(shown.size() > 20);
    auto isTab = [&w](const SSCommand* b) {
        return std::find(w.SSCommand4.begin(), w.SSCommand4.end(), b) != w.SSCommand4.end();
    };
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        const QRect a = shownRect(shown[i], &w);
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect b = shownRect(shown[j], &w);
            const bool tabs = isTab(shown[i]) && isTab(shown[j]);
            // Grown by a pixel, a button meets any button it touches.
            if (a.intersects(b) || (!tabs && a.adjusted(-1, -1, 1, 1).intersects(b)))
                faults << QStringLiteral("%1 (%2) %3 %4 (%5)")
                              .arg(shown[i]->text(), QString::number(a.x()) + u',' + QString::number(a.y()),
                                   a.intersects(b) ? QStringLiteral("overlaps") : QStringLiteral("touches"),
                                   shown[j]->text(), QString::number(b.x()) + u',' + QString::number(b.y()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::viewOptionsAndLabelsShowWhole_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::newRow("full screen") << 0;
    QTest::newRow("smaller display") << 9;
}

// Above the document box of a specification area: each view option's caption fits the
// room its option leaves beside the round mark, in the option's own font; the labels hold
// the longest texts any entry gives them; and the labels, the two frames of options and
// the status box stand clear of each other.
void TestWorkAreaLayout::viewOptionsAndLabelsShowWhole()
{
    QFETCH(int, windowMode);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, 2);
    WorkArea1& w = *run.area;

    QStringList faults;
    for (const SSOption* option :
         {w.SSOption6, w.SSOption2, w.SSOption7, w.SSOption3, w.SSOption4, w.SSOption5}) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        QString shown = option->text();
        shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
        const int needed = option->fontMetrics().horizontalAdvance(shown);
        if (needed > room.width())
            faults
                << QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(shown).arg(needed).arg(room.width());
        if (!option->parentWidget()->rect().contains(option->geometry()))
            faults << QStringLiteral("\"%1\" is cut off by its frame").arg(shown);
    }
    for (int n = 0; n <= 46; ++n) {
        const SpecLabels texts = SpecTable::labels(n);
        const QList<QPair<const QLabel*, QString>> labels{
            {w.Label5, texts.standard}, {w.Label6, texts.section}, {w.Label7, texts.specification}};
        for (const auto& [label, text] : labels) {
            if (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
                faults << QStringLiteral("%1 cuts \"%2\"").arg(label->objectName(), text);
        }
    }
    const QList<const QWidget*> row{w.Label5, w.Label6, w.Label7, w.SSFrame2, w.SSFrame3, w.Label9, w.Combo1};
    for (int i = 0; i < row.size(); ++i) {
        QVERIFY(row[i]->isVisible());
        for (int j = i + 1; j < row.size(); ++j) {
            if (row[i]->geometry().intersects(row[j]->geometry()))
                faults << row[i]->objectName() + QStringLiteral(" overlaps ") + row[j]->objectName();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::statusBoxShowsEachTermWhole_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<int>("area"); // 2 current status, 7 compliance status, 13 document type
    for (int windowMode : {0, 9}) {
        for (int area : {2, 7, 13})
            QTest::addRow("mode %d, area %d", windowMode, area) << windowMode << area;
    }
}

// Whichever term of the area's list the user picks, the status box's field shows it
// whole in the box's own font.
void TestWorkAreaLayout::statusBoxShowsEachTermWhole()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, area);
    const QComboBox* box = run.area->Combo1;
    QVERIFY(box->count() > 3);
    // A line edit keeps two pixels clear on either side of its text.
    const int room = box->lineEdit()->contentsRect().width() - 4;
    QStringList faults;
    for (int i = 0; i < box->count(); ++i) {
        const int needed = box->lineEdit()->fontMetrics().horizontalAdvance(box->itemText(i));
        if (needed > room)
            faults << QStringLiteral("\"%1\" needs %2 pixels, has %3")
                          .arg(box->itemText(i))
                          .arg(needed)
                          .arg(room);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::panelsHideWhatLiesBeneath_data()
{
    addPanels();
}

// A panel the Action Area opens over its work is all the user sees where it lies: the
// window draws there exactly what the panel draws, nothing of the grid, rows or buttons
// beneath.
void TestWorkAreaLayout::panelsHideWhatLiesBeneath()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    QFETCH(QString, item);
    QFETCH(QString, panel);
    WorkAreaRun run(windowMode);
    WorkArea1& w = *run.area;
    QWidget* shown = openPanel(run, area, item, panel);
    QVERIFY(shown && shown->isVisible());

    // Where it lies on the work surface: a panel the design makes taller than the window
    // ends at the surface's edge.
    const QRect covered = shownRect(shown, &w) & shownRect(shown->parentWidget(), &w);
    QVERIFY(covered.width() > 300 && covered.height() > 300);
    const QImage drawn = w.grab(covered).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage own = shown->grab(covered.translated(-shown->mapTo(&w, QPoint(0, 0))))
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), own.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != own.pixel(x, y);
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels of what lies beneath show through").arg(differing)));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::buttonRowsCoverTheHeadingBeneath_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QSize>("startSize"); // of the start screen, which mode 9 takes over
    QTest::addColumn<int>("before");      // an area that shows its heading in the strip
    QTest::addColumn<int>("area");        // an area that shows a button row there
    const struct
    {
        const char* name;
        int mode;
        QSize size;
    } displays[] = {{"full screen", 0, {}}, {"smaller display", 9, {}}, {"large window", 9, {1280, 1000}}};
    const int pairs[][2] = {{9, 7}, {10, 13}, {8, 2}};
    for (const auto& d : displays) {
        for (const auto& p : pairs)
            QTest::addRow("%s, %d then %d", d.name, p[0], p[1]) << d.mode << d.size << p[0] << p[1];
    }
}

// The strip under the toolbar keeps the heading of an area without a button row as its
// caption; the button row of the next area covers it whole, so not a letter of it stands
// between the buttons: the strip draws just what it draws with no heading at all.
void TestWorkAreaLayout::buttonRowsCoverTheHeadingBeneath()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    QFETCH(int, before);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    if (startSize.isValid()) {
        run.start.resize(startSize);
        run.fakes.screen.size = startSize.expandedTo({1024, 768});
    }
    run.open();
    enter(run, before);
    WorkArea1& w = *run.area;
    SSPanel* strip = w.SSPanel3[2];
    const QString heading = strip->caption();
    QVERIFY(!heading.isEmpty());
    enter(run, area);
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->caption(), heading);

    const QRect place = shownRect(strip, &w);
    const QImage drawn = w.grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
    strip->setCaption(QString());
    QCoreApplication::processEvents();
    const QImage bare = w.grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), bare.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != bare.pixel(x, y);
    }
    QVERIFY2(differing == 0,
             qPrintable(
                 QStringLiteral("%1 pixels of \"%2\" show between the buttons").arg(differing).arg(heading)));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

namespace {

// A caption as drawn: "&&" is one ampersand, a single "&" marks the access key.
QString shownCaption(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// The caption of a label, a button, a check or option box that its control cuts off, in
// the control's own font: null when it shows whole.
QString cutCaption(const QWidget* control)
{
    QString text;
    QRect room;
    int flags = 0;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
        room = label->contentsRect();
        flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
               button && !button->inherits("QCheckBox") && !button->inherits("QRadioButton")) {
        // Inside the button's frame; the 3-D button wraps a caption too wide for one
        // line at its blanks.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        text = shownCaption(button->text());
        room = button->rect().adjusted(frame, frame, -frame, -frame);
        flags = Qt::TextWordWrap;
    } else if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {
        QStyleOptionButton style;
        style.initFrom(box);
        style.text = box->text();
        text = shownCaption(box->text());
        const bool option = box->inherits("QRadioButton");
        room = box->style()->subElementRect(
            option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &style, box);
    }
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics = control->fontMetrics();
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, text);
    bool whole =
        needed.width() <= room.width() && needed.height() <= std::max(room.height(), metrics.height());
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        whole = whole && (!(flags & Qt::TextWordWrap) || metrics.horizontalAdvance(word) <= room.width());
    return whole ? QString() : text;
}

bool isLeafControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

} // namespace

void TestWorkAreaLayout::panelControlsShowWholeAndApart_data()
{
    addPanels();
}

// On each panel the Action Area opens, every caption shows whole in its control's font
// (a command button's on as many lines as it has room for), and no two of its controls
// overlap.
void TestWorkAreaLayout::panelControlsShowWholeAndApart()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    QFETCH(QString, item);
    QFETCH(QString, panel);
    WorkAreaRun run(windowMode);
    WorkArea1& w = *run.area;
    QWidget* shown = openPanel(run, area, item, panel);
    QVERIFY(shown && shown->isVisible());

    QList<const QWidget*> controls;
    for (const QWidget* c : shown->findChildren<QWidget*>()) {
        if (c->isVisible() && isLeafControl(c) && !c->objectName().isEmpty() &&
            !c->objectName().startsWith(QLatin1String("qt_")))
            controls << c;
    }
    QVERIFY(controls.size() > 8);
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i) {
        if (const QString cut = cutCaption(controls[i]); !cut.isNull())
            faults << QStringLiteral("%1 cuts \"%2\"").arg(controls[i]->objectName(), cut);
        const QRect a = shownRect(controls[i], &w);
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            if (a.intersects(shownRect(controls[j], &w)))
                faults << controls[i]->objectName() + QStringLiteral(" overlaps ") +
                              controls[j]->objectName();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::plainControlsTakeTheProgramFont_data()
{
    addSizesAndAreas();
}

// A control given no font of its own, nor by anything it stands in, is drawn in the
// program's font (8.25-point MS Sans Serif, drawn by Liberation Sans), never in the
// machine's default: the tests' own fonts make that default a monospaced face, so a
// control that takes it also cuts its caption.
void TestWorkAreaLayout::plainControlsTakeTheProgramFont()
{
    QFETCH(int, windowMode);
    QFETCH(int, area);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, area);
    WorkArea1& w = *run.area;

    QStringList faults;
    int plain = 0;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow())
            continue;
        if (givenAFont(c))
            continue;
        ++plain;
        if (const QString fault = programFontFault(c); !fault.isEmpty())
            faults << fault;
        if (const QString cut = cutCaption(c); !cut.isNull())
            faults << QStringLiteral("%1 cuts \"%2\"").arg(c->objectName(), cut);
    }
    QVERIFY(plain > 0);
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaLayout::viewOptionsStandClearOfTheFrameLine_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QString>("caption");
    for (int windowMode : {0, 9}) {
        for (const char* caption : {"References", "Actions"})
            QTest::addRow("mode %d, %s", windowMode, caption) << windowMode << QString::fromLatin1(caption);
    }
}

// The frames of view options, as drawn: between the frame's top line and the first
// option's mark lie rows of nothing but the frame, at the smaller display (the design's
// scale, where the options stand highest) as at the full one.
void TestWorkAreaLayout::viewOptionsStandClearOfTheFrameLine()
{
    QFETCH(int, windowMode);
    QFETCH(QString, caption);
    WorkAreaRun run(windowMode);
    run.open();
    enter(run, 2);
    SSFrame* frame = nullptr;
    for (SSFrame* f : run.area->findChildren<SSFrame*>()) {
        if (f->caption() == caption && f->isVisible())
            frame = f;
    }
    QVERIFY(frame);
    QList<SSOption*> options = frame->findChildren<SSOption*>();
    QCOMPARE(options.size(), 3);
    std::sort(options.begin(), options.end(),
              [](const SSOption* a, const SSOption* b) { return a->y() < b->y(); });
    SSOption* first = options.first();

    const QImage drawn = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (SSOption* option : options)
        option->hide();
    const QImage bare = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), bare.size());

    // The top line: the first row the bare frame draws, right of its caption.
    const int x = frame->width() - 20;
    int line = 0;
    while (line < bare.height() && bare.pixel(x, line) == bare.pixel(x, 0))
        ++line;
    QVERIFY2(line > 0 && line < bare.height() / 2, qPrintable(QString::number(line)));
    // The first row the options add to it.
    auto optionsDrawOn = [&](int row) {
        for (int col = first->x(); col < first->x() + first->width(); ++col) {
            if (drawn.pixel(col, row) != bare.pixel(col, row))
                return true;
        }
        return false;
    };
    int mark = 0;
    while (mark < drawn.height() && !optionsDrawOn(mark))
        ++mark;
    const int gap = mark - line - 1;
    QVERIFY2(gap >= 8, qPrintable(QStringLiteral("\"%1\" is drawn %2 rows under the line at row %3")
                                      .arg(first->text())
                                      .arg(gap)
                                      .arg(line)));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaLayout)
#include "tst_workarea_layout.moc"
