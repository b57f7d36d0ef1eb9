#include "online/center_replies.h"


#include <algorithm>
#include <memory>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "devices/msg_frame.h"
#include "devices/server_log.h"
#include "model/match_root.h"
#include "model/peer_joiners.h"
#include "model/section.h"
#include "model/session.h"
#include "model/round_number.h"
#include "model/table.h"
#include "online/center_header.h"
#include "online/online_commands.h"

void CenterRequests::Expect(SocketId socket, int id, CenterAsked wanted) {
  std::lock_guard lock(mu_);
  // A newer request of the same id replaces the older: only the last is answered for.
  std::erase_if(pending_, [&](const Pending& p) { return p.id == id; });
  pending_.push_back({socket, id, std::move(wanted)});
}

bool CenterRequests::Take(SocketId socket, int id, CenterAsked* wanted) {
  std::lock_guard lock(mu_);
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Pending& p) { return p.socket == socket && p.id == id; });
  if (it == pending_.end()) return false;
  if (wanted) *wanted = it->request;
  pending_.erase(it);
  return true;
}

bool CenterRequests::AwaitsAnswer(SocketId socket) {
  std::lock_guard lock(mu_);
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.socket == socket && p.id != kCenterReply_SignupList;
  });
}

void CenterRequests::NoteSent(SocketId socket, int online_id) {
  // Link numbers are never given twice: the entries of links gone are only the oldest.
  constexpr std::size_t kLinksKept = 8;
  std::lock_guard lock(mu_);
  std::erase_if(sent_, [&](const Sent& s) { return s.socket == socket; });
  if (sent_.size() >= kLinksKept) sent_.erase(sent_.begin());
  sent_.push_back({socket, online_id});
}

int CenterRequests::SentOnlineId(SocketId socket) {
  std::lock_guard lock(mu_);
  const auto it = std::find_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.socket == socket; });
  return it == sent_.end() ? 0 : it->online_id;
}

std::string CenterAnswer_OtherMatch(const CommMsg_base& answer, int asked_online_id, int language) {
  if (asked_online_id <= 0 || !Json_HasMember(answer, kCenterKey_OnlineId)) return "";
  const int match = Json_GetInt(answer, kCenterKey_OnlineId);
  if (match == asked_online_id) return "";
  return Text_Fill(kReplyWhy_OtherMatch, language, {std::to_string(match), std::to_string(asked_online_id)});
}

std::vector<CenterRequests::Pending> CenterRequests::TakeAll(SocketId socket) {
  std::lock_guard lock(mu_);
  std::vector<Pending> taken;
  for (const Pending& p : pending_)
    if (p.socket == socket) taken.push_back(p);
  std::erase_if(pending_, [&](const Pending& p) { return p.socket == socket; });
  return taken;
}

std::vector<std::string> BackupList_ShownNames(const std::string& text, std::size_t& left_out) {
  left_out = 0;
  std::vector<std::string> names;
  if (text.empty()) return names;
  const std::string delimiter = kBackupList_Joiner;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, from);
    const std::size_t end = at == std::string::npos ? text.size() : at;
    // Measured before it is copied: a huge piece is never copied.
    const bool fits = names.size() < kBackupList_MaxNames &&
                      end - from <= kBackupList_MaxNameChars * 4 &&
                      static_cast<std::size_t>(Utf8_CharCount(text.substr(from, end - from))) <= kBackupList_MaxNameChars;
    if (fits)
      names.push_back(text.substr(from, end - from));
    else
      ++left_out;
    if (at == std::string::npos) return names;
    from = at + delimiter.size();
  }
}

bool BackupFile_SameName(const std::string& sent, const std::string& chosen_name) {
  // The centre proposes the listed name as a file name, with or without the extension.
  std::string stem = sent;
  if (stem.size() >= 4 && Text_ToUpper(stem.substr(stem.size() - 4)) == ".DBX") stem.resize(stem.size() - 4);
  return stem == chosen_name;
}

std::string BackupFile_ContentRefusal(const std::string& text) {
  // Read into a match of its own, as the opener reads a file: nothing else is touched.
  MatchFile_kk probe;
  const MatchLock reading(probe);
  std::string refusal;
  if (probe.OpenText(reading, text, std::u16string(), refusal)) return "";
  return refusal.empty() ? std::string(kText_FileDamaged) : refusal;
}

