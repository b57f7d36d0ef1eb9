/*
 * Drives the table card dialog and the board selection dialog without a window. Values go in
 * through setters, OnInit copies them into the controls, a test changes controls or sends
 * commands, and OnOk checks and stores the result for the getters. OnOk answers 0 on success,
 * otherwise the id of the control to return to. A ScriptedPrompt supplies typed answers and
 * records each question and message, so the wording is checked as well.
 */
#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "sheets/sheet_dialogs.h"

namespace {

using Card = CDlgTableCard_setting;
using Pbn = CDlg_ImportPBN_selected;

// The language and values are set before OnInit, since that is where captions and controls are
// filled. Digit height 2 ticks the large button and 0 the small one.
TEST(TableCardDialog, OpensWithTheValues) {
  Card d;
  d.Set_Language(Lang_English);
  d.Set_Title("Open");
  d.Set_Subtitle("Day 1");
  d.Set_RangeText("1~20,25");
  d.Set_DigitHeight(2);
  d.Set_HideFooter(true);
  d.Set_ShowTeamName(true);
  d.OnInit();
  EXPECT_EQ(d.Caption(), " Table card setting[cn:桌卡设置]");
  EXPECT_EQ(d.Control(Card::kIdRangeLabel).text, "Table numbers");
  EXPECT_EQ(d.Control(Card::kIdLarge).text, "Big");
  EXPECT_EQ(d.Control(Card::kIdTitle).text, "Open");
  EXPECT_EQ(TypedBoxText_Peek::Text(d.Control(Card::kIdRange)), "1~20,25");
  EXPECT_TRUE(d.Control(Card::kIdLarge).checked);
  EXPECT_FALSE(d.Control(Card::kIdSmall).checked);
  EXPECT_TRUE(d.Control(Card::kIdHideFooter).checked);
  EXPECT_FALSE(d.Control(Card::kIdHideFrame).checked);
  // Sending the command of one size button must also untick the other; OnOk then reads the height
  // from the buttons.
  d.OnCommand(Card::kIdSmall);
  EXPECT_TRUE(d.Control(Card::kIdSmall).checked);
  EXPECT_FALSE(d.Control(Card::kIdLarge).checked);
  // Ticked directly, without a command: OnOk takes the switches from the controls themselves.
  d.Control(Card::kIdLandscape).checked = true;
  ScriptedPrompt prompt;
  d.SetPrompt(prompt);
  EXPECT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_DigitHeight(), 0);
  EXPECT_TRUE(d.Get_Landscape());
  EXPECT_TRUE(d.Get_ShowTeamName());
}

// The limit counts tables as listed, in either direction: "500~1" is 500 and passes, "501~1" is
// 501 and does not. Repeats count again, so "1~300,1~300" makes 600 although it names only 300
// different tables. An empty range is allowed.
TEST(TableCardDialog, AtMost500Tables) {
  struct Case {
    const char* range;
    bool accepted;
  };
  for (const Case& c : {Case{"1~500", true}, Case{"20~1", true}, Case{"500~1", true}, Case{"", true},
                        Case{"1~501", false}, Case{"501~1", false}, Case{"1~300,1~300", false},
                        Case{"1~2000000000", false}}) {
    Card d;
    d.Set_Language(Lang_English);
    d.OnInit();
    d.Control(Card::kIdRange).typed.Set(c.range);
    d.Control(Card::kIdHideFrame).checked = true;
    ScriptedPrompt prompt;
    d.SetPrompt(prompt);
    const OkAnswer focus = d.OnOk();
    // No range was set before, so the old value that a refusal keeps is the empty one.
    EXPECT_EQ(d.Get_RangeText(), c.accepted ? c.range : "");  // refused, the old range is kept
    if (c.accepted) {
      EXPECT_EQ(focus, 0) << c.range;
      EXPECT_TRUE(prompt.asked().empty()) << c.range;
      EXPECT_TRUE(d.Get_HideFrame());
    } else {
      EXPECT_EQ(focus, Card::kIdRange) << c.range;
      ASSERT_EQ(prompt.asked().size(), 1u) << c.range;
      EXPECT_EQ(prompt.asked()[0].text, "Table numbers: \"" + std::string(c.range) +
                                            "\" cannot be taken: it must be a list of at most 500 tables.");  // none was stored
      EXPECT_FALSE(d.Get_HideFrame());  // the switches are read only on success
    }
  }
}

