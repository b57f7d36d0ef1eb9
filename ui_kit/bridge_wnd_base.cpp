/*
 * Keeps a window's place in the window tree, its two buttons made on demand and its vertical
 * scrolling. Prompt, file chooser and language are looked up at the root by following parent_wnd_.
 * scroll_ holds the true scroll position; wheel and bar input change it first, and SyncScrollBar
 * then copies it to the visible bar. After a content change, Refresh lays out, then updates the
 * range, then repaints, because the content height depends on the layout and the painting on both.
 */
#include "ui_kit/bridge_wnd_base.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

#include "core/text_bilingual.h"
#include "platform/locale_language.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "platform/qt/cstring_text.h"
#include "ui_kit/qt_canvas.h"
#include "ui_kit/qt_font.h"
#include "ui_kit/ui_kit_texts.h"

namespace {

// Zero or less means no override: BridgeWnd_ScreenHeight then asks the primary screen, and takes
// 768 when there is none.
int g_screen_height = 0;
// Room kept between a button's edge and its caption, and the smallest caption drawn.
constexpr int kButtonTextMargin = 6;
constexpr int kButtonTextMinPixels = 8;

QRect ToQRect(const Gdi_Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The button sizes were made for narrower fonts than the ones here: a caption that would be
// cut off ("Screen display" on the strip) is drawn smaller instead; the button keeps its place.
void FitButtonText(QPushButton* button) {
  // Starting from the shared font, not the button's current one, lets a shrunk caption grow back
  // when its text gets shorter or the button wider.
  QFont font = BridgeWnd_base::ButtonFont();
  const int room = button->width() - 2 * kButtonTextMargin;
  const int needed = QFontMetrics(font).horizontalAdvance(button->text());
  // Scales the font by room over needed width: a 92-pixel button leaves 80, so a caption needing
  // 100 at 15 pixels is set at 12. Fonts sized in points report a pixel size of -1 and are left
  // alone.
  if (room > 0 && needed > room && font.pixelSize() > 0)
    font.setPixelSize(std::max(kButtonTextMinPixels, font.pixelSize() * room / needed));
  if (button->font() != font) button->setFont(font);
}

QPushButton* MakeButton(QWidget* parent, const char* text, int command_id) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::number(command_id));
  button->setGeometry(10, 20, 70, 60);  // (10, 20, 80, 80) until the first layout
  button->setFont(BridgeWnd_base::ButtonFont());
  // Qt keeps a child added to an already visible parent hidden until it is shown.
  button->show();
  return button;
}

}  // namespace

void BridgeWnd_SetScreenHeight(int pixels) { g_screen_height = pixels; }

int BridgeWnd_ScreenHeight() {
  if (g_screen_height > 0) return g_screen_height;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 768;
}

int BridgeWnd_base::Unit() { return BridgeWnd_Unit(BridgeWnd_ScreenHeight()); }

// The font is fixed by the unit at the first call, so BridgeWnd_SetScreenHeight has to run before
// that to affect it.
const QFont& BridgeWnd_base::ButtonFont() {
  static std::optional<QFont> font;
  if (!font) {
    // A negative height: the character height, not the cell.
    font = Font_FromSpec(Gdi_FontSpec(-BridgeWnd_ButtonFontHeight(Unit()), "Microsoft Sans Serif"));
  }
  return *font;
}

BridgeWnd_base::BridgeWnd_base() {
  setAttribute(Qt::WA_OpaquePaintEvent);  // no background brush: the paint covers everything
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::ArrowCursor);
  scroll_bar_ = new QScrollBar(Qt::Vertical, this);
  // Hidden explicitly, because Qt shows a parent's untouched children along with it; the bar then
  // appears only when UpdateScrollRange finds something to scroll.
  scroll_bar_->hide();
  connect(scroll_bar_, &QScrollBar::actionTriggered, this, &BridgeWnd_base::OnScrollAction);
}

// Deleting a button also takes it out of Qt's child list, so the base destructor does not delete
// it twice.
BridgeWnd_base::~BridgeWnd_base() {
  delete close_button_;
  close_button_ = nullptr;
  delete options_button_;
  options_button_ = nullptr;
}

// The parent link is set before the options button is made, since its caption takes the language
// from the root. The button comes through virtual calls, so from a constructor only overrides up
// to that class take part. A root is not shown here; a child needs setVisible because setParent
// hides it.
void BridgeWnd_base::CreateChild(BridgeWnd_base* parent, int id, bool visible) {
  parent_wnd_ = parent;
  window_id_ = id;
  const QString name = QString::number(id);
  setParent(parent);
  setObjectName(name);
  setWindowTitle(name);
  setGeometry(0, 0, 10, 10);
  if (parent != nullptr) setVisible(visible);
  RefreshOptionsButton();
}

