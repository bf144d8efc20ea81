// Placeholder test so the suite builds while the text tests are written.
#include "text/text.h"

#include <gtest/gtest.h>

TEST(Upperc, RaisesLowerCaseOnly) {
  EXPECT_EQ(UPPERC('a'), 'A');
}
