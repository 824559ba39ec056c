#pragma once
// TMyThreadList<T>: the list class of the global lists. It holds pointers to items it
// does not own (freeing the list frees none of them) and never holds an item twice:
// adding an item that is already in the list does nothing.
//
// Locking. A list made with a critical section (Staff_List, Terminals_List, the e-mail
// lists) is guarded by it: every walk over the list runs between LockList and
// UnlockList (or under a ListGuard), and every call of the list takes the same section,
// which a thread may take again while it holds it.
//
// A list without one (the room lists) is changed on the main thread only, and the main
// thread reads it freely through RawList. Other threads (the room connection threads)
// look items up in it while the main thread changes it, so such a list also has a
// reader/writer lock: every change takes it as writer, and every look-up of the list
// (IndexOf, Count, the room look-ups of TRoomList) and every readLocked() walk takes it
// as reader. A thread other than the main thread therefore uses only those, never
// RawList. The writer may read and write again under its own writer lock (the main
// thread may hold writeGuard() around a change of several fields that look-ups compare
// and call the list inside it); a reader must not change the list while it reads.

#include <QList>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace zento {

// A reader/writer lock that the writing thread may take again, as writer or as reader.
class SharedRecursiveMutex {
 public:
  void lock() {
    const auto self = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    m_.lock();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }
  void unlock() {
    if (--depth_ == 0) {
      owner_.store(std::thread::id(), std::memory_order_relaxed);
      m_.unlock();
    }
  }
  void lock_shared() {
    if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
      ++depth_;  // the writer reading under its own lock
      return;
    }
    m_.lock_shared();
  }
  void unlock_shared() {
    if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
      --depth_;
      return;
    }
    m_.unlock_shared();
  }

 private:
  std::shared_mutex m_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // touched by the owning thread only
};

template <class T>
class TMyThreadList {
 public:
  // The guard of one access: the critical section when the list has one, else the
  // reader/writer lock in the given mode.
  class Access {
   public:
    Access(const TMyThreadList& list, bool write) : list_(&list), write_(write) {
      if (list_->locked_)
        list_->cs_.lock();
      else if (write_)
        list_->rw_.lock();
      else
        list_->rw_.lock_shared();
    }
    ~Access() {
      if (list_->locked_)
        list_->cs_.unlock();
      else if (write_)
        list_->rw_.unlock();
      else
        list_->rw_.unlock_shared();
    }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    const QList<T*>& list() const { return list_->items_; }

   private:
    const TMyThreadList* list_;
    bool write_;
  };

  // LockList for a scope: UnlockList runs however the scope is left.
  class ListGuard {
   public:
    explicit ListGuard(TMyThreadList& list) : list_(&list), items_(&list.LockList()) {}
    ~ListGuard() { list_->UnlockList(); }
    ListGuard(const ListGuard&) = delete;
    ListGuard& operator=(const ListGuard&) = delete;
    const QList<T*>& list() const { return *items_; }

   private:
    TMyThreadList* list_;
    const QList<T*>* items_;
  };

  // locked: the list has a critical section (Create(locked)).
  explicit TMyThreadList(bool locked = false) : locked_(locked) {}
  ~TMyThreadList() {
    Access a(*this, true);
    items_.clear();
  }
  TMyThreadList(const TMyThreadList&) = delete;
  TMyThreadList& operator=(const TMyThreadList&) = delete;

  bool Has_Critical_Section() const { return locked_; }

  // Appends the item unless it is already in the list (or is null).
  void Add(T* item) {
    if (!item) return;
    Access a(*this, true);
    if (!items_.contains(item)) {
      items_.append(item);
      ++changes_;
    }
  }
  // Appends an item the caller has just made, so it cannot be in the list yet: without the
  // search of Add, which makes a load of ten thousand records quadratic.
  void Add_New(T* item) {
    if (!item) return;
    Access a(*this, true);
    items_.append(item);
    ++changes_;
  }
  // Inserts at index 0..Count; false (and nothing changes) for another index or no item.
  bool Insert(int index, T* item) {
    if (!item) return false;
    Access a(*this, true);
    if (index < 0 || index > items_.size()) return false;
    items_.insert(index, item);
    ++changes_;
    ++reorders_;
    return true;
  }
  // The item's former index, -1 when it was not in the list.
  int Remove(T* item) {
    Access a(*this, true);
    const int i = static_cast<int>(items_.indexOf(item));
    if (i >= 0) {
      items_.removeAt(i);
      ++changes_;
      ++reorders_;
    }
    return i;
  }
  // Takes out the item at index and gives it; null for an index outside the list.
  T* removeAt(int index) {
    Access a(*this, true);
    if (index < 0 || index >= items_.size()) return nullptr;
    T* item = items_.takeAt(index);
    ++changes_;
    ++reorders_;
    return item;
  }
  void Clear() {
    Access a(*this, true);
    items_.clear();
    ++changes_;
    ++reorders_;
  }
  // Sorts by compare(a, b): negative, 0 or positive. Equal items keep their order.
  template <class Compare>
  void sort(Compare compare) {
    Access a(*this, true);
    std::stable_sort(items_.begin(), items_.end(),
                     [&](T* x, T* y) { return compare(x, y) < 0; });
    ++changes_;
    ++reorders_;
  }

  // Enters the critical section (when there is one) and gives the list.
  const QList<T*>& LockList() {
    if (locked_) cs_.lock();
    return items_;
  }
  void UnlockList() {
    if (locked_) cs_.unlock();
  }

  // Holds the list's lock as writer (the critical section when there is one) for a scope.
  [[nodiscard]] Access writeGuard() const { return Access(*this, true); }
  // Holds the list's lock as reader for a walk from any thread.
  [[nodiscard]] Access readLocked() const { return Access(*this, false); }

  int Count() const {
    Access a(*this, false);
    return static_cast<int>(items_.size());
  }
  bool IsEmpty() const { return Count() == 0; }
  int IndexOf(const T* item) const {
    Access a(*this, false);
    return static_cast<int>(items_.indexOf(const_cast<T*>(item)));
  }
  // The list itself, without locking: for the main thread's walks over the lists
  // without a critical section (see the top of this file).
  const QList<T*>& RawList() const { return items_; }

 protected:
  // Counts the changes of the list; read under the reader lock by the look-up indexes.
  uint64_t Changes() const { return changes_; }
  // Counts the changes other than appends (Add, Add_New), which move or drop the items
  // already listed: an index of positions survives appends only.
  uint64_t Reorders() const { return reorders_; }

 private:
  const bool locked_;
  mutable std::recursive_mutex cs_;
  mutable SharedRecursiveMutex rw_;
  QList<T*> items_;
  uint64_t changes_ = 0;
  uint64_t reorders_ = 0;
};

// True for no list or a list with no item.
template <class T>
bool IsEmpty(const TMyThreadList<T>* list) {
  return !list || list->IsEmpty();
}

template <class T>
bool List_Is_Empty(const QList<T>* list) {
  return !list || list->isEmpty();
}

}  // namespace zento
