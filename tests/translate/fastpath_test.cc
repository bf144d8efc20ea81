// Tests of the line loop's fast path: each input is translated with it and without it, in child
// processes, and both runs must leave exactly the same output, console text, status and files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "translate/keywords.h"

namespace {

constexpr unsigned kSeconds = 60;  // far beyond any input here; a hang is a failure
constexpr char kToFile = 0x04;     // mode: the main source m.f, the output o.f
constexpr char kIncludeOn = 0x05;  // the same with the include option
constexpr char kToFull = 0x0C;     // the same with /dev/full for the output file

class FastPath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fuzz::make_scratch_dir("f77ify-fastpath");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fuzz::remove_dir(dir_); }

  // "" when the runs with and without the fast path agree on MODE and FILES (the main source,
  // then a.f, b.f, ...), and every other check of the fuzzing harness passes.
  std::string differences(char mode, const std::vector<std::string>& files) {
    std::string input(1, mode);
    for (std::size_t k = 0; k < files.size(); ++k) {
      input += (k == 0 ? "" : fuzz::SEPARATOR) + files[k];
    }
    return fuzz::run_case(input, dir_, "", kSeconds);
  }

  // Runs the LINES through both ways, a batch at a time. Each line is followed by an END DO, so
  // that the blocks a line opens never pile up past the nesting limit.
  void expect_agreement(const std::vector<std::string>& lines) {
    constexpr std::size_t kBatch = 3000;  // lines a run takes: a finding still points near its line
    for (std::size_t from = 0; from < lines.size(); from += kBatch) {
      std::string text;
      for (std::size_t k = from; k < lines.size() && k < from + kBatch; ++k) {
        text += lines[k] + "\n      end do\n";
      }
      SCOPED_TRACE("batch from line [" + lines[from] + "]");
      for (const char mode : {kToFile, kIncludeOn}) {
        EXPECT_EQ(differences(mode, {text}), "");
      }
      EXPECT_EQ(differences(kToFile, {text, "", "", "", "", "-e"}), "") << "extended dialect";
    }
  }

  std::string dir_;
};

