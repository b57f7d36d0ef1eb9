#pragma once
// The self-print kiosk: a kiosk logs in and lists the entries it may print (203), the printed
// (215) and unprinted ones (216), and asks for one entry's scorecard (205, answered with 207
// for team cards or 208 for pair and individual cards). Each request has its own connection,
// which is closed once the reply is out. Everything runs on the dispatch thread with the
// match mutex held by the message entry; replies are in the server's own language.
#include <functional>
#include <string>
#include <vector>

#include "devices/handler/device_handler.h"

class FieldOne_kk;
class GroupOne_kk;
class PrintLog;
class SessionOne_kk;

inline constexpr int kKioskMsg_Login = 203;
inline constexpr int kKioskMsg_Print = 205;
inline constexpr int kKioskMsg_TeamCard = 207;
inline constexpr int kKioskMsg_PairCard = 208;
inline constexpr int kKioskMsg_PrintedList = 215;
inline constexpr int kKioskMsg_UnprintedList = 216;
// The oldest kiosk application served.
inline constexpr const char* kKiosk_MinAppVersion = "0.19";

inline constexpr const char* kText_KioskAppTooOld = "版本过期,请更新自助打印程序.||Please update the self printing app[cn:版本过期,请更新自助打印程序].||<其它>";
inline constexpr const char* kText_KioskCodeWrong = "接入码不正确.||The Access code is incorrect[cn:接入码不正确].||<其它>";
inline constexpr const char* kText_KioskNoContestant = "不能获取%1的参赛对象||Unable to get the contestants of %1[cn:不能获取%1的参赛对象]||<其它>";
inline constexpr const char* kText_KioskNotFound = "未找到%1的记分表||No scorecard found for %1[cn:未找到%1的记分表]||<其它>";
inline constexpr const char* kText_KioskManyCards = "找到了%1的多张记分表||Multiple scorecards of %1 were found[cn:找到了%1的多张记分表]||<其它>";
inline constexpr const char* kText_KioskNoSection = "不能获取组||Not section.[cn:不能获取组]||<其它>";
inline constexpr const char* kText_KioskIncomplete = "录入未完成,不能打印.||The entry is incomplete and cannot be printed[cn:录入未完成,不能打印]||<其它>";
inline constexpr const char* kText_KioskNotPlayedEnd = "未打完或未核对完成.||Not Played End, or Not Checked[cn:未打完或未核对完成].||<其它>";
inline constexpr const char* kText_KioskCheckIncomplete = "核对未完成,不能打印||The check is not completed and cannot be printed[cn:核对未完成,不能打印]||<其它>";
inline constexpr const char* kText_KioskNoMatchingTable = "没有匹配的牌桌,不能打印||No matching table. cannot be printed[cn:没有匹配的牌桌,不能打印]||<其它>";

// What the kiosk needs of the main match window besides the device handler's host.
struct Kiosk_Services {
  // The open match's print log; null: nothing is logged.
  PrintLog* print_log = nullptr;
  // Writes the log's side file; called under the match mutex after each print.
  std::function<void()> save_print_log;
  // A room's own finished flag (set by the four-pad play when its last board ends). Without
  // it only a confirmed check counts.
  std::function<bool(const TableOne_kk&, int room)> room_finished_flag;
};

// The main match window's services: its print log and side-file save, and each room's own
// finished flag as the table keeps it.
Kiosk_Services Kiosk_WindowServices(PrintLog* print_log, std::function<void()> save_print_log);

// A kiosk session: the last session of a section whose self-printing is not paused, or the
// one before while the last has no result yet.
struct Kiosk_Session {
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;
  SessionOne_kk* session = nullptr;
};

class WndField_Kiosk {
 public:
  WndField_Kiosk(WndField_DeviceHandler& handler, Kiosk_Services services);
  // Becomes the handler's kiosk entry.
  void Install();

  void Kiosk_Message(const MatchLock& held, SocketId socket, const CommMsg_base& request);

  std::vector<Kiosk_Session> Kiosk_Sessions() const;
  // A room is finished when its own flag is set or its check was confirmed; a table when its
  // open room is, and its closed room too once that has results.
  bool TableFinished(const TableOne_kk& table) const;
  // "" or the reason (server language) why the entry has not exactly one table.
  std::string Kiosk_CheckEntry(const std::vector<Kiosk_Session>& sessions, int section_id, int entry) const;

 private:
  void Kiosk_Login(SocketId socket, const CommMsg_base& request, bool printed_only);
  void Kiosk_UnprintedList(SocketId socket, const CommMsg_base& request);
  // True when something was printed (and logged).
  bool Kiosk_Print(const MatchLock& held, SocketId socket, const CommMsg_base& request);
  bool Kiosk_SendTeamScorecard(SocketId socket, const TableOne_kk& table, int section_id, int entry);
  bool Kiosk_SendPairScorecard(SocketId socket, const TableOne_kk* table, GroupOne_kk& group, int entry);
  bool Kiosk_SendWhistScorecards(SocketId socket, GroupOne_kk& group, int entry);

  // The print list over the kiosk sessions: 0 login (all, marked), 1 printed, 2 unprinted.
  Json::Value BuildList(const std::string& range_text, int kind) const;
  bool CodeRefused(SocketId socket, const CommMsg_base& request);
  void Notice(SocketId socket, const char* literal, const std::string& entry_text = "");
  void Log(const std::string& text, SocketId socket) const;
  void MarkPrinted(int section_id, int round_key, int entry);
  int Language() const;

  WndField_DeviceHandler& handler_;
  Kiosk_Services services_;
};
