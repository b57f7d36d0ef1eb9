/*
 * Carries one message over one TCP connection to a screen and turns each failure into a text for
 * the user. Sending and testing share the same path of opening, checking the address, connecting
 * and writing the frame, and differ in what they do with the answer. The sender drops it, while
 * the test parses it for the screen's size. Inside, failures travel as whole bilingual texts and
 * an empty string means success; the language is picked at the outer edge.
 */
#include "screens/screen_transport.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "devices/asio_net.h"
#include "devices/msg_frame.h"
#include "devices/net_receiver.h"

using asio::ip::tcp;

namespace {

// A plain dotted IPv4 address; no name is looked up, and the broadcast address is refused as
// it always has been.
bool Screen_Endpoint(const std::string& ip, int port, tcp::endpoint& endpoint) {
  // With the error code overload a malformed address gives false instead of an exception.
  // `endpoint` is written only when address and port both pass.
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
  // The socket is opened before the address is looked at, so when both would fail the socket error
  // is the one reported.
  if (!link.Open()) return invalid_socket;
  if (!Screen_Endpoint(ip, options.port, endpoint)) return kScreenText_BadAddress;
  if (!link.Connect(endpoint, options.connect_wait)) return kScreenText_NoConnection;
  link.SetBuffers();
  // A pause that returns false ends the attempt before anything is written, and counts as a failed
  // send.
  if (!link.Pause(options.pause_before_send)) return kText_CannotSendData;
  const FrameBytes frame = BuildFrame(msg);
  if (!link.WriteAll(frame, options.io_wait)) return kText_CannotSendData;
  return {};
}

// Shuts both directions down first and gives the other end time before the socket goes. Close
// follows however the pause ends, so its result does not matter.
void CloseGently(OneShotLink& link, const ScreenLink_Options& options) {
  link.ShutdownBoth();
  (void)link.Pause(options.pause_before_close);
  link.Close();
}

}  // namespace

std::string Screen_SendOne(const CommMsg_base& msg, const std::string& ip, int language,
                           const ScreenLink_Options& options, ScreenLink_Stop* stop) {
  // On POSIX systems, writing to a connection the peer has closed raises SIGPIPE, which by default
  // ends the process; ignored, it becomes an ordinary write error.
  Net_IgnoreSigPipe();
  OneShotLink link(stop);
  // A stop requested earlier ends the call before a socket is opened.
  if (link.Stopped()) return Text_SelectLanguage(kText_CannotSendData, language);
  const std::string failed = ConnectAndSend(link, msg, ip, options, kScreenText_InvalidSocketSend);
  if (!failed.empty()) return Text_SelectLanguage(failed, language);
  // The screen's answer, or its silence until the wait ends, means nothing here.
  std::array<std::uint8_t, kScreen_ReadBytes> answer{};
  // The frame is already out here, so a pause cut short only skips the read, and the result is
  // still success.
  if (link.Pause(options.pause_before_read)) (void)link.ReadOnce(answer, options.io_wait);
  CloseGently(link, options);
  return {};
}

// Returns the failure in all its languages, unlike Screen_SendOne; Screen_TestConnectionText picks
// one. No stop handle is passed, so only the waits in `options` bound it.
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
  return Screen_ReadTestReply(answer.data(), n, width, height);
}

std::string Screen_ReadTestReply(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
  width = 0;
  height = 0;
  if (size == 0) return kScreenText_NoData;
  MsgRecvBuffer received;
  // The size is capped before it is narrowed to 32 bits.
  AppendReceived(received, bytes, static_cast<std::int32_t>(std::min<std::size_t>(size, kScreen_ReadBytes)));
  FrameBytes frame;
  CommMsg_base reply;
  // ParseFrame runs only on a frame that was taken whole. The reply has to be complete in the
  // bytes given, as no second read follows.
  if (!TakeFrame(received, frame) || !ParseFrame(frame, reply)) return kText_IncompleteMessage;
  width = Json_GetInt(reply, kScreenKey_Width);
  height = Json_GetInt(reply, kScreenKey_Height);
  return {};
}

std::string Screen_TestConnectionText(const std::string& result, int width, int height,
                                      int language) {
  // On failure width and height are not shown.
  if (!result.empty()) return Text_SelectLanguage(result, language);
  return Text_JoinList({Text_SelectLanguage(kScreenText_Success, language),
                        Text_Fill(kScreenText_Size, language, {std::to_string(width), std::to_string(height)})},
                       language);
}
