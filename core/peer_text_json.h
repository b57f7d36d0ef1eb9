#pragma once
// A peer's record in its JSON: the one place a record's PeerText becomes the bytes the peer
// reads, and where a text a peer sent becomes a record's text again, as it came. Every writer
// here takes a PeerText, so a page's wording or a plain string does not build where a peer's
// record is written; core/json_record.h's string writers are for files and plain values only.
// The rules are those of every record's text: an empty text leaves its key out, and an absent,
// null or non-text member reads as the empty text.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/json_record.h"
#include "core/reader_text.h"

inline void Json_SetPeerText(Json::Value& record, const std::string& key, const PeerText& text) {
  Json_SetString(record, key, text.Text());
}

inline void Json_SetPeerText_byInt(Json::Value& record, int key, const PeerText& text) {
  Json_SetString_byInt(record, key, text.Text());
}

// Two-way: `write` true stores the text, false reads back what the peer itself sent (its own
// form), as a record's two-way operation does with the flag it was handed.
inline void Json_IO_PeerText(Json::Value& record, const std::string& key, PeerText& field, bool write) {
  if (write) {
    if (!field.Text().empty()) Json_SetPeerText(record, key, field);
    return;
  }
  field = PeerText_Plain(Json_GetString(record, key));
}

inline void Json_IO_PeerText_byInt(Json::Value& record, int key, PeerText& field, bool write) {
  if (write) {
    Json_SetPeerText_byInt(record, key, field);
    return;
  }
  field = PeerText_Plain(Json_GetString_byInt(record, key));
}

// A list of texts as an object keyed "0", "1", ...; empty entries leave their key out.
inline void Json_SetPeerTextList_byInt(Json::Value& record, int key, const std::vector<PeerText>& list) {
  std::vector<std::string> texts;
  for (const PeerText& text : list) texts.push_back(text.Text());
  Json_IO_StringList_byInt(record, key, texts, true);
}

inline void Json_IO_PeerTextList_byInt(Json::Value& record, int key, std::vector<PeerText>& list, bool write) {
  if (write) {
    Json_SetPeerTextList_byInt(record, key, list);
    return;
  }
  std::vector<std::string> texts;
  Json_IO_StringList_byInt(record, key, texts, false);
  list.clear();
  for (std::string& text : texts) list.push_back(PeerText_Plain(std::move(text)));
}
