/*
 * Builds messages into length-prefixed frames and cuts received bytes back into them. Received
 * bytes go through AppendReceived into a MsgRecvBuffer, CutFrames takes whole frames out with
 * TakeFrame and keeps those whose lengths agree, and ParseFrame later turns one into a message.
 * The buffer's mutex guards its bytes and head_, the offset of the first byte not yet taken. Each
 * function locks for itself, so none that locks may be called with the mutex held.
 */
#include "devices/msg_frame.h"

#include <cstring>
#include <string>

#include "core/text_bilingual.h"

namespace {

// Shifts give the same byte order on every host: 300 is written as 2C 01 00 00 (hex). The unsigned
// copy keeps the shifts well defined for negative values.
void PutInt32(std::uint8_t* at, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  at[0] = static_cast<std::uint8_t>(u);
  at[1] = static_cast<std::uint8_t>(u >> 8);
  at[2] = static_cast<std::uint8_t>(u >> 16);
  at[3] = static_cast<std::uint8_t>(u >> 24);
}

std::int32_t GetInt32(const std::uint8_t* at) {
  // Each byte is widened before its shift; a top byte of 0x80 or more would otherwise run into the
  // sign bit of an int.
  const std::uint32_t u = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                          (static_cast<std::uint32_t>(at[2]) << 16) |
                          (static_cast<std::uint32_t>(at[3]) << 24);
  return static_cast<std::int32_t>(u);
}

}  // namespace

std::int32_t MsgRecvBuffer::Length() const {
  std::lock_guard lock(mu_);
  return static_cast<std::int32_t>(bytes_.size() - head_);
}

std::size_t MsgRecvBuffer::Capacity() const {
  std::lock_guard lock(mu_);
  return bytes_.capacity();
}

void MsgRecvBuffer::Reserve(std::size_t n) {
  std::lock_guard lock(mu_);
  // Bytes already taken are removed first, so that the n bytes count from the first one still
  // waiting.
  if (head_ > 0) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  bytes_.reserve(n);
}

void MsgRecvBuffer::Clear() {
  std::lock_guard lock(mu_);
  bytes_.clear();
  // clear() alone keeps the allocation; the shrink asks for the memory back.
  bytes_.shrink_to_fit();
  head_ = 0;
}

void BuildFrame(FrameBytes& out, const CommMsg_base& msg) {
  const std::string text = msg.ToText();
  const auto t = static_cast<std::int32_t>(text.size());
  const std::int32_t b = msg.AttachmentLength();
  // With 20 bytes of text and a 100-byte attachment, n is 128: the text starts at offset 8 and the
  // attachment at 28.
  const std::int32_t n = t + kMsgFrame_HeaderBytes + b;
  out.assign(static_cast<std::size_t>(n), 0);
  PutInt32(out.data(), n);
  PutInt32(out.data() + 4, b);
  std::memcpy(out.data() + kMsgFrame_HeaderBytes, text.data(), text.size());
  if (b > 0) std::memcpy(out.data() + kMsgFrame_HeaderBytes + t, msg.Attachment().data(), b);
}

FrameBytes BuildFrame(const CommMsg_base& msg) {
  FrameBytes out;
  BuildFrame(out, msg);
  return out;
}

// Null or a count below 1 adds nothing. Taken bytes are moved out here and not after each frame,
// so several frames cut from one receive cost a single move.
void AppendReceived(MsgRecvBuffer& buffer, const std::uint8_t* bytes, std::int32_t n) {
  if (bytes == nullptr || n <= 0) return;
  std::lock_guard lock(buffer.mu_);
  if (buffer.head_ > 0) {  // drop what was taken before growing
    buffer.bytes_.erase(buffer.bytes_.begin(), buffer.bytes_.begin() + static_cast<std::ptrdiff_t>(buffer.head_));
    buffer.head_ = 0;
  }
  buffer.bytes_.insert(buffer.bytes_.end(), bytes, bytes + n);
}

bool TakeFrame(MsgRecvBuffer& buffer, FrameBytes& out) {
  std::lock_guard lock(buffer.mu_);
  const std::size_t held = buffer.bytes_.size() - buffer.head_;
  if (held < 6) return false;
  const std::uint8_t* start = buffer.bytes_.data() + buffer.head_;
  const std::int32_t n = GetInt32(start);
  // A length of 0 would yield an empty frame without moving head_. False covers a broken length as
  // well as an unfinished frame; RecvBuffer_CannotComplete tells them apart.
  if (n < 1 || static_cast<std::size_t>(n) > held) return false;
  if (buffer.head_ == 0 && static_cast<std::size_t>(n) == buffer.bytes_.size()) {
    // The buffer holds exactly this frame (a large one was given its room): hand it over.
    out.clear();
    // Hands the storage over without copying. The clear() before it keeps old contents of `out`
    // from landing in the buffer, and the shrink releases the capacity that came back with the
    // swap.
    out.swap(buffer.bytes_);
    buffer.bytes_.shrink_to_fit();
    return true;
  }
  out.assign(start, start + n);
  // Only the offset moves. With frames of 20 and 30 bytes held, the first take sets head_ to 20;
  // the second sets it to 50, the buffer's size, and the buffer is emptied.
  buffer.head_ += static_cast<std::size_t>(n);
  if (buffer.head_ == buffer.bytes_.size()) {
    buffer.bytes_.clear();
    buffer.head_ = 0;
    buffer.bytes_.shrink_to_fit();
  }
  return true;
}

