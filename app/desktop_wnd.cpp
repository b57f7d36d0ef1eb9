/*
 * Runs the root window of the program and makes its child windows only when they are first asked
 * for. The openers share one pattern: hide what is on screen, get the target view or pooled
 * window, then let that window fill itself from the values passed in. Other threads only leave
 * notices, calls and status text behind; a timer on the UI thread picks them up, shows them and
 * also notices a changed language. Data of the match tree belongs under the match mutex, which is
 * held briefly and not while a dialog is open.
 */
#include "app/desktop_wnd.h"

#include <QApplication>
#include <QMetaObject>
#include <QWindow>
#include <utility>

#include "app/app_texts.h"
#include "app/qt_alert_sound.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "devices/net_setting.h"
#include "dialogs/thin_dialog.h"
#include "model/field.h"
#include "model/match_root.h"
#include "platform/prompt.h"
#include "platform/qt/qt_translation.h"
#include "sheets/ui/a4_page_windows.h"
#include "sheets/ui/reference_sheets.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/round_sheet_windows.h"
#include "sheets/ui/schedule_window.h"
#include "sheets/ui/scorecard_result_windows.h"
#include "sheets/ui/sheet_views.h"
#include "ui_kit/model/canvas.h"

namespace {

// A sound passed in stays the caller's and leaves `own` empty; otherwise `own` keeps the new one
// alive for as long as the returned reference is used. The constructor passes own_sound_ here
// while initializing alert_, so own_sound_ must stay declared before alert_: members are
// initialized in declaration order, and the write would otherwise go to a member not yet
// constructed.
AlertSound& SoundOrOwn(AlertSound* sound, std::unique_ptr<AlertSound>& own, DesktopWnd_kkSvr* desktop) {
  if (sound != nullptr) return *sound;
  own = std::make_unique<QtAlertSound>([desktop](const std::string& text) {
    // The language is chosen when the text arrives, not when the sound is made, so a later change
    // of language is respected.
    desktop->SetMainStatus(Utf8_ToWide(Text_SelectLanguage(text, desktop->Language())));
  });
  return *own;
}

}  // namespace

DesktopWnd_kkSvr::DesktopWnd_kkSvr(QWidget* frame, AlertSound* sound, MatchWindow_Settings field_settings)
    : alert_(SoundOrOwn(sound, own_sound_, this)),
      notices_(&alert_),
      field_(std::move(field_settings)),
      strip_([this](const std::string& text) { SetMainStatus(Utf8_ToWide(text)); }) {
  CreateChild(nullptr, 59648);
  // These services are functions rather than values, so the strip, the colours and the language
  // are looked up at the moment of use. Nothing here creates the strip or freezes a setting.
  publish_services_.language = [this] { return Language(); };
  publish_services_.strip = [this]() -> Wnd_Screen_Thumbnail& { return ThumbnailStrip(); };
  publish_services_.background = [this] { return screen_colors_.ScreenColor(ScreenColor_Background); };
  publish_services_.asker = [this] { return Asker(); };
  publish_services_.show_main_views = [this] { ShowMainViews(true); };
  publish_services_.dialog_parent = this;
  publish_services_.prompt = [this]() -> Prompt& { return WindowPrompt(); };
  settings_services_.prompt = [this]() -> Prompt& { return WindowPrompt(); };
  settings_services_.files = [this]() -> FileChooser& { return WindowFiles(); };
  settings_services_.language = [this] { return Language(); };
  settings_services_.strip = [this]() -> Wnd_Screen_Thumbnail& { return ThumbnailStrip(); };
  settings_services_.field_name = [this] {
    // One short hold: the menus run with the match mutex free.
    const MatchLock lock(FieldWnd().Match());
    // The field pointer is used only while the lock is held. The returned string is built before
    // the lock is released, so the caller gets its own text, or an empty one when there is no
    // current field.
    const FieldOne_kk* field = FieldWnd().Match().CurrentField();
    return field != nullptr ? field->Get_FieldName() : std::string();
  };
  settings_services_.screen_color = [this](int id, bool set, ColorRef value) {
    return screen_colors_.ScreenColor(id, set, value);
  };
  settings_services_.apply_scheme = [this](bool tv) { screen_colors_.ApplyScreenColorScheme(tv); };
  settings_services_.show_text_page = [this] { OpenTextShowScreen(); };
  settings_services_.dialog_parent = this;
  strip_.settings = &settings_services_;
  // With a frame as parent, Qt deletes this window together with the frame.
  if (frame != nullptr) setParent(frame);
  // The notice and call windows are the desktop's: they close with it.
  NoticeWindows_SetOwner(this);
  setAttribute(Qt::WA_OpaquePaintEvent);
  notice_timer_.setInterval(kNoticeTimerMs);
  // The timer polls, so a changed language or a text left by another thread takes up to about 100
  // ms to appear. It runs in the UI thread's event loop, where widgets may be touched.
  connect(&notice_timer_, &QTimer::timeout, this, [this] {
    ShowPendingNotices();
    FollowLanguage();
    // A status set on another thread only marked itself; the repaint is made here.
    if (status_.TakeChanged() && FieldWndExists()) field_.update();
  });
  notice_timer_.start();
  (void)logon_.FileIO(false);  // loading reports nothing
  // Read after the settings are loaded, so that the first tick compares against the stored
  // language and does not relabel all windows for nothing.
  shown_language_ = Language();
  ApplyLanguage();
  (void)QtTranslation_Follow(shown_language_);
}