// Lines each of which takes a different way through the fast path or out of it.
const std::vector<std::string>& kinds_of_line() {
  static const std::vector<std::string> kLines = {
      "",
      "      ",
      "      X = 1",
      "      x = y + z   ",
      "      X = 1\r",
      "      X = 1  \r",
      "\r",
      "c     comment",
      "C     COMMENT with 'quote and !bang",
      "*     star",
      "Comment-like but a C in column 1",
      "   10 CONTINUE",
      // Labels a block may also generate: their lines are the line loop's, so that it can tell
      // where they stand; labels below the first generated one stay on the fast path.
      " 7701 CONTINUE",
      "7701  X = 1",
      "+7701 X = 1",
      "77 01 X = 1",
      " 7701 X = 1 ! comment",
      " 7701",
      " 7700 X = 1",
      "99999 X = 1",
      " 1000 X = 1",
      "   10",
      "   10 ! only a label is left",
      "  100     X = 1",
      "     &  Y = 2",
      "     1continued",
      "       ! comment after blanks",
      "! comment in column 1",
      "      X = 1 ! comment",
      "      X = 1   !comment, blanks before it stay",
      "      MSG = 'it''s ! not a comment' ! but this is",
      "      MSG = 'unclosed ! and lower case",
      "      MSG = ''",
      "      MSG = 'a' // 'b' // 'c'   ! c",
      "  'x' quote in the label field, do x",
      "      \tX = 1",
      "      X = '\xe9t\xe9' // \xff\x80",
      "#include \"a.f\"",
      "   #INCLUDE 'a.f'",
      "      # not a directive",
      "      INCLUDE 'a.f'",
      "      include \"a.f\"",
      "      INCLUDEX = 1",
      "      DO 10 I = 1, N",
      "      DO I = 1, N",
      "      do i = 1, n",
      "      DO",
      "      DO 'quoted'",
      "      DOUBLE PRECISION D",
      "      DO WHILE (I .LT. 10)",
      "      do while (s .ne. 'a)b')",
      "      END DO",
      "      end do ! closes",
      "      ENDDO",
      "      END IF",
      "      END",
      "      END 'DO'",
      "      ENDIF",
      "      IF (X) THEN",
      "      INTEGER I",
      "      E = 1",
      "      D = 2",
      "      I = 3",
      "      X = '" + std::string(70, 'a') + "'",
      "      CALL F(" + std::string(100, 'b') + ")",
      "      CALL F(" + std::string(60, 'b') + ", 'it''s', " + std::string(40, 'c') + ")",
      "      X = 1" + std::string(90, ' ') + "! aligned comment past column 72",
      std::string(131, 'q'),
      std::string(132, 'q'),
      std::string(133, 'q'),
      "      Y = 2" + std::string(200, ' ') + "Z",
      std::string(6, ' ') + std::string(57, 'W'),  // ends just before the first 64 characters
      std::string(6, ' ') + std::string(58, 'W'),
      std::string(6, ' ') + std::string(59, 'W'),
      std::string(6, ' ') + std::string(66, 'W'),
      std::string(6, ' ') + std::string(67, 'W'),
      std::string(70, ' ') + "X = 1",
  };
  return kLines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

TEST_F(FastPath, EveryKindOfLineAloneAndInABlock) {
  const std::string inc = "      Z = 3\n      do while (z .gt. 0)\n      end do\n";
  for (const std::string& line : kinds_of_line()) {
    SCOPED_TRACE("line [" + line + "]");
    for (const char mode : {kToFile, kIncludeOn}) {
      EXPECT_EQ(differences(mode, {line + "\n", inc}), "");
      EXPECT_EQ(differences(mode, {line, inc}), "") << "without a line end";
      const std::string around = "      DO I = 1, 2\n" + line + "\n      END DO\n";
      EXPECT_EQ(differences(mode, {around, inc}), "");
    }
  }
}

// Lines the extended dialect reads otherwise than the default one, and lines that end inside a
// constant that may go on.
const std::vector<std::string>& extended_lines() {
  static const std::vector<std::string> kLines = {
      "      ENDDO",
      "      enddo outer",
      "      ENDDO = 1",
      "      DOWHILE (K .LT. 3)",
      "      DOWHILE(I) = 1",
      "      DO WHILE(K .LT. 3)",
      "      DO",
      "      DO 10 I = 1, 2",
      "      DO 10, WHILE (K .GT. 0)",
      "   10 CONTINUE",
      "   10 END DO",
      "   10 X = 1",
      "   20 Y = 2",
      "      EXIT",
      "      CYCLE",
      "      IF (X .GT. 1) EXIT",
      "      IF(X)CYCLE OUTER",
      "      IF (X) EXITS = 1",
      "      IF ((I .EQ. 2) .OR.",
      "     &    (I .EQ. 5)) EXIT",
      "      IF (S .EQ. ')' .AND.",
      "      OUTER: DO I = 1, 2",
      "      INNER:DO WHILE (A)",
      "      S(1:2) = 'AB'",
      "      S(I: J) = 'AB'",
      "      S(1:D) = 'AB'",
      "      outer : do i = 1, 2",
      "      INNER:  DOWHILE (A)",
      "      S = \"it's\" ! c",
      "      S = \"open",
      "   10 FORMAT (5Hab!cd)",
      "      X = A2H",
      "\tX = 1",
      "10\tCONTINUE",
      "\t1, 2",
      "      X =\t1",
      "#ifdef X",
      "#endif",
      "      S = 'open and continued",
      "     &d on the next line'",
      "      S = 'open, then a comment line",
      "C     between",
      "     &and the end'",
      "      S = 'open",
      "      X = 1",
  };
  return kLines;
}

TEST_F(FastPath, EveryKindOfLineInTheExtendedDialect) {
  std::vector<std::string> lines = kinds_of_line();
  lines.insert(lines.end(), extended_lines().begin(), extended_lines().end());
  for (const std::string& line : lines) {
    SCOPED_TRACE("line [" + line + "]");
    for (const std::string& around :
         {line + "\n", "      DO 10 I = 1, 2\n" + line + "\n   10 X = 1\n",
          "      OUTER: DO I = 1, 2\n" + line + "\n      END DO\n"}) {
      EXPECT_EQ(differences(kToFile, {around, "", "", "", "", "-e"}), "");
      EXPECT_EQ(differences(kToFile, {around}), "") << "without the extended dialect";
    }
  }
  EXPECT_EQ(differences(kToFile, {joined(extended_lines()), "", "", "", "", "-e"}), "");
  EXPECT_EQ(differences(kToFile, {joined(extended_lines())}), "");
}

TEST_F(FastPath, EveryKindOfLineAcrossTheEndOfTheInputBuffer) {
  // Filler lines put each kind of line at every position around the end of the first 64 KiB
  // that is read, and the line after it at the start of the next.
  constexpr std::size_t kBuffer = 65536;
  const std::string filler = "      A = 1\n";
  for (const std::string& line : kinds_of_line()) {
    SCOPED_TRACE("line [" + line + "]");
    for (std::size_t shift = 0; shift < 20; shift += 3) {
      std::string text;
      while (text.size() + filler.size() + line.size() / 2 + shift < kBuffer) {
        text += filler;
      }
      text += std::string(shift, ' ') + "B = 2\n" + line + "\n" + line + "\n" + filler;
      EXPECT_EQ(differences(kToFile, {text, "      Z = 3\n"}), "") << "shift " << shift;
    }
  }
}

TEST_F(FastPath, ExtendedLinesAcrossTheEndOfTheInputBuffer) {
  // Each line of the extended dialect and the one after it, inside a loop, the end of the first
  // 64 KiB read falling just before the second line and after each of its first six columns:
  // whether a condition goes on is told from the next line's first six columns.
  constexpr std::size_t kBuffer = 65536;
  const std::string filler = "      A = 1\n";
  const std::string head = "      DO I = 1, 2\n";
  const std::vector<std::string>& lines = extended_lines();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE("lines [" + lines[i] + "] [" + lines[i + 1] + "]");
    for (std::size_t at = 0; at < 9; ++at) {
      // The buffer ends 6 - AT characters into the second line (AT 7 and 8: before it).
      std::size_t room = kBuffer - 6 + at - head.size() - lines[i].size() - 1;
      std::string text;
      while (room >= 2 * filler.size()) {
        text += filler;
        room -= filler.size();
      }
      text += "C" + std::string(room - 2, ' ') + "\n";  // a comment line makes up the rest
      text += head + lines[i] + "\n" + lines[i + 1] + "\n      END DO\n";
      EXPECT_EQ(differences(kToFile, {text, "", "", "", "", "-e"}), "") << "at " << at;
    }
  }
}

