#pragma once
// State shared between threads, reachable only with the mutex that guards it held: the type
// says which mutex it is, and no read or write of the state compiles without taking it.
#include <mutex>
#include <utility>

template <class T>
class Guarded {
 public:
  // The state while the mutex is held; the mutex is let go when it goes.
  class Held {
   public:
    explicit Held(Guarded& owner) : lock_(owner.mutex_), value_(owner.value_) {}
    T* operator->() { return &value_; }
    T& operator*() { return value_; }

   private:
    std::unique_lock<std::mutex> lock_;
    T& value_;
  };

  Guarded() = default;
  template <class... Args>
  explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  [[nodiscard]] Held Lock() { return Held(*this); }

 private:
  std::mutex mutex_;
  T value_;
};
