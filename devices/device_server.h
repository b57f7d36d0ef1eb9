#pragma once
// The device server: pads and kiosks connect over TCP; frames are cut on one I/O thread and
// handed, one at a time and in arrival order, to the receiver on one dispatch thread.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/comm_msg.h"
#include "devices/net_receiver.h"

// Shown by the caller when the server cannot listen.
inline constexpr const char* kText_ListenFailed = "无法建立socket监听。。。";
inline constexpr const char* kDeviceServer_AnyAddress = "0.0.0.0";

// A connection that has sent nothing is dropped this long after its accept, one that has
// sent data this long after its last data, and one whose write has not finished this long
// after it started; checked only when a new connection arrives.
inline constexpr std::chrono::minutes kDeviceServer_SilentLimit{2};
inline constexpr std::chrono::hours kDeviceServer_IdleLimit{6};
inline constexpr std::chrono::minutes kDeviceServer_WriteLimit{2};
inline constexpr int kDeviceServer_Backlog = 1000;
inline constexpr std::size_t kDeviceServer_RecvChunk = 32766;
// Messages of one connection that may wait for dispatch before its reads pause, so a
// flooding device neither starves the others nor grows the queue without bound.
inline constexpr int kDeviceServer_QueuedPerConnection = 64;
// Bytes that may wait to be written to one connection. A device that stops reading is closed
// when its replies pass this, so it cannot hold the server's memory until the next sweep.
inline constexpr std::size_t kDeviceServer_OutboundLimit = 64u << 20;

class CIOCPclass2016BC {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  CIOCPclass2016BC();
  ~CIOCPclass2016BC();  // stops
  CIOCPclass2016BC(const CIOCPclass2016BC&) = delete;
  CIOCPclass2016BC& operator=(const CIOCPclass2016BC&) = delete;

  // Listens and starts the I/O and dispatch threads; a running server is stopped first.
  // 1 started, 0 failed (the caller shows kText_ListenFailed). Port 0 takes any free port.
  // From the UI thread.
  [[nodiscard]] int Start(int port, CProcBase_zr* receiver, const std::string& address = kDeviceServer_AnyAddress);
  // Closes the listener and every connection (each reported once to the receiver, on the
  // I/O thread), then joins both threads. The caller must not hold a lock the receiver
  // takes (the match mutex). From the UI thread; a second call does nothing.
  void Stop();
  bool IsRunning() const;
  // The port listened on, useful after starting on port 0; 0 when stopped.
  int Port() const;

  // Replaces the steady clock the idle sweep reads; before Start.
  void SetClock(Clock clock);
  // Replaces kDeviceServer_OutboundLimit (tests use a small one); before Start.
  void SetOutboundLimit(std::size_t bytes);
  // No receiver calls from now on; the receiver is going away.
  void DetachReceiver();

  // Queues the frame of the message for each connection; any thread. Frames to one
  // connection go out whole, in the order queued, one write at a time. Unknown or closed
  // connections are skipped.
  void SendFrame(const std::vector<SocketId>& sockets, const CommMsg_base& msg);
  void SendFrameToSocket(SocketId socket, const CommMsg_base& msg);
  // Closes the connection once every frame queued for it has been written (a kiosk
  // connection after its reply); the receiver hears of it once, like any closing.
  void CloseSocket(SocketId socket);

 private:
  struct Impl;
  std::shared_ptr<Impl> Current() const;
  mutable std::mutex impl_mu_;
  std::shared_ptr<Impl> impl_;
  Clock clock_;
  std::size_t outbound_limit_ = kDeviceServer_OutboundLimit;
};

// The device-message receiver part of the main match window: owns the running server.
// The window should call DeleteDeviceServer() first in its own destructor, so that no event
// reaches it half destroyed; this destructor is the backstop.
class CTipProcBase_IOCP_bc : public CProcBase_zr {
 public:
  ~CTipProcBase_IOCP_bc() override;
  CIOCPclass2016BC* DeviceServer() const { return server_.get(); }
  // Stops and deletes any server held, then holds this one (may be null).
  void SetDeviceServer(std::unique_ptr<CIOCPclass2016BC> server);
  void DeleteDeviceServer() { SetDeviceServer(nullptr); }

 private:
  std::unique_ptr<CIOCPclass2016BC> server_;
};