// The two numberings are opposite: language 0 is Chinese and passes 1, language 1 passes 0.
void DesktopWnd_kkSvr::ApplyLanguage() {
  // Text files without a mark and name sorting follow the program's language, not the
  // locale the program happens to run under.
  LegacyCodePage_SetChinese(Language() == 0 ? 1 : 0);
}

void DesktopWnd_kkSvr::FollowLanguage() {
  // Done at each tick, even when the language is unchanged; only the costlier relabelling below
  // waits for a real change.
  ApplyLanguage();
  const int language = Language();
  if (language == shown_language_) return;
  // Recorded before the relabelling, so a nested call in the meantime returns early instead of
  // starting the same work again.
  shown_language_ = language;
  // Qt's own dialogs and the title every window carries speak it too.
  (void)QtTranslation_Follow(language);
  // The notice and call windows stand apart from the desktop; an open one relabels at once.
  NoticeWindows_FollowLanguage(language);
  // Every window under the desktop, shown or not, gets its captions in the new language.
  RefreshOptionsButton();
  // findChildren searches all levels below the desktop but leaves out the desktop itself, hence
  // the separate call before it.
  for (BridgeWnd_base* wnd : findChildren<BridgeWnd_base*>()) wnd->RefreshOptionsButton();
}

DesktopWnd_kkSvr::~DesktopWnd_kkSvr() {
  // No tick may reach members that are already being destroyed. The windows held as members are
  // destroyed before the QWidget base, so they leave its child list before Qt would delete the
  // remaining children.
  notice_timer_.stop();
}

// Empty without a club name: the page then prints its time alone rather than a stand-in name.
std::string DesktopWnd_kkSvr::FooterText() { return logon_.Get_ClubName(); }

std::string DesktopWnd_kkSvr::ClubText() const { return logon_.Get_ClubName(); }

// The two extra arguments of the interface play no part here; the id alone selects the colour.
ColorRef DesktopWnd_kkSvr::ThemeColour(int id, int, int) {
  // The windows' own colours are those of the big-screen scheme the director picked.
  return screen_colors_.ScreenColor(id);
}

// MayTakeFocus answers with this, so it is false for as long as the notice window is visible.
bool DesktopWnd_kkSvr::NoticeIdle() const { return !NoticeWindow_Prompt().isVisible(); }

