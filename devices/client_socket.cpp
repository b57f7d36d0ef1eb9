#include "devices/client_socket.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/process_objects.h"
#include "devices/server_log.h"

using asio::ip::tcp;

namespace {

// Receive threads of links deleted from inside their own reports. A thread cannot join
// itself, and a detached one could still be running when the process's objects go at exit,
// so the deleting destructor hands the thread here and it is joined once it has ended. By
// then it holds nothing of the deleted object: only the shared state, which it frees itself.
class RetiredThreads {
 public:
  ~RetiredThreads() {
    std::vector<Entry> all;
    {
      std::lock_guard lock(mu_);
      all.swap(entries_);
    }
    for (Entry& e : all) e.thread.join();
  }

  // On the retired thread itself.
  void Add(std::thread thread) {
    std::lock_guard lock(mu_);
    entries_.push_back({std::move(thread), false});
  }
  // The last thing a retired thread does.
  void Ended(std::thread::id id) {
    std::lock_guard lock(mu_);
    for (Entry& e : entries_)
      if (e.thread.get_id() == id) {
        e.ended = true;
        cv_.notify_all();
      }
  }
  // Joins the threads that have ended (which only return, so this never blocks for long);
  // after waiting up to `wait` for all of them. True when none is left.
  bool JoinEnded(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    std::vector<Entry> ended;
    bool all_ended = false;
    {
      std::unique_lock lock(mu_);
      auto every_ended = [&] {
        for (const Entry& e : entries_)
          if (!e.ended) return false;
        return true;
      };
      all_ended = cv_.wait_for(lock, wait, every_ended);
      for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->ended) {
          ended.push_back(std::move(*it));
          it = entries_.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (Entry& e : ended) e.thread.join();
    return all_ended;
  }

 private:
  struct Entry {
    std::thread thread;
    bool ended;
  };
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Entry> entries_;
};

RetiredThreads& Retired() {
  // The log is built first so that it outlives the threads joined here at exit.
  Process_Objects();
  static RetiredThreads retired;
  return retired;
}

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How often the receive thread looks at its read deadline while nothing arrives.
constexpr int kReceiveSliceMs = 100;

// A receiver's exception ends at the link; it is logged, never lost.
template <class F>
void CallReceiver(SocketId id, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    ServerLog("client link " + std::to_string(id) + ": " + what + " failed: " + e.what());
  } catch (...) {
    ServerLog("client link " + std::to_string(id) + ": " + what + " failed");
  }
}

}  // namespace

struct CHwSocket_json::Impl {
  explicit Impl(CProcBase_zr* r) : receiver(r) {}

  asio::io_context io;
  tcp::socket socket{io};
  MsgRecvBuffer recv;
  std::thread thread;
  std::mutex start_mu;  // the thread begins only once `thread` holds it
  std::atomic<std::thread::id> recv_thread_id{};
  std::atomic<SocketId> id{0};
  std::atomic<bool> closing{false};
  bool retired = false;  // only the receive thread sets and reads it
  std::atomic<CProcBase_zr*> receiver;
  std::mutex close_mu;  // one owner close at a time
  std::mutex send_mu;   // one frame at a time on the wire
  std::atomic<int> read_deadline_ms{0};
  std::atomic<bool> awaiting{false};
  std::atomic<std::int64_t> quiet_since_ms{0};  // the last byte received, or the start of the wait

  bool OnReceiveThread() const { return recv_thread_id.load() == std::this_thread::get_id(); }
  void ShutdownBoth() {
    if (socket.is_open()) ::shutdown(socket.native_handle(), SHUT_RDWR);
  }
};

CHwSocket_json::CHwSocket_json(CProcBase_zr* receiver) : impl_(std::make_shared<Impl>(receiver)) {
  Net_IgnoreSigPipe();
  Retired().JoinEnded();
}

CHwSocket_json::~CHwSocket_json() {
  Impl& d = *impl_;
  if (d.OnReceiveThread()) {
    // Deleted from inside a report: the thread hears nothing more and returns right after the
    // report, keeping the shared state alive until then; it cannot join itself.
    d.receiver = nullptr;
    d.closing = true;
    d.ShutdownBoth();
    d.retired = true;
    Retired().Add(std::move(d.thread));
    Retired().JoinEnded();
    return;
  }
  Close();
}

