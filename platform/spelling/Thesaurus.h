#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One sense of a looked-up word: what the thesaurus calls it (often a part of speech and
// a short gloss) and the words that can stand for it.
struct ThesaurusMeaning
{
    QString definition;
    QStringList synonyms;
};

// The system's mythes thesaurus for American English (mythes-en-us).
class Thesaurus
{
public:
    // Empty paths look for the en_US thesaurus in the system's folders.
    explicit Thesaurus(const QString& indexFile = {}, const QString& dataFile = {});
    ~Thesaurus();

    bool isLoaded() const;
    // The meanings of a word; tried as given and then in small letters. Empty when the
    // word is unknown or the thesaurus is missing.
    QList<ThesaurusMeaning> lookup(const QString& word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
