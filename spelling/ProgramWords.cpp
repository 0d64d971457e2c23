#include "ProgramWords.h"

#include <QSet>
#include <QStringList>

namespace {

// Each word here is one the shipped documents or the screens use and the main word list
// rejects. Sample identifiers (a report number, an asset tag), the invented names of the
// samples and British spellings are left out: they are not the subject's words.
const QStringList List = {
    // Abbreviations.
    QStringLiteral("CFR"),
    QStringLiteral("CMS"),
    QStringLiteral("EHR"),
    QStringLiteral("ePHI"),
    QStringLiteral("HHS"), // the main list knows it, but not the documents' "HHS's"
    QStringLiteral("HIPAA"),
    QStringLiteral("HITECH"),
    QStringLiteral("HTTPS"),
    QStringLiteral("LLC"),
    QStringLiteral("NIST"),
    QStringLiteral("PINs"),
    QStringLiteral("PNG"),
    QStringLiteral("RPO"),
    QStringLiteral("RPOs"),
    QStringLiteral("RTO"),
    QStringLiteral("RTOs"),
    QStringLiteral("TLS"),
    QStringLiteral("VPN"),
    QStringLiteral("WEDI"),
    // Terms of the rule, of the rules beside it and of the guidance.
    QStringLiteral("checksums"),
    QStringLiteral("commenters"),
    QStringLiteral("cyberattack"),
    QStringLiteral("cybersecurity"),
    QStringLiteral("disenrollment"),
    QStringLiteral("nonrepudiation"),
    QStringLiteral("reputational"),
    QStringLiteral("rulemaking"),
    QStringLiteral("sanitization"),
    QStringLiteral("unencrypted"),
    QStringLiteral("useable"),
    QStringLiteral("whistleblowers"),
    // The program's own name and its maker's other product, named on the screens and in
    // the shipped documents.
    QStringLiteral("Brevalon"),
    QStringLiteral("Kestrune"),
};

struct Lookup
{
    QSet<QString> exact;
    QSet<QString> capitals;
    QSet<QString> small;

    Lookup()
    {
        for (const QString& word : List) {
            exact.insert(word);
            capitals.insert(word.toUpper());
            if (word == word.toLower())
                small.insert(word);
        }
    }
};

const Lookup& lookup()
{
    static const Lookup table;
    return table;
}

bool isCapitalised(const QString& word)
{
    return word.at(0).isUpper() && word.mid(1) == word.mid(1).toLower();
}

bool containsAsWritten(const QString& word)
{
    if (word.isEmpty())
        return false;
    const Lookup& table = lookup();
    if (table.exact.contains(word))
        return true;
    if (word == word.toUpper())
        return table.capitals.contains(word);
    return isCapitalised(word) && table.small.contains(word.toLower());
}

} // namespace

namespace ProgramWords {

bool contains(const QString& word)
{
    if (containsAsWritten(word))
        return true;
    // The possessive, with either apostrophe the checker takes inside a word.
    if (word.size() > 2 && (word.at(word.size() - 2) == u'\'' || word.at(word.size() - 2) == QChar(0x2019)) &&
        (word.back() == u's' || word.back() == u'S'))
        return containsAsWritten(word.chopped(2));
    return false;
}

} // namespace ProgramWords
