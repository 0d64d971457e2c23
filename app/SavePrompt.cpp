#include "SavePrompt.h"

bool QuestionSavePrompt::AskSave(ActionAreaState& state)
{
    m_prompts.message({PromptIcon::Question, QStringLiteral("Save Changes?"),
                       QStringLiteral("Save changes/entries before next action?"), PromptButtons::YesNo, 1});
    state.DirtyFlag = 0;
    return true;
}