TEST_F(FastPath, NulBytesAndDirectivesInTheMiddleOfAFile) {
  const std::string block = joined(kinds_of_line());
  EXPECT_EQ(differences(kToFile, {block + std::string("      X = 1\0Y\n", 14) + block}), "");
  EXPECT_EQ(
      differences(kToFile, {block + std::string(140, 'c') + std::string(1, '\0') + "\n" + block}),
      "");
  EXPECT_EQ(differences(kIncludeOn, {block + "#include a.f\n" + block, block, block}), "");
}

TEST_F(FastPath, TheOutputBufferFillsWhereRecordsOneByOneFillIt) {
  // With /dev/full the first write of the output buffer fails; a message on the console just
  // before the buffer would fill comes before the failure only if the buffer is written out at
  // the same record as without the fast path.
  constexpr std::size_t kBuffer = 65536;
  const std::string line = "      X = 1\n";  // 12 characters of output each
  for (std::size_t extra = 0; extra < 140; ++extra) {
    std::string text;
    std::size_t out = 0;
    while (out + line.size() + extra < kBuffer) {
      text += line;
      out += line.size();
    }
    text += "      Y = '" + std::string(extra, 'y') + "'\n      END DO\n" + line + line;
    EXPECT_EQ(differences(kToFull, {text}), "") << "extra " << extra;
  }
}

// What the cleaning rules read: the characters that quote, cut, mark a comment line or a
// directive, end a line, or separate words, and the first word of every statement that has a
// routine of its own.
std::vector<std::string> rule_pieces() {
  std::vector<std::string> pieces = {"'",  "!",  "C", "c",  "*",  "#",
                                     "\r", "\t", " ", "\"", "5H", ":"};
  for (const translate::Keyword& k : translate::KEYWORDS) {
    pieces.push_back(std::string(k.word) + " ");
  }
  return pieces;
}

