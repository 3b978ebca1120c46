// What the platform's opener is given, and what never reaches it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/UrlRules.h"

namespace quad::engine {
namespace {

TEST(UrlRules, AddressesTable) {
  // `given` is the address handed to the opener; no value means the address is refused.
  struct Case {
    std::string address;
    std::optional<std::string> given;
  };
  // The scheme is put in lower case but the host keeps its letters. Bytes outside ASCII are
  // escaped one by one, so C3 A9 becomes %C3%A9, while an escape already there is not escaped
  // again. The case with a zero byte gives its length, 20, because a plain literal would end at
  // that byte and leave a valid address.
  const std::vector<Case> cases = {
      // Opened as they are.
      {"https://quadrillo.example/games", "https://quadrillo.example/games"},
      {"http://quadrillo.example/?a=1&b=2#top", "http://quadrillo.example/?a=1&b=2#top"},
      {"HTTPS://Quadrillo.example/", "https://Quadrillo.example/"},
      {"mailto:feedback@quadrillo.example", "mailto:feedback@quadrillo.example"},
      // The feedback mail's subject goes in without escapes; the opener makes it a valid address.
      {"mailto:me@x.example?subject=Hello, Here my feedback :- 1.0.0&body=",
       "mailto:me@x.example?subject=Hello,%20Here%20my%20feedback%20:-%201.0.0&body="},
      {"https://x.example/caf\xC3\xA9 <b>", "https://x.example/caf%C3%A9%20%3Cb%3E"},
      {"https://x.example/already%20escaped", "https://x.example/already%20escaped"},
      // Store pages become the desktop store's.
      {"market://details?id=com.quadrillo.ludo", "appstream://com.quadrillo.ludo"},
      {"market://details?id=org.example.Some_Game-2", "appstream://org.example.Some_Game-2"},
      // Refused.
      {"", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"/usr/bin/xterm", std::nullopt},
      {"quadrillo.example", std::nullopt},
      {"--help", std::nullopt},
      {"-https://x.example", std::nullopt},
      {"https://x.example/\nrm -rf ~", std::nullopt},
      {"https://x.example/\x7F", std::nullopt},
      {std::string("https://x.example/\0a", 20), std::nullopt},
      {"https:", std::nullopt},
      {"https://", std::nullopt},
      {"https:///path", std::nullopt},
      {"https:x.example", std::nullopt},
      {"mailto:", std::nullopt},
      {"ftp://x.example/file", std::nullopt},
      {"appstream://com.quadrillo.ludo", std::nullopt},
      {"market://details?id=", std::nullopt},
      {"market://details?id=com.x;rm", std::nullopt},
      {"market://details?id=com.x&referrer=y", std::nullopt},
      {"market://details?id=com x", std::nullopt},
      {"market://details?id=../../etc", std::nullopt},
      {"market://search?q=ludo", std::nullopt},
      {"market:details?id=com.x", std::nullopt},
      {"https://x.example/" + std::string(9000, 'a'), std::nullopt},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters, so the 9000-letter case does not flood the output.
    SCOPED_TRACE(c.address.substr(0, 80));
    // A new string for each case, so a reason left by an earlier refusal cannot count for this
    // one.
    std::string why;
    EXPECT_EQ(OpenerAddress(c.address, &why), c.given);
    // The reason goes with the result: a refusal must give one, and an accepted address must leave
    // it empty.
    EXPECT_EQ(why.empty(), c.given.has_value()) << why;
  }
}

}  // namespace
}  // namespace quad::engine
