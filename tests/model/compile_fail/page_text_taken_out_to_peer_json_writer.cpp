// Must not build: a page's text taken out with Text() and handed to the writer of a peer's record.
#include <json/json.h>

#include "core/peer_text_json.h"

void Write(Json::Value& record, const PageText& page) { Json_SetPeerText(record, "87", page.Text()); }
