// Finding the extended dialect's marks many characters at a time: the characters that only the
// line loop reads when the extended dialect is on, and the colons that may end construct names;
// and the marks of the constants that the default dialect reads otherwise.
#pragma once

#include <cstddef>

namespace markscan {

// Characters after the END of a search that it may load (their values may give a mark at
// END - 1, never one at END or after it).
inline constexpr std::size_t OVERREAD = 64;

// The first position from FROM on, before END, where a mark stands: a double quote or a tab, a
// colon followed by a blank, D or d (a construct name's, maybe), or a digit followed by H or h
// (the count of a Hollerith constant, maybe). The character after a mark may be the one at END.
// END when there is none. A digit before FROM is not looked at, so FROM begins a line or
// follows a character that is no digit.
const unsigned char* NEXTMARK(const unsigned char* from, const unsigned char* end);

// The first position from FROM on, before END, where a double quote or a digit followed by H
// or h stands: the marks of a constant that the default dialect reads otherwise. Searched as
// NEXTMARK searches.
const unsigned char* NEXTCONST(const unsigned char* from, const unsigned char* end);

// The forms NEXTMARK and NEXTCONST choose from, for the tests: every one gives the same result.
namespace forms {
const unsigned char* chunks(const unsigned char* from, const unsigned char* end);
const unsigned char* avx2(const unsigned char* from, const unsigned char* end);  // chunks without
const unsigned char* constant_chunks(const unsigned char* from, const unsigned char* end);
const unsigned char* constant_avx2(const unsigned char* from, const unsigned char* end);
bool avx2_runs();  // the processor runs the avx2 forms
}  // namespace forms

}  // namespace markscan
