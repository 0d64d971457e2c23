// The program's font dialog: it lists the program's faces under the names the screens
// show, opens on the name it is given, gives back what the user did not change as it was
// given and a new face under its shown name, keeps sizes within 4 to 72 points, draws its
// sample in the face the name stands for, and carries a text colour picked through the
// colour chooser.

#include "common/Seams.h"
#include "platform/services/FontColorDialog.h"
#include "support/DrawnScreens.h"
#include "support/FakeSeams.h"
#include "support/FontDialogRun.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

const QStringList ProgramFaces{"Arial", "Courier", "Courier New", "MS Sans Serif", "Times New Roman"};

QStringList listed(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The row the list shows chosen.
QString current(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

class TestFontColorDialog : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTheGivenName_data();
    void opensOnTheGivenName();
    void sizesWithinTheRange_data();
    void sizesWithinTheRange();
    void choiceUnderTheShownName();
    void keyboardOrderAndNames();
    void sampleDrawnInTheFaceTheNameStandsFor_data();
    void sampleDrawnInTheFaceTheNameStandsFor();
    void colourPickedOrKept_data();
    void colourPickedOrKept();
};

void TestFontColorDialog::opensOnTheGivenName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("opensOn");

    for (const QString& face : ProgramFaces)
        QTest::newRow(qPrintable(face)) << face << ProgramFaces << face;
    // The row of the face, the name as it was given.
    QTest::newRow("another case") << "times NEW roman" << ProgramFaces << "Times New Roman";
    // A document's own font, not one of the program's: listed in its place, so the dialog
    // opens on it and keeps it.
    // clang-format off
    QTest::newRow("installed face's own name")
        << "Liberation Serif"
        << QStringList{"Arial", "Courier", "Courier New", "Liberation Serif", "MS Sans Serif", "Times New Roman"}
        << "Liberation Serif";
    QTest::newRow("face of another machine")
        << "Tahoma"
        << QStringList{"Arial", "Courier", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman"}
        << "Tahoma";
    // clang-format on
    QTest::newRow("no name") << "" << ProgramFaces << "";
}

// Whatever the machine has installed, the dialog lists the program's faces, opens on the
// name given, and gives everything back unchanged when confirmed as it opened.
void TestFontColorDialog::opensOnTheGivenName()
{
    QFETCH(QString, given);
    QFETCH(QStringList, list);
    QFETCH(QString, opensOn);
    FakeChoosers colors;
    FontChoice initial;
    initial.name = given;
    initial.size = 12;
    initial.bold = true;
    initial.italic = true;
    initial.underline = true;
    initial.color = 0x0000C0;

    QStringList shown;
    QString row;
    QString style;
    bool opened = false;
    const std::optional<FontChoice> out = runFontDialog(
        initial,
        [&](FontColorDialog& dialog) {
            shown = listed(dialog.fontList());
            row = current(dialog.fontList());
            style = current(dialog.styleList());
            dialog.okButton()->click();
        },
        &opened);
    QVERIFY(opened);
    QCOMPARE(shown, list);
    QCOMPARE(row, opensOn);
    QCOMPARE(style, QStringLiteral("Bold Italic"));
    QVERIFY(out);
    QCOMPARE(out->name, given);
    QCOMPARE(out->size, 12.0);
    QVERIFY(out->bold && out->italic && out->underline && !out->strikethru);
    QCOMPARE(out->color, 0x0000C0u);

    // Cancelled, nothing comes back.
    QVERIFY(!runFontDialog(initial, [](FontColorDialog& dialog) { dialog.reject(); }));
}

void TestFontColorDialog::sizesWithinTheRange_data()
{
    QTest::addColumn<double>("given");
    QTest::addColumn<QString>("typed"); // empty: left as it opened
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("listRow");
    QTest::addColumn<bool>("confirmable");
    QTest::addColumn<double>("comesBack"); // when confirmable

    // clang-format off
    QTest::newRow("listed size") << 14.0 << "" << "14" << "14" << true << 14.0;
    QTest::newRow("size between the listed") << 8.25 << "" << "8.25" << "" << true << 8.25;
    QTest::newRow("given above the range") << 100.0 << "" << "72" << "72" << true << 72.0;
    QTest::newRow("given below the range") << 2.0 << "" << "4" << "" << true << 4.0;
    QTest::newRow("typed, listed") << 12.0 << "20" << "20" << "20" << true << 20.0;
    QTest::newRow("typed, between the listed") << 12.0 << "13.5" << "13.5" << "" << true << 13.5;
    QTest::newRow("typed, the least") << 12.0 << "4" << "4" << "" << true << 4.0;
    QTest::newRow("typed, above the range") << 12.0 << "73" << "73" << "" << false << 0.0;
    QTest::newRow("typed, below the range") << 12.0 << "3.5" << "3.5" << "" << false << 0.0;
    QTest::newRow("typed, not a number") << 12.0 << "big" << "big" << "" << false << 0.0;
    // clang-format on
}

void TestFontColorDialog::sizesWithinTheRange()
{
    QFETCH(double, given);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, listRow);
    QFETCH(bool, confirmable);
    QFETCH(double, comesBack);
    FakeChoosers colors;
    FontChoice initial;
    initial.name = QStringLiteral("Arial");
    initial.size = given;
    FontColorDialog dialog(initial, colors);
    if (!typed.isEmpty()) {
        dialog.sizeBox()->selectAll();
        QTest::keyClicks(dialog.sizeBox(), typed);
    }
    QCOMPARE(dialog.sizeBox()->text(), box);
    const QList<QListWidgetItem*> selected = dialog.sizeList()->selectedItems();
    QCOMPARE(selected.isEmpty() ? QString() : selected.first()->text(), listRow);
    QCOMPARE(dialog.okButton()->isEnabled(), confirmable);
    if (confirmable) {
        QCOMPARE(dialog.choice().size, comesBack);
        QCOMPARE(dialog.sample()->font().pointSizeF(), comesBack);
    }

    // Picking from the list puts the size in the box and makes it confirmable again.
    dialog.sizeList()->setCurrentRow(dialog.sizeList()->count() - 1);
    QCOMPARE(dialog.sizeBox()->text(), QStringLiteral("72"));
    QVERIFY(dialog.okButton()->isEnabled());
    QCOMPARE(dialog.choice().size, 72.0);
}

