#include "model/match_file_io.h"


#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <memory>
#include <utility>
#include <vector>

#include "core/file_filter.h"
#include "core/file_reserve.h"
#include "core/match_types.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/file_staged.h"
#include "core/json_record.h"
#include "core/memory_release.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/table_key.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/td_log_merge.h"



namespace {

std::string MatchPath(const MatchFile_kk& match) { return Wide_ToUtf8(match.Get_FilePath()); }

// Temporary files that saves cut short (by a kill or a crash) left beside the match file and
// its back copy; those of a save still running are kept.
void RemoveStaleTemps(const std::string& match_path) {
  File_RemoveStaleTemps(match_path);
  const std::string back = MatchFile_BackCopyPath(match_path);
  if (back != match_path) File_RemoveStaleTemps(back);
}

// The temps of a log repair's copies aside ("<log>.damaged <time>", the copy's likewise) that a
// kill left; their names hold the time, so each is found by its own name.
void RemoveStaleAsideTemps(const std::string& log_path) {
  const std::string folder = Path_Folder(log_path);
  const std::string log_name = log_path.substr(folder.size());
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t temp = name.rfind(".tmp");
    if (name.rfind(log_name, 0) != 0 || name.find(kTDLog_DamagedSuffix) == std::string::npos ||
        temp == std::string::npos)
      continue;
    File_RemoveStaleTemps(folder + name.substr(0, temp));
  }
}

std::string WriteSideText(const std::string& path, const std::string& text) {
  if (File_ReplaceWhole(path, text.data(), text.size()) != FileWriteResult::Ok) return kFileReadOnlyText;
  return {};
}

}  // namespace

std::string MatchFile_Filter(int language) {
  return FileFilter_Make("澄川桥牌数据文件||Scorvane data file||<其它>", "*.dbx", language, true);
}

std::string MatchFile_SaveCopyName(const std::string& match_path) { return Text_ReplaceAll(match_path, ".", "_bk."); }

std::string MatchFile_SaveCopy(MatchFile_kk& match, const std::string& copy_path) {
  std::string path;
  std::string text;
  MatchFile_SaveSnapshot(match, path, text);
  if (path.empty() || copy_path.empty()) return {};
  return File_WriteStoredText(copy_path, text, true);
}

void LastOpen_Save(const std::string& path) {
  static const std::string last_open = DataFolder_Path() + kLastOpenFileName;
  (void)File_WriteText(last_open, path, Lang_Chinese);  // only a hint for the next start
}

