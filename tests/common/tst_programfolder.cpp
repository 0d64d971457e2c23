/*
 * Tests ProgramFolder, the program's view of one folder where names are found whatever their
 * capitals, over a TempProgramFolder that puts files on disk and lists or reads them back
 * directly. The cases cover lookup, writing and removal by any spelling; the refusal of names that
 * are not bare and of shipped content; NameWildcard's patterns; lookups that must see changes made
 * behind the folder's back; the refusal of anything but regular files, and of links for writing;
 * the read size bound; and RegularFile::open's handing back of descriptors.
 */
#include "common/NameWildcard.h"
#include "common/ProgramFolder.h"
#include "common/RegularFile.h"
#include "support/TempProgramFolder.h"

#include "common/RecordFile.h"

#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void findsFilesWhateverTheirCase();
    void saveNeverMakesASecondSpelling();
    void newFileTakesTheSpellingAskedFor();
    void bareNames_data();
    void bareNames();
    void refusesToWriteShippedContent_data();
    void refusesToWriteShippedContent();
    void wildcards_data();
    void wildcards();
    void wildcardPatterns_data();
    void wildcardPatterns();
    void removesByAnyCase();
    void lookupsFollowChangesMadeOutside_data();
    void lookupsFollowChangesMadeOutside();
    void onlyRegularFilesOfTheFolder_data();
    void onlyRegularFilesOfTheFolder();
    void readsAreBounded();
    void openedHandlesKeepTheirModes_data();
    void openedHandlesKeepTheirModes();
};

// Every spelling resolves to the one on disk; a missing name gives an empty optional rather than
// empty bytes.
void TestProgramFolder::findsFilesWhateverTheirCase()
{
    TempProgramFolder tmp;
    tmp.put("GCOLOR1.FLS", "x");
    QCOMPARE(tmp.folder().existingName(u"Gcolor1.Fls"), QStringLiteral("GCOLOR1.FLS"));
    QCOMPARE(tmp.folder().existingName(u"GColor1.Fls"), QStringLiteral("GCOLOR1.FLS"));
    QVERIFY(tmp.folder().exists(u"gcolor1.fls"));
    QCOMPARE(tmp.folder().readAll(u"gColor1.fLS").value_or(""), QByteArray("x"));
    QVERIFY(!tmp.folder().readAll(u"Missing.Fil").has_value());
}

// Writing under another spelling must overwrite the existing file, leaving one entry in the
// folder.
void TestProgramFolder::saveNeverMakesASecondSpelling()
{
    TempProgramFolder tmp;
    tmp.put("stat1.fil", "old");
    QVERIFY(tmp.folder().writeAll(u"Stat1.Fil", "new").ok());
    QCOMPARE(tmp.files(), QStringList{"stat1.fil"});
    QCOMPARE(tmp.bytes("stat1.fil"), QByteArray("new"));
}

// With no file of that name, the spelling asked for is taken exactly as given.
void TestProgramFolder::newFileTakesTheSpellingAskedFor()
{
    TempProgramFolder tmp;
    QVERIFY(tmp.folder().writeAll(u"TODOActv.FIL", "").ok());
    QCOMPARE(tmp.files(), QStringList{"TODOActv.FIL"});
}

void TestProgramFolder::bareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << "Stat1.Fil" << true;
    QTest::newRow("blanks inside") << "My Report.Flc" << true;
    QTest::newRow("slash") << "../Stat1.Fil" << false;
    QTest::newRow("backslash") << "a\\b.Fil" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("control char") << "a\tb.Fil" << false;
}

void TestProgramFolder::bareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, bare);
    QCOMPARE(ProgramFolder::isBareName(name), bare);
    TempProgramFolder tmp;
    const WriteResult r = tmp.folder().writeAll(name, "x");
    // isBareName and writeAll must agree: a name that is not bare is turned down before any disk
    // access, with Refused rather than IoError.
    QCOMPARE(r.ok(), bare);
    if (!bare)
        QCOMPARE(r.status, WriteResult::Refused);
}

