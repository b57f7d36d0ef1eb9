#include "devices/device_server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <optional>
#include <system_error>
#include <unordered_map>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/text_bilingual.h"
#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/server_log.h"

using asio::ip::tcp;
using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

// A built frame queued for one or more connections; `holders` (I/O thread only) counts the
// connections still holding it, so the server's total counts it once.
struct OutFrame {
  FrameBytes bytes;
  int holders = 0;
};
using OutFramePtr = std::shared_ptr<OutFrame>;

struct Connection {
  Connection(SocketId id_, tcp::socket s) : id(id_), socket(std::move(s)) {}
  SocketId id;
  tcp::socket socket;
  MsgRecvBuffer recv;
  std::deque<OutFramePtr> outbound;
  std::size_t outbound_bytes = 0;
  std::size_t queued_bytes = 0;  // its frames waiting to be parsed or dispatched
  std::size_t recv_counted = 0;  // the receive buffer's memory as last counted
  int queued = 0;
  bool writing = false;
  bool closed = false;
  bool close_after_send = false;
  bool has_data = false;
  bool read_paused = false;      // too many waiting: no reads until they are taken
  SteadyTime accepted_at{};
  SteadyTime last_data_at{};
  SteadyTime write_started_at{};
  SteadyTime frame_started_at{};  // of the frame at the front of the receive buffer

  std::size_t Held() const { return recv_counted + queued_bytes + outbound_bytes; }
};
using ConnPtr = std::shared_ptr<Connection>;

