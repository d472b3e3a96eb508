#include "host/text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "host/error.h"
#include "host/wordcodec.h"

namespace urduspell::host {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, UChar32 c) {
  if (c <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(U16_LEAD(c)));
    out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
  }
}

// Cuts the text after its last line end: what stays are the whole lines before a fault.
void KeepWholeLines(std::u16string& text) {
  const std::size_t end = text.find_last_of(u"\r\n");
  text.resize(end == std::u16string::npos ? 0 : end + 1);
}

DecodedText DecodeUtf16(std::string_view bytes, bool littleEndian) {
  if (bytes.size() % 2 != 0) {  // the last byte is the fault
    DecodedText result = DecodeUtf16(bytes.substr(0, bytes.size() - 1), littleEndian);
    KeepWholeLines(result.text);
    result.error = "not valid UTF-16 text (odd number of bytes)";
    return result;
  }
  DecodedText result;
  result.text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    result.text.push_back(
        static_cast<char16_t>(littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1)));
  }
  return result;
}

DecodedText DecodeUtf8(std::string_view bytes, std::size_t firstLine) {
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    DecodedText result = DecodeUtf8(bytes.substr(0, nul), firstLine);
    KeepWholeLines(result.text);
    result.error = "binary file, not checked";
    return result;
  }
  DecodedText result;
  // At most one code unit per byte; the text is cut to its length at the end.
  result.text.resize(bytes.size());
  char16_t* out = result.text.data();
  std::size_t n = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  // ICU's macros index with int32_t, so inputs past 1 GiB are decoded in slices.
  std::size_t line = firstLine;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t left = bytes.size() - pos;
    int32_t length = static_cast<int32_t>(std::min<std::size_t>(left, 1u << 30));
    // Never cut a sequence: the next slice must start on a lead byte.
    while (static_cast<std::size_t>(length) < left && length > 0 &&
           (s[pos + static_cast<std::size_t>(length)] & 0xC0) == 0x80) {
      --length;
    }
    const uint8_t* slice = s + pos;
    for (int32_t i = 0; i < length;) {
      // Fast paths for ASCII and the two-byte sequences of Arabic-script text, which are always
      // well formed (C2..DF, then a continuation byte); ICU takes everything else.
      const uint8_t lead = slice[i];
      if (lead < 0x80) {
        // The byte after a CR is looked up in the whole text: a slice may end between CR and LF.
        const std::size_t at = pos + static_cast<std::size_t>(i);
        line += lead == '\n' || (lead == '\r' && (at + 1 >= bytes.size() || s[at + 1] != '\n'));
        out[n++] = lead;
        ++i;
        continue;
      }
      if (lead >= 0xC2 && lead <= 0xDF && i + 1 < length && (slice[i + 1] & 0xC0) == 0x80) {
        out[n++] = static_cast<char16_t>(((lead & 0x1F) << 6) | (slice[i + 1] & 0x3F));
        i += 2;
        continue;
      }
      UChar32 c;
      U8_NEXT(slice, i, length, c);
      if (c < 0) {
        result.error = "not UTF-8 text (malformed byte on line " + std::to_string(line) +
                       "); save it as UTF-8, or as UTF-16 with a byte-order mark";
        result.text.resize(n);
        KeepWholeLines(result.text);
        return result;
      }
      if (c <= 0xFFFF) {
        out[n++] = static_cast<char16_t>(c);
      } else {  // four bytes give two units
        out[n++] = static_cast<char16_t>(U16_LEAD(c));
        out[n++] = static_cast<char16_t>(U16_TRAIL(c));
      }
    }
    pos += static_cast<std::size_t>(length);
  }
  result.text.resize(n);
  return result;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// The code point at text[i], advancing i past it (an unpaired surrogate is one code point).
UChar32 NextCodePoint(std::u16string_view text, std::size_t& i) {
  UChar32 c = text[i++];
  if (U16_IS_LEAD(c) && i < text.size() && U16_IS_TRAIL(text[i])) {
    c = U16_GET_SUPPLEMENTARY(c, text[i++]);
  }
  return c;
}

bool IsArabicLetter(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return u_isalpha(c) && uscript_getScript(c, &status) == USCRIPT_ARABIC && U_SUCCESS(status);
}

// What stays with the letter before it: vowel marks and other combining marks, joiners and the
// kashida (which Unicode gives to no script of its own).
bool ClingsToLetter(UChar32 c) {
  return IsCombiningMark(static_cast<char32_t>(c)) || u_charType(c) == U_FORMAT_CHAR || c == 0x0640;
}