void TestProgramFolder::refusesToWriteShippedContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shipped");
    QTest::newRow("rule section") << "PR3.Fl1" << true;
    QTest::newRow("template any case") << "misc60.FL1" << true;
    QTest::newRow("reference text") << "RefRA1.Dat" << true;
    QTest::newRow("addtl") << "Addtl45.dat" << true;
    QTest::newRow("wallpaper") << "WP16.jpg" << true;
    QTest::newRow("wallpaper lower") << "wp1.JPG" << true;
    QTest::newRow("user document") << "Action3.Fil" << false;
    QTest::newRow("other picture") << "scan1.jpg" << false;
}

void TestProgramFolder::refusesToWriteShippedContent()
{
    QFETCH(QString, name);
    QFETCH(bool, shipped);
    QCOMPARE(ProgramFolder::isShippedContentName(name), shipped);
    TempProgramFolder tmp;
    tmp.put(name, "shipped");
    // Shipped names are refused in any capitals: the planted bytes survive the write, and remove
    // returns false for them, true for user files.
    QCOMPARE(tmp.folder().writeAll(name, "over").status, shipped ? WriteResult::Refused : WriteResult::Ok);
    QCOMPARE(tmp.bytes(name), shipped ? QByteArray("shipped") : QByteArray("over"));
    QCOMPARE(tmp.folder().remove(name), !shipped);
}

void TestProgramFolder::wildcards_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("matched");
    QTest::newRow("*.fil") << "*.fil" << QStringList{"Action1.Fil", "GColor3.FIL", "stat1.fil"};
    QTest::newRow("*.Hb2") << "*.Hb2" << QStringList{"IncidHold.HB2"};
    QTest::newRow("*.ZY*") << "*.ZY*" << QStringList{"Photobk3.zy1", "Photobk3.ZY12"};
    QTest::newRow("question mark") << "Action?.Fil" << QStringList{"Action1.Fil"};
    QTest::newRow("no match") << "*.Fla" << QStringList();
}

void TestProgramFolder::wildcards()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, matched);
    TempProgramFolder tmp;
    for (const char* n : {"Action1.Fil", "GColor3.FIL", "stat1.fil", "PR1.Fl1", "Misc60.fl1", "IncidHold.HB2",
                          "Photobk3.zy1", "Photobk3.ZY12", "Gcolor1.Fls", "Stat1.Fil.bak"})
        tmp.put(n, "");
    // A QStringList comparison is element by element, so the order returned must be the one
    // listed; "Stat1.Fil.bak" and ".fl1" names show a pattern must cover the whole name.
    QCOMPARE(tmp.folder().match(pattern), matched);
}

// The lists' patterns: several joined by ";", each over the whole name, any case.
void TestProgramFolder::wildcardPatterns_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("any case") << "*.fil"
                              << "Stat1.FIL" << true;
    QTest::newRow(".Fl1 is not .fil") << "*.fil"
                                      << "PR1.Fl1" << false;
    QTest::newRow("whole name") << "*.fil"
                                << "Stat1.Fil.bak" << false;
    QTest::newRow("first of two") << "*.jpg;*.JPEG"
                                  << "scan.JPG" << true;
    QTest::newRow("second of two") << "*.jpg;*.JPEG"
                                   << "scan.jpeg" << true;
    QTest::newRow("neither") << "*.jpg;*.JPEG"
                             << "scan.jpe" << false;
    QTest::newRow("blanks around parts") << " *.bmp ; *.gif "
                                         << "a.GIF" << true;
    QTest::newRow("empty parts") << ";;*.xls;"
                                 << "Timeline.xls" << true;
    QTest::newRow("only a dot and the extension") << "*.xls"
                                                  << ".xls" << true;
    QTest::newRow("*.* takes names without a dot") << "*.*"
                                                   << "README" << true;
    QTest::newRow("*.* among others") << "*.jpg;*.*"
                                      << "notes" << true;
    QTest::newRow("no pattern") << ""
                                << "a.xls" << false;
    QTest::newRow("question mark is one character") << "Action?.Fil"
                                                    << "Action12.Fil" << false;
    // Only * and ? are wildcards: brackets, plus signs, parentheses and dots match only
    // themselves.
    QTest::newRow("brackets stand for themselves") << "a[1].jpg"
                                                   << "a[1].jpg" << true;
    QTest::newRow("brackets are no class") << "a[1].jpg"
                                           << "a1.jpg" << false;
    QTest::newRow("regex characters stand for themselves") << "a+b.(x)"
                                                           << "a+b.(x)" << true;
    QTest::newRow("dot is no wildcard") << "a.b"
                                        << "axb" << false;
    QTest::newRow("an ending of regex characters") << "*+b.(x)"
                                                   << "a+b.(X)" << true;
    QTest::newRow("an ending is not a part") << "*.fil"
                                             << "Stat1.fi" << false;
    // Capitals are ignored beyond ASCII as well: é matches É.
    QTest::newRow("an ending beyond ASCII, any case") << "*.\u00e9t\u00e9"
                                                      << "Notes.\u00c9T\u00c9" << true;
    QTest::newRow("a star within the ending") << "*.f*l"
                                              << "Stat1.Fool" << true;
}

