// Hands the chunks of the inputs to the checking threads and gives back what they made of them in
// the order the chunks were added, holding at most `limit` chunks at a time.
//
// One thread (the one that reads the inputs and writes the reports) calls Add, AddFinished and
// Pop; the checking threads call Take and Finish until Take returns false after Close.
#ifndef URDUSPELL_TOOLS_WORKQUEUE_H_
#define URDUSPELL_TOOLS_WORKQUEUE_H_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "chunkreader.h"

namespace urduspell::cli {

struct Job {
  std::uint32_t input = 0;  // index of the input the chunk comes from
  Chunk chunk;
};

struct Outcome {
  std::uint32_t input = 0;
  std::size_t inputBytes = 0;  // of the input, for the progress bar
  std::string reports;         // ready to print
  bool misspelled = false;     // a word of the chunk is misspelled
  std::string error;           // the input cannot be checked (from here on): why
  std::exception_ptr failure;  // the check itself failed: stop everything
};

class WorkQueue {
 public:
  explicit WorkQueue(std::size_t limit) : limit_(limit) {}

  bool Full() const;
  bool Empty() const;
  // Adds a chunk to check. Call only when the queue is not full.
  void Add(Job job);
  // Adds an outcome known already (an input that cannot be read), in its place in the order.
  void AddFinished(Outcome outcome);
  // The outcome of the oldest chunk, when it is ready within `timeout`.
  std::optional<Outcome> Pop(std::chrono::milliseconds timeout);

  // Gives a checking thread the next chunk and its ticket; false once closed.
  bool Take(Job& job, std::uint64_t& ticket);
  void Finish(std::uint64_t ticket, Outcome outcome);
  // Wakes and releases the checking threads; chunks not taken yet are dropped.
  void Close();

 private:
  struct Slot {
    Job job;
    bool ready = false;
    Outcome outcome;
  };

  std::size_t limit_;
  mutable std::mutex mutex_;
  std::condition_variable work_;  // a chunk was added, or the queue closed
  std::condition_variable done_;  // a chunk was finished
  std::deque<Slot> slots_;        // in the order added; the front has ticket first_
  std::uint64_t first_ = 0;
  std::uint64_t next_ = 0;  // ticket of the next chunk to hand out
  bool closed_ = false;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_WORKQUEUE_H_
