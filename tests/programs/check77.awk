# Checks that a translation is plain fixed-form FORTRAN 77 text: no line passes column 72, no
# character or Hollerith constant is cut on a short line, and outside constants there is no
# lower-case letter, tab, "!" or double quote and no DO WHILE, END DO or INCLUDE left. Prints one
# line per fault.
#
# Statements are read as a FORTRAN 77 compiler reads them: columns 7 to 72 of the initial line and of
# each continuation line (column 6 neither blank nor zero), each line padded with blanks to column 72.
# Inside a constant two adjacent apostrophes stand for one and do not close it. A Hollerith constant
# nHxxx is an unsigned count right after ( , / * = . or the start of the statement (blanks skipped),
# the H right after the count, and the n characters after the H.

function fault(lineno, msg) {
  printf "%s:%d: %s\n", FILENAME, lineno, msg
  faults++
}

# Reports a character that must not stand outside a constant, once per line and kind of fault.
function outside(lineno, ch,    what) {
  if (ch ~ /[a-z]/) what = "lower-case letter"
  else if (ch == "\t") what = "tab"
  else if (ch == "!") what = "\"!\""
  else if (ch == "\"") what = "double quote"
  else return
  if ((lineno, what) in seen) return
  seen[lineno, what] = 1
  fault(lineno, what " outside a character constant")
}

# Reads the statement collected in text[1..nlines] (lines[k] its file line numbers).
function statement(    k, i, s, ch, quoted, masked, n, holl, last, digits, squeezed) {
  if (nlines == 0) return
  quoted = 0
  holl = 0      # Hollerith characters still to come
  last = ""     # the last non-blank character outside constants, "" at the start
  digits = ""   # a count that may begin a Hollerith constant
  masked = ""
  for (k = 1; k <= nlines; k++) {
    s = text[k]
    n = length(s)
    for (i = 1; i <= 66; i++) {
      ch = (i <= n) ? substr(s, i, 1) : " "
      if (holl > 0) {
        holl--
      } else if (quoted) {
        if (ch == "'") {
          if (i < 66 && substr(s, i + 1, 1) == "'") i++
          else { quoted = 0; masked = masked "'" }
        }
      } else {
        outside(lines[k], ch)
        masked = masked ch
        if (ch == "'") {
          quoted = 1
          digits = ""
          last = ch
        } else if (ch ~ /[0-9]/ && (digits != "" || last == "" || index("(,/*=.", last) > 0)) {
          digits = digits ch
          if (i < n && substr(s, i + 1, 1) ~ /[Hh]/ && digits + 0 > 0) {
            holl = digits + 0
            i++
            outside(lines[k], substr(s, i, 1))
            masked = masked "H"
            digits = ""
            last = "H"
          }
        } else if (ch != " ") {
          digits = ""
          last = ch
        }
      }
    }
    # The compiler pads a short line with blanks, which would join the constant's text.
    if (quoted && n < 66) fault(lines[k], "character constant cut on a short line")
    if (holl > 0 && n < 66) fault(lines[k], "Hollerith constant cut on a short line")
  }
  if (quoted) fault(lines[1], "character constant not closed")
  # Names hold letters and digits only, so any other character ends a word.
  if (masked ~ /(^|[^A-Z0-9])DO *WHILE([^A-Z0-9]|$)/) fault(lines[1], "DO WHILE left in the statement")
  # An END DO is a statement of its own (a name may follow); a variable may be called ENDDO.
  squeezed = masked
  gsub(/ /, "", squeezed)
  if (squeezed ~ /^ENDDO([A-Z][A-Z0-9]*)?$/) fault(lines[1], "END DO left in the statement")
  if (masked ~ /(^|[^A-Z0-9])INCLUDE([^A-Z0-9]|$)/) fault(lines[1], "INCLUDE left in the statement")
  nlines = 0
}

{
  line = $0
  if (length(line) > 72) fault(FNR, "line passes column 72 (" length(line) " columns)")
  first = substr(line, 1, 1)
  if (first == "C" || first == "c" || first == "*") {
    # A comment line holds no constants: every character of it is outside one.
    for (i = 1; i <= length(line); i++) outside(FNR, substr(line, i, 1))
    next
  }
  if (line ~ /^ *$/) next
  field = substr(line, 1, 6)
  for (i = 1; i <= length(field); i++) outside(FNR, substr(field, i, 1))
  mark = substr(line, 6, 1)
  if (mark != "" && mark != " " && mark != "0") {
    if (nlines == 0) fault(FNR, "continuation line without a statement before it")
    else {
      if (substr(line, 1, 5) !~ /^ *$/) fault(FNR, "continuation line with a label field")
      nlines++
      text[nlines] = substr(line, 7, 66)
      lines[nlines] = FNR
    }
    next
  }
  statement()
  if (substr(line, 1, 5) !~ /^ *[0-9]* *$/) fault(FNR, "label field holds more than a number")
  nlines = 1
  text[1] = substr(line, 7, 66)
  lines[1] = FNR
}

END {
  statement()
  exit faults > 0
}
