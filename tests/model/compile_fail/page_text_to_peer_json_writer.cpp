// Must not build: a page's text handed to the writer of a peer's record.
#include <json/json.h>

#include "core/peer_text_json.h"

void Write(Json::Value& record, const PageText& page) { Json_SetPeerText_byInt(record, 3, page); }
