#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The main word list of the spell checker. An interface so that a checker can be driven
// by a small list of words where the real one would hide what a test looks at.
class WordDictionary
{
public:
    virtual ~WordDictionary() = default;
    // Whether a word is spelled right; a dictionary that could not be loaded knows none.
    virtual bool spell(const QString& word) const = 0;
    // Suggestions for a misspelled word, the likeliest first.
    virtual QStringList suggest(const QString& word) const = 0;
    virtual bool isLoaded() const = 0;
};

// The system's hunspell dictionary for American English (hunspell-en-us).
class HunspellDictionary : public WordDictionary
{
public:
    // Loads affixFile and dicFile; empty paths look for en_US in the system's dictionary
    // folders.
    explicit HunspellDictionary(const QString& affixFile = {}, const QString& dicFile = {});
    ~HunspellDictionary() override;

    bool spell(const QString& word) const override;
    QStringList suggest(const QString& word) const override;
    bool isLoaded() const override;

    // The first of the usual folders that holds en_US.aff and en_US.dic, or empty.
    static QString systemFolder();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
