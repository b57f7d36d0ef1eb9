#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/bridge_play.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/time_value.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/board_result.h"
#include "tests/model/match_fixture.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/td_log_merge.h"
#include "pad_match.h"
#include "test_root.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hold_once.h"
#include "tests/model/model_helpers.h"
#include "tests/model/td_log_files.h"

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
  EXPECT_EQ(MatchFile_Filter(0), "澄川桥牌数据文件|*.dbx|所有文件|*.*||");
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
      // Cut by exactly its check: its back copy carries one, so this program wrote it.
      {good.substr(0, good.size() - kStoredTextCheckLength), kText_FileCheckFailed},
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
  // A log repair killed while it copied a damaged log or its copy aside leaves their temps too.
  const std::string temps[] = {path_ + suffix, folder_ + "final_back.dbx" + suffix, path_ + ".TD_log1" + suffix,
                               path_ + ".TD_log1.damaged 2026_12_16 00_54_27" + suffix,
                               path_ + ".TD_log1_back.damaged 2026_12_16 00_54_27" + suffix};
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
  EXPECT_EQ(TDLogFiles_Write(m_.root, log), "");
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
  EXPECT_EQ(entries[0].Text(Lang_English), "Lee (****)");
}

TEST_F(MatchFileIoTest, EmptiedLogEmptiesItsFile) {
  Log_TD_list log;
  log.Add(7, 20, 1, TDLog_ServerChange, "1", "2S= to 3S=", Created());
  ASSERT_EQ(TDLogFiles_Write(m_.root, log), "");
  log.Collect_byKey(7, 20);
  ASSERT_EQ(log.Journal()->Flush(), "");
  EXPECT_TRUE(Exists(path_ + ".TD_log1"));
  EXPECT_EQ(RawBytes(path_ + ".TD_log1"), "");
  Log_TD_list back;
  back.Add(1, 1, 1, 1, "9", "stale", Created());
  EXPECT_EQ(TDLogFiles_Read(m_.root, back), "");
  EXPECT_TRUE(back.IsEmpty());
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
  EXPECT_EQ(TDLogFiles_Write(match, log), "");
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

namespace {

// The bytes of line `n` (from 1) of a log file, "\n" excluded: where it starts and its length.
std::pair<std::size_t, std::size_t> LineAt(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  return {at, text.find('\n', at) - at};
}

// Changes line `n` of the file by `change`, written back whole.
void ChangeLine(const std::string& path, int n, const std::function<void(std::string&)>& change) {
  std::string text = RawBytes(path);
  const auto [at, length] = LineAt(text, n);
  std::string line = text.substr(at, length);
  change(line);
  text.replace(at, length, line);
  ASSERT_EQ(File_ReplaceWhole(path, text.data(), text.size()), FileWriteResult::Ok);
}

// A byte of the entry's text changed: its check no longer holds.
void ChangeByte(std::string& line) { line[line.find("entry ") + 2] = 'X'; }

// The check replaced by another of the same length that looks as valid: "%08x".
void WrongCheck(std::string& line) {
  const std::size_t tab = line.rfind('\t');
  line.replace(tab + 1, 8, line.substr(tab + 1, 8) == "0badc0de" ? "1badc0de" : "0badc0de");
}

std::vector<std::string> EntryTexts(std::initializer_list<int> numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back("裁判 entry " + std::to_string(n));
  return texts;
}

std::vector<std::string> AllAsides(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".damaged ") != std::string::npos) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A damaged log is mended line by line, each line standing on its own check: every whole line
// of the log and of its copy is kept, in their order; a line damaged in both is left out and
// counted. Each damaged file is kept aside under its own name before anything is written, and
// the director is told how many entries were kept, how many left out and where the damaged
// files are, in either language.
TEST_F(MatchFileIoTest, ADamagedLogIsMendedLineByLineFromTheLogAndItsCopy) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> entries;
    std::size_t left_out;
    bool log_aside;
    bool copy_aside;
  };
  const std::vector<Case> cases = {
      // Entry 3 is whole only in the copy, entry 5 only in the log.
      {"two different lines damaged",
       [&] {
         ChangeLine(log_path, 3, ChangeByte);
         ChangeLine(copy_path, 5, ChangeByte);
       },
       EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, true},
      {"the same line damaged in both",
       [&] {
         ChangeLine(log_path, 3, ChangeByte);
         ChangeLine(copy_path, 3, ChangeByte);
       },
       EntryTexts({1, 2, 4, 5, 6, 7, 8}), 1, true, true},
      {"a wrong check of the right length in both",
       [&] {
         ChangeLine(log_path, 4, WrongCheck);
         ChangeLine(copy_path, 4, WrongCheck);
       },
       EntryTexts({1, 2, 3, 5, 6, 7, 8}), 1, true, true},
      {"the log cut in half", [&] { Cut(log_path, RawBytes(log_path).size() / 2); },
       EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, false},
      {"whole lines lost from the end of the log",
       [&] { Cut(log_path, LineAt(RawBytes(log_path), 6).first); }, EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true,
       false},
      {"two lines of the log run together",
       [&] {
         std::string text = RawBytes(log_path);
         const auto [at, length] = LineAt(text, 4);
         text.erase(at + length, 1);
         ASSERT_EQ(File_ReplaceWhole(log_path, text.data(), text.size()), FileWriteResult::Ok);
       },
       EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, false},
      // Lines swapped or moved in one file: each entry once, in the other file's order.
      {"lines 3 and 5 of the log swapped",
       [&] {
         std::string text = RawBytes(log_path);
         const auto [at3, length3] = LineAt(text, 3);
         const auto [at5, length5] = LineAt(text, 5);
         const std::string line3 = text.substr(at3, length3);
         const std::string line5 = text.substr(at5, length5);
         text.replace(at5, length5, line3);
         text.replace(at3, length3, line5);
         ASSERT_EQ(File_ReplaceWhole(log_path, text.data(), text.size()), FileWriteResult::Ok);
       },
       EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, false},
      {"line 2 of the log moved to its end",
       [&] {
         std::string text = RawBytes(log_path);
         const auto [at, length] = LineAt(text, 2);
         const std::string line = text.substr(at, length + 1);
         text.erase(at, length + 1);
         text += line;
         ASSERT_EQ(File_ReplaceWhole(log_path, text.data(), text.size()), FileWriteResult::Ok);
       },
       EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0, true, false},
      {"the copy alone", [&] { ChangeLine(copy_path, 2, ChangeByte); }, EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}), 0,
       false, true},
      {"both cut inside the same line",
       [&] {
         const std::size_t inside = LineAt(RawBytes(log_path), 6).first + 5;
         Cut(log_path, inside);
         Cut(copy_path, inside);
       },
       EntryTexts({1, 2, 3, 4, 5}), 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    { (void)WrittenLog(m_.root, 8); }
    c.damage();
    const std::string damaged_log = RawBytes(log_path);
    const std::string damaged_copy = RawBytes(copy_path);

    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(Texts(log), c.entries);
    // Each damaged file kept aside as it was, named as the bidding-time file is (no ":").
    const std::vector<std::string> asides = AllAsides(folder_);
    std::vector<std::string> damaged_files;
    std::vector<std::string> expected_asides;
    if (c.log_aside) damaged_files.push_back(log_path);
    if (c.copy_aside) damaged_files.push_back(copy_path);
    ASSERT_EQ(asides.size(), damaged_files.size());
    for (std::size_t k = 0; k < asides.size(); ++k) {
      EXPECT_EQ(asides[k].rfind(damaged_files[k] + ".damaged ", 0), 0u) << asides[k];
      EXPECT_EQ(RawBytes(asides[k]), damaged_files[k] == log_path ? damaged_log : damaged_copy);
      EXPECT_EQ(asides[k].find_first_of(":", asides[k].rfind('/')), std::string::npos) << asides[k];
    }
    const std::string files = damaged_files.size() == 2 ? damaged_files[0] + "\n" + damaged_files[1] : damaged_files[0];
    const std::string kept = asides.size() == 2 ? asides[0] + "\n" + asides[1] : asides[0];
    const std::string count = std::to_string(c.entries.size());
    const std::string left = std::to_string(c.left_out);
    EXPECT_EQ(Text_SelectLanguage(notice, Lang_English),
              "The director's log or its copy was damaged (cut short or changed after it was written):\n" + files +
                  "\nThe damaged files were kept as:\n" + kept + "\nThe log was mended line by line from both files: " +
                  count + " entries were kept, " + left + " damaged in both files were left out.");
    EXPECT_EQ(Text_SelectLanguage(notice, Lang_Chinese),
              "裁判操作日志或它的副本已损坏(被截断或被改动):\n" + files + "\n损坏的文件另存为:\n" + kept +
                  "\n日志已按行从两个文件修复: 保留了" + count + "条记录, " + left + "条在两个文件中都已损坏, 未能保留.");
    // Both files hold the mended log again, whole, and the next open says nothing.
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), c.entries.size());
    EXPECT_EQ(TDLog_ReadFile(log_path).status, TDLog_FileRead::Status::Ok);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log2), c.entries);
  }
}

