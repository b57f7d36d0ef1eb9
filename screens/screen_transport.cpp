#include "screens/screen_transport.h"

#include <sys/socket.h>

#include <array>
#include <cstdint>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/net_receiver.h"

using asio::ip::tcp;

void ScreenLink_Stop::Stop() {
  std::lock_guard lock(mu_);
  stopped_ = true;
  if (abort_) abort_();
}

bool ScreenLink_Stop::Stopped() const {
  std::lock_guard lock(mu_);
  return stopped_;
}

bool ScreenLink_Stop::Attach(std::function<void()> abort) {
  std::lock_guard lock(mu_);
  if (stopped_) return false;
  abort_ = std::move(abort);
  return true;
}

void ScreenLink_Stop::Detach() {
  std::lock_guard lock(mu_);
  abort_ = nullptr;
}

namespace {

// One connection to one screen. Every wait runs the connection's own I/O loop for a bounded
// time, and a stop from another thread ends the loop at once.
class OneShotLink {
 public:
  explicit OneShotLink(ScreenLink_Stop* stop) : stop_(stop) {
    if (stop_) attached_ = stop_->Attach([this] { io_.stop(); });
  }
  ~OneShotLink() {
    if (attached_) stop_->Detach();
    Close();
  }
  OneShotLink(const OneShotLink&) = delete;
  OneShotLink& operator=(const OneShotLink&) = delete;

  bool Stopped() const { return stop_ && (!attached_ || stop_->Stopped()); }

  bool Open() {
    asio::error_code ec;
    socket_.open(tcp::v4(), ec);
    return !ec;
  }

  bool Connect(const tcp::endpoint& endpoint, std::chrono::milliseconds wait) {
    bool done = false;
    asio::error_code result;
    socket_.async_connect(endpoint, [&](const asio::error_code& e) {
      done = true;
      result = e;
    });
    return Run(wait, done) && !result;
  }

  // The whole buffer, continued after every short write, or false.
  bool WriteAll(const FrameBytes& bytes, std::chrono::milliseconds wait) {
    bool done = false;
    asio::error_code result;
    asio::async_write(socket_, asio::buffer(bytes), [&](const asio::error_code& e, std::size_t) {
      done = true;
      result = e;
    });
    return Run(wait, done) && !result;
  }

  // One read; the number of bytes, 0 for a closed link, a time-out or a failure.
  std::size_t ReadOnce(std::array<std::uint8_t, kScreen_ReadBytes>& into,
                       std::chrono::milliseconds wait) {
    bool done = false;
    asio::error_code result;
    std::size_t n = 0;
    socket_.async_read_some(asio::buffer(into), [&](const asio::error_code& e, std::size_t got) {
      done = true;
      result = e;
      n = got;
    });
    if (!Run(wait, done) || result) return 0;
    return n;
  }

  // False when stopped.
  bool Pause(std::chrono::milliseconds wait) {
    if (wait.count() <= 0) return !Stopped();
    bool done = false;
    asio::steady_timer timer(io_, wait);
    timer.async_wait([&](const asio::error_code&) { done = true; });
    const bool ok = Run(wait + wait, done);
    timer.cancel();
    Drain();
    return ok;
  }

  void SetBuffers() { Socket_SetBuffers(socket_); }

  void ShutdownBoth() {
    if (socket_.is_open()) ::shutdown(socket_.native_handle(), SHUT_RDWR);
  }

  void Close() {
    asio::error_code ignored;
    socket_.close(ignored);
  }

 private:
  // Runs the loop until the started operation is done, `wait` passes or a stop. On a
  // time-out or a stop the socket is closed and the aborted operation let finish.
  bool Run(std::chrono::milliseconds wait, const bool& done) {
    io_.restart();
    if (!Stopped()) io_.run_for(wait);
    if (done && !Stopped()) return true;
    if (!done) {
      Close();
      Drain();
    }
    return false;
  }

  void Drain() {
    io_.restart();
    if (!Stopped()) io_.run();
  }