// Opens the dialog in English and ready for use: all setters run before OnInit, which builds the
// rows, the combos and their visibility from them.
Pbn OpenPbn(std::vector<int> boards, bool ask_round, bool multi) {
  Pbn d;
  d.Set_Language(Lang_English);
  d.Set_BoardNumbers(boards);
  d.Set_AskRound(ask_round);
  d.Set_MultiSession(multi);
  d.OnInit();
  return d;
}

// With no change by the user every offered board comes back. Round and session are neither shown
// nor asked for, and both answer 0.
TEST(ImportPBNDialog, AllRowsCheckedAndReturned) {
  Pbn d = OpenPbn({1, 2, 3, 4, 5, 6, 7, 8}, false, false);
  EXPECT_EQ(d.Caption(), " Please select the boards[cn:请选择牌号]");
  EXPECT_EQ(d.Control(Pbn::kIdList).text, " Board numbers[cn:牌号]");
  EXPECT_EQ(d.Control(Pbn::kIdList).checks, std::vector<bool>(8, true));
  EXPECT_FALSE(d.Control(Pbn::kIdRound).visible);
  EXPECT_FALSE(d.Control(Pbn::kIdMultiSession).visible);
  EXPECT_FALSE(d.Control(Pbn::kIdSession).visible);
  ScriptedPrompt prompt;
  EXPECT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_BoardNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(d.Get_Round(), 0);
  EXPECT_EQ(d.Get_Session(), 0);
}

TEST(ImportPBNDialog, TypedListInvertAndNone) {
  Pbn d = OpenPbn({1, 2, 3, 4, 5, 6, 7, 8}, false, false);
  ScriptedPrompt prompt;
  d.SetPrompt(prompt);
  // The list is typed with "-" although the hint shows "~"; both forms are read. It replaces the
  // ticks instead of adding to them, so boards 6 and 8, ticked at the start, go off.
  prompt.AnswerText("1-5,7");
  d.OnCommand(Pbn::kIdBoards);
  ASSERT_EQ(prompt.asked().size(), 1u);
  // What it takes is said once, with its example.
  EXPECT_EQ(prompt.asked()[0].text, "Input the board number[cn:请输入牌号]\r\nTakes a number list (such as 1~5,7)");
  EXPECT_EQ(d.Control(Pbn::kIdList).checks,
            (std::vector<bool>{true, true, true, true, true, false, true, false}));
  d.OnCommand(Pbn::kIdInvert);
  EXPECT_EQ(d.Control(Pbn::kIdList).checks,
            (std::vector<bool>{false, false, false, false, false, true, false, true}));
  prompt.AnswerText(std::nullopt);  // Cancel changes nothing
  d.OnCommand(Pbn::kIdBoards);
  EXPECT_EQ(d.Control(Pbn::kIdList).checks[5], true);
  EXPECT_EQ(d.OnOk(), 0);
  // After the inversion rows 6 and 8 are ticked, and OnOk returns the board numbers of the ticked
  // rows, not their indexes.
  EXPECT_EQ(d.Get_BoardNumbers(), (std::vector<int>{6, 8}));

  d.OnCommand(Pbn::kIdInvert);
  // The ticks are cleared by hand, one entry per row. Refusing an empty choice also empties the
  // stored list: the 6 and 8 of the earlier OnOk are gone, so a caller must look at the answer of
  // OnOk first.
  d.Control(Pbn::kIdList).checks.assign(8, false);
  EXPECT_EQ(d.OnOk(), Pbn::kIdList);
  EXPECT_EQ(prompt.asked().back().text, "Please select at least one(cn:请选择至少一个).");
  EXPECT_TRUE(d.Get_BoardNumbers().empty());
}

