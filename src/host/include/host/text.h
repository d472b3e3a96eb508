// Text handling for every front-end: decoding input files, UTF-8/UTF-16 conversion and splitting
// text into the words that are worth asking the library about (the one tokeniser of the project:
// a front-end that finds words by other rules would check other words than its peers).
//
// Positions are UTF-16 code unit indices into the decoded text; what users and editors see are
// characters (code points), so CodePoints() turns an index range into a character count.
#ifndef URDUSPELL_HOST_TEXT_H_
#define URDUSPELL_HOST_TEXT_H_

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace urduspell::host {

// The library examines at most 40 bytes of a word, that is 20 UTF-16 code units. A word longer
// than that even without its marks and joiners (PrepareForLibrary) is passed over rather than
// checked by its first 20 units.
inline constexpr std::size_t kMaxWordUnits = 20;

struct DecodedText {
  std::u16string text;  // without the byte-order mark; when decoding failed, the whole lines
                        // before the line that holds the fault
  std::string error;    // why the bytes are not text; empty when decoding succeeded
};

enum class Encoding { kUtf8, kUtf16LE, kUtf16BE };

struct ByteOrderMark {
  Encoding encoding = Encoding::kUtf8;
  std::size_t length = 0;  // bytes of the mark; 0 when there is none
};

// Reads the byte-order mark at the start of a file: UTF-8 (also without a mark), UTF-16LE or
// UTF-16BE.
ByteOrderMark ReadByteOrderMark(std::string_view bytes);

// Decodes the bytes of a file. A byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one
// the bytes must be UTF-8. A NUL byte outside UTF-16 marks a binary file; malformed UTF-8 is
// reported with its line number.
DecodedText DecodeText(std::string_view bytes);

// Decodes a piece of a file in a known encoding, without a mark. `firstLine` is the line number
// of the piece's first line in the file, for the messages.
DecodedText Decode(std::string_view bytes, Encoding encoding, std::size_t firstLine = 1);

// Text as bytes of the encoding, without a byte-order mark (Decode's counterpart).
std::string Encode(std::u16string_view text, Encoding encoding);

// The whole of a text file, decoded as DecodeText does. `what` names the file in the messages
// ("the word list"). Throws Error when the file cannot be read or is not text.
std::u16string ReadTextFile(const std::filesystem::path& file, std::string_view what);

// UTF-8 to UTF-16; every malformed byte becomes U+FFFD (one character), so offsets stay
// meaningful for editor lines.
std::u16string FromUtf8Lossy(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// A combining mark (non-spacing, spacing or enclosing: vowel marks and the like), which belongs
// to the letter before it.
bool IsCombiningMark(char32_t c);

// Number of code points in text (a surrogate pair counts once).
std::size_t CodePoints(std::u16string_view text);

// True when the text holds at least one letter of the Arabic script (the script Urdu is written
// in). Latin words, numbers and punctuation hold none.
bool HasUrduLetter(std::u16string_view text);

// A digit, or a letter of a script other than Arabic: inside an Urdu word, a key typed in the
// number row or with the keyboard on the wrong layout (کتا3ب, کتaب).
bool IsStrayCharacter(char32_t c);
// True when a stray character stands between two Arabic letters of the word. The library reads
// past such characters (it takes کتا3ب for کتاب), so a word that holds one inside is never right
// as it stands.
bool HasStrayCharacter(std::u16string_view word);

// True when the word is one to ask the library about: it has an Urdu letter and fits the
// library's 20 code units once PrepareForLibrary has left out its marks, kashidas and joiners.
bool IsCheckable(std::u16string_view word);

// Calls visit(line, offset) for each line of the text, offset being the code unit index where the
// line starts. A line ends at LF, CR LF or a CR alone, so Windows and old Mac line ends count like
// Unix ones. A text ending in a line end has no empty last line.
template <class Visit>
void ForEachLine(std::u16string_view text, Visit&& visit) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    std::size_t next = end + 1;
    if (end == std::u16string_view::npos) {
      end = next = text.size();
    } else if (text[end] == u'\r' && next < text.size() && text[next] == u'\n') {
      ++next;
    }
    visit(text.substr(start, end - start), start);
    start = next;
  }
}

// True when the text is one word just as WordSplitter finds it, with nothing to cut or trim: an
// Arabic letter, then only Arabic letters, marks and joiners.
bool IsPlainWord(std::u16string_view text);

struct WordSpan {
  std::size_t begin;  // code unit index of the first unit
  std::size_t end;    // one past the last unit
};

// Characters written inside Urdu words that the library reads past: the zero-width non-joiner and
// joiner (which shape the letters beside them), the word joiner, the left-to-right and
// right-to-left marks and the zero-width no-break space. A host must not cut a word at them, or
// each half is checked alone and a misspelling passes as two words (کتا<LRM>پ as کتا and پ): they
// are what the front-ends tell editors, and the Hunspell export lists, as word characters.
inline constexpr std::array<char16_t, 6> kInnerWordCharacters = {0x200C, 0x200D, 0x2060,
                                                                 0x200E, 0x200F, 0xFEFF};

// An editor takes a word for the whole run of letters around it, of any script, with one of the
// inner word characters between two letters (as it is told they are word characters), and
// replaces that run with the suggestion it is given: for `testکتاپ` it asks about, and replaces,
// all of it. The span of `line` that WordSplitter found as [begin, end), widened so, on either
// side, but not below `floor` nor past `ceiling` (the words named before and after it).
WordSpan EditorWord(std::u16string_view line, WordSpan word, std::size_t floor = 0,
                    std::size_t ceiling = std::u16string_view::npos);

// Splits text into words with ICU's word boundary rules (so joiners and combining marks stay
// inside a word, and spaces are never part of one), then cuts them at digits and punctuation and
// trims what is not Arabic script from their ends (in `۱۲۳کتاب` and `testکتاب` the word is
// `کتاب`). Keeps only the spans that hold an Urdu letter; the caller decides about length. Not
// thread-safe: one per thread.
class WordSplitter {
 public:
  WordSplitter();
  ~WordSplitter();
  WordSplitter(const WordSplitter&) = delete;
  WordSplitter& operator=(const WordSplitter&) = delete;

  std::vector<WordSpan> Split(std::u16string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_TEXT_H_
