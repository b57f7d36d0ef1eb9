/*
 * Checks how Net_setting_vx travels to and from its JSON record and its enciphered file, and how
 * access codes and referee accounts are matched. The file tests share one path: they fill it
 * through Save, Store or WriteRaw, then call Load, mostly on a new object, and compare the fields.
 * Save puts the present time into the settings, so a test that needs an old or future save time
 * goes through Store. The TDAccounts and NetSettingChecks tests work on strings and on settings
 * built in memory.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "devices/net_setting.h"
#include "test_root.h"

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2. The result
// depends on the machine's time zone.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm f{};
  f.tm_year = year - 1900;
  f.tm_mon = month - 1;
  f.tm_mday = day;
  f.tm_hour = hour;
  f.tm_min = minute;
  f.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
  // shift summer times by an hour in zones that have it.
  f.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&f));
}

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// Each test starts without a settings file.
class NetSettingFile : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(NetSetting_FilePath()); }

  // Stores the settings as they are, save time included.
  static void Store(Net_setting_vx& s) {
    Json::Value record(Json::objectValue);
    s.NetSetting_IO(record, true);
    // A failed assertion returns from Store alone; the calling test goes on, and its own ASSERT on
    // Load has to stop it.
    ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(NetSetting_FilePath(), Json_ToText(record))));
  }

  // PrintDeals and FourPadSound stand at their default values here, so SaveThenLoadEnciphered
  // flips both: otherwise their reload would show nothing.
  static Net_setting_vx Filled(int64_t save_time) {
    Net_setting_vx s;
    s.Set_AccessCode("Abcd");
    s.Set_TDAccounts("td1=Li;td2");
    s.Set_SaveTime(save_time);
    s.Set_SelfPrintCode("print");
    s.Set_PrintDeals(true);
    s.Set_CallTD(true);
    s.Set_FourPadSound(false);
    return s;
  }
};

}  // namespace

TEST_F(NetSettingFile, DefaultsWithoutFile) {
  Net_setting_vx s;
  EXPECT_FALSE(s.Load());
  EXPECT_EQ(s.Get_AccessCode(), "");
  EXPECT_EQ(s.Get_TDAccounts(), "");
  EXPECT_EQ(s.Get_SelfPrintCode(), "");
  EXPECT_EQ(s.Get_SaveTime(), LocalTime(2000, 1, 1, 0, 0, 0));
  EXPECT_TRUE(s.Get_PrintDeals());
  EXPECT_FALSE(s.Get_CallTD());
  EXPECT_FALSE(s.Get_FourPadSound());
  EXPECT_EQ(NetSetting_FilePath(), DataFolder_Path() + "NetTCPsetting.txt");
}

TEST_F(NetSettingFile, RecordText) {
  Net_setting_vx s = Filled(LocalTime(2024, 3, 5, 14, 30, 7));
  Json::Value record;
  s.NetSetting_IO(record, true);
  // Keys are ordered as text, which puts "21" before "3". FourPadSound is off and therefore has no
  // key at all.
  EXPECT_EQ(Json_ToText(record), "{\"1\":\"Abcd\",\"2\":\"td1=Li;td2\",\"21\":1,\"3\":\">N753H\",\"5\":\"print\",\"7\":1}\n");

  Net_setting_vx fresh;
  Json::Value defaults;
  fresh.NetSetting_IO(defaults, true);
  // Empty texts and switches that are off are left out, so a new object writes just its save time
  // and PrintDeals, the one switch that starts on.
  EXPECT_EQ(Json_ToText(defaults), "{\"3\":\"000110\",\"7\":1}\n");

  Net_setting_vx back;
  // The same method reads when its second argument is false, so one list of keys serves both
  // directions.
  back.NetSetting_IO(record, false);
  EXPECT_EQ(back.Get_SaveTime(), LocalTime(2024, 3, 5, 14, 30, 7));
  EXPECT_EQ(back.Get_TDAccounts(), "td1=Li;td2");
  EXPECT_TRUE(back.Get_CallTD());
}

TEST_F(NetSettingFile, SaveThenLoadEnciphered) {
  // A save time of 0 is far past the age at which accounts are dropped. They survive the reload
  // below because Save replaces it with the present time.
  Net_setting_vx s = Filled(0);
  s.Set_PrintDeals(false);
  s.Set_FourPadSound(true);
  const int64_t before = Now();
  EXPECT_TRUE(StoredText_Saved(s.Save()));
  EXPECT_GE(s.Get_SaveTime(), before);
  EXPECT_EQ(File_ReadText(NetSetting_FilePath()).substr(0, 16), kCipherMarker);
  // The access code and passwords are in it: the owner alone may read it.
  EXPECT_EQ(std::filesystem::status(NetSetting_FilePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Net_setting_vx back;
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.Get_AccessCode(), "Abcd");
  EXPECT_EQ(back.Get_TDAccounts(), "td1=Li;td2");
  EXPECT_EQ(back.Get_SelfPrintCode(), "print");
  EXPECT_EQ(back.Get_SaveTime(), s.Get_SaveTime());
  EXPECT_FALSE(back.Get_PrintDeals());  // saved off: the default "on" is gone
  EXPECT_TRUE(back.Get_CallTD());
  EXPECT_TRUE(back.Get_FourPadSound());
}

TEST_F(NetSettingFile, AccountsExpireAfter36Hours) {
  struct Case { int64_t offset_hours; bool kept; };
  // The accounts lapse by distance from the present in either direction: 37 hours old or 37 hours
  // ahead is too far, 35 is kept. Each case stays an hour away from the 36-hour limit, so the
  // seconds that pass between Now() here and the check in Load cannot tip it.
  const Case cases[] = {{-40, false}, {-37, false}, {37, false}, {-35, true}, {35, true}, {0, true}};
  for (const auto& c : cases) {
    Net_setting_vx saved = Filled(Now() + c.offset_hours * 3600);
    Store(saved);
    Net_setting_vx s;
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.Get_TDAccounts(), c.kept ? "td1=Li;td2" : "") << c.offset_hours;
    // The lapse clears the accounts alone; both codes stay however old the file is.
    EXPECT_EQ(s.Get_AccessCode(), "Abcd");
    EXPECT_EQ(s.Get_SelfPrintCode(), "print");
  }
}

TEST_F(NetSettingFile, PlainFileAbsentKeysReadAsOffAndNow) {
  // Load also takes plain JSON. A missing "7" reads as off although a new object starts with
  // PrintDeals on, and a missing "3" reads as the present time: were it the default of the year
  // 2000, "abc" would be dropped as too old.
  WriteRaw(NetSetting_FilePath(), "{\"1\":\"code\",\"2\":\"abc\"}");
  Net_setting_vx s;
  const int64_t before = Now();
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Get_AccessCode(), "code");
  EXPECT_EQ(s.Get_TDAccounts(), "abc");
  EXPECT_GE(s.Get_SaveTime(), before);
  EXPECT_FALSE(s.Get_PrintDeals());
}

TEST_F(NetSettingFile, DamagedFileIsRefusedAndValuesKept) {
  const std::string garbage_under_other_key = [] {
    EXPECT_TRUE(Cipher_SetKeyText("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    ByteBuffer image;
    Text_EncryptToBuffer("{\"1\":\"other\"}", image);
    // The key stays set for later calls, so the default goes back before the first Load; otherwise
    // this text would be read with the key it was written under.
    EXPECT_TRUE(Cipher_SetKeyText(kCipherDefaultKeyText));
    return image.bytes();
  }();
  // The first text breaks off after a complete "1" entry: taking fields while parsing would
  // already have changed the access code to "x". The array and the number are valid JSON but no
  // objects, so parsing alone is not enough to accept a file.
  for (const std::string& bytes :
       {std::string("{\"1\":\"x\""), std::string("[1,2]"), std::string("5"), std::string(""),
        std::string("11111111111111117"), garbage_under_other_key, std::string(300, '[')}) {
    WriteRaw(NetSetting_FilePath(), bytes);
    Net_setting_vx s = Filled(Now());
    EXPECT_FALSE(s.Load()) << bytes;
    EXPECT_EQ(s.Get_AccessCode(), "Abcd");
    EXPECT_EQ(s.Get_TDAccounts(), "td1=Li;td2");
    EXPECT_TRUE(s.Get_PrintDeals());
  }
}

TEST(TDAccounts, Find) {
  struct Case { const char* accounts; const char* password; const char* found; };
  // Case is ignored, but the whole password must match, so "ab" does not find "abc". A hit keeps
  // the list's spelling and carries an '=' even without a name ("XYZ="), which tells it from the
  // empty result of a miss. The password ends at the first '=', and of two matches the earlier one
  // is returned.
  const Case cases[] = {
      {"abc=Li;XYZ", "ABC", "abc=Li"},
      {"abc=Li;XYZ", "xyz", "XYZ="},
      {"abc=Li=Wang;XYZ", "abc", "abc=Li=Wang"},
      {"abc=Li;XYZ", "ab", ""},
      {"abc;;def", "", ""},
      {"", "abc", ""},
      {"abc;Abc=second", "ABC", "abc="},
  };
  for (const auto& c : cases) EXPECT_EQ(TD_FindAccount(c.accounts, c.password), c.found) << c.accounts << " / " << c.password;
}

TEST(TDAccounts, ValidAndDuplicates) {
  struct Case { const char* accounts; bool valid; const char* duplicate; };
  // Validity and duplicates are separate questions: "abc;ABC" is valid and still has a duplicate.
  // Three letters pass and two fail; one trailing ';' is allowed, an empty entry in the middle is
  // not. The duplicate is the first repeat met, in its own spelling: "Def" comes before the second
  // "abc".
  const Case cases[] = {
      {"", true, ""},
      {"abc;", true, ""},
      {"abc;;def", false, ""},
      {"ab", false, ""},
      {"abc=N;ab=M", false, ""},
      {"abc=", true, ""},
      {"abc;ABC", true, "ABC"},
      {"abc=x;def;Def=y;abc", true, "Def"},
      {"中文密码=张", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TD_AccountsValid(c.accounts), c.valid) << c.accounts;
    EXPECT_EQ(TD_FirstDuplicate(c.accounts), c.duplicate) << c.accounts;
  }
}

TEST(TDAccounts, Add) {
  // Semicolons at the end of the list are dropped before joining, so "a1;;" gives "a1;pw3=Li" and
  // ";" leaves no separator in front. An empty name adds no '='. Length is not checked here: "pw"
  // is taken.
  EXPECT_EQ(TD_AddAccount("a1;b2;", "pw3", ""), "a1;b2;pw3");
  EXPECT_EQ(TD_AddAccount("a1;;", "pw3", "Li"), "a1;pw3=Li");
  EXPECT_EQ(TD_AddAccount("", "pw", "Li"), "pw=Li");
  EXPECT_EQ(TD_AddAccount(";", "pw", ""), "pw");
}

TEST(NetSettingChecks, AccessCode) {
  Net_setting_vx s;
  EXPECT_TRUE(s.AccessCode_Matches(""));
  EXPECT_FALSE(s.AccessCode_Matches("abcd"));
  s.Set_AccessCode("Abcd");
  // The enciphered hex form of the code is accepted as well, but in its exact case, unlike the
  // plain code. The lower-case check depends on the hex containing a letter; with digits alone
  // both texts would be equal.
  const std::string hex = Text_EncryptToHex("Abcd");
  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case { std::string code; bool ok; };
  const Case cases[] = {{"Abcd", true}, {"abcd", true}, {"ABCD", true}, {hex, true},
                        {lower, false}, {"abc", false}, {"", false}, {"Abcd ", false}};
  for (const auto& c : cases) EXPECT_EQ(s.AccessCode_Matches(c.code), c.ok) << c.code;
}

TEST(NetSettingChecks, SelfPrintCodeAndTDPassword) {
  Net_setting_vx s;
  s.Set_TDAccounts("td1=Li;Td2");
  s.Set_SelfPrintCode("Print");
  struct Case { const char* code; bool ok; };
  // Either the self-print code or a referee's password is accepted, in any case. "Li" is the name
  // behind a password and opens nothing.
  const Case cases[] = {{"PRINT", true}, {"print", true}, {"TD1", true}, {"td2", true},
                        {"td3", false}, {"Li", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(s.SelfPrint_CodeMatches(c.code), c.ok) << c.code;
  EXPECT_EQ(s.TD_FindAccountInSettings("TD2"), "Td2=");
}
