#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/bridge_play.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "pad_match.h"
#include "test_root.h"

using pad_match::Bid;
using pad_match::Match;

namespace {

TimeValue Created() {
  TimeValue t;
  Time_FromFields(t, 2026, 12, 10, 14, 5, 33);
  return t;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::string RawBytes(const std::string& path) {
  ByteBuffer buffer;
  EXPECT_TRUE(File_ReadBytes(path, buffer));
  return buffer.bytes();
}

// What the autosave does: the text under the mutex, then the file and its back copy.
std::string SaveNow(MatchFile_kk& match, OwnerMutex& mutex) {
  std::string path;
  std::string text;
  MatchFile_SaveSnapshot(match, mutex, path, text);
  return MatchFile_WriteCopies(path, text);
}

// A saved match: table 1 of section 7 has an auction under way on board 1.
class MatchFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TestFolder("match_io");
    path_ = folder_ + "final.dbx";
    m_.root.Set_MatchName("Club night");
    m_.root.Set_CreateTime(Created());
    m_.Calls(1, {Bid(1, 3), Call_Pass});
    m_.root.Set_FilePath(Utf8_ToWide(path_));
  }

  std::string folder_;
  std::string path_;
  Match m_;
  OwnerMutex& mutex_ = m_.root.Mutex();
};

}  // namespace

TEST(MatchFilePathsTest, SideFileAndBackCopyNames) {
  EXPECT_EQ(MatchFile_BackCopyPath("/m/final.dbx"), "/m/final_back.dbx");
  EXPECT_EQ(MatchFile_BackCopyPath("/m/final.DBX"), "/m/final.DBX");
  EXPECT_EQ(SideFile_TDLogPath("/m/final.dbx"), "/m/final.dbx.TD_log1");
  EXPECT_EQ(SideFile_BidUseTimePath("/m/final.dbx", Created()), "/m/2026_12_10 14_05_33.Bid_useTime");
  EXPECT_EQ(SideFile_BidUseTimePath("final.dbx", Created()), "2026_12_10 14_05_33.Bid_useTime");
}

TEST(MatchFilePathsTest, DialogFilterAndCopyName) {
  EXPECT_EQ(MatchFile_Filter(1), "Scorvane data file|*.dbx|All files|*.*||");
  EXPECT_EQ(MatchFile_Filter(0), "澄川桥牌 数据文件|*.dbx|所有文件|*.*||");
  const struct {
    const char* path;
    const char* copy;
  } cases[] = {
      {"/m/final.dbx", "/m/final_bk.dbx"},
      {"/m/ver.2/final.dbx", "/m/ver_bk.2/final_bk.dbx"},  // every dot of the path
      {"/m/final", "/m/final"},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchFile_SaveCopyName(c.path), c.copy) << c.path;
}

TEST(LastOpenTest, HoldsThePathAlone) {
  LastOpen_Save("/m/first.dbx");
  LastOpen_Save("/m/中文.dbx");
  EXPECT_EQ(File_ReadText(DataFolder_Path() + kLastOpenFileName), "/m/中文.dbx");
}

TEST_F(MatchFileIoTest, SaveCopyWritesElsewhereAndKeepsThePath) {
  const std::string copy = folder_ + MatchFile_SaveCopyName("final.dbx");
  EXPECT_TRUE(StoredText_Saved(MatchFile_SaveCopy(m_.root, mutex_, copy)));
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(text));
  EXPECT_EQ(File_ReadStoredText(copy), text);
  EXPECT_EQ(RawBytes(copy).compare(0, kCipherMarkerLength, kCipherMarker), 0);
  EXPECT_EQ(Wide_ToUtf8(m_.root.Get_FilePath()), path_);
  EXPECT_FALSE(Exists(path_));  // the match file itself is not written

  MatchFile_kk closed;
  EXPECT_EQ(MatchFile_SaveCopy(closed, mutex_, folder_ + "none.dbx"), "");
  EXPECT_FALSE(Exists(folder_ + "none.dbx"));
}