// Bytes sent on the socket that the device has not acknowledged yet (still to send, or on
// their way).
int UnacknowledgedBytes(tcp::socket& socket) {
  int bytes = 0;
  return ::ioctl(socket.native_handle(), SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

// How a connection is closed: at once (an error, a limit, a hostile device), or in order after
// its replies, so that the device reads them and then the end of the stream.
enum class Closing { Abort, Orderly };

struct QueuedFrame {
  SocketId socket = 0;
  std::size_t bytes = 0;   // the frame's size, given back to its connection's budget
  FrameBytes frame;        // until parsed
  CommMsg_base msg;
  bool parsed = false;     // by the parse thread
  bool closing = false;    // not a frame: the connection's closing, told after its frames
};

}  // namespace

// Everything of one start. The connection map, every Connection and the byte counts belong
// to the I/O thread; other threads reach them only by posting to it.
struct CIOCPclass2016BC::Impl {
  Impl(CProcBase_zr* r, Clock c, const DeviceServer_Limits& l, Observer o)
      : receiver(r), clock(std::move(c)), limits(l), observer(std::move(o)) {}

  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor{io};
  asio::steady_timer retry{io};
  asio::steady_timer sweep_timer{io};
  asio::steady_timer stop_timer{io};  // ends the wait for replies at a stop
  std::chrono::steady_clock::time_point stop_until{};  // I/O thread, once stopping
  // Sockets closed in order whose replies the device has not all acknowledged: closed now, any
  // byte the device sends next would be answered with a reset that throws the rest away, so
  // they stay open (unread) until it has, or their time is up. I/O thread.
  struct Lingering {
    tcp::socket socket;
    std::chrono::steady_clock::time_point until;
  };
  std::vector<Lingering> lingering;
  asio::steady_timer linger_timer{io};
  bool stopping = false;  // I/O thread
  bool draining = false;  // I/O thread: no more connections or messages taken
  std::unordered_map<SocketId, ConnPtr> conns;
  std::size_t total_held = 0;  // every connection's Held(), a shared reply once
  // One read buffer for all connections: a read is made only once its socket is readable.
  std::array<std::uint8_t, kDeviceServer_RecvChunk> read_buf{};
  std::atomic<CProcBase_zr*> receiver;
  Clock clock;
  DeviceServer_Limits limits;
  Observer observer;
  int port = 0;
  std::thread io_thread;
  std::thread dispatch_thread;
  std::thread parse_thread;

  // Under queue_mu: frames to dispatch (small ones still unparsed), large frames to parse,
  // how many frames each connection has in the parse thread's hands (its later frames follow
  // them there), and how many parsed large messages wait for dispatch (at most one, so their
  // parsed trees never pile up).
  std::mutex queue_mu;
  std::condition_variable queue_cv;
  std::condition_variable parse_cv;
  std::deque<QueuedFrame> queue;
  std::deque<QueuedFrame> parse_queue;
  std::unordered_map<SocketId, int> parsing;
  int parsed_waiting = 0;
  // Large messages after dispatch: the parse thread frees them, since freeing a large tree
  // costs milliseconds that the dispatch thread owes the pads.
  std::vector<CommMsg_base> to_free;
  bool stop = false;
  // A drain has begun on the I/O thread, and the dispatch thread is handling a frame or a
  // closing; idle_cv tells a change of either, or of the queues, to the drain's caller.
  bool drain_begun = false;
  bool dispatching = false;
  std::condition_variable idle_cv;
  // Peer address of each open connection, kept from its accept until its closing is told.
  std::mutex peers_mu;
  std::unordered_map<SocketId, std::string> peers;

  void DoAccept();
  void OnAccepted(tcp::socket socket);
  void DoRead(const ConnPtr& c);
  void OnReceived(const ConnPtr& c, std::size_t n);
  // Cuts the whole frames held and queues them, up to the connection's share; false when
  // reading must wait (share used up) or the connection was closed.
  bool CutAndQueue(const ConnPtr& c);
  void OnDispatched(SocketId id, std::size_t bytes);
  // Room for `more` bytes of the connection (`more_total` of them new to the server's total);
  // closes whoever must go, and false when that is the connection itself.
  bool Admit(const ConnPtr& c, std::size_t more, std::size_t more_total);
  // Counts the receive buffer's memory as it now is.
  void RecountRecv(const ConnPtr& c);
  void Enqueue(const std::vector<SocketId>& ids, const OutFramePtr& frame);
  void StartWrite(const ConnPtr& c);
  void ReleaseFront(const ConnPtr& c);
  void RequestClose(SocketId id);
  void CloseConnection(const ConnPtr& c, Closing how = Closing::Abort);
  void CloseAll(Closing how);
  // Reads and drops what the device sent and nobody read: closing over unread bytes resets
  // the connection, which throws away the replies still on their way to the device.
  void DiscardUnread(tcp::socket& socket);
  // Closes the socket once the device has acknowledged what was sent, at `until` at the latest.
  void CloseWhenAcknowledged(tcp::socket socket, std::chrono::steady_clock::time_point until);
  void CheckLingering();
  // I/O thread: the listener closed, and what devices send from now on dropped.
  void BeginDrain();
  // Under queue_mu: every message taken before the drain has been handled.
  bool DrainDone() const;
  // I/O thread, stopping: each connection closed in order after its replies, at `until` at
  // the latest.
  void CloseAfterReplies(std::chrono::steady_clock::time_point until);
  void ArmSweep();
  void Sweep();
  void Notify(Event event, SocketId id, std::size_t held);
  void RunIo();
  void RunDispatch();
  void RunParse();
  void TellClosed(SocketId id);
};

void CIOCPclass2016BC::Impl::DoAccept() {
  acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (!acceptor.is_open()) return;
    if (!ec) {
      OnAccepted(std::move(socket));
      DoAccept();
      return;
    }
    if (ec == asio::error::operation_aborted) return;
    // Out of descriptors or the like: try again shortly rather than spin.
    ServerLog(" AcceptEx() failed :" + std::to_string(ec.value()));
    retry.expires_after(std::chrono::milliseconds(10));
    retry.async_wait([this](const asio::error_code& wait_ec) {
      if (!wait_ec && acceptor.is_open()) DoAccept();
    });
  });
}

void CIOCPclass2016BC::Impl::OnAccepted(tcp::socket socket) {
  asio::error_code ignored;
  if (conns.size() >= static_cast<std::size_t>(std::max(0, limits.max_connections))) {
    ServerLog("too many connections (" + std::to_string(conns.size()) + "), refusing one");
    socket.close(ignored);
    return;
  }
  auto c = std::make_shared<Connection>(Net_NewSocketId(), std::move(socket));
  c->accepted_at = clock();
  Socket_SetBuffers(c->socket);
  c->socket.set_option(tcp::no_delay(true), ignored);
  c->socket.non_blocking(true, ignored);
  const tcp::endpoint peer = c->socket.remote_endpoint(ignored);
  {
    std::lock_guard lock(peers_mu);
    peers[c->id] = ignored ? std::string("?") : peer.address().to_string();
  }
  ServerLog("收到一个连接,在本地地址:" + std::to_string(c->id));
  conns.emplace(c->id, c);
  DoRead(c);
}