void DesktopWnd_kkSvr::MakeSlot(DesktopSlotWnd& wnd, int id, bool visible) { wnd.CreateChild(this, id, visible); }

// Meant for the UI thread: checking the flag and creating the window are not one atomic step.
WndField_vx& DesktopWnd_kkSvr::FieldWnd() {
  if (!field_created_.load()) {
    // The worker threads may leave notices from the start.
    field_.SetNoticeSink([this](const std::string& text, std::function<void()> once_shown) {
      // Only stores the notice, so a worker thread can call it; ShowPendingNotices shows it at a
      // later tick.
      notices_.SetPendingNotice(Utf8_ToWide(text), std::move(once_shown));
    });
    field_.Create(this, kFieldId, &status_);
    // Raised only after Create has returned. SetMainStatus reads this flag from other threads, and
    // one that sees true finds a window that has been created.
    field_created_.store(true);
  }
  return field_;
}

Wnd_Screen_Thumbnail& DesktopWnd_kkSvr::ThumbnailStrip() {
  // A plain bool is enough because the strip is created and used on the UI thread, unlike
  // field_created_, which other threads read.
  if (!strip_created_) {
    strip_.Create(this, kStripId, true);
    strip_created_ = true;
  }
  return strip_;
}

void DesktopWnd_kkSvr::PlaceOverClient(QWidget& wnd) {
  wnd.setGeometry(rect());
  // Asks for a repaint even when the geometry is the same as before, a case in which setGeometry
  // alone changes nothing.
  wnd.update();
}

BridgeWnd_base* DesktopWnd_kkSvr::ViewWnd(int control_id) {
  // Tested before the map is touched, since views_[control_id] would add an empty entry for an
  // unknown id.
  if (std::find(kViewIds.begin(), kViewIds.end(), control_id) == kViewIds.end()) return nullptr;
  // A reference to the map's own slot: what is created below is stored through it, and later calls
  // with the same id return the same window. Insertions into a std::map leave such references
  // valid.
  std::unique_ptr<BridgeWnd_base>& view = views_[control_id];
  if (view == nullptr) {
    view = SheetView_Create(control_id);
    if (view == nullptr) view = std::make_unique<DesktopSlotWnd>();
    view->CreateChild(this, control_id, false);
  }
  // The desktop's resize handler sizes only the main window and the strip, so a hidden view may
  // still have an old size. It takes the current client area here, while a visible one is left
  // where it is.
  if (!view->isVisible()) PlaceOverClient(*view);
  return view.get();
}

// The cast separates placeholders from real sheets: a view built by its own sheet class gives
// nullptr here.
DesktopSlotWnd* DesktopWnd_kkSvr::View(int control_id) { return dynamic_cast<DesktopSlotWnd*>(ViewWnd(control_id)); }

WndGrid_WBF_VP_Sheet* DesktopWnd_kkSvr::View_WBF_VP_Sheet() {
  // If the id is served by a placeholder or a sheet of another class, the cast gives nullptr. The
  // other typed getters work the same way.
  return dynamic_cast<WndGrid_WBF_VP_Sheet*>(ViewWnd(SheetId_VPSheet));
}

WndGrid_WBF_IMP_Sheet* DesktopWnd_kkSvr::View_WBF_IMP_Sheet() {
  return dynamic_cast<WndGrid_WBF_IMP_Sheet*>(ViewWnd(SheetId_IMPSheet));
}

WndGrid_MovementSheet* DesktopWnd_kkSvr::View_MovementSheet() {
  return dynamic_cast<WndGrid_MovementSheet*>(ViewWnd(SheetId_MovementSheet));
}

