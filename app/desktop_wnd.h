#pragma once
// The desktop window: the one child of the main frame and the root of every window. It holds
// the main match window and the big-screen strip, one full-desktop view at a time and two
// pools of score windows; it answers the language and keeps the logon settings; on its
// 100 ms timer it shows what other threads left for the director.
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/field_wnd.h"
#include "app/model/desktop_services.h"
#include "core/owner_mutex.h"
#include "sheets/score_tables.h"
#include "sheets/schedule_sheet.h"
#include "sheets/sheet_menu.h"
#include "sheets/ui/scorecard_open.h"
#include "screens/screen_colors.h"
#include "screens/ui/screen_dialogs_qt.h"
#include "screens/ui/screen_settings_qt.h"
#include "screens/ui/thumbnail_strip_wnd.h"
#include "ui_kit/bridge_wnd_base.h"

class CDlgInputTextValue;
class WndGrid_WBF_IMP_Sheet;
class WndGrid_WBF_VP_Sheet;
class WndGrid_MovementSheet;
class WndGrid_Match_Scores;
class WndGrid_Match_Scores_Realtime;
class WndGrid_BoardContrast;
class WndGrid_ContractStat;
class WndGrid_Log_TD;
class WndGrid_MatchSchedule;
class WndGrid_RiCheng_Sheet;
class WndGrid_Scorecard_team;
class WndGrid_Scorecard_pairIndi;
class WndA4_PrintCard_TableNum2027;
class WndA4_PrintCard_LineUp;
class WndA4_Deals_Import;
class WndA4_TextShow_Screen;
class PageOne_TableLineUo;

// A window whose own class comes later (strip, views, score windows): it holds its place and
// the identity of the sheet it shows.
class DesktopSlotWnd : public BridgeWnd_base {
  Q_OBJECT
 public:
  int ButtonPlacement() override { return ButtonPlacement_None; }
  // The first identifying text of the sheet shown; empty while the window is free.
  std::string sheet_key;
  std::string sheet_key2;
  int round = 0;
  int session = 0;
};

