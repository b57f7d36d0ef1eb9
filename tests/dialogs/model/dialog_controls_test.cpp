#include "dialogs/model/dialog_controls.h"

#include <gtest/gtest.h>

#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "core/owner_mutex.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "platform/prompt.h"
#include "tests/support/as_typed.h"

TEST(EditBoxAppendText, TimePrefixLineBreaksAndLimit) {
  std::string box;
  EditBox_AppendText(box, true, "call", false, "T");
  EXPECT_EQ(box, "(T)\r\ncall");
  EditBox_AppendText(box, false, "next", false);
  EXPECT_EQ(box, "(T)\r\ncall\r\nnext");
  EditBox_AppendText(box, false, "only", true);
  EXPECT_EQ(box, "only");

  // Line breaks count as two characters; a Chinese character as one.
  std::string at_limit = std::string(29998, 'x') + "\r\n";
  EditBox_AppendText(at_limit, false, "a", false);
  EXPECT_EQ(at_limit.size(), 30000u + 3u);
  std::string over = std::string(29999, 'x') + "\r\n";
  EditBox_AppendText(over, false, "a", false);
  EXPECT_EQ(over, "\r\na");
  std::string chinese;
  for (int i = 0; i < 30000; ++i) chinese += "中";
  EditBox_AppendText(chinese, false, "a", false);
  EXPECT_EQ(chinese.substr(chinese.size() - 3), "\r\na");
  EXPECT_GT(chinese.size(), 90000u);
}

TEST(ComboFillers, NumberListTemplatesTwoDigitsAndSelection) {
  ComboModel combo;
  ComboBox_FillFromNumberList(combo, {3, 7, 12}, 7, " 队", false, kNoValue, "");
  ASSERT_EQ(combo.Count(), 3);
  EXPECT_EQ(combo.items[0].text, "3 队");
  EXPECT_EQ(combo.selected, 1);
  ComboBox_FillFromNumberList(combo, {7, 12}, 99, "第%1轮", true, 12, "*");
  EXPECT_EQ(combo.items[0].text, "第07轮");
  EXPECT_EQ(combo.items[1].text, "第12轮*");
  EXPECT_EQ(combo.selected, -1);
  EXPECT_EQ(ComboBox_SelectedCode(combo), -9999);

  ComboBox_FillCodeList(combo, {{5, "five"}, {6, "six"}}, 42);
  EXPECT_EQ(ComboBox_SelectedCode(combo), 5);
  ComboBox_FillCodeList(combo, {{5, "five"}, {6, "six"}}, 6);
  EXPECT_EQ(ComboBox_SelectedCode(combo), 6);

  ComboBox_FillFromRangeText(combo, 3, "1~4,3", "", false, kNoValue, "");
  EXPECT_EQ(combo.Count(), 5);
  ComboBox_FillFromRangeText(combo, kNoValue, "1~3", "", false, kNoValue, "", "(all)");
  ASSERT_EQ(combo.Count(), 4);
  EXPECT_EQ(combo.items[0].data, kNoValue);
  EXPECT_EQ(combo.items[0].text, "(all)");
  EXPECT_EQ(combo.selected, 0);
  ComboBox_FillFromRangeText(combo, 2, "1~3", "", false, kNoValue, "", "(all)");
  EXPECT_EQ(ComboBox_SelectedCode(combo), 2);

  ComboModel sorted;
  sorted.sorted = true;
  ComboBox_FillTextList(sorted, {"C", "A", "B"}, 0);
  EXPECT_EQ(sorted.items[0].text, "A");
  EXPECT_EQ(sorted.Text(false), "C");
}

