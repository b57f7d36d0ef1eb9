#include "online/center_replies.h"


#include <algorithm>
#include <memory>

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "devices/server_log.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "online/center_header.h"
#include "online/online_commands.h"

std::vector<std::string> BackupList_SplitNames(const std::string& text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  const std::string delimiter = "##";
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, from);
    if (at == std::string::npos) {
      names.push_back(text.substr(from));
      return names;
    }
    names.push_back(text.substr(from, at - from));
    from = at + delimiter.size();
  }
}

void CenterRequests::Expect(SocketId socket, int id) {
  std::lock_guard lock(mu_);
  // A newer request of the same id replaces the older: only the last is answered for.
  std::erase_if(pending_, [&](const Pending& p) { return p.id == id; });
  pending_.push_back({socket, id});
}

bool CenterRequests::Take(SocketId socket, int id) {
  std::lock_guard lock(mu_);
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Pending& p) { return p.socket == socket && p.id == id; });
  if (it == pending_.end()) return false;
  pending_.erase(it);
  return true;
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
      break;
  }
  return kText_FileNotSaved;
}

void CenterReplies::OnLineUp(SocketId socket, const CommMsg_base& msg) {
  if (!Asked(socket, kCenterMsg_ImportLineUp)) return;
  // The line-up goes to the session the reply names, which need not be the one asked for.
  const int section_id = Json_GetInt(msg, "11");
  const int key = Json_GetInt(msg, "12");
  Online_LineUp_TableList list;
  Json::Value payload = Json_GetMember(msg, "85");
  if (payload.isObject()) list.Serialize(payload, false);
  const std::string refusal = host_.ImportLineUp(section_id, RSnum_kk::FromCode(key), list);
  if (!refusal.empty()) {
    host_.SetPendingNoticeText(Text_SelectLanguage(refusal, host_.ReplyLanguage()));
    return;
  }
  host_.ShowNoticeWithVersion(Text_SelectLanguage(kReplyText_ImportDone, host_.ReplyLanguage()));
}

void CenterReplies::OnBackupFile(SocketId socket, const CommMsg_base& msg) {
  if (!Asked(socket, kCenterMsg_BackupDownload)) return;
  auto text = std::make_shared<std::string>(Json_GetString(msg, "101"));
  const std::string name = BackupFile_SafeName(Json_GetString(msg, "87"));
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

bool CenterReplies::Asked(SocketId socket, int id) {
  CenterRequests* requests = host_.Requests();
  if (requests && requests->Take(socket, id)) return true;
  // A reply nobody waits for opens nothing: a centre repeating itself must not stack boxes.
  ServerLog("Centre reply " + std::to_string(id) + " not asked for: dropped");
  return false;
}

void CenterReplies::OnCenterReply(SocketId socket, const CommMsg_base& msg) {
  const int id = msg.MsgID();
  if (id != kCenterReply_Notice && !host_.IsCenterSocket(socket)) return;
  switch (id) {
    case kCenterReply_SignupList: {
      if (!Asked(socket, id)) return;
      const int section_id = Json_GetInt(msg, "11");
      if (host_.HasSection(section_id)) {
        host_.SetPendingSheet(Json_GetString(msg, "101"), section_id);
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
      std::vector<std::string> names = BackupList_SplitNames(Json_GetString(msg, "101"));
      if (!names.empty()) host_.SetBackupFileList(std::move(names));
      return;
    }
    case kCenterReply_Notice: {
      const std::string notes = Json_GetString(msg, "pub_Notes");
      if (Json_GetInt(msg, "pub_Notes_Toast") > 0)
        host_.SetStatusText(notes);
      else
        host_.ShowNoticeWithVersion(notes);
      return;
    }
    default:
      return;
  }
}

std::string OnlineLineUp_Import(const MatchLock& held, FieldList_kk& match, int section_id, const RSnum_kk& number,
                                const Online_LineUp_TableList& list) {
  GroupOne_kk* section = match.FindGroup_byId(section_id);
  if (!section) return kReplyText_NoSection;
  SessionOne_kk* session = section->FindSession(number);
  if (!session) return kReplyText_NoSession;
  session->Import_OnlineLineUp(held, list);
  return "";
}
