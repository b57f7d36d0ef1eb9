#include "devices/device_server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <optional>
#include <unordered_map>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/server_log.h"

using asio::ip::tcp;
using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

struct Connection {
  Connection(SocketId id_, tcp::socket s) : id(id_), socket(std::move(s)) {}
  SocketId id;
  tcp::socket socket;
  MsgRecvBuffer recv;
  std::array<std::uint8_t, kDeviceServer_RecvChunk> chunk{};
  std::deque<std::shared_ptr<const FrameBytes>> outbound;
  std::size_t outbound_bytes = 0;
  bool writing = false;
  bool closed = false;
  bool close_after_send = false;
  bool has_data = false;
  int queued = 0;             // its messages waiting for the dispatch thread
  bool read_paused = false;   // too many waiting: no reads until they are taken
  SteadyTime accepted_at{};
  SteadyTime last_data_at{};
  SteadyTime write_started_at{};
};
using ConnPtr = std::shared_ptr<Connection>;

struct QueuedFrame {
  SocketId socket = 0;
  CommMsg_base msg;
};

}  // namespace

// Everything of one start. The connection map and every Connection belong to the I/O
// thread; other threads reach them only by posting to it.
struct CIOCPclass2016BC::Impl {
  Impl(CProcBase_zr* r, Clock c, std::size_t limit) : receiver(r), clock(std::move(c)), outbound_limit(limit) {}

  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor{io};
  asio::steady_timer retry{io};
  std::unordered_map<SocketId, ConnPtr> conns;
  std::atomic<CProcBase_zr*> receiver;
  Clock clock;
  std::size_t outbound_limit;
  int port = 0;
  std::thread io_thread;
  std::thread dispatch_thread;

  std::mutex queue_mu;
  std::condition_variable queue_cv;
  std::deque<QueuedFrame> queue;
  bool stop = false;

  void DoAccept();
  void OnAccepted(tcp::socket socket);
  void DoRead(const ConnPtr& c);
  void OnReceived(const ConnPtr& c, std::size_t n);
  void Enqueue(const std::vector<SocketId>& ids, const std::shared_ptr<const FrameBytes>& frame);
  void StartWrite(const ConnPtr& c);
  void RequestClose(SocketId id);
  void OnDispatched(SocketId id);
  // Queues the whole frames held, up to the connection's share; false when reading must
  // wait (share used up) or the connection was closed.
  bool CutAndQueue(const ConnPtr& c);
  void CloseConnection(const ConnPtr& c);
  void CloseAll();
  void SweepIdle();
  void RunIo();
  void RunDispatch();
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
  auto c = std::make_shared<Connection>(Net_NewSocketId(), std::move(socket));
  c->accepted_at = clock();
  Socket_SetBuffers(c->socket);
  asio::error_code ignored;
  c->socket.set_option(tcp::no_delay(true), ignored);
  ServerLog("收到一个连接,在本地地址:" + std::to_string(c->id));
  conns.emplace(c->id, c);
  DoRead(c);
  SweepIdle();
}

void CIOCPclass2016BC::Impl::DoRead(const ConnPtr& c) {
  c->socket.async_read_some(asio::buffer(c->chunk), [this, c](const asio::error_code& ec, std::size_t n) {
    if (c->closed) return;
    if (ec || n == 0) {
      CloseConnection(c);
      return;
    }
    OnReceived(c, n);
  });
}

void CIOCPclass2016BC::Impl::OnReceived(const ConnPtr& c, std::size_t n) {
  c->last_data_at = clock();
  c->has_data = true;
  if (c->close_after_send) {  // a kiosk that has had its answer: nothing more is taken
    DoRead(c);
    return;
  }
  AppendReceived(c->recv, c->chunk.data(), static_cast<std::int32_t>(n));
  if (CutAndQueue(c)) DoRead(c);
}

bool CIOCPclass2016BC::Impl::CutAndQueue(const ConnPtr& c) {
  std::vector<FrameBytes> frames;
  std::vector<CommMsg_base> msgs;
  const std::size_t room = static_cast<std::size_t>(std::max(0, kDeviceServer_QueuedPerConnection - c->queued));
  const CutFrames_Result cut = CutFrames(c->recv, frames, msgs, room);
  if (!msgs.empty()) {
    bool queued = false;
    {
      std::lock_guard lock(queue_mu);
      for (auto& msg : msgs) {
        if (msg.MsgID() < 1) continue;  // no id: never dispatched
        queue.push_back(QueuedFrame{c->id, std::move(msg)});
        ++c->queued;
        queued = true;
      }
    }
    if (queued) queue_cv.notify_one();
  }
  if (cut.refused > 0)
    ServerLog("refused frames: " + std::to_string(cut.refused) + " socket " + std::to_string(c->id) +
              (cut.emptied ? " (buffer emptied)" : ""));
  if (cut.broken) {
    ServerLog("impossible frame length, closing socket " + std::to_string(c->id));
    CloseConnection(c);
    return false;
  }
  if (c->queued >= kDeviceServer_QueuedPerConnection) {
    c->read_paused = true;  // a flooding device waits; the others keep their turn
    return false;
  }
  return true;
}