std::string MatchFile_DamagedChecksNotice(const FieldList_kk& match) {
  std::string tables[2];
  for (const auto& field : match.Fields())
    for (const auto& group : field->Groups())
      for (const auto& [code, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables()) {
          if (!table->CheckFlags_Damaged()) continue;
          for (const int language : {Lang_Chinese, Lang_English})
            tables[language] += table->Title_Text(session.get(), group.get(), field.get(), language) + "\n";
        }
  if (tables[Lang_English].empty()) return {};
  return Text_Bilingual(Text_Fill(kText_ChecksDamaged, Lang_Chinese, {tables[Lang_Chinese]}),
                        Text_Fill(kText_ChecksDamaged, Lang_English, {tables[Lang_English]}));
}

namespace {

// The same room holds the same results and adjustments.
bool SameRoom(const TableOne_kk& a, const TableOne_kk& b, int room, std::vector<int>& boards) {
  const TableOne_kk::ResultMap& one = a.Room(room);
  const TableOne_kk::ResultMap& other = b.Room(room);
  std::set<int> all;
  for (const auto& [board, result] : one) all.insert(board);
  for (const auto& [board, result] : other) all.insert(board);
  for (int board : all) {
    const HistoryOne_newkk* x = a.FindHistory_byBoard(board, room);
    const HistoryOne_newkk* y = b.FindHistory_byBoard(board, room);
    if (x != nullptr && y != nullptr && x->ResultRecord_Text() == y->ResultRecord_Text() &&
        x->Get_AdjustNS() == y->Get_AdjustNS() && x->Get_AdjustEW() == y->Get_AdjustEW())
      continue;
    boards.push_back(board);
  }
  return boards.empty();
}

std::string RoomTitle(const TableOne_kk& table, int room, int language, bool two_rooms) {
  std::string title = table.Title_Text(nullptr, nullptr, nullptr, language);
  if (two_rooms) title += " " + Text_SelectLanguage(room == Room_Open ? kText_OpenRoomName : kText_ClosedRoomName, language);
  return title;
}

}  // namespace

std::vector<std::string> MatchText_Differences(const std::string& on_disk, const std::string& now, int language) {
  std::vector<std::string> lines;
  if (on_disk == now) return lines;
  MatchFile_kk disk;
  MatchFile_kk current;
  std::string refusal;
  bool read = false;
  {
    const MatchLock lock(disk);
    read = disk.OpenText(lock, on_disk, u"", refusal);
  }
  {
    const MatchLock lock(current);
    read = current.OpenText(lock, now, u"", refusal) && read;
  }
  if (!read) return {Text_SelectLanguage(kText_UnsavedOther, language)};
  bool other = false;
  auto find = [](const MatchFile_kk& match, const GroupOne_kk& group, const SessionOne_kk& session,
                 int number) -> const TableOne_kk* {
    const GroupOne_kk* same_group = match.FindGroup_byId(group.Get_GroupId());
    const SessionOne_kk* same_session = same_group ? same_group->FindSession(session.Get_RSnum()) : nullptr;
    return same_session ? same_session->GetTable(number) : nullptr;
  };
  for (const auto& field : current.Fields()) {
    const bool two_rooms = MatchType_IsTeamMatch(field->Get_MatchType());
    for (const auto& group : field->Groups())
      for (const auto& [code, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables()) {
          const TableOne_kk* before = find(disk, *group, *session, number);
          if (before == nullptr) {
            lines.push_back(Text_Fill(kText_UnsavedTableAdded, language,
                                      {table->Title_Text(session.get(), group.get(), field.get(), language)}));
            continue;
          }
          for (int room : {Room_Open, Room_Closed}) {
            if ((before->RoomComplete(room) != 0) != (table->RoomComplete(room) != 0))
              lines.push_back(Text_Fill(kText_UnsavedCheck, language, {RoomTitle(*table, room, language, two_rooms)}));
            std::vector<int> boards;
            if (!SameRoom(*before, *table, room, boards))
              for (int board : boards)
                lines.push_back(Text_Fill(kText_UnsavedBoard, language,
                                          {RoomTitle(*table, room, language, two_rooms), std::to_string(board)}));
          }
        }
  }
  for (const auto& field : disk.Fields())
    for (const auto& group : field->Groups())
      for (const auto& [code, session] : group->Sessions())
        for (const auto& [number, table] : session->Tables())
          if (find(current, *group, *session, number) == nullptr)
            lines.push_back(Text_Fill(kText_UnsavedTableRemoved, language,
                                      {table->Title_Text(session.get(), group.get(), field.get(), language)}));
  // Anything else: the texts differ beyond what is named.
  if (lines.empty()) other = true;
  if (other) lines.push_back(Text_SelectLanguage(kText_UnsavedOther, language));
  return lines;
}

std::string MatchFile_BackCopyPath(const std::string& match_path) {
  return Text_ReplaceAll(match_path, ".dbx", "_back.dbx");
}

std::string SideFile_TDLogPath(const std::string& match_path) { return match_path + ".TD_log1"; }

std::string SideFile_BidUseTimePath(const std::string& match_path, TimeValue create_time) {
  return Path_BidUseTimeFile(match_path, Time_ToDateTimeText(create_time));
}

namespace {

struct TDLog_Read {
  Log_TD_list log;
  std::string notice;
  std::vector<std::string> kept_until_told;  // files that tell the notice again until it is told
};
TDLog_Read TDLog_ReadBeside(TDLog_Journal& journal, const std::atomic<bool>* stop);

bool OpenMatchAndBidTimes(MatchFile_kk& match, const std::string& path, BidUseTime_list& bid_times,
                          Log_TD_list& td_log, std::string& refusal, bool go_on_damaged) {
  refusal.clear();
  {
    const MatchLock lock(match);
    if (!match.Get_FilePath().empty()) {
      refusal = kText_CloseCurrentFileFirst;
      return false;
    }
  }
  RemoveStaleTemps(path);
  File_RemoveStaleTemps(SideFile_TDLogPath(path));
  File_RemoveStaleTemps(TDLog_CopyPath(SideFile_TDLogPath(path)));
  File_RemoveStaleTemps(SideFile_TDLogPath(path) + kTDLog_RepairMarkSuffix);
  RemoveStaleAsideTemps(SideFile_TDLogPath(path));
  std::string text;
  StoredTextRead read = File_ReadStoredTextChecked(path, text);
  if (read == StoredTextRead::Missing) return false;
  if (read == StoredTextRead::Unchecked) {
    // Without a check it may be an older program's file, or one cut by exactly its check: its
    // back copy, written with the same bytes after it, tells. A checked copy means this
    // program wrote the file, so it was cut.
    std::string back_text;
    const std::string back = MatchFile_BackCopyPath(path);
    if (back != path && File_ReadStoredTextChecked(back, back_text) == StoredTextRead::Ok)
      read = StoredTextRead::Damaged;
  }
  if (text.size() < 3) {
    refusal = kText_FileEmpty;
    return false;
  }
  if (read == StoredTextRead::Damaged && !go_on_damaged) {
    // Going on is offered only where there is something to go on with.
    Json::Value root;
    refusal = Json_FromText(text, root) && root.isObject() ? kText_FileCheckFailed : kText_FileDamaged;
    return false;
  }
  {
    const MatchLock lock(match);
    if (!match.Get_FilePath().empty()) {
      refusal = kText_CloseCurrentFileFirst;
      return false;
    }
    // A damaged or old file is refused whole: the path stays empty, so nothing ever writes
    // over it.
    if (!match.OpenText(lock, text, Utf8_ToWide(path), refusal)) return false;
    // In the same hold: no entry a pad adds to the open match finds the log without its files.
    td_log.BeginLoad(SideFile_TDLogPath(path));
  }
  // Reading refuses nothing: a missing or damaged side file reads as an empty record.
  (void)SideFile_BidUseTime(match, bid_times, false);
  return true;
}

}  // namespace

bool MatchFile_Open(MatchFile_kk& match, const std::string& path,
                    BidUseTime_list& bid_times, Log_TD_list& td_log, std::string& refusal,
                    bool go_on_damaged, std::string* log_notice, std::unique_ptr<TDLog_OpenRead>* log_read) {
  if (!OpenMatchAndBidTimes(match, path, bid_times, td_log, refusal, go_on_damaged)) return false;
  std::shared_ptr<TDLog_Journal> journal;
  {
    const MatchLock lock(match);
    journal = td_log.Journal();
  }
  auto read = std::make_unique<TDLog_OpenRead>(std::move(journal));
  if (log_read != nullptr) {
    *log_read = std::move(read);
    return true;
  }
  read->Run();
  const std::string notice = read->Take(match, td_log);
  if (log_notice != nullptr) {
    *log_notice = notice;
    read->OnceTold()();  // the caller has it
  }
  return true;
}

TDLog_OpenRead::TDLog_OpenRead(std::shared_ptr<TDLog_Journal> journal) : journal_(std::move(journal)) {}

void TDLog_OpenRead::Run() {
  TDLog_Read read = TDLog_ReadBeside(*journal_, &stop_);
  read_ = !stop_.load();
  log_ = std::move(read.log);
  notice_ = std::move(read.notice);
  kept_until_told_ = std::move(read.kept_until_told);
}

std::function<void()> TDLog_OpenRead::OnceTold() {
  std::vector<std::string> files;
  if (read_) files = std::exchange(kept_until_told_, {});
  return [files = std::move(files)] {
    for (const std::string& file : files) std::remove(file.c_str());
  };
}

std::string TDLog_OpenRead::Take(const FieldList_kk& match, Log_TD_list& td_log) {
  if (!read_) return {};
  {
    const MatchLock lock(match);
    td_log.TakeRead(std::move(log_));
  }
  return notice_;
}

void MatchFile_SaveSnapshot(MatchFile_kk& match, std::string& path, std::string& text,
                            std::chrono::steady_clock::duration* held, const std::function<void()>& with_text) {
  const MatchLock lock(match);
  const auto start = std::chrono::steady_clock::now();
  path.clear();
  if (match.SaveText(lock, text)) path = MatchPath(match);
  if (with_text) with_text();
  if (held != nullptr) *held = std::chrono::steady_clock::now() - start;
}

std::string MatchFile_WriteImage(MatchFile_Writer* writer, const std::string& path, const ByteBuffer& image,
                                 std::string* reason, const std::function<void()>& before_rename) {
  return writer != nullptr ? writer->Write(path, image, reason, before_rename)
                           : File_WriteBytes(path, image, reason, nullptr, before_rename);
}

std::string MatchFile_WriteCopies(const std::string& path, const std::string& text,
                                  const std::function<void()>& match_written, ByteBuffer* image_out,
                                  std::string* reason, MatchFile_Writer* writer,
                                  const std::function<void()>& before_rename) {
  if (reason != nullptr) reason->clear();
  if (path.empty() || text.empty()) {
    if (match_written) match_written();
    return {};
  }
  RemoveStaleTemps(path);
  ByteBuffer image;
  Text_EncryptToCheckedBuffer(text, image);
  std::string status = MatchFile_WriteImage(writer, path, image, reason, before_rename);
  if (match_written) match_written();
  const std::string back = MatchFile_BackCopyPath(path);
  if (back != path) {
    std::string back_reason;
    const std::string back_status = MatchFile_WriteImage(writer, back, image, &back_reason);
    if (status.empty()) {
      status = back_status;
      if (reason != nullptr) *reason = back_reason;
    }
  }
  if (image_out != nullptr) *image_out = std::move(image);
  return status;
}

std::string MatchFile_Close(MatchFile_kk& match, BidUseTime_list& bid_times, std::string* reason,
                            MatchFile_Writer* writer, const std::string* unchanged,
                            const std::function<void()>& before_rename) {
  const std::string bid_status = SideFile_BidUseTime(match, bid_times, true);
  std::string path;
  std::string text;
  {
    // The last text is taken in the same hold as the clearing, so no change falls between.
    const MatchLock lock(match);
    if (match.SaveText(lock, text)) path = MatchPath(match);
    match.ClearFields(lock, true);
    match.Set_FilePath(lock, u"");
  }
  if (unchanged != nullptr && text == *unchanged) text.clear();  // the file holds it already
  const std::string status = MatchFile_WriteCopies(path, text, nullptr, nullptr, reason, writer, before_rename);
  return status.empty() ? bid_status : status;
}

namespace {

// A damaged file and where it was kept.
struct TDLog_Aside {
  std::string file;
  std::string aside;
};

std::string TDLog_DamagedNotice(const std::vector<TDLog_Aside>& asides, std::size_t kept, std::size_t left_out) {
  std::vector<std::string> files;
  std::vector<std::string> kept_as;
  for (const TDLog_Aside& a : asides) {
    if (std::find(files.begin(), files.end(), a.file) == files.end()) files.push_back(a.file);
    if (std::find(kept_as.begin(), kept_as.end(), a.aside) == kept_as.end()) kept_as.push_back(a.aside);
  }
  std::string damaged_lines;
  for (const std::string& file : files) damaged_lines += (damaged_lines.empty() ? "" : "\n") + file;
  std::string aside_lines;
  for (const std::string& file : kept_as) aside_lines += (aside_lines.empty() ? "" : "\n") + file;
  return Text_FillBoth(kText_TDLogDamaged, {damaged_lines, aside_lines,
                                            std::to_string(kept), std::to_string(left_out)});
}

std::function<void(int)>& RepairStepHook() {
  static std::function<void(int)> hook;
  return hook;
}

void RepairStep(int step) {
  if (RepairStepHook()) RepairStepHook()(step);
}

// The mark of a repair under way: each damaged file and where it was kept, a line each.
std::string RepairMarkPath(const std::string& log_path) { return log_path + kTDLog_RepairMarkSuffix; }

std::vector<TDLog_Aside> ReadRepairMark(const std::string& mark_path) {
  std::vector<TDLog_Aside> asides;
  const std::string text = File_ReadText(mark_path);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // cut short: the mark is written whole, so never
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) asides.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return asides;
}

// The newest file kept aside from `file` (its name and the time), or "".
std::string NewestAside(const std::string& file) {
  const std::string folder = Path_Folder(file);
  const std::string prefix = Path_FileName(file) + kTDLog_DamagedSuffix;
  std::string newest;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A write cut short left its temporary file: not a file kept aside.
    if (name.rfind(prefix, 0) != 0 || name.find(".tmp") != std::string::npos) continue;
    if (name > Path_FileName(newest)) newest = folder + name;
  }
  return newest;
}

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(); }

