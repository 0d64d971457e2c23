#pragma once

namespace Kestrune {

// Builds the application, its seams and its first screen, and runs the event loop.
int run(int argc, char* argv[]);

} // namespace Kestrune
