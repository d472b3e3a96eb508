/*
 * Converts words between UTF-8 and UTF-16 and reduces them to the forms used for comparison and
 * for the fixed-size byte buffers of the spelling library. NextCodePoint and AppendUtf8 do the
 * per-code-point UTF-8 work for the two converters. ComposeLetters folds a letter and a following
 * mark into one composed letter. ComparisonKey and PrepareForLibrary build on that folding and on
 * IsDecoration to strip marks. EncodeWord and DecodeSuggestion move prepared words into and out of
 * little-endian byte arrays that end in a zero unit.
 */
#include "host/wordcodec.h"

#include <algorithm>
#include <cstdint>

namespace urduspell::host {
namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one UTF-8 sequence at `pos`, advancing it; nullopt when the sequence is malformed.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // The lead byte's top bits give the number of continuation bytes and the smallest value that
  // count may encode, so an overlong form such as C0 80 decodes to 0, falls below 0x80 and is
  // refused.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // pos + extra is the index of the last continuation byte, which must lie inside text.
  if (pos + extra >= text.size()) return std::nullopt;  // cut short
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  // Surrogate values and values above 0x10FFFF are refused because UTF-16 cannot carry them.
  if (value < minimum || value > 0x10FFFF || IsSurrogate(value)) return std::nullopt;
  // pos moves only on success; every failure path leaves it where the sequence began.
  pos += extra + 1;
  return value;
}

// Callers pass only non-surrogate values up to 0x10FFFF, so the four branches cover every input.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

bool IsDecoration(char16_t unit) {
  struct Range {
    char16_t first;
    char16_t last;
  };
  static constexpr Range kRanges[] = {
      {0x0300, 0x036F}, {0x0610, 0x061A}, {0x0640, 0x0640}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x08D3, 0x08FF},
      {0x200B, 0x200F}, {0x2060, 0x2060}, {0xFEFF, 0xFEFF},
  };
  // A linear scan over inclusive ranges; a unit in none of them is not a decoration.
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [unit](const Range& r) { return unit >= r.first && unit <= r.last; });
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Each UTF-8 byte yields at most one UTF-16 unit, so this reservation is never too small.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = NextCodePoint(text, pos);
    if (!c) return std::nullopt;
    if (*c < 0x10000) {
      out.push_back(static_cast<char16_t>(*c));
    } else {
      // For example, U+1F600 gives v = 0xF600, so the pair is 0xD83D, 0xDE00.
      const char32_t v = *c - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 | (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (v & 0x3FF)));
    }
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Only a high surrogate directly followed by a low one forms a pair; any other surrogate makes
    // the whole conversion fail.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Reversing the example: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsSurrogate(unit)) {
      return std::nullopt;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

namespace {

char16_t ComposedLetter(char16_t letter, char16_t mark) {
  struct Pair {
    char16_t letter;
    char16_t mark;
    char16_t composed;
  };
  static constexpr Pair kPairs[] = {
      {0x0627, 0x0653, 0x0622}, {0x0627, 0x0654, 0x0623}, {0x0627, 0x0655, 0x0625},
      {0x0648, 0x0654, 0x0624}, {0x064A, 0x0654, 0x0626}, {0x06CC, 0x0654, 0x0626},
      {0x06C1, 0x0654, 0x06C2}, {0x06D2, 0x0654, 0x06D3}, {0x06D5, 0x0654, 0x06C0},
  };
  for (const Pair& p : kPairs) {
    if (p.letter == letter && p.mark == mark) return p.composed;
  }
  // Zero means the pair does not compose, which lets the caller test the result directly in an if.
  return 0;
}

}  // namespace

void ComposeLetters(std::u16string& word) {
  std::size_t kept = 0;
  for (const char16_t unit : word) {
    // kept never passes the index being read, so the word is compacted in place: 0x0627 followed
    // by 0x0653 becomes the single unit 0x0622.
    if (const char16_t composed = kept == 0 ? 0 : ComposedLetter(word[kept - 1], unit)) {
      word[kept - 1] = composed;
    } else {
      word[kept++] = unit;
    }
  }
  word.resize(kept);
}

std::u16string_view ComparisonKey(std::u16string_view word, std::u16string& buffer) {
  // Every mark in the composition table is itself a decoration, so a word with no decoration has
  // nothing to compose. The result then views word, otherwise buffer, and the caller must keep
  // that storage alive.
  if (std::none_of(word.begin(), word.end(), IsDecoration)) return word;
  buffer.assign(word);
  // Composing before erasing folds a mark into its letter instead of dropping it.
  ComposeLetters(buffer);
  std::erase_if(buffer, IsDecoration);
  return buffer;
}

std::optional<std::u16string> PrepareForLibrary(std::u16string_view word) {
  std::u16string prepared;
  prepared.reserve(word.size());
  for (const char16_t unit : word) {
    // Units whose low byte is zero, such as 0x0600, are dropped.
    if ((unit & 0xFF) != 0) prepared.push_back(unit);
  }
  ComposeLetters(prepared);
  // Decorations are removed only when the word would otherwise be too long.
  if (prepared.size() > kMaxWordUnits) std::erase_if(prepared, IsDecoration);
  if (prepared.size() > kMaxWordUnits) return std::nullopt;
  return prepared;
}

std::array<unsigned char, kWordBytes + 2> EncodeWord(std::u16string_view prepared) {
  // Two bytes more than the library reads, so that even a 20-unit word ends in a 0 pair.
  std::array<unsigned char, kWordBytes + 2> bytes{};
  const std::size_t units = std::min(prepared.size(), kMaxWordUnits);
  for (std::size_t i = 0; i < units; ++i) {
    // Low byte first; for example, 0x0627 is stored as 0x27, 0x06.
    bytes[2 * i] = static_cast<unsigned char>(prepared[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(prepared[i] >> 8);
  }
  return bytes;
}

std::u16string DecodeSuggestion(const std::array<char, kWordBytes>& buffer) {
  std::u16string word;
  // i + 1 < size skips an odd trailing byte, and a buffer with no zero unit is read whole.
  for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
    const auto low = static_cast<unsigned char>(buffer[i]);
    const auto high = static_cast<unsigned char>(buffer[i + 1]);
    const auto unit = static_cast<char16_t>(low | (high << 8));
    if (unit == 0) break;
    word.push_back(unit);
  }
  return word;
}

}  // namespace urduspell::host
