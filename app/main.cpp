/*
 * Turns the command line into options and runs the game, or exits with the parser's code.
 */
#include <SDL.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<app::Options> options = app::OptionsForRun(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::RunGame(*options, argv[0]);
}