std::string BackupFile_SafeName(const std::string& proposed) {
  const std::size_t cut = proposed.find_last_of("/\\");
  std::string name = cut == std::string::npos ? proposed : proposed.substr(cut + 1);
  std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':'; });
  if (name == "." || name == "..") name.clear();
  return name;
}

std::string BackupFile_NameRefusal(const std::string& path) {
  // The limit is the chosen file's name, not the folders above it.
  const std::string name = Path_FileName(path);
  std::string stem = name;
  if (stem.size() >= 4 && Text_ToUpper(stem.substr(stem.size() - 4)) == ".DBX") stem.resize(stem.size() - 4);
  if (Text_ReplaceAll(stem, " ", "").empty()) return kReplyText_NameEmpty;
  if (Utf8_ToWide(name).size() > kBackupFile_MaxNameChars) return kText_FileNameTooLong;
  return "";
}

std::string BackupFile_WriteNew(const std::string& path, const std::string& text) {
  if (text.empty()) return kReplyText_NoFile;
  ByteBuffer buffer;
  Text_EncryptToCheckedBuffer(text, buffer);
  // Written as every file is, whole and synced before it takes its name; and never over a
  // file of that name, even one that appears after the director's choice.
  const std::string& bytes = buffer.bytes();
  switch (File_CreateWhole(path, bytes.data(), bytes.size())) {
    case FileWriteResult::Ok:
      return "";
    case FileWriteResult::Exists:
      return kReplyText_FileExists;
    case FileWriteResult::CannotCreate:
    case FileWriteResult::WriteFailed:
    case FileWriteResult::NameNotSynced:
      break;
  }
  return kText_FileNotSaved;
}

void CenterReplies::OnLineUp(SocketId socket, const CommMsg_base& msg) {
  CenterAsked wanted;
  if (!Asked(socket, kCenterMsg_ImportLineUp, &wanted)) return;
  const int language = host_.ReplyLanguage();
  const std::string name = Text_SelectLanguage(kSentName_OpenLineUp, language);
  // Only the line-up of the match, section and session asked for, as the request named them.
  if (const std::string why = Foreign(msg, wanted, language); !why.empty()) return TellRefused(name, why);
  const Json::Value payload = Json_GetMember(msg, "85");
  if (!payload.isObject()) return TellRefused(name, Text_SelectLanguage(kReplyWhy_NoLineUp, language));
  Json::Value readable = payload;
  Online_LineUp_TableList list;
  list.Serialize(readable, false);
  const int key = Json_GetInt(msg, "12");
  if (Json_HasMember(payload, "1") && list.Get_RSCode() != key) {
    return TellRefused(name, Text_Fill(kReplyWhy_OtherSession, language,
                                       {RoundSession_DisplayName(language, RSnum_kk::FromCode(list.Get_RSCode()), ""),
                                        RoundSession_DisplayName(language, RSnum_kk::FromCode(key), "")}));
  }
  // A seat name is shown wherever the table is: one longer than a line is refused whole, so
  // no name of the line-up is cut or taken without its table.
  for (const auto& row : list.Tables())
    for (const PeerText& seat : {row.Get_OpenNorth(), row.Get_OpenEast(), row.Get_OpenSouth(), row.Get_OpenWest(),
                                 row.Get_ClosedNorth(), row.Get_ClosedEast(), row.Get_ClosedSouth(),
                                 row.Get_ClosedWest()})
      if (static_cast<std::size_t>(Utf8_CharCount(seat.Text())) > kPeerText_LineChars) {
        host_.SetPendingNoticeText(Text_Fill(kReplyText_LineUpNameTooLong, language,
                                             {std::to_string(kPeerText_LineChars)}));
        return;
      }
  const std::string refusal = host_.ImportLineUp(Json_GetInt(msg, "11"), RSnum_kk::FromCode(key), list, language);
  if (!refusal.empty()) return TellRefused(name, refusal);
  host_.ShowNoticeWithVersion(Text_SelectLanguage(kReplyText_ImportDone, language));
}

