#include "pipe.h"

#include <algorithm>
#include <iostream>

#include "check.h"
#include "chunkreader.h"
#include "common.h"

namespace urduspell::cli {
namespace {

struct Modes {
  bool terse = false;
  bool verbose = false;
};

// The word to keep for a word an editor sends back to be added or accepted: the Urdu word in it,
// which is what is checked, when the editor named it with Latin letters against it (testکتاپ is
// kept as کتاپ); else the word as it came.
std::u16string WordToKeep(std::string_view utf8, WordSplitter& splitter) {
  std::u16string word = FromUtf8Lossy(utf8);
  const std::vector<WordSpan> spans = splitter.Split(word);
  if (spans.size() == 1) {
    const WordSpan named = EditorWord(word, spans.front());
    if (named.begin == 0 && named.end == word.size()) {
      return word.substr(spans.front().begin, spans.front().end - spans.front().begin);
    }
  }
  return word;
}

// Executes a command line; returns false when the line is text to check.
bool RunCommand(const std::string& line, Modes& modes, WordList& words, WordSplitter& splitter) {
  if (line.empty()) return false;
  switch (line[0]) {
    case '*':
    case '&':
      if (!words.Add(WordToKeep(std::string_view(line).substr(1), splitter))) {
        std::cerr << "urduspell: not added to the personal dictionary: a word holds no control "
                     "characters"
                  << std::endl;
      }
      return true;
    case '@':
      words.Accept(WordToKeep(std::string_view(line).substr(1), splitter));
      return true;
    case '#':
      try {
        words.Save();
      } catch (const Error& e) {
        // The protocol has no answer to '#'; say it where a person will see it.
        std::cerr << "urduspell: " << e.what() << std::endl;
      }
      return true;
    case '!':
      modes.terse = true;
      return true;
    case '%':
      modes.terse = modes.verbose = false;
      return true;
    case '`':
      modes.verbose = true;
      return true;
    case '+':  // TeX mode, nroff mode and extended character sets change nothing for Urdu.
    case '-':
    case '~':
      return true;
    default:
      return false;
  }
}

// Answers for the words of a line, or of a piece of one; `before` counts the characters of the line
// in the pieces before.
void CheckLine(const std::u16string& line, std::size_t skip, std::size_t before, const Modes& modes,
               Speller& speller, WordSplitter& splitter, std::ostream& out) {
  const std::u16string_view text = std::u16string_view(line).substr(skip);
  std::size_t counted = 0;  // code units of `line` already counted as characters
  std::size_t characters = before;
  const std::vector<WordSpan> spans = splitter.Split(text);
  std::size_t namedEnd = 0;  // where the word named last ends: the next is named after it
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const WordSpan& span = spans[k];
    std::u16string_view word = text.substr(span.begin, span.end - span.begin);
    if (!IsCheckable(word)) continue;
    Verdict verdict = speller.Check(word);
    PreferYearSign(text, span.begin, verdict.suggestions);
    // A misspelling with Latin letters written against it is named as the editor delimits it,
    // and its suggestions keep them: the editor replaces its whole word with the one chosen.
    WordSpan named = span;
    if (!verdict.ok) {
      named = EditorWord(text, span, std::max(namedEnd, k > 0 ? spans[k - 1].end : 0),
                         k + 1 < spans.size() ? spans[k + 1].begin : text.size());
      const std::u16string_view prefix = text.substr(named.begin, span.begin - named.begin);
      const std::u16string_view suffix = text.substr(span.end, named.end - span.end);
      for (std::u16string& s : verdict.suggestions) {
        s.insert(0, prefix);
        s += suffix;
      }
      word = text.substr(named.begin, named.end - named.begin);
    }
    namedEnd = named.end;
    const std::size_t begin = skip + named.begin;
    characters += CodePoints(std::u16string_view(line).substr(counted, begin - counted));
    counted = begin;
    if (verdict.ok) {
      if (modes.terse) continue;
      out << (modes.verbose ? "* " + ToUtf8(word) : std::string("*")) << '\n';
    } else if (verdict.suggestions.empty()) {
      out << "# " << ToUtf8(word) << ' ' << characters << '\n';
    } else {
      out << "& " << ToUtf8(word) << ' ' << verdict.suggestions.size() << ' ' << characters << ": ";
      for (std::size_t i = 0; i < verdict.suggestions.size(); ++i) {
        out << (i == 0 ? "" : ", ") << ToUtf8(verdict.suggestions[i]);
      }
      out << '\n';
    }
  }
}

// The input line by line; a line longer than a piece comes in pieces cut between words
// (LinePieceEnd), so that memory does not grow with the line.
class PipeLines {
 public:
  PipeLines(std::istream& in, std::size_t pieceBytes)
      : in_(*in.rdbuf()), pieceBytes_(PieceSize(pieceBytes)) {}

  // The next line, or piece of one, without its line end; false at the end of the input.
  // `first`: the piece begins a line; `last`: the line ends with it.
  bool Next(std::string& piece, bool& first, bool& last) {
    first = !midLine_;
    last = true;
    for (;;) {
      if (buffer_.size() >= pieceBytes_) {
        const std::size_t cut = LinePieceEnd(buffer_, pieceBytes_, Encoding::kUtf8);
        piece.assign(buffer_, 0, cut);
        buffer_.erase(0, cut);
        last = false;
        break;
      }
      const int c = in_.sbumpc();
      const bool end = c == std::char_traits<char>::eof();
      if (end && buffer_.empty() && !midLine_) return false;
      if (end || c == '\n') {
        piece.swap(buffer_);
        buffer_.clear();
        break;
      }
      buffer_.push_back(static_cast<char>(c));
    }
    midLine_ = !last;
    return true;
  }

 private:
  std::streambuf& in_;
  std::size_t pieceBytes_;
  std::string buffer_;  // read and not yet handed out: the rest of a line after a cut
  bool midLine_ = false;
};

}  // namespace

std::string IspellVersionLine() {
  return std::string(
             "@(#) International Ispell Version 3.2.06 (but really Hunspell 1.7.2) urduspell ") +
         Version();
}

void PrintBanner(std::ostream& out) { out << IspellVersionLine() << '\n' << std::flush; }

void RunPipe(std::istream& in, std::ostream& out, Engine& engine, WordList& words,
             const SuggestionPolicy& policy) {
  Speller speller(engine, policy, &words);
  WordSplitter splitter;
  Modes modes;
  PipeLines lines(in, SizeFromEnvironment("URDUSPELL_LINE_PIECE_BYTES", kLinePieceBytes));
  std::string piece;
  bool first = true;
  bool last = true;
  bool command = false;    // the line being read is a command: its further pieces are moot
  std::size_t before = 0;  // characters of the line in its pieces before this one
  while (lines.Next(piece, first, last)) {
    if (last && !piece.empty() && piece.back() == '\r') piece.pop_back();
    if (first) {
      before = 0;
      command = RunCommand(piece, modes, words, splitter);
    }
    if (command) continue;
    const std::size_t skip = first && !piece.empty() && piece[0] == '^' ? 1 : 0;
    const std::u16string text = FromUtf8Lossy(piece);
    CheckLine(text, skip, before, modes, speller, splitter, out);
    before += CodePoints(text);
    if (last) out << '\n' << std::flush;
  }
}

}  // namespace urduspell::cli