// The files of a read that needs no repair, written anew through the journal where they are not
// the log as read (a copy behind its log, an old-format log, a file missing beside the other).
TDLog_Journal::ReadEnd WriteUnlike(TDLog_Journal& journal, const std::string& text, bool log_as_read,
                                   bool copy_as_read, std::string& failure, const std::atomic<bool>* stop) {
  for (const bool copy : {false, true})
    if (failure.empty() && !(copy ? copy_as_read : log_as_read))
      failure = journal.ReplaceWhileReading(copy, text, stop);
  return failure.empty() ? TDLog_Journal::ReadEnd::OnDisk : TDLog_Journal::ReadEnd::Rewrite;
}

// A damaged file kept aside as it stands, a part at a time; false when it could not be.
bool CopyAside(const std::string& file, const std::string& aside) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  File_Staged staged(aside);
  // Sent to the disk a part at a time, as the log's own writes are (TDLog_WriteSynced); the
  // commit syncs the whole.
  std::vector<char> part(kTDLog_WritePart);
  while (in.read(part.data(), static_cast<std::streamsize>(part.size())) || in.gcount() > 0)
    if (!staged.Write(part.data(), static_cast<std::size_t>(in.gcount())) || !staged.WriteBack()) return false;
  return staged.Commit(nullptr, 0);
}

