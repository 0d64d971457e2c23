#include "ShownName.h"

namespace {

bool invisible(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return true;
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QString ShownName::of(QStringView name, qsizetype maxLength)
{
    const QString ellipsis = QStringLiteral("...");
    QString out;
    out.reserve(name.size());
    // With maxLength 6 and "abcdefgh", lastFit stays 3 after "abc" and the seventh character makes
    // out 7 long, so the result is "abc..."; a six-character name comes back whole, and an escape
    // is never split because lastFit only falls after a whole addition.
    qsizetype lastFit = 0; // the length of out up to the last character that leaves room for "..."
    for (QChar c : name) {
        if (invisible(c)) {
            const char16_t u = c.unicode();
            const QString hex = QString::number(uint(u), 16).toUpper();
            out += u < 0x100 ? QStringLiteral("\\x") + hex.rightJustified(2, u'0')
                             : QStringLiteral("\\u") + hex.rightJustified(4, u'0');
        } else {
            out += c;
        }
        if (maxLength < 0)
            continue;
        if (out.size() + ellipsis.size() <= maxLength)
            lastFit = out.size();
        if (out.size() > maxLength) {
            out.truncate(lastFit);
            return out + ellipsis;
        }
    }
    return out;
}