// The answer reaches its reader as typed: Cancel is none, an empty answer is empty, and a
// full-width one is left to the reader (so a refusal quotes it as typed). Free text keeps its
// full-width forms; a code to confirm a deletion reads them as ASCII, as a number does.
TEST(AskText, CancelEmptyAndFullWidthReachTheReaderAsTyped) {
  ScriptedPrompt prompt;
  prompt.AnswerText(std::nullopt);
  prompt.AnswerText(std::string());
  prompt.AnswerText(std::string("１２"));
  for (int i = 0; i < 3; ++i) prompt.AnswerText(std::string("决赛（A组），第１轮"));
  prompt.AnswerText(std::string("７１９４０"));
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt), "q", ""), std::nullopt);
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt), "q", ""), "");
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt), "q", ""), "１２");
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(prompt), "q", ""), "决赛（A组），第１轮");
  EXPECT_EQ(TypedValue_Ask(Prompt_Asker(prompt), TypedRead_FreeText(), "q", "", "", 0, TypedKeeps::OldValue), "决赛（A组），第１轮");
  EXPECT_EQ(TypedValue_Ask(Prompt_Asker(prompt), TypedRead_FreeText(), "q", "", "", 1, TypedKeeps::OldValue), "决赛（A组），第１轮");
  EXPECT_EQ(TypedValue_Ask(Prompt_Asker(prompt), TypedRead_Code(), "q", "", "", 1, TypedKeeps::OldValue), "71940");
}

TEST(CDlgInputTextValue, CaptionValueAndOk) {
  CDlgInputTextValue dlg;
  dlg.Set_Caption("标题");
  dlg.Set_Prompt("prompt");
  dlg.Set_Value("v");
  dlg.OnInit();
  EXPECT_EQ(dlg.Caption(), " 标题");
  EXPECT_EQ(dlg.Control(1014).text, "v");
  EXPECT_EQ(dlg.Control(1).text, "确 定");
  dlg.Control(1014).text = "new";
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.Get_Value(), "new");
}

// The question stands above the box, not only in the title bar; a hint follows it.
TEST(CDlgInputTextValue, TheQuestionStandsAboveTheBox) {
  struct Case {
    const char* caption;
    const char* prompt;
    const char* shown;
  };
  for (const Case& c : {Case{"Please enter the number[cn:请输入部分显示的列数]", "0-100",
                             "Please enter the number[cn:请输入部分显示的列数]\n0-100"},
                        Case{"请输入个数", "2-32", "请输入个数\n2-32"},
                        Case{"Start table", "", "Start table"},
                        Case{"起始桌号", "起始桌号", "起始桌号"},
                        Case{"", "Input the line number", "Input the line number"}}) {
    CDlgInputTextValue dlg;
    dlg.Set_Caption(c.caption);
    dlg.Set_Prompt(c.prompt);
    dlg.OnInit();
    EXPECT_EQ(dlg.Control(1040).text, c.shown) << c.caption;
    EXPECT_EQ(dlg.Caption(), std::string(" ") + c.caption);
  }
}

namespace {
TimeValue g_now = 1000000;
TimeValue FakeNow() { return g_now; }
}  // namespace

TEST(CDlgPrompt, LockCountsDownAndDefaultTitle) {
  Time_SetNowFunction(&FakeNow);
  CDlgPrompt& dlg = CDlgPrompt_Instance();
  EXPECT_EQ(&dlg, &CDlgPrompt_Instance());
  dlg.ShowNotice("", "notice", true, 0);
  EXPECT_EQ(dlg.Caption(), " 信息提示");
  EXPECT_EQ(dlg.Control(1027).text, "notice");
  EXPECT_FALSE(dlg.Control(2).enabled);
  EXPECT_EQ(dlg.Control(2).text, "关闭");  // set after the first tick, as the notice does
  for (int s = 1; s <= 9; ++s) {
    g_now += 1;
    dlg.TimerTick();
    EXPECT_EQ(dlg.Control(2).text, "关闭" + std::to_string(10 - s));
    EXPECT_FALSE(dlg.Control(2).enabled);
  }
  g_now += 1;
  dlg.TimerTick();
  EXPECT_EQ(dlg.Control(2).text, "关 闭");
  EXPECT_TRUE(dlg.Control(2).enabled);

  dlg.ShowNotice("T", "other", false, 1);
  EXPECT_EQ(dlg.Caption(), " T");
  EXPECT_EQ(dlg.Control(1027).text, "other");
  EXPECT_TRUE(dlg.Control(2).enabled);
  EXPECT_EQ(dlg.Control(2).text, "Close");
  dlg.Hide();
  Time_SetNowFunction(nullptr);
}

