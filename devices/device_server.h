#pragma once
// The device server: pads and kiosks connect over TCP; frames are cut on one I/O thread,
// parsed off it, and handed one at a time, in each connection's order, to the receiver on one
// dispatch thread. A connection's closing reaches the receiver on that thread too, after the
// connection's frames still queued have been dropped, so the I/O thread never waits for the
// receiver's locks.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/comm_msg.h"
#include "devices/net_receiver.h"

// Shown by the caller when the server cannot listen: the port, the reason and the error number.
inline constexpr const char* kText_ListenFailed =
    "无法建立socket监听。。。\n端口 %1: %2 (错误 %3)||Cannot listen for the pads on port %1: %2 (error %3)||<其它>";
inline constexpr const char* kText_ListenPortInUse = "端口已被另一个程序占用||another program is using the port||<其它>";
inline constexpr const char* kText_ListenNoPermission = "没有使用这个端口的权限||no permission to use the port||<其它>";
inline constexpr const char* kText_ListenNoAddress = "本机没有这个地址||this computer has no such address||<其它>";
inline constexpr const char* kText_ListenSystemError = "系统错误||a system error||<其它>";
// kText_ListenFailed filled in for the port and the system's error number, bilingual.
std::string DeviceServer_ListenFailedText(int port, int error);
inline constexpr const char* kDeviceServer_AnyAddress = "0.0.0.0";

inline constexpr int kDeviceServer_Backlog = 1000;
// One read takes at most this much from one connection, so every connection gets its turn.
inline constexpr std::size_t kDeviceServer_RecvChunk = 32766;
// Messages of one connection that may wait for dispatch before its reads pause, so a
// flooding device neither starves the others nor grows the queue without bound.
inline constexpr int kDeviceServer_QueuedPerConnection = 64;
// Frames up to this size are parsed on the dispatch thread (a pad's request parses in
// microseconds, the costliest JSON of this size in about 2 ms). Larger ones are parsed on a
// thread of their own, so that they never hold up the pads' messages: the costliest JSON of
// 1 MiB (an array of tiny elements) takes over half a second. A connection's later frames
// follow its large one there, so its order holds.
inline constexpr std::int32_t kDeviceServer_InlineParseBytes = 16 * 1024;
// A large frame whose JSON holds more values than this is refused unparsed: a pad's request
// holds well under a hundred, and the costliest JSON of this many values parses in a few
// milliseconds, where a frame of the largest size could cost the processor half a second and
// its parsed tree 50 times its size.
inline constexpr std::size_t kDeviceServer_MaxJsonValues = 16384;

// At a stop the messages already taken are handled and the replies held for their save go
// out within this; what still waits then is dropped, its devices told by the closing. A save
// takes well under a second even on a loaded machine.
inline constexpr std::chrono::seconds kDeviceServer_DrainWait{5};
// Then each connection is closed once its replies are written, within this at the latest
// (a device that reads nothing holds no one up longer).
inline constexpr std::chrono::seconds kDeviceServer_CloseWait{2};

