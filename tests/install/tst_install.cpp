#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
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
    void runCommandAnswersHelp_data();
    void runCommandAnswersHelp();
    void runCommandSaysWhyAFolderCannotBeWritten_data();
    void runCommandSaysWhyAFolderCannotBeWritten();
    void runCommandWaitsForTheProgramToClose_data();
    void runCommandWaitsForTheProgramToClose();
    void commandsInAUsersClone_data();
    void commandsInAUsersClone();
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

// Gives the folder and everything under it, links themselves included, to the user.
bool giveTo(const QString& path, uid_t user)
{
    if (::lchown(QFile::encodeName(path).constData(), user, user) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (::lchown(QFile::encodeName(it.next()).constData(), user, user) != 0)
            return false;
    }
    return true;
}

// The command as typed from that folder of the stand-in.
QString typed(const QString& from, const QString& command = QStringLiteral("run-program.sh"))
{
    return (from == QLatin1String("clone") ? QStringLiteral("scripts/")
                                           : QStringLiteral("../clone/scripts/")) +
           command;
}

// The user a test lets stand for another one: a step it runs as another user runs as
// "nobody", which root can become.
constexpr uid_t Nobody = 65534;

// A clone holding the real run and test commands beside a user's home. Their package,
// build, install and test steps are stood in for by small scripts that note each step
// they take, so what is checked is where the command itself sends the install and what
// it says, not the build. The home holds what a user may name: a file, folders of their
// own, an empty folder, an earlier install, a folder they may not write in (someone
// else's, or their own without the rights), a link into the clone.
struct StandIn
{
    QTemporaryDir tmp;
    QString top;
    QDir root;
    QString clone;

