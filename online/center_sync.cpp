#include "online/center_sync.h"

#include <array>
#include <cstdint>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "devices/msg_frame.h"
#include "devices/net_receiver.h"
#include "online/center_header.h"
#include "online/center_replies.h"

using asio::ip::tcp;

namespace {

// A dotted address as it is, anything else looked up; false when neither gives an address.
bool Center_Endpoint(const std::string& host, int port, tcp::endpoint& endpoint) {
  if (host.empty() || port <= 0 || port > 65535) return false;
  asio::error_code ec;
  const asio::ip::address_v4 dotted = asio::ip::make_address_v4(host, ec);
  if (!ec) {
    endpoint = tcp::endpoint(dotted, static_cast<unsigned short>(port));
    return true;
  }
  asio::io_context io;
  tcp::resolver resolver(io);
  const auto results = resolver.resolve(tcp::v4(), host, std::to_string(port), ec);
  if (ec || results.empty()) return false;
  endpoint = *results.begin();
  return true;
}

// Reads until a whole frame is held, the answer limit is reached, the peer closes or the wait
// ends (a reply split by the network still counts as one answer).
void ReadAnswer(OneShotLink& link, MsgRecvBuffer& received, std::chrono::milliseconds wait) {
  std::array<std::uint8_t, kCenterSync_AnswerBytes> chunk{};
  std::size_t total = 0;
  const auto until = std::chrono::steady_clock::now() + wait;
  while (total < chunk.size()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    const std::size_t n = link.ReadSome(chunk.data(), chunk.size() - total, left);
    if (n == 0) break;
    AppendReceived(received, chunk.data(), static_cast<std::int32_t>(n));
    total += n;
    const std::int32_t announced = RecvBuffer_FirstLength(received);
    if (announced > 0 && static_cast<std::size_t>(announced) <= total) break;
  }
}

// The notice's text, unless it names another match than the message it answers: then the
// refusal, held as the centre link holds its notices.
std::string NoticeText(const CommMsg_base& sent, const CommMsg_base& reply, int language) {
  const std::string why = CenterAnswer_OtherMatch(reply, Json_GetInt(sent, kCenterKey_OnlineId), language);
  if (why.empty()) return Json_GetString(reply, kKey_Notes);
  return CenterAnswer_RefusalText(Text_SelectLanguage(kAwaitedName_Notice, language), why, language);
}

}  // namespace

std::string Center_SendSync(const CommMsg_base& msg, const std::string& host, int language,
                            const std::string& tag, const CenterSync_Options& options, OneShotLink_Stop* stop) {
  Net_IgnoreSigPipe();
  OneShotLink link(stop);
  if (link.Stopped()) return Text_SelectLanguage(kText_CannotSendData, language);
  if (!link.Open()) return Text_SelectLanguage(kCenterSync_InvalidSocket, language);
  tcp::endpoint endpoint;
  if (!Center_Endpoint(host, options.port, endpoint)) return Text_SelectLanguage(kCenterSync_InvalidSocket, language);
  if (!link.Connect(endpoint, options.connect_wait)) return Text_SelectLanguage(kCenterSync_NoConnection, language);
  link.SetBuffers();
  const FrameBytes frame = BuildFrame(msg);
  if (!link.Pause(options.pause_before_send) || !link.WriteAll(frame, options.io_wait))
    return Text_SelectLanguage(kText_CannotSendData, language);
  MsgRecvBuffer received;
  if (link.Pause(options.pause_before_read)) ReadAnswer(link, received, options.io_wait);
  link.ShutdownBoth();
  (void)link.Pause(options.pause_before_close);
  link.Close();
  if (received.Length() == 0) return kCenterSync_NothingPrefix + Text_SelectLanguage(tag, language);
  FrameBytes answer;
  CommMsg_base reply;
  if (!TakeFrame(received, answer) || !ParseFrame(answer, reply))
    return Text_SelectLanguage(kText_IncompleteMessage, language);
  if (reply.MsgID() == kMsgID_Notice) return NoticeText(msg, reply, language);
  return Text_SelectLanguage(kCenterSync_Unknown, language);
}