TEST_F(MatchFileIoTest, SaveWritesTheEncipheredFileAndItsBackCopy) {
  EXPECT_EQ(SaveNow(m_.root, mutex_), "");
  const std::string bytes = RawBytes(path_);
  EXPECT_EQ(bytes.compare(0, kCipherMarkerLength, kCipherMarker), 0);
  EXPECT_EQ(RawBytes(folder_ + "final_back.dbx"), bytes);
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(text));
  EXPECT_EQ(File_ReadStoredText(path_), text);

  // No file open: nothing written.
  MatchFile_kk closed;
  EXPECT_EQ(SaveNow(closed, mutex_), "");
}

TEST_F(MatchFileIoTest, OpenRebuildsTheMatchAndRestoresPadState) {
  ASSERT_EQ(SaveNow(m_.root, mutex_), "");
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal)) << refusal;
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(opened.Get_MatchName(), "Club night");
  EXPECT_EQ(Wide_ToUtf8(opened.Get_FilePath()), path_);
  const GroupOne_kk* group = opened.FindGroup_byId(7);
  ASSERT_NE(group, nullptr);
  const TableOne_kk* table = group->Sessions().begin()->second->Tables().at(1).get();
  EXPECT_EQ(table->PadState(0).Get_State(), PadStage_Bidding);
  EXPECT_EQ(table->PadState(0).CurrentDeal().GetBoardNumber(), 1);

  // A second open while this one is open is refused.
  EXPECT_FALSE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal));
  EXPECT_EQ(refusal, kText_CloseCurrentFileFirst);
}

TEST_F(MatchFileIoTest, PlainJsonFileOpensToo) {
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(text));
  WriteRaw(path_, text);
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  EXPECT_TRUE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal));
  EXPECT_EQ(opened.Get_MatchName(), "Club night");
}

TEST_F(MatchFileIoTest, DamagedOrShortFileIsRefusedAndNeverOverwritten) {
  ASSERT_EQ(SaveNow(m_.root, mutex_), "");
  const std::string good = RawBytes(path_);
  struct Case {
    std::string bytes;
    const char* refusal;
  } cases[] = {
      {good.substr(0, good.size() / 2), kText_FileDamaged},            // enciphered file cut short
      {"{\"1\":\"0.12\",\"5\":\"x\",\"_o\":[", kText_FileDamaged},  // plain text cut short
      {"{\"1\":\"0.11\",\"5\":\"old\"}", kText_FileVersionExpired},   // too old
      {"ab", kText_FileEmpty},                                           // too short to be a match
      {"", kText_FileEmpty},
      {good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1), kText_FileCheckFailed},
  };
  for (const auto& c : cases) {
    WriteRaw(path_, c.bytes);
    MatchFile_kk opened;
    opened.Set_MatchName("before");
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal;
    EXPECT_FALSE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_TRUE(opened.Get_FilePath().empty());
    EXPECT_EQ(opened.Get_MatchName(), "before");
    EXPECT_EQ(SaveNow(opened, mutex_), "");
    EXPECT_EQ(MatchFile_Close(opened, mutex_, bids), "");
    EXPECT_EQ(RawBytes(path_), c.bytes);
  }
  std::string refusal;
  BidUseTime_list bids;
  Log_TD_list log;
  MatchFile_kk opened;
  EXPECT_FALSE(MatchFile_Open(opened, mutex_, folder_ + "missing.dbx", bids, log, refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_FALSE(Exists(folder_ + "missing.dbx"));
}

// A bad character in one name (escaped lone surrogate, or the bytes an older save wrote for
// one) costs that character only: the match opens with U+FFFD in its place, and what is saved
// is UTF-8 again.
TEST_F(MatchFileIoTest, LoneSurrogatesOpenAsReplacementAndSaveAsUtf8) {
  std::string text;
  ASSERT_TRUE(m_.root.SaveText(text));
  const auto at = text.find("Club night");
  ASSERT_NE(at, std::string::npos);
  for (const std::string& bad : {std::string(R"(\udc00)"), std::string(R"(\ud800)"), std::string("\xED\xB0\x80")}) {
    std::string hostile = text;
    hostile.replace(at, 10, "Club" + bad + "night");
    WriteRaw(path_, hostile);
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal;
    ASSERT_TRUE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal)) << refusal;
    const std::string name = opened.Get_MatchName();
    EXPECT_TRUE(Utf8_IsValid(name));
    EXPECT_EQ(name.rfind("Club\xEF\xBF\xBD", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 5), "night");
    ASSERT_EQ(SaveNow(opened, mutex_), "");
    const std::string saved = File_ReadStoredText(path_);
    EXPECT_TRUE(Utf8_IsValid(saved));
    EXPECT_NE(saved.find(name), std::string::npos);
  }
}

