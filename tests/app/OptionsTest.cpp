/*
 * Checks the command line parser and the readers for numbers and sizes, mostly through tables of
 * accepted and refused inputs. Each parse starts from a fresh parser with the same three options,
 * so no case depends on another. Failures come back as an empty result, and for the parser also as
 * a message whose form is checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/Options.h"

namespace ludo::app {
namespace {

// An option with a value name, such as FILE, takes a value; an empty value name makes it a flag.
// Help is not listed here, yet the parser must know it.
OptionParser Parser() {
  return OptionParser("quadrillo shot",
                      {{"--out", "FILE", "where"}, {"--quiet", "", "no output"}, {"--n", "N", "count"}});
}

struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  std::string errorMentions;  // for failures: a piece of the message
};

TEST(OptionParser, AcceptsAndRefusesCommandLines) {
  // A name ends at the equals sign, so '--bogus=1' is reported as '--bogus'. A lone dash is
  // refused as an argument but accepted as the value after --out.
  const ParseCase cases[] = {
      {{}, true, ""},
      {{"--out", "a.png"}, true, ""},
      {{"--out=a.png", "--quiet"}, true, ""},
      {{"--out", "-"}, true, ""},  // a value may start with a dash
      {{"--bogus"}, false, "unknown option '--bogus'"},
      {{"--out"}, false, "--out needs a value (FILE)"},
      {{"--quiet=yes"}, false, "--quiet takes no value"},
      {{"stray"}, false, "unexpected argument 'stray'"},
      {{"-"}, false, "unexpected argument '-'"},
      {{"--out=a", "--bogus=1"}, false, "unknown option '--bogus'"},
      {{"--help=1"}, false, "--help takes no value"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto parsed = Parser().Parse(c.args, &error);
    EXPECT_EQ(parsed.has_value(), c.ok) << testing::PrintToString(c.args);
    if (!c.ok) {
      // Besides its own piece, each message must be a single line that begins with the program's
      // name and points to its help.
      EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
      EXPECT_EQ(error.rfind("quadrillo shot: ", 0), 0u) << error;
      EXPECT_NE(error.find("see 'quadrillo shot --help'"), std::string::npos) << error;
    }
  }
}

TEST(OptionParser, ReadsValuesFlagsAndHelp) {
  std::string error;
  auto parsed =
      Parser().Parse(std::vector<std::string>{"--out", "a.png", "--quiet", "--n=3", "--out=b.png"}, &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->Get("--out"), "b.png");  // the later one wins
  EXPECT_TRUE(parsed->Has("--quiet"));
  EXPECT_EQ(parsed->Get("--n"), "3");
  EXPECT_FALSE(parsed->help);
  EXPECT_EQ(parsed->Get("--missing", "fallback"), "fallback");

  // Help is only a mark on a successful result: the parse does not fail, and acting on it is left
  // to the caller.
  for (const char* help : {"-h", "--help"}) {
    auto withHelp = Parser().Parse(std::vector<std::string>{"--quiet", help}, &error);
    ASSERT_TRUE(withHelp) << error;
    EXPECT_TRUE(withHelp->help) << help;
  }
}

TEST(OptionParser, HelpListsEveryOptionWithItsValue) {
  std::string help = Parser().Help("quadrillo shot [OPTIONS]", "Takes a picture.");
  // Finding the text at position 0 with rfind means that the help starts with it.
  EXPECT_EQ(help.rfind("Usage: quadrillo shot [OPTIONS]\nTakes a picture.\n", 0), 0u) << help;
  for (const char* line : {"--out FILE", "--quiet", "--n N", "-h, --help"})
    EXPECT_NE(help.find(line), std::string::npos) << line << " missing from\n" << help;
}

// The limit itself is accepted. The last bad value is one above the 64-bit maximum and must be
// refused, not wrapped to 0. '0x10' has the limit 99, so it is its form that fails, not its size.
TEST(OptionValues, UnsignedNumbers) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(ParseUnsigned("0", 10), 0u);
  EXPECT_EQ(ParseUnsigned("10", 10), 10u);
  EXPECT_EQ(ParseUnsigned("18446744073709551615", max), max);
  const std::pair<const char*, std::uint64_t> bad[] = {
      {"", 10},   {"11", 10},  {"-1", 10},   {"+1", 10},  {" 1", 10},
      {"1 ", 10}, {"1.5", 10}, {"0x10", 99}, {"abc", 10}, {"18446744073709551616", max}};
  for (const auto& [text, limit] : bad) EXPECT_FALSE(ParseUnsigned(text, limit)) << "'" << text << "'";
}

// Both sides must be at least 1, and 8192 passes where 8193 does not. The separator is a small x,
// used once.
TEST(OptionValues, Sizes) {
  auto size = ParseSize("540x960");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 540);
  EXPECT_EQ(size->height, 960);
  EXPECT_TRUE(ParseSize("8192x1"));
  for (const char* bad :
       {"", "540", "x960", "540x", "0x960", "540x0", "8193x10", "540X960", "540x960x2", "-5x5", "5x-5"})
    EXPECT_FALSE(ParseSize(bad)) << "'" << bad << "'";
}

}  // namespace
}  // namespace ludo::app