void CIOCPclass2016BC::Impl::DoRead(const ConnPtr& c) {
  c->socket.async_wait(tcp::socket::wait_read, [this, c](const asio::error_code& ec) {
    if (c->closed) return;
    if (ec) {
      CloseConnection(c);
      return;
    }
    asio::error_code read_ec;
    const std::size_t n = c->socket.read_some(asio::buffer(read_buf), read_ec);
    if (read_ec == asio::error::would_block || read_ec == asio::error::try_again) {
      DoRead(c);
      return;
    }
    if (read_ec || n == 0) {
      CloseConnection(c);
      return;
    }
    OnReceived(c, n);
  });
}

void CIOCPclass2016BC::Impl::OnReceived(const ConnPtr& c, std::size_t n) {
  const SteadyTime now = clock();
  c->last_data_at = now;
  c->has_data = true;
  // A kiosk that has had its answer, or any device once the server drains: nothing more is
  // taken, but it is read, so that the closing is not a reset.
  if (c->close_after_send || draining) {
    DoRead(c);
    return;
  }
  const std::size_t held = static_cast<std::size_t>(c->recv.Length());
  const std::size_t room = c->recv.Capacity();
  const std::size_t growth = held + n > room ? held + n - room : 0;
  if (!Admit(c, growth, growth)) return;
  if (held == 0) c->frame_started_at = now;
  AppendReceived(c->recv, read_buf.data(), static_cast<std::int32_t>(n));
  RecountRecv(c);
  const bool more = CutAndQueue(c);
  if (c->closed) return;
  Notify(Event::Received, c->id, c->Held());
  if (more) DoRead(c);
}

bool CIOCPclass2016BC::Impl::CutAndQueue(const ConnPtr& c) {
  std::vector<FrameBytes> frames;
  const CutFrames_Result cut =
      CutFrames(c->recv, limits.frame_bytes,
                static_cast<std::size_t>(std::max(0, kDeviceServer_QueuedPerConnection - c->queued)), frames);
  if (cut.taken > 0) {
    c->frame_started_at = clock();  // the next frame begins now
    RecountRecv(c);
  }
  if (!frames.empty()) {
    bool to_dispatch = false, to_parse = false;
    {
      std::lock_guard lock(queue_mu);
      auto in_parse = parsing.find(c->id);
      for (auto& f : frames) {
        QueuedFrame q;
        q.socket = c->id;
        q.bytes = f.size();
        q.frame = std::move(f);
        ++c->queued;
        c->queued_bytes += q.bytes;
        total_held += q.bytes;
        if (q.bytes > static_cast<std::size_t>(kDeviceServer_InlineParseBytes) || in_parse != parsing.end()) {
          if (in_parse == parsing.end()) in_parse = parsing.emplace(c->id, 0).first;
          ++in_parse->second;
          parse_queue.push_back(std::move(q));
          to_parse = true;
        } else {
          queue.push_back(std::move(q));
          to_dispatch = true;
        }
      }
    }
    if (to_dispatch) queue_cv.notify_one();
    if (to_parse) parse_cv.notify_one();
  }
  if (cut.refused > 0)
    ServerLog("refused frames: " + std::to_string(cut.refused) + " socket " + std::to_string(c->id) +
              (cut.emptied ? " (buffer emptied)" : ""));
  if (RecvBuffer_CannotComplete(c->recv, limits.frame_bytes)) {
    ServerLog("impossible frame length, closing socket " + std::to_string(c->id));
    CloseConnection(c);
    return false;
  }
  // An unfinished frame is given its whole room now and counted so: a frame that can never
  // fit the connection's budget is refused as soon as it is announced.
  const std::int32_t announced = RecvBuffer_FirstLength(c->recv);
  if (announced > c->recv.Length()) {
    if (c->queued_bytes + c->outbound_bytes + static_cast<std::size_t>(announced) > limits.connection_bytes) {
      ServerLog("frame of " + std::to_string(announced) + " bytes passes the buffer budget, closing socket " +
                std::to_string(c->id));
      CloseConnection(c);
      return false;
    }
    if (c->recv.Capacity() < static_cast<std::size_t>(announced)) {
      c->recv.Reserve(static_cast<std::size_t>(announced));
      RecountRecv(c);
    }
  }
  // The buffer may have grown by more than it received: its memory is what counts.
  if (!Admit(c, 0, 0)) return false;
  if (c->queued >= kDeviceServer_QueuedPerConnection) {
    c->read_paused = true;  // a flooding device waits; the others keep their turn
    return false;
  }
  return true;
}