void TestProgramFolder::wildcardPatterns()
{
    QFETCH(QString, patterns);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    // All of a row's patterns are parsed together, empty and blank-padded parts included.
    QCOMPARE(NameWildcard(patterns).matches(name), matches);
}

void TestProgramFolder::removesByAnyCase()
{
    TempProgramFolder tmp;
    tmp.put("Wksht3.FIL", "x");
    QVERIFY(tmp.folder().remove(u"wksht3.fil"));
    QVERIFY(tmp.files().isEmpty());
    // A second remove finds nothing and returns false.
    QVERIFY(!tmp.folder().remove(u"wksht3.fil"));
}

void TestProgramFolder::lookupsFollowChangesMadeOutside_data()
{
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QString>("before"); // the file there at the first look, if any
    QTest::addColumn<QString>("after");  // what another program leaves in its place
    QTest::addColumn<QString>("expected");

    // A folder changed a moment ago may share its time stamp with the next change; a
    // settled one must still be seen to change.
    for (const bool settled : {false, true}) {
        const char* age = settled ? "settled" : "fresh";
        // Each change is tried twice: at once, while the folder's time stamp may not yet differ,
        // and after a wait.
        QTest::addRow("%s: added in other capitals", age) << settled << "" << "STAT1.FIL" << "STAT1.FIL";
        QTest::addRow("%s: removed", age) << settled << "STAT1.FIL" << "" << "";
        QTest::addRow("%s: renamed to other capitals", age) << settled << "STAT1.FIL" << "Stat1.Fil"
                                                             << "Stat1.Fil";
        // The "dir:" prefix asks the test to make a folder of that name instead of a file.
        QTest::addRow("%s: replaced by a folder", age) << settled << "STAT1.FIL" << "dir:STAT1.FIL" << "";
    }
}

void TestProgramFolder::lookupsFollowChangesMadeOutside()
{
    QFETCH(bool, settled);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    TempProgramFolder tmp;
    tmp.put("Other.Fil", "o");
    if (!before.isEmpty())
        tmp.put(before, "b");
    // The kernel's time stamps cannot be faked: only a real wait ages the folder past
    // the grain within which a listing is not kept.
    if (settled)
        QTest::qSleep(120);
    const ProgramFolder& folder = tmp.folder();
    // This first look happens before the change, so whatever the folder keeps from it must not
    // hide what follows.
    QCOMPARE(folder.existingName(u"stat1.fil"), before);
    QCOMPARE(folder.existingName(u"other.fil"), QStringLiteral("Other.Fil"));

    if (!before.isEmpty())
        QVERIFY(QFile::remove(tmp.path() + u'/' + before));
    if (after.startsWith(QLatin1String("dir:")))
        QVERIFY(QDir(tmp.path()).mkdir(after.mid(4)));
    else if (!after.isEmpty())
        tmp.put(after, "a");

    QCOMPARE(folder.existingName(u"stat1.fil"), expected);
    // exists is true even when a folder now stands under the name, though existingName then gives
    // nothing.
    QCOMPARE(folder.exists(u"stat1.fil"), !after.isEmpty());
    QCOMPARE(folder.readAll(u"Stat1.FIL").value_or("none"), expected.isEmpty() ? QByteArray("none") : "a");
}

