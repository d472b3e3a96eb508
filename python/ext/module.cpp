// urduspell._urduspell: the extension behind the Python package, on the host layer the other
// front-ends share. One Checker owns one engine of the library, the words accepted for it, the
// suggestion policy and a word splitter, all behind one mutex; every method
// converts its arguments while it holds the interpreter lock, then releases that lock and takes
// the mutex for the work. So a Checker may be shared by threads (they take turns), and distinct
// Checkers work in parallel.
//
// Python strings count code points; the library and the splitter count UTF-16 code units. Text is
// converted here with a walk that knows both, so the offsets handed back are Python's.
#include <Python.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <urduspell/trelvaexception.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/error.h"
#include "host/lexicon.h"
#include "host/paths.h"
#include "host/personal.h"
#include "host/suggest.h"
#include "host/text.h"
#include "host/workdir.h"

namespace py = pybind11;

namespace {
namespace fs = std::filesystem;
namespace host = urduspell::host;

// A Python str as UTF-16 code units. `pairs` lists where a code point above U+FFFF became a
// surrogate pair; lone surrogates (which Python strings may hold) become one unit each, as they
// are, so a unit offset maps back to exactly one code point offset.
struct Utf16Text {
  std::u16string units;
  std::vector<std::size_t> pairs;

  // The code point offset of a unit offset that does not fall inside a pair.
  std::size_t CodePoint(std::size_t unit) const {
    const auto before =
        unit < 2 ? pairs.begin() : std::upper_bound(pairs.begin(), pairs.end(), unit - 2);
    return unit - static_cast<std::size_t>(before - pairs.begin());
  }
};

Utf16Text ToUtf16(const py::str& text) {
  PyObject* object = text.ptr();
  const Py_ssize_t length = PyUnicode_GET_LENGTH(object);
  const int kind = PyUnicode_KIND(object);
  const void* data = PyUnicode_DATA(object);
  Utf16Text result;
  result.units.reserve(static_cast<std::size_t>(length));
  for (Py_ssize_t i = 0; i < length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(kind, data, i);
    if (c > 0xFFFF) {
      result.pairs.push_back(result.units.size());
      result.units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      result.units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      result.units.push_back(static_cast<char16_t>(c));
    }
  }
  return result;
}

py::str FromUtf16(std::u16string_view units) {
  // Dictionary words are well formed; "surrogatepass" keeps anything else from failing.
  int byteorder = -1;  // little-endian, no mark expected
  PyObject* object =
      PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(units.data()),
                            static_cast<Py_ssize_t>(units.size() * 2), "surrogatepass", &byteorder);
  if (object == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(object);
}

struct TextIssue {
  std::size_t begin;  // UTF-16 units into the text
  std::size_t end;
  std::vector<std::u16string> suggestions;
};

// The checker the host layer makes of a data set, as the command-line tool uses it: the user's
// words first, then the library, then the suggestion policy (split and join suggestions).
class Checker {
 public:
  Checker(const std::string& dataDir, const std::optional<std::string>& personal)
      : words_(personal ? fs::path(*personal) : fs::path()),
        lexicon_(host::Lexicon::FilesOf(host::Absolute(dataDir))),
        policy_(&lexicon_, &words_),
        engine_(host::PrepareWorkFolder(host::Absolute(dataDir), false)),
        speller_(engine_, policy_, &words_) {
    // The interpreter lock stays held while this runs: the engine is initialised with its
    // working folder as the process's current directory, and no Python thread may run and open
    // a relative path meanwhile.
  }

  bool Check(const py::str& word) {
    const std::u16string units = ToUtf16(word).units;
    py::gil_scoped_release release;
    std::lock_guard<std::mutex> lock(mutex_);
    return VerdictOf(units).ok;
  }

  py::list Suggest(const py::str& word) {
    const std::u16string units = ToUtf16(word).units;
    host::Verdict verdict;
    {
      py::gil_scoped_release release;
      std::lock_guard<std::mutex> lock(mutex_);
      verdict = VerdictOf(units);
    }
    py::list suggestions;
    for (const auto& s : verdict.suggestions) suggestions.append(FromUtf16(s));
    return suggestions;
  }

