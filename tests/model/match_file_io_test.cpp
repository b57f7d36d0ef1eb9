#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/bridge_play.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "pad_match.h"
#include "test_root.h"
#include "tests/model/model_helpers.h"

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
std::string SaveNow(MatchFile_kk& match) {
  std::string path;
  std::string text;
  MatchFile_SaveSnapshot(match, path, text);
  return MatchFile_WriteCopies(path, text);
}

// A saved match: table 1 of section 7 has an auction under way on board 1.
class MatchFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TestFolder("match_io");
    path_ = folder_ + "final.dbx";
    m_.root.Set_MatchName(MatchLock(m_.root), "Club night");
    m_.root.Set_CreateTime(MatchLock(m_.root), Created());
    m_.Calls(MatchLock(m_.root), 1, {Bid(1, 3), Call_Pass});
    m_.root.Set_FilePath(MatchLock(m_.root), Utf8_ToWide(path_));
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
  EXPECT_TRUE(StoredText_Saved(MatchFile_SaveCopy(m_.root, copy)));
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(MatchLock(m_.root), text));
  EXPECT_EQ(File_ReadStoredText(copy), text);
  EXPECT_EQ(RawBytes(copy).compare(0, kCipherMarkerLength, kCipherMarker), 0);
  EXPECT_EQ(Wide_ToUtf8(m_.root.Get_FilePath()), path_);
  EXPECT_FALSE(Exists(path_));  // the match file itself is not written

  MatchFile_kk closed;
  EXPECT_EQ(MatchFile_SaveCopy(closed, folder_ + "none.dbx"), "");
  EXPECT_FALSE(Exists(folder_ + "none.dbx"));
}

TEST_F(MatchFileIoTest, SaveWritesTheEncipheredFileAndItsBackCopy) {
  EXPECT_EQ(SaveNow(m_.root), "");
  const std::string bytes = RawBytes(path_);
  EXPECT_EQ(bytes.compare(0, kCipherMarkerLength, kCipherMarker), 0);
  EXPECT_EQ(RawBytes(folder_ + "final_back.dbx"), bytes);
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(MatchLock(m_.root), text));
  EXPECT_EQ(File_ReadStoredText(path_), text);

  // No file open: nothing written.
  MatchFile_kk closed;
  EXPECT_EQ(SaveNow(closed), "");
}

TEST_F(MatchFileIoTest, OpenRebuildsTheMatchAndRestoresPadState) {
  ASSERT_EQ(SaveNow(m_.root), "");
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal)) << refusal;
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(opened.Get_MatchName(), "Club night");
  EXPECT_EQ(Wide_ToUtf8(opened.Get_FilePath()), path_);
  const GroupOne_kk* group = opened.FindGroup_byId(7);
  ASSERT_NE(group, nullptr);
  const TableOne_kk* table = group->Sessions().begin()->second->Tables().at(1).get();
  EXPECT_EQ(table->PadState(0).Get_State(), PadStage_Bidding);
  EXPECT_EQ(table->PadState(0).CurrentDeal().GetBoardNumber(), 1);

  // A second open while this one is open is refused.
  EXPECT_FALSE(MatchFile_Open(opened, path_, bids, log, refusal));
  EXPECT_EQ(refusal, kText_CloseCurrentFileFirst);
}

TEST_F(MatchFileIoTest, PlainJsonFileOpensToo) {
  std::string text;
  EXPECT_TRUE(m_.root.SaveText(MatchLock(m_.root), text));
  WriteRaw(path_, text);
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  EXPECT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal));
  EXPECT_EQ(opened.Get_MatchName(), "Club night");
}

