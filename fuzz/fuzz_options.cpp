// libFuzzer entry point: arbitrary bytes as a command line of one of the commands.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!quad::fuzz::CheckCommandLineInput(data, size)) __builtin_trap();
  return 0;
}