// What one device, or many, may hold of the server; a setting (SetLimits, before Start) with
// defaults for a playing room.
struct DeviceServer_Limits {
  // The largest frame a device may send; a longer announced length closes the connection.
  // Pads send requests of well under 4 KiB (a board input record with its auction, a line-up,
  // a director's note, a board list text) and kiosks smaller ones; the largest message of the
  // whole pad and kiosk protocol is the kiosk's scorecard reply with its deals, under 100 KB
  // even for a long session. 1 MiB is ten times that and 250 times the largest request.
  std::int32_t frame_bytes = 1 << 20;
  // Bytes one connection may hold in the server: its unfinished frame, its frames waiting to
  // be parsed or dispatched, and its replies waiting to be written, counted together. A pad
  // holds a few KiB, a kiosk one scorecard; 4 MiB also takes a frame of the largest size.
  // A connection that would hold more is closed.
  std::size_t connection_bytes = 4u << 20;
  // The same for every connection together (a reply sent to many connections counts once).
  // When it would be passed, the connection holding the most is closed, so a crowd of
  // hostile clients costs the server at most this; good pads hold a few KiB and are not the
  // ones closed. 256 MiB is 64 connections at their own limit.
  std::size_t total_bytes = 256u << 20;
  // Connections held at once; more are closed as they arrive. Over three times the pads of
  // the largest room (400 tables with four pads each in one room would be 1,600).
  int max_connections = 5000;
  // A connection that has sent nothing is closed this long after its accept, one that has
  // sent data this long after its last data.
  std::chrono::seconds silent_limit{std::chrono::minutes(2)};
  std::chrono::seconds idle_limit{std::chrono::hours(6)};
  // A frame begun and not completed within this closes its connection (a slow drip of bytes
  // holds the server otherwise). A pad's request fits in one or a few TCP segments, so its
  // frame is half received only while its wireless link is down; TCP retransmits with a
  // doubling back-off, so a link back after 50 s delivers about 100 s after the first loss.
  // Two minutes lets every such pad through.
  std::chrono::seconds frame_limit{std::chrono::minutes(2)};
  // A write not finished within this closes its connection: the device reads nothing while
  // its replies wait. A pad's replies fit in the socket buffers, so a pad that pauses never
  // keeps a write open; only a device leaving hundreds of KiB unread does.
  std::chrono::seconds write_limit{std::chrono::minutes(2)};
  // How often the limits above are checked, on a timer of the I/O thread.
  std::chrono::milliseconds sweep_period{1000};
};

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
  // Takes no more connections and no more messages (what devices send from now on is read
  // and dropped), and returns once every message already taken has been handled, its replies
  // queued, or at `until` at the latest. The receiver goes on replying until Stop. The caller
  // must not hold a lock the receiver takes (the match mutex). From the UI thread.
  void Drain(std::chrono::steady_clock::time_point until);
  // Drains (within kDeviceServer_DrainWait) unless drained, then closes every connection once
  // the replies queued for it are written (within kDeviceServer_CloseWait), in order: the
  // device reads its replies, then the end of the stream, never a reset. Tells the receiver
  // each closing not yet told (once, on the dispatch thread, before returning; nothing
  // after), then joins the threads. The caller must not hold a lock the receiver takes (the
  // match mutex). From the UI thread; a second call does nothing.
  void Stop();
  bool IsRunning() const;
  // The peer's address as seen at its accept, until its closing has been told; empty for an
  // unknown connection. Any thread.
  std::string PeerAddress(SocketId socket) const;
  // The port listened on, useful after starting on port 0; 0 when stopped.
  int Port() const;
  // Why the last Start failed, as an errno value (EADDRINUSE: another program listens on
  // the port); 0 after a start that worked. UI thread.
  int StartError() const { return start_error_; }

  // Replaces the steady clock the sweep reads; before Start.
  void SetClock(Clock clock);
  // Before Start; a frame limit above kMsgFrame_MaxBytes counts as that.
  void SetLimits(const DeviceServer_Limits& limits);
  const DeviceServer_Limits& Limits() const { return limits_; }

  // What tests watch, on the I/O thread: after each receive, the bytes the connection then
  // holds; after each sweep (socket 0), the bytes every connection holds together; after a
  // connection is closed and its waiting frames dropped (held 0), before the receiver hears
  // of it on the dispatch thread. Before Start.
  enum class Event { Received, Swept, Closed };
  using Observer = std::function<void(Event, SocketId, std::size_t held)>;
  void SetObserver(Observer observer);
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
  DeviceServer_Limits limits_;
  Observer observer_;
  int start_error_ = 0;
};

// The device-message receiver part of the main match window: owns the running server.
// The window should call DeleteDeviceServer() first in its own destructor, so that no event
// reaches it half destroyed; this destructor is the backstop.
class CTipProcBase_IOCP_bc : public CProcBase_zr {
 public:
  ~CTipProcBase_IOCP_bc() override;
  CIOCPclass2016BC* DeviceServer() const { return server_.get(); }
  // Stops and deletes any server held, then holds this one (may be null). Hold a server
  // before starting it, so that its threads find it here from their first message.
  virtual void SetDeviceServer(std::unique_ptr<CIOCPclass2016BC> server);
  void DeleteDeviceServer() { SetDeviceServer(nullptr); }

 private:
  std::unique_ptr<CIOCPclass2016BC> server_;
};
