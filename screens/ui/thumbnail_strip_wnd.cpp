/*
 * Runs the thumbnail strip's life and its painting, and renders drawings into packed pictures for
 * the screens. Create starts a sender over the strip's pool, encoder and status sink; the first
 * paint starts the timer, whose ticks ask for further repaints. Painting goes through an
 * off-screen buffer, with the model fetching cached pictures through Of. The pool is shared with
 * the sender, so the handlers here take its mutex to read the entry count.
 */
#include "screens/ui/thumbnail_strip_wnd.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

#include "core/text_bilingual.h"
#include "ui_kit/popup_menu_runner.h"

Wnd_Screen_Thumbnail::Wnd_Screen_Thumbnail(std::function<void(const std::string&)> status) {
  sink_.status = std::move(status);
  // Without tracking, Qt reports moves only while a button is held, and the hover mark would not
  // follow the cursor.
  setMouseTracking(true);
}

Wnd_Screen_Thumbnail::~Wnd_Screen_Thumbnail() {
  // The order matters: the sender works on the pool, the encoder and the sink, so it is stopped
  // and destroyed before the pool is emptied. It is null when Create was never called.
  timer_.stop();
  if (sender_) sender_->Stop();
  sender_.reset();
  std::lock_guard lock(model_.pool.mu);
  model_.pool.Clear();
}

namespace {
// UI thread only, like the strips that read it.
ScreenSender_Options& SenderOptions() {
  static ScreenSender_Options options;
  return options;
}
}  // namespace

void Wnd_Screen_Thumbnail::SetSenderOptions(const ScreenSender_Options& options) { SenderOptions() = options; }

void Wnd_Screen_Thumbnail::Create(BridgeWnd_base* parent, int id, bool visible) {
  CreateChild(parent, id, visible);
  // Set before the sender starts, since its thread may ask the sink for the language.
  sink_.language = LanguageIndex();
  sender_ = std::make_unique<ScreenSender>(model_.pool, encoder_, sink_, SenderOptions());
  if (!sender_->Start())
    sink_.ShowStatusRaw(Text_SelectLanguage("屏幕发送未能启动||The screen sender did not start||<其它>", LanguageIndex()));
}

void Wnd_Screen_Thumbnail::SetTableInfo(const std::u16string& headline, const std::array<std::u16string, 8>& names) {
  std::array<std::string, ScreenStrip_model::kInfoTexts> texts;
  // The loop runs to kInfoTexts, which must not exceed the eight names passed in.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Wide_ToUtf8(names[i]);
  model_.ShowTableInfo(Wide_ToUtf8(headline), texts);
  update();
}

std::string Wnd_Screen_Thumbnail::OptionsCaption() {
  return Text_SelectLanguage("-大屏-||Screen display||<其它>", LanguageIndex());
}

void Wnd_Screen_Thumbnail::ShowWindowMenu(int /*source*/) {
  if (settings_menu)
    settings_menu();
  else
    (void)SettingsMenu();
}

const CanvasPicture* Wnd_Screen_Thumbnail::Of(const ScreenPicture_Ptr& picture) {
  if (!picture || !picture->IsValid()) return nullptr;
  // Keyed by the picture's address. The entry also holds a shared pointer, so that address cannot
  // pass to another picture while the entry exists.
  auto it = pictures_.find(picture.get());
  if (it == pictures_.end()) {
    // This QImage only borrows the bytes, and the line length is given because the rows have no
    // padding; the copy stored below owns its pixels.
    QImage image(picture->rgb.data(), picture->width, picture->height, picture->width * kScreenPicture_BytesPerPixel,
                 QImage::Format_RGB888);
    it = pictures_.emplace(picture.get(), std::make_pair(picture, std::make_unique<QtCanvasPicture>("job", image.copy())))
             .first;
  }
  return it->second.second.get();
}

