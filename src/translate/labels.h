// Statement labels: those of the source, read and noted, and those generated for blocks.
#pragma once

namespace translate {

inline constexpr int FIRSTLABEL = 7701;  // the first generated label
inline constexpr int MAXLABEL = 99999;   // the largest label that fits in columns 1 to 5

// The statement label in the label field that starts at COLS (columns 1 to 5, upper-cased or
// not), 0 when the field holds no label.
int LABELOF(const unsigned char* cols);

// Notes that the current line's statement carries LABEL. A label that was also generated is
// reported, once per number, and the translation is incomplete.
void SRCLABEL(int label);

// Notes that LABEL (FIRSTLABEL or the label after the last one noted) was generated for the
// block opening on the current line; a clash is reported as SRCLABEL reports it.
void GENLABEL(int label);

// A run whose generated labels met a label of the source starts again from the top, when its
// input can be read again and its output written again, generating no label the source used.
inline constexpr int MAXROUNDS = 3;  // rounds in one run: one normally, two after a clash

// Whether a label clash in the round about to start makes the run start again (ON: it is not
// reported) or is reported and marks the translation incomplete.
void LABELROUNDS(bool on);

// True when the round that ended met a clash and the run is to start again. The labels the
// source used in it, and in the rounds before, are then never generated, and whatever else was
// noted of labels is forgotten.
bool LABELSAGAIN();

// The first label from LABEL on that may be generated: one the source used in an earlier round
// is skipped. Past MAXLABEL when there is none.
int FREELABEL(int label);

}  // namespace translate
