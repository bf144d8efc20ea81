// Tests of the reading of a condition's parentheses: against the rule read one character at a
// time, for texts of every length around the window, every start, and every state carried in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/parenscan.h"
#include "text/srcform.h"

namespace {

// The rule, one character at a time.
int want_end(const unsigned char* text, int n, int k, int& depth, bool& quoted) {
  for (; k < n; ++k) {
    const unsigned char ch = text[k];
    if (ch == NEWLINE || ch == EOS) {
      return -1;
    }
    if (ch == QUOTE) {
      quoted = !quoted;
    } else if (!quoted && ch == '(') {
      ++depth;
    } else if (!quoted && ch == ')' && --depth == 0) {
      return k;
    }
  }
  return -1;
}

struct State {
  int depth;
  bool quoted;
};

TEST(ParenEnd, FollowsTheRuleOnEveryText) {
  // Texts mostly of parentheses and quotes, with ends of line now and then, of every length up
  // to three windows, read from every start with every state carried in.
  const char kChars[] = "(()))''ab .x";
  std::uint32_t state = 7;
  int failures = 0;
  for (int round = 0; round < 400; ++round) {
    state = state * 1103515245u + 12345u;
    const int n = static_cast<int>((state >> 8) % 200);
    std::vector<unsigned char> text(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t r = (state >> 16) % 400;
      text[static_cast<std::size_t>(i)] =
          r == 0   ? NEWLINE
          : r == 1 ? EOS
                   : static_cast<unsigned char>(kChars[r % (sizeof kChars - 1)]);
    }
    for (int k = 0; k <= n; k += 1 + round % 7) {
      for (const State in :
           {State{0, false}, State{1, false}, State{2, true}, State{-1, false}, State{70, true}}) {
        int depth = in.depth;
        bool quoted = in.quoted;
        int want_depth = in.depth;
        bool want_quoted = in.quoted;
        const int got = PARENEND(text.data(), n, k, depth, quoted);
        const int want = want_end(text.data(), n, k, want_depth, want_quoted);
        if ((got != want || (got < 0 && (depth != want_depth || quoted != want_quoted))) &&
            ++failures < 5) {
          ADD_FAILURE() << "length " << n << " from " << k << " depth " << in.depth << " quoted "
                        << in.quoted << ": " << got << " (depth " << depth << ") against " << want
                        << " (depth " << want_depth << ")";
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(ParenEnd, ConstantsHideParentheses) {
  const std::string text = "(A .EQ. ')' .OR. B(1) .EQ. 'it''s (') X";
  int depth = 0;
  bool quoted = false;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  EXPECT_EQ(PARENEND(t, static_cast<int>(text.size()), 0, depth, quoted),
            static_cast<int>(text.find(") X")));
  depth = 0;
  EXPECT_EQ(PARENEND(t, 5, 0, depth, quoted), -1);  // the text ends first
  EXPECT_EQ(depth, 1);
}

}  // namespace
