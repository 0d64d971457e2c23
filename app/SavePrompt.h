#pragma once

#include "common/ActionAreaState.h"
#include "common/Seams.h"

#include <functional>

// What the Action Area runs before the current document is left (another area, item or
// view, another screen, a backup, the exit, closing the window), while DirtyFlag is 1.
class SavePrompt
{
public:
    virtual ~SavePrompt() = default;
    // Asks to save; returns false when the user must stay on the document because the
    // save failed or was refused (DirtyFlag then keeps its value).
    virtual bool AskSave(ActionAreaState& state) = 0;
    // Whether the last question was answered No: the typing on show was let go, not
    // saved, and is still unsaved should the user stay on it after all.
    virtual bool letGo() const { return false; }
};

// The save prompt of the documents: "Save changes/entries before next action?" with Yes
// and No. No drops the changes; Yes runs the save, and when that fails or is refused the
// changes stay marked and the user stays on the document.
class DocumentSavePrompt : public SavePrompt
{
public:
    // save runs the Save command; it returns false when nothing could be saved. Without
    // one, Yes has nothing to write.
    DocumentSavePrompt(PromptService& prompts, std::function<bool()> save)
        : m_prompts(prompts), m_save(std::move(save))
    {
    }
    bool AskSave(ActionAreaState& state) override;
    bool letGo() const override { return m_letGo; }

private:
    PromptService& m_prompts;
    std::function<bool()> m_save;
    bool m_letGo = false;
};
