/*
 * Round trips of one built match: its saved text is opened and saved again, as plain text and
 * through an enciphered file, and the texts, the stored bytes and picked values are compared. The
 * cut tests then hand OpenText shortened texts and shortened files and expect a refusal that
 * changes neither the match already open nor the file on disk. The tests all start from the text
 * of the same fixture and use a directory of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/cipher.h"
#include "core/text_file.h"
#include "match_fixture.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"

namespace fs = std::filesystem;

namespace {

class MatchRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("match_roundtrip_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there instead of throwing, so a leftover
    // file does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string SaveOf(MatchFile_kk& root) {
    std::string text;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and these helpers return
    // one. The lock is a temporary and ends with the statement.
    EXPECT_TRUE(root.SaveText(MatchLock(root), text));
    return text;
  }
  static std::string FixtureText() {
    auto root = MatchFixture_Build();
    root->Set_FilePath(MatchLock(*root), u"fixture.dbx");
    return SaveOf(*root);
  }
  static std::string Bytes(const std::string& path) {
    ByteBuffer buffer;
    EXPECT_TRUE(File_ReadBytes(path, buffer));
    return buffer.bytes();
  }

  fs::path dir_;
};

// Looks in the field's first section only. Code 10 is round 1, session 0 and code 11 is round 1,
// session 1; an unknown session gives null, while a field index out of range throws.
const TableOne_kk* TableOf(const MatchFile_kk& root, int field, int code, int table) {
  const GroupOne_kk* group = root.Fields().at(field)->Groups().at(0).get();
  const SessionOne_kk* session = group->FindSession(RSnum_kk::FromCode(code));
  return session ? session->GetTable(table) : nullptr;
}

}  // namespace

TEST_F(MatchRoundTrip, PlainTextSurvivesLoadAndSave) {
  const std::string text = FixtureText();
  MatchFile_kk loaded;
  std::string refusal;
  ASSERT_TRUE(loaded.OpenText(MatchLock(loaded), text, u"fixture.dbx", refusal)) << refusal;
  EXPECT_EQ(SaveOf(loaded), text);

  // What came back is the match that was built, not merely the same text.
  ASSERT_EQ(loaded.Fields().size(), 2u);
  const TableOne_kk* team = TableOf(loaded, 1, 10, 1);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->Room(1).size(), 4u);
  EXPECT_EQ(team->Get_PlayerName(7), "1.Hal");
  EXPECT_EQ(team->Sum_CarryPenalty(1, 0), std::make_pair(350, -300));
  EXPECT_EQ(team->Sum_CarryPenalty(2, 0), std::make_pair(0, -100));
  EXPECT_EQ(team->FindHistory_byBoard(1, 1)->Get_Doubled(), 'E');
  EXPECT_EQ(team->FindHistory_byBoard(4, 1)->Get_AdjustEW(), "-3");
  EXPECT_EQ(TableOf(loaded, 1, 10, 2)->Get_ModifiedScore(0), "15");
  EXPECT_EQ(TableOf(loaded, 1, 11, 1)->Get_ForfeitSignup(), 1);

  const TableOne_kk* pair = TableOf(loaded, 0, 10, 1);
  ASSERT_NE(pair, nullptr);
  EXPECT_TRUE(pair->Room(1).empty());
  const HistoryOne_newkk* first = pair->FindHistory_byBoard(1, 0);
  // Four spades: 32 + (4 - 1) * 5 + 3 = 50.
  EXPECT_EQ(first->Get_ContractCode(), 50);
  EXPECT_EQ(first->Get_Declarer(), 2);
  EXPECT_EQ(first->Get_Result(), 1);
  EXPECT_EQ(first->Auction().size(), 8u);
  EXPECT_EQ(first->Play().at(0), "8@4D");
  // The lowest result: stored as result + 43 it is character 30, right at the edge below which the
  // older form is read.
  EXPECT_EQ(pair->FindHistory_byBoard(3, 0)->Get_Result(), -13);
  // The complete flags are rebuilt on open.
  EXPECT_EQ(pair->Get_Room0Complete(), 1);
  // The open room of this table still has a board without a result.
  EXPECT_EQ(TableOf(loaded, 0, 10, 2)->Get_Room0Complete(), 0);
}

TEST_F(MatchRoundTrip, EncipheredFileSurvivesLoadAndSave) {
  const std::string text = FixtureText();
  const std::string first = Path("first.dbx");
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(first, text)));
  // rfind from position 0 can match only at the start, so this asks whether the file begins with
  // the marker.
  EXPECT_TRUE(Bytes(first).rfind(kCipherMarker, 0) == 0);
  EXPECT_EQ(Bytes(first).find("Spring Cup"), std::string::npos);

  const std::string read = File_ReadStoredText(first);
  ASSERT_EQ(read, text);
  MatchFile_kk loaded;
  std::string refusal;
  ASSERT_TRUE(loaded.OpenText(MatchLock(loaded), read, u"first.dbx", refusal)) << refusal;
  const std::string second = Path("second.dbx");
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(second, SaveOf(loaded))));
  // Equal bytes also need the enciphering to repeat itself: a random or time-dependent part in the
  // file would fail here.
  EXPECT_EQ(Bytes(second), Bytes(first));
}

TEST_F(MatchRoundTrip, PlainTextCutAnywhereIsRefused) {
  const std::string text = FixtureText();
  MatchFile_kk root;
  std::string refusal;
  ASSERT_TRUE(root.OpenText(MatchLock(root), text, u"whole.dbx", refusal));
  // Every cut that loses at least the closing brace; the last byte is the line feed.
  for (size_t length = 3; length + 1 < text.size(); ++length) {
    // Of a 100-byte text the cuts keep 3 to 98 bytes; 99 would lose just the line feed and still
    // be whole JSON. Cuts under 3 bytes are left out because they are refused without a message.
    ASSERT_FALSE(root.OpenText(MatchLock(root), text.substr(0, length), u"cut.dbx", refusal)) << length;
    ASSERT_FALSE(refusal.empty()) << length;
  }
  // The match that was open stays as it was, under its own path.
  EXPECT_EQ(root.Get_FilePath(), u"whole.dbx");
  EXPECT_EQ(SaveOf(root), text);
}

TEST_F(MatchRoundTrip, CutFileOnDiskIsRefusedAndLeftAsItWas) {
  const std::string text = FixtureText();
  const std::string whole = Path("whole.dbx");
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(whole, text)));
  const std::string image = Bytes(whole);
  const std::string cut = Path("cut.dbx");
  int refused_with_message = 0;
  for (size_t length = 1; length < image.size(); length += 7) {
    ByteBuffer buffer;
    ByteBuffer_AssignText(buffer, image.substr(0, length));
    // Written as raw bytes, because File_WriteStoredText would encipher the cut image again and
    // make it a whole file.
    ASSERT_EQ(File_WriteBytes(cut, buffer), "");
    const std::string before = Bytes(cut);

    // A new match for each cut, so that the failed save and the empty field list below speak for
    // this cut alone.
    MatchFile_kk root;
    std::string refusal;
    const std::string stored = File_ReadStoredText(cut);
    EXPECT_FALSE(root.OpenText(MatchLock(root), stored, u"cut.dbx", refusal)) << length;
    // A text too short to be a match is passed over without a message; anything longer
    // gets one.
    if (stored.size() >= 3) {
      EXPECT_FALSE(refusal.empty()) << length;
      ++refused_with_message;
    }
    // Nothing was opened, so nothing can be saved over the file.
    std::string saved;
    EXPECT_FALSE(root.SaveText(MatchLock(root), saved));
    EXPECT_TRUE(root.Fields().empty());
    EXPECT_EQ(Bytes(cut), before);
  }
  // Keeps the message check from being skipped for nearly every cut. In steps of 7, over 100
  // messages take an image of at least 702 bytes.
  EXPECT_GT(refused_with_message, 100);
}