// Whether `aside` holds `file` as it stands but for whole lines appended since (a repair cut
// short with the file still damaged, the journal's appends after it): its damage is kept there.
bool KeptIn(const std::string& file, const std::string& aside) {
  std::ifstream in(file, std::ios::binary);
  std::ifstream kept(aside, std::ios::binary);
  if (!in || !kept) return false;
  std::vector<char> part(kTDLog_WritePart);
  std::vector<char> kept_part(kTDLog_WritePart);
  while (kept.read(kept_part.data(), static_cast<std::streamsize>(kept_part.size())) || kept.gcount() > 0) {
    const std::streamsize n = kept.gcount();
    if (!in.read(part.data(), n) || !std::equal(part.begin(), part.begin() + n, kept_part.begin())) return false;
  }
  for (std::string line; std::getline(in, line);)
    if (in.eof() || !TDLog_LineChecks(line)) return false;
  return true;
}

// What an earlier repair of `file` kept aside that holds it still (named by its mark, or the
// newest kept from it when a kill came before the mark), or "".
std::string KeptAside(const std::string& file, const std::vector<TDLog_Aside>& asides) {
  std::vector<std::string> kept;
  for (const TDLog_Aside& a : asides)
    if (a.file == file) kept.push_back(a.aside);
  kept.push_back(NewestAside(file));
  for (const std::string& aside : kept)
    if (!aside.empty() && KeptIn(file, aside)) return aside;
  return {};
}

