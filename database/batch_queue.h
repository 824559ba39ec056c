#pragma once
// The queue of a background database writer: the main station's SQL thread and authgate's
// accounting worker each run one. Any thread adds at the back; the writer's own thread
// runs the oldest first, in batches of at most Batch_Size, one item after the other, all
// of one batch (or of a commit group of batches run back to back, Run_Commit_Group) in
// one transaction of the writer's, each item under a savepoint of its own
// (Run_In_Savepoint): an item that fails is undone alone and the batch goes on, and the
// batch commits once at its end. The writer says what became of each item (TBatch_Step)
// and commits; only then is an item stored. What is to be tried again goes back to the
// front of the queue in its order, ahead of everything newer; when the connection breaks
// (or the commit fails) nothing of the batch is stored and all of it that was not given
// up goes back. How often an item is tried is the writer's rule.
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
#include <optional>
#include <utility>
#include <vector>

namespace zento {

class FbTransaction;
struct FbError;

// The most items one batch takes.
inline constexpr size_t Batch_Size = 11;

// The most batches that share one commit under a backlog (Run_Commit_Group): 704 items.
inline constexpr size_t Commit_Group_Batches = 64;

// What became of one item of a batch.
enum class TBatch_Step {
  Done,                     // handled (stored once the batch commits): on to the next
  Dropped,                  // failed, undone and given up: on to the next
  Try_Again,                // failed, to be tried later: the batch commits what was done
                            // before it; it and the rest go back
  Connection_Lost,          // the connection broke: nothing is committed; the whole batch
                            // goes back, but for what was given up
  Connection_Lost_Dropped,  // the same, and this item is given up too
};

// How a batch ended.
enum class TBatch_End {
  Empty,            // nothing was queued
  Complete,         // every item was handled or given up, and the batch committed
  Interrupted,      // the writer was told to hold (pause, end): what was done committed,
                    // the rest went back untouched
  Try_Again,        // an item is to be tried later; what was done before it committed
  Connection_Lost,  // the connection broke or the commit failed: nothing of the batch is
                    // stored; the writer closes the connection and makes a new one
};

// What became of the work of one item under its savepoint.
enum class TSavepoint_Result {
  Done,    // done and its savepoint released: it commits with the transaction
  Undone,  // it failed and its work was rolled back to the savepoint; the transaction goes on
  Broken,  // the savepoint itself failed: the transaction must not be committed
};

// Runs `execute` under a savepoint of `transaction`, which is started first when it is
// not active. On a failure `error` says why (what `execute` left there, else the
// transaction's own error).
TSavepoint_Result Run_In_Savepoint(FbTransaction& transaction, const std::function<bool(FbError& error)>& execute,
                                   FbError& error);

// Ends a batch's transaction: commits it when it is active (true for one never started).
// When the commit fails the transaction is rolled back and `error` says why.
bool Commit_Batch(FbTransaction& transaction, FbError& error);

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
  // back); `commit(done)` then ends the writer's transaction for the items that were Done
  // (in their order) and says whether it committed. `interrupted()`, asked before each
  // item, holds the batch there: what was done commits, that item and the rest go back
  // untouched. A lost connection calls no commit.
  template <typename Step, typename Commit, typename Interrupted>
  TBatch_End Run_Batch(size_t most, Step&& step, Commit&& commit, Interrupted&& interrupted) {
    return Run_Items(most, most, std::forward<Step>(step), std::forward<Commit>(commit),
                     std::forward<Interrupted>(interrupted));
  }

  // Runs up to `batches` batches back to back in one transaction, as one batch of as many
  // items would run (oldest first, `step` for each, the put-backs, `interrupted`), and
  // commits them once: with forced writes the commit is what takes the time, and under a
  // backlog the batches waiting share it. `batch_ended(items)` hears of the end of each
  // batch (the number of its items that ran, Batch_Size but for the last) before the next
  // begins and before the commit. The group takes a batch at a time: what was queued
  // while its batches ran joins it (the writers' callers send their next items as the
  // last commit is answered, and these then share the next one), and the group commits
  // as soon as nothing more waits, so a lone item still commits at once.
  template <typename Step, typename Batch_Ended, typename Commit, typename Interrupted>
  TBatch_End Run_Commit_Group(size_t batches, Step&& step, Batch_Ended&& batch_ended, Commit&& commit,
                              Interrupted&& interrupted) {
    const size_t most = batches >= All / Batch_Size ? All : batches * Batch_Size;
    size_t ran = 0;
    const TBatch_End end = Run_Items(
        most, Batch_Size,
        [&](Item& item) {
          const TBatch_Step result = step(item);
          if (++ran % Batch_Size == 0) batch_ended(Batch_Size);
          return result;
        },
        [&](const std::vector<Item*>& done) {
          if (ran % Batch_Size != 0) batch_ended(ran % Batch_Size);
          return commit(done);
        },
        std::forward<Interrupted>(interrupted));
    return end;
  }

