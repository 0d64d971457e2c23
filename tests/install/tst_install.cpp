#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void runCommandRefusesAFolderBeforeItBuilds_data();
    void runCommandRefusesAFolderBeforeItBuilds();
    void runCommandChecksTheFolderUsedWhenNoneIsGiven_data();
    void runCommandChecksTheFolderUsedWhenNoneIsGiven();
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
                                                                QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                                                QFileDevice::ExeOther);
}

// A clone holding the real run command beside a user's home. Its package, build and
// install steps are stood in for by small scripts that note each step they take, so what
// is checked is where the command itself sends the install and what it says, not the
// build. The home holds what a user may name: a file, folders of their own, an empty
// folder, an earlier install, a folder they may not write in, a link into the clone.
struct StandIn
{
    QTemporaryDir tmp;
    QString top;
    QDir root;
    QString clone;

    bool make()
    {
        if (!tmp.isValid())
            return false;
        // The command names the folder by its real path.
        top = QFileInfo(tmp.path()).canonicalFilePath();
        root = QDir(top);
        clone = root.filePath(QStringLiteral("clone"));
        const QString home = root.filePath(QStringLiteral("home"));
        for (const char* folder : {"clone/scripts", "clone/build", "bin", "home/Documents", "home/Hidden",
                                   "home/Empty", "home/Earlier/help", "home/locked", "cloneHome",
                                   "busyHome/Kestrune", "earlierHome/Kestrune/help"}) {
            if (!root.mkpath(QString::fromLatin1(folder)))
                return false;
        }
        const QByteArray steps = QFile::encodeName(root.filePath(QStringLiteral("steps")));
        // "cmake --install build --prefix P" lays out a program that says where it runs from.
        return putExecutable(clone + QStringLiteral("/scripts/run-program.sh"),
                             bytes(QStringLiteral(KESTRUNE_SOURCE_DIR "/scripts/run-program.sh"))) &&
               putExecutable(clone + QStringLiteral("/scripts/install-packages.sh"),
                             "echo packages >> '" + steps + "'\n") &&
               putExecutable(clone + QStringLiteral("/scripts/build.sh"),
                             "echo build >> '" + steps + "'\n") &&
               put(clone + QStringLiteral("/build/CMakeCache.txt"),
                   "CMAKE_INSTALL_PREFIX:PATH=" +
                       QFile::encodeName(root.filePath(QStringLiteral("default"))) + '\n') &&
               putExecutable(root.filePath(QStringLiteral("bin/cmake")),
                             "#!/bin/bash\n"
                             "[ \"$1 $2 $3\" = \"--install build --prefix\" ] || exit 3\n"
                             "[ -d build ] || exit 4\n"
                             "mkdir -p -- \"$4\" || exit 5\n"
                             "printf '#!/bin/bash\\necho \"started as $0\"\\n' > \"$4/kestrune\"\n"
                             "chmod +x \"$4/kestrune\"\n") &&
               put(home + QStringLiteral("/afile.txt"), "Mine.\n") &&
               put(home + QStringLiteral("/Documents/Letter.txt"), "Dear Sir,\n") &&
               put(home + QStringLiteral("/Hidden/.directory"), "[Desktop Entry]\n") &&
               putExecutable(home + QStringLiteral("/Earlier/kestrune"), "#!/bin/bash\n") &&
               put(home + QStringLiteral("/Earlier/help/1000.html"), "<html></html>\n") &&
               put(home + QStringLiteral("/Earlier/Stat1.Fil"), QByteArray(20, '\0')) &&
               QFile::link(QStringLiteral("../clone/build"), home + QStringLiteral("/toBuild")) &&
               QFile::link(QStringLiteral("../clone"), root.filePath(QStringLiteral("cloneHome/Kestrune"))) &&
               put(root.filePath(QStringLiteral("busyHome/Kestrune/notes.txt")), "Mine.\n") &&
               putExecutable(root.filePath(QStringLiteral("earlierHome/Kestrune/kestrune")),
                             "#!/bin/bash\n") &&
               put(root.filePath(QStringLiteral("earlierHome/Kestrune/Stat1.Fil")), QByteArray(20, '\0')) &&
               QFile::setPermissions(home + QStringLiteral("/locked"),
                                     QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
    }

    // Runs the command from a folder of the stand-in, as the user or as another one, and
    // gives what it printed.
    QString run(const QString& from, QStringList arguments, bool otherUser, QProcess& process,
                const QString& home = QStringLiteral("home")) const
    {
        for (QString& argument : arguments) {
            if (argument.startsWith(u'@'))
                argument = top + argument.mid(1);
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(root.filePath(from));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"),
                   root.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        env.insert(QStringLiteral("HOME"), root.filePath(home));
        process.setProcessEnvironment(env);
        if (otherUser && ::geteuid() == 0) {
            // root writes anywhere: the user who may not is "nobody", who must still
            // reach the stand-in.
            ::chmod(QFile::encodeName(top).constData(), 0755);
            process.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(126);
            });
        }
        const QString script = from == QLatin1String("clone")
                                   ? QStringLiteral("scripts/run-program.sh")
                                   : QStringLiteral("../clone/scripts/run-program.sh");
        process.start(QStringLiteral("bash"), QStringList{script} + arguments);
        if (!process.waitForFinished(30000))
            return QStringLiteral("the run command did not finish");
        return QString::fromLocal8Bit(process.readAll());
    }
};