class DesktopWnd_kkSvr : public BridgeWnd_base,
                         public Wnd_Desktop_base_kk,
                         public Sheet_DesktopServices,
                         public ScoreTables_Match {
  Q_OBJECT
 public:
  static constexpr int kNoticeTimerId = 2981;
  static constexpr int kNoticeTimerMs = 100;
  static constexpr int kFieldId = 15678;
  static constexpr int kStripId = 15679;
  static constexpr int kPoolSize = 100;
  static constexpr int kScoresBaseId = 15709;
  static constexpr int kRealtimeBaseId = 15729;
  // The full-desktop views, by control id.
  static constexpr std::array<int, 16> kViewIds = {15689, 15695, 15694, 15696, 15793, 15697, 15693, 15690,
                                                   15699, 15700, 15701, 15779, 15781, 15783, 15784, 15787};

  // `sound`: the director's alert; none gives the Qt one. `field_settings`: the main match
  // window's threads (tests shorten them).
  explicit DesktopWnd_kkSvr(QWidget* frame = nullptr, AlertSound* sound = nullptr,
                            MatchWindow_Settings field_settings = {});
  ~DesktopWnd_kkSvr() override;

  int ButtonPlacement() override { return ButtonPlacement_None; }

  // Root services.
  std::string FooterText() override;
  std::string ClubText() const override;
  bool MayTakeFocus() override { return NoticeIdle(); }
  ColorRef ThemeColour(int id, int a, int b) override;
  bool PictureOn(int, int) override { return false; }
  int UiLanguage() override { return Language(); }
  // 1 when the stored language is not zero, else 0.
  int Language() const { return LogonLanguage_Index(logon_.Get_Language()); }
  // After the language is loaded or changed: the legacy code page of text files follows it.
  void ApplyLanguage();
  std::string ClubName() const { return logon_.Get_ClubName(); }
  // True while the notice dialog is not shown.
  bool NoticeIdle() const;

  CLogonParam_save& LogonParam() { return logon_; }
  // After a change of the stored language (the notice timer asks): every window's captions
  // are set again in the new language.
  void FollowLanguage();

  // Created on first use, visible; the main match window starts its threads then.
  WndField_vx& FieldWnd();
  Wnd_Screen_Thumbnail& ThumbnailStrip();
  // What the table and A4 windows publish through.
  ScreenPublish_Services& PublishServices() { return publish_services_; }
  ScreenColor_Table& ScreenColors() { return screen_colors_; }
  ThumbnailStrip_TableInfo& StripTableInfo() { return strip_info_; }
  bool FieldWndExists() const { return field_created_.load(); }

  // A view by its control id (one of kViewIds), created hidden on first use and placed over
  // the whole client area while hidden; never shown here. nullptr for an unknown id. Views
  // whose sheet window is built come from SheetView_Create; the others are slots.
  BridgeWnd_base* ViewWnd(int control_id);
  // The slot of a view whose own window is not built yet; nullptr otherwise.
  DesktopSlotWnd* View(int control_id);
  WndGrid_MatchSchedule* View_MatchSchedule();
  DesktopSlotWnd* View_PrintCard_TableNum() { return View(15695); }
  WndA4_PrintCard_LineUp* View_PrintCard_LineUp();
  WndA4_PrintCard_TableNum2027* View_PrintCard_TableNum2027();
  // With the desktop's screen colours.
  WndA4_TextShow_Screen* View_TextShow_Screen();
  // With the match of the main match window.
  WndA4_Deals_Import* View_Deals_Import();
  DesktopSlotWnd* View_TeamList() { return View(15693); }
  // Made on first use with the match of the main match window.
  WndGrid_RiCheng_Sheet* View_RiCheng_Sheet();
  // Section menu 68 and 69: the schedule of a section or of the field, in place of the main views.
  void OpenSchedule(const ScheduleSheet_Owner& owner, const std::string& name);
  WndGrid_WBF_VP_Sheet* View_WBF_VP_Sheet();
  WndGrid_WBF_IMP_Sheet* View_WBF_IMP_Sheet();
  WndGrid_MovementSheet* View_MovementSheet();
  // File menu 1095 and 1096: the IMP table, the VP table for 8 boards, in place of the main
  // views. Section menu: the movement sheet from texts the caller copied under the match
  // mutex and released it before calling.
  void OpenIMPTable();
  void OpenVPTable();
  void OpenMovementSheet(const std::string& title, int match_type, const std::string& movement_text,
                         const std::string& board_groups, int first_table);
  // The A4 pages of the round, section and screen menus, in place of the main views (UI
  // thread, match mutex free: the callers copied what they hand over under it). Table
  // cards from a range text such as "1~8,-1~-8" (negative: closed room); line-up cards from
  // records, open rooms first; the deals of a section (id above 0) or of the field (0); the
  // screen text page.
  void OpenTableNumCards(const std::string& title, const std::string& subtitle, const std::string& range_text,
                         int match_type);
  void OpenLineUpCards(const std::string& first_title, const std::string& second_title,
                       const std::vector<PageOne_TableLineUo>& pages);
  void OpenDeals(const std::string& field_name, int section_id, const std::string& section_name);
  void OpenTextShowScreen();
  WndGrid_Scorecard_team* View_Scorecard_team();
  WndGrid_Scorecard_pairIndi* View_Scorecard_pairIndi();
  WndGrid_BoardContrast* View_BoardContrast();
  WndGrid_ContractStat* View_ContractStat();
  WndGrid_Log_TD* View_Log_TD();
  // The pool window showing the sheet, else the next free one placed over the client area;
  // nullptr once 100 other sheets hold the pool.
  // The score windows are keyed by field and section names, the realtime windows by field
  // name and section numbers.
  WndGrid_Match_Scores* ScoresWnd(const std::string& key, const std::string& key2);
  WndGrid_Match_Scores_Realtime* RealtimeScoresWnd(const std::string& key, const std::vector<int>& sections);
  // The section menu's openers (UI thread, match mutex free: the caller copied the names
  // under it and released it): hide the other views and fill the pooled window; with no
  // free window the message "error, can not get Wnd by ..." and nothing else.
  void ShowMatchScores(const std::string& field_name, const std::string& section_name, int knockout_round,
                       bool crossed);
  void ShowRealtimeScores(const std::string& field_name, const std::vector<int>& sections);

  // What the score windows ask of the main match window.
  FieldList_kk& ScoreMatchTree() override;
  void ScoreRecalc(const MatchLock& held) override;
  // The scorecard openers of the score windows' rows: the team card goes back to the score
  // window it was opened from.
  void ShowTeamScorecard(const std::string& section, int key, int home, int away) override;
  void ShowPairScorecard(const std::string& section, int entry, int round, int session) override;
  // One entry's card over the whole section (the table menu's NS and EW section cards).
  void ShowEntrySectionScorecard(const std::string& section, int entry);
  // The table menu's team card (names copied under the mutex); closes back to the main views.
  void OpenTeamScorecard(const std::string& field_name, const std::string& section_name, int session_code,
                         int table_num);
  // What the scorecard openers show on, in the desktop's language.
  Scorecard_OpenTargets ScorecardTargets();
  BridgeWnd_base* ShownScoresWindow() const;

  // True: the main match window and the strip shown, every other child hidden; false: both
  // hidden.
  void ShowMainViews(bool show);
  bool MainViewsShown() const;

  // Any thread: store only; the timer shows.
  // `once_shown` runs on the UI thread once the notice is shown, never if it is replaced or
  // dropped before that (DesktopNotices).
  void SetPendingNotice(const std::u16string& text, std::function<void()> once_shown = {}) {
    notices_.SetPendingNotice(text, std::move(once_shown));
  }
  void ShowNoticeWithVersion(const std::string& text) { notices_.ShowNoticeWithVersion(text); }
  void AddCallTD(const std::u16string& text) { notices_.AddCallTD(text); }
  // Any thread: the main match window's status line, once that window exists.
  void SetMainStatus(const std::u16string& text);
  MainStatusLine& StatusLine() { return status_; }

  // The timer's work, UI thread. A notice's call (SetPendingNotice) runs at the first tick
  // after the one that showed it that finds its window on the screen.
  void ShowPendingNotices();
  // The match closes: the notices about it go with it, shown or not yet.
  void ForgetMatchNotices();
  const QTimer& NoticeTimer() const { return notice_timer_; }

  // Its text question is asked only through Asker() (Sheet_DesktopServices) and TypedValue_Ask.
  // Test seam: runs the text question's dialog in place of the modal window (true for OK).
  std::function<bool(CDlgInputTextValue&)> text_dialog_script;
  // The sheet windows' services: their questions (Asker), and their window menus print,
  // publish and go back to the main match window through the publishing services.
  ScreenPublish_Services* SheetPublishServices() override { return &publish_services_; }
  Prompt& SheetPrompt() override { return WindowPrompt(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // UI thread, modal: the entered text as typed, or kDesktop_AskTextCancelled.
  std::string AskText(const std::u16string& caption, const std::u16string& prompt, const std::string& initial);
  // AskText with nullopt for Cancel, asked only through Asker().
  std::optional<std::string> AskSheetText(const std::string& caption, const std::string& prompt,
                                          const std::string& initial) override;
  template <class Wnd>
  Wnd* PoolWnd(std::array<std::unique_ptr<Wnd>, kPoolSize>& pool, int base_id,
               const std::function<bool(const Wnd&)>& shows);
  void PlaceOverClient(QWidget& wnd);
  void MakeSlot(DesktopSlotWnd& wnd, int id, bool visible);

  CLogonParam_save logon_;
  std::unique_ptr<AlertSound> own_sound_;
  AlertSound_Player alert_;
  DesktopNotices notices_;
  MainStatusLine status_;
  ThumbnailStrip_TableInfo strip_info_;
  std::atomic<bool> field_created_{false};
  bool strip_created_ = false;
  // After the status line and the notices, which its threads use: it goes first.
  WndField_vx field_;
  Wnd_Screen_Thumbnail strip_;
  ScreenColor_Table screen_colors_;
  ScreenPublish_QtServices publish_services_;
  ScreenSettings_QtServices settings_services_;
  std::map<int, std::unique_ptr<BridgeWnd_base>> views_;
  std::array<std::unique_ptr<WndGrid_Match_Scores>, kPoolSize> scores_pool_;
  std::array<std::unique_ptr<WndGrid_Match_Scores_Realtime>, kPoolSize> realtime_pool_;
  QTimer notice_timer_;
  // The calls of the notices shown, run at a later tick that finds their window on the screen;
  // dropped with the match's notices (UI thread).
  std::function<void()> notice_shown_due_;
  int shown_language_ = 0;  // the language the captions were last set in
};
