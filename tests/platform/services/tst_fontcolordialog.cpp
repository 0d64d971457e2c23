// The program's font dialog: the font and effects it is preset with come back as they
// were unless the user changes them, and it carries a text colour picked through the
// colour chooser.

#include "common/Seams.h"
#include "platform/services/FontColorDialog.h"
#include "platform/threed/FontSubstitutions.h"
#include "support/FakeSeams.h"

#include <QFontDialog>
#include <QPushButton>
#include <QtTest>

class TestFontColorDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void presetComesBack();
    void colourPickedOrKept_data();
    void colourPickedOrKept();
};

void TestFontColorDialog::presetComesBack()
{
    FakeChoosers colors;
    FontChoice initial;
    initial.name = QStringLiteral("Courier New");
    initial.size = 14;
    initial.bold = true;
    initial.italic = true;
    initial.underline = true;
    initial.strikethru = true;
    initial.color = 0x0000C0;
    FontColorDialog dialog(initial, colors);
    const FontChoice out = dialog.choice();
    // Courier New stands for an installed family; the dialog shows that one and keeps
    // the name.
    QCOMPARE(out.name, QStringLiteral("Courier New"));
    QCOMPARE(out.size, 14.0);
    QVERIFY(out.bold);
    QVERIFY(out.italic);
    QVERIFY(out.underline);
    QVERIFY(out.strikethru);
    QCOMPARE(out.color, 0x0000C0u);
    QCOMPARE(colors.colorCalls, 0);

    // The font list's own change reaches the choice.
    QFont other = dialog.fontChooser()->currentFont();
    other.setStyleName(QString());
    other.setItalic(false);
    other.setPointSizeF(9);
    dialog.fontChooser()->setCurrentFont(other);
    QVERIFY(!dialog.choice().italic);
    QCOMPARE(dialog.choice().size, 9.0);
    other.setFamily(QStringLiteral("Liberation Sans"));
    dialog.fontChooser()->setCurrentFont(other);
    QCOMPARE(dialog.choice().name, QStringLiteral("Liberation Sans"));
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
    QCOMPARE(dialog.colorButton()->accessibleName(), QStringLiteral("Color..."));
    dialog.colorButton()->click();
    QCOMPARE(colors.colorCalls, 1);
    QCOMPARE(colors.lastInitialColor, 0x00C000u);
    QCOMPARE(dialog.choice().color, picked ? 0xFF0000u : 0x00C000u);
    // Picking a colour is not the dialog's answer.
    QVERIFY(!dialog.isVisible() && dialog.result() == 0);
}

QTEST_MAIN(TestFontColorDialog)
#include "tst_fontcolordialog.moc"
