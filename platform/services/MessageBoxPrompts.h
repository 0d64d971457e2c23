#pragma once

#include "common/Seams.h"

class QWidget;

// The prompt service of the running program: modal message and input boxes.
class MessageBoxPrompts : public PromptService
{
public:
    PromptAnswer message(const Prompt& prompt) override;
    std::optional<QString> input(const QString& title, const QString& text, const QString& defaultText) override;
};
