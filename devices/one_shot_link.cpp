/*
 * Makes asynchronous socket steps blocking, each with a time limit. A step starts its operation
 * and Run drives the io context until the handler sets `done` or the wait ends. OneShotLink_Stop
 * interrupts this through a callback that stops the io context; it must outlive the link attached
 * to it.
 */
#include "devices/one_shot_link.h"

#include <sys/socket.h>

using asio::ip::tcp;

void OneShotLink_Stop::Stop() {
  std::lock_guard lock(mu_);
  stopped_ = true;
  // Called with the lock held, so Detach cannot return while the callback still runs. The callback
  // must not call back into this object.
  if (abort_) abort_();
}

bool OneShotLink_Stop::Stopped() const {
  std::lock_guard lock(mu_);
  return stopped_;
}

bool OneShotLink_Stop::Attach(std::function<void()> abort) {
  std::lock_guard lock(mu_);
  // A stop asked before the link existed would find no callback, so the link is refused instead.
  if (stopped_) return false;
  abort_ = std::move(abort);
  return true;
}

void OneShotLink_Stop::Detach() {
  std::lock_guard lock(mu_);
  abort_ = nullptr;
}

OneShotLink::OneShotLink(OneShotLink_Stop* stop) : stop_(stop) {
  if (stop_) attached_ = stop_->Attach([this] { io_.stop(); });
}

OneShotLink::~OneShotLink() {
  // Detached first, because the callback captures this link. A link that was refused leaves the
  // registered callback alone.
  if (attached_) stop_->Detach();
  Close();
}

bool OneShotLink::Open() {
  asio::error_code ec;
  socket_.open(tcp::v4(), ec);
  return !ec;
}

bool OneShotLink::Connect(const tcp::endpoint& endpoint, std::chrono::milliseconds wait) {
  bool done = false;
  asio::error_code result;
  socket_.async_connect(endpoint, [&](const asio::error_code& e) {
    done = true;
    result = e;
  });
  // Run only tells that the handler ran; `result` tells whether the step succeeded.
  return Run(wait, done) && !result;
}

bool OneShotLink::WriteAll(const FrameBytes& bytes, std::chrono::milliseconds wait) {
  bool done = false;
  asio::error_code result;
  asio::async_write(socket_, asio::buffer(bytes), [&](const asio::error_code& e, std::size_t) {
    done = true;
    result = e;
  });
  return Run(wait, done) && !result;
}

std::size_t OneShotLink::ReadSome(std::uint8_t* into, std::size_t size, std::chrono::milliseconds wait) {
  bool done = false;
  asio::error_code result;
  std::size_t n = 0;
  socket_.async_read_some(asio::buffer(into, size), [&](const asio::error_code& e, std::size_t got) {
    done = true;
    result = e;
    n = got;
  });
  // Timeout, stop, error and the peer's close all read as 0.
  if (!Run(wait, done) || result) return 0;
  return n;
}

bool OneShotLink::Pause(std::chrono::milliseconds wait) {
  if (wait.count() <= 0) return !Stopped();
  bool done = false;
  asio::steady_timer timer(io_, wait);
  timer.async_wait([&](const asio::error_code&) { done = true; });
  // The limit is twice the pause, so the timer fires well before it: 200 ms is waited for under a
  // limit of 400. If Run fails, it closes the socket too.
  const bool ok = Run(wait + wait, done);
  timer.cancel();
  Drain();
  return ok;
}

void OneShotLink::ShutdownBoth() {
  // Ends both directions but keeps the descriptor, which Close releases.
  if (socket_.is_open()) ::shutdown(socket_.native_handle(), SHUT_RDWR);
}

void OneShotLink::Close() {
  asio::error_code ignored;
  socket_.close(ignored);
}

bool OneShotLink::Run(std::chrono::milliseconds wait, const bool& done) {
  // Restart comes before the stop check: the other way round, it could wipe out a stop arriving
  // between the two.
  io_.restart();
  if (!Stopped()) io_.run_for(wait);
  // A step that completed counts even when the stop overtook its handler: the bytes are out,
  // and the next step sees the stop.
  if (!done) {
    io_.restart();
    io_.poll();
  }
  if (done) return true;
  // Closing cancels the pending operation, so a step that timed out ends the connection.
  Close();
  Drain();
  return false;
}

void OneShotLink::Drain() {
  io_.restart();
  if (!Stopped()) io_.run();
}
