// Must not build: a peer's text read back through the record reader of core/json_record.h,
// which holds no peer's text: a peer's text is read back only by core/peer_text_json.h.
#include <json/json.h>

#include "core/json_record.h"
#include "core/reader_text.h"

void Read(Json::Value& record, PeerText& text) { Json_IO_PeerText_byInt(record, 3, text, false); }
