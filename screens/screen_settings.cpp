/*
 * Runs the big-screen settings menu: device management, countdown, picture and text display,
 * colours and colour schemes. The countdown and picture commands share one path: ask for the
 * content and the screens, check and render the picture, build an entry with a job per address,
 * and hand it to the pool under its mutex. Countdown settings live in a ScreenCountdown_Memory
 * owned by the caller, so the next opening starts from the last one. A refused picture ends the
 * command with a message and puts nothing into the pool.
 */
#include "screens/screen_settings.h"

#include <optional>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "screens/screen_colors.h"

ScreenList ScreenSettings_Services::LoadScreens() {
  ScreenList list;
  ScreenList_LoadSave(list, false);
  return list;
}

namespace {

struct ColourItem {
  int menu_id;
  int colour_id;
  const char* text;
};
// Both the menu and the lookup from menu id to colour id read this table, so a new colour needs
// one row here. A colour id must not be 0, which the lookup returns for an id that is no colour
// item.
constexpr ColourItem kColourItems[] = {
    {ScreenMenu_Background, ScreenColor_Background, "背景色...||Background color...||<其它>"},
    {ScreenMenu_TitleColour, ScreenColor_Title, "标题字色...||Title color...||<其它>"},
    {ScreenMenu_GridColour, ScreenColor_Grid, "表格字色...||Table text color...||<其它>"},
    {ScreenMenu_HomeColour, ScreenColor_GridHome, "表格主队字色...||Home team text color...||<其它>"},
    {ScreenMenu_AwayColour, ScreenColor_GridAway, "表格客队字色...||Away team text color...||<其它>"},
};

// Drops the seconds, so 14:35:42 becomes 14:35:00. A value that cannot be split into fields comes
// back unchanged.
TimeValue WholeMinute(TimeValue value) {
  TimeFields f;
  if (!Time_ToFields(value, f)) return value;
  TimeValue out = 0;
  Time_FromFields(out, f.year, f.month, f.day, f.hour, f.minute, 0);
  return out;
}

void ShowMessage(ScreenSettings_Services& services, const std::string& literal) {
  services.ServicesPrompt().ShowMessage(Text_SelectLanguage(literal, services.Language()));
}

// The countdown's background: the picture chosen, drawn at the first screen's size (a small
// screen's at least), or the default one. Nothing, the director told why, when the picture is
// no picture or too wide.
std::optional<ScreenPicture_Ptr> CountdownBackground(ScreenSettings_Services& services, const std::string& picture_path,
                                                     const ScreenList& screens, const std::vector<std::string>& ips) {
  if (picture_path.empty()) return services.DefaultBackground();
  // The size is checked before rendering, so a picture that is too wide is turned away without
  // being drawn.
  const std::optional<Gdi_Size> size = services.ImageSize(picture_path);
  if (!size) {
    ShowMessage(services, kText_NotPicture);
    return std::nullopt;
  }
  if (size->cx > kScreenPicture_MaxWidth) {
    ShowMessage(services, kText_PictureTooWide);
    return std::nullopt;
  }
  int width = kScreenList_MinSize;
  int height = kScreenList_MinSize;
  // The first address decides the size for the whole countdown; the other screens get a background
  // of the same size.
  if (!ips.empty()) ScreenList_GetSize(screens, ips.front(), width, height);
  // Width alone decides, and both dimensions are replaced together, so a narrow but tall screen
  // gets the small height as well.
  if (width <= kScreenCountdown_SmallWidth) {
    width = kScreenCountdown_SmallWidth;
    height = kScreenCountdown_SmallHeight;
  }
  ScreenPicture_Ptr background = services.RenderPicture(picture_path, width, height);
  if (!background) {
    ShowMessage(services, kText_NotPicture);
    return std::nullopt;
  }
  return background;
}

}  // namespace

