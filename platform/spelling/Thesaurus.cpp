/*
 * Wraps the MyThes library. The constructor takes an index and a data file, or finds a pair in the
 * system folders. It opens them and notes whether the thesaurus text is UTF-8 or Latin-1. lookup
 * trims the word and asks Impl::find, then retries in lower case when nothing came back. Impl
 * converts between QString and that encoding and turns each entry into a definition with its
 * distinct synonyms. When no files open, thes stays null and every lookup is empty.
 */
#include "Thesaurus.h"

#include <QFile>
#include <QFileInfo>

#include <mythes.hxx>

namespace {

// Searched folder by folder, each folder for every stem in turn; the first stem with both .idx and
// .dat is used.
const char* const Folders[] = {"/usr/share/mythes", "/usr/share/myspell/dicts"};
const char* const Stems[] = {"th_en_US_v2", "th_en_US_new", "th_en_US"};

} // namespace

struct Thesaurus::Impl
{
    std::unique_ptr<MyThes> thes;
    bool utf8 = true;

    // In Latin-1 mode, characters outside Latin-1 are turned into question marks by the
    // conversion.
    QByteArray encode(const QString& s) const { return utf8 ? s.toUtf8() : s.toLatin1(); }
    QString decode(const char* s) const { return utf8 ? QString::fromUtf8(s) : QString::fromLatin1(s); }

    QList<ThesaurusMeaning> find(const QString& word) const
    {
        QList<ThesaurusMeaning> out;
        const QByteArray text = encode(word);
        // An empty word is never passed to Lookup.
        if (text.isEmpty())
            return out;
        mentry* entries = nullptr;
        // Lookup allocates count entries into entries; the loop does nothing when count is not
        // positive.
        const int count = thes->Lookup(text.constData(), int(text.size()), &entries);
        for (int i = 0; i < count; ++i) {
            ThesaurusMeaning m;
            // A null definition reads as empty.
            m.definition = decode(entries[i].defn ? entries[i].defn : "").trimmed();
            for (int k = 0; k < entries[i].count; ++k) {
                const QString syn = decode(entries[i].psyns[k]).trimmed();
                // The thesaurus repeats the meaning's own heading among its words.
                if (!syn.isEmpty() && !m.synonyms.contains(syn) && syn != m.definition)
                    m.synonyms.append(syn);
            }
            out.append(m);
        }
        // The entries are freed by the library's own cleanup, only when it allocated some.
        if (count > 0)
            thes->CleanUpAfterLookup(&entries, count);
        return out;
    }
};

Thesaurus::Thesaurus(const QString& indexFile, const QString& dataFile) : d(std::make_unique<Impl>())
{
    QString idx = indexFile;
    QString dat = dataFile;
    // Both files are searched for when either path is empty; an explicit pair is used as given.
    if (idx.isEmpty() || dat.isEmpty()) {
        for (const char* folder : Folders) {
            for (const char* stem : Stems) {
                const QString base = QString::fromLatin1(folder) + u'/' + QString::fromLatin1(stem);
                if (QFileInfo::exists(base + QStringLiteral(".idx")) && QFileInfo::exists(base + QStringLiteral(".dat"))) {
                    idx = base + QStringLiteral(".idx");
                    dat = base + QStringLiteral(".dat");
                    break;
                }
            }
            // Leaves the folder loop as well once a pair is found.
            if (!idx.isEmpty())
                break;
        }
    }
    // Missing files leave thes null, so isLoaded is false and lookup returns empty.
    if (!QFileInfo::exists(idx) || !QFileInfo::exists(dat))
        return;
    d->thes = std::make_unique<MyThes>(QFile::encodeName(idx).constData(), QFile::encodeName(dat).constData());
    const char* encoding = d->thes->get_th_encoding();
    // A thesaurus that names no encoding is read as UTF-8; the comparison ignores case, so "utf-8"
    // matches too.
    d->utf8 = !encoding || QByteArray(encoding).toUpper() == "UTF-8";
}

Thesaurus::~Thesaurus() = default;

bool Thesaurus::isLoaded() const
{
    return d->thes != nullptr;
}

QList<ThesaurusMeaning> Thesaurus::lookup(const QString& word) const
{
    if (!d->thes)
        return {};
    const QString w = word.trimmed();
    QList<ThesaurusMeaning> out = d->find(w);
    // The lower-case retry happens only when it differs from the word: "Happy" is tried, then
    // "happy"; a lower-case miss is not looked up twice.
    if (out.isEmpty() && w != w.toLower())
        out = d->find(w.toLower());
    return out;
}
