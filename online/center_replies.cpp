#include "online/center_replies.h"

#include "core/json_record.h"
#include "online/center_header.h"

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

void CenterReplies::OnCenterReply(SocketId socket, const CommMsg_base& msg) {
  const int id = msg.MsgID();
  if (id != kCenterReply_Notice && !host_.IsCenterSocket(socket)) return;
  switch (id) {
    case kCenterMsg_BackupList: {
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
