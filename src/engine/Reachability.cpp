/*
 * Turns the system's route tables and interface flags into one yes or no. MachineHasRouteOut reads
 * both tables and lists the interfaces; DefaultRouteInterfaces reduces the table texts to a set of
 * interface names, and HasRouteOut looks for one of those names among the interfaces in working
 * order. The two middle steps work only on their arguments.
 */
#include "engine/Reachability.h"

#include <charconv>
#include <optional>

#include "engine/SmallTextFile.h"

#if defined(__unix__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace quad::engine {

namespace {

constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT: a route that only refuses
constexpr std::size_t kMaxRouteTableBytes = 1 << 20;

// Runs of spaces or tabs count as one separator, so padded columns yield no empty fields. The
// views point into the line and must not outlive its text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole field must be hex digits: "0003" gives 3, while an empty field, "3x" or a value too
// large for unsigned gives nothing.
std::optional<unsigned> Hex(std::string_view s) {
  unsigned value = 0;
  auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool AllZeros(std::string_view s) {
  return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

// Flags "0003" pass; "0201" has the up bit but also the reject bit, so it fails, as do flags that
// do not parse.
bool Usable(std::string_view flags, std::string_view iface) {
  std::optional<unsigned> f = Hex(flags);
  return f && (*f & kRouteUp) && !(*f & kRouteReject) && iface != "lo";
}

template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    // A last line without a newline is still handed over: end is npos, so substr takes the rest
    // and the text is then emptied.
    std::size_t end = text.find('\n');
    each(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

}  // namespace

std::set<std::string> DefaultRouteInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  std::set<std::string> out;
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
  ForEachLine(ipv4Routes, [&](std::string_view line) {
    auto f = Fields(line);
    // The mask must be zero too: a route with destination 00000000 and mask 00000080 covers only
    // half the addresses. The header line needs no special case, since "Destination" is not all
    // zeros.
    if (f.size() >= 8 && AllZeros(f[1]) && f[1].size() == 8 && AllZeros(f[7]) && Usable(f[3], f[0]))
      out.emplace(f[0]);
  });
  // destination prefix-length source prefix-length next-hop metric refcount use flags iface
  ForEachLine(ipv6Routes, [&](std::string_view line) {
    auto f = Fields(line);
    if (f.size() >= 10 && f[0].size() == 32 && AllZeros(f[0]) && AllZeros(f[1]) && Usable(f[8], f[9]))
      out.emplace(f[9]);
  });
  return out;
}

bool HasRouteOut(const std::set<std::string>& routed, const std::vector<NetworkInterface>& interfaces) {
  for (const NetworkInterface& i : interfaces)
    if (!i.loopback && i.upAndRunning && routed.count(i.name)) return true;
  return false;
}

namespace {

std::vector<NetworkInterface> SystemInterfaces() {
  std::vector<NetworkInterface> out;
#if defined(__unix__)
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_name) continue;
    // The name is copied into a string here, before freeifaddrs releases the list. An interface
    // with several addresses appears several times, which does not matter to callers that look for
    // one match.
    out.push_back({it->ifa_name, (it->ifa_flags & IFF_LOOPBACK) != 0,
                   (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING)});
  }
  freeifaddrs(list);
#endif
  return out;
}

}  // namespace

bool MachineHasRouteOut() {
  SmallTextFile v4 = ReadSmallTextFile("/proc/net/route", kMaxRouteTableBytes);
  SmallTextFile v6 = ReadSmallTextFile("/proc/net/ipv6_route", kMaxRouteTableBytes);
  const std::vector<NetworkInterface> interfaces = SystemInterfaces();
  // Only when neither table was read; a table that was read and holds no default route counts as a
  // no.
  if (v4.status != SmallTextFile::Status::Read && v6.status != SmallTextFile::Status::Read) {
    for (const NetworkInterface& i : interfaces)
      if (!i.loopback && i.upAndRunning) return true;
    return false;
  }
  return HasRouteOut(DefaultRouteInterfaces(v4.text, v6.text), interfaces);
}

}  // namespace quad::engine