// A copy left behind its log (a kill between the two writes) is no damage: it is brought up
// to the log without a word; a missing log is written again from its copy the same way.
TEST_F(MatchFileIoTest, ACopyBehindItsLogOrAMissingLogIsMendedWithoutAWord) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  for (const bool copy_behind : {true, false}) {
    SCOPED_TRACE(copy_behind ? "copy behind" : "log missing");
    (void)WrittenLog(m_.root, 5);
    if (copy_behind)
      Cut(copy_path, LineAt(RawBytes(copy_path), 4).first);
    else
      std::filesystem::remove(log_path);
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log), EntryTexts({1, 2, 3, 4, 5}));
    EXPECT_TRUE(AllAsides(folder_).empty());
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 5u);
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

namespace {

// A file read as TDLog_ReadFile gives it, from the numbers of its entries; 0 a damaged line.
TDLog_FileRead LogLines(std::initializer_list<int> numbers) {
  TDLog_FileRead read;
  read.status = TDLog_FileRead::Status::Ok;
  for (int n : numbers) {
    Log_TD_list::Log_TD_one entry;
    entry.Set_LogGroupId(7);
    entry.Set_LogRSCode(20);
    entry.Set_LogTableNum(3);
    entry.Set_LogKind(TDLog_PadChange);
    entry.Set_LogText("entry " + std::to_string(n));
    entry.Set_LogTime(Created());
    std::string line = TDLog_EntryLine(entry);
    line.pop_back();
    if (n == 0) {
      read.status = TDLog_FileRead::Status::Damaged;
      read.lines.push_back({false, "cut", {}});
      continue;
    }
    read.lines.push_back({true, line, entry});
    read.entries.push_back(entry);
  }
  return read;
}

std::vector<std::string> MendedTexts(const TDLog_Mended& mended) {
  std::vector<std::string> texts;
  for (const auto& e : mended.entries) texts.push_back(e.Get_LogText());
  return texts;
}

std::vector<std::string> Numbered(std::initializer_list<int> numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back("entry " + std::to_string(n));
  return texts;
}

}  // namespace

// Lines swapped or moved within one file are found again in the other: each entry comes back
// as often as the file holding it most often has it, never once for each place it stands (which
// of the two orders is kept cannot be told, so the entries are compared sorted, and a file that
// differs from the mended log is written anew). Two entries that are the same line (the same
// second, table and text) stay two.
TEST(TDLogMendTest, AnEntryIsKeptNoMoreOftenThanEitherFileHoldsIt) {
  const struct {
    const char* what;
    TDLog_FileRead log;
    TDLog_FileRead copy;
    std::vector<std::string> entries;  // sorted
    bool mends_a_file;
  } cases[] = {
      {"lines 3 and 5 swapped in the log", LogLines({1, 2, 5, 4, 3, 6, 7, 8}), LogLines({1, 2, 3, 4, 5, 6, 7, 8}),
       Numbered({1, 2, 3, 4, 5, 6, 7, 8}), true},
      {"lines 3 and 5 swapped in the copy", LogLines({1, 2, 3, 4, 5, 6, 7, 8}), LogLines({1, 2, 5, 4, 3, 6, 7, 8}),
       Numbered({1, 2, 3, 4, 5, 6, 7, 8}), true},
      {"line 2 moved to the end of the log", LogLines({1, 3, 4, 5, 6, 7, 8, 2}), LogLines({1, 2, 3, 4, 5, 6, 7, 8}),
       Numbered({1, 2, 3, 4, 5, 6, 7, 8}), true},
      {"line 7 moved up in the copy", LogLines({1, 2, 3, 4, 5, 6, 7, 8}), LogLines({1, 2, 3, 7, 4, 5, 6, 8}),
       Numbered({1, 2, 3, 4, 5, 6, 7, 8}), true},
      {"the first and last lines swapped in the log, one line damaged in the copy",
       LogLines({8, 2, 3, 4, 5, 6, 7, 1}), LogLines({1, 2, 3, 0, 5, 6, 7, 8}), Numbered({1, 2, 3, 4, 5, 6, 7, 8}),
       true},
      {"the same entry twice in both, once damaged in the log", LogLines({1, 2, 0, 3}), LogLines({1, 2, 2, 3}),
       Numbered({1, 2, 2, 3}), true},
      {"the same entry twice in the log, once in the copy cut short", LogLines({1, 2, 2, 3}), LogLines({1, 2}),
       Numbered({1, 2, 2, 3}), false},
      // An entry twice, each file with a different copy of it damaged, the copy a line short.
      {"the log's first copy damaged, the copy's second", LogLines({0, 2, 3}), LogLines({2, 0}),
       Numbered({2, 2, 3}), true},
      {"the log's second copy damaged, the copy's first", LogLines({2, 0, 3}), LogLines({0, 2}),
       Numbered({2, 2, 3}), true},
      {"the copy's first copy damaged, the log's second, the log a line short", LogLines({2, 0}),
       LogLines({0, 2, 3}), Numbered({2, 2, 3}), true},
      {"the copy's second copy damaged, the log's first, the log a line short", LogLines({0, 2}),
       LogLines({2, 0, 3}), Numbered({2, 2, 3}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TDLog_Mended mended = TDLog_Mend(c.log, c.copy);
    std::vector<std::string> texts = MendedTexts(mended);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.entries);
    EXPECT_EQ(mended.left_out, 0u);
    EXPECT_EQ(mended.log_damaged || mended.copy_damaged, c.mends_a_file);
    // The same files read again after them (a repair taken up again) add nothing.
    std::vector<std::string> again = MendedTexts(TDLog_Mend(c.log, c.copy, {c.copy, c.log}));
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, c.entries);
  }
}

