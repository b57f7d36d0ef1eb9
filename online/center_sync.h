#pragma once
// The one-shot centre client of the background sends (real-time scores, online backups): its
// own connection, one frame out, one short answer read, closed again. Never the director's
// centre link, so a background send does not disturb an upload.
#include <chrono>
#include <string>

#include "devices/comm_msg.h"
#include "devices/device_texts.h"
#include "devices/one_shot_link.h"
#include "online/center_settings.h"

inline constexpr const char* kCenterSync_InvalidSocket = "INVALID_SOCKET 错误||INVALID_SOCKET error||<其它>";
inline constexpr const char* kCenterSync_NoConnection =
    "不能建立连接,忽略在线备份||Unable to establish connection||<其它>";
inline constexpr const char* kCenterSync_Unknown =
    "接收到未知消息||Received unknown message(cn:接收到未知消息)||<其它>";
inline constexpr const char* kCenterSync_NothingPrefix = "-----";
inline constexpr const char* kCenterSync_TagRealtime = "实时成绩发布||Live results publishing||<其它>";
inline constexpr const char* kCenterSync_TagBackup = "在线备份文件||Online backup of the file||<其它>";
// The centre's answer is a short notice; more than this is never a whole answer.
inline constexpr int kCenterSync_AnswerBytes = 1024;

// Where and how long; tests shorten the waits and point the port at a fake centre.
struct CenterSync_Options {
  int port = kCenter_PortUpload;
  std::chrono::milliseconds connect_wait{10000};
  std::chrono::milliseconds io_wait{10000};
  std::chrono::milliseconds pause_before_send{10};
  std::chrono::milliseconds pause_before_read{200};
  std::chrono::milliseconds pause_before_close{100};
};

// Sends the message to the centre at `host` (a dotted IPv4 address, else a host name) and
// returns the status-line text in `language`: the "pub_Notes" of a 999 answer as it came (refused
// when it names another match than the message, `CenterAnswer_OtherMatch`), "-----"
// and `tag` when nothing came back, else a failure text. The whole frame goes out or the
// send fails, so a large backup cut short is never reported sent; every path closes the
// socket. A stop ends every wait at once (the cannot-send text).
[[nodiscard]] std::string Center_SendSync(const CommMsg_base& msg, const std::string& host, int language,
                                          const std::string& tag, const CenterSync_Options& options = {},
                                          OneShotLink_Stop* stop = nullptr);