WndGrid_BoardContrast* DesktopWnd_kkSvr::View_BoardContrast() {
  auto* view = dynamic_cast<WndGrid_BoardContrast*>(ViewWnd(SheetId_BoardContrast));
  // Its statistics command opens the statistics view in its place.
  if (view != nullptr)
    view->SetStatOpener([this](const std::string& title, const ContractStat& stat,
                               const DealList_kk::DealOne_kk& deal, int game_type) {
      // Must come before Fill. It hides every visible view, so calling it afterwards would hide
      // the statistics again; and a view hidden first is placed over the current client area when
      // it is fetched.
      ShowMainViews(false);
      View_ContractStat()->Fill(title, stat, deal, game_type);
    });
  return view;
}

WndGrid_ContractStat* DesktopWnd_kkSvr::View_ContractStat() {
  return dynamic_cast<WndGrid_ContractStat*>(ViewWnd(SheetId_ContractStat));
}

WndGrid_Log_TD* DesktopWnd_kkSvr::View_Log_TD() { return dynamic_cast<WndGrid_Log_TD*>(ViewWnd(SheetId_LogTD)); }

WndGrid_MatchSchedule* DesktopWnd_kkSvr::View_MatchSchedule() {
  return dynamic_cast<WndGrid_MatchSchedule*>(ViewWnd(SheetId_MatchSchedule));
}