namespace {

// Makes what a row plants under the name; returns false when it could not be made.
bool plant(const TempProgramFolder& tmp, const QString& what, const QString& name, const QString& outside)
{
    // The encoded path is for the POSIX calls; the Qt calls take the QString.
    const QByteArray path = QFile::encodeName(tmp.path() + u'/' + name);
    if (what == QLatin1String("link to a file elsewhere"))
        return QFile::link(outside, tmp.path() + u'/' + name);
    if (what == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), tmp.path() + u'/' + name);
    if (what == QLatin1String("link to nothing"))
        return QFile::link(tmp.path() + QStringLiteral("/Gone.Fil"), tmp.path() + u'/' + name);
    if (what == QLatin1String("pipe"))
        return ::mkfifo(path.constData(), 0600) == 0;
    if (what == QLatin1String("socket")) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (s < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return false;
        // The address was zeroed and the path is shorter than sun_path, so its terminating zero is
        // already there.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return bound;
    }
    if (what == QLatin1String("folder"))
        return QDir(tmp.path()).mkdir(name);
    if (what == QLatin1String("link to a file beside it")) {
        tmp.put("Real.Fil", "beside");
        // The relative target resolves beside the link, inside the same folder.
        return QFile::link(QStringLiteral("Real.Fil"), tmp.path() + u'/' + name);
    }
    if (what == QLatin1String("file in other capitals")) {
        // Only the upper-case spelling exists, so every lookup by "Action0.Fil" has to find it
        // regardless of case.
        tmp.put(name.toUpper(), "regular");
        return true;
    }
    // An unknown row name plants nothing, and the QVERIFY2 below fails with that name.
    return false;
}

} // namespace

void TestProgramFolder::onlyRegularFilesOfTheFolder_data()
{
    QTest::addColumn<QString>("what");
    // A null QByteArray means refused, which differs from a readable but empty file.
    QTest::addColumn<QByteArray>("read"); // null: refused
    QTest::addColumn<bool>("writable");
    QTest::newRow("link to a file elsewhere") << "link to a file elsewhere" << QByteArray() << false;
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << QByteArray() << false;
    QTest::newRow("link to nothing") << "link to nothing" << QByteArray() << false;
    QTest::newRow("pipe") << "pipe" << QByteArray() << false;
    QTest::newRow("socket") << "socket" << QByteArray() << false;
    QTest::newRow("folder") << "folder" << QByteArray() << false;
    // Read, but a save never goes through a link.
    QTest::newRow("link to a file beside it") << "link to a file beside it" << QByteArray("beside") << false;
    QTest::newRow("file in other capitals") << "file in other capitals" << QByteArray("regular") << true;
}

void TestProgramFolder::onlyRegularFilesOfTheFolder()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, read);
    QFETCH(bool, writable);
    QTemporaryDir elsewhere;
    // This file outside the folder must come through unchanged, whatever the row's link points to.
    const QString outside = elsewhere.filePath(QStringLiteral("Secret.txt"));
    {
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not yours") == 9);
    }
    TempProgramFolder tmp;
    const QString name = QStringLiteral("Action0.Fil");
    QVERIFY2(plant(tmp, what, name, outside), qPrintable(what));
    const QStringList before = tmp.files();
    const ProgramFolder& folder = tmp.folder();

    // None of these blocks or runs away: the pipe has no writer, /dev/zero no end.
    QCOMPARE(folder.readAll(name).value_or(QByteArray()), read);
    // existingName gives a name exactly when the content can be read.
    QCOMPARE(folder.existingName(name).isEmpty(), read.isNull());
    // exists reports that an entry has the name, readable or not.
    QVERIFY(folder.exists(name));
    // Refused entries are left out of matches.
    QCOMPARE(folder.match(QStringLiteral("*.fil")).contains(name, Qt::CaseInsensitive), !read.isNull());
    QByteArray bytes;
    const ReadResult result = folder.read(name, &bytes);
    QCOMPARE(result.status, read.isNull() ? ReadResult::Unreadable : ReadResult::Ok);
    if (read.isNull()) {
        QVERIFY(result.message().startsWith(QStringLiteral("Could not read ")));
        // RecordFile gives an empty string when the file cannot be read.
        QCOMPARE(RecordFile::readString(folder, name, 20, 1), QString());
    }

    const WriteResult written = folder.writeAll(name, "new");
    QCOMPARE(written.ok(), writable);
    if (!writable) {
        // Writing over what is there is an IoError, not Refused, since the name itself is allowed;
        // nothing is added to the folder and the old content stays readable as before.
        QCOMPARE(written.status, WriteResult::IoError);
        QCOMPARE(tmp.files(), before);
        QCOMPARE(folder.readAll(name).value_or(QByteArray()), read);
        QCOMPARE(RecordFile::writeString(folder, name, 20, 1, "x").status, WriteResult::IoError);
    }
    QFile f(outside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not yours"));
    // The link is still a link, so no write replaced it with a file.
    if (what.startsWith(QLatin1String("link")))
        QVERIFY(QFileInfo(tmp.path() + u'/' + name).isSymLink());
}

