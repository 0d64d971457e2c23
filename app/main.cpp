/*
 * Hands the command-line arguments to run, which builds the screens and returns the event loop's
 * exit code.
 */
#include "app/Application.h"

int main(int argc, char* argv[])
{
    return Kestrune::run(argc, argv);
}
