#include <gtest/gtest.h>

#include <set>

#include "core/text_bilingual.h"
#include "sheets/sheet_classes.h"
#include "screens/screen_publish.h"

namespace {

// Flattens a menu to its ids and puts -1 for a separator, so that order and grouping can be
// compared in one vector.
std::vector<int> Ids(const PopupMenu_Model& menu) {
  std::vector<int> ids;
  for (const PopupMenu_Row& row : menu.Rows()) ids.push_back(row.separator ? -1 : row.id);
  return ids;
}

// Names must be unique in the whole table, control ids just among the rows that have one. The two
// pooled score tables carry 0, which is why 18 names stand against 16 ids.
TEST(SheetClasses, EveryClassOnceWithTheDesktopIds) {
  std::set<std::string> names;
  std::set<int> ids;
  for (const SheetClass_Row& row : SheetClass_Table()) {
    EXPECT_TRUE(names.insert(row.class_name).second) << row.class_name;
    if (row.control_id != 0) {
      EXPECT_TRUE(ids.insert(row.control_id).second) << row.class_name;
    }
  }
  EXPECT_EQ(names.size(), 18u);  // 16 views of the desktop and the two pooled score tables
  EXPECT_EQ(ids, (std::set<int>{15689, 15690, 15693, 15694, 15695, 15696, 15697, 15699, 15700, 15701, 15779,
                                15781, 15783, 15784, 15787, 15793}));
  EXPECT_EQ(SheetClass_Get("WndGrid_WBF_IMP_Sheet").control_id, 15700);
  // An unknown name is no error: the answer is a row with an empty class name, and a caller has to
  // test for that.
  EXPECT_EQ(std::string(SheetClass_Get("WndGrid_Unknown").class_name), "");
}

TEST(SheetClasses, GridDefaultsAndOverrides) {
  // The team list is checked in full; the sheets after it mostly where their values differ from
  // this one.
  const SheetClass_Row teams = SheetClass_Get("WndGrid_TeamList");
  EXPECT_TRUE(teams.landscape);
  EXPECT_FALSE(teams.paper_colours);
  EXPECT_EQ(teams.title_height, 1200);
  EXPECT_EQ(teams.subtitle_height, 800);
  EXPECT_EQ(teams.default_row_height, 1200);
  EXPECT_TRUE(teams.repeat_header);
  EXPECT_TRUE(teams.closing_note);
  EXPECT_TRUE(teams.static_send);
  EXPECT_FALSE(teams.realtime_send);
  EXPECT_TRUE(teams.row_height_adjustable);

  const SheetClass_Row contrast = SheetClass_Get("WndGrid_BoardContrast");
  EXPECT_FALSE(contrast.landscape);
  EXPECT_TRUE(contrast.paper_colours);
  EXPECT_EQ(contrast.title_height, 800);
  EXPECT_EQ(contrast.subtitle_height, 3700);
  EXPECT_FALSE(contrast.static_send);
  EXPECT_TRUE(contrast.class_menu_items);

  const SheetClass_Row stat = SheetClass_Get("WndGrid_ContractStat");
  EXPECT_FALSE(stat.landscape);
  EXPECT_EQ(stat.title_height, 650);
  EXPECT_EQ(stat.default_row_height, 750);

  const SheetClass_Row imp = SheetClass_Get("WndGrid_WBF_IMP_Sheet");
  // A fixed height goes with row_height_adjustable being off. The menu test of the same class
  // depends on it, as no row height submenu may appear there.
  EXPECT_EQ(imp.row_height_rule, SheetRowHeight_Fixed);
  EXPECT_EQ(imp.row_height_fixed, 1500);
  EXPECT_FALSE(imp.row_height_adjustable);
  EXPECT_FALSE(imp.class_menu_items);
  EXPECT_EQ(SheetClass_Get("WndGrid_WBF_VP_Sheet").row_height_rule, SheetRowHeight_FitsPage);
  EXPECT_TRUE(SheetClass_Get("WndGrid_WBF_VP_Sheet").class_menu_items);
  EXPECT_FALSE(SheetClass_Get("WndGrid_MovementSheet").closing_note);
  EXPECT_TRUE(SheetClass_Get("WndGrid_Match_Scores_Realtime").realtime_send);
  EXPECT_FALSE(SheetClass_Get("WndGrid_Match_Scores_Realtime").static_send);
}

// Zero copies does not mean that a page cannot be printed: the deals import page has 0 and is
// printable, while the text screen has 0 and can only be published.
TEST(SheetClasses, A4PagesPrintCopiesAndSending) {
  struct Case {
    const char* name;
    int copies;
    bool printable;
    bool publish;
    bool two_per_row;
  };
  for (const Case& c : {Case{"WndA4_PrintCard_TableNum", 1, true, false, true},
                        Case{"WndA4_PrintCard_TableNum2027", 2, true, false, true},
                        Case{"WndA4_PrintCard_LineUp", 2, true, false, true},
                        Case{"WndA4_TextShow_Screen", 0, false, true, false},
                        Case{"WndA4_Deals_Import", 0, true, false, false}}) {
    const SheetClass_Row row = SheetClass_Get(c.name);
    EXPECT_EQ(row.family, SheetFamily_A4) << c.name;
    EXPECT_EQ(row.print_copies, c.copies) << c.name;
    EXPECT_EQ(row.printable, c.printable) << c.name;
    EXPECT_EQ(row.static_send, c.publish) << c.name;
    EXPECT_EQ(row.two_pages_per_row, c.two_per_row) << c.name;
  }
  EXPECT_FALSE(SheetClass_Get("WndA4_PrintCard_TableNum2027").footer_shown);
  EXPECT_TRUE(SheetClass_Get("WndA4_Deals_Import").header_shown);
  EXPECT_TRUE(SheetClass_Get("WndA4_PrintCard_LineUp").landscape);
}

// The windows as the shared menu sees them, answering from their class rows as the sheet
// windows do.
class RowGrid : public ScreenPublish_GridWindow {
 public:
  // Copies the row of the named class. An unknown name would give a window that answers from the
  // empty row, so a misspelt one shows up as a wrong menu.
  explicit RowGrid(const char* name) : row_(SheetClass_Get(name)) {}
  int PageCount() override { return 1; }
  Gdi_Rect PageRect(int, int) override { return {}; }
  void DrawPage(Canvas&, const Gdi_Rect&, const Gdi_Rect&, int, int) override {}
  bool CanPublishStatic() override { return row_.static_send; }
  bool CanPublishRealtime() override { return row_.realtime_send; }
  bool CanAdjustRowHeight() override { return row_.row_height_adjustable; }
  // The class's own entry is added on request and with unusual state, disabled and checked, so
  // that a test can see both flags arrive unchanged. A null menu is accepted and ignored.
  void ExtendGridMenu(PopupMenu_Model* menu, int) override {
    if (menu != nullptr && own) menu->AddItem(2002, "own", false, true);
  }
  int GetRowHeight() override { return row_.default_row_height; }
  void SetRowHeight(int) override {}
  void AfterRowHeight() override {}
  void PrintWithDialog() override {}
  bool own = false;

