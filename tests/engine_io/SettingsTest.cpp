// The settings files: the line format, the checks on the file, and which value wins.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "platform/Engine.h"

namespace quad::engine {

// Declared outside the unnamed namespace below: inside it, the name would mean a different
// variable, local to this file, and not the built-in text.
extern const std::string_view kBuiltInSettingsText;

namespace {

namespace fs = std::filesystem;

// The keys listed here are the only ones a file may set later. "empty" has no value but is still a
// known key, so a file can fill it.
constexpr std::string_view kDefaults =
    "# fixture defaults\n"
    "link = https://example.org/a\n"
    "mail = someone@example.org\n"
    "empty =\n"
    "id = com.example.game\n";

// One text and what parsing it must give: the good pairs in file order, and the numbers of the bad
// lines counted from 1.
struct LineCase {
  const char* name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> values;  // (key, value) read
  std::vector<int> badLines;                                // lines reported malformed
};

TEST(SettingsParse, LinesTable) {
  // A '#' starts a comment at the start of a line or after a space, so "v # says why" reads as "v"
  // while "page#top" stays whole. The first '=' splits the line, so "k = a=b=c" gives "a=b=c". The
  // overlong line is the limit plus four bytes for "k = "; it alone is dropped, and "j" after it
  // is still read.
  const std::vector<LineCase> cases = {
      {"comments and blank lines", "# a comment\n\n   # indented\n\t\nk = v # says why\n", {{"k", "v"}}, {}},
      {"'#' inside a value stays", "k = https://x.org/page#top\n", {{"k", "https://x.org/page#top"}}, {}},
      {"spaces around key and value", "  k\t=   a value with spaces  \n", {{"k", "a value with spaces"}}, {}},
      {"'=' inside a value", "k = a=b=c\n", {{"k", "a=b=c"}}, {}},
      {"empty value", "k =\nj=   # nothing\n", {{"k", ""}, {"j", ""}}, {}},
      {"CRLF line ends", "k = v\r\nj = w\r\n", {{"k", "v"}, {"j", "w"}}, {}},
      {"no newline at the end", "k = v", {{"k", "v"}}, {}},
      {"no '='", "k = v\njust words\n", {{"k", "v"}}, {2}},
      {"no key", "= v\n", {}, {1}},
      {"a key with other characters", "my key = v\nk/x = v\n", {}, {1, 2}},
      {"a control character", std::string("k = a\x01z\nj = \x1b[31m\n"), {}, {1, 2}},
      {"a carriage return inside a line", "k = a\rb\n", {}, {1}},
      {"a line too long",
       "k = " + std::string(kMaxSettingsLineBytes, 'x') + "\nj = ok\n",
       {{"j", "ok"}},
       {1}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<int> bad;
    // Good and bad lines come back in one list, and a non-empty problem marks a bad one. Blank and
    // comment lines give no entry, or they would show up here as extra pairs.
    for (const SettingsLine& l : ParseSettingsText(c.text)) {
      if (l.problem.empty())
        values.emplace_back(l.key, l.value);
      else
        bad.push_back(l.number);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(bad, c.badLines);
  }
}

class SettingsFileTest : public testing::Test {
 protected:
  // Each test gets its own folder and fresh defaults.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quad-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    settings_ = Settings::FromDefaults(kDefaults, "defaults", Collect());
    // The log has to start empty, because the tests count the lines that their own calls add.
    ASSERT_TRUE(log_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The function holds a pointer to the fixture and must not be called after it is gone. Each line
  // is copied, since the view need not stay valid after the call.
  Settings::LogFn Collect() {
    return [this](std::string_view line) { log_.emplace_back(line); };
  }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is returned. A folder within the name must already exist.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The marker keeps an unknown key apart from a key whose value is empty.
  std::string Value(std::string_view key) const { return settings_.Get(key).value_or("<unknown>"); }

  fs::path dir_;
  Settings settings_;
  std::vector<std::string> log_;
};

TEST_F(SettingsFileTest, UnknownKeysAndBrokenLinesAreOneLineEachNamingFileAndLineAndTheDefaultStands) {
  const std::string path = Write("settings.conf",
                                 "mail = me@example.net\n"
                                 "colour = blue\n"
                                 "link https://elsewhere.example\n"
                                 "empty = now set\n");
  settings_.ApplyFile(path, Collect());
  EXPECT_EQ(Value("mail"), "me@example.net");
  EXPECT_EQ(Value("empty"), "now set");
  EXPECT_EQ(Value("link"), "https://example.org/a") << "the malformed line leaves the default";
  EXPECT_FALSE(settings_.Get("colour")) << "a file cannot add keys";
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[0].find(path + " line 2"), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find("unknown key 'colour'"), std::string::npos) << log_[0];
  EXPECT_NE(log_[1].find(path + " line 3"), std::string::npos) << log_[1];
}

TEST_F(SettingsFileTest, AValueCanBeSetEmptyAndTheLastLineForAKeyWins) {
  // The second "mail" line replaces the first without a message, so a repeated key is not a
  // problem to report.
  settings_.Apply("link =\nmail = a@b.c\nmail = d@e.f\n", "text", Collect());
  EXPECT_EQ(Value("link"), "");
  EXPECT_EQ(Value("mail"), "d@e.f");
  EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsFileTest, FilesThatAreNotReadAsSettings) {
  // The padding alone is as long as the limit, so the 13 bytes of the first line push the file
  // over it. That line is valid by itself; if "mail" keeps its default, the file was refused whole
  // and not cut at the limit.
  const std::string oversize = Write("big.conf", "mail = x@y.z\n" + std::string(kMaxSettingsFileBytes, '#'));
  const std::string folder = (dir_ / "folder.conf").string();
  fs::create_directory(folder);
  const std::string fifo = (dir_ / "pipe.conf").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it must not wait for a writer

  for (const std::string& path : {oversize, folder, fifo}) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that the count below means one message for this path alone.
    log_.clear();
    settings_.ApplyFile(path, Collect());
    EXPECT_EQ(Value("mail"), "someone@example.org");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(path), std::string::npos) << log_[0];
  }
  // The log was cleared on each round, so what is left is the message for the last path, the pipe.
  EXPECT_NE(log_[0].find("not a regular file"), std::string::npos) << log_[0];

  log_.clear();
  settings_.ApplyFile((dir_ / "missing.conf").string(), Collect());
  EXPECT_TRUE(log_.empty()) << "no file is the usual case and says nothing";
}

// Sets or clears an environment variable for one scope.
class EnvScope {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // gave. A null value removes the variable, which is not the same as setting it to "".
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty.
  ~EnvScope() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope; the callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SettingsFileTest, ThePlayersFileIsUnderXdgConfigHomeWhenThatIsSafeElseUnderHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // Trailing slashes are dropped, so "/cfg//" gives the same path as "/cfg". An XDG value that is
  // unset, empty, relative, just "/" or contains ".." falls back to HOME. When HOME is relative or
  // unset too, the path is empty.
  const std::vector<Case> cases = {
      {"/cfg", "/home/p", "/cfg/quadrillo/settings.conf"},
      {"/cfg//", "/home/p", "/cfg/quadrillo/settings.conf"},
      {nullptr, "/home/p", "/home/p/.config/quadrillo/settings.conf"},
      {"", "/home/p", "/home/p/.config/quadrillo/settings.conf"},
      {"relative/cfg", "/home/p", "/home/p/.config/quadrillo/settings.conf"},
      {"/cfg/../etc", "/home/p", "/home/p/.config/quadrillo/settings.conf"},
      {"/", "/home/p", "/home/p/.config/quadrillo/settings.conf"},
      {nullptr, "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    // Both variables are restored at the end of each round, so no case sees the values of the one
    // before.
    EnvScope xdg("XDG_CONFIG_HOME", c.xdg);
    EnvScope home("HOME", c.home);
    EXPECT_EQ(UserSettingsPath(), c.expected);
  }
}

TEST_F(SettingsFileTest, BuiltInDefaultsThenThePlayersFileThenTheEnginesOwnSetter) {
  const Settings& builtIn = Settings::BuiltIn();
  for (const char* key : {"moreGamesLink", "puzzleGameLink", "feedbackMailAddress", "packageId"})
    EXPECT_TRUE(builtIn.Get(key)) << key;
  EXPECT_EQ(builtIn.Get("packageId"), "com.quadrillo.ludo");

  // The folder has to be made first, since Write only creates the file.
  fs::create_directories(dir_ / "quadrillo");
  Write("quadrillo/settings.conf", "packageId = com.example.fork\nfeedbackMailAddress =\n");
  EnvScope xdg("XDG_CONFIG_HOME", dir_.c_str());
  Settings loaded = LoadSettings(Collect());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(loaded.Get("packageId"), "com.example.fork");
  // A value set to nothing in the player's file is an answer of its own and does not fall back to
  // the built-in one.
  EXPECT_EQ(loaded.Get("feedbackMailAddress"), "");
  EXPECT_EQ(loaded.Get("moreGamesLink"), builtIn.Get("moreGamesLink"));

  // PackageId and SetSetting take no engine argument: they work on the settings that constructing
  // this engine puts in place, so it must exist before they are called.
  EngineConfig config;
  config.settings = loaded;
  Engine engine(config);
  EXPECT_EQ(quad::PackageId(), "com.example.fork");
  EXPECT_TRUE(SetSetting("packageId", "com.example.test"));
  EXPECT_EQ(quad::PackageId(), "com.example.test");
  // The setter cannot add keys either. Setting answers an unknown key with an empty string, where
  // Settings::Get gives no value.
  EXPECT_FALSE(SetSetting("noSuchKey", "x"));
  EXPECT_EQ(quad::Setting("noSuchKey"), "");
}

TEST(BuiltInSettings, EveryLineOfTheBuiltInFileReadsCleanlyAndAFreshEngineAnswersIt) {
  std::vector<std::string> log;
  // The settings returned are dropped on purpose; only what was logged while reading matters here.
  Settings::FromDefaults(kBuiltInSettingsText, "built-in",
                         [&](std::string_view line) { log.emplace_back(line); });
  // The streamed part is evaluated only when the check fails, and then the log has a first line to
  // show.
  EXPECT_TRUE(log.empty()) << log.front();
  // The line breaks on both sides make this match a whole line, not part of a longer one or a
  // comment.
  EXPECT_NE(kBuiltInSettingsText.find("\npackageId = com.quadrillo.ludo\n"), std::string_view::npos);
  Engine engine(EngineConfig{});
  EXPECT_EQ(quad::PackageId(), "com.quadrillo.ludo");
  EXPECT_EQ(quad::Setting("moreGamesLink"), Settings::BuiltIn().Get("moreGamesLink"));
}

}  // namespace
}  // namespace quad::engine
