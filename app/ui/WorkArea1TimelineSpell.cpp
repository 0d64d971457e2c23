// The spell check of the timeline's items: "Spell Chec&k" wired to the walk, and the
// grid and entry row handed to it. The walk and its rules are the timeline's own.

#include "WorkArea1.h"

#include "common/Hinfo1.h"
#include "platform/entry/DropDownCombo.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/threed/SSCommand.h"
#include "spelling/SpellChecker.h"
#include "timeline/TimelineSpellCheck.h"

#include <QLineEdit>

namespace {

// The controls are made afresh at every load: they are looked up on the screen each
// time, never kept.
class TimelineGridForSpelling : public SpellCheckGrid
{
public:
    TimelineGridForSpelling(WorkArea1& area, const ToDoHistory& history) : m_area(area), m_history(history) {}

    QString item(int row) const override { return m_area.VSGd2->textMatrix(row, 1); }
    void setItem(int row, const QString& text) override { m_area.VSGd2->setTextMatrix(row, 1, text); }
    void makeCurrent(int row) override
    {
        m_area.VSGd2->setRow(row);
        m_area.VSGd2->setCol(1);
    }
    void showRow(int row) override { m_area.VSGd2->showCell(row, 1); }
    void setEditable(int setting) override { m_area.VSGd2->setEditable(setting); }
    void historyChanged(bool emptyEntry) override
    {
        m_area.Combo2->setNames(m_history.listOrder());
        if (emptyEntry)
            m_area.Text1[0]->clear();
    }

private:
    WorkArea1& m_area;
    const ToDoHistory& m_history;
};

} // namespace

struct TimelineSpellParts
{
    TimelineSpellParts(WorkArea1& area, ToDoHistory& history, const ProgramFolder& folder,
                       ActionAreaState& state, PromptService& prompts)
        : grid(area, history), walk(grid, history, folder, state, HINFO1(), prompts)
    {
    }
    TimelineGridForSpelling grid;
    TimelineSpellCheck walk;
};

void WorkArea1::TimelineSpellPartsDeleter::operator()(TimelineSpellParts* parts) const
{
    delete parts;
}

void WorkArea1::connectTimelineSpellHandlers()
{
    if (!m_timelineSpell)
        m_timelineSpell.reset(new TimelineSpellParts(*this, m_history, m_folder, m_state, *m_seams.prompts));
    setSpellGridClient(&m_timelineSpell->walk);
    connect(SSCommand20, &SSCommand::Click, this, &WorkArea1::SSCommand20_Click);
}

void WorkArea1::SSCommand20_Click()
{
    m_timelineSpell->walk.run(VSSpell1());
}
