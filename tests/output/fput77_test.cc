// Tests of the fixed-form line writer: layout of completed lines, breaks and continuation lines.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <random>
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "output/output.h"
#include "support/scratch.h"

namespace {

using testsupport::name_of;
using testsupport::read_file;
using testsupport::ScratchTest;

using Lines = std::vector<std::string>;

constexpr std::size_t LASTCOL = 72;    // no output line may reach past this column
constexpr rlim_t kMaxFile = 16 << 20;  // largest file a test may write

const std::string P6 = "      ";  // columns 1 to 6 of an unlabelled statement
const std::string C = "     &";   // columns 1 to 6 of a continuation line

std::string rep(std::size_t n, char ch) {
  return std::string(n, ch);
}

// The records of TEXT, each without its line end. ENDED is false when the text does not end
// with a line end (a record would then have been cut short).
Lines records_of(const std::string& text, bool& ended) {
  Lines lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(from));
      ended = false;
      return lines;
    }
    lines.push_back(text.substr(from, lf - from));
    from = lf + 1;
  }
  ended = true;
  return lines;
}

// Every test has the file units started, the console bound to a file of its own, and nothing
// left pending in the writer by an earlier test.
class Fput77Test : public ScratchTest {
 protected:
  Fput77Test() : ScratchTest("output") {}

  void SetUp() override {
    // A writer that never finishes a statement would fill the disk: a file of more than 16 MiB
    // ends the test program instead.
    struct rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > kMaxFile) {
      limit.rlim_cur = kMaxFile;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ASSERT_NO_FATAL_FAILURE(ScratchTest::SetUp());
    const int u = open("leftover");
    FPUT77(u, "\n");
    FCLOSE(u);
  }

  // A new unit writing the file NAME of the scratch directory.
  int open(const std::string& name) {
    int u = 0;
    const int result = FOPEN(u, name_of(path(name)), WRITE);
    EXPECT_NE(result, -1) << console();
    return result;
  }

  // The records written to the file NAME of the scratch directory.
  Lines written(const std::string& name) {
    bool ended = true;
    Lines lines = records_of(read_file(path(name)), ended);
    EXPECT_TRUE(ended) << "the last record has no line end";
    return lines;
  }

  // Hands PIECES to FPUT77 one call each and returns the records that reached the unit. The
  // same text given as counted runs, and as whole lines to FPUT77LINE, must give the same.
  Lines lay_out(const std::vector<std::string>& pieces) {
    const int u = open("out.f");
    for (const std::string& piece : pieces) {
      FPUT77(u, piece.c_str());
    }
    FCLOSE(u);
    const Lines got = written("out.f");
    EXPECT_EQ(lay_out_counted(pieces), got) << "given as counted runs";
    EXPECT_EQ(lay_out_lines(pieces), got) << "given as whole lines";
    if (joined(pieces).ends_with('\n')) {
      EXPECT_EQ(lay_out_in_memory(pieces), got) << "laid out in memory";
    }
    return got;
  }

