// Tests of argument splitting: the command tail's rules, its rebuilding and its limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmdline/cmdline.h"
#include "platform/platform.h"
#include "support/scratch.h"

namespace {

using testsupport::ScratchTest;

using Words = std::vector<std::string>;

constexpr unsigned char MARK = 'q';  // fills the table before a call, to show what was written

const std::string kTooLong =
    "f77ify: an argument longer than 4096 characters; use shorter file names\n";

std::string rep(std::size_t n, char ch) {
  return std::string(n, ch);
}

// The argument table as a caller hands it over: slots left from an earlier use, each filled
// with MARK, so that what the call writes shows.
struct Guarded {
  ArgTable argv = ArgTable(4);
};

void mark(Guarded& g) {
  for (Arg& slot : g.argv) {
    slot.fill(MARK);
  }
}

bool all_marked(const Arg& s) {
  for (const unsigned char ch : s) {
    if (ch != MARK) {
      return false;
    }
  }
  return true;
}

// Slot K's text before its EOS; "<no EOS>" is appended when the slot holds none.
std::string slot_text(const Arg& slot) {
  const auto eos = std::find(slot.begin() + 1, slot.end(), EOS);
  std::string text(slot.begin() + 1, eos);
  return eos == slot.end() ? text + "<no EOS>" : text;
}

// Checks the count, that the table holds exactly the arguments of WANT, and that slot 0 was
// not written.
void check_table(int argc, const Guarded& g, const Words& want) {
  EXPECT_EQ(argc, static_cast<int>(want.size()));
  ASSERT_EQ(g.argv.size(), want.size() + 1);
  Words got;
  for (std::size_t k = 1; k < g.argv.size(); ++k) {
    got.push_back(slot_text(g.argv[k]));
  }
  EXPECT_EQ(got, want);
  EXPECT_TRUE(all_marked(g.argv[0])) << "slot 0 was written";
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
      {rep(MAXARGLEN, 'a'), {rep(MAXARGLEN, 'a')}, MAXARGLEN},
      {rep(200, ' ') + rep(MAXARGLEN, 'a') + " " + rep(MAXARGLEN, 'b'),
       {rep(MAXARGLEN, 'a'), rep(MAXARGLEN, 'b')},
       MAXARGLEN},
      {rep(MAXARGLEN + 1, 'a'), {rep(MAXARGLEN, 'a')}, MAXARGLEN + 1},
      {"\"" + rep(MAXARGLEN + 10, 'a'), {rep(MAXARGLEN, 'a')}, MAXARGLEN + 10},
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

// Every argument is stored, however many there are, in a table grown to hold them.
TEST(Splitargs, StoresEveryArgument) {
  for (const int count : {1, 3, 4, 5, 11, 64, 2000}) {
    SCOPED_TRACE(count);
    std::string tail;
    Words want;
    for (int k = 1; k <= count; ++k) {
      want.push_back(std::to_string(k));
      tail += (k == 1 ? "" : " ") + want.back();
    }
    Guarded g;
    mark(g);
    std::size_t longest = 0;
    const int argc = SPLITARGS(tail, g.argv, longest);
    check_table(argc, g, want);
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
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
      {{"\"a\"\"b\"\"c\"\"d\"\"e\"\"f\"\"g\"\"h\"\"i\"\"j\"\"k\""},
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
      // Arguments of the longest length, blanks and all, as many as a build passes.
      {Words(12, rep(MAXARGLEN, 'a')), Words(12, rep(MAXARGLEN, 'a'))},
      {Words(12, rep(MAXARGLEN - 1, 'b') + " "), Words(12, rep(MAXARGLEN - 1, 'b') + " ")},
      {Words(3000, "-Iinc"), Words(3000, "-Iinc")},
      {{"/an/absolute/path/" + rep(290, 'd') + "/prog.f",
        "/an/absolute/path/" + rep(290, 'd') + "/prog.f77"},
       {"/an/absolute/path/" + rep(290, 'd') + "/prog.f",
        "/an/absolute/path/" + rep(290, 'd') + "/prog.f77"}},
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

TEST_F(GetargsDeathTest, RefusesAnArgumentLongerThanTheLimit) {
  const std::vector<Words> kCases = {
      {rep(MAXARGLEN + 1, 'a')},
      {"in.f", rep(MAXARGLEN, 'a') + " "},
      // A leading quote that takes the next words in gives one argument too long.
      {"\"" + rep(MAXARGLEN - 100, 'a'), rep(100, 'b')},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words[0].substr(0, 10) + " ... (" + std::to_string(words.size()) + " words)");
    expect_stop(words, kTooLong);
  }
}

}  // namespace
