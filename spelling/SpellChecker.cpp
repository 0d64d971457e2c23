/*
 * Finds the words of a text, decides which of them pass, and takes the rest through the correction
 * dialog, turning the user's choices into replacements that are applied in one pass at the end.
 * runCheck drives each check: wordsOf splits the text, and isAccepted lets words through from the
 * custom dictionary, Ignore All, the program's words or a cached main-list answer. changeFor
 * corrects change-list words silently, and only the words left raise WordFlagged and the dialog.
 * The change list is filled by AddAutoCorrect and Change All and is also read by autoCorrect while
 * the user types. The custom dictionary is read once by the constructor and rewritten whole on
 * each addition.
 */
#include "SpellChecker.h"

#include "ProgramWords.h"
#include "common/Seams.h"
#include "common/Win1252.h"
#include "platform/spelling/WordDictionary.h"

namespace {

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool isWordChar(QChar c)
{
    // Non-spacing marks count as word characters, so a letter followed by a combining accent stays
    // one word.
    return c.isLetterOrNumber() || isApostrophe(c) || c.category() == QChar::Mark_NonSpacing;
}

// The user types the replacement in the case of the word in hand; kept for the change
// list without the capital the word only had at the start of its sentence, so that
// matchCase gives each later occurrence its own case.
QString caseNeutral(const QString& word, const QString& replacement)
{
    // Capitalised means a capital first letter followed only by small letters: "Teh" is
    // capitalised, "TEH" and "TeH" are not. When both the word and the typed replacement are
    // capitalised, the capital is dropped. "Teh" changed to "The" is kept as "the", so matchCase
    // later turns "teh" into "the" and "TEH" into "THE". A replacement with capitals inside it is
    // kept as typed.
    const bool capitalised = word.at(0).isUpper() && word.mid(1) == word.mid(1).toLower();
    if (capitalised && replacement.at(0).isUpper() && replacement.mid(1) == replacement.mid(1).toLower())
        return replacement.at(0).toLower() + replacement.mid(1);
    return replacement;
}

} // namespace

QString matchCase(const QString& word, const QString& replacement)
{
    if (word.isEmpty() || replacement.isEmpty())
        return replacement;
    // The word must be longer than one letter and hold a cased letter: "TEH" gives "THE". A lone
    // "I" falls to the capital-first-letter rule, and "123" falls to the last line.
    if (word.size() > 1 && word == word.toUpper() && word != word.toLower())
        return replacement.toUpper();
    if (word.at(0).isUpper())
        return replacement.at(0).toUpper() + replacement.mid(1);
    return replacement;
}

QList<TextWord> wordsOf(QStringView text)
{
    QList<TextWord> words;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        // A word never starts with an apostrophe, so a leading quote mark is passed over like a
        // separator: "'tis" yields "tis".
        if (!isWordChar(text[i]) || isApostrophe(text[i])) {
            ++i;
            continue;
        }
        int end = i;
        bool digit = false;
        while (end < n && isWordChar(text[end])) {
            digit = digit || text[end].isDigit();
            ++end;
        }
        // Trailing apostrophes are cut from the word but still skipped along with it, so "dogs'"
        // yields "dogs". A run holding any digit, such as "2nd", yields no word at all.
        int last = end;
        while (last > i && isApostrophe(text[last - 1]))
            --last;
        if (!digit && last > i)
            words.append({i, last - i});
        i = end;
    }
    return words;
}

SpellChecker::SpellChecker(const ProgramFolder& folder, const WordDictionary& dictionary, PromptService* prompts,
                           QObject* parent)
    : QObject(parent), m_folder(folder), m_dictionary(dictionary), m_prompts(prompts)
{
    loadCustomDictionary();
}

void SpellChecker::setSpellText(const QString& text)
{
    m_text = text;
    // In grid-cell mode the text is only held. In every other mode it is checked at once, inside
    // this setter. An empty text is never checked here.
    if (!text.isEmpty() && CheckMode != GridCellMode)
        runCheck();
}