WndGrid_RiCheng_Sheet* DesktopWnd_kkSvr::View_RiCheng_Sheet() {
  auto* view = dynamic_cast<WndGrid_RiCheng_Sheet*>(ViewWnd(SheetId_RiChengSheet));
  // Set at each request. FieldWnd() also creates the main match window, and starts its threads, if
  // that has not happened yet.
  if (view != nullptr) view->SetMatch(&FieldWnd().Match());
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

template <class Wnd>
Wnd* DesktopWnd_kkSvr::PoolWnd(std::array<std::unique_ptr<Wnd>, kPoolSize>& pool, int base_id,
                               const std::function<bool(const Wnd&)>& shows) {
  // Returns the index of the window to use, or a negative number when there is none. An empty slot
  // reports an empty key, like a window that shows no sheet. The second function dereferences the
  // slot, so it may only be called for an index whose key is not empty.
  const int index = SheetPool_Pick(
      kPoolSize, [&](int i) { return pool[i] == nullptr ? std::string() : pool[i]->SheetKey(); },
      [&](int i) { return shows(*pool[i]); });
  if (index < 0) return nullptr;
  std::unique_ptr<Wnd>& wnd = pool[index];
  if (wnd == nullptr) {
    wnd = std::make_unique<Wnd>();
    // The desktop is the window's access to the match: through it the window reaches the tree,
    // asks for a recalculation and opens scorecards.
    wnd->SetMatchAccess(this);
    wnd->CreateChild(this, base_id + index, false);
    PlaceOverClient(*wnd);
  } else if (!wnd->isVisible()) {
    // A reused window that was hidden may have missed a resize. One already on screen keeps its
    // place.
    PlaceOverClient(*wnd);
  }
  return wnd.get();
}

WndGrid_Match_Scores* DesktopWnd_kkSvr::ScoresWnd(const std::string& key, const std::string& key2) {
  return PoolWnd<WndGrid_Match_Scores>(scores_pool_, kScoresBaseId,
                                       [&](const WndGrid_Match_Scores& w) { return w.IsSameKey(key, key2); });
}

WndGrid_Match_Scores_Realtime* DesktopWnd_kkSvr::RealtimeScoresWnd(const std::string& key,
                                                                   const std::vector<int>& sections) {
  return PoolWnd<WndGrid_Match_Scores_Realtime>(
      realtime_pool_, kRealtimeBaseId,
      [&](const WndGrid_Match_Scores_Realtime& w) { return w.IsSameKey(key, sections); });
}

void DesktopWnd_kkSvr::ShowMatchScores(const std::string& field_name, const std::string& section_name,
                                       int knockout_round, bool crossed) {
  // Picked before anything is hidden: when the pool is full, the message appears and the screen
  // stays as it was.
  WndGrid_Match_Scores* wnd = ScoresWnd(field_name, section_name);
  if (wnd == nullptr) {
    WindowPrompt().ShowMessage(Text_SelectLanguage(AppText_NoScoresWindow, Language()));
    return;
  }
  ShowMainViews(false);
  wnd->Fill(field_name, section_name, knockout_round, crossed, true);
}

void DesktopWnd_kkSvr::ShowRealtimeScores(const std::string& field_name, const std::vector<int>& sections) {
  WndGrid_Match_Scores_Realtime* wnd = RealtimeScoresWnd(field_name, sections);
  if (wnd == nullptr) {
    WindowPrompt().ShowMessage(Text_SelectLanguage(AppText_NoScoresWindow, Language()));
    return;
  }
  ShowMainViews(false);
  wnd->Fill(field_name, sections, true);
}

// Hands out the live tree and takes no lock itself; whoever reads it must hold the match mutex.
FieldList_kk& DesktopWnd_kkSvr::ScoreMatchTree() { return FieldWnd().Match(); }
// The lock parameter makes the caller show that it already holds the match mutex; no second lock
// is taken here.
void DesktopWnd_kkSvr::ScoreRecalc(const MatchLock& held) { FieldWnd().RecalcFields(held, false, -1, nullptr, 0); }

// Built anew for each opening, so the language and the setting for attaching deals are current.
// The views are passed as functions, so only the kind of card that is really opened gets its
// window created.
Scorecard_OpenTargets DesktopWnd_kkSvr::ScorecardTargets() {
  Scorecard_OpenTargets targets(WindowPrompt());
  targets.hide_main_views = [this] { ShowMainViews(false); };
  targets.team_view = [this]() -> WndGridBase_Scorecard_team* { return View_Scorecard_team(); };
  targets.pair_view = [this]() -> WndGridBase_Scorecard_PairIndi* { return View_Scorecard_pairIndi(); };
  targets.language = Language();
  targets.attach_deals = NetSetting().Get_PrintDeals();
  return targets;
}

// A score-table click came from the score window on show; the table menu's clicks find none.
BridgeWnd_base* DesktopWnd_kkSvr::ShownScoresWindow() const {
  BridgeWnd_base* shown = nullptr;
  // Looks through the score pool only, not the realtime one. Should several windows be visible,
  // the one with the highest index wins.
  for (const auto& wnd : scores_pool_)
    if (wnd != nullptr && wnd->isVisible()) shown = wnd.get();
  return shown;
}

void DesktopWnd_kkSvr::ShowTeamScorecard(const std::string& section, int key, int home, int away) {
  // ShownScoresWindow() is evaluated as an argument, before the opener runs and can hide the main
  // views. Looked up after the hiding, no score window would be visible and the card would have
  // none to go back to.
  WndField_OpenScorecard_team_byKey(*this, ScorecardTargets(), section, key, home, away, ShownScoresWindow());
}

void DesktopWnd_kkSvr::ShowPairScorecard(const std::string& section, int entry, int round, int session) {
  WndField_OpenScorecard_pairIndi(*this, ScorecardTargets(), "", section, round, session, entry,
                                  ShownScoresWindow());
}

void DesktopWnd_kkSvr::ShowEntrySectionScorecard(const std::string& section, int entry) {
  WndField_OpenScorecard_entrySection(*this, ScorecardTargets(), section, entry);
}

void DesktopWnd_kkSvr::OpenTeamScorecard(const std::string& field_name, const std::string& section_name,
                                         int session_code, int table_num) {
  // The nullptr stands for no score window to return to.
  WndField_OpenScorecard_team(*this, ScorecardTargets(), field_name, section_name, session_code, table_num, nullptr);
}

void DesktopWnd_kkSvr::ShowMainViews(bool show) {
  for (QObject* child : children()) {
    auto* wnd = qobject_cast<QWidget*>(child);
    // Skips children that are not widgets, the two main windows, which are set below, and separate
    // top-level windows such as dialogs, which must not vanish with a change of view.
    if (wnd == nullptr || wnd == &field_ || wnd == &strip_ || wnd->isWindow()) continue;
    if (wnd->isVisible()) wnd->hide();
  }
  // Both calls create their window on first use, even when it is to be hidden. They stay outside
  // the loop because a new window joins the child list that the loop walks through.
  FieldWnd().setVisible(show);
  ThumbnailStrip().setVisible(show);
}

bool DesktopWnd_kkSvr::MainViewsShown() const {
  // Before the first sizing the main windows are not made yet: nothing covers them.
  if (!field_created_.load()) return true;
  // isHidden() tells whether the window itself was hidden. isVisible() would also be false while
  // the frame around it is not shown, and would wrongly report the main views as covered.
  return !field_.isHidden();
}

void DesktopWnd_kkSvr::SetMainStatus(const std::u16string& text) {
  // A text that arrives before the main match window exists is dropped, not kept for later.
  if (FieldWndExists()) status_.SetStatusTextW(text);
}

void DesktopWnd_kkSvr::resizeEvent(QResizeEvent* event) {
  BridgeWnd_base::resizeEvent(event);
  const QRect client = rect();
  const std::optional<int> main_height = Desktop_MainHeight(client.height());
  // Without a height for the main part nothing is laid out, and this handler does not create the
  // two windows either.
  if (!main_height) return;
  FieldWnd().setGeometry(client.left(), client.top(), client.width(), *main_height);
  // The strip takes exactly what is left, without gap or overlap: if a client height of 900 gives
  // a main height of 700, the strip starts at 700 and is 200 high.
  ThumbnailStrip().setGeometry(client.left(), client.top() + *main_height, client.width(),
                               client.height() - *main_height);
}

// A notice goes through two stages. One tick takes it and shows its window; a later tick that
// finds the window exposed runs its call. If notice A is shown and its window is not yet exposed
// when B arrives, both calls are kept and run together, A first.
void DesktopWnd_kkSvr::ShowPendingNotices() {
  // A notice shown at an earlier tick whose window is on the screen is the director's: what
  // would tell it again at the next opening goes.
  if (notice_shown_due_) {
    const QWindow* window = NoticeWindow_Prompt().windowHandle();
    // The handle is null until the native window exists. The member is emptied before the call
    // runs, so a call that comes back here or drops the notices neither runs twice nor destroys
    // the function being executed.
    if (window != nullptr && window->isExposed()) std::exchange(notice_shown_due_, nullptr)();
  }
  // The lock is held only inside TakeForTick, never while a dialog shows.
  const DesktopNotices::Tick tick = notices_.TakeForTick();
  const int language = Language();
  // The notice windows are the process's own, shared with the sheets that show notices.
  if (tick.notice) {
    NoticeWindow_ShowNotice("", Wide_ToUtf8(*tick.notice), false, language);
    // Its call waits for a later tick: a window shown here is on the screen only once the event
    // loop has turned. The window keeps the notices before it, so their calls wait with it.
    if (tick.notice_shown && notice_shown_due_)
      notice_shown_due_ = [before = std::move(notice_shown_due_), call = tick.notice_shown] {
        // The older calls were moved into this function, so the order of showing is kept however
        // many notices pile up.
        before();
        call();
      };
    else if (tick.notice_shown)
      notice_shown_due_ = tick.notice_shown;
  }
  // Independent of the notice above: one tick can show both, and a call to the director has no
  // follow-up function.
  if (tick.call) NoticeWindow_AddCallTD(Wide_ToUtf8(*tick.call), language);
}

// Clears the three places a notice can be in: not yet taken by the timer, shown with its call
// still due, and listed in the notice window. A call left behind would run for a match that is
// already closed.
void DesktopWnd_kkSvr::ForgetMatchNotices() {
  notices_.DropPendingNotice();
  notice_shown_due_ = nullptr;
  NoticeWindow_ForgetNotices();
}

std::string DesktopWnd_kkSvr::AskText(const std::u16string& caption, const std::u16string& prompt,
                                      const std::string& initial) {
  // Before the test script too, so a question moved under the lock fails the tests as well.
  if (!OwnerMutex_MayOpen(typeid(CDlgInputTextValue))) return Desktop_AskTextAnswer(std::nullopt);
  CDlgInputTextValue dialog;
  dialog.Set_Language(Language());
  dialog.Set_Caption(Wide_ToUtf8(caption));
  dialog.Set_Prompt(Wide_ToUtf8(prompt));
  dialog.Set_Value(initial);
  // A test's script replaces only the modal run. The caption, prompt and initial value are set
  // before it, so the script sees the dialog as a user would.
  const bool ok = text_dialog_script ? text_dialog_script(dialog) : RunDialog(dialog, this);
  if (!ok) return Desktop_AskTextAnswer(std::nullopt);
  return Desktop_AskTextAnswer(dialog.Get_Value());
}

void DesktopWnd_kkSvr::OpenIMPTable() {
  // Hiding first also hides this same view if it is already open, so fetching it below fits it to
  // the current client area.
  ShowMainViews(false);
  View_WBF_IMP_Sheet()->Fill();
}

WndA4_PrintCard_LineUp* DesktopWnd_kkSvr::View_PrintCard_LineUp() {
  return dynamic_cast<WndA4_PrintCard_LineUp*>(ViewWnd(SheetId_PrintCardLineUp));
}

WndA4_PrintCard_TableNum2027* DesktopWnd_kkSvr::View_PrintCard_TableNum2027() {
  return dynamic_cast<WndA4_PrintCard_TableNum2027*>(ViewWnd(SheetId_PrintCardTableNum2027));
}

WndA4_TextShow_Screen* DesktopWnd_kkSvr::View_TextShow_Screen() {
  auto* view = dynamic_cast<WndA4_TextShow_Screen*>(ViewWnd(SheetId_TextShowScreen));
  // The page gets a function rather than copied colours, so each call reads the table as it stands
  // at that moment.
  if (view != nullptr) view->SetScreenColours([this](int id) { return screen_colors_.ScreenColor(id); });
  return view;
}

WndA4_Deals_Import* DesktopWnd_kkSvr::View_Deals_Import() {
  auto* view = dynamic_cast<WndA4_Deals_Import*>(ViewWnd(SheetId_DealsImport));
  if (view != nullptr) view->SetMatch(&FieldWnd().Match());
  return view;
}

void DesktopWnd_kkSvr::OpenTableNumCards(const std::string& title, const std::string& subtitle,
                                         const std::string& range_text, int match_type) {
  ShowMainViews(false);
  View_PrintCard_TableNum2027()->ShowCards(title, subtitle, range_text, match_type);
}

void DesktopWnd_kkSvr::OpenLineUpCards(const std::string& first_title, const std::string& second_title,
                                       const std::vector<PageOne_TableLineUo>& pages) {
  ShowMainViews(false);
  View_PrintCard_LineUp()->ShowCards(first_title, second_title, pages);
}

void DesktopWnd_kkSvr::OpenDeals(const std::string& field_name, int section_id, const std::string& section_name) {
  ShowMainViews(false);
  View_Deals_Import()->Open(field_name, section_id, section_name);
}

void DesktopWnd_kkSvr::OpenTextShowScreen() {
  ShowMainViews(false);
  View_TextShow_Screen()->ShowPage();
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
  // AskText reports Cancel as a marker string; here it becomes nullopt, so callers of this
  // interface need not know the marker.
  if (answer == kDesktop_AskTextCancelled) return std::nullopt;
  return answer;
}