TEST(CDDlgPromptCallTD, KeepsAddingTimedTexts) {
  CDDlg_Prompt_CallTD& dlg = CDDlg_Prompt_CallTD_Instance();
  dlg.AddCallText("table 3", 1, "T1");
  dlg.AddCallText("table 4", 1, "T2");
  EXPECT_EQ(dlg.Control(1027).text, "(T1)\r\ntable 3\r\n(T2)\r\ntable 4");
  EXPECT_TRUE(dlg.visible);
  EXPECT_EQ(dlg.Control(2).text, "Close");
  EXPECT_EQ(dlg.Caption(), " Director calls");
  dlg.FollowLanguage(Lang_Chinese);
  EXPECT_EQ(dlg.Caption(), " 招请裁判");
  EXPECT_EQ(dlg.Control(2).text, "关闭");
  EXPECT_EQ(dlg.Control(1027).text, "(T1)\r\ntable 3\r\n(T2)\r\ntable 4");  // the calls stay
}

// The director changes the language in the logon settings while a locked notice counts down:
// caption and countdown go on in the new language, the notice and the lock stay.
TEST(CDlgPrompt, FollowsALanguageChangeWhileOpen) {
  Time_SetNowFunction(&FakeNow);
  CDlgPrompt& dlg = CDlgPrompt_Instance();
  dlg.Control(1027).text.clear();
  dlg.ShowNotice("", "第3桌呼叫裁判", true, Lang_Chinese);
  g_now += 3;
  dlg.TimerTick();
  EXPECT_EQ(dlg.Control(2).text, "关闭7");
  dlg.FollowLanguage(Lang_English);
  EXPECT_EQ(dlg.Caption(), " Notes");
  EXPECT_EQ(dlg.Control(2).text, "Close 7");
  EXPECT_FALSE(dlg.Control(2).enabled);
  EXPECT_EQ(dlg.Control(1027).text, "第3桌呼叫裁判");
  g_now += 7;
  dlg.TimerTick();
  EXPECT_EQ(dlg.Control(2).text, "Close");
  EXPECT_TRUE(dlg.Control(2).enabled);
  dlg.FollowLanguage(Lang_Chinese);
  EXPECT_EQ(dlg.Caption(), " 信息提示");
  EXPECT_EQ(dlg.Control(2).text, "关 闭");
  dlg.Hide();
  Time_SetNowFunction(nullptr);
}

namespace {

std::vector<std::string> reported;
void Record(const BilingualText& message) { reported.push_back(Text_SelectLanguage(message, Lang_English)); }

}  // namespace

// A dialog run without its window's prompt is a fault of the code that runs it: reported (the
// tests fail on it, the director sees it as a notice), the question answered Cancel, nothing
// asked of the program's prompt.
TEST(DialogModel, AskingWithoutTheWindowsPromptIsReported) {
  ScriptedPrompt program;
  program.Answer(true);  // the program's prompt would agree
  reported.clear();
  const OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler(&Record);
  CDlgSignupNumReplace replace;
  replace.Set_Language(Lang_English);
  replace.rows = {{7, "7.A"}};
  replace.caption_text = "Replace entry numbers";
  replace.OnInit();
  replace.Control(CDlgSignupNumReplace::kIdText).typed.Set("7>27");
  const OkAnswer failed = replace.OnOk();
  OwnerMutex_SetViolationHandler(previous);
  EXPECT_EQ(failed, CDlgSignupNumReplace::kIdText);  // the caution question, answered Cancel
  EXPECT_TRUE(program.asked().empty());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0],
            "refused: the dialog Replace entry numbers asked for AskOkCancel(\"Please be cautious, do you want to "
            "replace it?\?(cn:请谨慎, 要替换么?)\") without its window's prompt");
}
