/*
 * Checks a preferences store through real files: values are set, saved and read back by another
 * store opened on the same folder, so what is compared has been through the disk. The first
 * fixture gives each test its own temporary folder and collects the stores' log lines, whose
 * number tells a quiet load from one that met trouble. Damaged or odd files are planted before
 * opening, and forked children that are killed or save at the same time check that a reader meets
 * complete files. Log lines add up over the stores a test opens, so they are cleared where earlier
 * ones would spoil a count. A second fixture guards the environment variables that decide the
 * user's data folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/IoPrefsFormat.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;
using quad::engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in this very buffer, so dir_ takes the name only after the
    // call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "quad-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The callback holds this and appends to log_, so a store must not log after the fixture is
  // gone. Each view is copied into a string because it need not stay valid after the call.
  Preferences Open(const fs::path& dir) {
    return Preferences(dir.string(), [this](std::string_view line) { log_.emplace_back(line); });
  }
  Preferences Open() { return Open(dir_); }
  // The stream is a temporary, so the text is flushed and the file closed before this returns, and
  // a store opened next sees all of it. An existing file is overwritten.
  void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that is missing or cannot be opened gives an empty string, not an error. The test with
  // two saving processes relies on this until the first save has landed.
  std::string ReadFile(const fs::path& path) {
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::vector<std::string> log_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  const std::string awkward = "a=b\\c\nd\re\tf\x01 é \xFF\xC3";  // ends in bytes that are not UTF-8
  {
    Preferences p = Open();
    p.Set("SfxPref", std::string("On"));
    p.Set("GDPRConsentShown", 1);
    p.Set("volume", 0.1f);
    p.Set("tiny", -1e-30f);
    p.Set("min", INT_MIN);
    p.Set("max", INT_MAX);
    p.Set("empty", std::string());
    // The empty string is a key like any other and has to survive the restart too.
    p.Set("", 42);
    p.Set(awkward, awkward);  // keys and values with the characters the format escapes
    p.Set("gone", 5);
    p.Delete("gone");
    ASSERT_TRUE(p.Save());
  }
  const std::string text = ReadFile(dir_ / "prefs.txt");
  // The line breaks on both sides make this match a whole line: the type letter, a space, then
  // key=value.
  EXPECT_NE(text.find("\ns SfxPref=On\n"), std::string::npos) << "the file stays readable";
  EXPECT_EQ(text.find('\xFF'), std::string::npos) << "the file stays UTF-8";

  Preferences p = Open();
  EXPECT_EQ(p.FilePath(), (dir_ / "prefs.txt").string());
  EXPECT_EQ(p.GetString("SfxPref"), "On");
  EXPECT_EQ(p.GetInt("GDPRConsentShown"), 1);
  // Exact equality is meant: the text form must carry enough digits to give back the same float,
  // not a near one.
  EXPECT_EQ(p.GetFloat("volume"), 0.1f);
  EXPECT_EQ(p.GetFloat("tiny"), -1e-30f);
  EXPECT_EQ(p.GetInt("min"), INT_MIN);
  EXPECT_EQ(p.GetInt("max"), INT_MAX);
  EXPECT_EQ(p.GetString("empty"), "");
  EXPECT_EQ(p.GetInt(""), 42);
  EXPECT_EQ(p.GetString(awkward), awkward);
  EXPECT_FALSE(p.Has("gone"));
  // Asking with the wrong type gives nullopt, just as a missing key would; nothing is converted.
  EXPECT_EQ(p.GetInt("SfxPref"), std::nullopt) << "a string is not read as a number";
  EXPECT_EQ(p.GetString("GDPRConsentShown"), std::nullopt);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PreferencesTest, MissingFoldersAreCreatedPrivate) {
  // Two levels are missing here, so one plain mkdir of the last folder would not be enough.
  fs::path nested = dir_ / "a" / "b";
  Preferences p = Open(nested);
  EXPECT_TRUE(log_.empty()) << "no file yet is the normal first start";
  p.Set("k", 3);
  ASSERT_TRUE(p.Save());
  struct stat st {};
  ASSERT_EQ(::stat(nested.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions; 0700 means that only the owner
  // may list, enter or change the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(Open(nested).GetInt("k"), 3);
  // The game makes its data folder this way before anything else is written there.
  fs::path data = dir_ / "share" / "quadrillo";
  std::string why;
  ASSERT_TRUE(Preferences::MakePrivateDirectories(data.string(), &why)) << why;
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // prefs.txt is a regular file by now, so no folder can be made below it and the call has to
  // report failure.
  EXPECT_FALSE(Preferences::MakePrivateDirectories((dir_ / "a" / "b" / "prefs.txt" / "x").string(), &why));
}

TEST_F(PreferencesTest, InMemoryOnlyWithoutAFolder) {
  // An empty folder name means there is nothing to write to. Save still returns true, so callers
  // need no special case for a store without a file.
  Preferences p("", {});
  p.Set("k", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.GetInt("k"), 1);
  EXPECT_TRUE(p.FilePath().empty());
}

TEST_F(PreferencesTest, TheChangeCountMovesOnEveryChangeAndNoRead) {
  Preferences p("");
  // The count is static and shared by the stores in the process, so its absolute value means
  // nothing here. The test compares before and after, and asks only that it grew, not by how much.
  const auto changes = [&] { return Preferences::Changes(); };
  std::uint64_t before = changes();
  p.Set("SfxPref", std::string("On"));
  EXPECT_GT(changes(), before) << "a new key";
  before = changes();
  p.Set("SfxPref", std::string("Off"));
  EXPECT_GT(changes(), before) << "a new value";
  before = changes();
  (void)p.GetString("SfxPref");
  (void)p.Has("SfxPref");
  p.Delete("no such key");
  EXPECT_EQ(changes(), before) << "reads, and deleting nothing, change nothing";
  p.Delete("SfxPref");
  EXPECT_GT(changes(), before) << "a deleted key";
  before = changes();
  Preferences another("");
  EXPECT_GT(changes(), before) << "a new store";
}

TEST_F(PreferencesTest, DamagedFilesGiveDefaultsAndOneLogLine) {
  const std::string good = "quadrillo-preferences 1\ni coins=7\nend\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // The random bytes need their length of 14 spelled out, since the zero byte in second place
  // would otherwise end the string. The first cut drops the last 4 of 38 bytes, exactly "end" and
  // its line break, so the coins line is intact and still must not be used.
  const std::vector<Case> cases = {
      {"random bytes", std::string("\x89\x00\xff garbage\n\x01\x02", 14)},
      {"wrong header", "quadrillo-preferences 9\ni coins=7\nend\n"},
      {"cut off before the end line", good.substr(0, good.size() - 4)},
      {"cut off inside a value", good.substr(0, 30)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    WriteFile(dir_ / "prefs.txt", c.text);
    Preferences p = Open();
    EXPECT_FALSE(p.Has("coins"));
    EXPECT_EQ(log_.size(), 1u);
  }

  // Not a file at all.
  fs::remove(dir_ / "prefs.txt");
  fs::create_directory(dir_ / "prefs.txt");
  log_.clear();
  EXPECT_FALSE(Open().Has("coins"));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(PreferencesTest, BrokenLinesAreSkippedAndTheRestKept) {
  // Three lines are broken: "many" is no integer, "x" is no known type letter, and one line has no
  // equals sign. The line starting with # is not counted, and the \r before the first line break
  // does not spoil the header.
  WriteFile(
      dir_ / "prefs.txt",
      "quadrillo-preferences 1\r\n# edited by hand\ni coins=7\ni lives=many\nx what=ever\nno equals sign\n"
      "f volume=0.25\nend\n");
  Preferences p = Open();
  EXPECT_EQ(p.GetInt("coins"), 7);
  EXPECT_EQ(p.GetFloat("volume"), 0.25f);
  EXPECT_FALSE(p.Has("lives"));
  // Stops the test if the log is empty, because the next line indexes it.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("3 broken"), std::string::npos) << log_[0];
}

TEST_F(PreferencesTest, AStaleTemporaryFileIsIgnored) {
  {
    Preferences p = Open();
    p.Set("coins", 7);
    ASSERT_TRUE(p.Save());
  }
  // Left by a save that never finished (an older version's name, and this one's).
  WriteFile(dir_ / "prefs.txt.tmp", "quadrillo-preferences 1\ni coins=999\nend\n");
  // Each file holds a different number, 7, 999 or 998, so the value read below tells which of them
  // was loaded.
  WriteFile(dir_ / ".prefs.txt.tmp-AbC123", "quadrillo-preferences 1\ni coins=998\nend\n");
  Preferences p = Open();
  EXPECT_EQ(p.GetInt("coins"), 7);
  p.Set("coins", 8);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Open().GetInt("coins"), 8);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  // The three are prefs.txt and the two planted leftovers, which the save does not clear away.
  EXPECT_EQ(files, 3) << "a save leaves no temporary file of its own";
  EXPECT_TRUE(log_.empty());
}

TEST_F(PreferencesTest, ASaveThatCannotWriteSaysSoAndKeepsTheValues) {
  // A regular file as a parent makes creating the folder fail for root as well, which taking away
  // permissions would not do.
  WriteFile(dir_ / "blocker", "a file where the folder should be");
  Preferences p = Open(dir_ / "blocker" / "sub");
  log_.clear();  // reading from there already failed and said so
  p.Set("coins", 7);
  EXPECT_FALSE(p.Save());
  p.Set("SfxPref", std::string("Off"));
  EXPECT_FALSE(p.Save());
  EXPECT_FALSE(p.Save());
  ASSERT_EQ(log_.size(), 1u) << "said once a run, not at every save";
  EXPECT_NE(log_[0].find("for this run"), std::string::npos) << log_[0];
  EXPECT_EQ(p.GetInt("coins"), 7);
  EXPECT_EQ(p.GetString("SfxPref"), "Off");
}

// A child process saves over and over and is killed at random moments; what is left on disk must
// always be one complete generation of values, never a mix or a broken file.
TEST_F(PreferencesTest, ASaveKilledHalfWayLeavesTheOldOrTheNewFile) {
  constexpr int kKeys = 40;
  // The values depend on nothing but gen and k, so the parent can rebuild what a generation must
  // look like from its number alone. For gen 27 and k 5 the length is 20 + 32 % 50 = 52 and the
  // letter is 'a' + 1, so 'b'. Neighbouring generations differ in every key, which makes a mix
  // visible.
  auto writeGeneration = [&](Preferences& p, int gen) {
    for (int k = 0; k < kKeys; ++k)
      p.Set("key" + std::to_string(k), std::string(20 + (gen + k) % 50, char('a' + gen % 26)));
    p.Set("generation", gen);
  };
  {
    // Generation 0 is on disk before the first fork, so even a child killed before its first save
    // leaves a complete file to load.
    Preferences p = Open();
    writeGeneration(p, 0);
    ASSERT_TRUE(p.Save());
  }
  // The fixed seed repeats the same pauses of 0 to 20 ms in each run, though where in a save the
  // kill lands still depends on scheduling.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pauseMicros(0, 20000);
  int newest = 0;
  for (int round = 0; round < 25; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves its loop, so it cannot fall through into the parent's checks or into
    // TearDown, which would delete the shared folder.
    if (child == 0) {
      Preferences p(dir_.string(), [](std::string_view) {});
      // Counting goes on from the generation on disk, so numbers only grow from round to round and
      // the parent can spot a step back.
      int gen = p.GetInt("generation").value_or(0);
      for (;;) {
        writeGeneration(p, ++gen);
        p.Save();
      }
    }
    ::usleep(static_cast<useconds_t>(pauseMicros(rng)));
    ::kill(child, SIGKILL);
    // Waiting does more than collect the exit status: once it returns the child is gone and can no
    // longer write while the parent loads.
    int status = 0;
    ::waitpid(child, &status, 0);

    log_.clear();
    Preferences p = Open();
    ASSERT_TRUE(log_.empty()) << "round " << round << ": " << log_[0];
    std::optional<int> gen = p.GetInt("generation");
    ASSERT_TRUE(gen.has_value()) << "round " << round;
    // Equal is allowed, since the child may have been killed before it finished any save in this
    // round.
    ASSERT_GE(*gen, newest) << "a finished save was lost";
    newest = *gen;
    // A store without a folder serves as the model, filled by the same function as the child's.
    Preferences expected("", {});
    writeGeneration(expected, *gen);
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "key" + std::to_string(k);
      ASSERT_EQ(p.GetString(key), expected.GetString(key)) << "round " << round << ", " << key;
    }
  }
  EXPECT_GT(newest, 0) << "the child never finished a save, so nothing was tested";
}

// A pipe in place of the file: a blocking open would wait for a writer forever. The watchdog
// plays that writer after a while, so a blocking load fails the test instead of hanging it.
TEST_F(PreferencesTest, APipeInPlaceOfTheFileDoesNotHoldTheStart) {
  const fs::path file = dir_ / "prefs.txt";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  std::mutex m;
  std::condition_variable cv;
  bool loaded = false, rescued = false;
  // The predicate is checked before the first wait, so a load that finishes before this thread
  // starts waiting is not missed. After 3 seconds without it, the rescue begins.
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (cv.wait_for(lock, std::chrono::seconds(3), [&] { return loaded; })) return;
    rescued = true;
    // O_NONBLOCK keeps the watchdog itself from hanging: with no reader on the pipe, the open
    // fails at once instead of waiting for one.
    int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);  // lets a blocked reader go on
    if (fd >= 0) ::close(fd);
  });
  std::optional<Preferences> p;
  p.emplace(Open());
  {
    std::lock_guard lock(m);
    loaded = true;
  }
  cv.notify_all();
  watchdog.join();
  // Read without the lock, which is fine because join has already ended the only other thread that
  // touches it.
  EXPECT_FALSE(rescued) << "loading waited on the pipe";
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_FALSE(p->Has("coins"));
  p->Set("coins", 3);
  EXPECT_TRUE(p->Save());
  // The save must put a regular file in the pipe's place, not write into the pipe.
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(Open().GetInt("coins"), 3);
}

// A file the game refuses still holds the player's settings: it is moved aside, never saved over,
// and a later refused file does not replace an earlier one.
TEST_F(PreferencesTest, ARefusedFileIsMovedAsideNotSavedOver) {
  const std::string good = "quadrillo-preferences 1\ni coins=7\nend\n";
  // Header, lines and end line are all well formed, so size is the only reason to refuse this
  // text. The loop stops once the cap is passed, not merely reached.
  std::string oversized = "quadrillo-preferences 1\n";
  while (oversized.size() <= quad::engine::prefs_format::kMaxFileBytes)
    oversized += "s pad=" + std::string(1000, 'p') + "\n";
  oversized += "end\n";
  struct Case {
    const char* what;
    std::string text;  // empty: a folder
  };
  const std::vector<Case> cases = {
      {"oversized", oversized},
      {"cut off", good.substr(0, good.size() - 4)},
      {"not a preferences file", "coins=7\n"},
      {"a folder", ""},
  };
  std::vector<std::string> asides;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir_ / "prefs.txt";
    if (c.text.empty()) {
      fs::create_directory(file);
      // A file inside shows that the folder is moved with its contents and not emptied or
      // recreated.
      WriteFile(file / "inside", "kept");
    } else {
      WriteFile(file, c.text);
    }
    log_.clear();
    Preferences p = Open();
    ASSERT_EQ(log_.size(), 1u);
    // The first refused file gets the plain name prefs.txt.bad; later ones are numbered from 2.
    // With one name already in asides, the next is prefs.txt.bad.2.
    std::string aside =
        (dir_ / "prefs.txt.bad").string() + (asides.empty() ? "" : "." + std::to_string(asides.size() + 1));
    EXPECT_NE(log_[0].find(aside), std::string::npos) << log_[0];
    p.Set("coins", 1);
    EXPECT_TRUE(p.Save());
    asides.push_back(aside);
    if (c.text.empty())
      EXPECT_EQ(ReadFile(fs::path(aside) / "inside"), "kept");
    else
      EXPECT_TRUE(ReadFile(aside) == c.text) << "the refused file was not kept whole";
    // Clears the file just saved, because the folder case cannot create a directory where a
    // regular file still stands.
    fs::remove(file);
  }
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole oversized text.
  EXPECT_TRUE(ReadFile(asides[0]) == oversized) << "a later refused file replaced an earlier one";
}

// As root every file is readable, so this case runs only for other users.
TEST_F(PreferencesTest, AnUnreadableFileIsMovedAside) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root reads a file of mode 000; the other refused files are tested above";
  const std::string good = "quadrillo-preferences 1\ni coins=7\nend\n";
  WriteFile(dir_ / "prefs.txt", good);
  // Without permissions the file cannot be opened, but renaming it needs rights on the folder
  // only, so moving it aside still works.
  fs::permissions(dir_ / "prefs.txt", fs::perms::none);
  Preferences p = Open();
  EXPECT_EQ(log_.size(), 1u);
  p.Set("coins", 1);
  EXPECT_TRUE(p.Save());
  // The file kept its empty mode when it was moved, so it has to be made readable before its text
  // can be compared.
  fs::permissions(dir_ / "prefs.txt.bad", fs::perms::owner_read);
  EXPECT_EQ(ReadFile(dir_ / "prefs.txt.bad"), good);
}

// Two copies of the game save at once, over and over; a third reads all the while. Every read
// sees one writer's complete file, and the file left is one writer's last save.
TEST_F(PreferencesTest, TwoCopiesSavingAtOnceNeverMixTheirFiles) {
  constexpr int kSaves = 150;
  // Stores 32 values: 30 long ones of a single letter, 'a' for writer 0 and 'b' for writer 1, plus
  // writer and round. With about 60,000 bytes a file, a save that was not atomic would have a good
  // chance of being caught in the middle.
  auto fill = [](Preferences& p, int writer, int round) {
    for (int k = 0; k < 30; ++k) p.Set("key" + std::to_string(k), std::string(2000, char('a' + writer)));
    p.Set("writer", writer);
    p.Set("round", round);
  };
  std::vector<pid_t> children;
  for (int writer = 0; writer < 2; ++writer) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Preferences p(dir_.string(), [](std::string_view) {});
      int failed = 0;
      for (int round = 1; round <= kSaves; ++round) {
        fill(p, writer, round);
        failed += !p.Save();
      }
      // Leaves without destructors or test teardown, which in the child would remove the folder
      // that the others still use. The exit code tells the parent whether any save failed.
      std::_Exit(failed == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  int reads = 0, bad = 0;
  std::string firstBad;
  // Each pass reads the file once and then polls both children, so reading goes on until the last
  // of them has ended.
  for (int alive = 2; alive > 0;) {
    std::string text = ReadFile(dir_ / "prefs.txt");
    if (!text.empty()) {
      ++reads;
      // The text is parsed directly and no store is opened, since a store would move a refused
      // file aside and so disturb the writers.
      auto parsed = quad::engine::prefs_format::Parse(text);
      bool whole = parsed.accepted && parsed.skippedLines == 0 && parsed.values.size() == 32;
      if (whole) {
        // The writer number picks the letter that all 30 values must hold; a single value from the
        // other writer makes the file count as mixed.
        char letter = char('a' + std::get<int>(parsed.values["writer"]));
        for (int k = 0; k < 30; ++k)
          whole = whole && std::get<std::string>(parsed.values["key" + std::to_string(k)]) ==
                               std::string(2000, letter);
      }
      // bad goes up for each broken read, but only the first one is kept as a sample, cut to 200
      // bytes.
      if (!whole && bad++ == 0) firstBad = text.substr(0, 200);
    }
    alive = 0;
    for (pid_t& c : children) {
      if (c <= 0) continue;
      int status = 0;
      // With WNOHANG the call returns 0 while the child still runs. A child that has ended is set
      // to 0 through the reference, so it is not waited for twice.
      if (::waitpid(c, &status, WNOHANG) == c) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        c = 0;
      } else {
        ++alive;
      }
    }
  }
  EXPECT_EQ(bad, 0) << bad << " of " << reads << " reads saw a mixed or cut-off file, such as: " << firstBad;
  Preferences last = Open();
  // Whichever writer came last, its final save was round 150, so any smaller number means that an
  // older file replaced a newer one.
  EXPECT_EQ(last.GetInt("round"), kSaves) << "the file left is not a last save";
}

// The saver keeps to the loader's cap, so whatever is saved is read back at the next start.
TEST_F(PreferencesTest, AValueThatWouldMakeTheFileTooBigIsRefused) {
  {
    Preferences p = Open();
    p.Set("coins", 7);
    p.Set("name", std::string("Ada"));
    log_.clear();
    // The value alone fills the cap, so with header, key and end line the file would be too big.
    // Set must refuse it at once and leave the key absent, not let a later Save fail.
    p.Set("huge", std::string(quad::engine::prefs_format::kMaxFileBytes, 'h'));
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_FALSE(p.Has("huge"));
    p.Set("name", std::string("Bea"));  // the rest still changes and saves
    EXPECT_TRUE(p.Save());
  }
  log_.clear();
  Preferences again = Open();
  EXPECT_TRUE(log_.empty()) << log_[0];
  EXPECT_EQ(again.GetInt("coins"), 7);
  EXPECT_EQ(again.GetString("name"), "Bea");
  // Right up to the cap is kept: the refused value was the one too many bytes.
  std::size_t room = quad::engine::prefs_format::kMaxFileBytes -
                     quad::engine::prefs_format::Format(
                         {{"coins", 7}, {"name", std::string("Bea")}, {"fill", std::string()}})
                         .size();
  // room is the cap minus the size of the file with an empty "fill". Each 'f' is written as one
  // byte, so the saved file has exactly kMaxFileBytes bytes, which saver and loader must both
  // accept.
  again.Set("fill", std::string(room, 'f'));
  EXPECT_TRUE(again.Has("fill"));
  EXPECT_TRUE(again.Save());
  EXPECT_EQ(Open().GetString("fill")->size(), room);
}

// The environment belongs to the whole process, so changes made here would leak into other tests
// if they were not undone.
class UserDataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values are copied into strings because a later setenv may invalidate the pointer from
    // getenv. A variable that is not set is not recorded.
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
  }
  // Both are unset first, so a variable that did not exist before the test does not exist after it
  // either.
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  // A null value removes the variable, which is a different case from setting it to an empty
  // string.
  static void Put(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(UserDataDirectoryTest, OnlyAbsoluteUserPaths) {
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
  };
  // A path counts only if it is absolute, has no ".." part and is not just "/". XDG_DATA_HOME is
  // tried first, then HOME with .local/share added, and if neither will do the result is empty,
  // which as a store's folder means memory only. "/home/p/../../etc" is passed over in favour of
  // HOME, not resolved to /etc, and a slash at the end is not doubled.
  const std::vector<Case> cases = {
      {"/data/p", "/home/p", "/data/p/quadrillo"},
      {"/data/p/", "/home/p", "/data/p/quadrillo"},
      {"", "/home/p", "/home/p/.local/share/quadrillo"},
      {nullptr, "/home/p/", "/home/p/.local/share/quadrillo"},
      {"rel/data", "/home/p", "/home/p/.local/share/quadrillo"},
      {"/home/p/../../etc", "/home/p", "/home/p/.local/share/quadrillo"},
      {"/", "/home/p", "/home/p/.local/share/quadrillo"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"relative", "relative", ""},
      {"/data/..", nullptr, ""},
      {nullptr, "/home/../root", ""},
      {nullptr, "/", ""},
  };
  for (const Case& c : cases) {
    // Both variables are set or removed in each pass, so nothing from the case before can decide
    // the result.
    Put("XDG_DATA_HOME", c.xdg);
    Put("HOME", c.home);
    EXPECT_EQ(Preferences::UserDataDirectory(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
