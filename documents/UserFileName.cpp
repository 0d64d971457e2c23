/*
 * Checks a title the user typed before it becomes a file name, and offers a fallback that replaces
 * bad characters with '-'. refusal runs its tests in a fixed order and returns the first one's
 * message: empty title, any unsafe character, the dot names, then title plus extension against the
 * folder's bare-name rule and the program's own files. sanitised uses the same per-character test
 * as refusal.
 */
#include "UserFileName.h"

#include "common/ProgramFolder.h"
#include "common/ShownName.h"
#include "common/Win1252.h"

namespace {

// Refused characters are path and drive separators, the double quote, control codes below 0x20 and
// DEL, and anything Win1252::canEncode rejects.
bool unsafe(QChar c)
{
    return c == u'/' || c == u'\\' || c == u':' || c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
           !Win1252::canEncode(c);
}

// The lists and settings the program writes under names a title could spell.
bool programOwnFile(const QString& name)
{
    // The comparison ignores case, so "incidhold.flc" is refused as well.
    static const QStringList own = {QStringLiteral("IncidHold.Flc"), QStringLiteral("ArchiveHold.Fla")};
    for (const QString& o : own) {
        if (name.compare(o, Qt::CaseInsensitive) == 0)
            return true;
    }
    return ProgramFolder::isShippedContentName(name);
}

} // namespace

QString UserFileName::refusal(const QString& title, const QString& extension)
{
    if (title.isEmpty())
        return QStringLiteral("A title is needed to name the file.");
    for (QChar c : title) {
        if (unsafe(c)) {
            return QStringLiteral("The title [ %1 ] cannot name a file: leave out / \\ : \", control "
                                  "characters and characters outside the Western European set.")
                .arg(ShownName::of(title));
        }
    }
    // "." and ".." pass the character test but would name the folder itself or its parent.
    if (title == QStringLiteral(".") || title == QStringLiteral(".."))
        return QStringLiteral("The title [ %1 ] cannot name a file.").arg(ShownName::of(title));
    const QString name = title + extension;
    // Tested on title plus extension, so whether a title collides depends on the extension it is
    // given.
    if (!ProgramFolder::isBareName(name) || programOwnFile(name))
        return QStringLiteral("The title [ %1 ] is the name of one of the program's own files; "
                              "please choose another title.")
            .arg(ShownName::of(title));
    return {};
}

QString UserFileName::sanitised(const QString& title)
{
    QString out = title;
    for (QChar& c : out) {
        if (unsafe(c))
            c = u'-';
    }
    return out;
}
