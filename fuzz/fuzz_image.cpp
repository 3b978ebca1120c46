// libFuzzer entry point: arbitrary bytes as a picture from outside.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!quad::fuzz::CheckImageInput(data, size)) __builtin_trap();
  return 0;
}
