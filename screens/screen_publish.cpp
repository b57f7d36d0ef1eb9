/*
 * Turns the pages of a table or A4 window into pictures for the big screens, and builds and runs
 * the menus of those windows. A publish command opens the selection dialog; on OK the plan pairs
 * pages with addresses, each planned job is rendered through a page mapping, and the finished
 * entry goes into the pool. Menu and command functions work in pairs: an id added by one must be
 * handled by the other or by the window's own hook. Pictures are rendered before the pool's mutex
 * is taken, so a slow page does not hold up the sender.
 */
#include "screens/screen_publish.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/typed_number.h"
#include "platform/prompt.h"
#include "screens/screen_texts.h"
#include "ui_kit/model/window_menu_texts.h"

namespace {

std::string L(const char* literal, int language) { return Text_SelectLanguage(literal, language); }

// Must run before RunSelection, since it hands the dialog its page count, its clear lock and the
// choices to start from.
CDlgScreen_Selected& Prepare(CDlgScreen_Selected& dialog, int language, int pages, bool lock,
                             const std::vector<std::string>& ips, bool one_page) {
  dialog.Set_Language(language);
  dialog.Set_PageCount(pages);
  dialog.Set_ClearLock(lock);
  dialog.ips_to_check = ips;
  dialog.one_page_per_screen = one_page;
  return dialog;
}

}  // namespace

std::vector<ScreenPublish_Job> ScreenPublish_Plan(const std::vector<std::string>& addresses, int page_count,
                                                  bool realtime, bool clear, bool one_page,
                                                  const ScreenList& screens) {
  std::vector<ScreenPublish_Job> jobs;
  // Groups as (one_page || realtime), so either forces clearing and otherwise the caller's choice
  // stands. This is the value for page 0; the loop may lower it for later pages.
  bool flag = one_page || realtime ? true : clear;
  for (int page = 0; page < page_count; ++page) {
    std::vector<std::string> targets;
    if (one_page) {
      const std::size_t at = static_cast<std::size_t>(page);
      // Three pages for two addresses give a third job with an empty address, while two pages for
      // three addresses leave the third address without a job.
      targets.push_back(at < addresses.size() ? addresses[at] : std::string());
    } else {
      targets = addresses;
      // With addresses A and B, two pages and clear set, the jobs run page 0 to A and to B with
      // clear, then page 1 to A and to B without it.
      if (page > 0) flag = false;
    }
    for (const std::string& target : targets) {
      ScreenPublish_Job job;
      job.page = page;
      job.address = target;
      ScreenList_GetSize(screens, target, job.width, job.height);
      job.clear = flag;
      jobs.push_back(job);
    }
  }
  return jobs;
}

Canvas_Mapping ScreenPage_Mapping(int width, int height, int dpi_x, int dpi_y) {
  Canvas_Mapping mapping;
  // Ten inches in pixels, 960 at 96 dpi. The window extent below is the same stretch in 0.01 mm,
  // where ten inches are 25400.
  mapping.viewport_extent = {10 * dpi_x, 10 * dpi_y};
  // Pixels that 27.9 cm take on the device: 96 dpi gives 1054.49, cut to 1054.
  const double across = std::trunc(dpi_x * 27.9 / 2.54);
  const double down = std::trunc(dpi_y * 18.7 / 2.54);
  // Zoom in percent. The lower bounds of 1 keep a zero width or a zero resolution from causing a
  // division by zero here or in the extent below.
  const double per_x = std::max(1, width) * 100.0 / std::max(1.0, across);
  const double per_y = std::max(1, height) * 100.0 / std::max(1.0, down);
  // A screen 527 pixels wide at 96 dpi is at 50 percent, so 50800 units share the 960 viewport
  // pixels and the 27900 units of the page come to about 527 pixels. The floor of 1 keeps the
  // extent from reaching zero at an extreme zoom.
  mapping.window_extent = {std::max(1, static_cast<int>(std::trunc(2540000.0 / per_x))),
                           std::max(1, static_cast<int>(std::trunc(2540000.0 / per_y)))};
  return mapping;
}

