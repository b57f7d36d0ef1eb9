/*
 * Checks the way of a message over the wire, from message object to bytes and back. A frame is a
 * 4-byte total length N, a 4-byte attachment length B, the text, and then the attachment as its
 * last B bytes. Received bytes collect in a buffer, TakeFrame or CutFrames cuts whole frames out
 * by N alone, and ParseFrame then judges the header and the text before it fills a message.
 * Cutting and judging are tested apart, because a frame can be cut cleanly and still be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "devices/comm_msg.h"
#include "devices/msg_frame.h"

namespace {

// A frame laid out by hand: header with the given N and B, then `body` as it is.
FrameBytes RawFrame(std::int32_t n, std::int32_t b, const std::string& body) {
  // N and B are not compared with the body, so a test can write a header that lies, such as N = 99
  // over a frame of 12 bytes.
  FrameBytes f(8 + body.size());
  std::memcpy(f.data(), &n, 4);  // the test host is little-endian like the wire
  std::memcpy(f.data() + 4, &b, 4);
  std::memcpy(f.data() + 8, body.data(), body.size());
  return f;
}

// Builds a frame whose lengths agree with its content. For "{}\n" and an attachment of 99, N is 8
// + 3 + 99 = 110 and B is 99.
FrameBytes FrameOf(const std::string& text, std::size_t attachment = 0) {
  const std::string body = text + std::string(attachment, 'A');
  return RawFrame(static_cast<std::int32_t>(8 + body.size()), static_cast<std::int32_t>(attachment), body);
}

void Append(MsgRecvBuffer& buffer, const FrameBytes& bytes) {
  AppendReceived(buffer, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace

// Id 0 leaves the message a JSON null. Its text "null\n" has 5 bytes, which with the 8 of the
// header makes 13.
TEST(CommMsg, EmptyMessageIsNullTextAnd13ByteFrame) {
  CommMsg_base msg(0);
  EXPECT_EQ(msg.ToText(), "null\n");
  const FrameBytes f = BuildFrame(msg);
  ASSERT_EQ(f.size(), 13u);
  // Byte 0 is the low byte of N and byte 4 the low byte of B.
  EXPECT_EQ(f[0], 13);
  EXPECT_EQ(f[4], 0);
}

// An empty note and an unset toast flag leave their keys out of the text altogether, where an
// empty string or a 0 would still be sent.
TEST(CommMsg, NoticeHoldsOnlyWhatIsSet) {
  CommMsg_base plain(false, "");
  EXPECT_EQ(plain.ToText(), "{\"pub_MsgID\":999}\n");
  CommMsg_base toast(true, "好");
  EXPECT_EQ(toast.MsgID(), 999);
  EXPECT_EQ(toast["pub_Notes"].asString(), "好");
  EXPECT_EQ(toast["pub_Notes_Toast"].asInt(), 1);
}

// After Reset(0) the message is an empty object, unlike one constructed with 0, which is null. The
// attachment must go too, or the next frame built from a reused message would carry it.
TEST(CommMsg, ResetClearsMembersAndAttachment) {
  CommMsg_kk msg(101);
  msg["21"] = 7;
  const std::uint8_t bytes[3] = {1, 2, 3};
  msg.SetAttachment(bytes, 3);
  msg.Reset(0);
  EXPECT_TRUE(msg.isObject());
  EXPECT_EQ(msg.size(), 0u);
  EXPECT_EQ(msg.AttachmentLength(), 0);
  msg.Reset(102);
  EXPECT_EQ(msg.ToText(), "{\"pub_MsgID\":102}\n");
}

// One message is read into three times. The last read must give 0 and not the 12 of the read
// before, so text that fails to parse leaves no old id behind.
TEST(CommMsg, IdThatIsNotANumberReadsZero) {
  CommMsg_base msg;
  msg.FromText("{\"pub_MsgID\":\"101\"}");
  EXPECT_EQ(msg.MsgID(), 0);
  msg.FromText("{\"pub_MsgID\":12.9}");
  EXPECT_EQ(msg.MsgID(), 12);
  msg.FromText("not json");
  EXPECT_EQ(msg.MsgID(), 0);
}

TEST(MsgFrame, BuildThenParseKeepsTextAndAttachment) {
  CommMsg_base out(205);
  out["1"] = "中文";
  std::string pic(150, '\0');
  // The bytes run from 0 to 149, with zeros, a line feed and values that are not UTF-8 among them.
  // The attachment must come through as raw bytes, outside the text check.
  for (std::size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<char>(i);
  out.SetAttachment(reinterpret_cast<const std::uint8_t*>(pic.data()), static_cast<std::int32_t>(pic.size()));
  const FrameBytes f = BuildFrame(out);
  CommMsg_base in;
  ASSERT_TRUE(ParseFrame(f, in));
  EXPECT_EQ(in.MsgID(), 205);
  EXPECT_EQ(in["1"].asString(), "中文");
  EXPECT_EQ(in.Attachment(), out.Attachment());
}

// The table pins the limits: an attachment is either absent or at least 100 bytes, some text must
// remain before it, and N must equal the frame's size. Text that is valid UTF-8 but not JSON is
// accepted.
TEST(MsgFrame, ValidityRules) {
  struct Case {
    const char* what;
    FrameBytes frame;
    bool valid;
  };
  const Case cases[] = {
      {"no attachment", FrameOf("{\"pub_MsgID\":1}\n"), true},
      {"attachment of 99", FrameOf("{}\n", 99), false},
      {"attachment of 100", FrameOf("{}\n", 100), true},
      {"attachment of 1", FrameOf("{}\n", 1), false},
      {"header only", RawFrame(8, 0, ""), false},
      {"empty text", FrameOf("", 100), false},
      {"attachment beyond the text", RawFrame(12, 200, "abcd"), false},
      {"negative attachment", RawFrame(12, -1, "abcd"), false},
      {"length not the frame's", RawFrame(99, 0, "abcd"), false},
      {"bad UTF-8", FrameOf("{\"a\":\"\xC3\x28\"}"), false},
      {"overlong UTF-8", FrameOf("\xC0\xAF"), false},
      {"valid UTF-8, not JSON", FrameOf("hello"), true},
  };
  for (const Case& c : cases) {
    // The id 42 is a marker: a refused frame must leave the caller's message as it was.
    CommMsg_base msg(42);
    EXPECT_EQ(ParseFrame(c.frame, msg), c.valid) << c.what;
    if (!c.valid) {
      EXPECT_EQ(msg.MsgID(), 42) << c.what << ": refused frame changed the message";
    }
  }
}

TEST(MsgFrame, AboveMaximumIsRefused) {
  // N matches the real size and the filler is plain ASCII, so the size limit is the one rule left
  // that can refuse this frame.
  FrameBytes big(static_cast<std::size_t>(kMsgFrame_MaxBytes) + 1, 'x');
  const std::int32_t n = kMsgFrame_MaxBytes + 1, b = 0;
  std::memcpy(big.data(), &n, 4);
  std::memcpy(big.data() + 4, &b, 4);
  CommMsg_base msg;
  EXPECT_FALSE(ParseFrame(big, msg));
}

// N counts its own bytes. A frame of 6 is shorter than the header, yet it is taken out so that the
// buffer can move on, and ParseFrame is what turns it down.
TEST(MsgRecvBuffer, TakesOnlyWholeFramesFromSixBytes) {
  MsgRecvBuffer five;
  Append(five, FrameBytes{5, 0, 0, 0, 0});
  FrameBytes out;
  EXPECT_FALSE(TakeFrame(five, out));
  MsgRecvBuffer six;
  Append(six, FrameBytes{6, 0, 0, 0, 0, 0});
  ASSERT_TRUE(TakeFrame(six, out));
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(six.Length(), 0);
  CommMsg_base msg;
  EXPECT_FALSE(ParseFrame(out, msg));
}

TEST(MsgRecvBuffer, OneAndAHalfFramesGiveOneAndKeepTheRest) {
  const FrameBytes a = FrameOf("{\"pub_MsgID\":1}\n");
  const FrameBytes b = FrameOf("{\"pub_MsgID\":2}\n");
  MsgRecvBuffer buffer;
  Append(buffer, a);
  // Ten bytes are the whole header and two characters of text, so N is known but the frame is not
  // complete. The failed take must leave these bytes in place for the rest to join.
  Append(buffer, FrameBytes(b.begin(), b.begin() + 10));
  FrameBytes out;
  ASSERT_TRUE(TakeFrame(buffer, out));
  EXPECT_EQ(out, a);
  EXPECT_FALSE(TakeFrame(buffer, out));
  EXPECT_EQ(buffer.Length(), 10);
  Append(buffer, FrameBytes(b.begin() + 10, b.end()));
  ASSERT_TRUE(TakeFrame(buffer, out));
  EXPECT_EQ(out, b);
}

// A length of zero, a negative one or one above the maximum can never become a frame, however much
// arrives. Exactly the maximum can, so that buffer is merely waiting.
TEST(MsgRecvBuffer, ImpossibleLengthsAreNoticed) {
  for (std::int32_t n : {0, -5, kMsgFrame_MaxBytes + 1}) {
    MsgRecvBuffer buffer;
    Append(buffer, RawFrame(n, 0, "ab"));
    EXPECT_TRUE(RecvBuffer_CannotComplete(buffer)) << n;
  }
  MsgRecvBuffer waiting;
  Append(waiting, RawFrame(kMsgFrame_MaxBytes, 0, "ab"));
  EXPECT_FALSE(RecvBuffer_CannotComplete(waiting));
}

// The cap is inclusive: 4097 fails against 4096 and passes against 4097. With fewer than four
// bytes the length cannot be read and is given as 0.
TEST(MsgRecvBuffer, ALinkMaySetALowerCap) {
  MsgRecvBuffer buffer;
  Append(buffer, RawFrame(4097, 0, "ab"));
  EXPECT_EQ(RecvBuffer_FirstLength(buffer), 4097);
  EXPECT_TRUE(RecvBuffer_CannotComplete(buffer, 4096));
  EXPECT_FALSE(RecvBuffer_CannotComplete(buffer, 4097));
  MsgRecvBuffer short_one;
  Append(short_one, FrameBytes{9, 0, 0});
  EXPECT_EQ(RecvBuffer_FirstLength(short_one), 0);  // not yet known
}

TEST(MsgRecvBuffer, RoomIsMadeOnceAndGivenBackWhenEmptied) {
  MsgRecvBuffer buffer;
  const FrameBytes whole = FrameOf(std::string(5000, 'x'));
  Append(buffer, FrameBytes(whole.begin(), whole.begin() + 100));
  // Reserving the full 5008 bytes, 8 of header and 5000 of text, once the first part is in lets
  // the rest arrive without another allocation.
  buffer.Reserve(whole.size());
  EXPECT_EQ(buffer.Capacity(), whole.size());
  Append(buffer, FrameBytes(whole.begin() + 100, whole.end()));
  EXPECT_EQ(buffer.Capacity(), whole.size());  // no growth beyond the frame
  FrameBytes out;
  ASSERT_TRUE(TakeFrame(buffer, out));
  EXPECT_EQ(out, whole);
  // Taking the last frame frees the memory and does not just set the length to 0, so an idle
  // connection does not hold on to the room of its largest frame. Clear does the same below.
  EXPECT_EQ(buffer.Capacity(), 0u);
  Append(buffer, whole);
  buffer.Clear();
  EXPECT_EQ(buffer.Capacity(), 0u);
}

// The header check looks at lengths and leaves the text alone, so it may pass a frame that
// ParseFrame refuses, but not the other way round.
TEST(ParseFrame, TheHeaderCheckAloneRefusesWhatTheLengthsRefuse) {
  const struct {
    FrameBytes frame;
    bool header_ok;
    bool parses;
  } cases[] = {
      {FrameOf("{\"pub_MsgID\":1}"), true, true},
      {FrameOf("{\"pub_MsgID\":1}", 100), true, true},
      {FrameOf("{\"pub_MsgID\":1}", 99), false, false},
      {RawFrame(8, 0, ""), false, false},
      {RawFrame(12, 4, "abcd"), false, false},   // no room for a text
      {RawFrame(40, 0, "short"), false, false},  // length not the frame's
      {FrameOf("\xC3\x28"), true, false},         // the text is only checked when parsed
  };
  for (const auto& c : cases) {
    CommMsg_base msg;
    EXPECT_EQ(FrameHeader_IsValid(c.frame), c.header_ok) << c.frame.size();
    EXPECT_EQ(ParseFrame(c.frame, msg), c.parses) << c.frame.size();
  }
}

// Commas and opening brackets or braces stand for values, which bounds the size of a text before
// it is parsed. In the last case the opening brace and the comma before "b" make 2; the five
// commas inside the string do not count.
TEST(ParseFrame, ValuesAreCountedOutsideStringsOnly) {
  const struct {
    std::string text;
    std::size_t max_values;
    bool within;
  } cases[] = {
      {"[1,2,3]", 4, true},                        // too short to hold more
      {"{\"a\":[1,2,3],\"b\":{}}          ", 4, false},  // { [ , , , {
      {"{\"a\":[1,2,3],\"b\":{}}          ", 6, true},
      {"{\"a\":\"[,,,,{,,,,\"}              ", 2, true},  // inside a text
      {"{\"a\":\"\\\",,,,,\",\"b\":1}    ", 2, true},   // an escaped quote keeps the text open
  };
  for (const auto& c : cases) EXPECT_EQ(FrameText_ValuesWithin(FrameOf(c.text), c.max_values), c.within) << c.text;
}

TEST(CutFrames, TwentyBadFramesAreSkippedTheTwentyFirstEmptiesTheBuffer) {
  // N is 8 and so is the size: the frame cuts cleanly but has no text, which makes it bad without
  // breaking the position of the next one.
  const FrameBytes bad = RawFrame(8, 0, "");
  const FrameBytes good = FrameOf("{\"pub_MsgID\":7}\n");
  for (int bad_count : {20, 21}) {
    MsgRecvBuffer buffer;
    for (int i = 0; i < bad_count; ++i) Append(buffer, bad);
    Append(buffer, good);
    std::vector<FrameBytes> frames;
    const CutFrames_Result r = CutFrames(buffer, kMsgFrame_MaxBytes, SIZE_MAX, frames);
    EXPECT_EQ(r.refused, std::min(bad_count, kMsgFrame_BadPerReceive + 1));
    if (bad_count == 20) {
      EXPECT_FALSE(r.emptied);
      // The count taken includes refused frames: 20 bad ones and the good one.
      EXPECT_EQ(r.taken, 21);
      ASSERT_EQ(frames.size(), 1u);
      CommMsg_base msg;
      ASSERT_TRUE(ParseFrame(frames[0], msg));
      EXPECT_EQ(msg.MsgID(), 7);
    } else {
      EXPECT_TRUE(r.emptied);
      // Passing the limit gives up the whole buffer, so the good frame behind the 21 bad ones is
      // lost as well.
      EXPECT_TRUE(frames.empty());
      EXPECT_EQ(buffer.Length(), 0);
    }
  }
}

// The share limits how many frames the output list holds in total, not how many one call adds.
// With two already in it, a share of 2 adds none and a share of 5 adds three.
TEST(CutFrames, FramesComeOutInOrderUpToTheShare) {
  MsgRecvBuffer buffer;
  for (int id = 1; id <= 5; ++id) Append(buffer, BuildFrame(CommMsg_base(id)));
  std::vector<FrameBytes> frames;
  EXPECT_EQ(CutFrames(buffer, kMsgFrame_MaxBytes, 2, frames).taken, 2);  // a share of two: the rest stays held
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(CutFrames(buffer, kMsgFrame_MaxBytes, 2, frames).taken, 0);  // the share is used up
  EXPECT_EQ(CutFrames(buffer, kMsgFrame_MaxBytes, 5, frames).taken, 3);
  EXPECT_EQ(buffer.Length(), 0);
  ASSERT_EQ(frames.size(), 5u);
  for (int id = 1; id <= 5; ++id) {
    CommMsg_base msg;
    ASSERT_TRUE(ParseFrame(frames[id - 1], msg));
    EXPECT_EQ(msg.MsgID(), id);
  }
}

TEST(CutFrames, ABrokenLengthStopsTheCutAndStaysForTheClose) {
  MsgRecvBuffer buffer;
  Append(buffer, BuildFrame(CommMsg_base(3)));
  const FrameBytes too_long = RawFrame(1000, 0, "");  // over this connection's limit of 100 bytes
  // The four bytes of N are enough to see that the frame can never fit, so nothing more of it is
  // sent.
  AppendReceived(buffer, too_long.data(), 4);
  std::vector<FrameBytes> frames;
  const CutFrames_Result r = CutFrames(buffer, 100, SIZE_MAX, frames);
  EXPECT_EQ(r.taken, 1);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_TRUE(RecvBuffer_CannotComplete(buffer, 100));
  // The broken length stays in the buffer, so the caller can still ask RecvBuffer_CannotComplete
  // after the good frame before it has been delivered.
  EXPECT_EQ(buffer.Length(), 4);
}
