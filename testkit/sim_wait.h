#pragma once
// The bounded wait of the simulated peers: runs the calling thread's events until a
// condition holds or the time is up.

#include <functional>

namespace zento::testkit {

// Runs the calling thread's events until done() is true (checked after every batch of
// events, at least every 5 ms) or timeout_ms have passed. Gives done() at the end.
bool simWaitUntil(const std::function<bool()>& done, int timeout_ms);

}  // namespace zento::testkit