    // The clone is that of the user who runs the commands: "nobody"'s where a test runs
    // them as nobody.
    bool make(bool nobodysClone = false)
    {
        if (!tmp.isValid())
            return false;
        // The command names the folder by its real path.
        top = QFileInfo(tmp.path()).canonicalFilePath();
        root = QDir(top);
        clone = root.filePath(QStringLiteral("clone"));
        const QString home = root.filePath(QStringLiteral("home"));
        for (const char* folder :
             {"clone/scripts", "clone/build", "bin", "home/Documents", "home/Hidden", "home/Empty",
              "home/Earlier/help", "home/locked", "home/mine", "home/ReadOnly", "cloneHome",
              "busyHome/Kestrune", "earlierHome/Kestrune/help"}) {
            if (!root.mkpath(QString::fromLatin1(folder)))
                return false;
        }
        const QByteArray steps = QFile::encodeName(root.filePath(QStringLiteral("steps")));
        for (const char* script : {"run-program.sh", "run-tests.sh", "check-build.sh"}) {
            const QString name = QStringLiteral("/scripts/") + QLatin1String(script);
            if (!putExecutable(clone + name, bytes(QStringLiteral(KESTRUNE_SOURCE_DIR) + name)))
                return false;
        }
        // The folder a user owns and cannot write in is theirs: nobody's when the test
        // runs as root, since root may write in any folder.
        if (::geteuid() == 0 &&
            ::chown(QFile::encodeName(home + QStringLiteral("/mine")).constData(), Nobody, Nobody) != 0)
            return false;
        // "cmake --install build --prefix P" lays out a program that says where it runs from;
        // the test command's other calls of cmake and ctest are noted.
        const bool made =
            putExecutable(clone + QStringLiteral("/scripts/install-packages.sh"),
                          "echo packages >> '" + steps + "'\n") &&
            putExecutable(clone + QStringLiteral("/scripts/build.sh"), "echo build >> '" + steps + "'\n") &&
            put(clone + QStringLiteral("/build/CMakeCache.txt"),
                "CMAKE_INSTALL_PREFIX:PATH=" + QFile::encodeName(root.filePath(QStringLiteral("default"))) +
                    '\n') &&
            putExecutable(root.filePath(QStringLiteral("bin/cmake")),
                          "#!/bin/bash\nsteps='" + steps +
                              "'\n"
                              "[ \"$1\" = --install ] || { echo \"cmake $1\" >> \"$steps\"; exit; }\n"
                              "[ \"$1 $2 $3\" = \"--install build --prefix\" ] || exit 3\n"
                              "[ -d build ] || exit 4\n"
                              "mkdir -p -- \"$4\" || exit 5\n"
                              "printf '#!/bin/bash\\necho \"started as $0\"\\n' > \"$4/kestrune\"\n"
                              "chmod +x \"$4/kestrune\"\n") &&
            putExecutable(root.filePath(QStringLiteral("bin/ctest")), "echo ctest >> '" + steps + "'\n") &&
            put(home + QStringLiteral("/afile.txt"), "Mine.\n") &&
            put(home + QStringLiteral("/Documents/Letter.txt"), "Dear Sir,\n") &&
            put(home + QStringLiteral("/Hidden/.directory"), "[Desktop Entry]\n") &&
            putExecutable(home + QStringLiteral("/Earlier/kestrune"), "#!/bin/bash\n") &&
            put(home + QStringLiteral("/Earlier/help/1000.html"), "<html></html>\n") &&
            put(home + QStringLiteral("/Earlier/Stat1.Fil"), QByteArray(20, '\0')) &&
            QFile::link(QStringLiteral("../clone/build"), home + QStringLiteral("/toBuild")) &&
            QFile::link(QStringLiteral("../clone"), root.filePath(QStringLiteral("cloneHome/Kestrune"))) &&
            put(root.filePath(QStringLiteral("busyHome/Kestrune/notes.txt")), "Mine.\n") &&
            putExecutable(root.filePath(QStringLiteral("earlierHome/Kestrune/kestrune")), "#!/bin/bash\n") &&
            put(root.filePath(QStringLiteral("earlierHome/Kestrune/Stat1.Fil")), QByteArray(20, '\0')) &&
            QFile::setPermissions(home + QStringLiteral("/locked"),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther) &&
            QFile::setPermissions(home + QStringLiteral("/mine"),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        return made && (!nobodysClone || ::geteuid() != 0 || giveTo(clone, Nobody));
    }

    // Runs the command from a folder of the stand-in, as the user or as another one, and
    // gives what it printed. A folder made read-only is so for the command alone: it is
    // mounted again read-only over itself in a mount namespace of the command's own.
    QString run(const QString& from, QStringList arguments, bool otherUser, QProcess& process,
                const QString& home = QStringLiteral("home"),
                const QString& command = QStringLiteral("run-program.sh"),
                const QString& readOnly = QString()) const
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
        const QString script = typed(from, command);
        if (readOnly.isEmpty()) {
            process.start(QStringLiteral("bash"), QStringList{script} + arguments);
        } else {
            // A user who is not root mounts in a user namespace of their own, as its root.
            QStringList unshare{QStringLiteral("--mount")};
            if (::geteuid() != 0)
                unshare << QStringLiteral("--map-root-user");
            process.start(
                QStringLiteral("unshare"),
                unshare +
                    QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                                QStringLiteral("mount --bind -o ro \"$0\" \"$0\" && exec bash \"$@\""),
                                root.filePath(readOnly), script} +
                    arguments);
        }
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

// The run command's usage: "$0" stands for the command as typed, "@" for the temporary root.
QString usage()
{
    return QStringLiteral(
        "Usage:\n"
        "  bash $0\n"
        "      installs what is missing, builds Kestrune, installs it into its program folder\n"
        "      ~/Kestrune and starts it from there\n"
        "  bash $0 FOLDER\n"
        "      the same with FOLDER as the program folder: a new or empty folder, or the program\n"
        "      folder of an earlier install (in quotes when its name holds blanks)\n"
        "The program folder holds the program, its shipped files and every record you make;\n"
        "installing again replaces the shipped files only. A folder whose name begins with -\n"
        "is given as ./-name. More in the README, under \"Set-up on a fresh Debian 12 machine\":\n"
        "  @/clone/README.md\n");
}

// A program that holds the system's lock on the folder or file until it is let go: the
// system's "flock" tool stands for a running Kestrune.
struct Holder
{
    QProcess process;

