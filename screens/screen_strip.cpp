/*
 * Lays out and paints the row of pool entries, and over it the panel about one table. Slot
 * rectangles follow from index and strip height alone, and painting and hit testing both take them
 * from the same function, so a point hits the slot that was drawn under it. Painting goes from the
 * hatch to the entries, which it reads under the pool's mutex, and then to the panel, which works
 * on its own copy of the texts. The texts have no timer here: they expire when they are next read,
 * and a new table or a mouse move restarts their time.
 */
#include "screens/screen_strip.h"

#include <algorithm>
#include <mutex>

#include "ui_kit/model/color_ops.h"
#include "ui_kit/model/gdi_draw.h"

// Two pixels stay free above and below, and the width is 1.38 times what is left: a strip 104 high
// gives (104 - 4) * 138 / 100 = 138.
int ScreenStrip_SlotWidth(int height) { return (height - 4) * 138 / 100; }

// Slots stand 6 pixels apart after a margin of 2. In a strip 104 high, slot 1 starts at 2 + 144 =
// 146 and ends at 284.
Gdi_Rect ScreenStrip_SlotRect(int index, int height) {
  const int c = ScreenStrip_SlotWidth(height);
  const int left = 2 + index * (c + 6);
  return {left, 2, left + c, height - 2};
}

// The right and bottom edges do not belong to a slot, and the gaps between slots hit nothing: at
// height 104, x = 142 lies between slot 0 (2 to 140) and slot 1 (from 146) and gives -1.
int ScreenStrip_HitTest(Gdi_Point point, const Gdi_Rect& client, int count) {
  if (point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom)
    return -1;
  for (int i = 0; i < count; ++i) {
    const Gdi_Rect slot = ScreenStrip_SlotRect(i, client.Height());
    if (point.x >= slot.left && point.x < slot.right && point.y >= slot.top && point.y < slot.bottom) return i;
  }
  return -1;
}

std::string ScreenStrip_LabelText(const BigScreen_vx::PoolOne_screen& entry) {
  if (entry.jobs.empty()) return {};
  return " x" + std::to_string(entry.jobs.size()) + " " + entry.Label() + (entry.source != nullptr ? " r" : "");
}

void BigScreen_DrawThumbnail(Canvas& dc, const BigScreen_vx::PoolOne_screen& entry, const Gdi_Rect& slot,
                             ScreenStrip_Pictures& pictures, int language) {
  const bool countdown =
      std::any_of(entry.jobs.begin(), entry.jobs.end(), [](const ScreenJob_one& job) { return job.countdown; });
  // One countdown job anywhere in the entry is enough for the preview, which stands for the whole
  // entry and takes its values from the first job.
  if (countdown) {
    const ScreenJob_one& job = entry.jobs.front();
    dc.FillRect(slot, job.background_colour);
    BigScreen_CountdownPreview view;
    view.picture = job.picture ? pictures.Of(job.picture) : nullptr;
    view.title = job.title;
    view.round_text = job.round_text;
    view.board_text = job.board_text;
    view.show_at_top = job.show_at_top;
    view.end_time = job.end_time;
    view.total_seconds = static_cast<int>(Time_Subtract(job.end_time, job.start_time));
    view.title_colour = job.title_colour;
    view.countdown_colour = job.countdown_colour;
    view.overtime_colour = job.overtime_colour;
    view.small_background = job.small_background;
    view.x_percent = job.x_percent;
    view.y_percent = job.y_percent;
    view.height_percent = job.height_percent;
    view.language = language;
    BigScreen_DrawCountdownPreview(dc, slot, view);
  } else if (!entry.jobs.empty() && entry.jobs.back().picture) {
    // A picture that cannot be had as a canvas picture leaves the strip's background in the slot,
    // with the label still drawn on it.
    if (const CanvasPicture* picture = pictures.Of(entry.jobs.back().picture)) dc.StretchPicture(*picture, slot);
  }
  if (entry.jobs.empty()) return;
  // The integer steps round down one after the other: a slot 100 high gives 16, then 12. Each old
  // canvas setting is kept and put back below, since the next slot is drawn on the same canvas.
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec((slot.Height() * 16) / 100 * 80 / 100, kScreenStrip_LabelFace));
  const bool old_opaque = dc.SetOpaqueBackground(true);
  const ColorRef old_back = dc.SetBackgroundColor(kScreenStrip_LabelBack);
  const ColorRef old_text = dc.SetTextColor(kScreenStrip_LabelText);
  dc.DrawText(ScreenStrip_LabelText(entry), slot, DrawText_Right | DrawText_Top | DrawText_SingleLine);
  dc.SetTextColor(old_text);
  dc.SetBackgroundColor(old_back);
  dc.SetOpaqueBackground(old_opaque);
  dc.SelectFont(old_font);
}

