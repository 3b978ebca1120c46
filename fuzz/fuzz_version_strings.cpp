// libFuzzer entry point: arbitrary bytes through ludo::fuzz::CheckVersionStrings.
#include "FuzzOnline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!ludo::fuzz::CheckVersionStrings(data, size)) __builtin_trap();
  return 0;
}