BridgeWnd_base* BridgeWnd_base::RootWnd() {
  BridgeWnd_base* wnd = this;
  while (wnd->parent_wnd_ != nullptr) wnd = wnd->parent_wnd_;
  return wnd;
}

namespace {

// How a report names a window: its class and its id.
std::string WindowName(const BridgeWnd_base& wnd) {
  const std::string name = wnd.metaObject()->className();
  return wnd.WindowId() != 0 ? name + " " + std::to_string(wnd.WindowId()) : name;
}

}  // namespace

// Only the root's prompt counts; one set on a child is not consulted. Without one, a per-thread
// refusing prompt is renamed for the asking window, so a reference kept from an earlier call
// reports under the latest window's name.
Prompt& BridgeWnd_base::WindowPrompt() {
  BridgeWnd_base* root = RootWnd();
  if (root->prompt_ != nullptr) return *root->prompt_;
  thread_local RefusingPrompt missing("", "");
  missing = RefusingPrompt(UiKitText_WindowWithoutPrompt, WindowName(*this));
  return missing;
}

FileChooser& BridgeWnd_base::WindowFiles() {
  BridgeWnd_base* root = RootWnd();
  if (root->files_ != nullptr) return *root->files_;
  thread_local RefusingFileChooser missing("", "");
  missing = RefusingFileChooser(UiKitText_WindowWithoutFiles, WindowName(*this));
  return missing;
}

Wnd_Desktop_base_kk* BridgeWnd_base::RootServices() {
  return dynamic_cast<Wnd_Desktop_base_kk*>(RootWnd());
}

const BridgeWnd_base* BridgeWnd_base::RootWnd() const {
  const BridgeWnd_base* wnd = this;
  while (wnd->parent_wnd_ != nullptr) wnd = wnd->parent_wnd_;
  return wnd;
}

const Wnd_Desktop_base_kk* BridgeWnd_base::RootServices() const {
  return dynamic_cast<const Wnd_Desktop_base_kk*>(RootWnd());
}

int BridgeWnd_base::LanguageIndex() {
  // The random generator seeds itself once from the clock on its first draw (core's random
  // seam), so nothing is seeded here and no draw is ever reseeded.
  Wnd_Desktop_base_kk* root = RootServices();
  return root != nullptr ? root->UiLanguage() : Platform_DefaultLanguageIndex();
}

QPushButton* BridgeWnd_base::OptionsButton() {
  // Placement is asked at each call, so one that turns to none makes this return null even if the
  // button exists.
  if (ButtonPlacement() == ButtonPlacement_None) return nullptr;
  if (options_button_ == nullptr) {
    options_button_ = MakeButton(this, OptionsCaption().c_str(), Command_OptionsButton);
    options_button_->setFocusPolicy(Qt::NoFocus);
    connect(options_button_, &QPushButton::clicked, this, [this] { OnOptionsButton(); });
  }
  return options_button_;
}

QPushButton* BridgeWnd_base::CloseButton() {
  if (!HasCloseButton()) return nullptr;
  if (close_button_ == nullptr) {
    close_button_ = MakeButton(this, UiKitText_Close, Command_CloseButton);
    close_button_->setFocusPolicy(Qt::StrongFocus);  // a tab stop
    connect(close_button_, &QPushButton::clicked, this, [this] { OnCloseButton(); });
  }
  return close_button_;
}

void BridgeWnd_base::RefreshOptionsButton() {
  if (QPushButton* button = OptionsButton()) {
    button->setText(Utf8_ToCString(OptionsCaption()));
    FitButtonText(button);
  }
  update();
}

std::string BridgeWnd_base::OptionsCaption() {
  return Text_SelectLanguage(kText_WindowOptionsCaption, LanguageIndex());
}

// isVisibleTo gives the bar's own state even while the whole window is hidden, and sizeHint its
// width before it has been placed. A window 800 wide with a 17-pixel bar has 783 left; narrower
// than the bar, it has 0.
Gdi_Rect BridgeWnd_base::ClientRect() const {
  const int bar = scroll_bar_->isVisibleTo(this) ? scroll_bar_->sizeHint().width() : 0;
  return {0, 0, std::max(0, width() - bar), height()};
}