    bool hold(const QString& path)
    {
        process.start(QStringLiteral("flock"),
                      {path, QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
        return process.waitForStarted() && process.waitForReadyRead(30000) &&
               process.readAllStandardOutput() == "held\n";
    }
    ~Holder()
    {
        process.closeWriteChannel();
        process.waitForFinished(30000);
    }
};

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
    QTest::newRow("a name beginning with -, given as ./-name")
        << QStringLiteral("./-Records") << QStringLiteral("home/-Records");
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

    // Two folders that both exist may be meant as two: the quotes are only a hint.
    const QString two = QStringLiteral("The program folder is one argument, but 2 were given.\n"
                                       "If you meant one name with blanks, put it in quotes:\n"
                                       "  bash $0 \"%1\"\n");
    QTest::newRow("two arguments") << QStringLiteral("home")
                                   << QStringList{QStringLiteral("My"), QStringLiteral("Records2")} << false
                                   << two.arg("My Records2");
    QTest::newRow("two folders") << QStringLiteral("home")
                                 << QStringList{QStringLiteral("Empty"), QStringLiteral("Earlier")} << false
                                 << two.arg("Empty Earlier");

    // An option is not taken for a folder to install into.
    const QString option = QStringLiteral("The command has no option %1.\n") + usage();
    QTest::newRow("an option") << QStringLiteral("home") << QStringList{QStringLiteral("-v")} << false
                               << option.arg("-v");
    QTest::newRow("a long option") << QStringLiteral("home") << QStringList{QStringLiteral("--prefix=/opt")}
                                   << false << option.arg("--prefix=/opt");
    QTest::newRow("a lone -") << QStringLiteral("home") << QStringList{QStringLiteral("-")} << false
                              << option.arg("-");
    QTest::newRow("an option after a folder")
        << QStringLiteral("clone") << QStringList{QStringLiteral("@/home/Empty"), QStringLiteral("--verbose")}
        << false << option.arg("--verbose");

    const QString others = QStringLiteral(
        "%1 already holds other files and is not a program folder of Kestrune.\n"
        "Give a new or empty folder, such as ~/Kestrune, or the program folder of an earlier install.\n");
    QTest::newRow("a folder of the user's files")
        << QStringLiteral("home") << QStringList{QStringLiteral("Documents")} << false
        << others.arg("@/home/Documents");
    // ls shows it empty: the message names what it holds.
    QTest::newRow("a folder holding a hidden file")
        << QStringLiteral("home") << QStringList{QStringLiteral("Hidden")} << false
        << QStringLiteral(
               "@/home/Hidden holds hidden files, such as .directory (ls -A lists them), and is not "
               "a program folder of Kestrune.\n"
               "Give a new or empty folder, such as ~/Kestrune, or the program folder of an "
               "earlier install.\n");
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
    // Only root can be another user; a user's own folder without the rights is told
    // apart.
    if (otherUser && ::geteuid() != 0)
        QSKIP("A folder of another user needs the test to run as root.");

    StandIn standIn;
    QVERIFY(standIn.make(otherUser));
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output = standIn.run(from, arguments, otherUser, run);

    verifyRefused(standIn, run, output,
                  QString(message).replace(u'@', standIn.top).replace(QLatin1String("$0"), typed(from)),
                  before);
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

// --help, or -h, is answered with the usage, and nothing else is done.
void TestInstall::runCommandAnswersHelp_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-h") << QStringLiteral("home") << QStringList{QStringLiteral("-h")};
    QTest::newRow("--help") << QStringLiteral("clone") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--help after a folder")
        << QStringLiteral("home") << QStringList{QStringLiteral("Records"), QStringLiteral("--help")};
}

void TestInstall::runCommandAnswersHelp()
{
    QFETCH(QString, from);
    QFETCH(QStringList, arguments);

    StandIn standIn;
    QVERIFY(standIn.make());
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output = standIn.run(from, arguments, false, run);
    QCOMPARE(output, usage().replace(u'@', standIn.top).replace(QLatin1String("$0"), typed(from)));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(standIn.root.filePath(QStringLiteral("steps"))));
    QCOMPARE(stateOf(standIn.top), before);
}

// A folder the user owns without the rights, or one on a read-only file system, is
// refused with what keeps the user out, not as another user's folder.
void TestInstall::runCommandSaysWhyAFolderCannotBeWritten_data()
{
    QTest::addColumn<QString>("argument");
    // The folder, relative to the temporary root, mounted read-only for the command.
    QTest::addColumn<QString>("readOnly");
    // "@" stands for the temporary root.
    QTest::addColumn<QString>("message");

    const QString rights =
        QStringLiteral("%1, whose rights (dr-xr-xr-x) keep out even you, its owner.\n"
                       "Give them to yourself with chmod u+rwx @/home/mine, or give another folder.\n");
    QTest::newRow("the user's folder without the rights")
        << QStringLiteral("mine") << QString() << rights.arg("You cannot open and write in @/home/mine");
    QTest::newRow("below the user's folder without the rights")
        << QStringLiteral("mine/New/Records") << QString()
        << rights.arg("@/home/mine/New/Records cannot be made: you cannot open and write in @/home/mine");
    const QString readOnly = QStringLiteral("%1, which is on a read-only file system.\n"
                                            "Give a folder on a file system that can be written.\n");
    QTest::newRow("a folder on a read-only file system")
        << QStringLiteral("ReadOnly") << QStringLiteral("home/ReadOnly")
        << readOnly.arg("You cannot open and write in @/home/ReadOnly");
    QTest::newRow("below a folder on a read-only file system")
        << QStringLiteral("ReadOnly/Records") << QStringLiteral("home/ReadOnly")
        << readOnly.arg(
               "@/home/ReadOnly/Records cannot be made: you cannot open and write in @/home/ReadOnly");
}

void TestInstall::runCommandSaysWhyAFolderCannotBeWritten()
{
    QFETCH(QString, argument);
    QFETCH(QString, readOnly);
    QFETCH(QString, message);
    if (!readOnly.isEmpty()) {
        QStringList unshare{QStringLiteral("--mount")};
        if (::geteuid() != 0)
            unshare << QStringLiteral("--map-root-user");
        if (QProcess::execute(QStringLiteral("unshare"), unshare + QStringList{QStringLiteral("true")}) != 0)
            QSKIP("This system lets the test mount nothing of its own.");
    }

    StandIn standIn;
    QVERIFY(standIn.make(readOnly.isEmpty()));
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    // The user's own folder is the one user the test can be: "nobody" when it runs as root.
    const QString output = standIn.run(QStringLiteral("home"), {argument}, readOnly.isEmpty(), run,
                                       QStringLiteral("home"), QStringLiteral("run-program.sh"), readOnly);
    verifyRefused(standIn, run, output, QString(message).replace(u'@', standIn.top), before);
}

// The command does not install over a program that runs with the folder: this version
// holds the folder, an earlier one its hidden lock file there.
void TestInstall::runCommandWaitsForTheProgramToClose_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("arguments");
    // Whether the folder holds the lock file of earlier versions.
    QTest::addColumn<bool>("lockFile");
    // What a running program holds, relative to the temporary root; none when empty.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("folder");