// The repair writes new files before it lets go of any old one, so a kill at any step leaves
// every whole entry in a file the next open reads: each damaged file copied aside as it is,
// the mark naming those copies, the mended log, its copy, and the mark removed once told. The
// files are written through the journal, which appends the lines added meanwhile to the old
// files until the new one takes their name with them. A stop leaves the repair to the next open.
TDLog_Journal::ReadEnd Repair(TDLog_Journal& journal, const std::vector<std::string>& damaged,
                              std::vector<TDLog_Aside>& asides, const std::string& text, std::string& notice,
                              std::size_t kept_count, std::size_t left_out, const std::atomic<bool>* stop) {
  const std::string& path = journal.Path();
  const std::string mark_path = RepairMarkPath(path);
  RepairStep(0);
  std::string stamp = Time_ToDateTimeText(Time_Now());
  // The time as file names carry it elsewhere: no ":" (refused by Windows) nor "-".
  for (char& c : stamp)
    if (c == '-' || c == ':') c = '_';
  bool kept = true;
  for (const std::string& file : damaged) {
    // Taken up again: a file still as a repair cut short kept it is not kept once more.
    if (const std::string aside = KeptAside(file, asides); !aside.empty()) {
      if (std::none_of(asides.begin(), asides.end(), [&](const TDLog_Aside& a) { return a.aside == aside; }))
        asides.push_back({file, aside});
      continue;
    }
    const std::string aside = file + kTDLog_DamagedSuffix + stamp;
    kept = kept && CopyAside(file, aside);
    asides.push_back({file, aside});
  }
  RepairStep(1);
  std::string mark;
  for (const TDLog_Aside& a : asides) mark += a.file + "\t" + a.aside + "\n";
  kept = kept && File_ReplaceWhole(mark_path, mark.data(), mark.size()) == FileWriteResult::Ok;
  if (!kept) {
    // Nothing is written over a damaged file that could not be kept: the log is read, not written.
    std::string files;
    for (const std::string& file : damaged) files += (files.empty() ? "" : "\n") + file;
    notice = Text_FillBoth(kText_TDLogNotKeptAside, {files.empty() ? path : files});
    return TDLog_Journal::ReadEnd::Nowhere;
  }
  RepairStep(2);
  std::string failure;
  for (const bool copy : {false, true}) {
    if (failure.empty() && !Stopped(stop)) failure = journal.ReplaceWhileReading(copy, text, stop);
    RepairStep(copy ? 4 : 3);
  }
  if (Stopped(stop)) return TDLog_Journal::ReadEnd::Rewrite;
  notice = TDLog_DamagedNotice(asides, kept_count, left_out);
  if (!failure.empty()) {
    // The mark stays: the next open takes the repair up again and tells it again.
    notice = TDLog_JoinNotices(notice, failure);
    return TDLog_Journal::ReadEnd::Rewrite;
  }
  // The mark goes once the director is told, so a kill before that tells it at the next open.
  journal.KeepUntilTold(mark_path);
  RepairStep(5);
  return TDLog_Journal::ReadEnd::OnDisk;
}

// The usual log: every line whole, its copy the same or behind it, no repair under way. Its
// entries go straight to `td_log` and its bytes are the text the files hold: no line is kept
// apart. False, nothing done, for any other.
bool ReadWholeLog(TDLog_Journal& journal, const TDLog_Journal::FilesLook& look, std::string& log_bytes,
                  Log_TD_list& td_log, std::string& failure, const std::atomic<bool>* stop) {
  if (!look.copy_there || !ReadRepairMark(RepairMarkPath(journal.Path())).empty()) return false;
  if (!TDLog_ReadWholeLines(log_bytes, td_log, stop)) return false;
  const TDLog_CopyIs copy = TDLog_CompareCopy(TDLog_CopyPath(journal.Path()), look.copy_size, log_bytes);
  if (copy == TDLog_CopyIs::Other) {
    td_log.Clear();
    return false;
  }
  RepairStep(-2);
  RepairStep(-4);
  const TDLog_Journal::ReadEnd end = WriteUnlike(journal, log_bytes, true, copy == TDLog_CopyIs::Same, failure, stop);
  if (Stopped(stop)) return true;
  const std::string appended = journal.EndRead(std::move(log_bytes), end);
  if (failure.empty()) failure = appended;
  return true;
}

// The log's and the copy's paths, where damaged.
std::vector<std::string> DamagedFiles(const std::string& path, bool log_damaged, bool copy_damaged) {
  std::vector<std::string> damaged;
  if (log_damaged) damaged.push_back(path);
  if (copy_damaged) damaged.push_back(TDLog_CopyPath(path));
  return damaged;
}