  static std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces) {
      all += piece;
    }
    return all;
  }

  // The pieces, which end with a complete line, joined and each line laid out in memory by
  // FPUT77LAYOUT. Its count of continuation lines, with those of the lines whose column 6 marks
  // one, must be the writer's.
  Lines lay_out_in_memory(const std::vector<std::string>& pieces) {
    const std::string all = joined(pieces);
    std::string records;
    long long conts = 0;
    std::size_t from = 0;
    for (std::size_t nl = all.find('\n'); nl != std::string::npos; nl = all.find('\n', from)) {
      const std::string line = all.substr(from, nl - from);
      from = nl + 1;
      if (line.empty()) {
        continue;  // an empty line writes nothing
      }
      records += in_memory(line, conts);
    }
    EXPECT_EQ(from, all.size()) << "only complete lines are laid out in memory";
    bool ended = true;
    Lines lines = records_of(records, ended);
    EXPECT_TRUE(ended);
    const long long before = FPUT77CONTS();
    static_cast<void>(lay_out_lines(pieces));
    EXPECT_EQ(FPUT77CONTS() - before, conts) << "continuation lines counted";
    return lines;
  }

  // FPUT77LAYOUT's records for LINE, checked against the room it may take and its own count of
  // records. Adds to CONTS the continuation lines the writer counts for LINE: its own when
  // column 6 marks one, and those of its layout.
  static std::string in_memory(const std::string& line, long long& conts) {
    const int len = static_cast<int>(line.size());
    std::string to(FPUT77MOST(len), '\0');
    const Laid laid = FPUT77LAYOUT(reinterpret_cast<const unsigned char*>(line.data()), len,
                                   reinterpret_cast<unsigned char*>(to.data()));
    EXPECT_LE(laid.bytes, FPUT77MOST(len)) << "[" << line << "]";
    to.resize(laid.bytes);
    bool ended = true;
    EXPECT_EQ(static_cast<int>(records_of(to, ended).size()), laid.records);
    const bool marked = len > 5 && CONTMARK(static_cast<unsigned char>(line[5])) && line[0] != '#';
    conts += laid.conts + (marked ? 1 : 0);
    return to;
  }

  // The pieces' runs between NEWLINEs given with their lengths, each NEWLINE on its own.
  Lines lay_out_counted(const std::vector<std::string>& pieces) {
    const int u = open("counted.f");
    for (const std::string& piece : pieces) {
      std::size_t from = 0;
      for (std::size_t nl = piece.find('\n'); nl != std::string::npos;
           nl = piece.find('\n', from)) {
        put_run(u, piece.substr(from, nl - from));
        FPUT77(u, "\n");
        from = nl + 1;
      }
      put_run(u, piece.substr(from));
    }
    FCLOSE(u);
    return written("counted.f");
  }

  static void put_run(int u, const std::string& run) {
    FPUT77(u, reinterpret_cast<const unsigned char*>(run.data()), static_cast<int>(run.size()));
  }

  // The pieces joined, each complete line given to FPUT77LINE, the rest to FPUT77.
  Lines lay_out_lines(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces) {
      all += piece;
    }
    const int u = open("lines.f");
    std::size_t from = 0;
    for (std::size_t nl = all.find('\n'); nl != std::string::npos; nl = all.find('\n', from)) {
      FPUT77LINE(u, reinterpret_cast<const unsigned char*>(all.data() + from),
                 static_cast<int>(nl - from));
      from = nl + 1;
    }
    FPUT77(u, all.substr(from).c_str());
    FCLOSE(u);
    return written("lines.f");
  }
};

struct Case {
  const char* what;
  std::vector<std::string> pieces;  // one FPUT77 call each
  Lines want;                       // the records written
};

// Checks each case's exact records and that none of them passes column 72.
void check(const Case& c, const Lines& got) {
  EXPECT_EQ(got, c.want);
  for (const std::string& line : got) {
    EXPECT_LE(line.size(), LASTCOL) << "[" << line << "]";
  }
}

// Statement text TEXT on an unlabelled line, as one complete line.
std::string stmt(const std::string& text) {
  return P6 + text + "\n";
}

