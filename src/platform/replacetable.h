// The outputs being replaced whole, shared by the stream routines and by nothing else.
#pragma once

#include <sys/types.h>

namespace platform {

inline constexpr int MAXREPLACE = 4;  // outputs replaced in one run: the translation, the rule
inline constexpr int PATHCAP = 4096;  // longest path of a temporary file or of a link's text

// Makes the temporary file that is written in place of NAME (or of the file its symbolic links
// lead to) and returns its descriptor, with the permission bits NAME has, or those a new file
// would get. Returns -1 when NAME is to be written directly: it is no regular file (a device,
// a FIFO), the run may not write it, or no file can be made in its folder.
int open_replacement(const char* name);

// The row of the temporary last made by open_replacement: rows count from 0 in that order.
int last_replacement();

// True when NAME names the file replacement ROW will replace: the same file when NAME exists,
// else the same name in the same folder.
bool replacement_names(int row, const char* name);

// The device and inode of the file replacement ROW will replace; false when it did not exist.
bool replacement_file(int row, dev_t& dev, ino_t& ino);

}  // namespace platform