void CIOCPclass2016BC::Impl::OnDispatched(SocketId id, std::size_t bytes) {
  auto it = conns.find(id);
  if (it == conns.end()) return;  // closed: its bytes left the count then
  const ConnPtr c = it->second;
  --c->queued;
  c->queued_bytes -= bytes;
  total_held -= bytes;
  if (c->read_paused && c->queued <= kDeviceServer_QueuedPerConnection / 2) {
    c->read_paused = false;
    c->frame_started_at = clock();  // the wait was ours, not the device's
    if (CutAndQueue(c)) DoRead(c);  // frames already held go first
  }
}

bool CIOCPclass2016BC::Impl::Admit(const ConnPtr& c, std::size_t more, std::size_t more_total) {
  if (c->Held() + more > limits.connection_bytes) {
    ServerLog("buffer budget passed (" + std::to_string(c->Held()) + " + " + std::to_string(more) +
              " bytes), closing socket " + std::to_string(c->id));
    CloseConnection(c);
    return false;
  }
  while (total_held + more_total > limits.total_bytes) {
    ConnPtr largest;
    for (auto& [id, other] : conns)
      if (!largest || other->Held() > largest->Held()) largest = other;
    if (!largest || largest->Held() == 0) break;
    ServerLog("server buffer budget used up, closing socket " + std::to_string(largest->id) + " holding " +
              std::to_string(largest->Held()) + " bytes");
    CloseConnection(largest);
    if (largest == c) return false;
  }
  return true;
}

void CIOCPclass2016BC::Impl::RecountRecv(const ConnPtr& c) {
  const std::size_t now_held = c->recv.Capacity();
  total_held = total_held - c->recv_counted + now_held;
  c->recv_counted = now_held;
}

void CIOCPclass2016BC::Impl::Enqueue(const std::vector<SocketId>& ids, const OutFramePtr& frame) {
  const std::size_t size = frame->bytes.size();
  for (SocketId id : ids) {
    auto it = conns.find(id);
    if (it == conns.end()) continue;
    const ConnPtr c = it->second;  // a copy: closing erases the map's
    if (c->closed) continue;
    if (!Admit(c, size, frame->holders == 0 ? size : 0)) continue;
    if (frame->holders++ == 0) total_held += size;
    c->outbound_bytes += size;
    c->outbound.push_back(frame);
    if (!c->writing) StartWrite(c);
  }
}

void CIOCPclass2016BC::Impl::StartWrite(const ConnPtr& c) {
  c->writing = true;
  c->write_started_at = clock();
  const FrameBytes& bytes = c->outbound.front()->bytes;
  asio::async_write(c->socket, asio::buffer(bytes), [this, c](const asio::error_code& ec, std::size_t) {
    c->writing = false;
    if (c->closed) return;
    if (ec) {
      ServerLog("WSASend ERROR:" + std::to_string(ec.value()) + "\n" + std::string(99, '*'));
      CloseConnection(c);
      return;
    }
    ReleaseFront(c);
    if (!c->outbound.empty())
      StartWrite(c);
    else if (c->close_after_send)
      CloseConnection(c, Closing::Orderly);
  });
}

void CIOCPclass2016BC::Impl::ReleaseFront(const ConnPtr& c) {
  OutFrame& f = *c->outbound.front();
  c->outbound_bytes -= f.bytes.size();
  if (--f.holders == 0) total_held -= f.bytes.size();
  c->outbound.pop_front();
}

void CIOCPclass2016BC::Impl::RequestClose(SocketId id) {
  auto it = conns.find(id);
  if (it == conns.end()) return;
  ConnPtr c = it->second;
  if (!c->writing && c->outbound.empty())
    CloseConnection(c, Closing::Orderly);
  else
    c->close_after_send = true;
}

void CIOCPclass2016BC::Impl::DiscardUnread(tcp::socket& socket) {
  // Bounded: a device that never stops sending is reset after all.
  asio::error_code ec;
  for (std::size_t taken = 0; taken < 4 * read_buf.size();) {
    const std::size_t n = socket.read_some(asio::buffer(read_buf), ec);
    if (ec || n == 0) return;
    taken += n;
  }
}

void CIOCPclass2016BC::Impl::CloseWhenAcknowledged(tcp::socket socket, std::chrono::steady_clock::time_point until) {
  asio::error_code ignored;
  if (UnacknowledgedBytes(socket) == 0 || std::chrono::steady_clock::now() >= until) {
    DiscardUnread(socket);
    socket.close(ignored);
    return;
  }
  lingering.push_back({std::move(socket), until});
  if (lingering.size() == 1) CheckLingering();
}

