// Tests of argument splitting: the command tail's rules, its rebuilding and its limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdline/cmdline.h"
#include "fileio/fileio.h"
#include "platform/platform.h"
#include "support/scratch.h"

namespace {

using testsupport::ScratchTest;

using Words = std::vector<std::string>;

constexpr unsigned char MARK = 'q';  // fills the table before a call, to show what was written

const std::string kTooLong =
    "f77ify: an argument longer than 255 characters; use shorter file names\n";
const std::string kTooMany =
    "f77ify: more than 10 arguments; give an input file, an output file and options\n";

std::string rep(std::size_t n, char ch) {
  return std::string(n, ch);
}

// The argument table with a buffer right after it, so a write past its last slot shows.
struct Guarded {
  ArgTable argv;
  Str guard;
};

void mark(Guarded& g) {
  for (Str& slot : g.argv) {
    slot.fill(MARK);
  }
  g.guard.fill(MARK);
}

bool all_marked(const Str& s) {
  for (const unsigned char ch : s) {
    if (ch != MARK) {
      return false;
    }
  }
  return true;
}

// Slot K's text before its EOS; "<no EOS>" is appended when the slot holds none.
std::string slot_text(const Str& slot) {
  const int eos = EOSPOS(slot);
  std::string text(reinterpret_cast<const char*>(TEXT(slot)),
                   static_cast<std::size_t>(std::min(eos - 1, MAXSTR)));
  return eos > MAXSTR ? text + "<no EOS>" : text;
}

// Checks the count, the stored arguments (the first ten of WANT) and that nothing was written
// to slot 0 or after the table.
void check_table(int argc, const Guarded& g, const Words& want) {
  EXPECT_EQ(argc, static_cast<int>(want.size()));
  Words got;
  for (int k = 1; k <= std::min(argc, MAXARGS); ++k) {
    got.push_back(slot_text(g.argv[static_cast<std::size_t>(k)]));
  }
  const Words stored(want.begin(), want.begin() + std::min<std::size_t>(want.size(), MAXARGS));
  EXPECT_EQ(got, stored);
  EXPECT_TRUE(all_marked(g.argv[0])) << "slot 0 was written";
  EXPECT_TRUE(all_marked(g.guard)) << "written past the table";
}

TEST(Splitargs, SplitsTheTailByItsRules) {
  struct Case {
    std::string tail;
    Words want;
    std::size_t longest;
  };
  const Case kCases[] = {
      {"", {}, 0},
      {rep(300, ' '), {}, 0},
      {"in.f out.f -i", {"in.f", "out.f", "-i"}, 5},
      {"   in.f     out.f   -i", {"in.f", "out.f", "-i"}, 5},
      {"\"my file.f\" out.f", {"my file.f", "out.f"}, 9},
      {"\"  two  blanks  \"", {"  two  blanks  "}, 15},
      {"\"\" out.f", {"", "out.f"}, 5},
      {"\"\"\"\"", {"", ""}, 0},
      {"in.f \"\"", {"in.f", ""}, 4},
      // The closing quote ends the argument; what follows it starts the next one.
      {"\"x y\"z", {"x y", "z"}, 3},
      {"\"a\"\"b\"", {"a", "b"}, 1},
      // A quote inside a plain argument is an ordinary character.
      {"a\"b c", {"a\"b", "c"}, 3},
      {"a\"b c\" d", {"a\"b", "c\"", "d"}, 3},
      // Only blanks separate.
      {"a\tb\tc", {"a\tb\tc"}, 5},
      {"\xe9t\xe9.f", {"\xe9t\xe9.f"}, 5},
      // An unclosed quote runs to the end of the tail.
      {"\"abc", {"abc"}, 3},
      {"x \"abc  ", {"x", "abc  "}, 5},
      {"\"", {""}, 0},
      // Nothing in the tail's length limits an argument: the longest is told, each stored cut.
      {rep(MAXARGLEN, 'a'), {rep(MAXARGLEN, 'a')}, 255},
      {rep(200, ' ') + rep(MAXARGLEN, 'a') + " " + rep(MAXARGLEN, 'b'),
       {rep(MAXARGLEN, 'a'), rep(MAXARGLEN, 'b')},
       255},
      {rep(MAXARGLEN + 1, 'a'), {rep(MAXARGLEN, 'a')}, 256},
      {"\"" + rep(MAXARGLEN + 10, 'a'), {rep(MAXARGLEN, 'a')}, 265},
      {"a b c d e f g h i j", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.tail.substr(0, 40) + "]");
    Guarded g;
    mark(g);
    std::size_t longest = 99;
    const int argc = SPLITARGS(c.tail, g.argv, longest);
    check_table(argc, g, c.want);
    EXPECT_EQ(longest, c.longest);
  }
}

// Arguments beyond the tenth are counted but never stored outside the table.
TEST(Splitargs, CountsArgumentsBeyondTheTableWithoutStoringThem) {
  struct Case {
    std::string tail;
    int count;
  };
  std::string ones;
  for (int k = 0; k < 64; ++k) {
    ones += k == 0 ? "x" : " x";
  }
  const Case kCases[] = {
      {"a b c d e f g h i j k", 11},
      {"a b c d e f g h i j k l", 12},
      {ones, 64},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.tail + "]");
    Guarded g;
    mark(g);
    std::size_t longest = 0;
    const int argc = SPLITARGS(c.tail, g.argv, longest);
    EXPECT_EQ(argc, c.count);
    for (int k = 1; k <= MAXARGS; ++k) {
      EXPECT_EQ(slot_text(g.argv[static_cast<std::size_t>(k)]),
                std::string(1, c.tail[static_cast<std::size_t>(2 * (k - 1))]));
    }
    EXPECT_TRUE(all_marked(g.argv[0])) << "slot 0 was written";
    EXPECT_TRUE(all_marked(g.guard)) << "written past the table";
  }
}

