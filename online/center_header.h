#pragma once
// The header every message to the online centre or the live relay begins with, and the ids
// of the centre messages the links and the background sends carry.
#include <json/json.h>

#include <string>

#include "core/reader_text.h"
#include "devices/comm_msg.h"

inline constexpr int kCenterMsg_Realtime = 530;
inline constexpr int kCenterMsg_Backup = 591;
inline constexpr int kCenterMsg_BackupList = 593;

// Keys of the header.
inline constexpr const char* kCenterKey_Club = "1";
inline constexpr const char* kCenterKey_Password = "2";
inline constexpr const char* kCenterKey_OnlineId = "5";
inline constexpr const char* kCenterKey_Payload = "85";
inline constexpr const char* kCenterKey_Language = "97";
inline constexpr const char* kCenterKey_Version = "99";

// The online account of the logon settings, as the director typed it. The password travels in
// the header because the centre asks for it there; it is never logged or shown.
struct CenterAccount {
  PeerText club;
  PeerText password;
};

// WndField_vx::SetCenterHeader: resets the message to `id` (attachment and members dropped)
// and writes "1" club and "2" password when not empty, "97" the UI language when not 0, "99"
// the version, "5" the online id when above 0 and "85" the payload when given and not null.
void WndField_SetCenterHeader(CommMsg_base& msg, int id, const CenterAccount& account, int language,
                              int online_id, const Json::Value* payload = nullptr);
