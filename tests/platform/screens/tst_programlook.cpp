// What the program's look is made of, apart from any desktop: a palette in which no role
// is left for a theme to fill, and the command line that asks for the plain platform
// theme after whatever the user gave.
#include "platform/screens/ProgramLook.h"

#include <QApplication>
#include <QtTest>

class TestProgramLook : public QObject
{
    Q_OBJECT
private slots:
    void paletteLeavesNothingToATheme();
    void plainThemeAskedForLast_data();
    void plainThemeAskedForLast();
};

void TestProgramLook::paletteLeavesNothingToATheme()
{
    // A dark scheme's colours, resolved under the program's palette as Qt resolves the
    // application palette over the theme's: none may show through.
    const QColor dark(35, 38, 41);
    QPalette theme(dark, dark, dark, dark, dark, dark, dark, dark, dark);
    theme.setColor(QPalette::PlaceholderText, dark);
    theme.setResolveMask(0);
    const QPalette program = programPalette();
    const QPalette resolved = program.resolve(theme);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto r = QPalette::ColorRole(role);
            QVERIFY2(resolved.color(group, r) == program.color(group, r),
                     qPrintable(QStringLiteral("group %1, role %2").arg(int(group)).arg(role)));
        }
    }
    // The classic look: light grey faces, black text, white boxes.
    QCOMPARE(program.color(QPalette::Active, QPalette::Window), QColor(239, 239, 239));
    QCOMPARE(program.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(program.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(program.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
}

void TestProgramLook::plainThemeAskedForLast_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::newRow("the program alone") << QStringList{"kestrune"};
    QTest::newRow("a theme of the user's") << QStringList{"kestrune", "-platformtheme", "kde"};
    QTest::newRow("other arguments") << QStringList{"kestrune", "-style", "windows", "x y"};
}

void TestProgramLook::plainThemeAskedForLast()
{
    QFETCH(QStringList, given);
    QList<QByteArray> bytes;
    std::vector<char*> argv;
    for (const QString& g : given)
        bytes << g.toLocal8Bit();
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    ProgramArguments arguments(int(argv.size()), argv.data());
    QStringList made;
    for (int i = 0; i < arguments.argc(); ++i)
        made << QString::fromLocal8Bit(arguments.argv()[i]);
    const QStringList expected = given + QStringList{"-platformtheme", "generic"};
    QCOMPARE(made, expected);
    QCOMPARE(arguments.argv()[arguments.argc()], nullptr);
}

QTEST_MAIN(TestProgramLook)
#include "tst_programlook.moc"
