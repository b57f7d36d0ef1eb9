#pragma once
// Where the online centre and the live relay are: the centre's host name with a fallback IPv4
// address, the relay's IPv4 address and the three ports, kept in "OnlineCenter.txt" in the
// data folder (plain UTF-8 JSON). The addresses start empty: until the director sets them
// every connect fails with its notice.
#include <json/json.h>

#include <string>

#include "devices/client_socket.h"

inline constexpr const char* kCenterSettings_FileName = "OnlineCenter.txt";
// Uploads, the backup list and the background sends.
inline constexpr int kCenter_PortUpload = 9972;
// Backup download and deletion from the one-second timer.
inline constexpr int kCenter_PortDownload = 9971;
inline constexpr int kRelay_Port = 9973;

struct CenterAddress_Settings {
  std::string centre_host;      // "centre_host": a DNS name (a dotted address works too)
  std::string centre_fallback;  // "centre_fallback_ip"
  std::string relay_ip;         // "relay_ip"
  int upload_port = kCenter_PortUpload;      // "upload_port"
  int download_port = kCenter_PortDownload;  // "download_port"
  int relay_port = kRelay_Port;              // "relay_port"
  // How long each address is given to answer a connection, in milliseconds (not stored).
  int connect_wait_ms = kClientSocket_ConnectTimeoutMs;
  // How long a link may stay silent while an answer is awaited or a frame is begun, in
  // milliseconds (not stored): then the answer is given up and the director told.
  int answer_wait_ms = kClientSocket_AnswerWaitMs;

  // Two-way; a missing key or a value of the wrong type reads as the default, a port outside
  // 1..65535 as its default.
  void JsonIO(Json::Value& record, bool write);
};

// Data folder plus "OnlineCenter.txt".
std::string CenterSettings_Path();
// A missing file gives the defaults; a file that is not one JSON object is refused (false)
// and the settings keep their values.
[[nodiscard]] bool CenterSettings_Load(CenterAddress_Settings& settings);