namespace {

// The lines of a read as a file holds them; `cut`: the last without its "\n".
std::string FileText(const TDLog_FileRead& read, bool cut = false) {
  std::string text;
  for (const TDLog_FileRead::Line& line : read.lines) text += line.text + "\n";
  if (cut && !text.empty()) text.pop_back();
  return text;
}

}  // namespace

// The log's files merged from disk a part at a time, without their lines held, come out as the
// merge of their lines in memory does: the same lines in the same order (each entry neither lost
// nor doubled), as many left out, and the same files found to mend.
TEST(TDLogMendTest, FilesMergedFromDiskAgreeWithTheMergeOfTheirLines) {
  const struct {
    const char* what;
    TDLog_FileRead log;
    TDLog_FileRead copy;
    std::vector<TDLog_FileRead> more;
    bool copy_missing;
    bool log_cut;
  } cases[] = {
      {"lines swapped in the log", LogLines({1, 2, 5, 4, 3, 6, 7, 8}), LogLines({1, 2, 3, 4, 5, 6, 7, 8}), {}, false, false},
      {"a line moved in the copy", LogLines({1, 2, 3, 4, 5, 6, 7, 8}), LogLines({1, 2, 3, 7, 4, 5, 6, 8}), {}, false, false},
      {"first and last swapped, a line damaged in the copy", LogLines({8, 2, 3, 4, 5, 6, 7, 1}),
       LogLines({1, 2, 3, 0, 5, 6, 7, 8}), {}, false, false},
      {"a line lost from the log", LogLines({1, 2, 4, 5}), LogLines({1, 2, 3, 4, 5}), {}, false, false},
      {"a line lost from the copy, another damaged in the log", LogLines({1, 0, 3, 4, 5}), LogLines({1, 2, 3, 5}),
       {}, false, false},
      {"two lines run together in the log", LogLines({1, 2, 0, 5, 6}), LogLines({1, 2, 3, 4, 5, 6}), {}, false, false},
      {"the same line damaged in both", LogLines({1, 0, 3}), LogLines({1, 0, 3}), {}, false, false},
      {"the same entry twice, once damaged", LogLines({1, 2, 0, 3}), LogLines({1, 2, 2, 3}), {}, false, false},
      {"the same entry twice in the log, the copy behind", LogLines({1, 2, 2, 3}), LogLines({1, 2}), {}, false, false},
      {"an entry twice, each file a different copy damaged", LogLines({0, 2, 3}), LogLines({2, 0}), {}, false, false},
      {"the same, mirrored", LogLines({2, 0, 3}), LogLines({0, 2}), {}, false, false},
      {"the same, the log the shorter", LogLines({0, 2}), LogLines({2, 0, 3}), {}, false, false},
      {"an entry three times, two copies damaged", LogLines({2, 0, 2, 3}), LogLines({0, 2, 0}), {}, false, false},
      {"an entry twice beside a line the copy lacks", LogLines({9, 0, 2}), LogLines({2, 0}), {}, false, false},
      {"the same, the damaged copies the other way", LogLines({9, 2, 0}), LogLines({0, 2}), {}, false, false},
      {"the same, the line the copy lacks at its end", LogLines({9, 0, 2}), LogLines({2, 0, 9}), {}, false, false},
      {"the same, two lines the copy lacks", LogLines({9, 8, 0, 2}), LogLines({2, 0}), {}, false, false},
      {"the same, a line after them", LogLines({9, 0, 2, 8}), LogLines({2, 0}), {}, false, false},
      {"the copy behind, the log's last line cut short", LogLines({1, 2, 3, 4}), LogLines({1, 2}), {}, false, true},
      {"the copy missing", LogLines({1, 0, 3}), TDLog_FileRead(), {}, true, false},
      {"a repair taken up again", LogLines({1, 2, 3, 4, 5, 6}), LogLines({1, 2, 3}),
       {LogLines({1, 0, 3, 4, 9}), LogLines({1, 2, 0, 4, 9, 10})}, false, false},
  };
  const std::string folder = TestRoot() + "td_log_merge_from_disk/";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TDLog_MergeFile> files;
    std::vector<const TDLog_FileRead*> reads{&c.log, &c.copy};
    for (const TDLog_FileRead& more : c.more) reads.push_back(&more);
    // What TDLog_ReadFile gives of each file as written: a last line cut short is damaged.
    std::vector<TDLog_FileRead> as_read;
    for (std::size_t f = 0; f < reads.size(); ++f) {
      if (f == 1 && c.copy_missing) {
        files.push_back({"", 0});
        as_read.emplace_back();
        continue;
      }
      const std::string path = folder + "file" + std::to_string(f);
      const std::string text = FileText(*reads[f], f == 0 && c.log_cut);
      ASSERT_EQ(File_ReplaceWhole(path, text.data(), text.size()), FileWriteResult::Ok);
      files.push_back({path, text.size()});
      as_read.push_back(TDLog_ReadFile(path));
    }
    const std::vector<TDLog_FileRead> more(as_read.begin() + 2, as_read.end());
    const TDLog_Mended mended = TDLog_Mend(as_read[0], as_read[1], more);
    const TDLog_Merged merged = TDLog_MergeFiles(files);
    ASSERT_TRUE(merged.read);
    EXPECT_EQ(merged.text, TDLog_LinesText(mended.lines));
    EXPECT_EQ(merged.kept, mended.entries.size());
    EXPECT_EQ(merged.left_out, mended.left_out);
    EXPECT_EQ(merged.log_damaged, mended.log_damaged);
    EXPECT_EQ(merged.copy_damaged, mended.copy_damaged);
    EXPECT_EQ(merged.copy_behind, mended.copy_behind);
    EXPECT_EQ(merged.log_status, as_read[0].status);
    EXPECT_EQ(merged.copy_status, as_read[1].status);
  }
  // A file of the old format (one JSON array) is left to the merge of its lines in memory.
  const std::string old_format = folder + "old";
  ASSERT_EQ(File_ReplaceWhole(old_format, " [{}]", 5), FileWriteResult::Ok);
  EXPECT_FALSE(TDLog_MergeFiles({{old_format, 5}, {"", 0}}).read);
}