// ICU keeps letters and digits together in one word (`۱۹۴۷ءمیں`, `testکتاب`), and letters on
// both sides of `.` `'` `_` (`کتاب.اردو`), but the library reads only the letters of its
// alphabet: it would take such a word for one word without them, and its suggestions would
// replace the number, the Latin word or the punctuation. Urdu writes no digit or punctuation
// inside a word, so the words are the runs of letters, marks and joiners between them, from their
// first Arabic letter to their last one and the marks and joiners after it: what the word list's
// words are made of. One digit between two letters is the exception: that is a key of the number
// row hit while typing the word (`کتا3ب`), and the word keeps it, to be flagged whole.
void AddWords(std::u16string_view text, std::size_t begin, std::size_t end,
              std::vector<WordSpan>& spans) {
  std::size_t first = end;  // of the run being read: its first Arabic letter, if any
  std::size_t last = end;   // one past the last Arabic letter, marks and joiners after it
  const auto close = [&] {
    if (first != end) spans.push_back({first, last});
    first = last = end;
  };
  for (std::size_t i = begin; i < end;) {
    const std::size_t at = i;
    const UChar32 c = NextCodePoint(text.substr(0, end), i);
    if (!u_isalpha(c) && !ClingsToLetter(c)) {  // a digit or punctuation
      if (first != end && last == at && u_isdigit(c) && i < end) {
        std::size_t after = i;
        if (IsArabicLetter(NextCodePoint(text.substr(0, end), after))) continue;
      }
      close();
    } else if (IsArabicLetter(c)) {
      if (first == end) first = at;
      last = i;
    } else if (first != end && last == at && ClingsToLetter(c)) {
      last = i;
    }
  }
  close();
}

}  // namespace

ByteOrderMark ReadByteOrderMark(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return {Encoding::kUtf8, 3};
  if (StartsWith(bytes, "\xFF\xFE")) return {Encoding::kUtf16LE, 2};
  if (StartsWith(bytes, "\xFE\xFF")) return {Encoding::kUtf16BE, 2};
  return {};
}

DecodedText DecodeText(std::string_view bytes) {
  const ByteOrderMark mark = ReadByteOrderMark(bytes);
  return Decode(bytes.substr(mark.length), mark.encoding);
}

DecodedText Decode(std::string_view bytes, Encoding encoding, std::size_t firstLine) {
  switch (encoding) {
    case Encoding::kUtf16LE:
      return DecodeUtf16(bytes, /*littleEndian=*/true);
    case Encoding::kUtf16BE:
      return DecodeUtf16(bytes, /*littleEndian=*/false);
    case Encoding::kUtf8:
      break;
  }
  return DecodeUtf8(bytes, firstLine);
}

std::string Encode(std::u16string_view text, Encoding encoding) {
  if (encoding == Encoding::kUtf8) return ToUtf8(text);
  const bool little = encoding == Encoding::kUtf16LE;
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

std::u16string FromUtf8Lossy(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(std::min<std::size_t>(
      utf8.size(), static_cast<std::size_t>(std::numeric_limits<int32_t>::max())));
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      // One replacement character per malformed byte keeps character counts predictable.
      for (int32_t k = start; k < i; ++k) out.push_back(kReplacement);
    } else {
      AppendCodePoint(out, c);
    }
  }
  return out;
}

std::u16string ReadTextFile(const std::filesystem::path& file, std::string_view what) {
  // A folder opens as a stream that reads nothing, which would pass for an empty file.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    throw Error("cannot read " + std::string(what) + " " + file.string() + ": it is a folder");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw Error("cannot read " + std::string(what) + " " + file.string());
  DecodedText decoded = DecodeText(bytes.str());
  if (!decoded.error.empty()) {
    throw Error(std::string(what) + " " + file.string() + " is " + decoded.error);
  }
  return std::move(decoded.text);
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  for (std::size_t i = 0; i < utf16.size();) {
    UChar32 c = utf16[i++];
    if (U16_IS_LEAD(c) && i < utf16.size() && U16_IS_TRAIL(utf16[i])) {
      c = U16_GET_SUPPLEMENTARY(c, utf16[i++]);
    } else if (U16_IS_SURROGATE(c)) {
      c = kReplacement;
    }
    uint8_t buffer[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buffer, n, c);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  }
  return out;
}

std::size_t CodePoints(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(U16_IS_TRAIL(text[i]) && i > 0 && U16_IS_LEAD(text[i - 1]))) ++count;
  }
  return count;
}

