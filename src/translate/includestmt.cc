// The INCLUDE statement: with the option on, the named file's lines stand in its place.
#include <string>

#include "fileio/fileio.h"
#include "include/include.h"
#include "text/text.h"
#include "translate/linestate.h"
#include "translate/translator.h"

namespace translate {
namespace {

// Takes the name from the second word into NAME: between apostrophes in the upper-cased line
// (which left their case alone), or between double quotes in the line as it was read (the
// same columns, with their original letters). Returns false when the name has no closing quote
// or there is no second word; NAME then holds what name there is.
bool take_name(Str& name) {
  int j = 1;
  if (WORD[1] == NEWLINE) {
    name[1] = EOS;
    return false;
  }
  if (WORD[1] == DQUOTE) {
    const int len = EOSPOS(WORD) - 1;
    int p = SCANPOS - len + 1;  // just after the opening double quote
    while (RAWLINE[p] != DQUOTE && RAWLINE[p] != NEWLINE && j < MAXSTR) {
      name[j++] = RAWLINE[p++];
    }
    name[j] = EOS;
    return RAWLINE[p] == DQUOTE;
  }
  // The first character is taken to open the name, whatever it is.
  int p = 2;
  while (WORD[p] != APOSTROPHE && WORD[p] != EOS) {
    name[j++] = WORD[p++];
  }
  name[j] = EOS;
  return WORD[p] == APOSTROPHE;
}

void report_failure(const Str& name) {
  FPUTSTR(ERRUNIT, "file include failed, file:");
  FPUTSTR(ERRUNIT, name);
  FPUTC(ERRUNIT, NEWLINE);
  PUTREST(1);  // the output still holds the statement
}

}  // namespace

void INCLSTMT() {
  if (!INCOPT) {
    PUTREST(1);
    return;
  }
  GETWORD(WORD, LINE, SCANPOS);
  Str name;
  if (!take_name(name)) {
    report_failure(name);
    REPORT(LINEWHERE(),
           "the INCLUDE statement names no file in apostrophes; it is written "
           "through for the compiler to resolve");
    return;
  }
  const std::string text = reinterpret_cast<const char*>(TEXT(name));
  INCLROOM(text.c_str());
  std::string path;
  const int unit = INCLOPEN(text, path);
  if (unit == -1) {
    report_failure(name);
    REPORT(LINEWHERE(), "cannot open " + text + " for reading" + INCLLOOKED(text) +
                            "; the INCLUDE statement is written through for the compiler to "
                            "resolve");
    // Named in the dependency rule all the same: making the file translates the source again.
    INCLMISSING(text.c_str());
    return;
  }
  PUSHINCL(unit, path.c_str());
}

}  // namespace translate