// The read's end once the files are written where they must be: "" or the notice for the
// director, a failed append of the pads' lines told after the repair.
std::string EndMended(TDLog_Journal& journal, Log_TD_list& td_log, std::string text, TDLog_Journal::ReadEnd end,
                      std::string notice, const std::atomic<bool>* stop) {
  if (Stopped(stop)) return {};
  if (end == TDLog_Journal::ReadEnd::Nowhere) td_log.KeepFromFiles();
  const std::string failure = journal.EndRead(std::move(text), end);
  if (!failure.empty() && notice.find(failure) == std::string::npos) notice = TDLog_JoinNotices(notice, failure);
  return notice;
}

// A repair cut short (a kill, a crash) is taken up again: what it kept aside is read with the
// files, and the director is told of it. An older repair moved the damaged files aside before
// writing them anew: a file missing beside what was kept of it stands in by the newest one.
std::vector<TDLog_Aside> RepairAsides(const std::string& path, bool log_missing, bool copy_missing) {
  std::vector<TDLog_Aside> asides = ReadRepairMark(RepairMarkPath(path));
  if (asides.empty())
    for (const auto& [file, missing] : {std::pair{path, log_missing}, std::pair{TDLog_CopyPath(path), copy_missing}})
      if (missing)
        if (const std::string newest = NewestAside(file); !newest.empty()) asides.push_back({file, newest});
  return asides;
}

// How the files stood against the mended log.
struct MendOutcome {
  bool log_damaged = false;
  bool copy_damaged = false;
  bool copy_behind = false;
  bool log_lines = false;  // read as lines of this program's form
  bool copy_lines = false;
  bool log_missing = false;
  bool copy_missing = false;
  std::size_t kept = 0;
  std::size_t left_out = 0;
};

// The mended log's files written through the journal where they must be, and the read ended.
std::string WriteMended(TDLog_Journal& journal, Log_TD_list& td_log, std::string text, const MendOutcome& m,
                        std::vector<TDLog_Aside>& asides, const std::atomic<bool>* stop) {
  RepairStep(-4);
  const bool repair = m.log_damaged || m.copy_damaged || !asides.empty();
  std::string notice;
  TDLog_Journal::ReadEnd end = TDLog_Journal::ReadEnd::OnDisk;
  if (!repair) {
    // A file is as read when it holds the mended lines as they are; none for an empty log
    // agrees with it (a folder that cannot be written is not written to for nothing).
    const bool empty = text.empty();
    const bool log_as_read = m.log_lines || (empty && m.log_missing);
    const bool copy_as_read = (m.copy_lines && !m.copy_behind) || (empty && m.copy_missing);
    end = WriteUnlike(journal, text, log_as_read, copy_as_read, notice, stop);
  } else {
    end = Repair(journal, DamagedFiles(journal.Path(), m.log_damaged, m.copy_damaged), asides, text, notice, m.kept,
                 m.left_out, stop);
  }
  return EndMended(journal, td_log, std::move(text), end, notice, stop);
}

// The files, and what a repair kept aside, mended a part at a time without holding their lines
// (TDLog_MergeFiles); false, nothing done, for files it leaves to MendTDLog.
bool MergeTDLog(TDLog_Journal& journal, const TDLog_Journal::FilesLook& look, Log_TD_list& td_log,
                std::string& notice, const std::atomic<bool>* stop) {
  const std::string& path = journal.Path();
  std::vector<TDLog_Aside> asides = RepairAsides(path, !look.log_there, !look.copy_there);
  std::vector<TDLog_MergeFile> files{{look.log_there ? path : std::string(), look.log_size},
                                     {look.copy_there ? TDLog_CopyPath(path) : std::string(), look.copy_size}};
  for (const TDLog_Aside& a : asides) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(a.aside, error);
    files.push_back({error ? std::string() : a.aside, error ? 0 : static_cast<std::size_t>(size)});
  }
  TDLog_Merged merged = TDLog_MergeFiles(files, stop);
  if (!merged.read || !TDLog_ReadWholeLines(merged.text, td_log, stop)) return false;
  RepairStep(-2);
  using Status = TDLog_FileRead::Status;
  MendOutcome m;
  m.log_damaged = merged.log_damaged;
  m.copy_damaged = merged.copy_damaged;
  m.copy_behind = merged.copy_behind;
  m.log_lines = merged.log_status == Status::Ok;
  m.copy_lines = merged.copy_status == Status::Ok;
  m.log_missing = merged.log_status == Status::Missing;
  m.copy_missing = merged.copy_status == Status::Missing;
  m.kept = merged.kept;
  m.left_out = merged.left_out;
  notice = WriteMended(journal, td_log, std::move(merged.text), m, asides, stop);
  return true;
}