namespace {

// Runs the open of the match in a process of its own that stops dead at `step` of the log's
// repair, as kill -9 would (no destructor, nothing flushed). At step 2 it leaves the new log's
// temporary file half written, as a kill in the middle of that write does. True when it stopped
// there.
bool OpenKilledAtRepairStep(const std::string& match_path, int step) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // An earlier moment than the next open's: what it keeps aside would bear another name.
    Time_SetNowFunction([] {
      TimeValue earlier;
      Time_FromFields(earlier, 2026, 12, 10, 14, 6, 0);
      return earlier;
    });
    TDLog_SetRepairStepHook([&](int at) {
      if (at != step) return;
      if (step == 2) {
        const std::string temp = SideFile_TDLogPath(match_path) + ".tmp" + std::to_string(::getpid()) + "_0";
        const std::string half = RawBytes(SideFile_TDLogPath(match_path)).substr(0, 4000);
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        if (file != nullptr) {
          (void)!std::fwrite(half.data(), 1, half.size(), file);
          std::fclose(file);
        }
      }
      ::_exit(0);
    });
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    (void)MatchFile_Open(opened, match_path, bids, log, refusal, false, &notice);
    ::_exit(3);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A kill at any moment of a log repair, its end before the director was told included, loses
// no whole entry: the next open reads every entry the damaged files held, tells the director,
// and leaves both files whole; the open after it says nothing. A large log, damaged in both files: a line changed in the log, another in the
// copy and the copy cut in half.
TEST_F(MatchFileIoTest, AKillAtAnyStepOfALogRepairLosesNoEntryAndTheDirectorIsTold) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  constexpr int kEntries = 5000;
  for (int step = 0; step <= 5; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    (void)WrittenLog(m_.root, kEntries);
    ChangeLine(log_path, 3, ChangeByte);
    // A line of the copy changed too: a copy only cut short is behind its log, not damaged.
    ChangeLine(copy_path, 7, ChangeByte);
    Cut(copy_path, RawBytes(copy_path).size() / 2);
    ASSERT_TRUE(OpenKilledAtRepairStep(path_, step));

    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    const std::vector<std::string> texts = Texts(log);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kEntries));
    EXPECT_EQ(texts[2], "裁判 entry 3");
    EXPECT_EQ(texts.back(), "裁判 entry " + std::to_string(kEntries));
    // Told, at every step: a repair that had finished (step 5) was not told before the kill.
    const std::string told = Text_SelectLanguage(notice, Lang_English);
    EXPECT_NE(told.find("The director's log or its copy was damaged"), std::string::npos) << told;
    EXPECT_NE(told.find(log_path + "\n" + copy_path + "\n"), std::string::npos) << told;
    EXPECT_NE(told.find(std::to_string(kEntries) + " entries were kept, 0 damaged"), std::string::npos) << told;
    // The damaged files are kept, as they were, once each: a repair taken up again keeps
    // none of them twice.
    EXPECT_EQ(AllAsides(folder_).size(), 2u);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), static_cast<std::size_t>(kEntries));
    EXPECT_FALSE(Exists(log_path + ".repairing"));
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(log2.Entries_inOrder().size(), static_cast<std::size_t>(kEntries));
  }
}

// A repair taken up again keeps a damaged file aside anew only when what was kept of it lacks
// some of its damage: whole lines the journal appended since do not make another copy, a line
// cut short after it does.
TEST_F(MatchFileIoTest, ARepairTakenUpAgainKeepsAsideAgainOnlyNewDamage) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  Log_TD_list added;
  added.Add(7, 20, 3, TDLog_PadChange, "9", "裁判 entry 9", Created());
  const std::string whole_line = TDLog_EntryLine(added.Entries_inOrder().back());
  const struct {
    const char* name;
    std::string appended;
    std::size_t asides;
  } cases[] = {{"a whole line appended", whole_line, 1}, {"a line cut short", whole_line.substr(0, 20), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    (void)WrittenLog(m_.root, 8);
    ChangeLine(log_path, 3, ChangeByte);
    ASSERT_TRUE(OpenKilledAtRepairStep(path_, 2));
    ASSERT_EQ(AllAsides(folder_).size(), 1u);
    {
      std::ofstream out(log_path, std::ios::binary | std::ios::app);
      out << c.appended;
    }
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    const std::vector<std::string> asides = AllAsides(folder_);
    ASSERT_EQ(asides.size(), c.asides);
    // Every file kept is named to the director.
    for (const std::string& aside : asides)
      EXPECT_NE(Text_SelectLanguage(notice, Lang_English).find(aside), std::string::npos) << aside;
    // The newest keeps the file as it stood, the line cut short included.
    const std::string newest = RawBytes(asides.back());
    EXPECT_EQ(newest.substr(newest.size() - c.appended.size()) == c.appended, c.asides == 2);
  }
}

// A repair an older program cut short after moving both damaged files aside, before writing
// the mended log: the log and its copy are read back from the files kept aside, written anew,
// and the director is told where they came from.
TEST_F(MatchFileIoTest, ALogMovedAsideByARepairCutShortIsReadBack) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both ? "both moved" : "the log moved, the copy left");
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    (void)WrittenLog(m_.root, 8);
    ChangeLine(log_path, 3, ChangeByte);
    Cut(copy_path, LineAt(RawBytes(copy_path), 6).first);
    const std::string log_aside = log_path + ".damaged 2026_12_10 14_06_00";
    const std::string copy_aside = copy_path + ".damaged 2026_12_10 14_06_00";
    std::filesystem::rename(log_path, log_aside);
    if (both) std::filesystem::rename(copy_path, copy_aside);

    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(Texts(log), EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}));
    const std::string told = Text_SelectLanguage(notice, Lang_English);
    EXPECT_NE(told.find(log_aside), std::string::npos) << told;
    if (both) {
      EXPECT_NE(told.find(copy_aside), std::string::npos) << told;
    }
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 8u);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log2), EntryTexts({1, 2, 3, 4, 5, 6, 7, 8}));
  }
}

