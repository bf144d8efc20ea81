// Tests of the chunk-at-a-time byte tests: both forms, every byte value in every position of a
// chunk, among neighbours that could disturb it, against the plain character rules.
#include "text/chunkscan.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Bytes = std::array<unsigned char, chunkscan::CHUNKLEN>;

constexpr unsigned char kFills[] = {0x00, 0x0A, 0x20, 0x21, 0x27, 0x35, 0x60, 0x61,
                                    0x68, 0x7A, 0x7B, 0x7F, 0x80, 0xE1, 0xFF};

// Every byte value at every position, the other positions holding one of the fills.
template <typename Check>
void for_each_chunk(Check check) {
  for (const unsigned char fill : kFills) {
    for (int pos = 0; pos < chunkscan::CHUNKLEN; ++pos) {
      for (int v = 0; v <= 0xFF; ++v) {
        Bytes b;
        b.fill(fill);
        b[static_cast<std::size_t>(pos)] = static_cast<unsigned char>(v);
        check(b);
      }
    }
  }
}

std::string shown(const Bytes& b) {
  std::string s;
  for (const unsigned char c : b) {
    s += std::to_string(c) + " ";
  }
  return s;
}

// Bit K set when byte K equals CH.
chunkscan::Mask want_equal(const Bytes& b, unsigned char ch) {
  chunkscan::Mask m = 0;
  for (int k = 0; k < chunkscan::CHUNKLEN; ++k) {
    m |= b[static_cast<std::size_t>(k)] == ch ? chunkscan::Mask{1} << k : 0;
  }
  return m;
}

// The bytes with each letter 'a' to 'z' made upper case unless KEEP's bit for it is set.
Bytes want_raised(const Bytes& b, chunkscan::Mask keep) {
  Bytes r = b;
  for (int k = 0; k < chunkscan::CHUNKLEN; ++k) {
    unsigned char& c = r[static_cast<std::size_t>(k)];
    if (c >= 'a' && c <= 'z' && (keep >> k & 1U) == 0) {
      c = static_cast<unsigned char>(c - 'a' + 'A');
    }
  }
  return r;
}

// Bit K set when byte K is a digit '0' to '9'.
chunkscan::Mask want_digits(const Bytes& b) {
  chunkscan::Mask m = 0;
  for (int k = 0; k < chunkscan::CHUNKLEN; ++k) {
    const unsigned char c = b[static_cast<std::size_t>(k)];
    m |= c >= '0' && c <= '9' ? chunkscan::Mask{1} << k : 0;
  }
  return m;
}

// The bytes with bit 0x20 set.
Bytes want_folded(const Bytes& b) {
  Bytes r = b;
  for (unsigned char& c : r) {
    c = static_cast<unsigned char>(c | 0x20);
  }
  return r;
}

// Runs the checks on one form of the operations (a namespace wrapped in a struct of functions).
template <typename Form>
void check_form() {
  // Keep masks that cover no byte, every byte, alternate bytes and single bytes at both ends.
  const chunkscan::Mask kKeeps[] = {0x0000, 0xFFFF, 0x5555, 0xAAAA, 0x0001,
                                    0x8000, 0x00FF, 0xFF00, 0x0180};
  int failures = 0;
  for_each_chunk([&](const Bytes& b) {
    const typename Form::Chunk c = Form::load(b.data());
    for (const unsigned char ch : {0x0A, 0x20, 0x21, 0x27, 0x00, 0xFF}) {
      if (Form::equal(c, ch) != want_equal(b, ch) && ++failures < 5) {
        ADD_FAILURE() << "equal " << int{ch} << " on " << shown(b);
      }
    }
    if (Form::digits(c) != want_digits(b) && ++failures < 5) {
      ADD_FAILURE() << "digits on " << shown(b);
    }
    Bytes folded;
    Form::store(folded.data(), Form::folded(c));
    if (folded != want_folded(b) && ++failures < 5) {
      ADD_FAILURE() << "folded on " << shown(b);
    }
    for (const chunkscan::Mask keep : kKeeps) {
      Bytes got;
      Form::store(got.data(), Form::raised(c, keep));
      if (got != want_raised(b, keep) && ++failures < 5) {
        ADD_FAILURE() << "raised, keep " << keep << ", on " << shown(b);
      }
      Form::store(got.data(), Form::raised_keeping(c, keep));
      if (got != want_raised(b, keep) && ++failures < 5) {
        ADD_FAILURE() << "raised_keeping, keep " << keep << ", on " << shown(b);
      }
    }
  });
  EXPECT_EQ(failures, 0);
}

struct Portable {
  using Chunk = chunkscan::portable::Chunk;
  static Chunk load(const unsigned char* p) { return chunkscan::portable::load(p); }
  static void store(unsigned char* p, Chunk c) { chunkscan::portable::store(p, c); }
  static chunkscan::Mask equal(Chunk c, unsigned char ch) {
    return chunkscan::portable::equal(c, ch);
  }
  static Chunk raised(Chunk c, chunkscan::Mask keep) {
    return chunkscan::portable::raised(c, keep);
  }
  static Chunk raised_keeping(Chunk c, chunkscan::Mask keep) {
    return chunkscan::portable::raised_keeping(c, keep);
  }
  static chunkscan::Mask digits(Chunk c) { return chunkscan::portable::digits(c); }
  static Chunk folded(Chunk c) { return chunkscan::portable::folded(c); }
};

struct Native {
  using Chunk = chunkscan::Chunk;
  static Chunk load(const unsigned char* p) { return chunkscan::load(p); }
  static void store(unsigned char* p, Chunk c) { chunkscan::store(p, c); }
  static chunkscan::Mask equal(Chunk c, unsigned char ch) { return chunkscan::equal(c, ch); }
  static Chunk raised(Chunk c, chunkscan::Mask keep) { return chunkscan::raised(c, keep); }
  static Chunk raised_keeping(Chunk c, chunkscan::Mask keep) {
    return chunkscan::raised_keeping(c, keep);
  }
  static chunkscan::Mask digits(Chunk c) { return chunkscan::digits(c); }
  static Chunk folded(Chunk c) { return chunkscan::folded(c); }
};

TEST(ChunkScan, PortableFormFollowsTheCharacterRules) {
  check_form<Portable>();
}

TEST(ChunkScan, NativeFormFollowsTheCharacterRules) {
  check_form<Native>();
}

}  // namespace