void ScreenPage_Render(Canvas& dc, ScreenPage_Drawer& drawer, int page, int width, int height, int dpi_x,
                       int dpi_y, ColorRef background) {
  const Canvas_Mapping old = dc.SetMapping(ScreenPage_Mapping(width, height, dpi_x, dpi_y));
  // Jobs count pages from 0, the drawer from 1.
  const Gdi_Rect rect = drawer.PageRect(page + 1, kScreenPage_PictureMode);
  drawer.ApplyPaperColours();
  dc.FillRect(rect, background);
  drawer.DrawPage(dc, rect, Gdi_Rect{}, page + 1, kScreenPage_PictureMode);
  dc.SetMapping(old);
}

TypedAsk ScreenPublish_Services::Asker() {
  // The message callback holds this object's pointer, so the returned TypedAsk must not be used
  // after the services are gone.
  return {[](const std::string&, const std::string&, const std::string&) { return std::optional<std::string>(); },
          [this](const std::string& text) { ServicesPrompt().ShowMessage(text); }};
}

ScreenList ScreenPublish_Services::LoadScreens() {
  ScreenList screens;
  ScreenList_LoadSave(screens, false);
  return screens;
}

void ScreenPublish_ToPool(ScreenPublish_Services& services, ScreenPage_Drawer& drawer,
                          const std::vector<std::string>& addresses, bool realtime, bool clear, bool one_page,
                          ScreenContent_Source* source) {
  const ScreenList screens = services.LoadScreens();
  BigScreen_vx::PoolOne_screen entry;
  entry.SetKey(addresses);
  const ColorRef background = services.ScreenBackground();
  // A picture is made per job, not per page, because sizes may differ between screens: three pages
  // for four addresses are rendered twelve times.
  for (const ScreenPublish_Job& job :
       ScreenPublish_Plan(addresses, drawer.PageCount(), realtime, clear, one_page, screens)) {
    const ScreenPicture_Ptr picture =
        services.RenderPicture(job.width, job.height, [&](Canvas& dc, int dpi_x, int dpi_y) {
          ScreenPage_Render(dc, drawer, job.page, job.width, job.height, dpi_x, dpi_y, background);
        });
    entry.AddJob(job.address, picture, job.clear);
  }
  BigScreen_vx::PoolList_screen& pool = services.Pool();
  // Held to the end of the function, so the strip's repaint is requested before the sender thread
  // can take anything from the new entry.
  std::lock_guard lock(pool.mu);
  pool.AddPool(entry, realtime ? source : nullptr);
  services.RepaintStrip();
}

void BridgeWnd_Grid_PublishToScreens(ScreenPublish_GridWindow& window, ScreenPublish_Services& services,
                                     const std::vector<std::string>& addresses, bool realtime, bool clear,
                                     bool one_page) {
  ScreenPublish_ToPool(services, window, addresses, realtime, clear, one_page, &window);
}

void WndA4pageView_PublishToScreens(ScreenPublish_A4Window& window, ScreenPublish_Services& services,
                                    const std::vector<std::string>& addresses, bool clear, bool one_page) {
  ScreenPublish_ToPool(services, window, addresses, false, clear, one_page, nullptr);
}

PopupMenu_Model WindowMenu_GridModel(ScreenPublish_GridWindow& window, int language) {
  PopupMenu_Model menu;
  menu.AddItem(WindowMenu_Print, L(kText_WindowMenuPrint, language));
  if (window.CanPublishStatic())
    menu.AddItem(WindowMenu_PublishStatic,
                 L(kText_StaticPublishMenu, language));
  if (window.CanPublishRealtime())
    menu.AddItem(WindowMenu_PublishRealtime,
                 L("实时发布到大屏...||Publish live to big screens[cn:实时发布到大屏]...||<其它>", language));
  if (window.CanAdjustRowHeight()) {
    menu.AddSeparator();
    menu.BeginSubmenu(L("调整行高||Row count (Including the header row)[cn:行数(含标题行)]||<其它>", language));
    menu.AddItem(WindowMenu_RowHeightAsk, L("自定义...||Adjust row height[cn:调整行高]...||<其它>", language));
    const int height = window.GetRowHeight();
    // Counts 6 to 25 take the ids 1017 to 1036. Heights are whole units, 1720 for 10 rows and 2457
    // for 7; the last argument is true for the count whose height equals the current one, and for
    // none after a typed height such as 1000.
    for (int n = kWindowMenu_MinRows; n <= kWindowMenu_MaxRows; ++n)
      menu.AddItem(WindowMenu_RowsBase + n, Text_Fill("%1行||%1 rows||<其它>", language, {std::to_string(n)}), true,
                   kWindowMenu_TableHeight / n == height);
    menu.EndSubmenu();
  }
  window.ExtendGridMenu(&menu, 0);
  menu.AddSeparator();
  menu.AddItem(WindowMenu_Close, L(kText_WindowMenuClose, language));
  return menu;
}