bool HasUrduLetter(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsArabicLetter(NextCodePoint(text, i))) return true;
  }
  return false;
}

bool IsStrayCharacter(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  return u_isdigit(code) || (u_isalpha(code) && !IsArabicLetter(code));
}

bool HasStrayCharacter(std::u16string_view word) {
  // Every word a host asks about comes here. Nearly all are letters and marks of the Arabic block
  // (and joiners), which holds no letter of another script: no need to ask ICU about each one.
  const auto arabicOrJoiner = [](char16_t u) {
    const bool digit = (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
    return (u >= 0x0600 && u <= 0x06FF && !digit) || u == 0x200C || u == 0x200D;
  };
  if (std::all_of(word.begin(), word.end(), arabicOrJoiner)) return false;
  bool letterBefore = false;
  bool strayAfterLetter = false;
  for (std::size_t i = 0; i < word.size();) {
    const UChar32 c = NextCodePoint(word, i);
    if (IsArabicLetter(c)) {
      if (strayAfterLetter) return true;
      letterBefore = true;
    } else if (letterBefore && IsStrayCharacter(static_cast<char32_t>(c))) {
      strayAfterLetter = true;
    }
  }
  return false;
}

bool IsCombiningMark(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

WordSpan EditorWord(std::u16string_view line, WordSpan word, std::size_t floor,
                    std::size_t ceiling) {
  ceiling = std::min(ceiling, line.size());
  const auto isLetterOrMark = [](UChar32 c) {
    return u_isalpha(c) || IsCombiningMark(static_cast<char32_t>(c));
  };
  const auto isInner = [](UChar32 c) {
    return std::find(kInnerWordCharacters.begin(), kInnerWordCharacters.end(), c) !=
           kInnerWordCharacters.end();
  };
  // The code point before `at`, and where it begins.
  const auto previous = [&](std::size_t at, std::size_t& begin) {
    begin = at - 1;
    if (begin > floor && U16_IS_TRAIL(line[begin]) && U16_IS_LEAD(line[begin - 1])) --begin;
    std::size_t i = begin;
    return NextCodePoint(line.substr(0, at), i);
  };
  while (word.begin > floor) {
    std::size_t before = 0;
    const UChar32 c = previous(word.begin, before);
    if (isLetterOrMark(c)) {
      word.begin = before;
      continue;
    }
    std::size_t letter = 0;
    if (!isInner(c) || before <= floor || !isLetterOrMark(previous(before, letter))) break;
    word.begin = letter;
  }
  while (word.end < ceiling) {
    std::size_t after = word.end;
    const UChar32 c = NextCodePoint(line.substr(0, ceiling), after);
    if (isLetterOrMark(c)) {
      word.end = after;
      continue;
    }
    std::size_t letter = after;
    if (!isInner(c) || after >= ceiling ||
        !isLetterOrMark(NextCodePoint(line.substr(0, ceiling), letter))) {
      break;
    }
    word.end = letter;
  }
  return word;
}

bool IsPlainWord(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const bool first = i == 0;
    const UChar32 c = NextCodePoint(text, i);
    if (!IsArabicLetter(c) && (first || !ClingsToLetter(c))) return false;
  }
  return !text.empty();
}

bool IsCheckable(std::u16string_view word) {
  if (!HasUrduLetter(word)) return false;
  // Marks and kashidas do not count: a vocalised or stretched word fits once they are left out.
  return word.size() <= kMaxWordUnits || PrepareForLibrary(word).has_value();
}

struct WordSplitter::Impl {
  std::unique_ptr<icu::BreakIterator> words;
};

WordSplitter::WordSplitter() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->words.reset(icu::BreakIterator::createWordInstance(icu::Locale("ur"), status));
  if (U_FAILURE(status) || !impl_->words) {
    throw std::runtime_error(std::string("ICU word segmentation is not available: ") +
                             u_errorName(status));
  }
}

WordSplitter::~WordSplitter() = default;

std::vector<WordSpan> WordSplitter::Split(std::u16string_view text) {
  std::vector<WordSpan> spans;
  if (text.empty()) return spans;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::runtime_error("a line longer than 2^31 characters cannot be segmented");
  }
  // Read-only alias: ICU looks at the caller's characters without copying them.
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  icu::BreakIterator& it = *impl_->words;
  it.setText(alias);
  int32_t start = it.first();
  for (int32_t end = it.next(); end != icu::BreakIterator::DONE; start = end, end = it.next()) {
    AddWords(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end), spans);
  }
  return spans;
}

}  // namespace urduspell::host
