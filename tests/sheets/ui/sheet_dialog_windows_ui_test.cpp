// Dialogs 315 and 324 driven through their widgets offscreen, and grabbed in both languages
// (build folder "sheet_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "sheets/ui/sheet_dialog_windows.h"
#include "sheet_ui_support.h"

namespace {

template <class T>
T* Find(QWidget& w, int id) {
  // The dialogs name each widget by its control id in decimal; a wrong id or type gives null.
  return w.findChild<T*>(QString::number(id));
}

void Shot(QWidget& w, const std::string& name) {
  QDir().mkpath("sheet_shots");
  w.adjustSize();
  w.show();
  // Showing the dialog queues layout and paint events; they have to run before the grab, or the
  // picture could miss the final layout.
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString("sheet_shots/" + name + ".png")));
}

using Card = CDlgTableCard_setting;
using Pbn = CDlg_ImportPBN_selected;

TEST(SheetDialogWindows, TableCardRangeLimitThroughTheWidgets) {
  EnsureApp();
  struct Case {
    const char* range;
    bool closes;
  };
  // 500 is the last count allowed. 20~1 shows that a falling range is taken, and 1~300,1~300 that
  // repeats count: 600 entries, though 300 tables. The last case would need some 8 GB as a list of
  // ints, so the limit has to hold before the range is spread out.
  for (const Case& c : {Case{"1~500", true}, Case{"20~1", true}, Case{"1~501", false}, Case{"1~300,1~300", false},
                        Case{"1~2000000000", false}}) {
    Card model;
    model.Set_Language(Lang_English);
    model.Set_DigitHeight(1);
    ThinDialog d(model, DialogRows_TableCardSetting());
    d.Open();
    d.show();
    // Digit height 1 shows as the medium button; clicking large is what makes the model return 2
    // after OK.
    EXPECT_TRUE(Find<QRadioButton>(d, Card::kIdMedium)->isChecked());
    Find<QRadioButton>(d, Card::kIdLarge)->click();
    EXPECT_FALSE(Find<QRadioButton>(d, Card::kIdMedium)->isChecked());
    Find<QLineEdit>(d, Card::kIdRange)->setText(c.range);
    Find<QCheckBox>(d, Card::kIdShowDirection)->setChecked(true);
    ScriptedPrompt prompt;
    // Set before OK is clicked: the refusal goes to this script, where a real message box would
    // wait for a user.
    model.SetPrompt(prompt);
    Find<QPushButton>(d, kIdOk)->click();
    if (c.closes) {
      EXPECT_EQ(d.result(), QDialog::Accepted) << c.range;
      EXPECT_TRUE(prompt.asked().empty());
      EXPECT_EQ(model.Get_DigitHeight(), 2);
      EXPECT_TRUE(model.Get_ShowDirection());
    } else {
      // A refusal keeps the dialog open with one message, quoting the typed text, and puts the
      // focus back on the field to correct.
      EXPECT_TRUE(d.isVisible()) << c.range;
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, "Table numbers: \"" + std::string(c.range) +
                                            "\" cannot be taken: it must be a list of at most 500 tables.");
      EXPECT_EQ(d.focusWidget(), Find<QLineEdit>(d, Card::kIdRange)) << c.range;
    }
  }
}

TEST(SheetDialogWindows, ImportPBNThroughTheWidgets) {
  EnsureApp();
  Pbn model;
  model.Set_Language(Lang_English);
  model.Set_BoardNumbers({1, 2, 3, 4, 5, 6, 7, 8});
  model.Set_AskRound(true);
  model.Set_MultiSession(true);
  ImportPBNDialogWindow d(model);
  d.Open();
  d.show();
  auto* list = Find<QTreeWidget>(d, Pbn::kIdList);
  ASSERT_EQ(list->topLevelItemCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
  ScriptedPrompt prompt;
  model.SetPrompt(prompt);
  // The answer must be waiting before the button asks for it. It leaves boards 1 to 5 and 7
  // ticked, so row 5, board 6, is cleared and row 6, board 7, stays.
  prompt.AnswerText("1-5,7");
  Find<QPushButton>(d, Pbn::kIdBoards)->click();
  EXPECT_EQ(list->topLevelItem(5)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(list->topLevelItem(6)->checkState(0), Qt::Checked);
  Find<QPushButton>(d, kIdOk)->click();
  EXPECT_EQ(prompt.asked().back().text, "Please select the round(cn:请选择轮号).");
  EXPECT_EQ(d.focusWidget(), Find<QComboBox>(d, Pbn::kIdRound));
  // Index 2 comes back as round 2, but index 2 of the session box below as session 1, so the two
  // lists are offset differently.
  Find<QComboBox>(d, Pbn::kIdRound)->setCurrentIndex(2);
  auto* session = Find<QComboBox>(d, Pbn::kIdSession);
  EXPECT_FALSE(session->isVisible());
  Find<QCheckBox>(d, Pbn::kIdMultiSession)->click();
  // isVisible also needs the dialog itself to be shown, hence d.show() above.
  EXPECT_TRUE(session->isVisible());
  session->setCurrentIndex(2);
  Find<QPushButton>(d, kIdOk)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(model.Get_BoardNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(model.Get_Round(), 2);
  EXPECT_EQ(model.Get_Session(), 1);
}

TEST(SheetDialogWindows, GrabBothDialogsInBothLanguages) {
  EnsureApp();
  for (int lang : {Lang_Chinese, Lang_English}) {
    const std::string suffix = lang == Lang_Chinese ? "_zh" : "_en";
    {
      Card model;
      model.Set_Language(lang);
      model.Set_Title(lang == Lang_Chinese ? "全国桥牌锦标赛" : "National Championship");
      model.Set_Subtitle("Open");
      model.Set_RangeText("1~20,25");
      model.Set_DigitHeight(1);
      model.Set_ShowDirection(true);
      ThinDialog d(model, DialogRows_TableCardSetting());
      d.Open();
      Shot(d, "table_card_315" + suffix);
    }
    {
      Pbn model;
      model.Set_Language(lang);
      model.Set_BoardNumbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
      model.Set_AskRound(true);
      model.Set_MultiSession(true);
      ImportPBNDialogWindow d(model);
      d.Open();
      Shot(d, "import_pbn_324" + suffix);
      Find<QCheckBox>(d, Pbn::kIdMultiSession)->click();
      // Shot sizes the dialog again, which matters now that the session box has appeared.
      Shot(d, "import_pbn_324_sessions" + suffix);
    }
  }
}

}  // namespace