 private:
  SheetClass_Row row_;
};

class RowPage : public ScreenPublish_A4Window {
 public:
  // Takes the row itself instead of a name, so a test can hand in an altered copy and try
  // combinations that the table does not hold.
  explicit RowPage(const SheetClass_Row& row) : row_(row) {}
  int PageCount() override { return 1; }
  Gdi_Rect PageRect(int, int) override { return {}; }
  void DrawPage(Canvas&, const Gdi_Rect&, const Gdi_Rect&, int, int) override {}
  bool OffersPrint() override { return row_.printable; }
  bool OffersPublish() override { return row_.static_send; }
  int PrintCopies() override { return row_.print_copies; }
  // Here the own entry is added without a switch, so 2002 is expected in each A4 menu.
  void ExtendPageMenu(PopupMenu_Model* menu, int) override {
    if (menu != nullptr) menu->AddItem(2002, "own");
  }
  void PrintPages(int) override {}

 private:
  SheetClass_Row row_;
};

TEST(SheetMenus, A4MenuFollowsPrintAndPublish) {
  for (const SheetClass_Row& row : SheetClass_Table()) {
    if (row.family != SheetFamily_A4) continue;
    RowPage page(row);
    const std::vector<int> ids = Ids(WindowMenu_A4Model(page, Lang_English));
    // Among the A4 pages the text screen alone publishes and does not print, so 1005 stands where
    // the others have 1001. Own entries follow, then a separator and Close.
    if (std::string(row.class_name) == "WndA4_TextShow_Screen")
      EXPECT_EQ(ids, (std::vector<int>{1005, 2002, -1, 1009}));
    else
      EXPECT_EQ(ids, (std::vector<int>{1001, 2002, -1, 1009})) << row.class_name;
  }
  // Printing and publishing together occur in no A4 row, so a local copy is changed to get both.
  // The menu then has five rows: print, publish, the own entry, the separator and Close, which is
  // why Close is at index 4.
  SheetClass_Row both = SheetClass_Get("WndA4_Deals_Import");
  both.static_send = true;
  RowPage page(both);
  const PopupMenu_Model zh = WindowMenu_A4Model(page, Lang_Chinese);
  EXPECT_EQ(zh.Rows()[0], (PopupMenu_Row{1001, "打印...", true, false, false}));
  EXPECT_EQ(zh.Rows()[1].label, "静态发布到大屏...");
  EXPECT_EQ(zh.Rows()[4].label, "关闭(回到主窗口)");
}

TEST(SheetMenus, GridMenuFollowsTheClassAnswers) {
  // Rows of fixed height: no submenu is built, and only print, static publish, a separator and
  // Close remain.
  RowGrid imp("WndGrid_WBF_IMP_Sheet");
  const PopupMenu_Model imp_menu = WindowMenu_GridModel(imp, Lang_English);
  EXPECT_EQ(Ids(imp_menu), (std::vector<int>{1001, 1105, -1, 1109}));
  EXPECT_EQ(imp_menu.Rows()[1],
            (PopupMenu_Row{1105, "Publish a snapshot to big screens[cn:静态发布到大屏]...", true, false, false}));
  EXPECT_EQ(imp_menu.Rows()[3].label, "Close (Back to the main window)");

  // Adjustable rows: a submenu of the own height and 6 to 25 rows after a separator.
  RowGrid teams("WndGrid_TeamList");
  const std::vector<int> ids = Ids(WindowMenu_GridModel(teams, Lang_English));
  // The count adds up as 1001, 1105, a separator, the submenu head with id 0 and the own height
  // 1010, then twenty row counts, a separator and Close.
  ASSERT_EQ(ids.size(), 27u);
  EXPECT_EQ((std::vector<int>(ids.begin(), ids.begin() + 5)), (std::vector<int>{1001, 1105, -1, 0, 1010}));
  // The id is 1011 plus the number of rows: 6 rows give 1017 and 25 rows give 1036.
  EXPECT_EQ(ids[5], 1017);
  EXPECT_EQ(ids[24], 1036);
  EXPECT_EQ((std::vector<int>(ids.end() - 2, ids.end())), (std::vector<int>{-1, 1109}));

  // A realtime sheet offers 1107 in the place of the snapshot entry 1105. Its own entry comes
  // after the common ones, directly before the last separator and Close, hence third from the end.
  RowGrid live("WndGrid_Match_Scores_Realtime");
  live.own = true;
  const PopupMenu_Model live_menu = WindowMenu_GridModel(live, Lang_English);
  const std::vector<int> live_ids = Ids(live_menu);
  EXPECT_EQ((std::vector<int>(live_ids.begin(), live_ids.begin() + 2)), (std::vector<int>{1001, 1107}));
  EXPECT_EQ(live_ids[live_ids.size() - 3], 2002);
  EXPECT_EQ(*live_menu.Find(2002), (PopupMenu_Row{2002, "own", false, true, false}));
}

}  // namespace