void CenterReplies::OnBackupFile(SocketId socket, const CommMsg_base& msg) {
  CenterAsked wanted;
  if (!Asked(socket, kCenterMsg_BackupDownload, &wanted)) return;
  const std::string& chosen_name = wanted.detail;
  auto text = std::make_shared<std::string>(Json_GetString(msg, "101"));
  const std::string sent_name = Json_GetString(msg, "87");
  const int language = host_.ReplyLanguage();
  // The save dialog offers at most a line of it (a longer name is refused there anyway).
  const std::string name = BackupFile_SafeName(PeerText_Bounded(sent_name, kPeerText_LineChars, language));
  // Refused here, on the link's thread, before any dialog or file: another file than the one
  // chosen, or a text that does not read as a match.
  std::string refused;
  if (!text->empty() && !chosen_name.empty() && !sent_name.empty() && !BackupFile_SameName(sent_name, chosen_name)) {
    refused = Text_Fill(kReplyText_OtherBackup, language,
                        {PeerText_Bounded(chosen_name, kPeerText_LineChars, language),
                         PeerText_Bounded(sent_name, kPeerText_LineChars, language)});
  } else if (!text->empty()) {
    const std::string unreadable = BackupFile_ContentRefusal(*text);
    if (!unreadable.empty())
      refused = Text_Fill(kReplyText_BackupUnreadable, language,
                          {PeerText_Bounded(sent_name, kPeerText_LineChars, language),
                           Text_SelectLanguage(unreadable, language)});
  }
  if (!refused.empty()) {
    host_.PostToUi([&host = host_, refused] { host.ShowReplyBox(refused); });
    return;
  }
  // The save dialog and its boxes belong to the UI thread; this thread goes on reading.
  host_.PostToUi([&host = host_, text, name] {
    if (text->empty()) {
      host.ShowReplyBox(kReplyText_NoFile);
      return;
    }
    std::string path;
    if (!host.AskBackupSavePath(name, path)) return;
    const std::string refusal = BackupFile_NameRefusal(path);
    if (!refusal.empty()) {
      host.ShowReplyBox(refusal);
      return;
    }
    const std::string failure = BackupFile_WriteNew(path, *text);
    if (!failure.empty()) host.ShowReplyBox(failure);
  });
}

std::string CenterReplies::Foreign(const CommMsg_base& msg, const CenterAsked& wanted, int language) {
  if (std::string other = CenterAnswer_OtherMatch(msg, wanted.online_id, language); !other.empty()) return other;
  if (wanted.section_id > 0) {
    const int section = Json_GetInt(msg, "11");
    if (section != wanted.section_id && (wanted.section_id_alt <= 0 || section != wanted.section_id_alt))
      return Text_Fill(kReplyWhy_OtherSection, language, {std::to_string(section), std::to_string(wanted.section_id)});
  }
  if (wanted.round_key > 0) {
    const int key = Json_GetInt(msg, "12");
    if (key != wanted.round_key)
      return Text_Fill(kReplyWhy_OtherSession, language,
                       {RoundSession_DisplayName(language, RSnum_kk::FromCode(key), ""),
                        RoundSession_DisplayName(language, RSnum_kk::FromCode(wanted.round_key), "")});
  }
  return "";
}

std::string CenterAnswer_RefusalText(const std::string& name, const std::string& why, int language) {
  ServerLog("Centre reply refused: " + name + ": " + why);
  return Text_Fill(kReplyText_Refused, language, {name, why});
}

void CenterReplies::TellRefused(const std::string& name, const std::string& why) {
  host_.ShowNoticeWithVersion(CenterAnswer_RefusalText(name, why, host_.ReplyLanguage()));
}

namespace {
std::string AwaitedName(const CenterRequests::Pending& pending, int language);
}  // namespace

bool CenterReplies::Asked(SocketId socket, int id, CenterAsked* wanted) {
  CenterRequests* requests = host_.Requests();
  if (requests && requests->Take(socket, id, wanted)) return true;
  // An answer nobody waits for on this link opens nothing; the director hears of it (the
  // notice replaces an earlier one, so a centre repeating itself stacks nothing).
  const int language = host_.ReplyLanguage();
  TellRefused(AwaitedName({socket, id, {}}, language), Text_SelectLanguage(kReplyWhy_NotAsked, language));
  return false;
}