void WindowMenu_GridCommand(ScreenPublish_GridWindow& window, ScreenPublish_Services& services, int id) {
  const int language = services.Language();
  // Without this return, 0 would reach the window's own handler at the end of the chain.
  if (id == 0) return;
  if (id == WindowMenu_Print) {
    window.PrintWithDialog();
  } else if (id == WindowMenu_RowHeightAsk) {
    const std::string caption = L("调整行高||Adjust row height[cn:调整行高]||<其它>", language);
    // A height the views cannot keep is refused naming the range, never raised to 500 or
    // forgotten for the default.
    TypedValue_Ask(services.Asker(), TypedRead_IntIn(kWindowMenu_MinRowHeight, kWindowMenu_MaxRowHeight), caption,
                   "500-3000, 0.01mm", std::to_string(window.GetRowHeight()), language, TypedKeeps::OldValue)
        .Either(
            [&](int height) {
              // The height must be stored before AfterRowHeight, which redoes the layout.
              window.SetRowHeight(height);
              window.AfterRowHeight();
            },
            [] {});
  } else if (id >= WindowMenu_RowsBase + kWindowMenu_MinRows && id <= WindowMenu_RowsBase + kWindowMenu_MaxRows) {
    // The id carries the row count: 1021 means 10 rows, hence 1720. The division must stay the
    // same as in the menu, or the current count would no longer be matched there. Results run from
    // 2866 down to 688, inside the range allowed for a typed height.
    window.SetRowHeight(kWindowMenu_TableHeight / (id - WindowMenu_RowsBase));
    window.AfterRowHeight();
  } else if (id == WindowMenu_PublishStatic || id == WindowMenu_PublishRealtime) {
    const bool realtime = id == WindowMenu_PublishRealtime;
    CDlgScreen_Selected dialog(services.LoadScreens());
    // Real time locks the clear choice, in step with the plan, which then clears on the first page
    // whatever the dialog returns.
    Prepare(dialog, language, window.PageCount(), realtime, window.publish_ips, window.publish_one_page);
    // Cancelling keeps the remembered addresses and layout and leaves the views as they are.
    if (!services.RunSelection(dialog)) return;
    window.publish_ips = dialog.chosen_ips;
    window.publish_one_page = dialog.one_page_per_screen;
    BridgeWnd_Grid_PublishToScreens(window, services, dialog.chosen_ips, realtime, dialog.clear,
                                    dialog.one_page_per_screen);
    services.ShowMainViews();
  } else if (id == WindowMenu_Close) {
    services.ShowMainViews();
  } else {
    window.ExtendGridMenu(nullptr, id);
  }
}

PopupMenu_Model WindowMenu_A4Model(ScreenPublish_A4Window& window, int language) {
  PopupMenu_Model menu;
  if (window.OffersPrint()) menu.AddItem(WindowMenu_Print, L(kText_WindowMenuPrint, language));
  if (window.OffersPublish())
    menu.AddItem(WindowMenu_A4Publish,
                 L(kText_StaticPublishMenu, language));
  window.ExtendPageMenu(&menu, 0);
  menu.AddSeparator();
  menu.AddItem(WindowMenu_A4Close, L(kText_WindowMenuClose, language));
  return menu;
}

void WindowMenu_A4Command(ScreenPublish_A4Window& window, ScreenPublish_Services& services, int id) {
  if (id == 0) return;
  if (id == WindowMenu_Print) {
    window.PrintPages(window.PrintCopies());
  } else if (id == WindowMenu_A4Publish) {
    CDlgScreen_Selected dialog(services.LoadScreens());
    // One page per screen starts switched off at each opening, because an A4 window remembers its
    // addresses but not this choice.
    Prepare(dialog, services.Language(), window.PageCount(), false, window.publish_ips, false);
    if (!services.RunSelection(dialog)) return;
    window.publish_ips = dialog.chosen_ips;
    WndA4pageView_PublishToScreens(window, services, dialog.chosen_ips, dialog.clear,
                                   dialog.one_page_per_screen);
    services.ShowMainViews();
  } else if (id == WindowMenu_A4Close) {
    services.ShowMainViews();
  } else {
    window.ExtendPageMenu(nullptr, id);
  }
}