PopupMenu_Model ScreenSettings_MenuModel(int language) {
  auto text = [language](const char* literal) { return Text_SelectLanguage(literal, language); };
  PopupMenu_Model menu;
  menu.AddItem(ScreenMenu_Manage, text("大屏设备管理...||Manage screens...||<其它>"));
  menu.AddSeparator();
  menu.AddItem(ScreenMenu_Countdown, text("倒计时...||Count down...||<其它>"));
  menu.AddItem(ScreenMenu_Picture, text("显示图片...||Display image...||<其它>"));
  menu.AddItem(ScreenMenu_Text, text("显示文本...||Show text...||<其它>"));
  menu.AddSeparator();
  for (const ColourItem& item : kColourItems) menu.AddItem(item.menu_id, text(item.text));
  menu.AddItem(ScreenMenu_TvScheme, text("使用蓝底白字配色方案||Use the TV color scheme[cn:使用电视配色方案]||<其它>"));
  menu.AddItem(ScreenMenu_ProjectorScheme,
               text("使用白底黑字配色方案||Use the projector color scheme[cn:使用投影仪配色方案]||<其它>"));
  return menu;
}

int ScreenSettings_ColourId(int menu_id) {
  for (const ColourItem& item : kColourItems)
    if (item.menu_id == menu_id) return item.colour_id;
  return 0;
}

void ScreenSettings_Command(int id, ScreenCountdown_Memory& memory, ScreenSettings_Services& services) {
  switch (id) {
    case ScreenMenu_Manage: {
      CDlgScreen_manage dialog(services.LoadScreens());
      dialog.Set_Language(services.Language());
      (void)services.RunManage(dialog);
      return;
    }
    case ScreenMenu_Countdown: ScreenCountdown_FromMenu(memory, services); return;
    case ScreenMenu_Picture: ScreenPicture_FromMenu(services); return;
    case ScreenMenu_Text: services.ShowScreenTextPage(); return;
    case ScreenMenu_TvScheme:
    case ScreenMenu_ProjectorScheme:
      // Both schemes share the question; the flag passed on is true for the TV scheme and false
      // for the projector one.
      if (services.ServicesPrompt().AskOkCancel(Text_SelectLanguage(kText_AskColourScheme, services.Language())))
        services.ApplyScreenColorScheme(id == ScreenMenu_TvScheme);
      return;
    default: break;
  }
  if (const int colour_id = ScreenSettings_ColourId(id); colour_id != 0) {
    // ScreenColor reads when its second argument is false and writes when it is true. The present
    // colour opens the chooser, and cancelling writes nothing.
    if (const std::optional<ColorRef> chosen = services.ServicesPrompt().ChooseColour(services.ScreenColor(colour_id, false, 0)))
      (void)services.ScreenColor(colour_id, true, *chosen);
  }
}

void ScreenSettings_AddPool(ScreenSettings_Services& services, const BigScreen_vx::PoolOne_screen& entry) {
  {
    BigScreen_vx::PoolList_screen& pool = services.Pool();
    // The inner block ends the lock before the second repaint request. The first runs with the
    // mutex held and the second without it, so RepaintStrip has to work in both situations.
    std::lock_guard lock(pool.mu);
    pool.AddPool(entry, nullptr);
    services.RepaintStrip(false);
  }
  services.RepaintStrip(true);
}

