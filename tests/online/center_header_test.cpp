// The centre message header and the address settings file.
#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "online/center_header.h"
#include "online/center_settings.h"

namespace {

TEST(CenterHeader, Golden) {
  CommMsg_base msg(7);
  // Put in beforehand to show that setting the header clears the message: "old" is absent from the
  // expected text, and the id 7 gives way to 593.
  msg["old"] = 1;
  const CenterAccount account{PeerText_Plain("ClubA"), PeerText_Plain("pw")};
  WndField_SetCenterHeader(msg, kCenterMsg_BackupList, account, Lang_English, 0);
  EXPECT_EQ(msg.ToText(), "{\"1\":\"ClubA\",\"2\":\"pw\",\"97\":1,\"99\":\"7.26.79\",\"pub_MsgID\":593}\n");
}

TEST(CenterHeader, WhatIsLeftOut) {
  const Json::Value null_payload;
  Json::Value payload(Json::arrayValue);
  payload.append(3);
  struct Case {
    const char* what;
    CenterAccount account;
    int language;
    int online_id;
    // A null pointer means no payload was given. A pointer to a JSON null is a separate case, and
    // both must leave out key "85".
    const Json::Value* payload;
    std::string expected;
  };
  const CenterAccount both{PeerText_Plain("C"), PeerText_Plain("p")};
  // Each row changes one input. Chinese writes no "97" while the other languages write their
  // number; an empty club or password drops only its own key; online ids of zero or below write no
  // "5".
  const Case cases[] = {
      {"Chinese", both, Lang_Chinese, 0, nullptr, R"({"1":"C","2":"p","99":"7.26.79","pub_MsgID":530})"},
      {"other", both, Lang_Other, 0, nullptr, R"({"1":"C","2":"p","97":2,"99":"7.26.79","pub_MsgID":530})"},
      {"no club", {PeerText(), both.password}, Lang_Chinese, 0, nullptr, R"({"2":"p","99":"7.26.79","pub_MsgID":530})"},
      {"no password", {both.club, PeerText()}, Lang_Chinese, 0, nullptr, R"({"1":"C","99":"7.26.79","pub_MsgID":530})"},
      {"online id", {}, Lang_Chinese, 12, nullptr, R"({"5":12,"99":"7.26.79","pub_MsgID":530})"},
      {"negative id", {}, Lang_Chinese, -3, nullptr, R"({"99":"7.26.79","pub_MsgID":530})"},
      {"null payload", {}, Lang_Chinese, 0, &null_payload, R"({"99":"7.26.79","pub_MsgID":530})"},
      {"payload", {}, Lang_Chinese, 0, &payload, R"({"85":[3],"99":"7.26.79","pub_MsgID":530})"},
  };
  for (const Case& c : cases) {
    // A new message for each case, so no key can carry over from the row before.
    CommMsg_base msg;
    WndField_SetCenterHeader(msg, kCenterMsg_Realtime, c.account, c.language, c.online_id, c.payload);
    EXPECT_EQ(msg.ToText(), c.expected + "\n") << c.what;
  }
}

// The steps share one settings file and depend on their order: the first load needs the file to be
// absent, and each later write replaces what the step before left.
TEST(CenterSettings, DefaultsHandWrittenFileAndADamagedOne) {
  CenterAddress_Settings s;
  ASSERT_TRUE(CenterSettings_Load(s));  // no file yet
  EXPECT_EQ(s.centre_host, "");
  EXPECT_EQ(s.centre_fallback, "");
  EXPECT_EQ(s.relay_ip, "");
  EXPECT_EQ(s.upload_port, 9972);
  EXPECT_EQ(s.download_port, 9971);
  EXPECT_EQ(s.relay_port, 9973);

  // The director writes the file by hand; a port left out keeps its default.
  ASSERT_EQ(File_WriteText(CenterSettings_Path(),
                           R"({"centre_host":"centre.example.org","centre_fallback_ip":"203.0.113.5",)"
                           R"("relay_ip":"203.0.113.9","upload_port":19972})",
                           Lang_English),
            "");
  CenterAddress_Settings back;
  ASSERT_TRUE(CenterSettings_Load(back));
  EXPECT_EQ(back.centre_host, "centre.example.org");
  EXPECT_EQ(back.centre_fallback, "203.0.113.5");
  EXPECT_EQ(back.relay_ip, "203.0.113.9");
  EXPECT_EQ(back.upload_port, 19972);
  EXPECT_EQ(back.download_port, 9971);

  // Still valid JSON, but each value is unusable: a number as host, a port above 65535 and a text
  // as port. The load succeeds and each falls back to its own default.
  ASSERT_EQ(File_WriteText(CenterSettings_Path(), R"({"centre_host":5,"upload_port":70000,"relay_port":"x"})",
                           Lang_English),
            "");
  // Loads into the object that still holds the previous file's values, so an empty host and port
  // 9972 show that old settings are reset, not kept.
  ASSERT_TRUE(CenterSettings_Load(back));
  EXPECT_EQ(back.centre_host, "");
  EXPECT_EQ(back.upload_port, 9972);
  EXPECT_EQ(back.relay_port, 9973);

  ASSERT_EQ(File_WriteText(CenterSettings_Path(), "not json", Lang_English), "");
  CenterAddress_Settings kept;
  kept.centre_host = "centre.example.org";
  // Text that is not JSON at all is the failing case, and it must leave the caller's settings
  // untouched, here the host set just before.
  EXPECT_FALSE(CenterSettings_Load(kept));
  EXPECT_EQ(kept.centre_host, "centre.example.org");
}

}  // namespace
