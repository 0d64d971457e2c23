/*
 * Asks the exit question through the prompt service and stores the answer's number in the shared
 * ScratchNumber before returning the answer.
 */
#include "ScreenNavigation.h"

#include "Helpers.h"

PromptAnswer askExitQuestion(PromptService& prompts, Hinfo1& hinfo)
{
    BusyCursorOff();
    const PromptAnswer answer =
        prompts.message({PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                         PromptButtons::YesNoCancel, 1});
    hinfo.ScratchNumber = double(int(answer));
    return answer;
}