void Wnd_Screen_Thumbnail::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  if (!timer_.isActive()) timer_.start(ScreenStrip_TimerMs, this);
  sink_.language = LanguageIndex();
  // Pictures no job holds any more go.
  std::erase_if(pictures_, [](const auto& item) { return item.second.first.use_count() == 1; });
  // At least one pixel each way, because a painter cannot work on an empty image.
  QImage buffer(std::max(1, client.Width()), std::max(1, client.Height()), QImage::Format_RGB888);
  {
    // The block ends the painter before the buffer is read below.
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QtCanvas canvas(painter);
    model_.Paint(canvas, Gdi_Rect{0, 0, client.Width(), client.Height()}, BridgeWnd_ScreenHeight(), *this,
                 LanguageIndex());
  }
  QtCanvasPicture whole("strip", buffer);
  // With a client from 0 to 800 and the button at 760, the target ends at 760; the buffer is
  // cropped to that width, not squeezed, and 760 to 800 gets the plain background.
  Gdi_Rect target = client;
  // The options button keeps its own face.
  if (QPushButton* button = OptionsButton(); button != nullptr && button->isVisible())
    target.right = std::max(target.left, std::min(target.right, button->x()));
  if (target.right == client.right) {
    dc.StretchPicture(whole, client);
  } else {
    const QImage part = buffer.copy(0, 0, target.Width(), client.Height());
    dc.StretchPicture(QtCanvasPicture("strip", part), target);
    dc.FillRect(Gdi_Rect{target.right, client.top, client.right, client.bottom}, kScreenStrip_HatchBack);
  }
}

void Wnd_Screen_Thumbnail::Tick() {
  if (!model_.pool.RefreshDue()) update();
}

void Wnd_Screen_Thumbnail::timerEvent(QTimerEvent* event) {
  // Timers other than the strip's own belong to the base class.
  if (event->timerId() == timer_.timerId()) Tick();
  else BridgeWnd_base::timerEvent(event);
}

void Wnd_Screen_Thumbnail::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  int count = 0;
  {
    std::lock_guard lock(model_.pool.mu);
    count = static_cast<int>(model_.pool.entries.size());
  }
  const Gdi_Rect client = ClientRect();
  const int hover = ScreenStrip_HitTest({at.x(), at.y()}, client, count);
  // Repainting only on a change spares a full redraw for every move within one thumbnail.
  if (hover != model_.hover) {
    model_.hover = hover;
    update();
  }
  model_.TouchTableInfo();
  BridgeWnd_base::mouseMoveEvent(event);
}

void Wnd_Screen_Thumbnail::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  const QPoint at = event->pos();
  int count = 0;
  {
    // The mutex covers just the count, so the pool stays free for the sender while the menu waits
    // for a choice.
    std::lock_guard lock(model_.pool.mu);
    count = static_cast<int>(model_.pool.entries.size());
  }
  const int index = ScreenStrip_HitTest({at.x(), at.y()}, ClientRect(), count);
  if (index < 0) return;
  PopupMenu_Model menu;
  menu.AddItem(ScreenStrip_ClearId, Text_SelectLanguage("清除||Clear||<其它>", LanguageIndex()));
  if (PopupMenu_Run(menu, this, event->globalPos()) == ScreenStrip_ClearId) model_.ClearEntry(index);
}

ScreenPicture_Ptr ScreenPicture_Render(int width, int height,
                                       const std::function<void(Canvas&, int dpi_x, int dpi_y)>& draw) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB888);
  // A new QImage holds undefined pixels, so whatever `draw` leaves untouched must be made white
  // first.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QtCanvas canvas(painter);
    draw(canvas, image.logicalDpiX(), image.logicalDpiY());
  }
  auto picture = std::make_shared<ScreenPicture>();
  picture->width = image.width();
  picture->height = image.height();
  picture->rgb.resize(static_cast<std::size_t>(picture->width) * picture->height * kScreenPicture_BytesPerPixel);
  // Image lines may end in padding, the picture's rows do not: at 101 pixels and 3 bytes each, row
  // 2 starts at byte 606.
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    std::copy(line, line + picture->width * kScreenPicture_BytesPerPixel,
              picture->rgb.begin() + static_cast<std::ptrdiff_t>(y) * picture->width * kScreenPicture_BytesPerPixel);
  }
  return picture;
}