    const QStringList earlier{QStringLiteral("Earlier")};
    QTest::newRow("an earlier install, running")
        << QStringLiteral("home") << earlier << false << QStringLiteral("home/Earlier")
        << QStringLiteral("home/Earlier");
    QTest::newRow("an earlier version running, on its lock file")
        << QStringLiteral("home") << earlier << true << QStringLiteral("home/Earlier/.kestrune.lock")
        << QStringLiteral("home/Earlier");
    QTest::newRow("~/Kestrune, running")
        << QStringLiteral("earlierHome") << QStringList() << false << QStringLiteral("earlierHome/Kestrune")
        << QStringLiteral("earlierHome/Kestrune");
    QTest::newRow("an earlier install, closed")
        << QStringLiteral("home") << earlier << false << QString() << QStringLiteral("home/Earlier");
    QTest::newRow("an earlier version's lock file, left over")
        << QStringLiteral("home") << earlier << true << QString() << QStringLiteral("home/Earlier");
}

void TestInstall::runCommandWaitsForTheProgramToClose()
{
    QFETCH(QString, home);
    QFETCH(QStringList, arguments);
    QFETCH(bool, lockFile);
    QFETCH(QString, held);
    QFETCH(QString, folder);

    StandIn standIn;
    QVERIFY(standIn.make());
    const QString lockName = standIn.root.filePath(folder + QStringLiteral("/.kestrune.lock"));
    if (lockFile)
        QVERIFY(put(lockName, QByteArray()));
    Holder program;
    if (!held.isEmpty())
        QVERIFY(program.hold(standIn.root.filePath(held)));
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output = standIn.run(QStringLiteral("home"), arguments, false, run, home);
    if (held.isEmpty()) {
        verifyInstalled(run, output, standIn.root.filePath(folder));
        // The lock is tried without making a lock file or removing one.
        QCOMPARE(QFileInfo::exists(lockName), lockFile);
        return;
    }
    verifyRefused(standIn, run, output,
                  QStringLiteral("Kestrune is running with the program folder %1.\n"
                                 "Close it first, then run this command again.\n")
                      .arg(standIn.root.filePath(folder)),
                  before);
}