// `extent` is the headline's size in the panel's font; one text height is added on each side of
// it. A headline as wide as the client or wider gets the full client width instead of a centred
// box.
ScreenStrip_PanelLayout ScreenStrip_Panel(const Gdi_Rect& client, int screen_height, Gdi_Size extent) {
  ScreenStrip_PanelLayout layout;
  layout.unit = screen_height * 33 / 1000;
  const int u = layout.unit;
  const int width = extent.cx + 2 * extent.cy;
  layout.headline.top = client.top + extent.cy / 8;
  layout.headline.bottom = layout.headline.top + extent.cy * 110 / 100;
  if (width < client.Width()) {
    layout.headline.left = client.left + (client.Width() - width) / 2;
    layout.headline.right = layout.headline.left + width;
  } else {
    layout.headline.left = client.left;
    layout.headline.right = client.right;
  }
  // On a screen 1080 high the unit is 35, so a block is 115 high and 402 wide. In a client 1920
  // wide starting at 0, block 1 runs from 547 to 949, and block 2 is moved by 410 to start at 957,
  // which leaves a gap of 8.
  const int n = 33 * u / 10;
  const int block_width = n * 35 / 10;
  const int top = layout.headline.bottom + 2;
  const int right = client.left + client.Width() / 2 - u / 3;
  layout.block1 = {right - block_width, top, right, top + n};
  layout.block2 = layout.block1.Offset(block_width * 102 / 100, 0);
  return layout;
}

ColorRef ScreenStrip_BlockColour(ColorRef colour) { return Color_Blend(colour, Color_Black, 30); }

void ScreenStrip_model::ShowTableInfo(const std::string& headline, const std::array<std::string, kInfoTexts>& texts) {
  std::lock_guard lock(pool.mu);
  info_.headline = headline;
  info_.texts = texts;
  info_time_ = Time_Now();
}

ScreenStrip_model::TableInfo ScreenStrip_model::TableInfoTexts() {
  std::lock_guard lock(pool.mu);
  // The absolute difference also ends the panel when the clock is set back by more than the limit.
  // Texts set at second 100 still come back at 110 and are emptied at 111.
  if (!info_.headline.empty() && std::llabs(Time_Subtract(Time_Now(), info_time_)) <= kScreenStrip_InfoSeconds)
    return info_;
  info_ = TableInfo{};
  return info_;
}

void ScreenStrip_model::TouchTableInfo() {
  // Only a headline that is still there gets a new time, so a mouse move cannot bring back a panel
  // whose texts were emptied.
  std::lock_guard lock(pool.mu);
  if (!info_.headline.empty()) info_time_ = Time_Now();
}

bool ScreenStrip_model::ClearEntry(int index) {
  std::lock_guard lock(pool.mu);
  if (index < 0 || index >= static_cast<int>(pool.entries.size())) return false;
  auto at = pool.entries.begin() + index;
  // The addresses are queued before the erase, which destroys the entry and makes the iterator
  // invalid. Both steps happen under one lock, so another holder of the mutex never finds the
  // entry gone with its clears not yet queued.
  for (const std::string& address : (*at)->KeyParts()) pool.clear_queue.push_back(address);
  pool.entries.erase(at);
  return true;
}

