// Tests of the mark searches: every form against the plain rule, for every byte value at every
// position of a search and beside every neighbour that makes a mark, and at the ends of a search.
#include "text/markscan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Search = const unsigned char* (*)(const unsigned char*, const unsigned char*);

// The rule, one character at a time: the mark at P, given the character after it.
bool want_mark(const unsigned char* p) {
  const unsigned char ch = p[0];
  const unsigned char next = p[1];
  const bool digit = ch >= '0' && ch <= '9';
  return ch == '"' || ch == '\t' || (ch == ':' && (next == ' ' || next == 'd' || next == 'D')) ||
         (digit && (next == 'h' || next == 'H'));
}

// The constant marks, one character at a time: a double quote, or a digit followed by H.
bool want_constant(const unsigned char* p) {
  const unsigned char ch = p[0];
  const unsigned char next = p[1];
  const bool digit = ch >= '0' && ch <= '9';
  return ch == '"' || (digit && (next == 'h' || next == 'H'));
}

using Rule = bool (*)(const unsigned char*);

const unsigned char* want_next(Rule rule, const unsigned char* from, const unsigned char* end) {
  for (const unsigned char* p = from; p < end; ++p) {
    if (rule(p)) {
      return p;
    }
  }
  return end;
}

struct Form {
  const char* name;
  Search search;
  Rule rule;  // what it finds
};

// The forms this processor runs, of both searches.
const std::vector<Form>& forms() {
  static const std::vector<Form> kForms = [] {
    std::vector<Form> f = {{"chunks", markscan::forms::chunks, want_mark},
                           {"chosen", markscan::NEXTMARK, want_mark},
                           {"constant chunks", markscan::forms::constant_chunks, want_constant},
                           {"constant chosen", markscan::NEXTCONST, want_constant}};
    if (markscan::forms::avx2_runs()) {
      f.push_back({"avx2", markscan::forms::avx2, want_mark});
      f.push_back({"constant avx2", markscan::forms::constant_avx2, want_constant});
    }
    return f;
  }();
  return kForms;
}

// Bytes from which searches start at FROM and end at END, OVERREAD more after END.
struct Buffer {
  std::vector<unsigned char> bytes;
  explicit Buffer(const std::string& text) : bytes(text.begin(), text.end()) {
    bytes.resize(text.size() + markscan::OVERREAD, 'x');
  }
};

// Every form finds what the rule finds, searching BUF from FROM to END.
void expect_agreement(const Buffer& buf, std::size_t from, std::size_t end, int& failures) {
  const unsigned char* p = buf.bytes.data();
  for (const Form& f : forms()) {
    const unsigned char* want = want_next(f.rule, p + from, p + end);
    const unsigned char* got = f.search(p + from, p + end);
    if (got != want && ++failures < 5) {
      ADD_FAILURE() << f.name << " from " << from << " to " << end << ": found " << (got - p)
                    << ", the rule " << (want - p);
    }
  }
}

TEST(MarkScan, EveryByteBesideEveryMarkingNeighbourAtEveryPosition) {
  // A byte at every position of two rounds of 64 characters (one double round of the constant
  // search), and each neighbour that can make a mark of it, or of the byte before it, on
  // either side.
  const unsigned char kNeighbours[] = {'x', ' ', 'd', 'D', 'h', 'H', '5', ':', '"'};
  int failures = 0;
  Buffer buf(std::string(130, 'x'));
  for (const unsigned char before : kNeighbours) {
    for (const unsigned char after : kNeighbours) {
      for (int v = 0; v <= 0xFF; ++v) {
        for (std::size_t pos = 1; pos < 129; ++pos) {
          buf.bytes[pos - 1] = before;
          buf.bytes[pos] = static_cast<unsigned char>(v);
          buf.bytes[pos + 1] = after;
          expect_agreement(buf, pos - 1, 130, failures);
          buf.bytes[pos - 1] = buf.bytes[pos] = buf.bytes[pos + 1] = 'x';
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(MarkScan, EveryStartAndEndOfASearch) {
  // Sparse marks among ordinary characters, every start and every end over three double
  // rounds of the constant search: a mark at END - 1 counts whatever follows it, one at END
  // never.
  std::string text;
  std::uint32_t state = 12345;
  const char kChars[] = "abcdxyz ABCDH(),=*'!01234567";
  while (text.size() < 400) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t r = (state >> 16) % 64;
    if (r == 0) {
      text += "\"";
    } else if (r == 1) {
      text += "\t";
    } else if (r == 2) {
      text += ": ";
    } else if (r == 3) {
      text += "2h";
    } else if (r == 4) {
      text += ":d";
    } else {
      text += kChars[(state >> 8) % (sizeof kChars - 1)];
    }
  }
  const Buffer buf(text);
  int failures = 0;
  for (std::size_t from = 0; from < text.size(); ++from) {
    for (std::size_t end = from; end <= text.size(); ++end) {
      expect_agreement(buf, from, end, failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(MarkScan, ALoneMarkIsFoundFromEveryStartBeforeIt) {
  // One mark among ordinary characters, at every position of several rounds of four, searched
  // from every start up to it: a search that tests rounds together must look at each of them.
  const char* const kMarks[] = {"\"", "7h", "7H"};
  int failures = 0;
  for (const char* mark : kMarks) {
    for (std::size_t pos = 0; pos < 540; ++pos) {
      std::string text(600, 'x');
      text.replace(pos, std::char_traits<char>::length(mark), mark);
      const Buffer buf(text);
      for (std::size_t from = 0; from <= pos; ++from) {
        expect_agreement(buf, from, text.size(), failures);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(MarkScan, ADigitBeforeTheStartIsNotLookedAt) {
  const Buffer buf("7Hxxxx");
  for (const Form& f : forms()) {
    const unsigned char* p = buf.bytes.data();
    EXPECT_EQ(f.search(p + 1, p + 6), p + 6) << f.name;
    EXPECT_EQ(f.search(p, p + 6), p) << f.name;
  }
}

}  // namespace
