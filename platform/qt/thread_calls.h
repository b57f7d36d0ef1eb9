#pragma once
// Calls handed from any thread to the thread a Qt object lives on (the UI thread for a window).
// Qt's queued call would order the hand-over only under Qt's own lock, which the thread
// sanitizer cannot see: a call built on one thread and run on the other reads as a race. Here
// the call crosses under our mutex and Qt carries only an empty queued signal, so what the
// sanitizer reports stays ours to look at.
#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

class QtThreadCalls : public QObject {
  Q_OBJECT

 public:
  // Runs the calls on the thread that makes it.
  explicit QtThreadCalls(QObject* parent = nullptr);
  // Calls not run yet are dropped: one that arrives after the owner has gone never runs.
  ~QtThreadCalls() override;
  QtThreadCalls(const QtThreadCalls&) = delete;
  QtThreadCalls& operator=(const QtThreadCalls&) = delete;

  // Any thread; the calls run one per event, in the order given, as Qt's queued calls do.
  void Post(std::function<void()> call);

 signals:
  void Due();

 private:
  void RunOne();
  std::mutex mutex_;  // leaf lock
  std::deque<std::function<void()>> calls_;
};
