// libFuzzer entry point: arbitrary bytes as a preferences file.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!quad::fuzz::CheckPrefsInput(data, size)) __builtin_trap();
  return 0;
}