// The columns where the rules change: the label field, column 6 and the start of the statement,
// the end of a full first line and of the statement field, and the end of a source line.
const std::vector<int>& rule_columns() {
  static const std::vector<int> kColumns = {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,
                                            62, 63, 64, 65, 66, 67, 72, 131, 132, 133};
  return kColumns;
}

// The lines the pieces are written over: none, a short statement, and one that fills every
// column with lower-case words.
std::vector<std::string> base_lines() {
  std::string full = "      x = ";
  while (full.size() < 133) {
    full += "ab cd ";
  }
  full.resize(133);
  return {"", "      x = 1", full};
}

// BASE with PIECE written over it from column COL on, blanks filling the columns before.
std::string placed(std::string base, int col, const std::string& piece) {
  const std::size_t end = static_cast<std::size_t>(col) - 1 + piece.size();
  if (base.size() < end) {
    base.resize(end, ' ');
  }
  base.replace(static_cast<std::size_t>(col) - 1, piece.size(), piece);
  return base;
}

struct Placement {
  int col;
  std::string piece;
};

TEST_F(FastPath, EachRuleCharacterAtEachColumnWhereARuleChanges) {
  std::vector<std::string> lines;
  for (const std::string& base : base_lines()) {
    for (const std::string& piece : rule_pieces()) {
      for (const int col : rule_columns()) {
        lines.push_back(placed(base, col, piece));
      }
    }
  }
  expect_agreement(lines);
}

TEST_F(FastPath, EveryPairOfRuleCharactersAtColumnsWhereRulesChange) {
  std::vector<Placement> places;
  for (const std::string& piece : rule_pieces()) {
    for (const int col : rule_columns()) {
      places.push_back({col, piece});
    }
  }
  std::vector<std::string> lines;
  for (const std::string& base : {base_lines().front(), base_lines().back()}) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        lines.push_back(
            placed(placed(base, places[i].col, places[i].piece), places[j].col, places[j].piece));
      }
    }
  }
  expect_agreement(lines);
}

// Deterministic pseudo-random sources built from fragments of statements, to put every mix of
// constants, comments, blanks and keywords at every position of a line and of the buffers. An
// included file gets no INCLUDE of its own (INCLUDES false): a.f including itself would make a
// run the harness cannot bound, and it would not be run at all.
std::string random_source(std::uint32_t seed, std::size_t size, bool includes = true) {
  static const char* const kPieces[] = {
      " ",     "  ",    "x",       "Y",          "'",      "''",
      "!",     "a = b", "do",      "DO",         "end",    "END",
      "while", "(",     ")",       "10",         "\t",     ",",
      "\r",    "#",     "include", "c",          "*",      "\xe9",
      "if",    "then",  "i",       "DO WHILE (", "END DO", "INCLUDE 'a.f'",
      "\"",    "5H",    "ENDDO",   "EXIT",       "CYCLE",  ":"};
  std::uint32_t state = seed * 2654435761u + 1;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  std::string text;
  while (text.size() < size) {
    std::string line = next() % 4 == 0 ? "" : "      ";
    const std::uint32_t n = next() % 24;
    for (std::uint32_t k = 0; k < n; ++k) {
      const std::string piece = kPieces[next() % (sizeof kPieces / sizeof kPieces[0])];
      line += includes || piece.find("INCLUDE") == std::string::npos ? piece : "x";
    }
    if (next() % 16 == 0) {
      line += std::string(next() % 90, 'z');
    }
    text += line + "\n";
  }
  return text;
}

TEST_F(FastPath, RandomSources) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string main = random_source(seed, 150000);
    const std::string inc = random_source(seed + 100, 3000, false);
    EXPECT_EQ(differences(seed % 2 == 0 ? kToFile : kIncludeOn, {main, inc}), "");
    // With a.f empty the run is bounded whatever the source includes.
    EXPECT_EQ(differences(kToFile, {main, "", "", "", "", "-e"}), "") << "extended dialect";
  }
}

TEST(Harness, ARunThatCannotBeMadeIsAFindingNotAPass) {
  // No directory to lay the files out in: nothing runs, and that must not pass as a clean run.
  const std::string why = fuzz::run_case(std::string(1, kToFile) + "      X = 1\n",
                                         "/nonexistent/f77ify-scratch", "", kSeconds);
  EXPECT_NE(why.find("could not be made"), std::string::npos) << why;
}

}  // namespace
