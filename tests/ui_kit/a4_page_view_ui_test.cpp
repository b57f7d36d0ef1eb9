#include <gtest/gtest.h>

#include <cstdlib>

#include "ui_kit/a4_page_view.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_test_app.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// An upright page window of four pages, two side by side, each page showing its number.
class CardPages : public Interface_BridgeWnd_A4Page_base {
 public:
  std::vector<int> drawn;
  bool IsLandscape() override { return false; }
  bool UsePaperColours() override { return true; }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect&, int page_no, int mode) override {
    drawn.push_back(page_no);
    const Gdi_Rect body = BodyRect(mode, page, WideBody());
    const Gdi_FontSpec old = dc.SelectFont(Gdi_FontSpec(4000, A4_Face));
    dc.DrawText("第" + std::to_string(page_no) + "桌 Table", body, DrawText_SingleLine | DrawText_Center | DrawText_VCenter);
    dc.SelectFont(old);
  }
  std::u16string PageTitle() override { return u"桌号卡 Table cards"; }
  int PageCount() override { return 4; }
  bool WideBody() override { return true; }
  bool HasHeader() override { return true; }
  bool HasFooter() override { return true; }
  bool LargeHeaderFont() override { return true; }
  bool TwoPagesPerRow() override { return true; }
};

TEST(A4PageViewUi, TwoUprightPagesPerRowPaintAndScroll) {
  EnsureQtApplication();
  BridgeWnd_SetScreenHeight(1080);
  BridgeWnd_DesktopDouble root;
  GiveInstalledAsks(root);  // the test stands in for start-up
  root.resize(1000, 800);
  CardPages view;
  view.CreateChild(&root, 16100);
  view.setGeometry(0, 0, 1000, 300);
  root.show();
  view.UpdateScrollRange();
  EXPECT_GT(view.Scroll().Limit(), 0);  // two rows of pages are taller than the window
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(view.drawn, (std::vector<int>{1, 2}));  // the second row is out of sight
  view.drawn.clear();
  view.OnScrollBar(Scroll_Bottom, 0);
  view.grab();
  EXPECT_EQ(view.drawn, (std::vector<int>{3, 4}));  // scrolled down, the first row is gone
  if (const char* dir = std::getenv("BRIDGE_UI_SHOTS")) {
    shot.save(QString::fromStdString(std::string(dir) + "/a4_two_pages.png"));
  }
  // Left of the pages is the grey around them.
  EXPECT_EQ(shot.pixelColor(5, 290), QColor(128, 128, 128));
  EXPECT_EQ(view.PrintCopies(), 0);
  EXPECT_TRUE(view.MayPrint());
  EXPECT_FALSE(view.MayPublish());
  BridgeWnd_SetScreenHeight(0);
}

}  // namespace
