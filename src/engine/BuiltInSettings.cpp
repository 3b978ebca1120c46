// The default settings, built into the binary from data/settings.conf.
#include <string_view>

namespace quad::engine {
namespace {
const char kBytes[] = {
#include "BuiltInSettingsBytes.inc"
    0};
}  // namespace
extern const std::string_view kBuiltInSettingsText(kBytes, sizeof kBytes - 1);
}  // namespace quad::engine
