#pragma once
// Hand-overs between threads that go through Qt's own locks: a queued event, the end of
// a QThread that another thread waits for. Qt's locks are futexes of its own, which
// ThreadSanitizer does not see in a Qt built without it, so what one thread wrote before
// the hand-over looks unordered with what the other reads after it. Handed_Over is
// called by the giving thread just before the hand-over, Taken_Over by the taking thread
// just after it, both with the same object (the event, the thread); they tell the
// sanitizer of the order Qt's lock gave. Without the sanitizer they are nothing.

#if defined(__SANITIZE_THREAD__)
#define ZENTO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZENTO_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZENTO_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace zento {

inline void Handed_Over([[maybe_unused]] const void* object) {
#ifdef ZENTO_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(object));
#endif
}

inline void Taken_Over([[maybe_unused]] const void* object) {
#ifdef ZENTO_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(object));
#endif
}

}  // namespace zento