void CIOCPclass2016BC::Impl::CheckLingering() {
  linger_timer.expires_after(std::chrono::milliseconds(5));
  linger_timer.async_wait([this](const asio::error_code& ec) {
    if (ec) return;
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(lingering, [&](Lingering& l) {
      if (UnacknowledgedBytes(l.socket) > 0 && now < l.until) return false;
      asio::error_code ignored;
      DiscardUnread(l.socket);
      l.socket.close(ignored);
      return true;
    });
    if (!lingering.empty()) CheckLingering();
  });
}

void CIOCPclass2016BC::Impl::CloseConnection(const ConnPtr& c, Closing how) {
  if (c->closed) return;
  c->closed = true;
  asio::error_code ignored;
  if (how == Closing::Orderly) {
    DiscardUnread(c->socket);
    c->socket.shutdown(tcp::socket::shutdown_send, ignored);  // the end of the stream follows the replies
    const auto now = std::chrono::steady_clock::now();
    CloseWhenAcknowledged(std::move(c->socket), stopping ? stop_until : now + kDeviceServer_CloseWait);
  } else {
    c->socket.shutdown(tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
  }
  while (!c->outbound.empty()) ReleaseFront(c);
  total_held -= c->recv_counted + c->queued_bytes;
  c->recv_counted = 0;
  c->queued_bytes = 0;
  c->recv.Clear();
  conns.erase(c->id);
  {
    std::lock_guard lock(queue_mu);
    std::erase_if(queue, [&](const QueuedFrame& f) {
      if (f.socket != c->id) return false;
      if (f.parsed) --parsed_waiting;
      return true;
    });
    std::erase_if(parse_queue, [&](const QueuedFrame& f) { return f.socket == c->id; });
    parsing.erase(c->id);
    // The receiver hears of it on the dispatch thread, after the connection's last message:
    // this thread never waits for the match mutex that the receiver takes.
    QueuedFrame closing;
    closing.socket = c->id;
    closing.closing = true;
    queue.push_back(std::move(closing));
  }
  parse_cv.notify_one();
  queue_cv.notify_one();
  idle_cv.notify_all();
  Notify(Event::Closed, c->id, 0);
  if (stopping && conns.empty()) stop_timer.cancel();  // the I/O thread may end
}

void CIOCPclass2016BC::Impl::CloseAll(Closing how) {
  std::vector<ConnPtr> all;
  all.reserve(conns.size());
  for (auto& [id, c] : conns) all.push_back(c);
  for (auto& c : all) CloseConnection(c, how);
}

void CIOCPclass2016BC::Impl::BeginDrain() {
  if (!draining) {
    draining = true;
    asio::error_code ignored;
    retry.cancel();
    // Connections the system has completed and the server not yet taken would be reset with
    // the listener: they are taken now, to end in order like the others.
    acceptor.non_blocking(true, ignored);
    for (asio::error_code ec; acceptor.is_open();) {
      tcp::socket socket(io);
      acceptor.accept(socket, ec);
      if (ec) break;
      OnAccepted(std::move(socket));
    }
    acceptor.close(ignored);
    // A device whose reads were paused is read again, only to drop what it sends.
    for (auto& [id, c] : conns) {
      if (!c->read_paused) continue;
      c->read_paused = false;
      DoRead(c);
    }
  }
  {
    std::lock_guard lock(queue_mu);
    drain_begun = true;
  }
  idle_cv.notify_all();
}

bool CIOCPclass2016BC::Impl::DrainDone() const {
  if (!drain_begun || dispatching || !parse_queue.empty() || !parsing.empty()) return false;
  return std::all_of(queue.begin(), queue.end(), [](const QueuedFrame& f) { return f.closing; });
}

void CIOCPclass2016BC::Impl::CloseAfterReplies(std::chrono::steady_clock::time_point until) {
  std::vector<SocketId> ids;
  ids.reserve(conns.size());
  for (auto& [id, c] : conns) ids.push_back(id);
  for (SocketId id : ids) RequestClose(id);
  if (conns.empty()) return;
  stop_timer.expires_at(until);
  stop_timer.async_wait([this](const asio::error_code& ec) {
    if (ec) return;
    ServerLog("replies not written in time at the stop, closing " + std::to_string(conns.size()) + " sockets");
    CloseAll(Closing::Orderly);
  });
}

void CIOCPclass2016BC::Impl::ArmSweep() {
  if (stopping) return;
  sweep_timer.expires_after(limits.sweep_period);
  sweep_timer.async_wait([this](const asio::error_code& ec) {
    if (ec || stopping) return;
    Sweep();
    Notify(Event::Swept, 0, total_held);
    ArmSweep();
  });
}

void CIOCPclass2016BC::Impl::Sweep() {
  const SteadyTime now = clock();
  std::vector<std::pair<ConnPtr, const char*>> stale;
  for (auto& [id, c] : conns) {
    const char* why = nullptr;
    if (!c->has_data && now - c->accepted_at > limits.silent_limit)
      why = "nothing received";
    else if (c->has_data && now - c->last_data_at > limits.idle_limit)
      why = "idle";
    else if (!c->read_paused && !c->close_after_send && c->recv.Length() > 0 &&
             now - c->frame_started_at > limits.frame_limit)
      why = "frame not completed in time";
    else if (c->writing && now - c->write_started_at > limits.write_limit)
      why = "replies not read";
    if (why) stale.emplace_back(c, why);
  }
  for (auto& [c, why] : stale) {
    ServerLog(std::string(why) + ", closing socket " + std::to_string(c->id));
    CloseConnection(c);
  }
}

void CIOCPclass2016BC::Impl::Notify(Event event, SocketId id, std::size_t held) {
  if (!observer) return;
  try {
    observer(event, id, held);
  } catch (...) {
  }
}

void CIOCPclass2016BC::Impl::RunIo() {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception& e) {
      ServerLog(std::string("I/O thread: ") + e.what());
    }
  }
}