  // A batch whose writer has no transaction to commit.
  template <typename Step, typename Interrupted>
  TBatch_End Run_Batch(size_t most, Step&& step, Interrupted&& interrupted) {
    return Run_Batch(most, std::forward<Step>(step), [](const std::vector<Item*>&) { return true; },
                     std::forward<Interrupted>(interrupted));
  }

  template <typename Step>
  TBatch_End Run_Batch(size_t most, Step&& step) {
    return Run_Batch(most, std::forward<Step>(step), [] { return false; });
  }

 private:
  // Runs up to `most` of the oldest items as one batch (see Run_Batch). With `step_items`
  // below `most` it takes that many at a time, the next ones once those have run, as long
  // as any are queued; else all at once.
  template <typename Step, typename Commit, typename Interrupted>
  TBatch_End Run_Items(size_t most, size_t step_items, Step&& step, Commit&& commit, Interrupted&& interrupted) {
    const bool grows = step_items < most;
    std::vector<Item> batch = Take(std::min(most, step_items));
    if (batch.empty()) return TBatch_End::Empty;
    std::vector<bool> given_up(batch.size(), false);
    TBatch_End end = TBatch_End::Complete;
    std::optional<size_t> stopped_at;
    for (size_t i = 0; !stopped_at; ++i) {
      if (i == batch.size()) {
        if (!grows || batch.size() >= most || !Take_More(batch, std::min(most - batch.size(), step_items))) break;
        given_up.resize(batch.size(), false);
      }
      if (interrupted()) {
        end = TBatch_End::Interrupted;
        stopped_at = i;
        break;
      }
      switch (step(batch[i])) {
        case TBatch_Step::Done:
          break;
        case TBatch_Step::Dropped:
          given_up[i] = true;
          break;
        case TBatch_Step::Try_Again:
          end = TBatch_End::Try_Again;
          stopped_at = i;
          break;
        case TBatch_Step::Connection_Lost_Dropped:
          given_up[i] = true;
          [[fallthrough]];
        case TBatch_Step::Connection_Lost:
          end = TBatch_End::Connection_Lost;
          stopped_at = i;
          break;
      }
    }
    const size_t ran_to = stopped_at.value_or(batch.size());
    if (end != TBatch_End::Connection_Lost) {
      std::vector<Item*> done;
      for (size_t i = 0; i < ran_to; ++i)
        if (!given_up[i]) done.push_back(&batch[i]);
      if (commit(done)) {
        Put_Back(batch, [&](size_t i) { return i >= ran_to; });
        return end;
      }
      end = TBatch_End::Connection_Lost;
    }
    // Nothing of the batch was stored.
    Put_Back(batch, [&](size_t i) { return !given_up[i]; });
    return end;
  }

  // Up to `most` more of the oldest items at the back of `batch`; whether any came.
  bool Take_More(std::vector<Item>& batch, size_t most) {
    std::vector<Item> more = Take(most);
    if (more.empty()) return false;
    batch.insert(batch.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return true;
  }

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

  // The items of `batch` that `goes_back(index)` names back at the front, in their order.
  template <typename Goes_Back>
  void Put_Back(std::vector<Item>& batch, Goes_Back&& goes_back) {
    std::vector<Item> back;
    for (size_t i = 0; i < batch.size(); ++i)
      if (goes_back(i)) back.push_back(std::move(batch[i]));
    if (back.empty()) return;
    std::lock_guard guard(lock_);
    queue_.insert(queue_.begin(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
    count_ = static_cast<int>(queue_.size());
  }

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::atomic<int> count_{0};
};

}  // namespace zento
