#pragma once
// The centre's replies as the director's centre link brings them, on its receive thread. They
// only hand values over (the backup names for the window's timer) or show a text; nothing
// here touches a widget or waits. Replies on the relay link are ignored but for a notice.
#include <string>
#include <vector>

#include "online/center_links.h"

inline constexpr int kCenterReply_Notice = 999;

// What the replies need of the main match window; every call may come from any thread.
class CenterReplies_Host {
 public:
  virtual ~CenterReplies_Host() = default;
  // True for the director's centre link (not the relay).
  virtual bool IsCenterSocket(SocketId socket) = 0;
  // For the window's 1-second timer, which opens the backup list.
  virtual void SetBackupFileList(std::vector<std::string> names) = 0;
  // The status line (the version appended there).
  virtual void SetStatusText(const std::string& text) = 0;
  // The desktop's notice with the version appended.
  virtual void ShowNoticeWithVersion(const std::string& text) = 0;
};

// "a##b" -> "a", "b"; empty pieces kept ("a####b" -> "a", "", "b"); an empty text gives none.
std::vector<std::string> BackupList_SplitNames(const std::string& text);

class CenterReplies : public CenterReply_Handler {
 public:
  explicit CenterReplies(CenterReplies_Host& host) : host_(host) {}
  // WndField_vx::OnCenterMessage: 593 stores the backup names, 999 shows its "pub_Notes"
  // ("pub_Notes_Toast" above 0: the status line, else the notice); any other id is ignored.
  void OnCenterReply(SocketId socket, const CommMsg_base& msg) override;

 private:
  CenterReplies_Host& host_;
};