TEST_F(MatchFileIoTest, DamagedOrShortFileIsRefusedAndNeverOverwritten) {
  ASSERT_EQ(SaveNow(m_.root), "");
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
    opened.Set_MatchName(MatchLock(opened), "before");
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal;
    EXPECT_FALSE(MatchFile_Open(opened, path_, bids, log, refusal));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_TRUE(opened.Get_FilePath().empty());
    EXPECT_EQ(opened.Get_MatchName(), "before");
    EXPECT_EQ(SaveNow(opened), "");
    EXPECT_EQ(MatchFile_Close(opened, bids), "");
    EXPECT_EQ(RawBytes(path_), c.bytes);
  }
  std::string refusal;
  BidUseTime_list bids;
  Log_TD_list log;
  MatchFile_kk opened;
  EXPECT_FALSE(MatchFile_Open(opened, folder_ + "missing.dbx", bids, log, refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_FALSE(Exists(folder_ + "missing.dbx"));
}

// A bad character in one name (escaped lone surrogate, or the bytes an older save wrote for
// one) costs that character only: the match opens with U+FFFD in its place, and what is saved
// is UTF-8 again.
TEST_F(MatchFileIoTest, LoneSurrogatesOpenAsReplacementAndSaveAsUtf8) {
  std::string text;
  ASSERT_TRUE(m_.root.SaveText(MatchLock(m_.root), text));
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
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal)) << refusal;
    const std::string name = opened.Get_MatchName();
    EXPECT_TRUE(Utf8_IsValid(name));
    EXPECT_EQ(name.rfind("Club\xEF\xBF\xBD", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 5), "night");
    ASSERT_EQ(SaveNow(opened), "");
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
  ASSERT_EQ(SaveNow(m_.root), "");
  EXPECT_FALSE(Exists(temps[0]));
  EXPECT_FALSE(Exists(temps[1]));
  leave();
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal)) << refusal;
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
  ASSERT_EQ(SaveNow(m_.root), "");

  MatchFile_kk opened;
  BidUseTime_list bids2;
  Log_TD_list log2;
  bids2.Add(1, 1, 1, 1, 0, 99);  // replaced by what the side file holds
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, path_, bids2, log2, refusal));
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
  m_.root.Set_MatchName(MatchLock(m_.root), "Final name");
  EXPECT_EQ(MatchFile_Close(m_.root, bids), "");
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
  teams.root.Set_CreateTime(MatchLock(teams.root), Created());
  teams.root.Set_FilePath(MatchLock(teams.root), Utf8_ToWide(folder_ + "teams.dbx"));
  // Open room: 4S by North, East has led and the trick is complete.
  {
    const MatchLock held(teams.root);
    teams.Calls(held, 1, {Bid(1, 3), Call_Pass, Bid(4, 3), Call_Pass, Call_Pass, Call_Pass});
    for (char card : {pad_match::Card(1, 14), pad_match::Card(2, 2), pad_match::Card(3, 2), pad_match::Card(0, 2)})
      ChangePlay(held, *teams.Result(1), [&](PlayList_vx& play) { PlayList_AddCard(play, card); });
  }
  // Closed room: nothing entered yet.
  ASSERT_EQ(SaveNow(teams.root), "");

  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(opened, folder_ + "teams.dbx", bids, log, refusal)) << refusal;
  const TableOne_kk* table = opened.FindGroup_byId(7)->Sessions().begin()->second->Tables().at(1).get();
  const auto& open_room = table->PadState(0);
  EXPECT_EQ(open_room.Get_State(), PadStage_Playing);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(open_room.Seat(seat).Get_Hand().size(), 12u) << seat;
  const auto& closed_room = table->PadState(1);
  EXPECT_EQ(closed_room.Get_State(), PadStage_Seating);
  EXPECT_EQ(closed_room.CurrentDeal().GetBoardNumber(), 1);
  EXPECT_EQ(closed_room.Seat(0).Get_Hand(), pad_match::SuitHand(0));
}

// --- The director's log checked on open ---

namespace {

// A log of `n` entries written beside the match (file and copy), the last one's text "entry n".
Log_TD_list WrittenLog(const MatchFile_kk& match, int n) {
  Log_TD_list log;
  for (int i = 1; i <= n; ++i)
    log.Add(7, 20, i % 2 == 0 ? -3 : 3, TDLog_PadChange, std::to_string(i), "裁判 entry " + std::to_string(i),
            Created());
  EXPECT_EQ(SideFile_TDLog(match, log, true), "");
  return log;
}

void Cut(const std::string& path, std::size_t keep) {
  const std::string bytes = RawBytes(path);
  std::filesystem::resize_file(path, std::min(keep, bytes.size()));
}

std::vector<std::string> Texts(const Log_TD_list& log) {
  std::vector<std::string> texts;
  for (const auto& e : log.Entries_inOrder()) texts.push_back(e.Get_LogText());
  return texts;
}

std::vector<std::string> Asides(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".TD_log1.damaged ") != std::string::npos)
      names.push_back(e.path().string());
  return names;
}

}  // namespace

// Entries are appended: a later entry leaves the bytes of the earlier ones as they were, in
// the log and in its copy.
TEST_F(MatchFileIoTest, LogEntriesAreAppendedToTheLogAndItsCopy) {
  Log_TD_list log = WrittenLog(m_.root, 3);
  const std::string before = RawBytes(path_ + ".TD_log1");
  log.Add(7, 20, 3, TDLog_ServerChange, "4", "N 3NT =", Created());
  ASSERT_EQ(log.Journal()->Flush(), "");
  const std::string after = RawBytes(path_ + ".TD_log1");
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 4);
  EXPECT_EQ(RawBytes(path_ + ".TD_log1_back"), after);
}

