#include "app/desktop_wnd.h"

#include <QApplication>
#include <QMetaObject>

#include "core/text_bilingual.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "sheets/ui/reference_sheets.h"
#include "sheets/ui/round_sheet_windows.h"
#include "sheets/ui/schedule_window.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "sheets/ui/sheet_views.h"
#include "ui_kit/model/canvas.h"

void QtAlertSound::PlayOnce() {
  // Called on the player's thread: the beep itself runs on the UI thread, unwaited.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

namespace {

AlertSound& SoundOrOwn(AlertSound* sound, std::unique_ptr<AlertSound>& own) {
  if (sound != nullptr) return *sound;
  own = std::make_unique<QtAlertSound>();
  return *own;
}

}  // namespace

DesktopWnd_kkSvr::DesktopWnd_kkSvr(QWidget* frame, AlertSound* sound, MatchWindow_Settings field_settings)
    : alert_(SoundOrOwn(sound, own_sound_)), notices_(&alert_), field_(std::move(field_settings)) {
  CreateChild(nullptr, 59648);
  if (frame != nullptr) setParent(frame);
  setAttribute(Qt::WA_OpaquePaintEvent);
  notice_timer_.setInterval(kNoticeTimerMs);
  connect(&notice_timer_, &QTimer::timeout, this, [this] {
    ShowPendingNotices();
    // A status set on another thread only marked itself; the repaint is made here.
    if (status_.TakeChanged() && FieldWndExists()) field_.update();
  });
  notice_timer_.start();
  (void)logon_.FileIO(false);  // loading reports nothing
}

DesktopWnd_kkSvr::~DesktopWnd_kkSvr() {
  notice_timer_.stop();
  notice_countdown_.stop();
}

std::string DesktopWnd_kkSvr::FooterText() {
  const std::string club = logon_.Get_ClubName();
  return club.empty() ? "(none)" : club;
}

std::string DesktopWnd_kkSvr::ClubText() { return logon_.Get_ClubName(); }

ColorRef DesktopWnd_kkSvr::ThemeColour(int id, int, int) {
  // The big-screen colour scheme replaces these plain colours.
  switch (id) {
    case Theme_Titles: return Color_Rgb(0, 64, 64);
    case Theme_RedAccent: return Color_Rgb(208, 0, 0);
    case Theme_BlueAccent: return Color_Rgb(0, 0, 192);
    case Theme_Paper: return Color_White;
    default: return Color_Black;
  }
}

bool DesktopWnd_kkSvr::NoticeIdle() const { return notice_dialog_ == nullptr || !notice_dialog_->isVisible(); }

void DesktopWnd_kkSvr::MakeSlot(DesktopSlotWnd& wnd, int id, bool visible) { wnd.CreateChild(this, id, visible); }

WndField_vx& DesktopWnd_kkSvr::FieldWnd() {
  if (!field_created_.load()) {
    // The worker threads may leave notices from the start.
    field_.SetNoticeSink([this](const std::string& text) { notices_.SetPendingNotice(Utf8_ToWide(text)); });
    field_.Create(this, kFieldId, &status_);
    field_created_.store(true);
  }
  return field_;
}

DesktopSlotWnd& DesktopWnd_kkSvr::ThumbnailStrip() {
  if (!strip_created_) {
    MakeSlot(strip_, kStripId, true);
    strip_created_ = true;
  }
  return strip_;
}

void DesktopWnd_kkSvr::PlaceOverClient(QWidget& wnd) {
  wnd.setGeometry(rect());
  wnd.update();
}

BridgeWnd_base* DesktopWnd_kkSvr::ViewWnd(int control_id) {
  if (std::find(kViewIds.begin(), kViewIds.end(), control_id) == kViewIds.end()) return nullptr;
  std::unique_ptr<BridgeWnd_base>& view = views_[control_id];
  if (view == nullptr) {
    view = SheetView_Create(control_id);
    if (view == nullptr) view = std::make_unique<DesktopSlotWnd>();
    view->CreateChild(this, control_id, false);
  }
  if (!view->isVisible()) PlaceOverClient(*view);
  return view.get();
}

DesktopSlotWnd* DesktopWnd_kkSvr::View(int control_id) { return dynamic_cast<DesktopSlotWnd*>(ViewWnd(control_id)); }

WndGrid_WBF_VP_Sheet* DesktopWnd_kkSvr::View_WBF_VP_Sheet() {
  return dynamic_cast<WndGrid_WBF_VP_Sheet*>(ViewWnd(SheetId_VPSheet));
}

WndGrid_WBF_IMP_Sheet* DesktopWnd_kkSvr::View_WBF_IMP_Sheet() {
  return dynamic_cast<WndGrid_WBF_IMP_Sheet*>(ViewWnd(SheetId_IMPSheet));
}

WndGrid_MovementSheet* DesktopWnd_kkSvr::View_MovementSheet() {
  return dynamic_cast<WndGrid_MovementSheet*>(ViewWnd(SheetId_MovementSheet));
}

WndGrid_MatchSchedule* DesktopWnd_kkSvr::View_MatchSchedule() {
  return dynamic_cast<WndGrid_MatchSchedule*>(ViewWnd(SheetId_MatchSchedule));
}

WndGrid_RiCheng_Sheet* DesktopWnd_kkSvr::View_RiCheng_Sheet() {
  auto* view = dynamic_cast<WndGrid_RiCheng_Sheet*>(ViewWnd(SheetId_RiChengSheet));
  if (view != nullptr) view->SetMatch(&FieldWnd().Match(), &FieldWnd().MatchMutex());
  return view;
}

void DesktopWnd_kkSvr::OpenSchedule(const ScheduleSheet_Owner& owner, const std::string& name) {
  ShowMainViews(false);
  View_RiCheng_Sheet()->Fill(&owner, name);
}

WndGrid_Scorecard_team* DesktopWnd_kkSvr::View_Scorecard_team() {
  return dynamic_cast<WndGrid_Scorecard_team*>(ViewWnd(SheetId_ScorecardTeam));
}

WndGrid_Scorecard_pairIndi* DesktopWnd_kkSvr::View_Scorecard_pairIndi() {
  return dynamic_cast<WndGrid_Scorecard_pairIndi*>(ViewWnd(SheetId_ScorecardPairIndi));
}

DesktopSlotWnd* DesktopWnd_kkSvr::PoolWnd(std::array<std::unique_ptr<DesktopSlotWnd>, kPoolSize>& pool,
                                          int base_id,
                                          const std::function<bool(const DesktopSlotWnd&)>& shows) {
  const int index = SheetPool_Pick(
      kPoolSize, [&](int i) { return pool[i] == nullptr ? std::string() : pool[i]->sheet_key; },
      [&](int i) { return shows(*pool[i]); });
  if (index < 0) return nullptr;
  std::unique_ptr<DesktopSlotWnd>& wnd = pool[index];
  if (wnd == nullptr) {
    wnd = std::make_unique<DesktopSlotWnd>();
    MakeSlot(*wnd, base_id + index, false);
    PlaceOverClient(*wnd);
  } else if (!wnd->isVisible()) {
    PlaceOverClient(*wnd);
  }
  return wnd.get();
}

DesktopSlotWnd* DesktopWnd_kkSvr::ScoresWnd(const std::string& key, const std::string& key2) {
  return PoolWnd(scores_pool_, kScoresBaseId,
                 [&](const DesktopSlotWnd& w) { return w.sheet_key == key && w.sheet_key2 == key2; });
}

DesktopSlotWnd* DesktopWnd_kkSvr::RealtimeScoresWnd(const std::string& key, int round, int session) {
  return PoolWnd(realtime_pool_, kRealtimeBaseId, [&](const DesktopSlotWnd& w) {
    return w.sheet_key == key && w.round == round && w.session == session;
  });
}

void DesktopWnd_kkSvr::ShowMainViews(bool show) {
  for (QObject* child : children()) {
    auto* wnd = qobject_cast<QWidget*>(child);
    if (wnd == nullptr || wnd == &field_ || wnd == &strip_ || wnd->isWindow()) continue;
    if (wnd->isVisible()) wnd->hide();
  }
  FieldWnd().setVisible(show);
  ThumbnailStrip().setVisible(show);
}

bool DesktopWnd_kkSvr::MainViewsShown() const {
  // Before the first sizing the main windows are not made yet: nothing covers them.
  if (!field_created_.load()) return true;
  return !field_.isHidden();
}

void DesktopWnd_kkSvr::SetMainStatus(const std::u16string& text) {
  if (FieldWndExists()) status_.SetStatusTextW(text);
}

void DesktopWnd_kkSvr::resizeEvent(QResizeEvent* event) {
  BridgeWnd_base::resizeEvent(event);
  const QRect client = rect();
  const std::optional<int> main_height = Desktop_MainHeight(client.height());
  if (!main_height) return;
  FieldWnd().setGeometry(client.left(), client.top(), client.width(), *main_height);
  ThumbnailStrip().setGeometry(client.left(), client.top() + *main_height, client.width(),
                               client.height() - *main_height);
}

void DesktopWnd_kkSvr::ShowPendingNotices() {
  // The lock is held only inside TakeForTick, never while a dialog shows.
  const DesktopNotices::Tick tick = notices_.TakeForTick();
  const int language = Language();
  if (tick.notice) {
    if (notice_dialog_ == nullptr) {
      notice_model_ = std::make_unique<CDlgPrompt>();
      notice_dialog_ = std::make_unique<ThinDialog>(*notice_model_, std::vector<std::vector<int>>{{1027}});
      notice_dialog_->setModal(false);
      notice_dialog_->setObjectName("320");
      connect(&notice_countdown_, &QTimer::timeout, this, [this] {
        notice_model_->visible = notice_dialog_->isVisible();
        notice_model_->TimerTick();
        notice_dialog_->PushToWidgets();
      });
      notice_countdown_.start(1000);
    }
    notice_model_->ShowNotice("", Wide_ToUtf8(*tick.notice), false, language);
    notice_dialog_->PushToWidgets();
    notice_dialog_->show();
    notice_dialog_->raise();
  }
  if (tick.call) {
    if (call_dialog_ == nullptr) {
      call_model_ = std::make_unique<CDDlg_Prompt_CallTD>();
      call_dialog_ = std::make_unique<ThinDialog>(*call_model_, std::vector<std::vector<int>>{{1027}});
      call_dialog_->setModal(false);
      call_dialog_->setObjectName("331");
    }
    call_dialog_->PullFromWidgets();
    call_model_->AddCallText(Wide_ToUtf8(*tick.call), language);
    call_dialog_->PushToWidgets();
    call_dialog_->show();
  }
}

std::string DesktopWnd_kkSvr::AskText(const std::u16string& caption, const std::u16string& prompt,
                                      const std::string& initial) {
  CDlgInputTextValue dialog;
  dialog.Set_Language(Language());
  dialog.Set_Caption(Wide_ToUtf8(caption));
  dialog.Set_Prompt(Wide_ToUtf8(prompt));
  dialog.Set_Value(initial);
  if (!RunDialog(dialog, this)) return Desktop_AskTextAnswer(std::nullopt);
  return Desktop_AskTextAnswer(dialog.Get_Value());
}

void DesktopWnd_kkSvr::OpenIMPTable() {
  ShowMainViews(false);
  View_WBF_IMP_Sheet()->Fill();
}

void DesktopWnd_kkSvr::OpenVPTable() {
  ShowMainViews(false);
  View_WBF_VP_Sheet()->Fill(8);
}

void DesktopWnd_kkSvr::OpenMovementSheet(const std::string& title, int match_type, const std::string& movement_text,
                                         const std::string& board_groups, int first_table) {
  ShowMainViews(false);
  View_MovementSheet()->Fill(title, match_type, movement_text, board_groups, first_table);
}

std::optional<std::string> DesktopWnd_kkSvr::AskSheetText(const std::string& caption, const std::string& prompt,
                                                         const std::string& initial) {
  const std::string answer = AskText(Utf8_ToWide(caption), Utf8_ToWide(prompt), initial);
  if (answer == kDesktop_AskTextCancelled) return std::nullopt;
  return answer;
}
