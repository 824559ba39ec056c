#pragma once
// The queue of a background database writer: the main station's SQL thread and authgate's
// accounting worker each run one. Any thread adds at the back; the writer's own thread
// runs the oldest first, in batches of at most Batch_Size, one item after the other, each
// in a transaction of its own (Run_In_Own_Transaction), so that one failure never undoes
// another. The writer says what became of each item (TBatch_Step): what a lost connection
// interrupts, and what is to be tried again, goes back to the front of the queue in its
// order, ahead of everything newer; how often an item is tried is the writer's rule.
//
// The queue's lock also guards the state the writer waits on (its stop, pause or wake-up
// flags): Update changes it under the lock and wakes the writer, With_Lock reads it, Wait
// and Wait_For wait for it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace zento {

class FbTransaction;
struct FbError;

// The most items one batch takes.
inline constexpr size_t Batch_Size = 11;

// What became of one item of a batch.
enum class TBatch_Step {
  Done,                     // handled: on to the next
  Dropped,                  // failed and given up: on to the next
  Try_Again,                // failed, to be tried later: it and the rest go back; the batch ends
  Connection_Lost,          // the connection broke: it and the rest go back; the batch ends
  Connection_Lost_Dropped,  // the same, but this item is given up: only the rest go back
};

// How a batch ended.
enum class TBatch_End {
  Empty,            // nothing was queued
  Complete,         // every item was handled or given up
  Interrupted,      // the writer was told to hold (pause, end): the rest went back untouched
  Try_Again,        // an item is to be tried later
  Connection_Lost,  // the connection broke: the writer closes it and makes a new one
};

// Starts `transaction`, runs `execute` in it and commits: true when all of that worked.
// On any failure the transaction is rolled back, and `error` says why (what `execute`
// left there, else the transaction's own error).
bool Run_In_Own_Transaction(FbTransaction& transaction, const std::function<bool(FbError& error)>& execute,
                            FbError& error);

template <typename Item>
class TBatchQueue {
 public:
  static constexpr size_t Batch_Size = zento::Batch_Size;
  static constexpr size_t All = std::numeric_limits<size_t>::max();

  // At the back; wakes a writer that waits for items. Any thread.
  void Add(Item item) {
    {
      std::lock_guard guard(lock_);
      queue_.push_back(std::move(item));
      count_ = static_cast<int>(queue_.size());
    }
    changed_.notify_all();
  }

  // Items waiting (a batch in progress not counted); read without the lock.
  int Count() const { return count_.load(); }

  // Drops everything still queued; how many that were.
  size_t Clear() {
    std::lock_guard guard(lock_);
    const size_t dropped = queue_.size();
    queue_.clear();
    count_ = 0;
    return dropped;
  }

  // Changes the writer's state under the queue's lock, then wakes whoever waits.
  template <typename Change>
  void Update(Change&& change) {
    {
      std::lock_guard guard(lock_);
      change();
    }
    changed_.notify_all();
  }

  // Reads the writer's state under the queue's lock.
  template <typename Look>
  auto With_Lock(Look&& look) const {
    std::lock_guard guard(lock_);
    return look();
  }

  // Waits at most `ms` until `ready(has_items)` holds (asked under the lock); whether it
  // did.
  template <typename Ready>
  bool Wait_For(int ms, Ready&& ready) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(ms), [&] { return ready(!queue_.empty()); });
  }

  // Waits without a time limit until `ready(has_items)` holds.
  template <typename Ready>
  void Wait(Ready&& ready) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return ready(!queue_.empty()); });
  }

  // Runs one batch of up to `most` of the oldest items, in order: `step(item)` says what
  // became of each (it may change the item, a count of its tries say, before it goes
  // back). `interrupted()`, asked before each item, holds the batch there: that item and
  // the rest go back untouched.
  template <typename Step, typename Interrupted>
  TBatch_End Run_Batch(size_t most, Step&& step, Interrupted&& interrupted) {
    std::vector<Item> batch = Take(most);
    if (batch.empty()) return TBatch_End::Empty;
    for (size_t i = 0; i < batch.size(); ++i) {
      if (interrupted()) {
        Put_Back(batch, i);
        return TBatch_End::Interrupted;
      }
      switch (step(batch[i])) {
        case TBatch_Step::Done:
        case TBatch_Step::Dropped:
          break;
        case TBatch_Step::Try_Again:
          Put_Back(batch, i);
          return TBatch_End::Try_Again;
        case TBatch_Step::Connection_Lost:
          Put_Back(batch, i);
          return TBatch_End::Connection_Lost;
        case TBatch_Step::Connection_Lost_Dropped:
          Put_Back(batch, i + 1);
          return TBatch_End::Connection_Lost;
      }
    }
    return TBatch_End::Complete;
  }

  template <typename Step>
  TBatch_End Run_Batch(size_t most, Step&& step) {
    return Run_Batch(most, std::forward<Step>(step), [] { return false; });
  }

 private:
  std::vector<Item> Take(size_t most) {
    std::vector<Item> batch;
    std::lock_guard guard(lock_);
    const size_t count = std::min(queue_.size(), most);
    batch.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    count_ = static_cast<int>(queue_.size());
    return batch;
  }

  // Items `from` onwards back at the front, in their order.
  void Put_Back(std::vector<Item>& batch, size_t from) {
    if (from >= batch.size()) return;
    std::lock_guard guard(lock_);
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(from)),
                  std::make_move_iterator(batch.end()));
    count_ = static_cast<int>(queue_.size());
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::atomic<int> count_{0};
};

}  // namespace zento
