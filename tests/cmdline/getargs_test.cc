// Tests of argument splitting: the command tail's rules, its rebuilding and its limits.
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
using Tail = std::array<unsigned char, TAILLEN + 1>;

constexpr unsigned char MARK = 'q';  // fills the table before a call, to show what was written

const std::string kTooLong =
    "f77ify: command line longer than 127 characters; use shorter file names\n";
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
    std::string tail;  // padded with blanks to 127 characters
    Words want;
  };
  const Case kCases[] = {
      {"", {}},
      {rep(TAILLEN, ' '), {}},
      {"in.f out.f -i", {"in.f", "out.f", "-i"}},
      {"   in.f     out.f   -i", {"in.f", "out.f", "-i"}},
      {"\"my file.f\" out.f", {"my file.f", "out.f"}},
      {"\"  two  blanks  \"", {"  two  blanks  "}},
      {"\"\" out.f", {"", "out.f"}},
      {"\"\"\"\"", {"", ""}},
      {"in.f \"\"", {"in.f", ""}},
      // The closing quote ends the argument; what follows it starts the next one.
      {"\"x y\"z", {"x y", "z"}},
      {"\"a\"\"b\"", {"a", "b"}},
      // A quote inside a plain argument is an ordinary character.
      {"a\"b c", {"a\"b", "c"}},
      {"a\"b c\" d", {"a\"b", "c\"", "d"}},
      // Only blanks separate.
      {"a\tb\tc", {"a\tb\tc"}},
      {"\xe9t\xe9.f", {"\xe9t\xe9.f"}},
      // An unclosed quote runs to position 126 of the padded line.
      {"\"abc", {"abc" + rep(122, ' ')}},
      {"x \"abc", {"x", "abc" + rep(120, ' ')}},
      // Position 127 never starts an argument, but a plain argument may end there.
      {rep(126, ' ') + "x", {}},
      {rep(126, ' ') + "\"", {}},
      {rep(125, ' ') + "xy", {"xy"}},
      {rep(120, ' ') + "abcdefg", {"abcdefg"}},
      {rep(TAILLEN, 'a'), {rep(TAILLEN, 'a')}},
      // A quote at 126 starts an argument that ends before 127 at once.
      {rep(125, ' ') + "\"x", {""}},
      {"a b c d e f g h i j", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.tail + "]");
    ASSERT_LE(c.tail.size(), static_cast<std::size_t>(TAILLEN));
    Tail tail;
    tail.fill(' ');
    tail[0] = MARK;
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      tail[i + 1] = static_cast<unsigned char>(c.tail[i]);
    }
    Guarded g;
    mark(g);
    const int argc = SPLITARGS(tail, g.argv);
    check_table(argc, g, c.want);
  }
}

// Arguments beyond the tenth are counted but never stored outside the table.
TEST(Splitargs, CountsArgumentsBeyondTheTableWithoutStoringThem) {
  struct Case {
    std::string tail;
    int count;
  };
  std::string ones;  // 64 one-character words: the last stands at 127 and is not an argument
  for (int k = 0; k < 64; ++k) {
    ones += k == 0 ? "x" : " x";
  }
  ASSERT_EQ(ones.size(), static_cast<std::size_t>(TAILLEN));
  const Case kCases[] = {
      {"a b c d e f g h i j k", 11},
      {"a b c d e f g h i j k l", 12},
      {ones, 63},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.tail + "]");
    Tail tail;
    tail.fill(' ');
    for (std::size_t i = 0; i < c.tail.size(); ++i) {
      tail[i + 1] = static_cast<unsigned char>(c.tail[i]);
    }
    Guarded g;
    mark(g);
    const int argc = SPLITARGS(tail, g.argv);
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
  // writing MESSAGE on the console.
  void expect_stop(const Words& words, const std::string& message) {
    set_process_args(words);
    EXPECT_EXIT(
        {
          int argc = 0;
          ArgTable argv;
          GETARGS(argc, argv);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(console(), message);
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
      // argument that runs to position 126.
      {{"\"x"}, {"x" + rep(124, ' ')}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      // Tails of exactly 127 characters.
      {{rep(TAILLEN, 'a')}, {rep(TAILLEN, 'a')}},
      {{rep(121, 'a'), "x y"}, {rep(121, 'a'), "x y"}},
      {{rep(124, 'a'), ""}, {rep(124, 'a'), ""}},
      {{rep(124, 'a'), "xy"}, {rep(124, 'a'), "xy"}},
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

TEST_F(GetargsDeathTest, RefusesATailLongerThan127Characters) {
  const std::vector<Words> kCases = {
      {rep(128, 'a')},
      {rep(64, 'a'), rep(64, 'b')},
      {rep(122, 'a'), "x y"},  // the quotes make it 128
      {rep(125, 'a'), ""},
      // Too long and too many at once: the length is told.
      {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", rep(120, 'c')},
  };
  for (const Words& words : kCases) {
    SCOPED_TRACE(words[0].substr(0, 10) + " ... (" + std::to_string(words.size()) + " words)");
    expect_stop(words, kTooLong);
    restart();
  }
}

TEST_F(GetargsDeathTest, RefusesALastArgumentInColumn127) {
  // 127 characters whose last argument would start at 127, where none can start.
  expect_stop({rep(125, 'a'), "b"},
              "f77ify: the last argument starts in column 127 of the command line, where none can "
              "start; use shorter file names\n");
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
    restart();
  }
}

}  // namespace
