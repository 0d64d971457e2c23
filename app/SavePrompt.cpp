#include "SavePrompt.h"

bool DocumentSavePrompt::AskSave(ActionAreaState& state)
{
    const PromptAnswer answer = m_prompts.message({PromptIcon::Question, QStringLiteral("Save Changes?"),
                                                   QStringLiteral("Save changes/entries before next action?"),
                                                   PromptButtons::YesNo, 1});
    m_letGo = answer != PromptAnswer::Yes;
    // A save that fails keeps the entries marked as they were, a title typed for a new
    // report too.
    const int was = state.DirtyFlag;
    if (answer == PromptAnswer::Yes && m_save && !m_save()) {
        state.DirtyFlag = was;
        return false;
    }
    state.DirtyFlag = 0;
    return true;
}