ScreenJob_one ScreenCountdown_Show(ScreenCountdown_Memory& memory, ScreenSettings_Services& services,
                                   std::string& title, const std::string& round_text, TimeValue start,
                                   TimeValue end, const std::string& board_text, std::vector<std::string>& ips,
                                   bool* accepted) {
  if (accepted != nullptr) *accepted = false;
  // A reference into the memory, so the values set below stay there even when the dialog is
  // cancelled.
  ScreenJob_one& job = memory.job;
  job.title = title;
  job.round_text = round_text;
  job.board_text = board_text;
  // Cutting the seconds can close a short span: 14:35:10 to 14:35:50 becomes 14:35:00 twice, and
  // the check below then proposes a new one.
  job.start_time = WholeMinute(start);
  job.end_time = WholeMinute(end);
  // A round with no times of its own (or an end not after its start) would open on a span
  // the dialog refuses.
  if (!TimeSpan_IsSet(job.start_time, job.end_time)) TimeSpan_Propose(job.start_time, job.end_time);

  const ScreenList screens = services.LoadScreens();
  CDlgScreen_CountDown dialog(screens);
  dialog.Set_Language(services.Language());
  // The dialog works on its own job; its settings come back through CopySettings after OK.
  dialog.job = job;
  dialog.picture_path = memory.picture_path;
  dialog.ips = ips;
  dialog.choose_colour = [&services](ColorRef initial) { return services.ServicesPrompt().ChooseColour(initial); };
  dialog.image_size = [&services](const std::string& path) { return services.ImageSize(path); };
  if (!services.RunCountdown(dialog)) return job;
  // Reports that the dialog was confirmed, not that anything was published: a picture refused
  // further down leaves it true.
  if (accepted != nullptr) *accepted = true;

  // What the director confirmed stays remembered even when the picture is refused below.
  job.CopySettings(dialog.job);
  memory.picture_path = dialog.picture_path;
  ips = dialog.ips;
  title = job.title;

  // An empty optional means the refusal has already been shown, so the function just returns the
  // settings.
  const std::optional<ScreenPicture_Ptr> background = CountdownBackground(services, memory.picture_path, screens, ips);
  if (!background) return job;

  BigScreen_vx::PoolOne_screen entry;
  entry.SetKey(ips);
  for (const std::string& ip : ips) {
    ScreenJob_one one;
    // Settings are copied first, so the address, countdown flag and picture set afterwards hold
    // whatever CopySettings brings along. Each job gets its own copy of the background.
    one.CopySettings(job);
    one.screen_address = ip;
    one.countdown = true;
    one.picture = ScreenPicture_Copy(*background);
    entry.jobs.push_back(std::move(one));
  }
  ScreenSettings_AddPool(services, entry);
  return job;
}

void ScreenCountdown_FromMenu(ScreenCountdown_Memory& memory, ScreenSettings_Services& services) {
  ScreenJob_one& last = memory.last;
  if (!memory.used) {
    memory.used = true;
    // The first opening takes its title from the current field; later ones keep the title last
    // confirmed.
    memory.title = services.CurrentFieldName();
    TimeSpan_Propose(last.start_time, last.end_time);
    last.round_text.clear();
  } else if (Time_IsLater(Time_Now(), last.start_time)) {
    TimeSpan_Propose(last.start_time, last.end_time);
  }
  // The result is stored after a cancel too, which then keeps the values the dialog opened with,
  // including times cut to the minute or newly proposed.
  last = ScreenCountdown_Show(memory, services, memory.title, last.round_text, last.start_time, last.end_time,
                              last.board_text, memory.ips);
}

void ScreenPicture_FromMenu(ScreenSettings_Services& services) {
  const std::optional<std::string> path = services.ServicesFiles().OpenPath(ScreenPicture_Filter(services.Language()), "", "");
  if (!path) return;
  auto size_of = [&services](const std::string& file) { return services.ImageSize(file); };
  // The file is checked before the screens are asked for, so nobody picks screens for a picture
  // that would be refused. An empty string means accepted.
  if (const std::string refused = ScreenPicture_CheckFile(*path, size_of); !refused.empty()) {
    ShowMessage(services, refused);
    return;
  }
  // The same list feeds the dialog and the size lookup, so both see the same screens.
  const ScreenList screens = services.LoadScreens();
  CDlgScreen_Selected dialog(screens);
  dialog.Set_Language(services.Language());
  dialog.Set_PageCount(1);
  dialog.Set_ClearLock(false);
  if (!services.RunSelection(dialog) || dialog.chosen_ips.empty()) return;
  int width = 0;
  int height = 0;
  ScreenList_GetSize(screens, dialog.chosen_ips.front(), width, height);
  // Too narrow a first screen ends the command here, whereas the countdown switches to its small
  // size instead.
  if (width <= kScreenList_MinSize) {
    ShowMessage(services, kText_ScreenTooNarrow);
    return;
  }
  const ScreenPicture_Ptr picture = services.RenderPicture(*path, width, height);
  // Passing the file check does not guarantee a picture, so the rendering result is tested as
  // well.
  if (!picture) {
    ShowMessage(services, kText_NotPicture);
    return;
  }
  BigScreen_vx::PoolOne_screen entry;
  entry.SetKey(dialog.chosen_ips);
  // The jobs share one picture at the first screen's size, and the clear choice applies to each
  // address.
  for (const std::string& ip : dialog.chosen_ips) entry.AddJob(ip, picture, dialog.clear);
  ScreenSettings_AddPool(services, entry);
}