// The files as they stood when the read began (the journal's look), read whole and mended line
// by line into `td_log` (old-format files), and written through the journal where they must be.
std::string MendTDLog(TDLog_Journal& journal, const TDLog_Journal::FilesLook& look, std::string log_bytes,
                      bool main_read, Log_TD_list& td_log, const std::atomic<bool>* stop) {
  const std::string& path = journal.Path();
  const std::string copy_path = TDLog_CopyPath(path);
  std::string copy_bytes;
  const bool copy_read = look.copy_there && File_ReadPrefix(copy_path, look.copy_size, copy_bytes, stop);
  const TDLog_FileRead main = main_read ? TDLog_ReadText(log_bytes, nullptr, stop) : TDLog_FileRead();
  // A copy that is its log byte for byte reads as the log: it is not read twice.
  const bool same = main_read && copy_read && log_bytes == copy_bytes;
  std::string().swap(log_bytes);
  TDLog_FileRead copy_alone;
  if (copy_read && !same) copy_alone = TDLog_ReadText(copy_bytes, &main, stop);
  std::string().swap(copy_bytes);
  const TDLog_FileRead& copy = same ? main : copy_alone;
  RepairStep(-2);
  if (Stopped(stop)) return {};
  using Status = TDLog_FileRead::Status;
  std::vector<TDLog_Aside> asides =
      RepairAsides(path, main.status == Status::Missing, copy.status == Status::Missing);
  std::vector<TDLog_FileRead> more;
  for (const TDLog_Aside& a : asides) more.push_back(TDLog_ReadFile(a.aside));
  TDLog_Mended mended = TDLog_Mend(main, copy, more);
  MendOutcome m;
  m.log_damaged = mended.log_damaged;
  m.copy_damaged = mended.copy_damaged;
  m.copy_behind = mended.copy_behind;
  m.log_lines = main.status == Status::Ok && !main.old_format;
  m.copy_lines = copy.status == Status::Ok && !copy.old_format;
  m.log_missing = main.status == Status::Missing;
  m.copy_missing = copy.status == Status::Missing;
  m.kept = mended.entries.size();
  m.left_out = mended.left_out;
  td_log.Load(std::move(mended.entries));
  // What the files are to hold is the mended lines themselves: each entry written out again
  // took longer than reading the whole log.
  std::string text = TDLog_LinesText(mended.lines);
  std::vector<std::string>().swap(mended.lines);
  return WriteMended(journal, td_log, std::move(text), m, asides, stop);
}

// The usual repair, a line of each file at a time (TDLog_ReadPair); false, nothing done, when
// the files are not as it takes them.
bool RepairPair(TDLog_Journal& journal, const TDLog_Journal::FilesLook& look, Log_TD_list& td_log,
                std::string& notice, const std::atomic<bool>* stop) {
  const std::string& path = journal.Path();
  if (!look.log_there || !look.copy_there || !ReadRepairMark(RepairMarkPath(path)).empty()) return false;
  std::string text;
  const TDLog_PairRead pair =
      TDLog_ReadPair(path, look.log_size, TDLog_CopyPath(path), look.copy_size, td_log, text, stop);
  if (!pair.read) return false;
  RepairStep(-2);
  RepairStep(-4);
  std::vector<TDLog_Aside> asides;
  const auto kept = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  const TDLog_Journal::ReadEnd end =
      !pair.log_damaged && !pair.copy_damaged
          ? WriteUnlike(journal, text, true, !pair.copy_behind, notice, stop)
          : Repair(journal, DamagedFiles(path, pair.log_damaged, pair.copy_damaged), asides, text, notice, kept, 0,
                   stop);
  notice = EndMended(journal, td_log, std::move(text), end, notice, stop);
  return true;
}

// The log's files as the journal found them, read without its lock (what is appended meanwhile
// goes after what is read), mended into `td_log`, and written through the journal where they
// must be: the one writer of the files from the opening on.
std::string ReadTDLog(Log_TD_list& td_log, TDLog_Journal& journal, const std::atomic<bool>* stop) {
  const TDLog_Journal::FilesLook look = journal.Look();
  std::string log_bytes;
  const bool main_read = look.log_there && File_ReadPrefix(journal.Path(), look.log_size, log_bytes, stop);
  RepairStep(-3);
  if (Stopped(stop)) return {};
  std::string told;
  if (main_read && ReadWholeLog(journal, look, log_bytes, td_log, told, stop)) return told;
  // A damaged line: the two files walked side by side, or else merged a part at a time, or
  // (old-format files) read whole and merged.
  std::string().swap(log_bytes);
  if (RepairPair(journal, look, td_log, told, stop) || Stopped(stop)) return told;
  if (MergeTDLog(journal, look, td_log, told, stop) || Stopped(stop)) return told;
  const bool reread = look.log_there && File_ReadPrefix(journal.Path(), look.log_size, log_bytes, stop);
  return MendTDLog(journal, look, std::move(log_bytes), reread, td_log, stop);
}

}  // namespace

void TDLog_SetRepairStepHook(std::function<void(int step)> hook) { RepairStepHook() = std::move(hook); }

