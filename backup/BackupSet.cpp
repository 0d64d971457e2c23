/*
 * Names the files of a backup set, maps a document index to its file stem, decides which list
 * items may be copied, makes set ids, encodes and reads the fixed-length records that describe
 * each disk, and reads a set id back from a disk's mark. The functions keep no state between
 * calls.
 */
#include "BackupSet.h"

#include "common/ProgramFolder.h"
#include "common/RecordFile.h"

#include <QRandomGenerator>

namespace BackupSet {

const QList<SettingsFile>& settingsFiles()
{
    // Built once on first use; the returned reference stays valid for the program's life.
    static const QList<SettingsFile> files = {
        {QStringLiteral("ToDoName"), QStringLiteral("TODONAME.FIL")},
        {QStringLiteral("Gcolor3"), QStringLiteral("GColor3.Fil")},
        {QStringLiteral("ToDoActv"), QStringLiteral("TODOActv.FIL")},
        {QStringLiteral("Hinv3"), QStringLiteral("HINV3.Fil")},
        {QStringLiteral("Stat1"), QStringLiteral("Stat1.Fil")},
        {QStringLiteral("RAList"), QStringLiteral("RAList.Fil")},
    };
    return files;
}

QString dataStem(int index)
{
    // Index 0 to 46 gives Action0 to Action46, 47 to 93 gives Comment0 to Comment46, 94 to 140
    // gives Policy, and 141 to 182 gives Wksht0 to Wksht41; for example, 100 gives Policy6. Every
    // index from 183 up gives DRPln1.
    if (index < 47)
        return QStringLiteral("Action") + QString::number(index);
    if (index < 94)
        return QStringLiteral("Comment") + QString::number(index - 47);
    if (index < 141)
        return QStringLiteral("Policy") + QString::number(index - 94);
    if (index < 183)
        return QStringLiteral("Wksht") + QString::number(index - 141);
    return QStringLiteral("DRPln1");
}

const QList<ListFile>& listFiles()
{
    static const QList<ListFile> lists = {
        {QStringLiteral("IncidHold.Flc"), QStringLiteral(".Flc"), QStringLiteral(".Hb2")},
        {QStringLiteral("ArchiveHold.Fla"), QStringLiteral(".Fla"), QStringLiteral(".Hb3")},
    };
    return lists;
}

QString listCopyName(const ListFile& list)
{
    // Drops the four-character extension: "IncidHold.Flc" becomes "IncidHold.Hb2".
    return list.name.chopped(4) + list.copyExtension;
}

bool isListItem(const QString& item, const ListFile& list)
{
    if (!ProgramFolder::isBareName(item) || item.contains(u':') || item.contains(u'"'))
        return false;
    if (!item.endsWith(list.itemExtension, Qt::CaseInsensitive))
        return false;
    // An item with only blanks before its extension is refused, since its copy would be named by
    // the extension alone.
    if (item.chopped(4).trimmed().isEmpty())
        return false;
    return item.compare(list.name, Qt::CaseInsensitive) != 0;
}

QString itemCopyName(const QString& item, const ListFile& list)
{
    // "Report 1 .flc" becomes "Report 1.Hb2": the blank before the extension is trimmed away.
    return item.chopped(4).trimmed() + list.copyExtension;
}

QString newSetId()
{
    QString id;
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < 12; ++i)
        id += QChar(u"0123456789ABCDEF"[random->bounded(16)]);
    return id;
}

QByteArray encodeRecord(const QString& text, int length)
{
    QByteArray record;
    // Two bytes of the record are kept for the length prefix, so a long text is cut rather than
    // failing. An empty text, or one that cannot be encoded, gives an all-zero record.
    if (text.isEmpty() || RecordCodec::encodeString(text.left(length - 2), length, &record) != WriteResult::Ok)
        return QByteArray(length, '\0');
    return record;
}

QByteArray encodeRecords(const QStringList& texts, int length, int count)
{
    QByteArray file;
    // value() gives an empty text past the list's end, so records without a text stay zero.
    for (int r = 0; r < count; ++r)
        file += encodeRecord(texts.value(r), length);
    return file;
}

QString recordText(const QByteArray& file, int length, int record)
{
    return RecordCodec::decodeString(RecordCodec::recordSlice(file, length, record));
}

qint64 numberOf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    // Only ASCII digits count; any other character ends the number.
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // The cap keeps the value from overflowing: "12345678901" stops after ten digits with
        // 1234567890.
        if (value > 1'000'000'000)
            break; // far past anything a set holds
    }
    return negative ? -value : value;
}

QString unfinishedName(const QString& setId)
{
    return QStringLiteral("Unfinished-") + setId + QStringLiteral(".bkm");
}

QString setIdOfMark(const QString& name)
{
    const QString head = QStringLiteral("Unfinished-"), tail = QStringLiteral(".bkm");
    // The mark must carry at least one character between head and tail. The match ignores case,
    // but the id comes back as written.
    if (name.size() <= head.size() + tail.size() || !name.startsWith(head, Qt::CaseInsensitive) ||
        !name.endsWith(tail, Qt::CaseInsensitive))
        return {};
    return name.mid(head.size(), name.size() - head.size() - tail.size());
}

} // namespace BackupSet