// Every entry under the folder with its kind, permissions, link target and bytes, to
// show that nothing was made, changed or removed.
QStringList stateOf(const QString& folder)
{
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir top(folder);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        state << QStringLiteral("%1 %2 %3 %4")
                     .arg(top.relativeFilePath(info.filePath()))
                     .arg(int(info.permissions()), 0, 16)
                     .arg(info.symLinkTarget(), info.isFile() && !info.isSymLink()
                                                    ? QString::fromLatin1(bytes(info.filePath()).toHex())
                                                    : QString());
    }
    state.sort();
    return state;
}

// The command installed into the folder and started the program there.
void verifyInstalled(const QProcess& run, const QString& output, const QString& folder)
{
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    QVERIFY2(QFileInfo(folder + QStringLiteral("/kestrune")).isExecutable(), qPrintable(output));
    QVERIFY2(output.contains(
                 QStringLiteral("Kestrune is installed in %1; your records are kept there.").arg(folder)),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("started as %1/kestrune").arg(folder)), qPrintable(output));
}

// The command refused with exactly the message, before any step ran, and nothing under
// the stand-in changed.
void verifyRefused(const StandIn& standIn, const QProcess& run, const QString& output, const QString& message,
                   const QStringList& before)
{
    QCOMPARE(output, message);
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 2);
    QVERIFY2(!QFileInfo::exists(standIn.root.filePath(QStringLiteral("steps"))),
             qPrintable(bytes(standIn.root.filePath(QStringLiteral("steps")))));
    QCOMPARE(stateOf(standIn.top), before);
}

} // namespace

// The run command is run from the user's own folder with a folder argument.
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
    QTest::newRow("an empty folder") << QStringLiteral("Empty") << QStringLiteral("home/Empty");
    QTest::newRow("an earlier install") << QStringLiteral("Earlier/") << QStringLiteral("home/Earlier");
}

void TestInstall::runCommandTakesTheFolderFromWhereTheUserStands()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    StandIn standIn;
    QVERIFY(standIn.make());
    QProcess run;
    const QString output = standIn.run(QStringLiteral("home"), {argument}, false, run);
    verifyInstalled(run, output, QDir::cleanPath(standIn.root.filePath(expected)));
    // Nothing was laid out anywhere in the clone.
    QCOMPARE(
        QDir(standIn.clone).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("build"), QStringLiteral("scripts")}));
}