  asio::io_context io_;
  tcp::socket socket_{io_};
  ScreenLink_Stop* stop_ = nullptr;
  bool attached_ = false;
};

// A plain dotted IPv4 address; no name is looked up, and the broadcast address is refused as
// it always has been.
bool Screen_Endpoint(const std::string& ip, int port, tcp::endpoint& endpoint) {
  asio::error_code ec;
  const asio::ip::address_v4 address = asio::ip::make_address_v4(ip, ec);
  if (ec || address == asio::ip::address_v4::broadcast()) return false;
  if (port <= 0 || port > 65535) return false;
  endpoint = tcp::endpoint(address, static_cast<unsigned short>(port));
  return true;
}

// Connects and sends the whole frame; empty on success, else the whole failure text.
std::string ConnectAndSend(OneShotLink& link, const CommMsg_base& msg, const std::string& ip,
                           const ScreenLink_Options& options, const char* invalid_socket) {
  tcp::endpoint endpoint;
  if (!link.Open()) return invalid_socket;
  if (!Screen_Endpoint(ip, options.port, endpoint)) return kScreenText_BadAddress;
  if (!link.Connect(endpoint, options.connect_wait)) return kScreenText_NoConnection;
  link.SetBuffers();
  if (!link.Pause(options.pause_before_send)) return kScreenText_CannotSend;
  const FrameBytes frame = BuildFrame(msg);
  if (!link.WriteAll(frame, options.io_wait)) return kScreenText_CannotSend;
  return {};
}

void CloseGently(OneShotLink& link, const ScreenLink_Options& options) {
  link.ShutdownBoth();
  (void)link.Pause(options.pause_before_close);
  link.Close();
}

}  // namespace

std::string Screen_SendOne(const CommMsg_base& msg, const std::string& ip, int language,
                           const ScreenLink_Options& options, ScreenLink_Stop* stop) {
  Net_IgnoreSigPipe();
  OneShotLink link(stop);
  if (link.Stopped()) return Text_SelectLanguage(kScreenText_CannotSend, language);
  const std::string failed = ConnectAndSend(link, msg, ip, options, kScreenText_InvalidSocketSend);
  if (!failed.empty()) return Text_SelectLanguage(failed, language);
  // The screen's answer, or its silence until the wait ends, means nothing here.
  std::array<std::uint8_t, kScreen_ReadBytes> answer{};
  if (link.Pause(options.pause_before_read)) (void)link.ReadOnce(answer, options.io_wait);
  CloseGently(link, options);
  return {};
}

std::string Screen_TestConnection(const CommMsg_base& msg, const std::string& ip, int& width,
                                  int& height, const ScreenLink_Options& options) {
  width = 0;
  height = 0;
  Net_IgnoreSigPipe();
  OneShotLink link(nullptr);
  const std::string failed = ConnectAndSend(link, msg, ip, options, kScreenText_InvalidSocketTest);
  if (!failed.empty()) return failed;
  std::array<std::uint8_t, kScreen_ReadBytes> answer{};
  (void)link.Pause(options.pause_before_read);
  const std::size_t n = link.ReadOnce(answer, options.io_wait);
  CloseGently(link, options);
  if (n == 0) return kScreenText_NoData;
  MsgRecvBuffer received;
  AppendReceived(received, answer.data(), static_cast<std::int32_t>(n));
  FrameBytes frame;
  CommMsg_base reply;
  if (!TakeFrame(received, frame) || !ParseFrame(frame, reply)) return kScreenText_Incomplete;
  width = Json_GetInt(reply, kScreenKey_Width);
  height = Json_GetInt(reply, kScreenKey_Height);
  return {};
}

std::string Screen_TestConnectionText(const std::string& result, int width, int height,
                                      int language) {
  if (!result.empty()) return Text_SelectLanguage(result, language);
  return Text_SelectLanguage(kScreenText_Success, language) + ",size=" + std::to_string(width) +
         "x" + std::to_string(height);
}
