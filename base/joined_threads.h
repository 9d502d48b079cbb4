#pragma once
// Threads that are joined on every way out of the scope that started them,
// and a start that may fail without ending the process: the system may
// refuse a thread (std::system_error), or memory may run out while one is
// set up (std::bad_alloc). Whoever starts work this way does it itself
// when no thread can be had.

#include <functional>
#include <thread>
#include <vector>

namespace vorna {

// How a thread is started: std::thread's own way, unless a caller (a test)
// puts a starter in its place that fails as the system may.
using ThreadStarter = std::thread (*)(std::function<void()> work);

// Starts `work` on a new std::thread.
std::thread StartThread(std::function<void()> work);

class JoinedThreads {
 public:
  explicit JoinedThreads(ThreadStarter starter = nullptr) : starter_(starter ? starter : StartThread) {}
  ~JoinedThreads() { JoinAll(); }
  JoinedThreads(const JoinedThreads&) = delete;
  JoinedThreads& operator=(const JoinedThreads&) = delete;

  // Starts `work` on a thread of its own. False, with nothing started and
  // `work` not run, when no thread can be started or set up; never throws.
  bool TryStart(std::function<void()> work) noexcept;

  // Waits for every thread started so far.
  void JoinAll() noexcept;

 private:
  ThreadStarter starter_;
  std::vector<std::thread> threads_;
};

}  // namespace vorna