void BridgeWnd_base::LayoutButtons() {
  const Gdi_Rect client = ClientRect();
  if (scroll_bar_->isVisibleTo(this)) {
    scroll_bar_->setGeometry(client.right, 0, width() - client.right, height());
  }
  const ButtonLayout layout = BridgeWnd_LayoutButtons(client, Unit(), ButtonPlacement(),
                                                      WideOptionsButton(), HasCloseButton());
  if (layout.has_close) {
    if (QPushButton* button = CloseButton()) button->setGeometry(ToQRect(layout.close));
  }
  if (layout.has_options) {
    if (QPushButton* button = OptionsButton()) {
      button->setGeometry(ToQRect(layout.options));
      FitButtonText(button);
    }
  }
}

void BridgeWnd_base::SyncScrollBar() {
  // The range goes first because setValue clamps to it. Steps stay at least 1: a page of 480 steps
  // by 30, one of 10 would otherwise step by 0. setValue does not emit actionTriggered, so this
  // does not come back to OnScrollAction.
  scroll_bar_->setRange(0, scroll_.Limit());
  scroll_bar_->setPageStep(std::max(1, scroll_.page));
  scroll_bar_->setSingleStep(std::max(1, scroll_.page / 16));
  scroll_bar_->setValue(scroll_.position);
}

void BridgeWnd_base::UpdateScrollRange() {
  const bool had_bar = scroll_bar_->isVisibleTo(this);
  scroll_.UpdateRange(ContentHeight(), ClientRect().Height());
  const bool wants_bar = scroll_.Limit() > 0;
  if (wants_bar != had_bar) {
    scroll_bar_->setVisible(wants_bar);
    LayoutButtons();  // the client area changed width
  }
  SyncScrollBar();
}

void BridgeWnd_base::Refresh(bool relayout, bool scroll_range, bool repaint) {
  if (relayout) Relayout();
  if (scroll_range) UpdateScrollRange();
  if (repaint) update();
}

void BridgeWnd_base::OnWheelMessage(int delta) {
  if (scroll_.Wheel(delta, ClientRect().Height())) {
    SyncScrollBar();
    update();
  }
}

void BridgeWnd_base::OnScrollBar(int code, int track_position) {
  // Synced even when nothing moved: the bar may have moved on its own and must be put back to
  // scroll_.position.
  if (scroll_.Bar(code, track_position, ClientRect().Height())) update();
  SyncScrollBar();
}

void BridgeWnd_base::OnScrollAction(int action) {
  int code = Scroll_EndScroll;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = Scroll_LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = Scroll_LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = Scroll_PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = Scroll_PageDown; break;
    case QAbstractSlider::SliderToMinimum: code = Scroll_Top; break;
    case QAbstractSlider::SliderToMaximum: code = Scroll_Bottom; break;
    case QAbstractSlider::SliderMove: code = Scroll_ThumbTrack; break;
    default: break;
  }
  OnScrollBar(code, scroll_bar_->sliderPosition());
  // The bar applies its own step after this signal; it takes ours instead.
  scroll_bar_->setSliderPosition(scroll_.position);
}

// An override has to cover the whole area, because the window is opaque and Qt does not clear it
// first.
void BridgeWnd_base::PaintWindow(Canvas& dc, const Gdi_Rect& client) {
  dc.FillRect(client, Color_WindowGrey);
}

void BridgeWnd_base::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas dc(painter);
  PaintWindow(dc, ClientRect());
}

void BridgeWnd_base::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutButtons();
  update();
}

void BridgeWnd_base::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is on, so focus follows the pointer with no button held, unless a desktop root
  // forbids it.
  if (!hasFocus()) {
    Wnd_Desktop_base_kk* root = RootServices();
    if (root == nullptr || root->MayTakeFocus()) setFocus(Qt::MouseFocusReason);
  }
  QWidget::mouseMoveEvent(event);
  // A move belongs to the window under the mouse only: passed on, the parent would take the
  // focus straight back.
  event->accept();
}

void BridgeWnd_base::wheelEvent(QWheelEvent* event) {
  // A result of 0 means there is no wheel message to act on yet. The event is accepted even then,
  // so that the parent window does not scroll instead.
  const int message = wheel_.Add(event->angleDelta().y());
  if (message != 0) OnWheelMessage(message);
  event->accept();
}

void BridgeWnd_base::contextMenuEvent(QContextMenuEvent* event) {
  ShowWindowMenu(1);
  event->accept();
}
