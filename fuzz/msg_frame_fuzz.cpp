// The frame cutter and the message object: any received bytes, in any cut, are taken apart
// without a crash; a frame that parses builds again into a frame that parses to the same message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/comm_msg.h"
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

  MsgRecvBuffer buffer;
  std::vector<FrameBytes> frames;
  std::vector<CommMsg_base> msgs;
  for (size_t at = 0; at < size; at += chunk) {
    const size_t n = std::min(chunk, size - at);
    AppendReceived(buffer, data + at, static_cast<int32_t>(n));
    const CutFrames_Result r = CutFrames(buffer, frames, msgs, 8);
    if (r.broken) {
      Fuzz_Check(RecvBuffer_CannotComplete(buffer), "broken stream not reported by the buffer");
      break;
    }
    Fuzz_Check(buffer.Length() >= 0 && buffer.Length() <= static_cast<int32_t>(size), "buffer length out of range");
  }
  Fuzz_Check(frames.size() == msgs.size(), "frames and messages differ in number");
  for (const auto& msg : msgs) (void)msg.MsgID();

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
