#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files of a backup set and the records that describe each of its disks, shared by
// the backup and the restore.
namespace BackupSet {

// DiskInfo.bk1: six 30-byte records, each a length-prefixed text. Record 5 holds the
// set id, a record older sets never wrote.
inline const QString InfoName = QStringLiteral("DiskInfo.bk1");
inline constexpr int InfoRecordLength = 30;
inline constexpr int InfoRecords = 6;
inline const QString Signature = QStringLiteral("HIPAA");
inline const QString Tail = QStringLiteral("T1");

// DiskInfo.ZY1 of the catalogue series: 15-byte records; the set id in record 6.
inline const QString SeriesInfoName = QStringLiteral("DiskInfo.ZY1");
inline constexpr int SeriesRecordLength = 15;
inline constexpr int SeriesRecords = 6;
inline const QString SeriesSignature = QStringLiteral("PhotoBk2");

// Unfinished-<set id>.bkm: an empty file, the mark a backup puts on each disk it takes
// before anything else of the set, and takes off once that disk's part of the set is
// whole and durable (on the disk that gets the manifest, once the manifest is there).
// Empty, it costs a disk no room. A disk that still has it, and no manifest, holds a
// backup that was stopped before its end.
QString unfinishedName(const QString& setId);
inline const QString UnfinishedKinds = QStringLiteral("Unfinished-*.bkm");
// The set id a mark's name carries; empty when the name is no mark.
QString setIdOfMark(const QString& name);

inline constexpr int SetIdRecord = 5;
inline constexpr int SeriesSetIdRecord = 6;

// The documents are numbered 0 to 183.
inline constexpr int LastIndex = 183;

// The six settings files in their copying order: the stem their copy is named by
// (stem + ".hb1") and the name their owner gives them in the program folder.
struct SettingsFile
{
    QString stem;
    QString ownName;
};
const QList<SettingsFile>& settingsFiles();

// The document of an index, without its extension: Action0 ... DRPln1.
QString dataStem(int index);

// The lists of file names and what their items' copies end in.
struct ListFile
{
    QString name;          // IncidHold.Flc
    QString itemExtension; // .Flc
    QString copyExtension; // .Hb2
};
const QList<ListFile>& listFiles();
// The set's copy of a list: IncidHold.Hb2.
QString listCopyName(const ListFile& list);
// An item is used only when it is a bare file name of the program folder with the
// list's extension, and not the list itself; anything else could reach outside the
// folder or overwrite a file of the program.
bool isListItem(const QString& item, const ListFile& list);
// The name of an item's copy in the set: the item less its extension, trimmed, with
// the copy's extension.
QString itemCopyName(const QString& item, const ListFile& list);

// Twelve random hexadecimal digits that mark every disk of one run.
QString newSetId();

// A record file of count records of length bytes, each record the text given (an
// empty text leaves the record zero). Texts that do not fit are cut.
QByteArray encodeRecords(const QStringList& texts, int length, int count);
QByteArray encodeRecord(const QString& text, int length);
// The text of a record of a record file held in memory; "" past its end.
QString recordText(const QByteArray& file, int length, int record);

// A record's number as the old program read it: leading blanks, a sign and the digits
// that follow; anything else reads as 0 ("12abc" is 12, "abc" and "" are 0).
qint64 numberOf(const QString& text);

} // namespace BackupSet
