// Must not build: a peer's text made from a string but by the named step or a form.
#include <string>

#include "core/reader_text.h"
#include "devices/handler/pad_records.h"

void Line(Movement_Sheet_recorder_toPad& sheet, const std::string& left) {
  sheet.AddLine(PeerText(left), PeerText_Plain("2"), PeerText_Plain("EW1"));
}