namespace {

// A file of the log's in the program's data folder, named from the log's path.
std::string UntoldDataPath(const std::string& log_path, const char* suffix) {
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(Fnv1a_32(log_path.data(), log_path.size())));
  return DataFolder_Path() + "td_log_" + name + suffix;
}

// Where a failure is kept when the log's own folder takes nothing more (a full disk): the
// program's data folder, the log's path its first line.
std::string UntoldAsidePath(const std::string& log_path) { return UntoldDataPath(log_path, kTDLog_UntoldSuffix); }

// Room kept in the data folder for the log's failure at the program's end when the disk is full
// by then: made at each opening of its match, taken by that failure (its name then the
// failure's), and gone when its match closes with nothing failed. One per log, so the programs
// of several matches ending on one full disk each keep theirs; a few failures' texts fit it.
std::string UntoldReservePath(const std::string& log_path) { return UntoldDataPath(log_path, ".reserve"); }
constexpr std::size_t kUntoldReserveBytes = 8 * 1024;

// The failures kept aside for this log, "" when none.
std::string UntoldAside(const std::string& log_path) {
  const std::string kept = File_ReadText(UntoldAsidePath(log_path));
  const std::size_t line_end = kept.find('\n');
  if (line_end == std::string::npos || kept.compare(0, line_end, log_path) != 0) return {};
  return kept.substr(line_end + 1);
}

}  // namespace

void TDLog_KeepUntoldRoom(const std::string& log_path) {
  // None made when the disk is full already: the log's writes are failing, and each failure is
  // told while the match is open. One a kill left is found whole and kept.
  (void)File_ReserveMake(UntoldReservePath(log_path), kUntoldReserveBytes);
}

void TDLog_DropUntoldRoom(const std::string& log_path) { File_ReserveDrop(UntoldReservePath(log_path)); }

void TDLog_KeepUntold(const std::string& log_path, const std::string& failure) {
  const std::string path = log_path + kTDLog_UntoldSuffix;
  // Older failures not told yet stay with it.
  const std::string text = TDLog_JoinNotices(File_ReadText(path), failure);
  if (File_ReplaceWhole(path, text.data(), text.size()) == FileWriteResult::Ok) return;
  const std::string aside = log_path + "\n" + TDLog_JoinNotices(UntoldAside(log_path), failure);
  if (File_ReplaceWhole(UntoldAsidePath(log_path), aside.data(), aside.size()) == FileWriteResult::Ok) return;
  // The disk takes no new file: the room kept at the opening takes it.
  (void)File_ReserveUse(UntoldReservePath(log_path), UntoldAsidePath(log_path), aside);
}

namespace {

// The director's log of the match file at `match_path` read (and mended) into a list of its
// own, touching no match: it may run on a thread of its own while the match is open.
TDLog_Read TDLog_ReadBeside(TDLog_Journal& journal, const std::atomic<bool>* stop) {
  TDLog_Read read;
  RepairStep(-1);
  read.notice = ReadTDLog(read.log, journal, stop);
  // A failure the program could not tell as it ended is told now, once.
  const std::string untold_path = journal.Path() + kTDLog_UntoldSuffix;
  const std::string untold_aside = UntoldAside(journal.Path());
  if (!untold_aside.empty() && !Stopped(stop)) journal.KeepUntilTold(UntoldAsidePath(journal.Path()));
  if (const std::string untold = TDLog_JoinNotices(File_ReadText(untold_path), untold_aside);
      !untold.empty() && !Stopped(stop)) {
    std::string halves[2];
    for (int language : {Lang_Chinese, Lang_English})
      halves[language] = Text_Fill(kText_TDLogFailedAtEnd, language, {Text_SelectLanguage(untold, language)});
    read.notice = TDLog_JoinNotices(Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]), read.notice);
    if (std::filesystem::is_regular_file(untold_path)) journal.KeepUntilTold(untold_path);
  }
  read.kept_until_told = journal.TakeKeptUntilTold();
  if (!Stopped(stop)) TDLog_KeepUntoldRoom(journal.Path());
  // The files' lines read and mended took several times the log itself.
  Memory_GiveBack();
  return read;
}

}  // namespace

std::string SideFile_BidUseTime(const MatchFile_kk& match, BidUseTime_list& bid_times, bool save) {
  const std::string match_path = MatchPath(match);
  if (match_path.empty()) return {};
  const std::string path = SideFile_BidUseTimePath(match_path, match.Get_CreateTime());
  if (!save) {
    std::string text = File_ReadText(path);
    bid_times.TextIO(text, false);
    return {};
  }
  std::string text;
  bid_times.TextIO(text, true);
  // Two matches created in the same second share this file; an empty record leaves it alone,
  // and so does one the file holds already (a folder that cannot be written is not written to
  // for nothing).
  if (text.empty() || File_ReadText(path) == text) return {};
  return WriteSideText(path, text);
}
