#pragma once
// Texts of the device links that several links report, each kept once here.

inline constexpr const char* kText_CannotSendData = "不能发送数据||Unable to send data[cn:不能发送数据]||<其它>";
inline constexpr const char* kText_IncompleteMessage = "未接收到完整消息||A complete message was not received||<其它>";
