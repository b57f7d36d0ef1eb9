#pragma once
// A score pad for the network tests and the benchmark: one TCP connection to the device
// server on 127.0.0.1, requests with the pad header filled in, replies cut from the byte
// stream as the server cuts frames, every wait bounded, and the server's close seen.
#include <chrono>
#include <string>

#include "core/json_record.h"
#include "devices/asio_net.h"
#include "devices/comm_msg.h"
#include "devices/msg_frame.h"
#include "tests/support/test_waits.h"

class PadSimulator {
 public:
  static constexpr std::chrono::seconds kDefaultWait = Wait_Bound(std::chrono::seconds{5});

  // Header values of every request: version "99", language "97", access code "2", recorder "21".
  PadSimulator(int port, int recorder, std::string access_code, int language = 1, std::string version = "1.3")
      : recorder_(recorder), code_(std::move(access_code)), language_(language), version_(std::move(version)) {
    asio::error_code ec;
    socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
    connected_ = !ec;
  }

  bool Connected() const { return connected_; }
  void SetLanguage(int language) { language_ = language; }
  void SetRecorder(int recorder) { recorder_ = recorder; }

  // A request of the id with the header filled in; add keys before Send.
  CommMsg_base Request(int id) const {
    CommMsg_base msg(id);
    Json_SetString(msg, "99", version_);
    Json_SetInt(msg, "97", language_);
    Json_SetString(msg, "2", code_);
    Json_SetInt(msg, "21", recorder_);
    return msg;
  }
  bool Send(const CommMsg_base& msg) { return SendBytes(BuildFrame(msg)); }
  bool SendBytes(const FrameBytes& bytes) {
    asio::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
    return !ec;
  }

  // The next whole message, within the bound; false on time-out, end of stream or a frame
  // that does not parse.
  bool Receive(CommMsg_base& msg, std::chrono::milliseconds limit = kDefaultWait) {
    const auto until = std::chrono::steady_clock::now() + limit;
    FrameBytes frame;
    while (!TakeFrame(buffer_, frame)) {
      if (!ReadSome(until)) return false;
    }
    return ParseFrame(frame, msg);
  }
  // Sends and takes the next message.
  CommMsg_base Ask(const CommMsg_base& request) {
    CommMsg_base reply;
    if (!Send(request) || !Receive(reply)) reply = CommMsg_base(-1);
    return reply;
  }
  // True when the server closed the connection within the bound (messages before are dropped).
  bool WaitEof(std::chrono::milliseconds limit = kDefaultWait) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (ReadSome(until)) {
    }
    return eof_;
  }
  bool SawEof() const { return eof_; }
  // The connection ended by a reset rather than the server's orderly close: whatever the
  // server had not yet sent is lost, and a pad cannot tell a refusal from a failure.
  bool SawReset() const { return reset_; }

 private:
  // Reads what is there; false on time-out or end of stream.
  bool ReadSome(std::chrono::steady_clock::time_point until) {
    if (eof_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    std::uint8_t chunk[4096];
    bool done = false;
    std::size_t got = 0;
    asio::error_code result;
    socket_.async_read_some(asio::buffer(chunk), [&](const asio::error_code& ec, std::size_t n) {
      done = true;
      result = ec;
      got = n;
    });
    io_.restart();
    io_.run_for(std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
    if (!done) {
      socket_.cancel();
      io_.restart();
      io_.run();
      return false;
    }
    if (got > 0) AppendReceived(buffer_, chunk, static_cast<std::int32_t>(got));
    if (result) {
      eof_ = true;
      reset_ = result == asio::error::connection_reset;
      return got > 0;
    }
    return true;
  }

  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  MsgRecvBuffer buffer_;
  bool connected_ = false;
  bool eof_ = false;
  bool reset_ = false;
  int recorder_;
  std::string code_;
  int language_;
  std::string version_;
};