// A folder the command cannot use, or that would put records at risk, is refused with a
// plain reason before anything is installed or built, and nothing anywhere changes.
void TestInstall::runCommandRefusesAFolderBeforeItBuilds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("otherUser");
    // "@" stands for the temporary root, "$0" for the command as it was typed.
    QTest::addColumn<QString>("message");

    const QString inClone = QStringLiteral(
        "The program folder %1 is %2:\n"
        "cleaning or deleting the clone or its build/ would delete the program and your records.\n"
        "Give a folder outside the clone, such as ~/Kestrune (the one used when none is given).\n");
    QTest::newRow("in the clone, relative")
        << QStringLiteral("clone") << QStringList{QStringLiteral("Records")} << false
        << inClone.arg("@/clone/Records", "inside the clone @/clone");
    QTest::newRow("the build folder") << QStringLiteral("clone") << QStringList{QStringLiteral("build")}
                                      << false << inClone.arg("@/clone/build", "inside the clone @/clone");
    QTest::newRow("the clone itself") << QStringLiteral("clone") << QStringList{QStringLiteral(".")} << false
                                      << inClone.arg("@/clone", "the clone itself");
    QTest::newRow("in the clone, absolute")
        << QStringLiteral("home") << QStringList{QStringLiteral("@/clone/Kept")} << false
        << inClone.arg("@/clone/Kept", "inside the clone @/clone");
    QTest::newRow("in the clone through a link")
        << QStringLiteral("home") << QStringList{QStringLiteral("toBuild/New")} << false
        << inClone.arg("@/clone/build/New", "inside the clone @/clone");

    const QString notAFolder =
        QStringLiteral("Give a folder, or a path that does not exist yet, for the program folder.\n");
    QTest::newRow("a file") << QStringLiteral("home") << QStringList{QStringLiteral("afile.txt")} << false
                            << QStringLiteral("@/home/afile.txt is not a folder.\n") + notAFolder;
    QTest::newRow("below a file")
        << QStringLiteral("home") << QStringList{QStringLiteral("afile.txt/Records")} << false
        << QStringLiteral("@/home/afile.txt/Records cannot be made: @/home/afile.txt is not a folder.\n") +
               notAFolder;
    const QString own =
        QStringLiteral("Give a folder of your own, such as ~/Kestrune; do not run this command with sudo.\n");
    QTest::newRow("a folder the user may not write in")
        << QStringLiteral("home") << QStringList{QStringLiteral("locked")} << true
        << QStringLiteral("You cannot open and write in @/home/locked.\n") + own;
    QTest::newRow("below a folder the user may not write in")
        << QStringLiteral("home") << QStringList{QStringLiteral("locked/New/Records")} << true
        << QStringLiteral("@/home/locked/New/Records cannot be made: you cannot open and write in "
                          "@/home/locked.\n") +
               own;

    QTest::newRow("two arguments") << QStringLiteral("home")
                                   << QStringList{QStringLiteral("My"), QStringLiteral("Records2")} << false
                                   << QStringLiteral("The program folder is one argument, but 2 were given.\n"
                                                     "A name with blanks goes in quotes:\n"
                                                     "  bash $0 \"My Records2\"\n");

    const QString others = QStringLiteral(
        "%1 already holds other files and is not a program folder of Kestrune.\n"
        "Give a new or empty folder, such as ~/Kestrune, or the program folder of an earlier install.\n");
    QTest::newRow("a folder of the user's files")
        << QStringLiteral("home") << QStringList{QStringLiteral("Documents")} << false
        << others.arg("@/home/Documents");
    QTest::newRow("a folder holding a hidden file")
        << QStringLiteral("home") << QStringList{QStringLiteral("Hidden")} << false
        << others.arg("@/home/Hidden");
    QTest::newRow("the home") << QStringLiteral("home") << QStringList{QStringLiteral(".")} << false
                              << others.arg("@/home");

    QTest::newRow("a quoted ~")
        << QStringLiteral("home") << QStringList{QStringLiteral("~/Kestrune3")} << false
        << QStringLiteral(
               "The program folder given, ~/Kestrune3, begins with a ~ that the shell did not turn into\n"
               "a home folder: a ~ in quotes is kept as it is. Leave the ~ outside the quotes,\n"
               "as in ~/\"My Records\", or write $HOME in its place.\n");
    QTest::newRow("empty")
        << QStringLiteral("home") << QStringList{QString()} << false
        << QStringLiteral("The program folder given is empty; give a path, or nothing for ~/Kestrune.\n");
}

void TestInstall::runCommandRefusesAFolderBeforeItBuilds()
{
    QFETCH(QString, from);
    QFETCH(QStringList, arguments);
    QFETCH(bool, otherUser);
    QFETCH(QString, message);

    StandIn standIn;
    QVERIFY(standIn.make());
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output = standIn.run(from, arguments, otherUser, run);

    const QString self = from == QLatin1String("clone") ? QStringLiteral("scripts/run-program.sh")
                                                        : QStringLiteral("../clone/scripts/run-program.sh");
    verifyRefused(standIn, run, output,
                  QString(message).replace(u'@', standIn.top).replace(QLatin1String("$0"), self), before);
}

// Without an argument the program goes to ~/Kestrune, which is checked like a folder
// the user names: a clone made there, or a ~/Kestrune of the user's own files, is refused.
void TestInstall::runCommandChecksTheFolderUsedWhenNoneIsGiven_data()
{
    QTest::addColumn<QString>("home");
    // Empty where the command installs into ~/Kestrune; "@" stands for the temporary root.
    QTest::addColumn<QString>("message");

    QTest::newRow("a new ~/Kestrune") << QStringLiteral("home") << QString();
    QTest::newRow("an earlier install") << QStringLiteral("earlierHome") << QString();
    QTest::newRow("the clone at ~/Kestrune")
        << QStringLiteral("cloneHome")
        << QStringLiteral("The program folder @/clone is the clone itself:\n"
                          "cleaning or deleting the clone or its build/ would delete the program and your "
                          "records.\n"
                          "Give a folder outside the clone as the command's one argument.\n");
    QTest::newRow("a ~/Kestrune of the user's own files")
        << QStringLiteral("busyHome")
        << QStringLiteral(
               "@/busyHome/Kestrune already holds other files and is not a program folder of "
               "Kestrune.\n"
               "Give a new or empty folder, such as ~/Kestrune, or the program folder of an earlier "
               "install.\n");
}

void TestInstall::runCommandChecksTheFolderUsedWhenNoneIsGiven()
{
    QFETCH(QString, home);
    QFETCH(QString, message);

    StandIn standIn;
    QVERIFY(standIn.make());
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output = standIn.run(QStringLiteral("home"), {}, false, run, home);
    if (message.isEmpty()) {
        verifyInstalled(run, output, standIn.root.filePath(home + QStringLiteral("/Kestrune")));
        // Not where an earlier configuration of the build would have put it.
        QVERIFY(!QFileInfo::exists(standIn.root.filePath(QStringLiteral("default"))));
        return;
    }
    verifyRefused(standIn, run, output, QString(message).replace(u'@', standIn.top), before);
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