// A damaged log is told to the director and kept aside under its own name before anything is
// written; the log comes from its copy when that is whole, else from the lines before the
// damage, and both files are written anew.
TEST_F(MatchFileIoTest, ADamagedLogIsToldKeptAsideAndMended) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::size_t entries;  // 0: the whole lines the damaged log kept
    const char* from;     // English
  };
  const std::vector<Case> cases = {
      {"cut in half", [&] { Cut(log_path, RawBytes(log_path).size() / 2); }, 6, "its copy"},
      {"whole lines lost from the end",
       [&] {
         const std::string text = RawBytes(log_path);
         Cut(log_path, text.find('\n', text.size() / 2) + 1);
       },
       6, "its copy"},
      {"a byte changed",
       [&] {
         std::string text = RawBytes(log_path);
         text[text.find("entry 5") + 6] = '9';
         ASSERT_EQ(File_ReplaceWhole(log_path, text.data(), text.size()), FileWriteResult::Ok);
       },
       6, "its copy"},
      {"cut in half with its copy",
       [&] {
         const std::size_t half = RawBytes(log_path).size() / 2 + 3;  // inside a line
         Cut(log_path, half);
         Cut(copy_path, half);
       },
       0, "its whole part before the damage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& aside : Asides(folder_)) std::filesystem::remove(aside);
    { (void)WrittenLog(m_.root, 6); }
    c.damage();
    const std::string damaged = RawBytes(log_path);
    const std::size_t entries =
        c.entries != 0 ? c.entries : static_cast<std::size_t>(std::count(damaged.begin(), damaged.end(), '\n'));
    ASSERT_GT(entries, 0u);

    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    const std::vector<std::string> asides = Asides(folder_);
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(RawBytes(asides[0]), damaged);
    // Named as the bidding-time file is, with nothing a Windows file name may not hold.
    EXPECT_EQ(asides[0].find_first_of(":", asides[0].rfind('/')), std::string::npos) << asides[0];
    EXPECT_EQ(Text_SelectLanguage(notice, Lang_English),
              "The director's log was damaged (cut short or changed after it was written):\n" + log_path +
                  "\nThe damaged file was kept as:\n" + asides[0] + "\nThe log now holds " + std::to_string(entries) +
                  " entries, taken from " + c.from + ".");
    EXPECT_EQ(Text_SelectLanguage(notice, Lang_Chinese).substr(0, 18), "裁判操作日志");
    ASSERT_EQ(log.Entries_inOrder().size(), entries);
    EXPECT_EQ(Texts(log).back(), "裁判 entry " + std::to_string(entries));
    // Both files hold the log again, whole, and the next open says nothing.
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), entries);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log2), Texts(log));
  }
}

// A log written whole as one list, as before it had lines, opens whole and is written anew in
// lines; a whole log with its copy opens without a word and is not written at all.
TEST_F(MatchFileIoTest, AnOlderLogOpensAndAWholeOneIsLeftAlone) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  {
    Log_TD_list old;
    old.Add(7, 20, 1, TDLog_PadClear, "2", "1234=Lee", Created());
    old.Add(7, 20, -1, TDLog_ServerChange, "3", "N 4S =", Created());
    std::string text;
    old.JsonText(text, true);
    ASSERT_EQ(File_ReplaceWhole(log_path, text.data(), text.size()), FileWriteResult::Ok);
  }
  MatchFile_kk opened;
  BidUseTime_list bids;
  Log_TD_list log;
  std::string refusal, notice;
  ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice));
  EXPECT_EQ(notice, "");
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"1234=Lee", "N 4S ="}));
  const TDLog_FileRead lines = TDLog_ReadFile(log_path);
  EXPECT_FALSE(lines.old_format);
  EXPECT_EQ(lines.entries.size(), 2u);
  EXPECT_EQ(RawBytes(log_path + "_back"), RawBytes(log_path));

  const auto written = std::filesystem::last_write_time(log_path);
  const std::string bytes = RawBytes(log_path);
  MatchFile_kk again;
  Log_TD_list log2;
  ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
  EXPECT_EQ(notice, "");
  EXPECT_EQ(std::filesystem::last_write_time(log_path), written);
  EXPECT_EQ(RawBytes(log_path), bytes);
  EXPECT_TRUE(Asides(folder_).empty());
}
