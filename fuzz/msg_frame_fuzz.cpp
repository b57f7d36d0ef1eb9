// The device server's receive path and the message object: any received bytes, in any cut, go
// through the server's own cut (with its frame limit and its per-connection share) and the
// parse the dispatch or parse thread gives each frame, without a crash; a frame that parses
// builds again into a frame that parses to the same message.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "devices/comm_msg.h"
#include "devices/device_server.h"
#include "devices/msg_frame.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the receive chunk size (1..256).
  const size_t chunk = static_cast<size_t>(data[0]) + 1;
  ++data;
  --size;

  FrameBytes whole(data, data + size);
  CommMsg_base direct;
  if (ParseFrame(whole, direct)) {
    const FrameBytes rebuilt = BuildFrame(direct);
    CommMsg_base again;
    Fuzz_Check(ParseFrame(rebuilt, again), "rebuilt frame does not parse", direct.ToText());
    Fuzz_Check(again.ToText() == direct.ToText() && again.Attachment() == direct.Attachment(),
               "rebuilt frame parses to another message", direct.ToText(), again.ToText());
  }

  // A small frame limit, so that the fuzzer reaches the broken-stream close as well.
  constexpr std::int32_t kFrameLimit = 64 * 1024;
  MsgRecvBuffer buffer;
  std::vector<FrameBytes> waiting;
  size_t dispatched = 0;
  for (size_t at = 0; at < size; at += chunk) {
    const size_t n = std::min(chunk, size - at);
    AppendReceived(buffer, data + at, static_cast<int32_t>(n));
    // Every round, as after each read, the server takes what its share leaves room for.
    const size_t room = static_cast<size_t>(kDeviceServer_QueuedPerConnection) / 8;
    const int32_t before = buffer.Length();
    const CutFrames_Result r = CutFrames(buffer, kFrameLimit, room, waiting);
    Fuzz_Check(waiting.size() <= room, "more frames cut than the share allows");
    Fuzz_Check(r.refused <= kMsgFrame_BadPerReceive + 1, "too many refused frames in one cut");
    Fuzz_Check(r.emptied ? buffer.Length() == 0 : buffer.Length() <= before, "buffer grew while cut");
    for (const FrameBytes& frame : waiting) {
      Fuzz_Check(FrameHeader_IsValid(frame), "a frame with broken lengths was queued");
      CommMsg_base msg;
      const bool apart = frame.size() > static_cast<size_t>(kDeviceServer_InlineParseBytes);
      if ((!apart || FrameText_ValuesWithin(frame, kDeviceServer_MaxJsonValues)) && ParseFrame(frame, msg)) {
        (void)msg.MsgID();
        ++dispatched;
      }
    }
    waiting.clear();
    if (RecvBuffer_CannotComplete(buffer, kFrameLimit)) break;  // the server closes the connection
  }
  (void)dispatched;

  CommMsg_base text_msg;
  text_msg.FromText(std::string(reinterpret_cast<const char*>(data), size));
  (void)text_msg.MsgID();
  const std::string printed = text_msg.ToText();
  CommMsg_base back;
  back.FromText(printed);
  Fuzz_Check(back.ToText() == printed, "message text changes on a round trip", printed, back.ToText());
  (void)Version_ToNumber(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