bool RecvBuffer_CannotComplete(const MsgRecvBuffer& buffer, std::int32_t max_bytes) {
  std::lock_guard lock(buffer.mu_);
  // Below 4 bytes the length is not known yet, which is no reason to give up on the stream.
  if (buffer.bytes_.size() - buffer.head_ < 4) return false;
  const std::int32_t n = GetInt32(buffer.bytes_.data() + buffer.head_);
  return n < 1 || n > max_bytes;
}

std::int32_t RecvBuffer_FirstLength(const MsgRecvBuffer& buffer) {
  std::lock_guard lock(buffer.mu_);
  if (buffer.bytes_.size() - buffer.head_ < 4) return 0;
  // Returned as received, possibly negative or huge, so check it against the limit before using it
  // as a size for Reserve.
  return GetInt32(buffer.bytes_.data() + buffer.head_);
}

bool FrameHeader_IsValid(const FrameBytes& frame) {
  // Guards the reads below: header plus one byte of text is the least a frame can be.
  if (frame.size() < static_cast<std::size_t>(kMsgFrame_HeaderBytes) + 1) return false;
  const std::int32_t n = GetInt32(frame.data());
  const std::int32_t b = GetInt32(frame.data() + 4);
  if (n <= kMsgFrame_HeaderBytes || n > kMsgFrame_MaxBytes || static_cast<std::size_t>(n) != frame.size())
    return false;
  // Refusing a negative b also keeps the subtraction below from overflowing. For n = 128, b = 100
  // leaves 20 bytes of text and passes, b = 99 is under the minimum, and b = 120 passes here but
  // leaves no text.
  if (b < 0 || b >= n || (b > 0 && b < kMsgFrame_MinAttachment)) return false;
  // The attachment must leave room for a text of at least one byte.
  return n - kMsgFrame_HeaderBytes - b > 0;
}

bool ParseFrame(const FrameBytes& frame, CommMsg_base& msg) {
  if (!FrameHeader_IsValid(frame)) return false;
  const std::int32_t n = GetInt32(frame.data());
  const std::int32_t b = GetInt32(frame.data() + 4);
  const std::int32_t t = n - kMsgFrame_HeaderBytes - b;
  std::string text(reinterpret_cast<const char*>(frame.data()) + kMsgFrame_HeaderBytes, static_cast<std::size_t>(t));
  // Checked before msg is touched, so a refused text leaves the message as it was.
  if (!Utf8_IsValid(text)) return false;
  msg.FromText(text);
  if (b > 0) msg.SetAttachment(frame.data() + (n - b), b);
  return true;
}

// Reads the lengths unchecked, so FrameHeader_IsValid must have accepted the frame first.
bool FrameText_ValuesWithin(const FrameBytes& frame, std::size_t max_values) {
  const std::int32_t n = GetInt32(frame.data());
  const std::int32_t b = GetInt32(frame.data() + 4);
  const auto t = static_cast<std::size_t>(n - kMsgFrame_HeaderBytes - b);
  // Each counted value needs a byte of its own, so t bytes hold at most t of them.
  if (t <= max_values) return true;  // too short to hold more
  const std::uint8_t* text = frame.data() + kMsgFrame_HeaderBytes;
  std::size_t values = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < t; ++i) {
    const std::uint8_t ch = text[i];
    if (in_string) {
      // Skips the escaped character, so that \" does not end the string.
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        in_string = false;
    } else if (ch == '"') {
      in_string = true;
    } else if (ch == ',' || ch == '[' || ch == '{') {
      // [1,2,{"a":"x,y"}] counts 4: two brackets and two commas, the comma in the string left out.
      // With max_values 3 the scan stops at the brace.
      if (++values > max_values) return false;
    }
  }
  return true;
}

CutFrames_Result CutFrames(MsgRecvBuffer& buffer, std::int32_t max_bytes, std::size_t room,
                           std::vector<FrameBytes>& frames) {
  // Only the two lengths are checked here, in constant time; the text is parsed elsewhere.
  CutFrames_Result result;
  FrameBytes frame;
  // Room is tested first, so bytes beyond it stay in the buffer for a later call. A broken stream
  // ends the loop without a mark in the result; the caller has to ask RecvBuffer_CannotComplete
  // itself.
  while (frames.size() < room && !RecvBuffer_CannotComplete(buffer, max_bytes) && TakeFrame(buffer, frame)) {
    ++result.taken;
    if (FrameHeader_IsValid(frame)) {
      frames.push_back(std::move(frame));
      // The moved-from vector is replaced before TakeFrame fills it again.
      frame = FrameBytes{};
      continue;
    }
    // The count starts anew with each call, so refused frames do not add up over receives.
    if (++result.refused > kMsgFrame_BadPerReceive) {
      buffer.Clear();
      result.emptied = true;
      break;
    }
  }
  return result;
}