TEST_F(Fput77Test, ShortAndOneLineStatements) {
  const Case kCases[] = {
      {"a NEWLINE with nothing pending writes nothing", {"\n"}, {}},
      {"empty lines write nothing", {"\n\n\n"}, {}},
      {"a lone comment letter is written as it is", {"C\n"}, {"C"}},
      {"a label with nothing after it is written as it is", {"  100\n"}, {"  100"}},
      {"six characters with a blank column 6 are kept", {"   10 \n"}, {"   10 "}},
      {"six blanks are kept", {"      \n"}, {"      "}},
      {"a lone continuation mark is kept", {"     &\n"}, {"     &"}},
      {"blanks after the label field are dropped up to the keyword",
       {"10       CONTINUE\n"},
       {"10    CONTINUE"}},
      {"nine blanks then a statement: the statement starts in column 7",
       {"         X = 1\n"},
       {"      X = 1"}},
      {"columns 7 on all blank: the first six columns and the line end",
       {"   10      \n"},
       {"   10 "}},
      {"seven blanks give six", {"       \n"}, {"      "}},
      {"blanks inside and at the end of the text stay",
       {"      X  =  1   \n"},
       {"      X  =  1   "}},
      {"a TAB in column 7 is not a blank", {"      \tX = 1\n"}, {"      \tX = 1"}},
      {"a statement of exactly 66 characters ends in column 72",
       {stmt(rep(66, 'A'))},
       {P6 + rep(66, 'A')}},
      {"a 66-character statement after a label and extra blanks",
       {"  100     " + rep(66, 'A') + "\n"},
       {"  100 " + rep(66, 'A')}},
      {"a constant on a line that fits is never moved",
       {stmt(rep(60, 'A') + "'BCD'E")},
       {P6 + rep(60, 'A') + "'BCD'E"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    check(c, lay_out(c.pieces));
  }
}

TEST_F(Fput77Test, BreaksOntoOneContinuationLine) {
  const Case kCases[] = {
      {"67 characters: 66 and a continuation holding the last one",
       {stmt(rep(66, 'A') + "B")},
       {P6 + rep(66, 'A'), C + "B"}},
      {"blanks dropped before the statement do not count",
       {"   10    " + rep(66, 'A') + "B\n"},
       {"   10 " + rep(66, 'A'), C + "B"}},
      {"the continuation starts with the character after the break, blanks included",
       {stmt(rep(66, 'A') + "  B")},
       {P6 + rep(66, 'A'), C + "  B"}},
      {"trailing blanks count up to column 72 but make no continuation line of blanks only",
       {stmt(rep(60, 'A') + rep(10, ' '))},
       {P6 + rep(60, 'A') + rep(6, ' ')}},
      {"blanks inside a constant that never closes still go to the continuation line",
       {stmt("'" + rep(59, 'A') + rep(10, ' '))},
       {P6 + "'" + rep(59, 'A') + rep(6, ' '), C + rep(4, ' ')}},
      {"blanks after a closed constant make no continuation line",
       {stmt("'" + rep(58, 'A') + "'" + rep(10, ' '))},
       {P6 + "'" + rep(58, 'A') + "'" + rep(6, ' ')}},
      {"a constant across the break starts the continuation",
       {stmt(rep(60, 'A') + "'HELLO WORLD')")},
       {P6 + rep(60, 'A'), C + "'HELLO WORLD')"}},
      {"an opening apostrophe at the break starts the continuation",
       {stmt(rep(65, 'A') + "'XY')")},
       {P6 + rep(65, 'A'), C + "'XY')"}},
      {"a constant closing at the 67th character is not split",
       {stmt(rep(61, 'A') + "'BCDE'F")},
       {P6 + rep(61, 'A'), C + "'BCDE'F"}},
      {"double quotes do not delimit a constant",
       {stmt(rep(60, 'A') + "\"HELLO\")")},
       {P6 + rep(60, 'A') + "\"HELLO", C + "\")"}},
      {"a constant before the break does not move it",
       {stmt("'AB'" + rep(62, 'C') + "DE")},
       {P6 + "'AB'" + rep(62, 'C'), C + "DE"}},
      {"constants are read from the start: a closed one, then one across the break",
       {stmt("'AB'" + rep(58, 'C') + "'DEFGH'")},
       {P6 + "'AB'" + rep(58, 'C'), C + "'DEFGH'"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    check(c, lay_out(c.pieces));
  }
}

// Lines the one-continuation layout would end short inside a constant, or past column 72.
TEST_F(Fput77Test, KeepsConstantsWholeAndLinesWithinColumn72) {
  const Case kCases[] = {
      {"an apostrophe closing a constant at the break leaves the break there",
       {stmt(rep(60, 'A') + "'BCDE'" + "FFFF'GH'")},
       {P6 + rep(60, 'A') + "'BCDE'", C + "FFFF'GH'"}},
      {"a closed constant, then one opening just after the break: the break stays",
       {stmt(rep(10, 'A') + "'B'" + rep(53, 'C') + "'DE'")},
       {P6 + rep(10, 'A') + "'B'" + rep(53, 'C'), C + "'DE'"}},
      {"a doubled apostrophe as the 66th and 67th characters stays in its constant",
       {stmt(rep(60, 'A') + "'BCDE''F')")},
       {P6 + rep(60, 'A'), C + "'BCDE''F')"}},
      {"a doubled apostrophe as the 65th and 66th characters stays in its constant",
       {stmt(rep(60, 'A') + "'BCD''EF')")},
       {P6 + rep(60, 'A'), C + "'BCD''EF')"}},
      {"a doubled apostrophe as the 67th and 68th characters stays in its constant",
       {stmt(rep(60, 'A') + "'BCDEF''G')")},
       {P6 + rep(60, 'A'), C + "'BCDEF''G')"}},
      {"a constant with a doubled apostrophe closing at the break leaves it there",
       {stmt(rep(59, 'A') + "'BC''D'" + "EE'F'")},
       {P6 + rep(59, 'A') + "'BC''D'", C + "EE'F'"}},
      {"a constant that never closes leaves the break at the 66th character",
       {stmt(rep(60, 'A') + "'" + rep(10, 'B'))},
       {P6 + rep(60, 'A') + "'" + rep(5, 'B'), C + rep(5, 'B')}},
      {"an unclosed apostrophe at the break leaves the break there",
       {stmt(rep(65, 'A') + "'" + rep(5, 'B'))},
       {P6 + rep(65, 'A') + "'", C + rep(5, 'B')}},
      {"a 150-character statement takes two continuation lines",
       {stmt(rep(66, 'A') + rep(66, 'B') + rep(18, 'C'))},
       {P6 + rep(66, 'A'), C + rep(66, 'B'), C + rep(18, 'C')}},
      {"a 132-character statement fills exactly one continuation line",
       {stmt(rep(66, 'A') + rep(66, 'B'))},
       {P6 + rep(66, 'A'), C + rep(66, 'B')}},
      {"a 400-character line: every line full but the last",
       {stmt(rep(66, 'A') + rep(66, 'B') + rep(66, 'C') + rep(66, 'D') + rep(66, 'E') +
             rep(66, 'F') + rep(4, 'G'))},
       {P6 + rep(66, 'A'), C + rep(66, 'B'), C + rep(66, 'C'), C + rep(66, 'D'), C + rep(66, 'E'),
        C + rep(66, 'F'), C + rep(4, 'G')}},
      {"a constant longer than 66 characters is split at column 72 of full lines",
       {stmt("X = '" + rep(70, 'Q') + "')")},
       {P6 + "X = ", C + "'" + rep(65, 'Q'), C + rep(5, 'Q') + "')"}},
      {"a constant longer than two lines: continuations starting inside it are full",
       {stmt("X = '" + rep(200, 'Q') + "'")},
       {P6 + "X = ", C + "'" + rep(65, 'Q'), C + rep(66, 'Q'), C + rep(66, 'Q'),
        C + rep(3, 'Q') + "'"}},
      {"text and a constant after a constant longer than two lines",
       {stmt(rep(10, 'A') + "'" + rep(140, 'Q') + "'" + rep(5, 'B') + "'CD'")},
       {P6 + rep(10, 'A'), C + "'" + rep(65, 'Q'), C + rep(66, 'Q'),
        C + rep(9, 'Q') + "'" + rep(5, 'B') + "'CD'"}},
      {"a long constant after a continuation that had to end before it",
       {stmt(rep(66, 'A') + rep(10, 'B') + "'" + rep(80, 'Q') + "'Z")},
       {P6 + rep(66, 'A'), C + rep(10, 'B'), C + "'" + rep(65, 'Q'), C + rep(15, 'Q') + "'Z"}},
      {"a constant at the start of the statement text leaves the first line without text",
       {"  100    '" + rep(70, 'Q') + "'\n"},
       {"  100 ", C + "'" + rep(65, 'Q'), C + rep(5, 'Q') + "'"}},
      {"a constant across the second break starts the next continuation",
       {stmt(rep(66, 'A') + rep(60, 'B') + "'CDEFGH'")},
       {P6 + rep(66, 'A'), C + rep(60, 'B'), C + "'CDEFGH'"}},
      {"a continuation starting with a short constant still moves for a later one",
       {stmt(rep(66, 'A') + "'AB'" + rep(60, 'C') + "'DEFG'")},
       {P6 + rep(66, 'A'), C + "'AB'" + rep(60, 'C'), C + "'DEFG'"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    check(c, lay_out(c.pieces));
  }
}

TEST_F(Fput77Test, JoinsPiecesAndSplitsLines) {
  std::vector<std::string> one_by_one;
  for (const char ch : stmt(rep(60, 'A') + "'HELLO WORLD')")) {
    one_by_one.emplace_back(1, ch);
  }
  const Case kCases[] = {
      {"a label, a blank and a keyword, then the rest with its NEWLINE",
       {"   10", " GOTO", " 20\n"},
       {"   10 GOTO 20"}},
      {"a piece may be empty", {"      X", "", " = 1", "\n"}, {"      X = 1"}},
      {"one call with two lines writes two lines",
       {"      A = 1\n      B = 2\n"},
       {"      A = 1", "      B = 2"}},
      {"an empty line between two lines is dropped",
       {"      A = 1\n\n  10  B = 2\n"},
       {"      A = 1", "  10  B = 2"}},
      {"a line completed in the next call after a complete one",
       {"      A = 1\n      B", " = 2\n"},
       {"      A = 1", "      B = 2"}},
      {"a call that completes a pending line and goes on with whole lines",
       {"      A", " = 1\n         B = 2\n   10 C\n"},
       {"      A = 1", "      B = 2", "   10 C"}},
      {"a long statement given one character at a time breaks as if given whole",
       one_by_one,
       {P6 + rep(60, 'A'), C + "'HELLO WORLD')"}},
      {"a statement built from pieces across its break",
       {P6 + rep(40, 'A'), rep(26, 'A'), "B", "\n"},
       {P6 + rep(66, 'A'), C + "B"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    check(c, lay_out(c.pieces));
  }
}

TEST_F(Fput77Test, AVeryLongLineIsNeverCut) {
  // 15 full lines of 66 characters, each of its own letter, and 10 characters more.
  std::string text;
  Lines want;
  for (int k = 0; k < 15; ++k) {
    const std::string part = rep(66, static_cast<char>('A' + k));
    text += part;
    want.push_back((k == 0 ? P6 : C) + part);
  }
  text += rep(10, 'Z');
  want.push_back(C + rep(10, 'Z'));
  const Case c{"a 1000-character statement", {stmt(text)}, want};
  check(c, lay_out(c.pieces));
  // The same statement one character per call, so the pending line grows call by call.
  std::vector<std::string> one_by_one;
  for (const char ch : stmt(text)) {
    one_by_one.emplace_back(1, ch);
  }
  const Case pieces{"the same statement one character at a time", one_by_one, want};
  check(pieces, lay_out(pieces.pieces));
  // The writer is still in step afterwards.
  const Case after{"a short line after it", {"      X = 1\n"}, {"      X = 1"}};
  check(after, lay_out(after.pieces));
}

TEST_F(Fput77Test, LinesOfManyConstantsAreLaidOutAlikeEveryWay) {
  // Constants, doubled apostrophes and blanks anywhere: breaks moved back before constants,
  // constants that begin a line or never close, blanks at the end. lay_out checks each way of
  // writing the line (and the room FPUT77LAYOUT takes) against FPUT77's.
  std::mt19937 random(77);
  const std::string kChars = "AB  '''";
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::uniform_int_distribution<int> length(1, 400);
  for (int k = 0; k < 300; ++k) {
    std::string line = k % 4 == 0 ? C : P6;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
      line += kChars[pick(random)];
    }
    SCOPED_TRACE(line);
    for (const std::string& record : lay_out({line + "\n"})) {
      EXPECT_LE(record.size(), LASTCOL);
    }
  }
  // The most records for a length: lines cut short before a constant that the next line holds
  // whole, 2 records for every 68 characters; or a first line with no text, where the text
  // begins with a constant that goes on past column 72.
  const std::string constant = "'" + rep(64, 'B') + "'";
  std::string periods;
  for (int k = 0; k < 12; ++k) {
    periods += "AA" + constant;
  }
  const Lines most = lay_out({stmt(periods)});
  EXPECT_EQ(most.size(), 24U);
  EXPECT_EQ(most[0], P6 + "AA");
  EXPECT_EQ(most[1], C + constant);
  const Lines empty_first = lay_out({C + "'" + rep(70, 'B') + "'" + periods + "\n"});
  EXPECT_EQ(empty_first[0], C);
}

TEST_F(Fput77Test, AWholeLineCompletesOnePending) {
  const int u = open("out.f");
  FPUT77(u, "      X");
  const std::string rest = " = 1";
  FPUT77LINE(u, reinterpret_cast<const unsigned char*>(rest.data()), static_cast<int>(rest.size()));
  FPUT77(u, "      Y = 2\n");
  FCLOSE(u);
  EXPECT_EQ(written("out.f"), (Lines{"      X = 1", "      Y = 2"}));
}

TEST_F(Fput77Test, TheLineGoesToTheUnitOfTheCallThatEndsIt) {
  const int first = open("first.f");
  const int second = open("second.f");
  FPUT77(first, "      X");
  FPUT77(second, " = 1\n");
  FPUT77(first, "      Y = 2\n");
  FCLOSE(first);
  FCLOSE(second);
  EXPECT_EQ(written("first.f"), (Lines{"      Y = 2"}));
  EXPECT_EQ(written("second.f"), (Lines{"      X = 1"}));
}

TEST_F(Fput77Test, TakesABufferUpToItsEos) {
  const int u = open("out.f");
  Str text = MKSTR("      X = 1\n");
  text[14] = 'Q';  // after the EOS: never read
  FPUT77(u, text);
  FPUT77(u, TEXT(MKSTR("      Y = 2\n")));
  FCLOSE(u);
  EXPECT_EQ(written("out.f"), (Lines{"      X = 1", "      Y = 2"}));
  EXPECT_EQ(console(), "");
}

}  // namespace