// The process's arguments, handed to the platform layer as a program's main would. They are kept
// here because the platform layer keeps only the pointers.
void set_process_args(const Words& words) {
  static std::vector<std::string> kept;
  static std::vector<char*> argv;
  kept = words;
  kept.insert(kept.begin(), "f77ify");
  argv.clear();
  for (std::string& w : kept) {
    argv.push_back(w.data());
  }
  argv.push_back(nullptr);
  platform::start(static_cast<int>(kept.size()), argv.data());
}

// The file units started with the console bound to a scratch file, as at start-up.
class GetargsTest : public ScratchTest {
 protected:
  GetargsTest() : ScratchTest("getargs") {}

  // Runs GETARGS on the process arguments WORDS, in a child that must stop with status 1 after
  // writing MESSAGE on the console, its standard error.
  void expect_stop(const Words& words, const std::string& message) {
    set_process_args(words);
    EXPECT_EXIT(
        {
          int argc = 0;
          ArgTable argv;
          GETARGS(argc, argv);
        },
        ::testing::ExitedWithCode(1), ::testing::StrEq(message));
    EXPECT_EQ(console(), "");
  }
};

using GetargsDeathTest = GetargsTest;

TEST_F(GetargsTest, GivesBackTheProcessArguments) {
  struct Case {
    Words words;  // the process's arguments after the program name
    Words want;
  };
  const Case kCases[] = {
      {{}, {}},
      {{"in.f", "out.f", "-i"}, {"in.f", "out.f", "-i"}},
      // An argument with a blank, or an empty one, is quoted in the tail and comes back whole.
      {{"my file.f", "out.f"}, {"my file.f", "out.f"}},
      {{" lead", "trail ", " "}, {" lead", "trail ", " "}},
      {{"", "out.f"}, {"", "out.f"}},
      {{"in.f", "", ""}, {"in.f", "", ""}},
      {{"a\"b", "a\tb"}, {"a\"b", "a\tb"}},
      // Other arguments stand in the tail as they are, so a leading quote opens a quoted
      // argument that runs to the end, taking the words after it in.
      {{"\"x"}, {"x"}},
      {{"\"x", "y", "z"}, {"x y z"}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      // Ten arguments of the longest length, blanks and all: far beyond any former limit.
      {Words(MAXARGS, rep(MAXARGLEN, 'a')), Words(MAXARGS, rep(MAXARGLEN, 'a'))},
      {Words(MAXARGS, rep(MAXARGLEN - 1, 'b') + " "),
       Words(MAXARGS, rep(MAXARGLEN - 1, 'b') + " ")},
      {{"/an/absolute/path/" + rep(90, 'd') + "/prog.f",
        "/an/absolute/path/" + rep(90, 'd') + "/prog.f77"},
       {"/an/absolute/path/" + rep(90, 'd') + "/prog.f",
        "/an/absolute/path/" + rep(90, 'd') + "/prog.f77"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0] + " ...");
    set_process_args(c.words);
    Guarded g;
    mark(g);
    int argc = -7;
    GETARGS(argc, g.argv);
    check_table(argc, g, c.want);
  }
  EXPECT_EQ(console(), "");
}

TEST_F(GetargsDeathTest, RefusesAnArgumentLongerThan255Characters) {
  const std::vector<Words> kCases = {
      {rep(MAXARGLEN + 1, 'a')},
      {"in.f", rep(MAXARGLEN, 'a') + " "},
      // A leading quote that takes the next words in gives one argument too long.
      {"\"" + rep(200, 'a'), rep(100, 'b')},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words[0].substr(0, 10) + " ... (" + std::to_string(words.size()) + " words)");
    expect_stop(words, kTooLong);
  }
}

TEST_F(GetargsDeathTest, RefusesMoreThanTenArguments) {
  const std::vector<Words> kCases = {
      {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
      {"in.f", "out.f", "-a", "-b", "-c", "-d", "-e", "-f", "-g", "-h", "-i", "-j"},
      // One process argument that splits into eleven quoted ones.
      {"\"a\"\"b\"\"c\"\"d\"\"e\"\"f\"\"g\"\"h\"\"i\"\"j\"\"k\""},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words[0] + " ... (" + std::to_string(words.size()) + " words)");
    expect_stop(words, kTooMany);
  }
}

}  // namespace