// A face, style and effects picked with the keyboard come back under the names the list
// shows; the effects reach the sample.
void TestFontColorDialog::choiceUnderTheShownName()
{
    FakeChoosers colors;
    FontChoice initial;
    initial.name = QStringLiteral("Times New Roman");
    initial.size = 12;
    FontChoice chosen;
    QString sampleFamily;
    bool sampleEffects = false;
    const std::optional<FontChoice> out = runFontDialog(initial, [&](FontColorDialog& dialog) {
        // Typing a name's first letters goes to it in the list.
        QTest::keyClicks(dialog.fontList(), QStringLiteral("courier n"));
        QTest::keyClick(dialog.styleList(), Qt::Key_End);
        QTest::keyClick(dialog.strikeout(), Qt::Key_Space);
        QTest::keyClick(dialog.underline(), Qt::Key_Space);
        sampleFamily = dialog.sample()->font().family();
        const QFont sample = dialog.sample()->font();
        sampleEffects = sample.bold() && sample.italic() && sample.strikeOut() && sample.underline();
        QTest::keyClick(dialog.fontList(), Qt::Key_Return);
    });
    QVERIFY(out);
    QCOMPARE(out->name, QStringLiteral("Courier New"));
    QVERIFY(out->bold && out->italic && out->strikethru && out->underline);
    QCOMPARE(out->size, 12.0);
    QCOMPARE(sampleFamily, QStringLiteral("Courier New"));
    QVERIFY(sampleEffects);

    // A name given in another case comes back as given; a face the user picks, as the list
    // shows it.
    initial.name = QStringLiteral("courier new");
    FontColorDialog dialog(initial, colors);
    QCOMPARE(dialog.choice().name, QStringLiteral("courier new"));
    dialog.fontList()->setCurrentRow(0);
    QCOMPARE(dialog.choice().name, QStringLiteral("Arial"));
}

