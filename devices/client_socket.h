#pragma once
// A TCP client link that stays open: blocking socket, frames received on a joinable thread
// of its own and handed to a receiver (the centre and relay links use it).
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "devices/comm_msg.h"
#include "devices/net_receiver.h"

inline constexpr int kClientSocket_ConnectTimeoutMs = 5000;
inline constexpr std::size_t kClientSocket_RecvChunk = 32764;
// How long a link may stay silent while its owner awaits an answer or a frame is begun.
inline constexpr int kClientSocket_AnswerWaitMs = 30000;

class CHwSocket_json {
 public:
  explicit CHwSocket_json(CProcBase_zr* receiver);
  // Closes as Close() does. May run on the link's own receive thread (a receiver deleting the
  // link from inside OnCenterMessage or OnCenterSocketClosed): the link then reports nothing
  // more, its thread ends as soon as the report returns and is joined later (see
  // JoinRetiredThreads).
  virtual ~CHwSocket_json();
  CHwSocket_json(const CHwSocket_json&) = delete;
  CHwSocket_json& operator=(const CHwSocket_json&) = delete;

  // A dotted IPv4 address is used as it is, any other text is looked up (a failed look-up
  // gives 0 with LastError() EINVAL). 1 connected, 0 failed or timed out. Closes a link
  // that was open; from inside a report of this link it fails (its thread is still running).
  // A set `abort` ends the wait for the connection within 100 ms (0, as a time-out).
  [[nodiscard]] int ConnectTo(const std::string& host, int port, int timeout_ms = kClientSocket_ConnectTimeoutMs,
                              const std::atomic<bool>* abort = nullptr);
  // ConnectTo, then the receive thread; 1/0.
  [[nodiscard]] int ConnectAndStartRecv(const std::string& host, int port,
                          int timeout_ms = kClientSocket_ConnectTimeoutMs,
                          const std::atomic<bool>* abort = nullptr);
  // Sends one message as a frame from the caller's thread; false when there is no link or
  // the write failed (a broken link shows up on the receive thread).
  [[nodiscard]] bool SendMsg(const CommMsg_base& msg);
  // Shuts the link down, wakes and joins the receive thread (no closing report), closes the
  // socket. Nothing when there is no link. Safe from any thread, also the receive thread.
  void Close();

  // The read deadline: while an answer is awaited (AwaitAnswer) or a frame is begun, a silence
  // of `ms` ends the link, reported first as ClientLink_Fault::Silent or ::Stalled. 0: none.
  void SetReadDeadline(int ms);
  // An answer is awaited from now; any whole frame received ends the wait (the receiver may
  // await again from inside its report).
  void AwaitAnswer();

  // The link's number given to the receiver; 0 when there is no link.
  SocketId Socket() const;
  // A null receiver hears nothing more (the owner clearing the handler).
  void SetReceiver(CProcBase_zr* receiver);
  int LastError() const { return last_error_; }

  // Joins the receive threads of links deleted from inside their own reports, waiting up to
  // `wait` for those still running; true when none is left. Each new link joins the ones that
  // have ended, and the rest are joined at exit, so only a shutdown or a test needs to call it.
  static bool JoinRetiredThreads(std::chrono::milliseconds wait);

 private:
  struct Impl;
  // Both run on the receive thread and use only the shared state, which the thread keeps
  // alive: the receiver may delete this object during any report.
  static void ReceiveThread(const std::shared_ptr<Impl>& shared);
  // Hands every whole frame on, and each that does not read to the fault report; false
  // (reported) when the stream announces an impossible length.
  static bool TakeFrames(Impl& d, int ignored);
  static void Report(Impl& d, ClientLink_Fault fault);

  std::shared_ptr<Impl> impl_;
  int last_error_ = 0;
};