// Saves killed half-way leave "<file>.tmp<pid>_<n>" files; the next save or open removes them.
TEST_F(MatchFileIoTest, SaveAndOpenRemoveTempFilesOfKilledSaves) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string suffix = ".tmp" + std::to_string(gone) + "_0";
  const std::string temps[] = {path_ + suffix, folder_ + "final_back.dbx" + suffix, path_ + ".TD_log1" + suffix};
  auto leave = [&] {
    for (const auto& t : temps) WriteRaw(t, "half a save");
  };
  leave();
  ASSERT_EQ(SaveNow(m_.root, mutex_), "");
  EXPECT_FALSE(Exists(temps[0]));
  EXPECT_FALSE(Exists(temps[1]));
  leave();
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, mutex_, path_, bids, log, refusal)) << refusal;
  for (const auto& t : temps) EXPECT_FALSE(Exists(t)) << t;
  EXPECT_TRUE(Exists(path_));
}

TEST_F(MatchFileIoTest, SideFilesRoundTripWithTheMatch) {
  BidUseTime_list bids;
  Log_TD_list log;
  bids.Add(7, 20, 1, 1, 0, 4);
  bids.Add(7, 20, 1, 1, 1, 12);
  log.Add(7, 20, 1, TDLog_PadClear, "2", "1234=Lee", Created());
  EXPECT_EQ(SideFile_BidUseTime(m_.root, bids, true), "");
  EXPECT_EQ(SideFile_TDLog(m_.root, log, true), "");
  EXPECT_TRUE(Exists(folder_ + "2026_12_10 14_05_33.Bid_useTime"));
  EXPECT_NE(File_ReadText(path_ + ".TD_log1").find("1234=Lee"), std::string::npos);
  ASSERT_EQ(SaveNow(m_.root, mutex_), "");

  MatchFile_kk opened;
  BidUseTime_list bids2;
  Log_TD_list log2;
  bids2.Add(1, 1, 1, 1, 0, 99);  // replaced by what the side file holds
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, mutex_, path_, bids2, log2, refusal));
  EXPECT_EQ(bids2.Find(7, 20, 1, 1, 1), 12);
  EXPECT_EQ(bids2.Find(1, 1, 1, 1, 0), -1);
  const auto entries = log2.Entries_forRound(7, 20);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Text(), "Lee(****)");
}

TEST_F(MatchFileIoTest, EmptiedLogEmptiesItsFile) {
  Log_TD_list log;
  log.Add(7, 20, 1, TDLog_ServerChange, "1", "2S= to 3S=", Created());
  ASSERT_EQ(SideFile_TDLog(m_.root, log, true), "");
  log.Collect_byKey(7, 20);
  ASSERT_EQ(SideFile_TDLog(m_.root, log, true), "");
  EXPECT_TRUE(Exists(path_ + ".TD_log1"));
  EXPECT_EQ(RawBytes(path_ + ".TD_log1"), "");
  Log_TD_list back;
  back.Add(1, 1, 1, 1, "9", "stale", Created());
  EXPECT_EQ(SideFile_TDLog(m_.root, back, false), "");
  EXPECT_TRUE(back.IsEmpty());

  // An empty log with no file makes no file.
  std::filesystem::remove(path_ + ".TD_log1");
  ASSERT_EQ(SideFile_TDLog(m_.root, log, true), "");
  EXPECT_FALSE(Exists(path_ + ".TD_log1"));
}