// What a failing save's notice names: each room whose check changed, each board whose result or
// adjustments changed, a table added or taken away, and "other changes" for the rest; nothing for
// the same text.
TEST(MatchTextDifferences, NameTheChecksBoardsAndTablesNotOnDisk) {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  std::string text;
  {
    const MatchLock held(*match);
    match->Set_FilePath(held, u"/m.dbx");
    ASSERT_TRUE(match->SaveText(held, text));
  }
  EXPECT_TRUE(MatchText_Differences(text, text, 1).empty());
  std::string changed;
  {
    const MatchLock held(*match);
    TableOne_kk* table = match->FindGroup_byId(1)->FindSession(RSnum_kk(1, 0))->GetTable(2);
    ASSERT_NE(table, nullptr);
    table->Set_RoomComplete(held, Room_Open, table->RoomComplete(Room_Open) != 0 ? 0 : 1);
    table->FindHistory_byBoard(2, Room_Open)->Set_Adjust(held, 0, "3");
    ASSERT_TRUE(match->SaveText(held, changed));
  }
  const std::vector<std::string> english = MatchText_Differences(text, changed, 1);
  ASSERT_EQ(english.size(), 2u);
  EXPECT_NE(english[0].find(": its check or verification"), std::string::npos) << english[0];
  EXPECT_NE(english[0].find("Table 2"), std::string::npos) << english[0];
  EXPECT_NE(english[1].find(": the result of board 2"), std::string::npos) << english[1];
  EXPECT_NE(MatchText_Differences(text, changed, 0)[1].find("第2副牌的成绩"), std::string::npos);
  // A table taken away; a name alone.
  std::string removed;
  std::string renamed;
  {
    const MatchLock held(*match);
    match->FindGroup_byId(1)->FindSession(RSnum_kk(1, 0))->DeleteTable_byNum(held, 2);
    ASSERT_TRUE(match->SaveText(held, removed));
  }
  const std::vector<std::string> gone = MatchText_Differences(text, removed, 1);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_NE(gone[0].find(": the table taken away"), std::string::npos) << gone[0];
  {
    const MatchLock held(*match);
    match->Set_MatchName(held, "renamed");
    ASSERT_TRUE(match->SaveText(held, renamed));
  }
  EXPECT_EQ(MatchText_Differences(removed, renamed, 1), std::vector<std::string>{"other changes (names, settings)"});
}

// While a match's log is read, an entry added goes to both files at once, after what they
// hold, and a round dropped meanwhile is dropped from the entries read too; the files are
// written whole only once the read ended, holding what is left.
TEST_F(MatchFileIoTest, ARoundDroppedWhileTheLogIsReadIsDroppedFromWhatIsRead) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = SideFile_TDLogPath(path_);
  {
    Log_TD_list log;
    for (int i = 0; i < 6; ++i)
      log.Add(7, i % 2 == 0 ? 10 : 20, 1, TDLog_ServerChange, std::to_string(i + 1), "read " + std::to_string(i),
              Created());
    ASSERT_EQ(TDLogFiles_Write(m_.root, log), "");
  }
  const auto lines = [](const std::string& file) {
    const std::string text = RawBytes(file);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  MatchFile_kk opened;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  std::unique_ptr<TDLog_OpenRead> read;
  ASSERT_TRUE(MatchFile_Open(opened, path_, bid_times, td_log, refusal, false, nullptr, &read));
  ASSERT_NE(read, nullptr);
  {
    const MatchLock lock(opened);
    EXPECT_TRUE(td_log.Loading());
    td_log.Add(7, 20, 1, TDLog_PadChange, "9", "meanwhile 20", Created());
    td_log.Add(7, 10, 1, TDLog_PadChange, "9", "meanwhile 10", Created());
  }
  ASSERT_EQ(TDLog_Flush(opened, td_log), "");
  for (const std::string& file : {log_path, TDLog_CopyPath(log_path)}) EXPECT_EQ(lines(file), 8) << file;
  {
    const MatchLock lock(opened);
    td_log.Collect_byKey(7, 10);
  }
  const std::string before_drop = RawBytes(log_path);
  ASSERT_EQ(TDLog_Flush(opened, td_log), "");
  // Nothing read yet is written over: the drop's own line follows what the files hold, so a kill
  // before the read ends brings the round back neither.
  for (const std::string& file : {log_path, TDLog_CopyPath(log_path)}) {
    EXPECT_EQ(lines(file), 9) << file;
    EXPECT_EQ(RawBytes(file).substr(0, before_drop.size()), before_drop) << file;
    Log_TD_list as_killed;
    as_killed.Load(TDLog_ReadFile(file).entries);
    for (const Log_TD_list::Log_TD_one& e : as_killed.Entries_inOrder()) EXPECT_NE(e.Get_LogRSCode(), 10) << file;
  }
  read->Run();
  EXPECT_EQ(read->Take(opened, td_log), "");
  ASSERT_EQ(TDLog_Flush(opened, td_log), "");
  std::vector<std::string> texts;
  {
    const MatchLock lock(opened);
    EXPECT_FALSE(td_log.Loading());
    for (const Log_TD_list::Log_TD_one& e : td_log.Entries_inOrder()) texts.push_back(e.Get_LogText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"read 1", "read 3", "read 5", "meanwhile 20"}));
  for (const std::string& file : {log_path, TDLog_CopyPath(log_path)}) {
    EXPECT_EQ(lines(file), 4) << file;
    EXPECT_EQ(RawBytes(file).find("meanwhile 10"), std::string::npos) << file;
  }
}

// An entry the log holds twice, each file with a different copy of it damaged and the copy a
// line short, comes back twice at the opening, whichever file damaged which copy; the notice
// counts none as damaged in both files, and the opening after the repair says nothing.
TEST_F(MatchFileIoTest, AnEntryTwiceWithADifferentCopyDamagedInEachFileComesBackTwice) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  for (const bool first_in_log : {true, false}) {
    SCOPED_TRACE(first_in_log ? "the log's first copy damaged" : "the log's second copy damaged");
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    {
      Log_TD_list log;
      for (int n : {1, 1, 2}) log.Add(7, 20, 3, TDLog_PadChange, "1", "裁判 entry " + std::to_string(n), Created());
      ASSERT_EQ(TDLogFiles_Write(m_.root, log), "");
    }
    Cut(copy_path, LineAt(RawBytes(copy_path), 3).first);
    ChangeLine(log_path, first_in_log ? 1 : 2, ChangeByte);
    ChangeLine(copy_path, first_in_log ? 2 : 1, ChangeByte);
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(Texts(log), EntryTexts({1, 1, 2}));
    EXPECT_NE(Text_SelectLanguage(notice, Lang_English).find("3 entries were kept, 0 damaged in both files"),
              std::string::npos)
        << notice;
    EXPECT_NE(Text_SelectLanguage(notice, Lang_Chinese).find("保留了3条记录, 0条在两个文件中都已损坏"),
              std::string::npos)
        << notice;
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log2), EntryTexts({1, 1, 2}));
  }
}

