#include "check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "answercache.h"
#include "chunkreader.h"
#include "common.h"
#include "workqueue.h"

namespace urduspell::cli {
namespace {

using Json = nlohmann::ordered_json;  // keeps the fields in the documented order
using namespace std::chrono_literals;

// One more engine (and thread) for every this many bytes of input: a small input is not worth
// the time of loading several engines.
constexpr std::uint64_t kBytesPerEngine = 32 << 10;
// Chunks: about this many per thread, so that the threads finish together, each between the two
// sizes (a chunk of distinct misspellings keeps a thread busy for a while, one of running text
// not). Input of unknown size comes in chunks of the default size.
constexpr std::uint64_t kChunksPerThread = 32;
constexpr std::size_t kMinChunkBytes = 4 << 10;
constexpr std::size_t kMaxChunkBytes = 1 << 20;
constexpr std::size_t kDefaultChunkBytes = 256 << 10;
// Chunks read ahead for every thread; memory stays within chunk size x threads x this.
constexpr std::size_t kChunksInFlight = 3;
// Answers each engine keeps (per generation: see AnswerCache).
constexpr std::size_t kCachedAnswers = 1 << 15;
// Inputs from this size on show a progress bar (when stderr is a terminal).
constexpr std::uint64_t kLargeInput = 1 << 20;

// What is known before reading: how much input there is, and so how many threads and how large
// the chunks.
struct Plan {
  std::uint64_t totalBytes = 0;
  bool sizeKnown = true;  // every input is a regular file
  unsigned threads = 1;
  std::size_t chunkBytes = kDefaultChunkBytes;
  std::size_t pieceBytes = kLinePieceBytes;
};

Plan MakePlan(const std::vector<std::string>& names, unsigned jobs) {
  Plan plan;
  for (const auto& name : names) {
    struct stat info {};
    const int status = name == "-" ? fstat(0, &info) : stat(name.c_str(), &info);
    if (status != 0) continue;            // reported when it is read
    if (S_ISDIR(info.st_mode)) continue;  // cannot be read: reported when it is tried
    if (!S_ISREG(info.st_mode)) plan.sizeKnown = false;
    plan.totalBytes += static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  }
  jobs = std::max(jobs, 1u);
  plan.threads = jobs;
  if (plan.sizeKnown) {
    const std::uint64_t wanted = (plan.totalBytes + kBytesPerEngine - 1) / kBytesPerEngine;
    plan.threads = static_cast<unsigned>(std::clamp<std::uint64_t>(wanted, 1, jobs));
    plan.chunkBytes = static_cast<std::size_t>(std::clamp<std::uint64_t>(
        plan.totalBytes / (plan.threads * kChunksPerThread), kMinChunkBytes, kMaxChunkBytes));
  }
  plan.chunkBytes = SizeFromEnvironment("URDUSPELL_CHUNK_BYTES", plan.chunkBytes);
  plan.pieceBytes = SizeFromEnvironment("URDUSPELL_LINE_PIECE_BYTES", plan.pieceBytes);
  return plan;
}

// Shows how much of the input has been checked, on stderr: a bar when the size is known, else
// the amount. Redrawn at most every 200 ms; erased before anything else is written to the
// terminal.
class ProgressBar {
 public:
  ProgressBar(bool show, std::uint64_t total, bool sizeKnown)
      : show_(show && (!sizeKnown || total >= kLargeInput)), total_(sizeKnown ? total : 0) {}
  ~ProgressBar() { Clear(); }

  void Update(std::uint64_t done) {
    const auto now = std::chrono::steady_clock::now();
    if (!show_ || (total_ == 0 && done < kLargeInput) || now - drawn_ < 200ms) return;
    drawn_ = now;
    constexpr int kWidth = 30;
    std::cerr << "\rurduspell: checking ";
    if (total_ > 0) {
      done = std::min(done, total_);
      const auto filled = static_cast<int>(kWidth * done / total_);
      std::cerr << '[' << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
                << (100 * done / total_) << "% (" << Megabytes(done) << "/" << Megabytes(total_)
                << " MB)";
    } else {
      std::cerr << "(" << Megabytes(done) << " MB)";
    }
    std::cerr << std::flush;
    shown_ = true;
  }