// Tab walks the dialog in reading order, each stop named for a screen reader, and the
// labels' mnemonics reach the lists they label.
void TestFontColorDialog::keyboardOrderAndNames()
{
    FakeChoosers colors;
    FontChoice initial;
    initial.name = QStringLiteral("Arial");
    FontColorDialog dialog(initial, colors);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.fontList());

    const QList<QPair<QWidget*, QString>> stops{
        {dialog.fontList(), "Font"},        {dialog.styleList(), "Font style"},
        {dialog.sizeBox(), "Size"},         {dialog.sizeList(), "Size"},
        {dialog.strikeout(), "Strikeout"},  {dialog.underline(), "Underline"},
        {dialog.colorButton(), "Color..."}, {dialog.okButton(), "OK"},
    };
    for (const auto& [stop, name] : stops) {
        QCOMPARE(QApplication::focusWidget(), stop);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stop);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name).remove(u'&'), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    QTest::keyClick(&dialog, Qt::Key_Y, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.styleList());
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.sizeBox());
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.fontList());
}

void TestFontColorDialog::sampleDrawnInTheFaceTheNameStandsFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("otherFace");
    // clang-format off
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif" << "Liberation Sans";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans" << "Liberation Serif";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans" << "Liberation Mono";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono" << "Liberation Serif";
    QTest::newRow("Courier") << "Courier" << "Liberation Mono" << "Liberation Sans";
    // clang-format on
}

// The sample shows the program's face for the name, not a face of the machine's own that
// bears it or stands in for it.
void TestFontColorDialog::sampleDrawnInTheFaceTheNameStandsFor()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(QString, otherFace);
    FakeChoosers colors;
    FontChoice initial;
    initial.name = QStringLiteral("Arial");
    initial.size = 20;
    initial.color = 0x800000; // navy
    FontColorDialog dialog(initial, colors);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.fontList()->setCurrentItem(dialog.fontList()->findItems(name, Qt::MatchExactly).value(0));
    QCOMPARE(dialog.choice().name, name);
    QLabel* sample = dialog.sample();
    const QImage drawn = sample->grab().toImage();

    QFont font = sample->font();
    font.setFamily(face);
    sample->setFont(font);
    QCOMPARE(differingPixels(drawn, sample->grab().toImage()), 0);
    font.setFamily(otherFace);
    sample->setFont(font);
    QVERIFY(differingPixels(drawn, sample->grab().toImage()) > 100);
    // In the chosen colour.
    bool navy = false;
    for (int y = 0; y < drawn.height() && !navy; ++y) {
        for (int x = 0; x < drawn.width() && !navy; ++x)
            navy = drawn.pixel(x, y) == qRgb(0, 0, 0x80);
    }
    QVERIFY(navy);
}

void TestFontColorDialog::colourPickedOrKept_data()
{
    QTest::addColumn<bool>("picked");
    QTest::newRow("picked") << true;
    QTest::newRow("colour chooser cancelled") << false;
}

void TestFontColorDialog::colourPickedOrKept()
{
    QFETCH(bool, picked);
    FakeChoosers colors;
    if (picked)
        colors.colorAnswers.append(0xFF0000u);
    FontChoice initial;
    initial.name = QStringLiteral("Times New Roman");
    initial.color = 0x00C000;
    FontColorDialog dialog(initial, colors);
    QCOMPARE(dialog.colorButton()->objectName(), QStringLiteral("ColorButton"));
    dialog.colorButton()->click();
    QCOMPARE(colors.colorCalls, 1);
    QCOMPARE(colors.lastInitialColor, 0x00C000u);
    QCOMPARE(dialog.choice().color, picked ? 0xFF0000u : 0x00C000u);
    QCOMPARE(dialog.sample()->palette().color(QPalette::WindowText),
             picked ? QColor(0, 0, 0xFF) : QColor(0, 0xC0, 0));
    // Picking a colour is not the dialog's answer.
    QVERIFY(!dialog.isVisible() && dialog.result() == 0);
}

QTEST_MAIN(TestFontColorDialog)
#include "tst_fontcolordialog.moc"
