#include "SavePrompt.h"

bool DocumentSavePrompt::AskSave(ActionAreaState& state)
{
    const PromptAnswer answer = m_prompts.message({PromptIcon::Question, QStringLiteral("Save Changes?"),
                                                   QStringLiteral("Save changes/entries before next action?"),
                                                   PromptButtons::YesNo, 1});
    m_letGo = answer != PromptAnswer::Yes;
    if (answer == PromptAnswer::Yes && m_save && !m_save()) {
        state.DirtyFlag = 1;
        return false;
    }
    state.DirtyFlag = 0;
    return true;
}
