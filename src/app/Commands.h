// The sub-commands of `quadrillo` and the entry point that picks one.
//
// A sub-command gets the arguments after its name and returns the process exit code:
// 0 done, 1 it could not be done (no display, a file not written), 2 bad command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ludo::app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

using CommandFn = int (*)(std::span<const std::string> args);

struct Command {
  std::string_view name;
  std::string_view synopsis;  // the arguments, for the usage lines
  std::string_view summary;   // one line for the command list
  CommandFn run;
};

// Every sub-command, in the order the help lists them. The first one runs when none is named.
std::span<const Command> Commands();

// `quadrillo [COMMAND] [OPTIONS]`: dispatches, prints the general help, reports an unknown command.
int Main(std::span<const std::string> args);
int Main(int argc, char** argv);

}  // namespace ludo::app
