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

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
