/*
 * Checks and builds the name and path of the spreadsheet export: acceptedName vets the typed name,
 * targetPath joins it to a folder, and withSeparator and explanation give the panel's texts.
 */
#include "SpreadsheetExport.h"

namespace SpreadsheetExport {

std::optional<QString> acceptedName(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // The ending is read from the untrimmed text: in "Timeline.xls " the last four characters are
    // "xls ", which trim to "XLS", so the name is refused.
    if (typed.right(4).trimmed().toUpper() != QLatin1String(".XLS"))
        return std::nullopt;
    // The name goes into a path: it must stay a name in the chosen folder.
    if (name == u"." || name == u"..")
        return std::nullopt;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'"' || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return name;
}

QString targetPath(const QString& folder, const QString& name)
{
    QString path = folder.trimmed();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + name.trimmed();
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString explanation(const QString& folder)
{
    return QStringLiteral("A non-formatted Spreadsheet File will be saved in the program folder:  \n\n") + folder;
}

} // namespace SpreadsheetExport
