// Must not build: the kiosk card's unit handed to a writer of plain strings.
#include <json/json.h>

#include "core/json_record.h"
#include "sheets/scorecard_builders.h"

void Reply(Json::Value& reply, const TeamScorecard_Built<Reader::Peer>& card) { Json_SetString(reply, "102", card.unit); }
