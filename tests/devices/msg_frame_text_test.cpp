#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "devices/comm_msg.h"
#include "devices/msg_frame.h"

namespace {

FrameBytes FrameOfText(const std::string& text) {
  const auto n = static_cast<std::int32_t>(kMsgFrame_HeaderBytes + text.size());
  const std::int32_t b = 0;
  FrameBytes f(static_cast<std::size_t>(n));
  std::memcpy(f.data(), &n, 4);  // the test host is little-endian like the wire
  std::memcpy(f.data() + 4, &b, 4);
  std::memcpy(f.data() + kMsgFrame_HeaderBytes, text.data(), text.size());
  return f;
}

std::string TextOf(const FrameBytes& frame) {
  return std::string(reinterpret_cast<const char*>(frame.data()) + kMsgFrame_HeaderBytes,
                     frame.size() - kMsgFrame_HeaderBytes);
}

}  // namespace

// A pad that cuts a name inside a surrogate pair still gets its message through, and the
// reply built from it passes our own frame check (it used to hold the bytes ED B0 80).
TEST(MsgFrameText, LoneSurrogatesBecomeReplacementCharacters) {
  for (const std::string name : {R"(\udc00)", R"(Ann\ud83d)", R"(\ud800\u0041)"}) {
    CommMsg_base msg;
    ASSERT_TRUE(ParseFrame(FrameOfText(R"({"pub_MsgID":102,"n":")" + name + R"("})"), msg)) << name;
    EXPECT_EQ(msg.MsgID(), 102);
    const std::string read = Json_GetString(msg, "n");
    EXPECT_TRUE(Utf8_IsValid(read)) << name;
    EXPECT_NE(read.find("\xEF\xBF\xBD"), std::string::npos) << name;

    const FrameBytes reply = BuildFrame(msg);
    EXPECT_TRUE(Utf8_IsValid(TextOf(reply))) << name;
    CommMsg_base back;
    ASSERT_TRUE(ParseFrame(reply, back)) << name;
    EXPECT_EQ(Json_GetString(back, "n"), read);
  }
}

// Raw bytes that are not UTF-8 mean the peer does not speak the protocol: refused whole.
TEST(MsgFrameText, RawBytesThatAreNotUtf8AreRefused) {
  CommMsg_base msg;
  EXPECT_FALSE(ParseFrame(FrameOfText("{\"pub_MsgID\":102,\"n\":\"\xED\xB0\x80\"}"), msg));
  EXPECT_TRUE(msg.isNull() || msg.empty());
}

// Whatever a handler put into a reply, the frame sent is UTF-8.
TEST(MsgFrameText, RepliesAreAlwaysUtf8) {
  CommMsg_base msg(102);
  Json_SetString(msg, "n", std::string("Ann\xE4\xB8"));
  const FrameBytes reply = BuildFrame(msg);
  EXPECT_TRUE(Utf8_IsValid(TextOf(reply)));
  CommMsg_base back;
  EXPECT_TRUE(ParseFrame(reply, back));
}