void CIOCPclass2016BC::Impl::OnDispatched(SocketId id) {
  auto it = conns.find(id);
  if (it == conns.end()) return;
  const ConnPtr c = it->second;
  --c->queued;
  if (c->read_paused && c->queued <= kDeviceServer_QueuedPerConnection / 2) {
    c->read_paused = false;
    if (CutAndQueue(c)) DoRead(c);  // frames already held go first
  }
}

void CIOCPclass2016BC::Impl::Enqueue(const std::vector<SocketId>& ids,
                                     const std::shared_ptr<const FrameBytes>& frame) {
  for (SocketId id : ids) {
    auto it = conns.find(id);
    if (it == conns.end()) continue;
    const ConnPtr c = it->second;  // a copy: closing erases the map's
    if (c->closed) continue;
    if (c->outbound_bytes + frame->size() > outbound_limit) {
      ServerLog("replies not read, closing socket " + std::to_string(c->id));
      CloseConnection(c);
      continue;
    }
    c->outbound_bytes += frame->size();
    c->outbound.push_back(frame);
    if (!c->writing) StartWrite(c);
  }
}

void CIOCPclass2016BC::Impl::StartWrite(const ConnPtr& c) {
  c->writing = true;
  c->write_started_at = clock();
  const FrameBytes& frame = *c->outbound.front();
  asio::async_write(c->socket, asio::buffer(frame), [this, c](const asio::error_code& ec, std::size_t) {
    c->writing = false;
    if (c->closed) return;
    if (ec) {
      ServerLog("WSASend ERROR:" + std::to_string(ec.value()) + "\n" + std::string(99, '*'));
      CloseConnection(c);
      return;
    }
    c->outbound_bytes -= c->outbound.front()->size();
    c->outbound.pop_front();
    if (!c->outbound.empty())
      StartWrite(c);
    else if (c->close_after_send)
      CloseConnection(c);
  });
}

void CIOCPclass2016BC::Impl::RequestClose(SocketId id) {
  auto it = conns.find(id);
  if (it == conns.end()) return;
  ConnPtr c = it->second;
  if (!c->writing && c->outbound.empty())
    CloseConnection(c);
  else
    c->close_after_send = true;
}

void CIOCPclass2016BC::Impl::CloseConnection(const ConnPtr& c) {
  if (c->closed) return;
  c->closed = true;
  asio::error_code ignored;
  c->socket.shutdown(tcp::socket::shutdown_both, ignored);
  c->socket.close(ignored);
  c->outbound.clear();
  c->outbound_bytes = 0;
  c->recv.Clear();
  conns.erase(c->id);
  {
    std::lock_guard lock(queue_mu);
    std::erase_if(queue, [&](const QueuedFrame& f) { return f.socket == c->id; });
  }
  if (CProcBase_zr* r = receiver.load()) {
    try {
      r->OnDeviceSocketClosed(c->id);
    } catch (const std::exception& e) {
      ServerLog(std::string("closing handler failed: ") + e.what());
    } catch (...) {
      ServerLog("closing handler failed");
    }
  }
}

void CIOCPclass2016BC::Impl::CloseAll() {
  std::vector<ConnPtr> all;
  all.reserve(conns.size());
  for (auto& [id, c] : conns) all.push_back(c);
  for (auto& c : all) CloseConnection(c);
}

