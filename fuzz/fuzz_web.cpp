// libFuzzer entry point: arbitrary bytes as a web server's reply.
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!quad::fuzz::CheckWebReplyInput(data, size)) __builtin_trap();
  return 0;
}
