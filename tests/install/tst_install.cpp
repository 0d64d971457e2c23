#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// "cmake --install" lays the program folder out apart from the build: the executable
// and the shipped files, nothing of the build. Installing again replaces the shipped
// files and never touches a user's record.
class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void installTwiceBesideUserRecords();
    void runCommandTakesTheFolderFromWhereTheUserStands_data();
    void runCommandTakesTheFolderFromWhereTheUserStands();
};

namespace {

// Every file under the folder, by its path relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

// What the program ships: the executable, the content files as they are, and one
// document for each document source.
QStringList shippedFiles()
{
    const QString content = QStringLiteral(KESTRUNE_SOURCE_DIR "/content");
    QStringList files{QStringLiteral("kestrune")};
    for (const QString& f : filesUnder(content)) {
        if (f.startsWith(QLatin1String("source/"))) {
            // Pieces (.part.html) go into other documents; a list makes a document.
            if (f.endsWith(QLatin1String(".part.html")))
                continue;
            if (f.endsWith(QLatin1String(".html")))
                files << f.mid(7).chopped(5);
            else if (f.endsWith(QLatin1String(".list")))
                files << f.mid(7).chopped(5);
        } else {
            files << f;
        }
    }
    files.sort();
    return files;
}

QString install(const QString& prefix)
{
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(KESTRUNE_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(KESTRUNE_BUILD_DIR), QStringLiteral("--prefix"),
                 prefix});
    if (!cmake.waitForFinished(90000))
        return QStringLiteral("cmake --install did not finish");
    if (cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
        return QString::fromLocal8Bit(cmake.readAll());
    return {};
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

} // namespace

void TestInstall::installTwiceBesideUserRecords()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = tmp.filePath(QStringLiteral("Kestrune"));
    const QString problem = install(folder);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const QStringList shipped = shippedFiles();
    QVERIFY(shipped.contains(QStringLiteral("Misc60.Fl1")));
    QVERIFY(shipped.contains(QStringLiteral("help/1000.html")));
    QCOMPARE(filesUnder(folder), shipped);
    const QFileInfo program(folder + QStringLiteral("/kestrune"));
    QVERIFY(program.isExecutable());
    // The executable may be rewritten on the way (its run path); the rest is copied.
    for (const QString& name : shipped) {
        if (name != QLatin1String("kestrune"))
            QCOMPARE(bytes(folder + u'/' + name), bytes(QStringLiteral(KESTRUNE_BUILD_DIR "/") + name));
    }

    // The user's records, and a shipped file that was changed behind the program's back.
    const QList<QPair<QString, QByteArray>> records = {
        {QStringLiteral("Stat1.Fil"), QByteArray("\x09\x00"
                                                 "Completed",
                                                 11) +
                                          QByteArray(9, '\0')},
        {QStringLiteral("Action0.Fil"), QByteArray("{\\rtf1\\ansi Badges are collected on the last day.}")},
        {QStringLiteral("GColor3.Fil"), QByteArray(220, '\0')},
    };
    for (const auto& [name, data] : records)
        QVERIFY(put(folder + u'/' + name, data));
    const QString changed = folder + QStringLiteral("/help/1000.html");
    QVERIFY(put(changed, "changed"));

    const QString again = install(folder);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QStringList expected = shipped;
    for (const auto& record : records)
        expected << record.first;
    expected.sort();
    QCOMPARE(filesUnder(folder), expected);
    for (const auto& [name, data] : records)
        QCOMPARE(bytes(folder + u'/' + name), data);
    QCOMPARE(bytes(changed), bytes(QStringLiteral(KESTRUNE_SOURCE_DIR "/content/help/1000.html")));
}

namespace {

bool putExecutable(const QString& path, const QByteArray& script)
{
    return put(path, script) && QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                                                QFileDevice::ExeUser);
}

} // namespace

// The run command is run from the user's own folder with a folder argument. Its build
// and install steps are stood in for by small scripts, so what is checked is where the
// command itself sends the install and what it says, not the build.
void TestInstall::runCommandTakesTheFolderFromWhereTheUserStands_data()
{
    QTest::addColumn<QString>("argument");
    // Where the program must land, relative to the user's folder ("/" = an absolute path
    // made from the temporary root).
    QTest::addColumn<QString>("expected");

    QTest::newRow("relative") << QStringLiteral("MyRecords") << QStringLiteral("home/MyRecords");
    QTest::newRow("relative, nested and new")
        << QStringLiteral("records/2026") << QStringLiteral("home/records/2026");
    QTest::newRow("relative, upwards") << QStringLiteral("../Elsewhere") << QStringLiteral("Elsewhere");
    QTest::newRow("with a blank") << QStringLiteral("My Records") << QStringLiteral("home/My Records");
    QTest::newRow("absolute") << QStringLiteral("@/Absolute") << QStringLiteral("Absolute");
    QTest::newRow("into the clone, typed as such")
        << QStringLiteral("@/clone/Kept") << QStringLiteral("clone/Kept");
}

void TestInstall::runCommandTakesTheFolderFromWhereTheUserStands()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The command names the folder by its real path.
    const QString top = QFileInfo(tmp.path()).canonicalFilePath();
    const QDir root(top);
    QVERIFY(root.mkpath(QStringLiteral("clone/scripts")));
    QVERIFY(root.mkpath(QStringLiteral("clone/build")));
    QVERIFY(root.mkpath(QStringLiteral("home")));
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    const QString clone = root.filePath(QStringLiteral("clone"));

    QVERIFY(putExecutable(clone + QStringLiteral("/scripts/run-program.sh"),
                          bytes(QStringLiteral(KESTRUNE_SOURCE_DIR "/scripts/run-program.sh"))));
    QVERIFY(putExecutable(clone + QStringLiteral("/scripts/install-packages.sh"), "exit 0\n"));
    QVERIFY(putExecutable(clone + QStringLiteral("/scripts/build.sh"), "exit 0\n"));
    QVERIFY(put(clone + QStringLiteral("/build/CMakeCache.txt"),
                "CMAKE_INSTALL_PREFIX:PATH=" + QFile::encodeName(root.filePath(QStringLiteral("default"))) +
                    '\n'));
    // "cmake --install build --prefix P" lays out a program that says where it runs from.
    QVERIFY(putExecutable(root.filePath(QStringLiteral("bin/cmake")),
                          "#!/bin/bash\n"
                          "[ \"$1 $2 $3\" = \"--install build --prefix\" ] || exit 3\n"
                          "[ -d build ] || exit 4\n"
                          "mkdir -p -- \"$4\" || exit 5\n"
                          "printf '#!/bin/bash\\necho \"started as $0\"\\n' > \"$4/kestrune\"\n"
                          "chmod +x \"$4/kestrune\"\n"));

    if (argument.startsWith(u'@'))
        argument = top + argument.mid(1);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setWorkingDirectory(root.filePath(QStringLiteral("home")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               root.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("bash"), {QStringLiteral("../clone/scripts/run-program.sh"), argument});
    QVERIFY(run.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));

    const QString folder = QDir::cleanPath(root.filePath(expected));
    QVERIFY2(QFileInfo(folder + QStringLiteral("/kestrune")).isExecutable(), qPrintable(output));
    QVERIFY2(output.contains(
                 QStringLiteral("Kestrune is installed in %1; your records are kept there.").arg(folder)),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("started as %1/kestrune").arg(folder)), qPrintable(output));
    // Nothing was laid out anywhere else in the clone.
    if (!expected.startsWith(QLatin1String("clone/")))
        QCOMPARE(QDir(clone).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("build"), QStringLiteral("scripts")}));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
