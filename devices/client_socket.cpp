#include "devices/client_socket.h"

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <thread>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"

using asio::ip::tcp;

struct CHwSocket_json::Impl {
  asio::io_context io;
  tcp::socket socket{io};
  MsgRecvBuffer recv;
  std::thread thread;
  std::mutex start_mu;  // the thread begins only once `thread` holds it
  std::atomic<std::thread::id> recv_thread_id{};
  std::atomic<SocketId> id{0};
  std::atomic<bool> closing{false};
  std::mutex close_mu;  // one owner close at a time
  std::mutex send_mu;   // one frame at a time on the wire

  bool OnReceiveThread() const { return recv_thread_id.load() == std::this_thread::get_id(); }
  void ShutdownBoth() {
    if (socket.is_open()) ::shutdown(socket.native_handle(), SHUT_RDWR);
  }
};

CHwSocket_json::CHwSocket_json(CProcBase_zr* receiver) : impl_(std::make_unique<Impl>()), receiver_(receiver) {
  Net_IgnoreSigPipe();
}

CHwSocket_json::~CHwSocket_json() {
  if (impl_->OnReceiveThread()) {
    // Deleted by the receiver from its closing report: the thread returns right after.
    impl_->closing = true;
    impl_->ShutdownBoth();
    impl_->thread.detach();
    return;
  }
  Close();
}

int CHwSocket_json::ConnectTo(const std::string& host, int port, int timeout_ms) {
  Close();
  Impl& d = *impl_;
  std::lock_guard lock(d.close_mu);
  if (port <= 0 || port > 65535) {
    last_error_ = EINVAL;
    return 0;
  }
  asio::error_code ec;
  tcp::endpoint endpoint;
  const asio::ip::address_v4 dotted = asio::ip::make_address_v4(host, ec);
  if (!ec) {
    endpoint = tcp::endpoint(dotted, static_cast<unsigned short>(port));
  } else {
    tcp::resolver resolver(d.io);
    const auto results = resolver.resolve(tcp::v4(), host, std::to_string(port), ec);
    if (ec || results.empty()) {
      last_error_ = EINVAL;
      return 0;
    }
    endpoint = *results.begin();
  }
  d.socket.open(tcp::v4(), ec);
  if (ec) {
    last_error_ = ec.value();
    return 0;
  }
  Socket_SetBuffers(d.socket);
  bool done = false;
  asio::error_code connect_ec;
  d.socket.async_connect(endpoint, [&](const asio::error_code& e) {
    done = true;
    connect_ec = e;
  });
  d.io.restart();
  d.io.run_for(std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : kClientSocket_ConnectTimeoutMs));
  if (!done) {
    asio::error_code ignored;
    d.socket.close(ignored);
    d.io.restart();
    d.io.run();  // lets the aborted connect finish
    connect_ec = asio::error::timed_out;
  }
  if (connect_ec) {
    last_error_ = connect_ec.value();
    asio::error_code ignored;
    d.socket.close(ignored);
    return 0;
  }
  asio::error_code ignored;
  d.socket.set_option(tcp::no_delay(true), ignored);
  d.recv.Clear();
  d.closing = false;
  d.id = Net_NewSocketId();
  last_error_ = 0;
  return 1;
}

int CHwSocket_json::ConnectAndStartRecv(const std::string& host, int port, int timeout_ms) {
  if (!ConnectTo(host, port, timeout_ms)) return 0;
  try {
    std::lock_guard lock(impl_->start_mu);
    impl_->thread = std::thread([this] { ReceiveThread(); });
  } catch (const std::system_error& e) {
    last_error_ = e.code().value();
    Close();
    return 0;
  }
  return 1;
}

bool CHwSocket_json::SendMsg(const CommMsg_base& msg) {
  Impl& d = *impl_;
  if (d.id == 0 || d.closing) return false;
  const FrameBytes frame = BuildFrame(msg);
  std::lock_guard lock(d.send_mu);
  if (!d.socket.is_open()) return false;
  asio::error_code ec;
  asio::write(d.socket, asio::buffer(frame), ec);
  return !ec;
}

void CHwSocket_json::Close() {
  Impl& d = *impl_;
  if (d.OnReceiveThread()) {
    // From inside a report: the loop sees the shutdown and ends quietly; the owner's later
    // Close or the destructor joins and closes.
    d.closing = true;
    d.ShutdownBoth();
    return;
  }
  std::lock_guard lock(d.close_mu);
  d.closing = true;
  d.ShutdownBoth();
  if (d.thread.joinable()) d.thread.join();
  d.recv_thread_id = std::thread::id();  // a joined thread's id may be given out again
  std::lock_guard send_lock(d.send_mu);
  asio::error_code ignored;
  d.socket.close(ignored);
  d.id = 0;
  d.recv.Clear();
}

SocketId CHwSocket_json::Socket() const { return impl_->id; }

void CHwSocket_json::ReceiveThread() {
  Impl& d = *impl_;
  {
    std::lock_guard wait_for_start(d.start_mu);
    d.recv_thread_id = std::this_thread::get_id();
  }
  std::array<std::uint8_t, kClientSocket_RecvChunk> chunk{};
  for (;;) {
    asio::error_code ec;
    const std::size_t n = d.socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0 || d.closing) break;
    AppendReceived(d.recv, chunk.data(), static_cast<std::int32_t>(n));
    if (!TakeFrames(0)) break;
  }
  if (d.closing.exchange(true)) return;  // the owner closed the link: nothing to report
  d.ShutdownBoth();
  const SocketId id = d.id;
  CProcBase_zr* r = receiver_.load();
  // The receiver may delete this object here; nothing of it is touched afterwards.
  if (r) {
    try {
      r->OnCenterSocketClosed(id);
    } catch (...) {
    }
  }
}

bool CHwSocket_json::TakeFrames(int) {
  Impl& d = *impl_;
  FrameBytes frame;
  while (TakeFrame(d.recv, frame)) {
    CommMsg_base msg;
    if (!ParseFrame(frame, msg)) continue;
    CProcBase_zr* r = receiver_.load();
    if (!r) return true;
    try {
      r->OnCenterMessage(d.id, msg);
    } catch (...) {
    }
    if (d.closing) return true;
  }
  return !RecvBuffer_CannotComplete(d.recv);
}
