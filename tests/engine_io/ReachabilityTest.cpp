// Reachability from the system's route tables: only a default route through an interface that is
// up, running and not loopback counts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Reachability.h"

namespace quad::engine {
namespace {

// The IPv4 cases with a real table start with this line, and the "header only" case expects it to
// yield no interface. V4 puts its fields in the same column order.
const std::string kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT       \n";

// An IPv4 table line; destination and mask in the kernel's hex.
std::string V4(const std::string& iface, const std::string& dest, const std::string& flags,
               const std::string& mask) {
  // Gateway and counters are fixed, so a case differs only in interface, destination, flags and
  // mask. A mask of 00FFFFFF has its bytes reversed and stands for a 24-bit network; all zeros in
  // both destination and mask make a default route.
  return iface + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0       \n";
}

// An IPv6 table line.
std::string V6(const std::string& dest, const std::string& prefix, const std::string& flags,
               const std::string& iface) {
  // Here the interface name comes last, not first as in the IPv4 table, and the flags have eight
  // hex digits instead of four.
  return dest + " " + prefix + " 00000000000000000000000000000000 00 fd000000000000000000000000000001 " +
         "00000400 00000002 00000000 " + flags + "     " + iface + "\n";
}

const std::string kZero6 = "00000000000000000000000000000000";

TEST(Reachability, DefaultRoutesInTheTables) {
  struct Case {
    const char* name;
    std::string v4, v6;
    std::set<std::string> routed;
  };
  // Flag bit 1 means up, 2 gateway and 0x200 reject. So 0003 counts, 0002 lacks the up bit, and
  // 0201 is up but still left out because it rejects.
  const std::vector<Case> cases = {
      {"IPv4 default route",
       kIpv4Header + V4("eth0", "00000000", "0003", "00000000") + V4("eth0", "000200C0", "0001", "00FFFFFF"),
       "",
       {"eth0"}},
      {"only the local network", kIpv4Header + V4("eth0", "000200C0", "0001", "00FFFFFF"), "", {}},
      {"a default route that is down", kIpv4Header + V4("wlan0", "00000000", "0002", "00000000"), "", {}},
      {"a reject route", kIpv4Header + V4("eth0", "00000000", "0201", "00000000"), "", {}},
      {"through loopback", kIpv4Header + V4("lo", "00000000", "0003", "00000000"), "", {}},
      {"a header only", kIpv4Header, "", {}},
      {"IPv6 default route, the loopback reject route left out",
       "",
       V6(kZero6, "00", "00000003", "wlan0") + V6(kZero6, "00", "00200200", "lo") +
           V6("fe800000000000000000000000000000", "40", "00000001", "eth0"),
       {"wlan0"}},
      {"both tables",
       kIpv4Header + V4("eth0", "00000000", "0003", "00000000"),
       V6(kZero6, "00", "00000003", "wwan0"),
       {"eth0", "wwan0"}},
      {"garbage and short lines",
       "eth0 00000000\nnot a table at all\n\n",
       "0000 00 00000003 eth0\n" + V6(kZero6, "00", "zz", "eth1"),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DefaultRouteInterfaces(c.v4, c.v6), c.routed);
  }
}

TEST(Reachability, TheRoutedInterfaceMustBeUpRunningAndNotLoopback) {
  const std::set<std::string> routed = {"eth0"};
  // After the name come the loopback mark and then whether the interface is up and running.
  EXPECT_TRUE(HasRouteOut(routed, {{"lo", true, true}, {"eth0", false, true}}));
  EXPECT_FALSE(HasRouteOut(routed, {{"lo", true, true}, {"eth0", false, false}})) << "cable out";
  EXPECT_FALSE(HasRouteOut(routed, {{"wlan0", false, true}})) << "up, but no route out";
  // Loopback is refused here as well, even when the caller already lists it as routed.
  EXPECT_FALSE(HasRouteOut({"lo"}, {{"lo", true, true}}));
  EXPECT_FALSE(HasRouteOut({}, {}));
}

}  // namespace
}  // namespace quad::engine