void CIOCPclass2016BC::Impl::SweepIdle() {
  const SteadyTime now = clock();
  std::vector<ConnPtr> stale;
  for (auto& [id, c] : conns) {
    const bool silent = !c->has_data && now - c->accepted_at > kDeviceServer_SilentLimit;
    const bool idle = c->has_data && now - c->last_data_at > kDeviceServer_IdleLimit;
    const bool stuck = c->writing && now - c->write_started_at > kDeviceServer_WriteLimit;
    if (silent || idle || stuck) stale.push_back(c);
  }
  for (auto& c : stale) CloseConnection(c);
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

void CIOCPclass2016BC::Impl::RunDispatch() {
  for (;;) {
    QueuedFrame f;
    {
      std::unique_lock lock(queue_mu);
      queue_cv.wait(lock, [this] { return stop || !queue.empty(); });
      if (stop) return;
      f = std::move(queue.front());
      queue.pop_front();
    }
    asio::post(io, [this, id = f.socket] { OnDispatched(id); });
    CProcBase_zr* r = receiver.load();
    if (!r) continue;
    try {
      r->OnDeviceMessage(f.socket, f.msg);
    } catch (const std::exception& e) {
      ServerLog(std::string("message handler failed: ") + e.what());
    } catch (...) {
      ServerLog("message handler failed");
    }
  }
}

CIOCPclass2016BC::CIOCPclass2016BC() : clock_([] { return std::chrono::steady_clock::now(); }) {}

CIOCPclass2016BC::~CIOCPclass2016BC() { Stop(); }

std::shared_ptr<CIOCPclass2016BC::Impl> CIOCPclass2016BC::Current() const {
  std::lock_guard lock(impl_mu_);
  return impl_;
}

int CIOCPclass2016BC::Start(int port, CProcBase_zr* receiver, const std::string& address) {
  Stop();
  Net_IgnoreSigPipe();
  auto impl = std::make_shared<Impl>(receiver, clock_, outbound_limit_);
  asio::error_code ec;
  const asio::ip::address ip = asio::ip::make_address(address, ec);
  if (ec || port < 0 || port > 65535) {
    ServerLog(" bind() failed:" + std::to_string(ec ? ec.value() : EINVAL));
    return 0;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  impl->acceptor.open(endpoint.protocol(), ec);
  if (ec) {
    ServerLog(" WSASocket() failed" + std::to_string(ec.value()));
    return 0;
  }
  impl->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  impl->acceptor.bind(endpoint, ec);
  if (ec) {
    ServerLog(" bind() failed:" + std::to_string(ec.value()));
    return 0;
  }
  impl->acceptor.listen(kDeviceServer_Backlog, ec);
  if (ec) {
    ServerLog(" listen() failed: " + std::to_string(ec.value()));
    return 0;
  }
  impl->port = impl->acceptor.local_endpoint(ec).port();
  ServerLog("在端口" + std::to_string(impl->port) + "建立了监听服务!");
  impl->work.emplace(asio::make_work_guard(impl->io));
  impl->DoAccept();
  try {
    impl->io_thread = std::thread([raw = impl.get()] { raw->RunIo(); });
    impl->dispatch_thread = std::thread([raw = impl.get()] { raw->RunDispatch(); });
  } catch (const std::system_error& e) {
    ServerLog(std::string("CreateThread() m_hProcThreadArray failed: ") + e.what());
    impl->io.stop();
    if (impl->io_thread.joinable()) impl->io_thread.join();
    return 0;
  }
  std::lock_guard lock(impl_mu_);
  impl_ = std::move(impl);
  return 1;
}

void CIOCPclass2016BC::Stop() {
  std::shared_ptr<Impl> impl = Current();
  if (!impl) return;
  const auto self = std::this_thread::get_id();
  if (self == impl->io_thread.get_id() || self == impl->dispatch_thread.get_id()) {
    ServerLog("Stop called from a server thread; ignored");
    return;
  }
  {
    std::lock_guard lock(impl->queue_mu);
    impl->stop = true;
  }
  impl->queue_cv.notify_all();
  if (impl->dispatch_thread.joinable()) impl->dispatch_thread.join();
  asio::post(impl->io, [raw = impl.get()] {
    asio::error_code ignored;
    raw->retry.cancel();
    raw->acceptor.close(ignored);
    ServerLog("关闭监听端口!");
    raw->CloseAll();
    raw->work.reset();
  });
  if (impl->io_thread.joinable()) impl->io_thread.join();
  {
    std::lock_guard lock(impl->queue_mu);
    impl->queue.clear();
  }
  std::lock_guard lock(impl_mu_);
  impl_.reset();
}

bool CIOCPclass2016BC::IsRunning() const { return Current() != nullptr; }

int CIOCPclass2016BC::Port() const {
  auto impl = Current();
  return impl ? impl->port : 0;
}

void CIOCPclass2016BC::SetClock(Clock clock) {
  if (clock) clock_ = std::move(clock);
}

void CIOCPclass2016BC::SetOutboundLimit(std::size_t bytes) { outbound_limit_ = bytes; }

void CIOCPclass2016BC::DetachReceiver() {
  if (auto impl = Current()) impl->receiver.store(nullptr);
}

void CIOCPclass2016BC::SendFrame(const std::vector<SocketId>& sockets, const CommMsg_base& msg) {
  auto impl = Current();
  if (!impl || sockets.empty()) return;
  auto frame = std::make_shared<const FrameBytes>(BuildFrame(msg));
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
  server_.reset();
  server_ = std::move(server);
}