// In a user's clone, root's run command is sent back to that user before it builds
// anything, while the test command runs as it always did (a root CI runs it so); what a
// build as root left there stops both commands, run as the user, before they build, with
// the line that removes it; and a user in another user's clone is sent to make their own,
// whatever build that user left there.
void TestInstall::commandsInAUsersClone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    // The user whose clone it is.
    QTest::addColumn<QString>("owner");
    // Run as root, or as nobody.
    QTest::addColumn<bool>("asRoot");
    // What root made in the user's clone, folders wholly.
    QTest::addColumn<QStringList>("rootOwns");
    // "$0" stands for the command as typed, "@" for the temporary root; empty where the
    // command runs.
    QTest::addColumn<QString>("message");

    const QString back = QStringLiteral(
        "You are running this command as root in @/clone, a clone that belongs to nobody.\n"
        "As root it would leave there a build that nobody cannot write, and install and start\n"
        "Kestrune as root. Run it as nobody, without sudo:\n"
        "  bash $0%1\n");
    const QStringList build{QStringLiteral("build")};
    const QString nobody = QStringLiteral("nobody");
    QTest::newRow("root's run command")
        << QStringLiteral("run-program.sh") << QStringList() << nobody << true << build << back.arg("");
    QTest::newRow("root's run command with a folder")
        << QStringLiteral("run-program.sh") << QStringList{QStringLiteral("My Records")} << nobody << true
        << build << back.arg(" My\\ Records");
    QTest::newRow("root's test command")
        << QStringLiteral("run-tests.sh") << QStringList() << nobody << true << build << QString();

    const QString one = QStringLiteral(
        "A build run as root, with sudo, leaves such folders, and no build can go on over one.\n"
        "It holds only what the build makes again. Remove it once, as root, with:\n"
        "  sudo rm -rf %1\n"
        "or, where sudo is not set up:\n"
        "  su -c 'rm -rf %1'\n"
        "Then run the command again as yourself, without sudo.\n");
    QTest::newRow("the run command, a build made as root")
        << QStringLiteral("run-program.sh") << QStringList() << nobody << false << build
        << QStringLiteral("You cannot write in the build folder @/clone/build, owned by root.\n") +
               one.arg("@/clone/build");
    QTest::newRow("the run command, root's file in the user's build")
        << QStringLiteral("run-program.sh") << QStringList() << nobody << false
        << QStringList{QStringLiteral("build/CMakeFiles/Makefile.cmake")}
        << QStringLiteral(
               "You cannot write in the build folder @/clone/build: CMakeFiles/Makefile.cmake in it "
               "is owned by root.\n") +
               one.arg("@/clone/build");
    QTest::newRow("the test command, a sanitizer build made as root")
        << QStringLiteral("run-tests.sh") << QStringList() << nobody << false
        << QStringList{QStringLiteral("build-sanitize")}
        << QStringLiteral("You cannot write in the build folder @/clone/build-sanitize, owned by root.\n") +
               one.arg("@/clone/build-sanitize");
    QTest::newRow("the test command, both builds made as root")
        << QStringLiteral("run-tests.sh") << QStringList() << nobody << false
        << QStringList{QStringLiteral("build"), QStringLiteral("build-sanitize")}
        << QStringLiteral("You cannot write in the build folder @/clone/build, owned by root.\n"
                          "You cannot write in the build folder @/clone/build-sanitize, owned by root.\n"
                          "A build run as root, with sudo, leaves such folders, and no build can go on over "
                          "one.\n"
                          "They hold only what the build makes again. Remove them once, as root, with:\n"
                          "  sudo rm -rf @/clone/build @/clone/build-sanitize\n"
                          "or, where sudo is not set up:\n"
                          "  su -c 'rm -rf @/clone/build @/clone/build-sanitize'\n"
                          "Then run the command again as yourself, without sudo.\n");

    // That user's build is no sudo leftover, and no build of nobody's can be made there.
    const QString notYours = QStringLiteral(
        "@/clone is not your clone: it belongs to daemon, and you cannot write in it.\n"
        "Clone Kestrune into a folder of your own, as yourself, and run this command in that clone.\n");
    QTest::newRow("the run command in another user's clone")
        << QStringLiteral("run-program.sh") << QStringList() << QStringLiteral("daemon") << false
        << QStringList() << notYours;
    QTest::newRow("the run command in another user's clone, with a folder")
        << QStringLiteral("run-program.sh") << QStringList{QStringLiteral("@/home/Records")}
        << QStringLiteral("daemon") << false << QStringList() << notYours;
    QTest::newRow("the test command in another user's clone")
        << QStringLiteral("run-tests.sh") << QStringList() << QStringLiteral("daemon") << false
        << QStringList() << notYours;
}

