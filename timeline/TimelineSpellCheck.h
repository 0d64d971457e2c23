#pragma once

#include "common/ProgramFolder.h"
#include "spelling/SpellGridClient.h"

#include <QString>

struct ActionAreaState;
struct Hinfo1;
class PromptService;
class SpellChecker;
class ToDoHistory;

// What the spell check of the to-do items needs of the screen: the item column of the
// grid, its current cell and edit setting, and the entry row that shows the history.
class SpellCheckGrid
{
public:
    virtual ~SpellCheckGrid() = default;
    virtual QString item(int row) const = 0;
    virtual void setItem(int row, const QString& text) = 0;
    // The row's item cell becomes the grid's current cell.
    virtual void makeCurrent(int row) = 0;
    // The row is brought into view while the checker's dialog asks about one of its words.
    virtual void showRow(int row) = 0;
    virtual void setEditable(int setting) = 0;
    // The history's names changed: the list shows them again, and with emptyEntry the
    // entry box is emptied too.
    virtual void historyChanged(bool emptyEntry) = 0;
};

// The spell check of the timeline's items: the walk over rows 1 to 500 through the
// checker, and the timeline's side of the checker's events while it runs.
//
// The walk counts its rows on the shared ScratchNumber, read again after every row, so
// the events steer it: a cancel stores 501 and the walk ends after the row in hand; a
// Change All rewrites the later rows and stores 0, and the walk starts again at row 1.
// A corrected item replaces the misspelled one in the item history.
class TimelineSpellCheck : public SpellGridClient
{
public:
    static constexpr int ItemLimit = 45;
    static constexpr int LastRow = 500;

    TimelineSpellCheck(SpellCheckGrid& grid, ToDoHistory& history, const ProgramFolder& folder,
                       ActionAreaState& state, Hinfo1& hinfo, PromptService& prompts);

    // Checks every item and ends with the closing message. Does nothing while a walk
    // is already running.
    void run(SpellChecker& checker);
    bool isRunning() const { return m_checker != nullptr; }

    // The checker's events; outside a walk they do nothing.
    void wordFlagged() override;
    void textChecked() override;
    void dialogAction(int code) override;
    void checkEnded(int status) override;

    // One pair of the change list applied to an item as a Change All rewrites the later
    // rows: each occurrence of the word between blanks, case ignored, becomes the
    // replacement, capitalised when the word in the item began with a capital (or a
    // character without case), else in small letters; the result loses its outer
    // blanks and is cut to 45 characters. A blank item is returned as it stands.
    static QString applyChange(const QString& item, const QString& word, const QString& replacement);

private:
    void applyChangeList();
    void updateHistory(const QString& previous, const QString& corrected);
    void rewriteHistory();

    SpellCheckGrid& m_grid;
    ToDoHistory& m_history;
    ProgramFolder m_folder;
    ActionAreaState& m_state;
    Hinfo1& m_hinfo;
    PromptService& m_prompts;
    // Set while the walk runs: the checker, and the row whose item it is checking.
    SpellChecker* m_checker = nullptr;
    int m_row = 0;
};
