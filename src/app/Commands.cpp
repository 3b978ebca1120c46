/*
 * Holds the table of sub-commands and picks one from the command line. The argv overload copies
 * the arguments, without the program name, into strings and hands them to the span overload. That
 * one looks for a help request first, then for an empty line or a leading option, and then for a
 * name in the table. The chosen function's return value becomes the exit code. The general help is
 * built from the same table, so a new row appears in both.
 */
#include "app/Commands.h"

#include <cstdio>
#include <vector>

#include "app/Gallery.h"
#include "app/Play.h"
#include "app/Screenshot.h"
#include "app/Simulate.h"

namespace ludo::app {

namespace {

// One line per sub-command.
constexpr Command kCommands[] = {
    {"play", "[--seed S] [--scene NAME] [--size WxH] [--log-events]", "play in a window (the default)",
     RunPlay},
    {"screenshot", "--out FILE.png [--size WxH] [--scene NAME] [--frames N] [--seed S]",
     "render a scene to a PNG file without any display", RunScreenshot},
    {"simulate",
     "--mode MODE [--computer] [--matches N] [--first-match K] [--jobs N] [--seed S] [--trace FILE] "
     "[--frame-time SECONDS] [--check-invariants]",
     "headless matches with a summary table", RunSimulate},
    {"gallery", "--out DIR [--size WxH]",
     "render every screen and panel state to PNG files with an index.html", RunGallery},
};

std::string GeneralHelp() {
  std::string out =
      "Quadrillo: Ludo for two to four players, people or the computer.\n\n"
      "Usage:\n";
  for (const Command& c : kCommands)
    out += "  quadrillo " + std::string(c.name) + " " + std::string(c.synopsis) + "\n";
  out += "  quadrillo COMMAND --help\n\nCommands:\n";
  for (const Command& c : kCommands) {
    std::string name(c.name);
    // Pads the name to 12 columns: "play" gets 8 spaces, "screenshot" 2. A name of 12 letters or
    // more gets one space, because the unsigned subtraction would wrap around.
    out += "  " + name + std::string(name.size() < 12 ? 12 - name.size() : 1, ' ') + std::string(c.summary) +
           "\n";
  }
  out +=
      "\nWith no command, or only options, quadrillo plays in a window.\n"
      "Exit codes: 0 done, 1 could not be done, 2 bad command line.\n";
  return out;
}

}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

int Main(std::span<const std::string> args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::fputs(GeneralHelp().c_str(), stdout);
    return kExitOk;
  }
  // No name was given, so nothing is cut off the arguments: "--seed 5" reaches the first row's
  // function as two arguments.
  if (args.empty() || args[0].starts_with("-")) return kCommands[0].run(args);
  for (const Command& c : kCommands)
    if (args[0] == c.name) return c.run(args.subspan(1));
  std::fprintf(stderr, "quadrillo: unknown command '%s'; see 'quadrillo --help'\n", args[0].c_str());
  return kExitUsage;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Main(std::span<const std::string>(args));
}

}  // namespace ludo::app
