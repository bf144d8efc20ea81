// Tests of the line cleaning on words of bits, against the character rules they apply.
#include "text/linescan.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LineScan, CommentMarksAreTheMarksThatStartAComment) {
  // Every mix of marks and constants over a word, bit by bit against the character rule.
  std::uint64_t state = 99;
  for (int round = 0; round < 2000; ++round) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const linescan::Bits mark = state;
    state = state * 6364136223846793005u + 1442695040888963407u;
    const linescan::Bits inside = state;
    const linescan::Bits got = linescan::comment_marks(mark, inside, round % linescan::MASKWORDS);
    for (int k = 0; k < linescan::BITSWORD; ++k) {
      const unsigned char ch = ((mark >> k) & 1) != 0 ? COMMENTMARK : 'x';
      EXPECT_EQ(((got >> k) & 1) != 0, STARTSCOMMENT(ch, ((inside >> k) & 1) != 0))
          << "bit " << k << " of round " << round;
    }
  }
}

}  // namespace