void CIOCPclass2016BC::Impl::TellClosed(SocketId id) {
  if (CProcBase_zr* r = receiver.load()) {
    try {
      r->OnDeviceSocketClosed(id);
    } catch (const std::exception& e) {
      ServerLog(std::string("closing handler failed: ") + e.what());
    } catch (...) {
      ServerLog("closing handler failed");
    }
  }
  std::lock_guard lock(peers_mu);
  peers.erase(id);
}

void CIOCPclass2016BC::Impl::RunDispatch() {
  for (;;) {
    QueuedFrame f;
    {
      std::unique_lock lock(queue_mu);
      if (dispatching) {
        dispatching = false;
        idle_cv.notify_all();
      }
      queue_cv.wait(lock, [this] { return stop || !queue.empty(); });
      if (queue.empty()) return;  // stopped, every closing told
      f = std::move(queue.front());
      queue.pop_front();
      if (f.parsed) --parsed_waiting;
      // Once stopping, only the closings are still told (every connection is closed by then).
      if (stop && !f.closing) continue;
      dispatching = true;
    }
    if (f.closing) {
      TellClosed(f.socket);
      continue;
    }
    if (f.parsed) parse_cv.notify_one();
    asio::post(io, [this, id = f.socket, bytes = f.bytes] { OnDispatched(id, bytes); });
    if (!f.parsed && !ParseFrame(f.frame, f.msg)) {
      ServerLog("refused frames: 1 socket " + std::to_string(f.socket));
      continue;
    }
    if (f.msg.MsgID() < 1) continue;  // no id: never dispatched
    CProcBase_zr* r = receiver.load();
    if (!r) continue;
    try {
      r->OnDeviceMessage(f.socket, f.msg);
    } catch (const std::exception& e) {
      ServerLog(std::string("message handler failed: ") + e.what());
    } catch (...) {
      ServerLog("message handler failed");
    }
    if (f.parsed) {
      {
        std::lock_guard lock(queue_mu);
        to_free.push_back(std::move(f.msg));
      }
      parse_cv.notify_one();
    }
  }
}

void CIOCPclass2016BC::Impl::RunParse() {
  // Large frames are never a pad's: they take only the processor time the pads leave.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  for (;;) {
    QueuedFrame f;
    std::vector<CommMsg_base> done;
    {
      std::unique_lock lock(queue_mu);
      parse_cv.wait(lock, [this] { return stop || !to_free.empty() || (!parse_queue.empty() && parsed_waiting == 0); });
      if (stop) return;
      done.swap(to_free);
      if (parse_queue.empty() || parsed_waiting > 0) continue;  // freed outside the lock
      f = std::move(parse_queue.front());
      parse_queue.pop_front();
    }
    done.clear();
    const bool small_tree = FrameText_ValuesWithin(f.frame, kDeviceServer_MaxJsonValues);
    if (!small_tree) ServerLog("frame of too many values refused, socket " + std::to_string(f.socket));
    const bool ok = small_tree && ParseFrame(f.frame, f.msg) && f.msg.MsgID() >= 1;
    f.frame = FrameBytes{};
    bool handed_on = false;
    {
      std::lock_guard lock(queue_mu);
      auto it = parsing.find(f.socket);
      if (it != parsing.end()) {  // else closed meanwhile
        if (--it->second == 0) parsing.erase(it);
        if (ok) {
          f.parsed = true;
          ++parsed_waiting;
          queue.push_back(std::move(f));
          handed_on = true;
        }
      }
    }
    idle_cv.notify_all();
    if (handed_on) {
      queue_cv.notify_one();
      continue;
    }
    asio::post(io, [this, id = f.socket, bytes = f.bytes] { OnDispatched(id, bytes); });
  }
}

