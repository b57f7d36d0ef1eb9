#include "platform/qt/thread_calls.h"

struct QtThreadCalls::Queue {
  std::mutex mutex;  // leaf lock but for Qt's own posting lock, taken under it
  std::deque<std::function<void()>> calls;
  // Null once the owner has gone; while set, it is alive (the owner deletes it only after
  // clearing this under the mutex).
  QtThreadCalls_Wake* wake = nullptr;
};

namespace {

void RunOne(std::mutex& mutex, std::deque<std::function<void()>>& calls) {
  std::function<void()> call;
  {
    std::lock_guard lock(mutex);
    if (calls.empty()) return;
    call = std::move(calls.front());
    calls.pop_front();
  }
  call();
}

}  // namespace

QtThreadCalls::QtThreadCalls() : queue_(std::make_shared<Queue>()), wake_(std::make_unique<QtThreadCalls_Wake>()) {
  queue_->wake = wake_.get();
  Queue* queue = queue_.get();
  // The wake lives no longer than the queue it runs: the owner holds both.
  QObject::connect(
      wake_.get(), &QtThreadCalls_Wake::Due, wake_.get(), [queue] { RunOne(queue->mutex, queue->calls); },
      Qt::QueuedConnection);
}

QtThreadCalls::~QtThreadCalls() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->wake = nullptr;
    dropped.swap(queue_->calls);
  }
  // Its wakes still queued go with it.
  wake_.reset();
}

bool QtThreadCalls::Handle::Post(std::function<void()> call) const {
  const std::shared_ptr<Queue> queue = queue_.lock();
  if (!queue) return false;
  std::lock_guard lock(queue->mutex);
  if (queue->wake == nullptr) return false;
  queue->calls.push_back(std::move(call));
  // Under the mutex: the owner cannot delete the wake meanwhile.
  emit queue->wake->Due();
  return true;
}