void SpellChecker::CheckNow()
{
    runCheck();
}

QString SpellChecker::ChangeListWord(int k) const
{
    return k >= 0 && k < m_changeList.size() ? m_changeList[k].first.toUpper() : QString();
}

QString SpellChecker::ChangeListReplacement(int k) const
{
    return k >= 0 && k < m_changeList.size() ? m_changeList[k].second : QString();
}

bool SpellChecker::AddAutoCorrect(const QString& misspelling, const QString& correction)
{
    const QString from = misspelling.trimmed();
    if (from.isEmpty() || correction.trimmed().isEmpty())
        return false;
    m_changeList.append({from, correction});
    // The index keeps the latest pair for a word, compared without case. Adding "teh" twice makes
    // the second replacement win, while both pairs stay in the list. The correction is stored
    // untrimmed.
    m_changeIndex.insert(from.toUpper(), int(m_changeList.size() - 1));
    // The blank-separated word count of the longest pair bounds how many words autoCorrect
    // gathers: "their are" raises it to 2.
    m_longestPair = qMax(m_longestPair, int(from.split(u' ', Qt::SkipEmptyParts).size()));
    return true;
}

std::optional<QString> SpellChecker::changeFor(const QString& word) const
{
    const auto it = m_changeIndex.constFind(word.toUpper());
    if (it == m_changeIndex.constEnd())
        return std::nullopt;
    return matchCase(word, m_changeList[*it].second);
}

std::optional<SpellEdit> SpellChecker::autoCorrect(QStringView textBefore) const
{
    // The words that end at the caret, last first, each joined to the next by one blank.
    QList<int> starts;
    int end = int(textBefore.size());
    int pos = end;
    // Gathers word starts backwards from the caret, up to m_longestPair words, while each word is
    // preceded by exactly one blank. For "so their are" with a longest pair of 2, starts holds the
    // start of "are" and then of "their".
    while (starts.size() < m_longestPair) {
        int s = pos;
        while (s > 0 && isWordChar(textBefore[s - 1]))
            --s;
        if (s == pos)
            break;
        starts.append(s);
        if (s < 1 || textBefore[s - 1] != u' ')
            break;
        pos = s - 1;
    }
    // The longest span is tried first, so a pair for "their are" wins over one for "are". A
    // replacement equal to what was typed is not an edit.
    for (int n = int(starts.size()); n >= 1; --n) {
        const int start = starts[n - 1];
        const QString typed = textBefore.mid(start, end - start).toString();
        // "EHR" is the subject's word, not a slip for "her" as "ehr" is.
        if (n == 1 && ProgramWords::contains(typed))
            continue;
        const std::optional<QString> to = changeFor(typed);
        if (to && *to != typed)
            return SpellEdit{start, end - start, *to};
    }
    return std::nullopt;
}

bool SpellChecker::isCustomWord(const QString& word) const
{
    return m_custom.contains(word) || m_custom.contains(word.toLower());
}

bool SpellChecker::isAccepted(const QString& word) const
{
    if (isCustomWord(word) || m_ignoreAll.contains(word.toLower()) || ProgramWords::contains(word))
        return true;
    // Main-list answers are cached per exact spelling, so each distinct word goes to the
    // dictionary once for the checker's lifetime. The cache is mutable so this const method can
    // fill it.
    auto it = m_spelled.constFind(word);
    if (it == m_spelled.constEnd())
        it = m_spelled.insert(word, m_dictionary.spell(word));
    return *it;
}

QStringList SpellChecker::suggestionsFor(const QString& word) const
{
    auto it = m_suggestions.constFind(word);
    if (it == m_suggestions.constEnd())
        it = m_suggestions.insert(word, m_dictionary.suggest(word));
    return *it;
}

