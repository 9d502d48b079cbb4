#include "base/joined_threads.h"

#include <new>
#include <system_error>
#include <utility>

namespace vorna {

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

bool JoinedThreads::TryStart(std::function<void()> work) noexcept {
  try {
    // Room first, so that a thread once started is always kept and joined.
    threads_.reserve(threads_.size() + 1);
    threads_.push_back(starter_(std::move(work)));
    return true;
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void JoinedThreads::JoinAll() noexcept {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

}  // namespace vorna