void TestProgramFolder::readsAreBounded()
{
    TempProgramFolder tmp;
    tmp.put("Big.Fil", "head");
    // Sparse: the size costs no disk.
    QVERIFY(QFile::resize(tmp.path() + QStringLiteral("/Big.Fil"), ProgramFolder::MaxFileBytes + 1));
    QByteArray bytes;
    const ReadResult whole = tmp.folder().read(u"Big.Fil", &bytes);
    QCOMPARE(whole.status, ReadResult::TooLarge);
    QCOMPARE(whole.size, ProgramFolder::MaxFileBytes + 1);
    // On TooLarge nothing is put into the buffer, though size still reports the file's length.
    QVERIFY(bytes.isEmpty());
    QCOMPARE(whole.message(), QStringLiteral("Big.Fil is too large for this program (over 64 MB) and was not "
                                             "opened. The file was left as it was."));
    // readAll gives no value for a file too large, whatever the spelling.
    QVERIFY(!tmp.folder().readAll(u"big.fil"));

    // The head of it can still be read, and tells how much there is.
    const ReadResult head = tmp.folder().readHead(u"BIG.FIL", 4, &bytes);
    QVERIFY(head.ok());
    QCOMPARE(bytes, QByteArray("head"));
    QCOMPARE(head.size, ProgramFolder::MaxFileBytes + 1);

    // Exactly at the bound is read.
    QVERIFY(QFile::resize(tmp.path() + QStringLiteral("/Big.Fil"), ProgramFolder::MaxFileBytes));
    // The same buffer is reused; this read replaces the 4-byte head with the full MaxFileBytes.
    QVERIFY(tmp.folder().read(u"Big.Fil", &bytes).ok());
    QCOMPARE(bytes.size(), ProgramFolder::MaxFileBytes);
    QVERIFY(bytes.startsWith("head"));
}

void TestProgramFolder::openedHandlesKeepTheirModes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("exists");
    QTest::newRow("read") << int(O_RDONLY) << true;
    QTest::newRow("write over") << int(O_WRONLY | O_TRUNC) << true;
    QTest::newRow("append") << int(O_WRONLY | O_APPEND) << true;
    QTest::newRow("create") << int(O_WRONLY | O_CREAT) << false;
    QTest::newRow("read and write") << int(O_RDWR) << true;
}

// A handle opened without waiting is handed out as an ordinary one: blocking again, with
// the access and the appending asked for.
void TestProgramFolder::openedHandlesKeepTheirModes()
{
    QFETCH(int, flags);
    QFETCH(bool, exists);
    TempProgramFolder tmp;
    if (exists)
        tmp.put("File.Fil", "bytes");
    const RegularFile::Opened opened =
        RegularFile::open(tmp.folder().path() + QStringLiteral("/File.Fil"), flags, RegularFile::Links::Refuse);
    QVERIFY(opened);
    // The flags are read before the descriptor is closed, and the caller, not Opened, closes it
    // here.
    const int status = ::fcntl(opened.fd, F_GETFL);
    ::close(opened.fd);
    QCOMPARE(status & O_NONBLOCK, 0);
    QCOMPARE(status & O_ACCMODE, flags & O_ACCMODE);
    QCOMPARE(status & O_APPEND, flags & O_APPEND);
    // Only O_TRUNC or a newly created file leaves it empty; reading, appending or O_RDWR keep
    // "bytes".
    QCOMPARE(tmp.bytes("File.Fil"), QByteArray((flags & O_TRUNC) || !exists ? "" : "bytes"));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
