// The cleaning of a line read by the line loop: the same scan the fast path cleans its lines by.
#include <cstring>

#include "text/linescan.h"
#include "text/srcform.h"
#include "translate/linestate.h"

namespace translate {

int CLEANLN(Str& raised, Str& line) {
  // FINCLUDE's lines always hold a NEWLINE; the buffer's end would stand in for a missing one.
  const auto* end = static_cast<const unsigned char*>(std::memchr(&line[1], NEWLINE, MAXSTR));
  int len = end != nullptr ? static_cast<int>(end - &line[1]) : MAXSTR;
  if (len > LINECOLS) {
    len = LINECOLS;  // never so for a line read: FGETLINE cuts it
  }
  // The scan loads whole chunks, so the line is taken into a buffer that has room for them and
  // holds nothing but the line and its NEWLINE.
  unsigned char text[linescan::SCANROOM] = {};
  std::memcpy(text, &line[1], static_cast<std::size_t>(len));
  text[len] = NEWLINE;
  linescan::LineBits bits;  // every word is set before it is read
  const linescan::Scanned scanned =
      linescan::scan_line(text, static_cast<std::size_t>(len) + 1, bits);
  linescan::mark_inside(bits, scanned.marked);
  int lead = 0;
  while (lead < len && text[lead] == BLANK) {
    ++lead;
  }
  const int cut = linescan::cut_length(bits, scanned.marked, len, lead);
  if (cut != len) {
    line[cut + 1] = NEWLINE;
    line[cut + 2] = EOS;
  }
  unsigned char out[linescan::SCANROOM];
  linescan::raise_into(out, text, bits, 0, cut);
  std::memcpy(&raised[1], out, static_cast<std::size_t>(cut));
  raised[cut + 1] = NEWLINE;
  raised[cut + 2] = EOS;
  return cut;
}

}  // namespace translate