// After 2,000 entries, an entry D the log holds twice, each file with a different copy of it
// damaged (D!: changed after its check), beside a line X (or X and Y) one file lacks: at the
// opening D comes back twice, the notice counts none left out, and the opening after the
// repair says nothing and reads the same. A line moved (X at the copy's end) keeps the copy's place.
TEST_F(MatchFileIoTest, AnEntryTwiceBesideALineOneFileLacksComesBackTwice) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  constexpr int kBefore = 2000;
  constexpr int kX = kBefore + 1;
  constexpr int kD = kBefore + 2;
  constexpr int kY = kBefore + 3;
  const struct {
    const char* what;
    std::vector<int> log;  // entry numbers; -kD the damaged D
    std::vector<int> copy;
    std::vector<int> entries;
  } cases[] = {
      {"[X, D!, D] / [D, D!]", {kX, -kD, kD}, {kD, -kD}, {kX, kD, kD}},
      {"[X, D, D!] / [D!, D]", {kX, kD, -kD}, {-kD, kD}, {kX, kD, kD}},
      {"[X, D!, D] / [D, D!, X]", {kX, -kD, kD}, {kD, -kD, kX}, {kD, kD, kX}},
      {"[X, Y, D!, D] / [D, D!]", {kX, kY, -kD, kD}, {kD, -kD}, {kX, kY, kD, kD}},
      {"[X, D!, D, Y] / [D, D!]", {kX, -kD, kD, kY}, {kD, -kD}, {kX, kD, kD, kY}},
  };
  (void)WrittenLog(m_.root, kY);
  const std::string written = RawBytes(log_path);
  auto line = [&](int n) {
    const auto [at, length] = LineAt(written, n < 0 ? -n : n);
    std::string text = written.substr(at, length);
    if (n < 0) ChangeByte(text);
    return text + "\n";
  };
  std::string before;
  for (int n = 1; n <= kBefore; ++n) before += line(n);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& aside : AllAsides(folder_)) std::filesystem::remove(aside);
    for (const auto& [path, numbers] : {std::pair{log_path, c.log}, std::pair{copy_path, c.copy}}) {
      std::string text = before;
      for (int n : numbers) text += line(n);
      ASSERT_EQ(File_ReplaceWhole(path, text.data(), text.size()), FileWriteResult::Ok);
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= kBefore; ++n) expected.push_back("裁判 entry " + std::to_string(n));
    for (int n : c.entries) expected.push_back("裁判 entry " + std::to_string(n));
    const std::string kept = std::to_string(expected.size());
    // The entries after the first 1,995, and whether those are the first 1,995 as written.
    auto after_before = [&](const Log_TD_list& read) {
      std::vector<std::string> texts = Texts(read);
      const bool before_kept = texts.size() >= kBefore - 5 && std::equal(texts.begin(), texts.begin() + kBefore - 5, expected.begin());
      texts.erase(texts.begin(), texts.begin() + std::min<std::size_t>(texts.size(), kBefore - 5));
      return std::pair{before_kept, texts};
    };
    const std::vector<std::string> expected_after(expected.begin() + kBefore - 5, expected.end());

    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(after_before(log), std::pair(true, expected_after));
    EXPECT_NE(Text_SelectLanguage(notice, Lang_English).find(kept + " entries were kept, 0 damaged in both files"),
              std::string::npos)
        << notice;
    EXPECT_NE(Text_SelectLanguage(notice, Lang_Chinese).find("保留了" + kept + "条记录, 0条在两个文件中都已损坏"),
              std::string::npos)
        << notice;
    EXPECT_EQ(AllAsides(folder_).size(), 2u);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
    MatchFile_kk again;
    Log_TD_list log2;
    ASSERT_TRUE(MatchFile_Open(again, path_, bids, log2, refusal, false, &notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(after_before(log2), std::pair(true, expected_after));
  }
}

// Two lines whose keys meet count as one only where their own checks agree: with the key of
// every line made the same, the files merged from disk still come out as the merge of their
// texts does (each entry neither lost nor doubled).
TEST(TDLogMendTest, LinesWhoseKeysMeetAreToldApartByTheirChecks) {
  struct Planted {
    Planted() { TDLog_SetLineKeyHook([](const std::string&) { return std::uint64_t{42}; }); }
    ~Planted() { TDLog_SetLineKeyHook(nullptr); }
  } planted;
  const struct {
    const char* what;
    TDLog_FileRead log;
    TDLog_FileRead copy;
  } cases[] = {
      {"a line damaged in the log", LogLines({1, 0, 3, 4}), LogLines({1, 2, 3, 4})},
      {"lines swapped in the log", LogLines({1, 3, 2, 4}), LogLines({1, 2, 3, 4})},
      {"the copy behind", LogLines({1, 2, 3, 4}), LogLines({1, 2})},
      {"an entry twice, each file a different copy damaged", LogLines({0, 2, 3}), LogLines({2, 0})},
  };
  const std::string folder = TestRoot() + "td_log_keys_meet/";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TDLog_MergeFile> files;
    std::vector<TDLog_FileRead> as_read;
    for (const TDLog_FileRead* read : {&c.log, &c.copy}) {
      const std::string path = folder + "file" + std::to_string(files.size());
      std::string text;
      for (const TDLog_FileRead::Line& line : read->lines) text += line.text + "\n";
      ASSERT_EQ(File_ReplaceWhole(path, text.data(), text.size()), FileWriteResult::Ok);
      files.push_back({path, text.size()});
      as_read.push_back(TDLog_ReadFile(path));
    }
    const TDLog_Mended mended = TDLog_Mend(as_read[0], as_read[1]);
    const TDLog_Merged merged = TDLog_MergeFiles(files);
    ASSERT_TRUE(merged.read);
    EXPECT_EQ(merged.text, TDLog_LinesText(mended.lines));
    EXPECT_EQ(merged.kept, mended.entries.size());
    EXPECT_EQ(merged.left_out, mended.left_out);
  }
}

// A copy whose last line an append cut short (a full disk, a kill) is only behind its log: it
// is brought up to the log without a word and nothing is kept aside, whether it holds as many
// lines as the log or fewer.
TEST_F(MatchFileIoTest, ACopyCutShortInItsLastLineIsOnlyBehind) {
  ASSERT_EQ(SaveNow(m_.root), "");
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  for (const int cut_line : {5, 4}) {
    SCOPED_TRACE("the copy cut inside its line " + std::to_string(cut_line));
    (void)WrittenLog(m_.root, 5);
    Cut(copy_path, LineAt(RawBytes(copy_path), cut_line).first + 20);
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Texts(log), EntryTexts({1, 2, 3, 4, 5}));
    EXPECT_TRUE(AllAsides(folder_).empty());
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
  }
}

namespace {

// Holds the first whole write of a log's files at its start until let go.
class WholeWriteGate : public HoldOnce {
 public:
  // `aside_from_bytes`: whole writes of that many bytes or more run on the journal's thread.
  explicit WholeWriteGate(std::size_t aside_from_bytes) {
    TDLog_SetRewriteStepHook([this] { Hold(); }, aside_from_bytes);
  }
  ~WholeWriteGate() {
    Release();
    TDLog_SetRewriteStepHook(nullptr);
  }
};

}  // namespace