void CenterReplies::OnCenterReply(SocketId socket, const CommMsg_base& msg) {
  // A frame whose text is no JSON object is no message: told as an answer that cannot be used.
  if (!msg.isObject()) {
    OnCenterUnusable(socket, ClientLink_Fault::Unreadable, 0);
    return;
  }
  const int id = msg.MsgID();
  if (id != kCenterReply_Notice && !host_.IsCenterSocket(socket)) return;
  const int language = host_.ReplyLanguage();
  switch (id) {
    case kCenterReply_SignupList: {
      CenterAsked wanted;
      if (!Asked(socket, id, &wanted)) return;
      const std::string name = Text_SelectLanguage(kAwaitedName_SignupList, language);
      if (const std::string why = Foreign(msg, wanted, language); !why.empty()) return TellRefused(name, why);
      const std::string text = Json_GetString(msg, "101");
      // The text is only the sheet's trigger: without it the answer opens nothing.
      if (text.empty()) return TellRefused(name, Text_SelectLanguage(kReplyWhy_NoText, language));
      const int section_id = Json_GetInt(msg, "11");
      if (host_.HasSection(section_id)) {
        host_.SetPendingSheet(text, section_id);
      } else {
        host_.PostToUi([&host = host_] { host.ShowReplyBox(kReplyText_NoSection); });
      }
      return;
    }
    case kCenterMsg_ImportLineUp:
      OnLineUp(socket, msg);
      return;
    case kCenterMsg_BackupDownload:
      OnBackupFile(socket, msg);
      return;
    case kCenterMsg_BackupList: {
      if (!Asked(socket, id)) return;
      if (!Json_GetMember(msg, "101").isString())
        return TellRefused(Text_SelectLanguage(kAwaitedName_BackupList, language),
                           Text_SelectLanguage(kReplyWhy_NoText, language));
      std::size_t left_out = 0;
      std::vector<std::string> names = BackupList_ShownNames(Json_GetString(msg, "101"), left_out);
      if (left_out > 0)
        host_.ShowNoticeWithVersion(Text_Fill(kReplyText_BackupNamesLeftOut, language, {std::to_string(left_out)}));
      if (!names.empty())
        host_.SetBackupFileList(std::move(names));
      else if (left_out == 0)
        host_.ShowNoticeWithVersion(Text_SelectLanguage(kReplyText_NoBackups, language));
      return;
    }
    case kCenterReply_Notice: {
      // A notice naming another match than the last message of its link, the centre's or
      // the relay's, is not this match's news.
      CenterRequests* requests = host_.Requests();
      if (const std::string why = CenterAnswer_OtherMatch(msg, requests ? requests->SentOnlineId(socket) : 0, language);
          !why.empty())
        return TellRefused(Text_SelectLanguage(kAwaitedName_Notice, language), why);
      // A notice is cut to what it shows, whatever the centre sent; the status line keeps what
      // it can show itself and says how much it does not.
      if (Json_GetInt(msg, "pub_Notes_Toast") > 0)
        host_.SetStatusText(Json_GetString(msg, "pub_Notes"));
      else
        host_.ShowNoticeWithVersion(PeerText_Bounded(Json_GetString(msg, "pub_Notes"), kPeerText_NoticeChars, language));
      return;
    }
    default:
      return;
  }
}

namespace {

std::string AwaitedName(const CenterRequests::Pending& pending, int language) {
  switch (pending.id) {
    case kCenterReply_SignupList: return Text_SelectLanguage(kAwaitedName_SignupList, language);
    case kCenterMsg_ImportLineUp: return Text_SelectLanguage(kSentName_OpenLineUp, language);
    case kCenterMsg_BackupList: return Text_SelectLanguage(kAwaitedName_BackupList, language);
    case kCenterMsg_BackupDownload:
      if (pending.request.detail.empty()) return Text_SelectLanguage(kAwaitedName_BackupFile, language);
      return Text_Fill(kAwaitedName_Backup, language,
                       {PeerText_Bounded(pending.request.detail, kPeerText_LineChars, language)});
    default: return Text_SelectLanguage(kAwaitedName_Answer, language);
  }
}

}  // namespace

void CenterReplies::TellNotArrived(const std::vector<CenterRequests::Pending>& waiting, const std::string& why) {
  const int language = host_.ReplyLanguage();
  std::string names;
  for (const CenterRequests::Pending& pending : waiting)
    names += (names.empty() ? "" : ", ") + AwaitedName(pending, language);
  if (names.empty()) names = Text_SelectLanguage(kAwaitedName_Answer, language);
  host_.ShowNoticeWithVersion(Text_Fill(kReplyText_Unusable, language, {names, why}));
}

