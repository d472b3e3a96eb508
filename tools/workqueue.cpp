/*
 * Gives jobs to worker threads and returns their outcomes in the order added. Each slot holds a
 * job or its outcome, and a ticket counts slots from the start, first_ being the front slot's
 * ticket. Take hands out the next unready slot, Finish marks it ready, Pop removes the front only
 * once ready, and Close ends waiting Takes.
 */
#include "workqueue.h"

#include <utility>

namespace urduspell::cli {

bool WorkQueue::Full() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return slots_.size() >= limit_;
}

bool WorkQueue::Empty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return slots_.empty();
}

void WorkQueue::Add(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_.push_back({std::move(job), false, {}});
  }
  work_.notify_one();
}

void WorkQueue::AddFinished(Outcome outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  slots_.push_back({{}, true, std::move(outcome)});
}

std::optional<Outcome> WorkQueue::Pop(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Finish signals done_; an outcome ready behind an unready front waits, so outcomes leave in
  // order.
  if (!done_.wait_for(lock, timeout, [&] { return !slots_.empty() && slots_.front().ready; })) {
    return std::nullopt;
  }
  Outcome outcome = std::move(slots_.front().outcome);
  slots_.pop_front();
  // Keeps slots_[ticket - first_] valid for tickets already handed out.
  ++first_;
  return outcome;
}

bool WorkQueue::Take(Job& job, std::uint64_t& ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (next_ < first_) next_ = first_;  // finished outcomes were popped before a thread came by
    while (next_ < first_ + slots_.size() && slots_[next_ - first_].ready) ++next_;
    if (closed_) return false;
    if (next_ < first_ + slots_.size()) break;
    work_.wait(lock);
  }
  ticket = next_++;
  job = std::move(slots_[ticket - first_].job);
  return true;
}

void WorkQueue::Finish(std::uint64_t ticket, Outcome outcome) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot& slot = slots_[ticket - first_];
    slot.outcome = std::move(outcome);
    slot.ready = true;
  }
  done_.notify_one();
}

void WorkQueue::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  work_.notify_all();
}

}  // namespace urduspell::cli
