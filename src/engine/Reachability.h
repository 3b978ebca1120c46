// Whether the machine could reach the internet: an interface other than loopback that is up and
// running and carries a default route. Reads the system's tables only (no traffic, no waiting),
// so it is cheap enough to ask on a click.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quad::engine {

struct NetworkInterface {
  std::string name;
  bool loopback = false;
  bool upAndRunning = false;
};

// The interfaces that carry a usable default route in the texts of /proc/net/route (IPv4, with
// its header line) and /proc/net/ipv6_route (IPv6). Reject routes and loopback are left out.
std::set<std::string> DefaultRouteInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes);

// True when one of the interfaces is up and running, not loopback, and carries a default route.
bool HasRouteOut(const std::set<std::string>& routed, const std::vector<NetworkInterface>& interfaces);

// The question asked of this machine. Where the route tables cannot be read, any interface other
// than loopback that is up and running counts.
bool MachineHasRouteOut();

}  // namespace quad::engine
