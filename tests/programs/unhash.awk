# Turns each #INCLUDE directive into a standard INCLUDE line, so that gfortran can compile the
# original program: a line whose first blank-separated word is #INCLUDE in any case (only the blank
# separates words) names the file in its second word, taken as written.
{
  s = $0
  sub(/^ +/, "", s)
  end = index(s, " ")
  word = end ? substr(s, 1, end - 1) : s
  if (toupper(word) == "#INCLUDE" && end) {
    rest = substr(s, end + 1)
    sub(/^ +/, "", rest)
    end = index(rest, " ")
    name = end ? substr(rest, 1, end - 1) : rest
    if (name != "" && index(name, "'") == 0) {
      print "      include '" name "'"
      next
    }
  }
  print
}
