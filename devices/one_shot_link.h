#pragma once
// A connection that carries one exchange and closes again (big screens, the centre's
// background sends). Every wait runs the connection's own I/O loop for a bounded time, and a
// stop from another thread ends the loop at once.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"

// Ends a transfer under way from another thread (its owner at shut-down); once stopped,
// every later transfer given it fails at once.
class OneShotLink_Stop {
 public:
  void Stop();
  bool Stopped() const;

  // Used by the transfer: the abort is called once by Stop while attached. False (nothing
  // attached) when already stopped.
  bool Attach(std::function<void()> abort);
  void Detach();

 private:
  mutable std::mutex mu_;
  bool stopped_ = false;
  std::function<void()> abort_;
};

class OneShotLink {
 public:
  explicit OneShotLink(OneShotLink_Stop* stop);
  ~OneShotLink();
  OneShotLink(const OneShotLink&) = delete;
  OneShotLink& operator=(const OneShotLink&) = delete;

  bool Stopped() const { return stop_ && (!attached_ || stop_->Stopped()); }

  bool Open();
  bool Connect(const asio::ip::tcp::endpoint& endpoint, std::chrono::milliseconds wait);
  // The whole buffer, continued after every short write, or false.
  bool WriteAll(const FrameBytes& bytes, std::chrono::milliseconds wait);
  // One read into `into`; the number of bytes, 0 for a closed link, a time-out or a failure.
  std::size_t ReadSome(std::uint8_t* into, std::size_t size, std::chrono::milliseconds wait);
  template <std::size_t N>
  std::size_t ReadOnce(std::array<std::uint8_t, N>& into, std::chrono::milliseconds wait) {
    return ReadSome(into.data(), N, wait);
  }
  // False when stopped.
  bool Pause(std::chrono::milliseconds wait);
  void SetBuffers() { Socket_SetBuffers(socket_); }
  void ShutdownBoth();
  void Close();

 private:
  // Runs the loop until the started operation is done, `wait` passes or a stop. On a
  // time-out or a stop the socket is closed and the aborted operation let finish.
  bool Run(std::chrono::milliseconds wait, const bool& done);
  void Drain();

  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  OneShotLink_Stop* stop_ = nullptr;
  bool attached_ = false;
};
