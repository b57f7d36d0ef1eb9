#pragma once
// A peer's record in its JSON: the one place a record's PeerText becomes the bytes the peer
// reads (Text()), and where a text a peer sent becomes a record's text again, as it came. The
// rules are those of every record's text: an empty text leaves its key out, and an absent,
// null or non-text member reads as the empty text.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/json_record.h"
#include "core/reader_text.h"

inline void Json_SetPeerText(Json::Value& record, const std::string& key, const PeerText& text) {
  Json_SetString(record, key, text.Text());
}

// Two-way: `write` true stores the text, false reads it back.
inline void Json_IO_PeerText(Json::Value& record, const std::string& key, PeerText& field, bool write) {
  if (write) {
    if (!field.Text().empty()) Json_SetString(record, key, field.Text());
    return;
  }
  // What a peer sent is its own form.
  field = PeerText_Plain(Json_GetString(record, key));
}

// A list of texts as an object keyed "0", "1", ...; empty entries leave their key out.
inline void Json_IO_PeerTextList_byInt(Json::Value& record, int key, std::vector<PeerText>& list, bool write) {
  std::vector<std::string> texts;
  if (write)
    for (const PeerText& text : list) texts.push_back(text.Text());
  Json_IO_StringList_byInt(record, key, texts, write);
  if (write) return;
  list.clear();
  // What a peer sent is its own form.
  for (std::string& text : texts) list.push_back(PeerText_Plain(std::move(text)));
}
