#pragma once

#include "common/ProgramFolder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PromptService;
class WordDictionary;

// What the user chose for a flagged word in the correction dialog.
enum class CorrectionAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

struct CorrectionChoice
{
    CorrectionAction action = CorrectionAction::Cancel;
    QString replacement; // for Change and Change All
};

// The correction dialog as the checker sees it: one flagged word at a time. The
// suggestions are looked up when the dialog asks for them (they cost far more than the
// check itself); help is called for the dialog's Help button and the dialog stays open.
class CorrectionDialog
{
public:
    virtual ~CorrectionDialog() = default;
    virtual CorrectionChoice ask(const QString& word, const std::function<QStringList()>& suggestions,
                                 const std::function<void()>& help) = 0;
};

// One replacement made by a check, in the text as it was before the check.
struct SpellEdit
{
    int start = 0;
    int length = 0;
    QString replacement;
};

// The spell checker of the Action Area: the main word list, the custom dictionary
// "CustomDict1.dct" in the program folder (one word to a line, Windows-1252, CR LF), the
// change list that auto-correct pairs and Change All fill, and the events the screen
// handles during a check. Member names are the ones the screen's code uses.
//
// Setting SpellText to a text that is not empty checks it at once: the dialog and the
// events run before the setter returns. With CheckMode 1 (a grid cell) the setter only
// holds the text and CheckNow checks it, so that the caller can note what it handed over
// before any event runs.
class SpellChecker : public QObject
{
    Q_OBJECT
public:
    static constexpr int ChangeAllCode = 1;
    static constexpr int CancelledStatus = -1;
    static constexpr int GridCellMode = 1;

    SpellChecker(const ProgramFolder& folder, const WordDictionary& dictionary, PromptService* prompts,
                 QObject* parent = nullptr);

    void setDialog(CorrectionDialog* dialog) { m_dialog = dialog; }

    QString SpellText() const { return m_text; }
    void setSpellText(const QString& text);
    void CheckNow();

    // The window under check, set by the caller and not used by the check itself.
    QObject* CheckWindow = nullptr;
    int WordStart = 0;  // the flagged word's position in the text under check, from 0
    int WordLength = 0; // and its length
    int CheckMode = 0;  // -1 document, 1 a grid cell: checked by CheckNow only
    bool EndFlag = false;
    int ChangeCount = 0;

    // The replacements of the last check, against the text as it was, in text order.
    const QList<SpellEdit>& edits() const { return m_edits; }

    // The change list: auto-correct pairs and the user's Change All choices, in the order
    // they came. The word is reported in capital letters.
    int changeListCount() const { return int(m_changeList.size()); }
    QString ChangeListWord(int k) const;
    QString ChangeListReplacement(int k) const;
    // Adds a pair; a pair without a word or replacement is refused (false).
    bool AddAutoCorrect(const QString& misspelling, const QString& correction);

    // The text box the user types in; the screen makes auto-correct follow it.
    void AttachWindow(QObject* window)
    {
        m_attached = window;
        emit WindowAttached(window);
    }
    QObject* attachedWindow() const { return m_attached; }

    // Auto-correct while typing: with the caret after textBefore and a word-ending key
    // pressed, the replacement of the words just typed, against textBefore, if a pair of
    // the change list ends there. Longer pairs ("their are") win over shorter ones.
    std::optional<SpellEdit> autoCorrect(QStringView textBefore) const;

    // The custom dictionary.
    bool isCustomWord(const QString& word) const;
    // Adds a word and writes the file; a failed write is reported to the user and the
    // word still counts for this session.
    bool addCustomWord(const QString& word);

    // Whether a word passes: the main list, the program's own words, the custom
    // dictionary or Ignore All.
    bool isAccepted(const QString& word) const;

    static QString customDictionaryName() { return QStringLiteral("CustomDict1.dct"); }

signals:
    void WordFlagged();
    void CheckResumed();
    void TextChecked();
    void DialogAction(int code);
    void CheckEnded(int status);
    void HelpRequested();
    void WindowAttached(QObject* window);

private:
    void runCheck();
    void loadCustomDictionary();
    QStringList suggestionsFor(const QString& word) const;
    // The change list's replacement for a word, in the word's case, if it has one.
    std::optional<QString> changeFor(const QString& word) const;

    ProgramFolder m_folder;
    const WordDictionary& m_dictionary;
    PromptService* m_prompts = nullptr;
    CorrectionDialog* m_dialog = nullptr;
    QObject* m_attached = nullptr;

    QString m_text;
    QList<SpellEdit> m_edits;
    QList<QPair<QString, QString>> m_changeList;
    // Upper-cased word to its latest place in the change list.
    QHash<QString, int> m_changeIndex;
    // Longest number of words in a pair, for auto-correct while typing.
    int m_longestPair = 1;
    QStringList m_customWords;
    QSet<QString> m_custom;
    QSet<QString> m_ignoreAll;
    mutable QHash<QString, bool> m_spelled;
    mutable QHash<QString, QStringList> m_suggestions;
};

// Gives the replacement the case of the word it replaces: all capitals for a word in
// capitals (longer than one letter), a capital first letter for a capitalised word, else
// as given.
QString matchCase(const QString& word, const QString& replacement);

// The words of a text as the checker reads them: runs of letters, with apostrophes
// inside; a run that holds a digit is no word.
struct TextWord
{
    int start;
    int length;
};
QList<TextWord> wordsOf(QStringView text);
