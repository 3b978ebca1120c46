/*
 * Compares the app's version with the published one and shows updatePanel when the app is behind.
 * Start splits the remote setting at '#' into version and mode, and the static firstTime carries
 * over between scenes that the panel has been shown.
 */
#include "services/VersionUpdate.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Engine.h"

namespace ludo {
namespace {
constexpr const char* kRemoteKey = "version";
constexpr const char* kRemoteDefault = "0.1.1#normal";
constexpr const char* kForce = "force";

// Digits only, within a 32-bit signed integer.
std::optional<std::int32_t> DottedNumber(const std::string& version) {
  // "0.1.1" becomes "011" and reads as 11, "0.1.2" as 12, so an app at the first is offered the
  // second.
  std::string digits;
  for (char c : version)
    if (c != '.') digits += c;
  if (digits.empty()) return std::nullopt;
  // Checked before from_chars, which would accept a leading minus sign.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int32_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // A number above 2147483647 is reported as out of range and gives none.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::string> Split(const std::string& text, char at) {
  // Starts with one empty piece, so even an empty text yields an element and Start may read
  // remote[0] unchecked.
  std::vector<std::string> pieces(1);
  for (char c : text)
    if (c == at)
      pieces.emplace_back();
    else
      pieces.back() += c;
  return pieces;
}
}  // namespace

bool VersionUpdate::IsUpdateAvailable(const std::string& appVersion, const std::string& liveVersion) {
  const std::optional<std::int32_t> app = DottedNumber(appVersion), live = DottedNumber(liveVersion);
  return app && live && *app < *live;
}

void VersionUpdate::Start() {
  updatePanel.SetActive(false);
  const std::vector<std::string> remote = Split(quad::RemoteSetting(kRemoteKey, kRemoteDefault), '#');
  const std::string& published = remote[0];
  const bool forced = remote.size() > 1 && remote[1] == kForce;
  // Cleared only when the panel is shown; until then each start compares again.
  if (firstTime && IsUpdateAvailable(quad::AppVersion(), published)) {
    firstTime = false;
    updatePanel.SetActive(true);
    if (forced) no.SetActive(false);
    return;
  }
  updatePanel.SetActive(false);
}

void VersionUpdate::UpdateClicked() {
  quad::OpenUrl(quad::StorePageAddress());
}

void VersionUpdate::UpdateCancel() {
  updatePanel.SetActive(false);
}

const quad::OperationTable* VersionUpdate::Operations() const {
  static const auto table = quad::MakeOperations<VersionUpdate>({
      {"UpdateClicked", &VersionUpdate::UpdateClicked},
      {"UpdateCancel", &VersionUpdate::UpdateCancel},
  });
  return &table;
}

}  // namespace ludo