// While the log is read, each flush appends after what the one before it appended: the pads'
// lines reach both files one after another, and no flush is told a failure.
TEST_F(MatchFileIoTest, EachFlushWhileTheLogIsReadAppendsAfterTheLast) {
  const std::string log_path = path_ + ".TD_log1";
  (void)WrittenLog(m_.root, 3);
  const std::string before = RawBytes(log_path);
  Log_TD_list log;
  log.BeginLoad(log_path);
  const std::shared_ptr<TDLog_Journal> journal = log.Journal();
  (void)journal->Look();
  std::string added;
  for (int n : {4, 5, 6}) {
    log.Add(7, 20, 3, TDLog_PadChange, std::to_string(n), "裁判 entry " + std::to_string(n), Created());
    added += TDLog_EntryLine(log.Entries_inOrder().back());
    EXPECT_EQ(journal->Flush(), "") << n;
    EXPECT_EQ(RawBytes(log_path), before + added) << n;
    EXPECT_EQ(RawBytes(log_path + "_back"), before + added) << n;
  }
}

// A round dropped while the log is written whole makes that write stale: it writes nothing and
// tells nothing, and the next flush writes the log without the round.
TEST_F(MatchFileIoTest, ARoundDroppedWhileTheLogIsWrittenWholeIsWrittenByTheNextFlush) {
  const std::string log_path = path_ + ".TD_log1";
  Log_TD_list log = WrittenLog(m_.root, 4);
  log.RewriteFiles();
  for (int n : {5, 6}) log.Add(7, 30, 1, TDLog_PadChange, std::to_string(n), "裁判 entry " + std::to_string(n), Created());
  const std::shared_ptr<TDLog_Journal> journal = log.Journal();
  WholeWriteGate gate(std::numeric_limits<std::size_t>::max());  // written by the flush itself
  std::string failure = "not run";
  bool threw = false;
  std::thread flush([&] {
    try {
      failure = journal->Flush();
    } catch (const std::exception&) {
      threw = true;
    }
  });
  ASSERT_TRUE(gate.WaitReached());
  log.Collect_byKey(7, 30);
  gate.Release();
  flush.join();
  EXPECT_FALSE(threw);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(journal->Flush(), "");
  EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 4u);
  EXPECT_EQ(RawBytes(log_path + "_back"), RawBytes(log_path));
}

// Every failed write of the log is told: a folder's sync after the files are written whole or
// after a new file is made; an append to the old files while a whole write runs aside; a save's
// flush, told by the next flush; and a whole write aside that fails, told when the log closes,
// the files left as they were.
TEST_F(MatchFileIoTest, EveryFailedWriteOfTheLogIsTold) {
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  {
    SCOPED_TRACE("the folder's sync");
    Log_TD_list log = WrittenLog(m_.root, 3);
    File_SetFolderSyncFailure(EIO);
    log.RewriteFiles();
    const std::string whole = log.Journal()->Flush();
    std::filesystem::remove(log_path);
    std::filesystem::remove(copy_path);
    Log_TD_list fresh;
    fresh.AttachJournal(log_path, true);
    fresh.Add(7, 20, 3, TDLog_PadChange, "1", "裁判 entry 1", Created());
    const std::string made = fresh.Journal()->Flush();
    File_SetFolderSyncFailure(0);
    EXPECT_EQ(whole, TDLog_WriteFailure(log_path, EIO));
    EXPECT_EQ(made, TDLog_WriteFailure(log_path, EIO));
  }
  {
    SCOPED_TRACE("an append while a whole write runs aside");
    Log_TD_list log = WrittenLog(m_.root, 50);
    WholeWriteGate gate(0);
    log.RewriteFiles();
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    EXPECT_EQ(journal->Flush(), "");
    ASSERT_TRUE(gate.WaitReached());
    log.Add(7, 20, 3, TDLog_PadChange, "51", "裁判 entry 51", Created());
    std::string appended;
    {
      const FileSizeLimit full(RawBytes(log_path).size());
      appended = journal->Flush();
    }
    EXPECT_EQ(appended, TDLog_WriteFailure(log_path, EFBIG));
    gate.Release();
    EXPECT_EQ(journal->Close(), "");
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 51u);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
  }
  {
    SCOPED_TRACE("a save's flush before the match file takes its name");
    Log_TD_list log = WrittenLog(m_.root, 50);
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    log.Add(7, 20, 3, TDLog_PadChange, "51", "裁判 entry 51", Created());
    {
      const FileSizeLimit full(RawBytes(log_path).size());
      EXPECT_FALSE(journal->FlushBeforeSave());
    }
    // Told by the next flush, which writes the line; then never again.
    EXPECT_EQ(journal->Flush(), TDLog_WriteFailure(log_path, EFBIG));
    EXPECT_EQ(journal->Flush(), "");
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 51u);
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
  }
  {
    SCOPED_TRACE("a whole write aside as the log closes");
    Log_TD_list log = WrittenLog(m_.root, 50);
    for (int n = 51; n <= 60; ++n)
      log.Add(7, 30, 1, TDLog_PadChange, std::to_string(n), "裁判 entry " + std::to_string(n), Created());
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    ASSERT_EQ(journal->Flush(), "");
    const std::string before = RawBytes(log_path);
    WholeWriteGate gate(0);
    log.Collect_byKey(7, 30);
    EXPECT_EQ(journal->Flush(), "");
    ASSERT_TRUE(gate.WaitReached());
    std::string closed;
    {
      const FileSizeLimit full(1000);
      gate.Release();
      closed = journal->Close();
    }
    EXPECT_EQ(closed, TDLog_WriteFailure(log_path, EFBIG));
    // As they were, with the drop's own line after them: the dropped round never comes back.
    for (const std::string& file : {log_path, copy_path}) {
      SCOPED_TRACE(file);
      const std::string after = RawBytes(file);
      EXPECT_EQ(after.substr(0, before.size()), before);
      EXPECT_EQ(std::count(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end(), '\n'), 1);
      Log_TD_list read;
      read.Load(TDLog_ReadFile(file).entries);
      EXPECT_EQ(Texts(read), Texts(log));
      EXPECT_EQ(read.Entries_inOrder().size(), 50u);
    }
  }
}

// The log's last writes at its close, its own and not a whole write aside's, that fail are told
// by the close: lines appended, and both files written whole (a round dropped).
TEST_F(MatchFileIoTest, ACloseWhoseOwnWriteFailsTellsIt) {
  const std::string log_path = path_ + ".TD_log1";
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "written whole" : "appended");
    Log_TD_list log = WrittenLog(m_.root, 50);
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    ASSERT_EQ(journal->Flush(), "");
    log.Add(7, 30, 1, TDLog_PadChange, "51", "裁判 entry 51", Created());
    if (whole) log.Collect_byKey(7, 20);
    std::string closed;
    {
      const FileSizeLimit full(RawBytes(log_path).size());
      closed = journal->Close();
    }
    EXPECT_EQ(closed, TDLog_WriteFailure(log_path, EFBIG));
  }
}

