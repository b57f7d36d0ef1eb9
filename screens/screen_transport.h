#pragma once
// The four messages between the system and a big screen, and the one-shot link that carries
// one message per connection to the screen's port.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "devices/comm_msg.h"
#include "devices/device_texts.h"
#include "devices/one_shot_link.h"

// Message ids.
inline constexpr int kScreenMsg_Clear = 301;
inline constexpr int kScreenMsg_Countdown = 303;
inline constexpr int kScreenMsg_Picture = 305;
inline constexpr int kScreenMsg_Test = 309;

// Keys of the test reply.
inline constexpr const char* kScreenKey_Width = "71";
inline constexpr const char* kScreenKey_Height = "72";

inline constexpr int kScreen_Port = 9977;
inline constexpr int kScreen_ConnectWaitMs = 2000;
inline constexpr int kScreen_IoWaitMs = 10000;
// The single read after a send or a test takes at most this many bytes.
inline constexpr int kScreen_ReadBytes = 1024;
// Pauses around the transfer that the display program has always been given.
inline constexpr int kScreen_PauseBeforeSendMs = 10;
inline constexpr int kScreen_PauseBeforeReadMs = 20;
inline constexpr int kScreen_PauseBeforeCloseMs = 100;

inline constexpr const char* kScreenText_InvalidSocketSend =
    "大屏2 INVALID_SOCKET 错误||INVALID_SOCKET error||<其它>";
inline constexpr const char* kScreenText_InvalidSocketTest =
    "大屏1 INVALID_SOCKET 错误||INVALID_SOCKET error||<其它>";
inline constexpr const char* kScreenText_BadAddress =
    "大屏服务器数据填写错误||The screen server's data are not filled in correctly||<其它>";
inline constexpr const char* kScreenText_NoConnection =
    "不能建立连接||Unable to establish connection||<其它>";
inline constexpr const char* kScreenText_NoData = "未收到数据||No data received||<其它>";
inline constexpr const char* kScreenText_Success = "成功||Success||<其它>";
inline constexpr const char* kScreenText_Size = "尺寸 %1x%2||size %1x%2||<其它>";

// Where a screen listens and how long each step may take; tests shorten them.
struct ScreenLink_Options {
  int port = kScreen_Port;
  std::chrono::milliseconds connect_wait{kScreen_ConnectWaitMs};
  std::chrono::milliseconds io_wait{kScreen_IoWaitMs};
  std::chrono::milliseconds pause_before_send{kScreen_PauseBeforeSendMs};
  std::chrono::milliseconds pause_before_read{kScreen_PauseBeforeReadMs};
  std::chrono::milliseconds pause_before_close{kScreen_PauseBeforeCloseMs};
};

// Ends a transfer under way from another thread (the sender's owner at shut-down).
using ScreenLink_Stop = OneShotLink_Stop;

// Sends one message to the screen at a dotted IPv4 address and reads once what comes back
// (ignored). Empty on success, else the failure text in `language`. A screen that takes the
// whole frame but never answers counts as reached. The whole frame goes out or the send
// fails: a picture cut short is never reported sent.
[[nodiscard]] std::string Screen_SendOne(const CommMsg_base& msg, const std::string& ip,
                                         int language, const ScreenLink_Options& options = {},
                                         ScreenLink_Stop* stop = nullptr);

// Sends the test message and reads the screen's size from its reply. Empty on success; else
// the whole bilingual failure text. Width and height are 0 unless the reply gives them.
[[nodiscard]] std::string Screen_TestConnection(const CommMsg_base& msg, const std::string& ip,
                                                int& width, int& height,
                                                const ScreenLink_Options& options = {});

// The screen's answer to the test as read (at most kScreen_ReadBytes count): "" and its size
// (0 for what it does not give), or kScreenText_NoData / kText_IncompleteMessage.
[[nodiscard]] std::string Screen_ReadTestReply(const std::uint8_t* bytes, std::size_t size, int& width,
                                               int& height);

// What the connection test button shows: "Success,size=1920x1080" on success, else the
// failure, in `language`.
std::string Screen_TestConnectionText(const std::string& result, int width, int height,
                                      int language);
