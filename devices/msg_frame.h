#pragma once
// The wire form of one message: int32 LE total length N (header included), int32 LE
// attachment length B, the JSON text in UTF-8, then the attachment.
#include <cstdint>
#include <cstddef>
#include <mutex>
#include <vector>

#include "devices/comm_msg.h"

inline constexpr std::int32_t kMsgFrame_HeaderBytes = 8;
// No link carries more than this in one frame; a peer announcing more is cut off, so no
// receive buffer grows without bound. A link may set a lower cap of its own (the device server
// does).
inline constexpr std::int32_t kMsgFrame_MaxBytes = 16 * 1024 * 1024;
// An attachment is either absent or at least this long.
inline constexpr std::int32_t kMsgFrame_MinAttachment = 100;
// Unparsable frames tolerated in one receive; the next one empties the buffer.
inline constexpr int kMsgFrame_BadPerReceive = 20;

// One built or taken frame.
using FrameBytes = std::vector<std::uint8_t>;

// The bytes received on one connection and not yet cut into frames.
class MsgRecvBuffer {
 public:
  std::int32_t Length() const;
  // The memory the buffer holds, at least Length(). An emptied buffer holds none, so an idle
  // connection that once received a large frame does not keep its room.
  std::size_t Capacity() const;
  // Room for n bytes in all, made at once (a frame whose length is known grows no further).
  void Reserve(std::size_t n);
  void Clear();

 private:
  friend void AppendReceived(MsgRecvBuffer&, const std::uint8_t*, std::int32_t);
  friend bool TakeFrame(MsgRecvBuffer&, FrameBytes&);
  friend bool RecvBuffer_CannotComplete(const MsgRecvBuffer&, std::int32_t);
  friend std::int32_t RecvBuffer_FirstLength(const MsgRecvBuffer&);
  mutable std::mutex mu_;
  std::vector<std::uint8_t> bytes_;
  std::size_t head_ = 0;  // bytes before it are already taken
};

void BuildFrame(FrameBytes& out, const CommMsg_base& msg);
FrameBytes BuildFrame(const CommMsg_base& msg);

void AppendReceived(MsgRecvBuffer& buffer, const std::uint8_t* bytes, std::int32_t n);

// Cuts the first whole frame off the buffer once at least 6 bytes are held and the first
// int32 lies between 1 and the number of bytes held. Validity is ParseFrame's business.
bool TakeFrame(MsgRecvBuffer& buffer, FrameBytes& out);

// True when the buffer starts with a length that can never be a frame (below 1 or above
// max_bytes): the stream is broken and the connection should be closed.
bool RecvBuffer_CannotComplete(const MsgRecvBuffer& buffer, std::int32_t max_bytes = kMsgFrame_MaxBytes);
// The length the first frame held announces; 0 while fewer than 4 bytes are held.
std::int32_t RecvBuffer_FirstLength(const MsgRecvBuffer& buffer);

// The checks of the frame's two lengths alone, in constant time: what ParseFrame refuses
// before it looks at the text.
bool FrameHeader_IsValid(const FrameBytes& frame);

// Checks the frame and fills the message; false leaves the message untouched.
[[nodiscard]] bool ParseFrame(const FrameBytes& frame, CommMsg_base& msg);

// False when the JSON text of a frame (whose header is valid) holds more than max_values
// values, counting each array, object and comma outside strings; in one pass, without
// parsing, so that a text whose parse would cost far more than its size is refused cheaply.
bool FrameText_ValuesWithin(const FrameBytes& frame, std::size_t max_values);

// The result of cutting the whole frames out of a buffer after one receive.
struct CutFrames_Result {
  int taken = 0;           // frames taken out of the buffer, refused ones included
  int refused = 0;         // frames dropped for lengths that do not fit together
  bool emptied = false;    // too many refused frames: the rest of the buffer was dropped
};

// The device server's cut after each receive: takes whole frames while fewer than `room`
// wait in `frames` and the stream is not broken (RecvBuffer_CannotComplete with max_bytes);
// frames whose two lengths fit (FrameHeader_IsValid) are appended in order, their text left
// for the dispatch or parse thread. The 21st refused frame empties the buffer and stops.
CutFrames_Result CutFrames(MsgRecvBuffer& buffer, std::int32_t max_bytes, std::size_t room,
                           std::vector<FrameBytes>& frames);