int CHwSocket_json::ConnectTo(const std::string& host, int port, int timeout_ms, const std::atomic<bool>* abort) {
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
  // In slices, so that an abort (the owner going) ends the wait soon.
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : kClientSocket_ConnectTimeoutMs);
  for (;;) {
    const auto left = until - std::chrono::steady_clock::now();
    if (done || left <= std::chrono::steady_clock::duration::zero() || (abort && abort->load())) break;
    d.io.run_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(100)));
    if (d.io.stopped()) d.io.restart();
  }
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
  d.awaiting = false;
  d.closing = false;
  d.id = Net_NewSocketId();
  last_error_ = 0;
  return 1;
}

int CHwSocket_json::ConnectAndStartRecv(const std::string& host, int port, int timeout_ms,
                                        const std::atomic<bool>* abort) {
  if (!ConnectTo(host, port, timeout_ms, abort)) return 0;
  try {
    std::lock_guard lock(impl_->start_mu);
    impl_->thread = std::thread([d = impl_] { ReceiveThread(d); });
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

void CHwSocket_json::SetReadDeadline(int ms) { impl_->read_deadline_ms = ms > 0 ? ms : 0; }

void CHwSocket_json::AwaitAnswer() {
  impl_->quiet_since_ms = SteadyMs();
  impl_->awaiting = true;
}

void CHwSocket_json::SetReceiver(CProcBase_zr* receiver) { impl_->receiver = receiver; }

bool CHwSocket_json::JoinRetiredThreads(std::chrono::milliseconds wait) {
  return Retired().JoinEnded(wait);
}

void CHwSocket_json::ReceiveThread(const std::shared_ptr<Impl>& shared) {
  Impl& d = *shared;
  {
    std::lock_guard wait_for_start(d.start_mu);
    d.recv_thread_id = std::this_thread::get_id();
  }
  std::array<std::uint8_t, kClientSocket_RecvChunk> chunk{};
  bool broken = false;
  for (;;) {
    // Read only once bytes wait, in slices, so that a silence past the deadline is seen.
    pollfd ready{d.socket.native_handle(), POLLIN, 0};
    const int polled = ::poll(&ready, 1, kReceiveSliceMs);
    if (d.closing) break;
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) {
      const int deadline = d.read_deadline_ms;
      const bool begun = d.recv.Length() > 0;
      if (deadline > 0 && (begun || d.awaiting) && SteadyMs() - d.quiet_since_ms >= deadline) {
        Report(d, begun ? ClientLink_Fault::Stalled : ClientLink_Fault::Silent);
        broken = true;
        break;
      }
      continue;
    }
    asio::error_code ec;
    const std::size_t n = d.socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0 || d.closing) break;
    d.quiet_since_ms = SteadyMs();
    AppendReceived(d.recv, chunk.data(), static_cast<std::int32_t>(n));
    if (!TakeFrames(d, 0)) {
      broken = true;
      break;
    }
  }
  // A frame begun and never finished is told as well: the peer cut its answer short.
  if (!broken && !d.closing && d.recv.Length() > 0) Report(d, ClientLink_Fault::CutShort);
  if (!d.closing.exchange(true)) {
    d.ShutdownBoth();
    const SocketId id = d.id;
    // The receiver may delete the object here; the shared state stays.
    if (CProcBase_zr* r = d.receiver.load())
      CallReceiver(id, "closing handler", [&] { r->OnCenterSocketClosed(id); });
  }
  if (d.retired) Retired().Ended(std::this_thread::get_id());
}

void CHwSocket_json::Report(Impl& d, ClientLink_Fault fault) {
  CProcBase_zr* r = d.receiver.load();
  if (!r) return;
  const SocketId id = d.id;
  CallReceiver(id, "fault handler", [&] { r->OnCenterUnusable(id, fault); });
}

bool CHwSocket_json::TakeFrames(Impl& d, int) {
  FrameBytes frame;
  while (TakeFrame(d.recv, frame)) {
    CommMsg_base msg;
    if (!ParseFrame(frame, msg)) {
      d.awaiting = false;  // the answer came, unreadable: told once, not again as silence
      Report(d, ClientLink_Fault::Unreadable);
      if (d.closing) return true;
      continue;
    }
    CProcBase_zr* r = d.receiver.load();
    if (!r) return true;
    const SocketId id = d.id;
    d.awaiting = false;  // an answer came; the receiver awaits again when it was not the one
    CallReceiver(id, "message handler", [&] { r->OnCenterMessage(id, msg); });
    if (d.closing) return true;
  }
  if (!RecvBuffer_CannotComplete(d.recv)) return true;
  // The stream can never complete a frame: a length over the limit, or bytes that are no length.
  Report(d, RecvBuffer_FirstLength(d.recv) > kMsgFrame_MaxBytes ? ClientLink_Fault::TooLarge
                                                                : ClientLink_Fault::Unreadable);
  return false;
}