void ScreenStrip_model::Paint(Canvas& dc, const Gdi_Rect& client, int screen_height, ScreenStrip_Pictures& pictures,
                              int language) {
  int status = GdiPlus_Ok;
  Gdiplus_FillHatchQuad(dc, status, kScreenStrip_WaveHatch, client, kScreenStrip_HatchFore, kScreenStrip_HatchBack);
  // A canvas without the wave pattern shows its background colour alone.
  if (status != GdiPlus_Ok) dc.FillRect(client, kScreenStrip_HatchBack);
  {
    // This scope ends before DrawPanel, because TableInfoTexts locks the same mutex itself.
    std::lock_guard lock(pool.mu);
    for (int i = 0; i < static_cast<int>(pool.entries.size()); ++i) {
      const Gdi_Rect slot = ScreenStrip_SlotRect(i, client.Height());
      // Slots run from left to right, so after the first one that starts beyond the client no
      // later one can show.
      if (slot.left >= client.right) break;
      BigScreen_DrawThumbnail(dc, *pool.entries[static_cast<std::size_t>(i)], slot, pictures, language);
      // Drawn after the thumbnail, which would otherwise cover the frame; with no fill colour the
      // picture stays visible inside it.
      if (i == hover) Gdi_FillRoundRect(dc, Color_None, kScreenStrip_HoverColour, 2, 3, slot);
    }
  }
  DrawPanel(dc, client, screen_height);
}

void ScreenStrip_model::DrawPanel(Canvas& dc, const Gdi_Rect& client, int screen_height) {
  const TableInfo info = TableInfoTexts();
  if (info.headline.empty()) return;
  // The same value as the layout's unit, needed earlier: the font must be selected before the
  // headline is measured, and the layout is built from that measure.
  const int u = screen_height * 33 / 1000;
  const Gdi_FontSpec old_font = dc.SelectFont(Gdi_FontSpec(u, kScreenStrip_LabelFace));
  const bool old_opaque = dc.SetOpaqueBackground(false);
  const ColorRef old_text = dc.TextColor();
  const ScreenStrip_PanelLayout layout = ScreenStrip_Panel(client, screen_height, dc.TextExtent(info.headline));
  Gdi_FillRoundRect(dc, kScreenStrip_HeadlineColour, kScreenStrip_HeadlineColour, 1, 3, layout.headline);
  dc.SetTextColor(Color_White);
  dc.DrawText(info.headline, layout.headline, DrawText_Center | DrawText_VCenter | DrawText_SingleLine);
  // Block 1 takes texts 0 to 3 and block 2 texts 4 to 7. In each group the order is top, bottom,
  // right, left, and a group with four empty texts draws no block.
  for (int b = 0; b < 2; ++b) {
    const std::size_t first = static_cast<std::size_t>(b * 4);
    const Gdi_Rect& block = b == 0 ? layout.block1 : layout.block2;
    bool any = false;
    for (std::size_t t = first; t < first + 4; ++t) any = any || !info.texts[t].empty();
    if (!any) continue;
    dc.FillRect(block, ScreenStrip_BlockColour(b == 0 ? kScreenStrip_Block1 : kScreenStrip_Block2));
    // The two colours change places in the second block: yellow is at top and bottom in block 1,
    // at left and right in block 2.
    const ColorRef ends = b == 0 ? kScreenStrip_Yellow : Color_White;
    const ColorRef sides = b == 0 ? Color_White : kScreenStrip_Yellow;
    const int centre = block.left + block.Width() / 2;
    dc.SetTextColor(ends);
    dc.DrawText(info.texts[first], block, DrawText_Center | DrawText_Top | DrawText_SingleLine);
    dc.DrawText(info.texts[first + 1], block, DrawText_Center | DrawText_Bottom | DrawText_SingleLine);
    dc.SetTextColor(sides);
    // The side texts keep 10 pixels from the middle: with the centre at 748, one starts at 758 and
    // the other ends at 738.
    dc.DrawText(info.texts[first + 2], Gdi_Rect{centre + 10, block.top, block.right, block.bottom},
                DrawText_Left | DrawText_VCenter | DrawText_SingleLine);
    dc.DrawText(info.texts[first + 3], Gdi_Rect{block.left, block.top, centre - 10, block.bottom},
                DrawText_Right | DrawText_VCenter | DrawText_SingleLine);
  }
  dc.SetTextColor(old_text);
  dc.SetOpaqueBackground(old_opaque);
  dc.SelectFont(old_font);
}
