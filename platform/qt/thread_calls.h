#pragma once
// Calls handed from any thread to the thread a Qt object lives on (the UI thread for a window).
// Qt's queued call would order the hand-over only under Qt's own lock, which the thread
// sanitizer cannot see: a call built on one thread and run on the other reads as a race. Here
// the call crosses under our mutex and Qt carries only an empty queued signal, so what the
// sanitizer reports stays ours to look at.
//
// A thread never posts through the owner: it posts through a `Handle`, which shares the queue
// with the owner and nothing else. The owner's going closes the queue under the queue's own
// mutex, so a call handed over after that is dropped whatever the thread still holds, and a
// call queued before it never runs: no order of members or joins keeps this safe.
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QtThreadCalls_Wake;

class QtThreadCalls {
  struct Queue;

 public:
  // What a thread keeps to hand calls over; copyable, and safe to use after the owner has gone.
  class Handle {
   public:
    Handle() = default;
    // Any thread; the calls run one per event, in the order given, as Qt's queued calls do.
    // False (the call dropped) once the owner has gone.
    bool Post(std::function<void()> call) const;

   private:
    friend class QtThreadCalls;
    explicit Handle(std::weak_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::weak_ptr<Queue> queue_;
  };

  // Runs the calls on the thread that makes it.
  QtThreadCalls();
  // Closes the queue: calls not run yet are dropped, and one handed over later never runs.
  ~QtThreadCalls();
  QtThreadCalls(const QtThreadCalls&) = delete;
  QtThreadCalls& operator=(const QtThreadCalls&) = delete;

  Handle Poster() const { return Handle(queue_); }

 private:
  std::shared_ptr<Queue> queue_;
  std::unique_ptr<QtThreadCalls_Wake> wake_;
};

// The queue's Qt side: an empty queued signal to itself wakes the owner's thread for one call.
class QtThreadCalls_Wake : public QObject {
  Q_OBJECT

 signals:
  void Due();
};
