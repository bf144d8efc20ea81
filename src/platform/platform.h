// The thin layer over the operating system: streams, the console, arguments, status texts, exit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr int MAXSTREAM = 30;  // stream numbers are 1 to MAXSTREAM
inline constexpr int STATUSLEN = 80;  // longest status text

// Exit statuses of a run.
inline constexpr int EXITOK = 0;      // normal end, whatever was reported on the console
inline constexpr int EXITSTOP = 1;    // stopped on an input or usage error
inline constexpr int EXITUNDONE = 2;  // translated to the end, but the translation is incomplete
inline constexpr int EXITFATAL = 4;   // a read or write failed

// How a named file is opened.
enum class Access {
  kRead,       // existing file, read from its first line
  kWrite,      // created when missing; old content goes when the first record is written
  kAppend,     // existing file, written after its content
  kReadWrite,  // like kWrite, opened for reading as well
  kReplace,    // like kWrite, but a regular file (or a new one) is replaced whole: written to a
               // temporary file beside it, which replace_outputs puts in its place
};

// Records the program's arguments and makes sure descriptors 0 to 2 exist, so that no file
// opened later takes the place of a standard stream the process started without. From then on
// a failed allocation is fatal, as out_of_memory says. Call first.
void start(int argc, char** argv);

// Reports on standard error that memory ran out, hands the streams' buffered records to the
// system, closes everything and exits with EXITFATAL. It allocates nothing itself.
[[noreturn]] void out_of_memory();

// Number of arguments after the program name, and argument K (1-based).
int argcount();
const char* argword(int k);

// Binds stream ID to standard input, to standard output, or to the console: standard error,
// wherever it is redirected. Return 0 or a status code.
int bind_stdin(int id);
int bind_stdout(int id);
int open_console(int id);

// True when standard input is a terminal.
bool stdin_is_terminal();

// Opens NAME on stream ID. Returns 0, or the status code of the failure.
int open_file(int id, const char* name, Access how);

// Hands the stream's buffered records to the system and closes it. Returns 0 or the status code
// of a failed close of a stream that was only read; any failure of a written stream is fatal.
// The stream is unbound either way: after a close the descriptor is gone, whatever it reported.
int close_stream(int id);

// Test seam: every later close of a file opened by open_file reports ERR (0: none) once the
// descriptor is closed.
void set_close_fault(int err);

// True when stream ID is bound to a file or device.
bool is_bound(int id);

// Reads the next record of stream ID into DST, at most CAP characters; the rest of a longer
// record is dropped. LF ends a record, a CR just before it belongs to the terminator, and a last
// record without LF still counts. Returns false at end of file. Any failure, and a NUL byte among
// the characters kept, is fatal. Changes DST and LEN.
bool read_record(int id, unsigned char* dst, int cap, int& len);

// Bulk reading, for a caller that takes many short records at once. The bytes buffered for
// stream ID and not read yet, up to the first NUL byte among them; an empty buffer is refilled
// first (a failed read is fatal, as in read_record). N is 0 at end of file and when a NUL byte
// comes next (read_record then reports it). The bytes stay valid until the next read, and the
// READSLACK bytes after them may be loaded too (their values mean nothing), so a scan may go on
// to the end of a word.
struct Bytes {
  const unsigned char* p;  // the first byte not read yet
  std::size_t n;           // bytes from P on
  std::uint64_t fill;      // names the buffer's fill: another fill of any stream has another
};
inline constexpr std::size_t READSLACK = 64;
Bytes read_ahead(int id);

// Marks the first N bytes that read_ahead gave as read; they held RECORDS whole records.
void read_past(int id, std::size_t n, long long records);

// Bulk writing: room for at least N bytes (at most WRITEROOM) at the end of the write buffer of
// stream ID, which is drained first when it has less. ROOM is set to the bytes that may be
// written. nullptr for the console, whose records must reach it one by one, and for a stream
// not open for writing. The bytes count only after write_done.
inline constexpr std::size_t WRITEROOM = 4096;
unsigned char* write_room(int id, std::size_t n, std::size_t& room);

