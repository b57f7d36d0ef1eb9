// The live feed's table choice as a window in both languages, grabbed into "dialog_shots",
// and driven through its buttons: invert, a number list, OK refused without a table.
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "dialogs/thin_dialog.h"
#include "online/ui/online_commands_window.h"
#include "platform/prompt.h"
#include "tests/dialogs/dialog_shots.h"

namespace {

// ThinDialog's widgets are found by object name, which is the control id in decimal. findChild()
// gives null when no child of type T bears that name, so the list lookups below are followed by
// ASSERT_NE before use.
template <class T>
T* Find(QWidget& w, int id) {
  return w.findChild<T*>(QString::number(id));
}

std::vector<bool> Checked(QTreeWidget& list) {
  std::vector<bool> checks;
  // One value per row in display order, so a test compares the whole list at once; a partially
  // checked row would count as false.
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    checks.push_back(list.topLevelItem(i)->checkState(0) == Qt::Checked);
  return checks;
}

TEST(LiveStartWindow, GrabInBothLanguages) {
  EnsureApp();
  for (int lang : {0, 1}) {
    CDlgBridgeLiveStart m;
    m.Set_Language(lang);
    m.Set_Tables({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {2, 3});
    ThinDialog d(m, DialogRows_BridgeLiveStart());
    d.Open();
    Shot(d, std::string("online_live_start") + (lang == 0 ? "_zh" : "_en"));
  }
}

TEST(ExportWindow, GrabInBothLanguagesAndEnterStaysOpen) {
  EnsureApp();
  for (int lang : {0, 1}) {
    CDlgExportCCBA m;
    m.Set_Language(lang);
    // The line end stands in a second, ordinary literal because a raw string would keep the
    // backslash and the n as two characters.
    m.Set_Text(R"([{"1":1,"2":"北京队","6":"12.5"},{"1":2,"2":"Shanghai","6":"10"}])" "\n");
    ThinDialog d(m, DialogRows_ExportCCBA());
    d.Open();
    Shot(d, std::string("online_wbf_export") + (lang == 0 ? "_zh" : "_en"));
    EXPECT_FALSE(Find<QPushButton>(d, CDlgExportCCBA::kIdCopy)->isVisible());
    // Called directly in place of a key press: the window must stay open after it.
    d.accept();
    EXPECT_TRUE(d.isVisible());
  }
}

TEST(LiveStartWindow, ButtonsSetTheChecksAndOkNeedsATable) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgBridgeLiveStart m;
  m.SetPrompt(prompt);
  m.Set_Language(1);
  // The second list holds the tables checked at opening: {6} out of 1 to 6 checks the last row
  // alone.
  m.Set_Tables({1, 2, 3, 4, 5, 6}, {6});
  ThinDialog d(m, DialogRows_BridgeLiveStart());
  d.Open();
  d.show();
  auto* list = Find<QTreeWidget>(d, CDlgBridgeLiveStart::kIdList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->topLevelItem(2)->text(0).toStdString(), "Table 3");
  EXPECT_EQ(Checked(*list), (std::vector<bool>{false, false, false, false, false, true}));
  Find<QPushButton>(d, CDlgBridgeLiveStart::kIdInvert)->click();
  EXPECT_EQ(Checked(*list), (std::vector<bool>{true, true, true, true, true, false}));
  // Table 9 is not offered, but "9" is a readable list. It replaces the checks instead of adding
  // to them, so all six rows end up cleared.
  prompt.AnswerText("9");
  Find<QPushButton>(d, CDlgBridgeLiveStart::kIdSelectLines)->click();
  EXPECT_EQ(Checked(*list), (std::vector<bool>(6, false)));
  d.accept();
  EXPECT_TRUE(d.isVisible());
  // The number question is recorded in asked() too, so the refusal is the last entry, not the
  // first.
  EXPECT_EQ(prompt.asked().back().text, "Please choose a table.");
  // A range given backwards reads like 1~5, so table 6 stays unchecked.
  prompt.AnswerText("5~1");
  Find<QPushButton>(d, CDlgBridgeLiveStart::kIdSelectLines)->click();
  EXPECT_EQ(Checked(*list), (std::vector<bool>{true, true, true, true, true, false}));
  d.accept();
  EXPECT_FALSE(d.isVisible());
  // Chosen() gives table numbers, not row indexes, which start at 0.
  EXPECT_EQ(m.Chosen(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Lines to choose are no stored value: a list that does not read is refused naming it, the checks
// stay as they were, and the refusal claims no old value kept.
TEST(LiveStartWindow, RefusedLinesKeepTheChecksAndClaimNoOldValue) {
  EnsureApp();
  const struct {
    int language;
    // The English refusal keeps the Chinese label in its "[cn:...]" part, and both texts quote the
    // refused input.
    const char* refusal;
  } cases[] = {
      {Lang_Chinese, "请输入桌号: \"2~x\" 不是数字列表 (如 1~5,7)."},
      {Lang_English, "Input the table number[cn:请输入桌号]: \"2~x\" is not a number list (such as 1~5,7)."},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    CDlgBridgeLiveStart m;
    m.SetPrompt(prompt);
    m.Set_Language(c.language);
    m.Set_Tables({1, 2, 3}, {2});
    ThinDialog d(m, DialogRows_BridgeLiveStart());
    d.Open();
    d.show();
    // Answers are used up in the order they are queued.
    prompt.AnswerText("2~x");
    prompt.AnswerText(std::nullopt);  // asked again with it, cancelled
    Find<QPushButton>(d, CDlgBridgeLiveStart::kIdSelectLines)->click();
    auto* list = Find<QTreeWidget>(d, CDlgBridgeLiveStart::kIdList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Checked(*list), (std::vector<bool>{false, true, false}));
    // The three entries are the question, the refusal at index 1 and the question asked again.
    // ASSERT stops the test here if there are fewer, before index 1 is read.
    ASSERT_EQ(prompt.asked().size(), 3u);
    EXPECT_EQ(prompt.asked()[1].text, c.refusal);
    d.reject();
  }
}

}  // namespace