// The boards typed to tick are no stored value: a list that does not read is refused naming it,
// the ticks stay, and the refusal claims no old value kept.
TEST(ImportPBNDialog, RefusedBoardListKeepsTheTicksAndClaimsNoOldValue) {
  const struct {
    int language;
    const char* refusal;
  } cases[] = {
      {Lang_Chinese, "请输入牌号: \"1-x\" 不是数字列表 (如 1~5,7)."},
      {Lang_English, "Input the board number[cn:请输入牌号]: \"1-x\" is not a number list (such as 1~5,7)."},
  };
  for (const auto& c : cases) {
    Pbn d = OpenPbn({1, 2, 3, 4}, false, false);
    // Changed after OnInit: the question and the refusal are worded in the language set at the
    // time of the command.
    d.Set_Language(c.language);
    ScriptedPrompt prompt;
    d.SetPrompt(prompt);
    prompt.AnswerText("1-x");
    prompt.AnswerText(std::nullopt);  // asked again with it, cancelled
    d.OnCommand(Pbn::kIdBoards);
    // Three entries: the question, the refusal and the question again. Cancelling the second
    // question ends the loop with all four boards still ticked.
    ASSERT_EQ(prompt.asked().size(), 3u) << c.language;
    EXPECT_EQ(prompt.asked()[1].text, c.refusal);
    EXPECT_EQ(d.Control(Pbn::kIdList).checks, std::vector<bool>(4, true));
  }
}

TEST(ImportPBNDialog, RoundAndSession) {
  Pbn d = OpenPbn({1, 2}, true, true);
  EXPECT_TRUE(d.Control(Pbn::kIdRound).visible);
  EXPECT_TRUE(d.Control(Pbn::kIdMultiSession).visible);
  EXPECT_FALSE(d.Control(Pbn::kIdSession).visible);
  const ComboModel& rounds = d.Control(Pbn::kIdRound).combo;
  // One placeholder and 36 rounds, so the index of an entry equals its round number. The
  // placeholder carries -9999 as its data, and OnOk refuses while no round is chosen.
  ASSERT_EQ(rounds.Count(), 37);
  EXPECT_EQ(rounds.items[0].text, " Select...");
  EXPECT_EQ(rounds.items[0].data, -9999);
  EXPECT_EQ(rounds.items[36].text, "Round 36");
  EXPECT_EQ(d.Control(Pbn::kIdSession).combo.items[8].text, "Session 8");

  ScriptedPrompt prompt;
  d.SetPrompt(prompt);
  EXPECT_EQ(d.OnOk(), Pbn::kIdRound);
  EXPECT_EQ(prompt.asked().back().text, "Please select the round(cn:请选择轮号).");

  d.Control(Pbn::kIdRound).combo.selected = 3;
  d.Control(Pbn::kIdMultiSession).checked = true;
  // The box is ticked by hand above, so the command is sent to let the dialog react and show the
  // session combo. From then on OnOk demands a session too, after the round.
  d.OnCommand(Pbn::kIdMultiSession);
  EXPECT_TRUE(d.Control(Pbn::kIdSession).visible);
  EXPECT_EQ(d.OnOk(), Pbn::kIdSession);
  EXPECT_EQ(prompt.asked().back().text, "Please select the session(cn:请选择节号).");
  d.Control(Pbn::kIdSession).combo.selected = 2;
  EXPECT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Get_Round(), 3);
  // Sessions count from zero in the result: entry 8 reads "Session 8", and choosing entry 2 stores
  // 1.
  EXPECT_EQ(d.Get_Session(), 1);

  d.Control(Pbn::kIdMultiSession).checked = false;
  d.OnCommand(Pbn::kIdMultiSession);
  EXPECT_EQ(d.OnOk(), 0);
  // With the box off the answer is 0 again, whatever was chosen in the combo before.
  EXPECT_EQ(d.Get_Session(), 0);

  Pbn single = OpenPbn({1}, true, false);
  EXPECT_FALSE(single.Control(Pbn::kIdMultiSession).visible);
  Pbn zh = OpenPbn({1}, true, true);
  zh.SetPrompt(prompt);
  zh.Set_Language(Lang_Chinese);
  // OpenPbn has already run OnInit in English. Running it again after the language change rebuilds
  // the combo texts in Chinese.
  zh.OnInit();
  EXPECT_EQ(zh.Control(Pbn::kIdRound).combo.items[1].text, "第1轮");
}

}  // namespace