  // (words, [(start, end, [suggestion, ...]), ...]): the number of words checked, and the
  // misspellings in text order, with offsets in code points.
  py::tuple CheckText(const py::str& text) {
    const Utf16Text converted = ToUtf16(text);
    std::vector<TextIssue> issues;
    std::size_t words = 0;
    {
      py::gil_scoped_release release;
      std::lock_guard<std::mutex> lock(mutex_);
      issues = FindIssues(converted.units, words);
    }
    py::list result;
    for (const auto& issue : issues) {
      py::list suggestions;
      for (const auto& s : issue.suggestions) suggestions.append(FromUtf16(s));
      const std::size_t start = converted.CodePoint(issue.begin);
      const std::size_t end = converted.CodePoint(issue.end);
      result.append(py::make_tuple(start, end, suggestions));
    }
    return py::make_tuple(words, result);
  }

  void AddWord(const py::str& word) {
    std::u16string units = ToUtf16(word).units;
    py::gil_scoped_release release;
    std::lock_guard<std::mutex> lock(mutex_);
    words_.Accept(std::move(units));
  }

 private:
  // Words the tool would not check (no Urdu letter, longer than the library looks) are fine; a
  // number or punctuation written against a word is kept around its suggestions.
  host::Verdict VerdictOf(const std::u16string& word) { return speller_.CheckWord(word); }

  // Line by line, as the command-line tool reads files (ForEachLine).
  std::vector<TextIssue> FindIssues(std::u16string_view text, std::size_t& words) {
    std::vector<TextIssue> issues;
    host::ForEachLine(text, [&](std::u16string_view line, std::size_t start) {
      for (host::Issue& issue : speller_.CheckLine(line, &words)) {
        issues.push_back({start + issue.begin, start + issue.end, std::move(issue.suggestions)});
      }
    });
    return issues;
  }

  std::mutex mutex_;  // one caller at a time on everything below
  host::WordList words_;
  host::Lexicon lexicon_;
  host::SuggestionPolicy policy_;
  host::Engine engine_;
  host::Speller speller_;
};

// Decodes a file's bytes as the command-line tool does (a byte-order mark selects UTF-8, UTF-16LE
// or UTF-16BE; without one the bytes must be UTF-8): (text, ""), or, for bytes that are not text,
// (the whole lines before the fault, the tool's reason).
py::tuple DecodeText(const py::bytes& bytes) {
  host::DecodedText decoded;
  {
    const std::string_view view(bytes);
    py::gil_scoped_release release;
    decoded = host::DecodeText(view);
  }
  return py::make_tuple(FromUtf16(decoded.text), py::str(decoded.error));
}

// A message as a str. Messages name files, whose names need not be UTF-8: what is not becomes
// U+FFFD, as the command-line tool prints it.
py::str MessageText(const std::string& text) {
  PyObject* object =
      PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
  if (object == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(object);
}

// Raises the package's exception class `name` (urduspell._errors).
void Raise(const char* name, const std::string& text, py::object code, const std::string& message) {
  py::object cls = py::module_::import("urduspell._errors").attr(name);
  py::object error = cls(MessageText(text), code, MessageText(message));
  PyErr_SetObject(cls.ptr(), error.ptr());
}

void Raise(const char* name, const TRELVAException& e) {
  Raise(name, e.GetFormattedMessage(), py::int_(e.GetCode()), e.GetMessage());
}

}  // namespace

PYBIND11_MODULE(_urduspell, m) {
  m.doc() = "The urduspell library and its host layer; use the urduspell package instead.";

  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const IOException& e) {
      Raise("DataFileError", e);
    } catch (const MemoryAllocationException& e) {
      Raise("LibraryMemoryError", e);
    } catch (const TRELVAException& e) {
      Raise("Error", e);
    } catch (const host::Error& e) {
      Raise("Error", e.what(), py::none(), e.what());
    }
  });

  m.def("decode_text", &DecodeText, py::arg("data"));
  // Paths go both ways as bytes, which the package turns into str with os.fsdecode and back with
  // os.fsencode: a file name need not be UTF-8.
  m.def("user_data_dir", [] { return py::bytes(host::UserDataDir().string()); });
  m.def("default_personal_dictionary",
        [] { return py::bytes(host::DefaultPersonalDictionary().string()); });

  py::class_<Checker>(m, "Checker")
      .def(py::init<const std::string&, const std::optional<std::string>&>(), py::arg("data"),
           py::arg("personal") = py::none())
      .def("check", &Checker::Check, py::arg("word"))
      .def("suggest", &Checker::Suggest, py::arg("word"))
      .def("check_text", &Checker::CheckText, py::arg("text"))
      .def("add_word", &Checker::AddWord, py::arg("word"));
}