// The lines an append that failed left on no disk, and those added after it, are appended to the
// old files before both are written whole: a kill, or a save naming the match file, while the
// whole write runs finds them.
TEST_F(MatchFileIoTest, LinesAFailedAppendLeftAreOnDiskBeforeTheFilesAreWrittenWhole) {
  const std::string log_path = path_ + ".TD_log1";
  Log_TD_list log = WrittenLog(m_.root, 50);
  const std::shared_ptr<TDLog_Journal> journal = log.Journal();
  log.Add(7, 20, 3, TDLog_PadChange, "51", "裁判 entry 51", Created());
  {
    const FileSizeLimit full(RawBytes(log_path).size());
    EXPECT_EQ(journal->Flush(), TDLog_WriteFailure(log_path, EFBIG));
  }
  log.Add(7, 20, 3, TDLog_PadChange, "52", "裁判 entry 52", Created());
  WholeWriteGate gate(0);
  EXPECT_EQ(journal->Flush(), "");  // the whole write begins aside
  ASSERT_TRUE(gate.WaitReached());
  for (const std::string& file : {log_path, log_path + "_back"})
    EXPECT_EQ(TDLog_ReadFile(file).entries.size(), 52u) << file;
  gate.Release();
  EXPECT_EQ(journal->Close(), "");
  EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 52u);
  EXPECT_EQ(RawBytes(log_path + "_back"), RawBytes(log_path));
}

// A round dropped is on disk as a line of its own before both files are written whole, and so
// are the entries added after it: the files as they stand then (a kill or a failed whole write)
// read without the round, while the entries of a round made again later with its code stay.
TEST_F(MatchFileIoTest, ADroppedRoundIsOnDiskBeforeTheFilesAreWrittenWhole) {
  const std::string log_path = path_ + ".TD_log1";
  Log_TD_list log = WrittenLog(m_.root, 4);
  for (int n : {5, 6}) log.Add(7, 30, 1, TDLog_PadChange, std::to_string(n), "裁判 entry " + std::to_string(n), Created());
  const std::shared_ptr<TDLog_Journal> journal = log.Journal();
  ASSERT_EQ(journal->Flush(), "");
  WholeWriteGate gate(std::numeric_limits<std::size_t>::max());
  log.Collect_byKey(7, 30);
  log.Add(7, 30, 1, TDLog_PadChange, "7", "裁判 entry 7", Created());
  std::thread flush([&] { EXPECT_EQ(journal->Flush(), ""); });
  ASSERT_TRUE(gate.WaitReached());
  // Held as a kill would find the files: the drop after the round's entries, and the entry added
  // after the drop, read as the next opening reads them.
  for (const std::string& file : {log_path, log_path + "_back"}) {
    Log_TD_list read;
    read.Load(TDLog_ReadFile(file).entries);
    EXPECT_EQ(Texts(read), EntryTexts({1, 2, 3, 4, 7})) << file;
  }
  gate.Release();
  flush.join();
  Log_TD_list read;
  read.Load(TDLog_ReadFile(log_path).entries);
  EXPECT_EQ(Texts(read), EntryTexts({1, 2, 3, 4, 7}));
  EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 5u);  // written whole, the drop's line gone with the round
}

// Entries added after the files were left unlike the log (a whole write after a dropped round
// that failed, a read whose write failed) are appended to the old files, after what they end
// with, before the next whole write begins: a kill while it runs finds them.
TEST_F(MatchFileIoTest, EntriesAddedAfterAFailedWholeWriteAreOnDiskBeforeItIsTriedAgain) {
  const std::string log_path = path_ + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  const auto holds = [&](std::initializer_list<int> entries) {
    for (const std::string& file : {log_path, copy_path}) {
      Log_TD_list read;
      read.Load(TDLog_ReadFile(file).entries);
      EXPECT_EQ(Texts(read), EntryTexts(entries)) << file;
    }
  };
  {
    SCOPED_TRACE("a whole write after a dropped round");
    Log_TD_list log = WrittenLog(m_.root, 4);
    for (int n : {5, 6}) log.Add(7, 30, 1, TDLog_PadChange, std::to_string(n), "裁判 entry " + std::to_string(n), Created());
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    ASSERT_EQ(journal->Flush(), "");
    log.Collect_byKey(7, 30);
    log.Add(7, 30, 1, TDLog_PadChange, "7", "裁判 entry 7", Created());
    File_SetCreateFailure(ENOSPC);  // the new files cannot be made; the old ones still take lines
    const std::string failed = journal->Flush();
    File_SetCreateFailure(0);
    EXPECT_NE(failed, "");
    log.Add(7, 30, 1, TDLog_PadChange, "8", "裁判 entry 8", Created());
    WholeWriteGate gate(std::numeric_limits<std::size_t>::max());
    std::thread flush([&] { EXPECT_EQ(journal->Flush(), ""); });
    ASSERT_TRUE(gate.WaitReached());
    holds({1, 2, 3, 4, 7, 8});
    gate.Release();
    flush.join();
    holds({1, 2, 3, 4, 7, 8});
    EXPECT_EQ(TDLog_ReadFile(log_path).entries.size(), 6u);  // written whole, the drop's line gone with the round
  }
  {
    SCOPED_TRACE("a read whose write of the copy failed");
    ASSERT_EQ(SaveNow(m_.root), "");
    (void)WrittenLog(m_.root, 6);
    Cut(copy_path, LineAt(RawBytes(copy_path), 4).first);  // behind its log: written anew
    MatchFile_kk opened;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal, notice;
    {
      const FileSizeLimit full(RawBytes(log_path).size() - 1);
      ASSERT_TRUE(MatchFile_Open(opened, path_, bids, log, refusal, false, &notice)) << refusal;
    }
    EXPECT_NE(Text_SelectLanguage(notice, Lang_English).find(copy_path), std::string::npos) << notice;
    log.Add(7, 20, 3, TDLog_PadChange, "7", "裁判 entry 7", Created());
    const std::shared_ptr<TDLog_Journal> journal = log.Journal();
    WholeWriteGate gate(std::numeric_limits<std::size_t>::max());
    std::thread flush([&] { EXPECT_EQ(journal->Flush(), ""); });
    ASSERT_TRUE(gate.WaitReached());
    for (const std::string& file : {log_path, copy_path}) {
      Log_TD_list read;
      read.Load(TDLog_ReadFile(file).entries);
      const std::vector<std::string> texts = Texts(read);
      ASSERT_FALSE(texts.empty()) << file;
      EXPECT_EQ(texts.back(), "裁判 entry 7") << file;
    }
    gate.Release();
    flush.join();
    holds({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(RawBytes(copy_path), RawBytes(log_path));
  }
}