void SpellChecker::loadCustomDictionary()
{
    const std::optional<QByteArray> bytes = m_folder.readAll(customDictionaryName());
    if (!bytes)
        return;
    // Lines are split on LF, and trimming drops the CR of CR LF endings and any blanks. A missing
    // file leaves the dictionary empty. A duplicate is kept once, in first-seen order.
    for (const QByteArray& line : bytes->split('\n')) {
        const QString word = Win1252::decode(line).trimmed();
        if (!word.isEmpty() && !m_custom.contains(word)) {
            m_custom.insert(word);
            m_customWords.append(word);
        }
    }
}

bool SpellChecker::addCustomWord(const QString& word)
{
    const QString w = word.trimmed();
    // An empty or already known word counts as success without touching the file.
    if (w.isEmpty() || m_custom.contains(w))
        return true;
    m_custom.insert(w);
    m_customWords.append(w);
    QByteArray bytes;
    // The whole file is rewritten from every word so far rather than appended to.
    for (const QString& each : std::as_const(m_customWords)) {
        // A word the file's code page cannot hold counts for this session only.
        if (const std::optional<QByteArray> line = Win1252::encode(each))
            bytes += *line + "\r\n";
    }
    // On a failed write the word is already in memory, so it still passes for this session while
    // false is returned.
    const WriteResult result = m_folder.writeAll(customDictionaryName(), bytes);
    if (!result.ok()) {
        if (m_prompts)
            m_prompts->error(QStringLiteral("Spell Check"), result.message());
        return false;
    }
    return true;
}

void SpellChecker::runCheck()
{
    // The text is copied because every edit is recorded against the text as it was, and m_text is
    // replaced only after the loop.
    const QString original = m_text;
    m_edits.clear();
    ChangeCount = 0;
    EndFlag = false;
    bool cancelled = false;
    for (const TextWord& w : wordsOf(original)) {
        const QString word = original.mid(w.start, w.length);
        if (isAccepted(word))
            continue;
        // A word in the change list is corrected without asking, in the word's own case.
        if (const std::optional<QString> to = changeFor(word)) {
            m_edits.append({w.start, w.length, *to});
            continue;
        }
        WordStart = w.start;
        WordLength = w.length;
        emit WordFlagged();
        CorrectionChoice choice;
        // Without a dialog, the choice keeps its default of Cancel, so the first flagged word ends
        // the check.
        if (m_dialog) {
            choice = m_dialog->ask(
                word, [this, word] { return suggestionsFor(word); }, [this] { emit HelpRequested(); });
        }
        // Change All is announced before the choice is acted on, even when its replacement turns
        // out empty or equal to the word.
        if (choice.action == CorrectionAction::ChangeAll)
            emit DialogAction(ChangeAllCode);
        switch (choice.action) {
        case CorrectionAction::Change:
        case CorrectionAction::ChangeAll:
            // An empty replacement, or one equal to the word, records nothing, and Change All then
            // adds no pair either.
            if (!choice.replacement.isEmpty() && choice.replacement != word) {
                m_edits.append({w.start, w.length, choice.replacement});
                if (choice.action == CorrectionAction::ChangeAll)
                    AddAutoCorrect(word, caseNeutral(word, choice.replacement));
            }
            break;
        case CorrectionAction::IgnoreAll:
            m_ignoreAll.insert(word.toLower());
            break;
        case CorrectionAction::Add:
            addCustomWord(word);
            break;
        case CorrectionAction::Ignore:
            break;
        case CorrectionAction::Cancel:
            cancelled = true;
            break;
        }
        // After Cancel, CheckResumed is not emitted, but the edits chosen before it are still
        // applied below.
        if (cancelled)
            break;
        emit CheckResumed();
    }
    ChangeCount = int(m_edits.size());
    QString corrected = original;
    // Edits are applied from last to first, so each start, measured in the original text, still
    // points at the right place. Replacing at 20 first leaves an edit at 5 unmoved.
    for (auto it = m_edits.crbegin(); it != m_edits.crend(); ++it)
        corrected.replace(it->start, it->length, it->replacement);
    m_text = corrected;
    emit TextChecked();
    emit CheckEnded(cancelled ? CancelledStatus : 0);
}