void CenterReplies::OnCenterUnusable(SocketId socket, ClientLink_Fault fault, int answer_wait_seconds) {
  if (!host_.IsCenterSocket(socket)) return;
  const int language = host_.ReplyLanguage();
  std::string why;
  switch (fault) {
    case ClientLink_Fault::Unreadable: why = Text_SelectLanguage(kReplyWhy_Unreadable, language); break;
    case ClientLink_Fault::TooLarge:
      why = Text_Fill(kReplyWhy_TooLarge, language, {std::to_string(kMsgFrame_MaxBytes / (1024 * 1024))});
      break;
    case ClientLink_Fault::CutShort: why = Text_SelectLanguage(kReplyWhy_CutShort, language); break;
    case ClientLink_Fault::Silent:
      why = Text_Fill(kReplyWhy_Silent, language, {std::to_string(answer_wait_seconds)});
      break;
    case ClientLink_Fault::Stalled:
      why = Text_Fill(kReplyWhy_Stalled, language, {std::to_string(answer_wait_seconds)});
      break;
  }
  // The garbage was the answer: the requests on the link are over, and told once.
  CenterRequests* requests = host_.Requests();
  TellNotArrived(requests ? requests->TakeAll(socket) : std::vector<CenterRequests::Pending>{}, why);
}

void CenterReplies::TellGone(SocketId socket, const char* why) {
  CenterRequests* requests = host_.Requests();
  if (!requests) return;
  // A missing answer to an upload goes unnoticed, as it always has; a download, line-up or
  // list that never came is told.
  std::vector<CenterRequests::Pending> waiting;
  for (CenterRequests::Pending& pending : requests->TakeAll(socket))
    if (pending.id != kCenterReply_SignupList) waiting.push_back(std::move(pending));
  if (waiting.empty()) return;
  TellNotArrived(waiting, Text_SelectLanguage(why, host_.ReplyLanguage()));
}

void CenterReplies::OnCenterLinkClosed(SocketId socket) { TellGone(socket, kReplyWhy_NoAnswer); }

void CenterReplies::OnCenterLinkDropped(SocketId socket) { TellGone(socket, kReplyWhy_Replaced); }

bool CenterReplies::AwaitsAnswer(SocketId socket) {
  CenterRequests* requests = host_.Requests();
  return requests && requests->AwaitsAnswer(socket);
}

std::string OnlineLineUp_Import(const MatchLock& held, FieldList_kk& match, int section_id, const RSnum_kk& number,
                                const Online_LineUp_TableList& list, int language) {
  GroupOne_kk* section = match.FindGroup_byId(section_id);
  if (!section) return Text_Fill(kReplyWhy_NoSection, language, {std::to_string(section_id)});
  SessionOne_kk* session = section->FindSession(number);
  if (!session) return Text_Fill(kReplyWhy_NoSession, language, {RoundSession_DisplayName(language, number, "")});
  // A row for a table whose teams are not the row's is a line-up of another draw: nothing taken.
  bool any_table = false;
  for (const auto& row : list.Tables()) {
    const TableOne_kk* table = session->GetTable(row.Get_TableNum());
    if (!table) continue;
    any_table = true;
    const bool home_differs = row.Get_HomeNum() != 0 && row.Get_HomeNum() != table->Get_SignupA();
    const bool away_differs = row.Get_AwayNum() != 0 && row.Get_AwayNum() != table->Get_SignupB();
    if (home_differs || away_differs)
      return Text_Fill(kReplyWhy_OtherTeams, language,
                       {std::to_string(row.Get_TableNum()), std::to_string(row.Get_HomeNum()),
                        std::to_string(row.Get_AwayNum()), std::to_string(table->Get_SignupA()),
                        std::to_string(table->Get_SignupB())});
  }
  // Rows only for tables the session lacks import nothing: no success is told for them.
  if (!any_table)
    return Text_Fill(kReplyWhy_NoTableOfSession, language, {RoundSession_DisplayName(language, number, "")});
  session->Import_OnlineLineUp(held, list);
  return "";
}