void TestInstall::commandsInAUsersClone()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(QString, owner);
    QFETCH(bool, asRoot);
    QFETCH(QStringList, rootOwns);
    QFETCH(QString, message);
    if (::geteuid() != 0)
        QSKIP("Only a test run as root can be root in another user's clone, or leave a build there.");
    const passwd* user = ::getpwnam(owner.toLocal8Bit().constData());
    if (!user)
        QSKIP("This system has no such user to own the clone.");

    StandIn standIn;
    QVERIFY(standIn.make());
    const QDir clone(standIn.clone);
    QVERIFY(clone.mkpath(QStringLiteral("build/CMakeFiles")));
    QVERIFY(clone.mkpath(QStringLiteral("build-sanitize")));
    QVERIFY(put(clone.filePath(QStringLiteral("build/CMakeFiles/Makefile.cmake")),
                "set(CMAKE_MAKEFILE_DEPENDS)\n"));
    QVERIFY(giveTo(standIn.clone, user->pw_uid));
    for (const QString& made : rootOwns)
        QVERIFY(giveTo(clone.filePath(made), 0));
    const QStringList before = stateOf(standIn.top);
    QProcess run;
    const QString output =
        standIn.run(QStringLiteral("clone"), arguments, !asRoot, run, QStringLiteral("home"), command);
    if (message.isEmpty()) {
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
        QCOMPARE(bytes(standIn.root.filePath(QStringLiteral("steps"))),
                 QByteArray("packages\nbuild\nctest\ncmake -S\ncmake --build\nctest\n"));
        return;
    }
    verifyRefused(standIn, run, output,
                  QString(message).replace(u'@', standIn.top).replace(QLatin1String("$0"), typed("clone")),
                  before);
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
