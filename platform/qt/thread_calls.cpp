#include "platform/qt/thread_calls.h"

QtThreadCalls::QtThreadCalls(QObject* parent) : QObject(parent) {
  connect(this, &QtThreadCalls::Due, this, &QtThreadCalls::RunOne, Qt::QueuedConnection);
}

QtThreadCalls::~QtThreadCalls() {
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(calls_);
}

void QtThreadCalls::Post(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  emit Due();
}

void QtThreadCalls::RunOne() {
  std::function<void()> call;
  {
    std::lock_guard lock(mutex_);
    if (calls_.empty()) return;
    call = std::move(calls_.front());
    calls_.pop_front();
  }
  call();
}