CIOCPclass2016BC::CIOCPclass2016BC() : clock_([] { return std::chrono::steady_clock::now(); }) {}

CIOCPclass2016BC::~CIOCPclass2016BC() { Stop(); }

std::shared_ptr<CIOCPclass2016BC::Impl> CIOCPclass2016BC::Current() const {
  std::lock_guard lock(impl_mu_);
  return impl_;
}

std::string DeviceServer_ListenFailedText(int port, int error) {
  const char* reason = error == EADDRINUSE      ? kText_ListenPortInUse
                       : error == EACCES        ? kText_ListenNoPermission
                       : error == EADDRNOTAVAIL ? kText_ListenNoAddress
                                                : kText_ListenSystemError;
  auto half = [&](int language) {
    return Text_Fill(kText_ListenFailed, language,
                     {std::to_string(port), Text_SelectLanguage(reason, language), std::to_string(error)});
  };
  return Text_Bilingual(half(Lang_Chinese), half(Lang_English));
}

int CIOCPclass2016BC::Start(int port, CProcBase_zr* receiver, const std::string& address) {
  Stop();
  Net_IgnoreSigPipe();
  auto impl = std::make_shared<Impl>(receiver, clock_, limits_, observer_);
  asio::error_code ec;
  const asio::ip::address ip = asio::ip::make_address(address, ec);
  start_error_ = 0;
  if (ec || port < 0 || port > 65535) {
    start_error_ = ec ? ec.value() : EINVAL;
    ServerLog(" bind() failed:" + std::to_string(start_error_));
    return 0;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  impl->acceptor.open(endpoint.protocol(), ec);
  if (ec) {
    start_error_ = ec.value();
    ServerLog(" WSASocket() failed" + std::to_string(ec.value()));
    return 0;
  }
  impl->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  impl->acceptor.bind(endpoint, ec);
  if (ec) {
    start_error_ = ec.value();
    ServerLog(" bind() failed:" + std::to_string(ec.value()));
    return 0;
  }
  impl->acceptor.listen(kDeviceServer_Backlog, ec);
  if (ec) {
    start_error_ = ec.value();
    ServerLog(" listen() failed: " + std::to_string(ec.value()));
    return 0;
  }
  impl->port = impl->acceptor.local_endpoint(ec).port();
  ServerLog("在端口" + std::to_string(impl->port) + "建立了监听服务!");
  impl->work.emplace(asio::make_work_guard(impl->io));
  impl->DoAccept();
  impl->ArmSweep();
  try {
    impl->io_thread = std::thread([raw = impl.get()] { raw->RunIo(); });
    impl->dispatch_thread = std::thread([raw = impl.get()] { raw->RunDispatch(); });
    impl->parse_thread = std::thread([raw = impl.get()] { raw->RunParse(); });
  } catch (const std::system_error& e) {
    ServerLog(std::string("CreateThread() m_hProcThreadArray failed: ") + e.what());
    {
      std::lock_guard lock(impl->queue_mu);
      impl->stop = true;
    }
    impl->queue_cv.notify_all();
    impl->parse_cv.notify_all();
    if (impl->dispatch_thread.joinable()) impl->dispatch_thread.join();
    impl->io.stop();
    if (impl->io_thread.joinable()) impl->io_thread.join();
    return 0;
  }
  std::lock_guard lock(impl_mu_);
  impl_ = std::move(impl);
  return 1;
}

namespace {

// The server's own threads would wait for themselves.
bool OnServerThread(const std::thread& io, const std::thread& dispatch, const std::thread& parse, const char* call) {
  const auto self = std::this_thread::get_id();
  if (self != io.get_id() && self != dispatch.get_id() && self != parse.get_id()) return false;
  ServerLog(std::string(call) + " called from a server thread; ignored");
  return true;
}

}  // namespace

void CIOCPclass2016BC::Drain(std::chrono::steady_clock::time_point until) {
  std::shared_ptr<Impl> impl = Current();
  if (!impl || OnServerThread(impl->io_thread, impl->dispatch_thread, impl->parse_thread, "Drain")) return;
  asio::post(impl->io, [raw = impl.get()] { raw->BeginDrain(); });
  std::unique_lock lock(impl->queue_mu);
  if (!impl->idle_cv.wait_until(lock, until, [&] { return impl->DrainDone(); }))
    ServerLog("messages still waiting at the stop are dropped");
}

void CIOCPclass2016BC::Stop() {
  std::shared_ptr<Impl> impl = Current();
  if (!impl || OnServerThread(impl->io_thread, impl->dispatch_thread, impl->parse_thread, "Stop")) return;
  Drain(std::chrono::steady_clock::now() + kDeviceServer_DrainWait);
  // Every connection is closed once its replies are written, its closing queued behind its
  // last message; the dispatch thread then tells the closings still queued, and only then is
  // it stopped.
  const auto until = std::chrono::steady_clock::now() + kDeviceServer_CloseWait;
  asio::post(impl->io, [raw = impl.get(), until] {
    raw->stopping = true;
    raw->stop_until = until;
    raw->sweep_timer.cancel();
    ServerLog("关闭监听端口!");
    raw->CloseAfterReplies(until);
    raw->work.reset();
  });
  if (impl->io_thread.joinable()) impl->io_thread.join();
  {
    std::lock_guard lock(impl->queue_mu);
    impl->stop = true;
  }
  impl->queue_cv.notify_all();
  impl->parse_cv.notify_all();
  if (impl->dispatch_thread.joinable()) impl->dispatch_thread.join();
  if (impl->parse_thread.joinable()) impl->parse_thread.join();
  {
    std::lock_guard lock(impl->queue_mu);
    impl->queue.clear();
    impl->parse_queue.clear();
  }
  std::lock_guard lock(impl_mu_);
  impl_.reset();
}

bool CIOCPclass2016BC::IsRunning() const { return Current() != nullptr; }

std::string CIOCPclass2016BC::PeerAddress(SocketId socket) const {
  auto impl = Current();
  if (!impl) return {};
  std::lock_guard lock(impl->peers_mu);
  auto it = impl->peers.find(socket);
  return it == impl->peers.end() ? std::string() : it->second;
}

int CIOCPclass2016BC::Port() const {
  auto impl = Current();
  return impl ? impl->port : 0;
}

void CIOCPclass2016BC::SetClock(Clock clock) {
  if (clock) clock_ = std::move(clock);
}

void CIOCPclass2016BC::SetLimits(const DeviceServer_Limits& limits) {
  limits_ = limits;
  limits_.frame_bytes = std::clamp(limits_.frame_bytes, kMsgFrame_HeaderBytes + 1, kMsgFrame_MaxBytes);
  if (limits_.sweep_period <= std::chrono::milliseconds::zero()) limits_.sweep_period = std::chrono::milliseconds(1);
}

void CIOCPclass2016BC::SetObserver(Observer observer) { observer_ = std::move(observer); }

void CIOCPclass2016BC::DetachReceiver() {
  if (auto impl = Current()) impl->receiver.store(nullptr);
}

void CIOCPclass2016BC::SendFrame(const std::vector<SocketId>& sockets, const CommMsg_base& msg) {
  auto impl = Current();
  if (!impl || sockets.empty()) return;
  auto frame = std::make_shared<OutFrame>();
  frame->bytes = BuildFrame(msg);
  asio::post(impl->io, [raw = impl.get(), sockets, frame] { raw->Enqueue(sockets, frame); });
}

void CIOCPclass2016BC::SendFrameToSocket(SocketId socket, const CommMsg_base& msg) {
  SendFrame(std::vector<SocketId>{socket}, msg);
}

void CIOCPclass2016BC::CloseSocket(SocketId socket) {
  auto impl = Current();
  if (!impl) return;
  asio::post(impl->io, [raw = impl.get(), socket] { raw->RequestClose(socket); });
}

CTipProcBase_IOCP_bc::~CTipProcBase_IOCP_bc() {
  if (server_) server_->DetachReceiver();
  server_.reset();
}

void CTipProcBase_IOCP_bc::SetDeviceServer(std::unique_ptr<CIOCPclass2016BC> server) {
  // Stopped while still held: its dispatch thread, which reads the pointer to reply, ends
  // before the pointer changes.
  if (server_) server_->Stop();
  server_.reset();
  server_ = std::move(server);
}
