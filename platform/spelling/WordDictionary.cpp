/*
 * Wraps Hunspell behind WordDictionary. The constructor takes an affix file and a dictionary file,
 * or finds en_US in the first system folder that holds both. It opens them and notes whether the
 * dictionary's encoding is UTF-8. spell and suggest convert words to that encoding and back. With
 * no files found the speller stays null, so spell answers false and suggest returns empty.
 */
#include "WordDictionary.h"

#include <QFileInfo>

#include <hunspell/hunspell.hxx>

namespace {

// systemFolder checks these in this order.
const char* const Folders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};

} // namespace

struct HunspellDictionary::Impl
{
    std::unique_ptr<Hunspell> speller;
    bool utf8 = true;

    std::string encode(const QString& s) const
    {
        return utf8 ? s.toStdString() : s.toLatin1().toStdString();
    }
    QString decode(const std::string& s) const
    {
        return utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
    }
};

HunspellDictionary::HunspellDictionary(const QString& affixFile, const QString& dicFile) : d(std::make_unique<Impl>())
{
    QString aff = affixFile;
    QString dic = dicFile;
    // Either path empty means both come from the system folder, and a path that was given is then
    // not used.
    if (aff.isEmpty() || dic.isEmpty()) {
        const QString folder = systemFolder();
        // No system folder leaves the speller null.
        if (folder.isEmpty())
            return;
        aff = folder + QStringLiteral("/en_US.aff");
        dic = folder + QStringLiteral("/en_US.dic");
    }
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
        return;
    d->speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // Any encoding other than UTF-8, in any letter case, is handled as Latin-1.
    d->utf8 = QByteArray(d->speller->get_dict_encoding().c_str()).toUpper() == "UTF-8";
}

HunspellDictionary::~HunspellDictionary() = default;

QString HunspellDictionary::systemFolder()
{
    for (const char* folder : Folders) {
        const QString f = QString::fromLatin1(folder);
        if (QFileInfo::exists(f + QStringLiteral("/en_US.aff")) && QFileInfo::exists(f + QStringLiteral("/en_US.dic")))
            return f;
    }
    return {};
}

bool HunspellDictionary::isLoaded() const
{
    return d->speller != nullptr;
}

bool HunspellDictionary::spell(const QString& word) const
{
    if (!d->speller)
        return false;
    // Words the dictionary's encoding cannot hold are not in it.
    if (!d->utf8 && QString::fromLatin1(word.toLatin1()) != word)
        return false;
    return d->speller->spell(d->encode(word));
}

QStringList HunspellDictionary::suggest(const QString& word) const
{
    QStringList out;
    if (!d->speller)
        return out;
    // Suggestions come back in the dictionary's encoding and are decoded one by one, keeping
    // Hunspell's order.
    for (const std::string& s : d->speller->suggest(d->encode(word)))
        out.append(d->decode(s));
    return out;
}