TEST_F(MatchFileIoTest, EmptyBidTimesLeaveTheirFileAndNoMatchMeansNoSideFiles) {
  BidUseTime_list bids;
  bids.Add(7, 20, 1, 1, 0, 4);
  EXPECT_EQ(SideFile_BidUseTime(m_.root, bids, true), "");
  const std::string bid_path = folder_ + "2026_12_10 14_05_33.Bid_useTime";
  const std::string before = RawBytes(bid_path);
  BidUseTime_list empty;
  EXPECT_EQ(SideFile_BidUseTime(m_.root, empty, true), "");
  EXPECT_EQ(RawBytes(bid_path), before);

  MatchFile_kk closed;
  Log_TD_list log;
  log.Add(1, 1, 1, 1, "1", "x", Created());
  EXPECT_EQ(SideFile_TDLog(closed, log, true), "");
  EXPECT_EQ(SideFile_TDLog(closed, log, false), "");
  EXPECT_FALSE(log.IsEmpty());  // nothing read either
}

TEST_F(MatchFileIoTest, CloseSavesTheLastStateThenEmptiesTheMatch) {
  BidUseTime_list bids;
  bids.Add(7, 20, 1, 1, 0, 4);
  m_.root.Set_MatchName("Final name");
  EXPECT_EQ(MatchFile_Close(m_.root, mutex_, bids), "");
  EXPECT_TRUE(m_.root.Get_FilePath().empty());
  EXPECT_TRUE(m_.root.Fields().empty());
  EXPECT_EQ(m_.root.Get_MatchName(), "");
  EXPECT_TRUE(Exists(folder_ + "2026_12_10 14_05_33.Bid_useTime"));
  EXPECT_TRUE(Exists(folder_ + "final_back.dbx"));
  Json::Value root;
  ASSERT_TRUE(Json_FromText(File_ReadStoredText(path_), root));
  EXPECT_EQ(Json_GetString(root, "5"), "Final name");
}

TEST_F(MatchFileIoTest, OpenRestoresPlayWithTheCardsLeftAndDealsUntouchedBoards) {
  Match teams(53, 31);
  teams.root.Set_CreateTime(Created());
  teams.root.Set_FilePath(Utf8_ToWide(folder_ + "teams.dbx"));
  // Open room: 4S by North, East has led and the trick is complete.
  teams.Calls(1, {Bid(1, 3), Call_Pass, Bid(4, 3), Call_Pass, Call_Pass, Call_Pass});
  for (char card : {pad_match::Card(1, 14), pad_match::Card(2, 2), pad_match::Card(3, 2), pad_match::Card(0, 2)})
    PlayList_AddCard(teams.Result(1)->Play(), card);
  // Closed room: nothing entered yet.
  ASSERT_EQ(SaveNow(teams.root, mutex_), "");

  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, mutex_, folder_ + "teams.dbx", bids, log, refusal)) << refusal;
  const TableOne_kk* table = opened.FindGroup_byId(7)->Sessions().begin()->second->Tables().at(1).get();
  const auto& open_room = table->PadState(0);
  EXPECT_EQ(open_room.Get_State(), PadStage_Playing);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(open_room.Seat(seat).Get_Hand().size(), 12u) << seat;
  const auto& closed_room = table->PadState(1);
  EXPECT_EQ(closed_room.Get_State(), PadStage_Seating);
  EXPECT_EQ(closed_room.CurrentDeal().GetBoardNumber(), 1);
  EXPECT_EQ(closed_room.Seat(0).Get_Hand(), pad_match::SuitHand(0));
}