  void Clear() {
    if (!shown_) return;
    std::cerr << "\r\033[K" << std::flush;
    shown_ = false;
    drawn_ = {};
  }

 private:
  static std::uint64_t Megabytes(std::uint64_t bytes) { return bytes >> 20; }

  bool show_;
  std::uint64_t total_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point drawn_{};
};

std::string JoinSuggestions(const std::vector<std::u16string>& suggestions) {
  std::string text;
  for (const auto& s : suggestions) text += (text.empty() ? "" : ", ") + ToUtf8(s);
  return text;
}

Json SuggestionArray(const std::vector<std::u16string>& suggestions) {
  Json array = Json::array();
  for (const auto& s : suggestions) array.push_back(ToUtf8(s));
  return array;
}

std::string Dump(const Json& json) {
  // File names need not be UTF-8; replace what is not rather than fail.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// One report line for a misspelling at `line`:`column` (1-based, columns in characters). `word`
// is the text the error covers: one word, or for a word split by a stray space both of its parts
// with what is between them.
void AppendReport(std::string& out, const std::string& name, std::uint64_t line,
                  std::uint64_t column, std::u16string_view word,
                  const std::vector<std::u16string>& suggestions, Report report) {
  switch (report) {
    case Report::kText: {
      const std::string list = JoinSuggestions(suggestions);
      out += name;
      out += ':';
      AppendNumber(out, line);
      out += ':';
      AppendNumber(out, column);
      out += ": ";
      out += ToUtf8(word);
      out += ':';
      if (!list.empty()) out += ' ' + list;
      break;
    }
    case Report::kJson:
      out += Dump({{"file", name},
                   {"line", line},
                   {"column", column},
                   {"word", ToUtf8(word)},
                   {"suggestions", SuggestionArray(suggestions)}});
      break;
    case Report::kList:
      out += ToUtf8(word);
      break;
  }
  out += '\n';
}

// What one checking thread owns: its engine, its word splitter and the answers it has given.
class Checker {
 public:
  Checker(std::unique_ptr<Engine> engine, const CheckSettings& settings, Report report,
          const std::vector<std::string>& names)
      : engine_(std::move(engine)),
        // List mode names misspelled words for editors, which look each one up again: no spans.
        linePolicy_(settings.policy != nullptr && report != Report::kList ? *settings.policy
                                                                          : plain_),
        report_(report),
        names_(names),
        speller_(*engine_, settings.policy != nullptr ? *settings.policy : plain_,
                 settings.accepted),
        answers_(SizeFromEnvironment("URDUSPELL_CACHED_ANSWERS", kCachedAnswers)) {}

  Outcome Check(const Job& job);

 private:
  const Verdict& Ask(std::u16string_view word);
  void CheckLine(std::u16string_view line, std::uint64_t lineNumber, std::uint64_t column,
                 Outcome& outcome);

  std::unique_ptr<Engine> engine_;
  const SuggestionPolicy plain_{nullptr, nullptr};  // no policy: the library's suggestions
  const SuggestionPolicy& linePolicy_;              // finds the issues of a line
  Report report_;
  const std::vector<std::string>& names_;
  Speller speller_;  // asks about the words the cache does not know
  WordSplitter splitter_;
  AnswerCache answers_;
  // The line being checked: its words and their answers (kept in the cache until its Trim).
  std::vector<WordSpan> tokens_;
  std::vector<const Verdict*> verdicts_;
};

const Verdict& Checker::Ask(std::u16string_view word) {
  if (const Verdict* known = answers_.Find(word)) return *known;
  return answers_.Insert(word, speller_.Check(word));
}

// `column`: characters of the line before `line` (which may be a piece of it).
void Checker::CheckLine(std::u16string_view line, std::uint64_t lineNumber, std::uint64_t column,
                        Outcome& outcome) {
  tokens_.clear();
  verdicts_.clear();
  bool flagged = false;
  for (const WordSpan& span : splitter_.Split(line)) {
    const std::u16string_view word = line.substr(span.begin, span.end - span.begin);
    if (!IsCheckable(word)) continue;
    const Verdict& verdict = Ask(word);
    flagged = flagged || !verdict.ok;
    tokens_.push_back(span);
    verdicts_.push_back(&verdict);
  }
  if (flagged) {
    outcome.misspelled = true;
    std::size_t counted = 0;  // code units already turned into a character count
    std::uint64_t characters = column;
    std::size_t namedEnd = 0;  // where the word listed last ends
    for (const Issue& issue : linePolicy_.LineIssues(line, tokens_, verdicts_)) {
      characters += CodePoints(line.substr(counted, issue.begin - counted));
      counted = issue.begin;
      // An editor looks the listed word up as it delimits words, Latin letters against it and all
      // (short of the words before and after it).
      const std::size_t next = issue.first + issue.count;
      const WordSpan named =
          report_ == Report::kList
              ? EditorWord(line, {issue.begin, issue.end},
                           std::max(namedEnd, issue.first > 0 ? tokens_[issue.first - 1].end : 0),
                           next < tokens_.size() ? tokens_[next].begin : line.size())
              : WordSpan{issue.begin, issue.end};
      namedEnd = named.end;
      AppendReport(outcome.reports, names_[outcome.input], lineNumber, characters + 1,
                   line.substr(named.begin, named.end - named.begin), issue.suggestions, report_);
    }
  }
  answers_.Trim();
}

// Checks the chunk line by line (ForEachLine: Windows and old Mac line ends count like Unix
// ones); its first line may go on from the chunk before.
Outcome Checker::Check(const Job& job) {
  Outcome outcome;
  outcome.input = job.input;
  outcome.inputBytes = job.chunk.inputBytes;
  // An input that goes bad partway keeps the reports of the lines before the fault's line,
  // wherever the chunks were cut: the lines of this chunk before it are checked too.
  DecodedText decoded = Decode(job.chunk.bytes, job.chunk.encoding, job.chunk.firstLine);
  std::uint64_t lineNumber = job.chunk.firstLine;
  std::uint64_t column = job.chunk.firstColumn;
  ForEachLine(decoded.text, [&](std::u16string_view line, std::size_t) {
    CheckLine(line, lineNumber++, column, outcome);
    column = 0;
  });
  outcome.error = std::move(decoded.error);
  return outcome;
}

// Writes the outcomes in input order: reports to stdout, input errors to stderr. After an error
// the rest of that input is passed over.
class Writer {
 public:
  Writer(const std::vector<std::string>& names, ProgressBar& bar)
      : names_(names),
        failed_(names.size(), false),
        bar_(bar),
        toTerminal_(isatty(STDOUT_FILENO) != 0) {}

  void Write(Outcome outcome) {
    done_ += outcome.inputBytes;
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    if (failed_[outcome.input]) return;
    if (!outcome.reports.empty()) {
      // On a terminal the reports go out at once, so that the bar is drawn after them.
      if (toTerminal_) bar_.Clear();
      std::cout << outcome.reports;
      if (toTerminal_) std::cout.flush();
      misspelled_ = misspelled_ || outcome.misspelled;
    }
    if (!outcome.error.empty()) Error(outcome.input, outcome.error);
    bar_.Update(done_);
  }

  void Error(std::uint32_t input, const std::string& error) {
    std::cout.flush();
    bar_.Clear();
    std::cerr << "urduspell: " << names_[input] << ": " << error << '\n';
    failed_[input] = true;
    inputError_ = true;
  }

  void Tick() { bar_.Update(done_); }
  bool failed(std::uint32_t input) const { return failed_[input]; }
  bool misspelled() const { return misspelled_; }
  bool inputError() const { return inputError_; }

 private:
  const std::vector<std::string>& names_;
  std::vector<bool> failed_;
  ProgressBar& bar_;
  bool toTerminal_;  // standard output shares the terminal with the bar
  std::uint64_t done_ = 0;
  bool misspelled_ = false;
  bool inputError_ = false;
};

// The checking threads: each takes chunks from the queue until it closes. Closing the queue when
// the object goes releases the threads before they are joined; the checkers must outlive it.
class Workers {
 public:
  explicit Workers(WorkQueue& queue) : queue_(queue) {}
  void Add(Checker& checker) { threads_.emplace_back(&Workers::Run, this, std::ref(checker)); }
  std::size_t size() const { return threads_.size(); }
  ~Workers() {
    queue_.Close();
    threads_.clear();
  }

 private:
  void Run(Checker& checker) {
    Job job;
    std::uint64_t ticket = 0;
    while (queue_.Take(job, ticket)) {
      Outcome outcome;
      try {
        outcome = checker.Check(job);
      } catch (...) {
        outcome.failure = std::current_exception();
      }
      queue_.Finish(ticket, std::move(outcome));
    }
  }

  WorkQueue& queue_;
  std::vector<std::jthread> threads_;
};

}  // namespace

std::size_t SizeFromEnvironment(const char* variable, std::size_t fallback) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return fallback;
  const std::size_t n = std::strtoull(value, nullptr, 10);
  return n > 0 ? n : fallback;
}

int RunCheck(const std::vector<std::string>& files, Report report, const CheckSettings& settings) {
  std::vector<std::string> names = files;
  if (names.empty()) names.push_back("-");
  std::vector<std::string> shown;
  for (const auto& name : names) shown.push_back(name == "-" ? "<stdin>" : name);

  const Plan plan = MakePlan(names, settings.jobs);
  std::vector<std::unique_ptr<Checker>> checkers;
  WorkQueue queue(plan.threads * kChunksInFlight);
  Workers workers(queue);
  // One engine from the start, so that a data set that cannot be loaded is reported even for an
  // empty input; the others as chunks come, so that a few lines on standard input, whose size is
  // not known beforehand, load one engine and not one a core.
  const auto addWorker = [&] {
    checkers.push_back(std::make_unique<Checker>(settings.makeEngine(), settings, report, shown));
    workers.Add(*checkers.back());
  };
  addWorker();
  std::uint64_t chunks = 0;
  ProgressBar bar(settings.progress, plan.totalBytes, plan.sizeKnown);
  Writer writer(shown, bar);

  auto writeReady = [&](bool wait) {
    while (auto outcome = queue.Pop(wait ? 200ms : 0ms)) {
      writer.Write(std::move(*outcome));
      if (wait) return;
    }
    writer.Tick();
  };
  for (std::uint32_t input = 0; input < names.size(); ++input) {
    ChunkReader reader(names[input], plan.chunkBytes, plan.pieceBytes);
    Job job;
    job.input = input;
    while (!writer.failed(input) && reader.Next(job.chunk)) {
      while (queue.Full()) writeReady(true);
      queue.Add(std::move(job));
      if (++chunks > workers.size() && workers.size() < plan.threads) addWorker();
      job = Job{input, {}};
      writeReady(false);
    }
    if (!reader.error().empty()) queue.AddFinished({input, 0, {}, false, reader.error(), {}});
  }
  while (!queue.Empty()) writeReady(true);
  std::cout.flush();
  if (writer.inputError()) return 2;
  return writer.misspelled() && report != Report::kList ? 1 : 0;
}

int RunSuggest(const std::vector<std::string>& words, bool json, const CheckSettings& settings) {
  std::unique_ptr<Engine> engine;
  std::optional<Speller> speller;  // made for the first word that needs the library
  const SuggestionPolicy plain(nullptr, nullptr);
  bool misspelled = false;
  for (const auto& text : words) {
    const std::u16string word = FromUtf8Lossy(text);
    std::string outcome;
    Verdict verdict;
    bool checked = false;
    if (!HasUrduLetter(word)) {
      outcome = "not checked (no Urdu letter)";
    } else if (settings.accepted != nullptr && settings.accepted->Contains(word)) {
      checked = true;
    } else {
      if (!speller) {
        engine = settings.makeEngine();
        speller.emplace(*engine, settings.policy != nullptr ? *settings.policy : plain,
                        settings.accepted);
      }
      verdict = speller->CheckWord(word, &checked);
      if (!checked) outcome = "not checked (longer than 20 characters)";
    }
    if (checked) {
      outcome = verdict.ok                    ? "ok"
                : verdict.suggestions.empty() ? "no suggestions"
                                              : JoinSuggestions(verdict.suggestions);
    }
    misspelled = misspelled || !verdict.ok;
    if (json) {
      std::cout << Dump({{"word", text},
                         {"checked", checked},
                         {"ok", verdict.ok},
                         {"suggestions", SuggestionArray(verdict.suggestions)}})
                << '\n';
    } else {
      std::cout << text << ": " << outcome << '\n';
    }
  }
  std::cout.flush();
  return misspelled ? 1 : 0;
}

}  // namespace urduspell::cli
