#pragma once

#include <QString>

#include <functional>

class Clock;
class PromptService;

namespace Kestrune {

// Builds the application, its seams and its first screen, and runs the event loop.
int run(int argc, char* argv[]);

// The same program driven by a measuring harness (the benchmarks), never by anything a
// user can reach: another clock (the splash's pauses follow it), another prompt service,
// another program folder, and a hook that runs once the first screen has been started,
// just before the event loop.
struct Harness
{
    Clock* clock = nullptr;
    PromptService* prompts = nullptr;
    QString programFolder;
    std::function<void()> started;
};
int run(int argc, char* argv[], const Harness& harness);

} // namespace Kestrune