// Hands the first N bytes written into write_room's room over, as RECORDS whole records (each
// ended by its LF), exactly as write_record would have. Any failure is fatal.
void write_done(int id, std::size_t n, long long records);

// The name of the file or device stream ID is bound to ("standard input" for the standard
// streams); empty when it is bound to nothing.
const char* stream_name(int id);

// Number of records read from or written to stream ID since it was bound.
long long records(int id);

// Test seam: makes stream ID count on from N records, as after a source of N lines.
void set_records(int id, long long n);

// Hands one record of LEN characters to stream ID, followed by the line end. Records of the
// console reach it at once; others are buffered. Any failure is fatal.
void write_record(int id, const unsigned char* text, int len);

// Hands one record made of the HEADLEN characters of HEAD followed by the LEN characters of
// TEXT to stream ID, as write_record above does with the two joined.
void write_record(int id, const unsigned char* head, int headlen, const unsigned char* text,
                  int len);

// Empties the file of stream ID when no record was written to it since it was opened for
// writing (its old content is otherwise dropped only at the first record). Any failure is fatal.
void empty_if_unwritten(int id);

// Puts every output opened with kReplace in place of the file it replaces, once their streams
// are closed: for a run that succeeded. A failure is reported, the outputs not yet in place
// stay as they were, and the process exits with EXITFATAL.
void replace_outputs();

// Removes the temporary files of the outputs opened with kReplace, leaving the files they were
// to replace as they were: for a run that failed. Every exit but a successful one does this, and
// so does SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM or SIGXFSZ, which then end the
// process as they would have.
void discard_outputs();

// Starting a run again from the top. True when stream ID, open for reading, is a regular file
// that can be read again from its start; when stream ID, open for writing, is a regular file
// (a named output) that can be written again from empty.
bool can_read_again(int id);
bool can_write_again(int id);

// Stream ID is read again from its first record, counted from 1 again; a failure is fatal.
void read_again(int id);

// Stream ID is emptied and written again from its start: records not handed over yet are
// dropped. A failure is fatal.
void write_again(int id);

// Starts a round of a run that may start again: from now on the console's records are noted,
// and a record given in an earlier round is not given again (once for each time it was given).
void console_round();

// True when the console record made of HEAD and TEXT was given in an earlier round and is held
// back; it is noted either way. False, and nothing noted, before the first console_round.
bool console_repeat(const unsigned char* head, int headlen, const unsigned char* text, int len);

// True when NAME names the file that is open on stream ID (same device and inode); for an
// output replaced whole, the file it replaces (or the same name in its folder, when new).
bool same_file(int id, const char* name);

// True when streams A and B are bound to one and the same file (device and inode) that gives
// back what is written to it: a regular file, a pipe or FIFO, a block device. A terminal or a
// socket shared by both is no such file: what is written there never comes back as input.
bool same_echoing_file(int a, int b);

// The system's description of status code STATUS, at most STATUSLEN characters.
const char* status_text(int status);

// Writes LINE and a line end straight to standard error, for failures before the console exists.
void report(const char* line);

// Reports a failure of stream ID on standard error ("f77ify: cannot WHAT NAME: REASON", NAME
// being "unit ID" for a number bound to no stream), hands the other streams' buffered records to
// the system, closes everything and exits with EXITFATAL.
[[noreturn]] void fatal(int id, const char* what, const char* reason);

// Stops the run after a diagnostic: buffered records reach their files, a carriage return, a
// line feed and one blank go directly to standard output, and the process exits with STATUS.
[[noreturn]] void stop(int status);

// Ends the run early after a diagnostic: buffered records reach their files, partial lines
// still held by the caller are not written, everything is closed, and the process exits with
// STATUS.
[[noreturn]] void quit(int status);

}  // namespace platform
