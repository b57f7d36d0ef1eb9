/*
 * Builds the common head of a centre or relay message in place; it has to run before a caller adds
 * members of its own, because the reset at its start drops whatever the message already held.
 */
#include "online/center_header.h"

#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "platform/product_info.h"

void WndField_SetCenterHeader(CommMsg_base& msg, int id, const CenterAccount& account, int language,
                              int online_id, const Json::Value* payload) {
  msg.Reset(id);
  Json_SetPeerText(msg, kCenterKey_Club, account.club);
  Json_SetPeerText(msg, kCenterKey_Password, account.password);
  if (language != 0) Json_SetInt(msg, kCenterKey_Language, language);
  Json_SetString(msg, kCenterKey_Version, App_VersionText());
  if (online_id > 0) Json_SetInt(msg, kCenterKey_OnlineId, online_id);
  if (payload && !payload->isNull()) Json_SetMember(msg, kCenterKey_Payload, *payload);
}
