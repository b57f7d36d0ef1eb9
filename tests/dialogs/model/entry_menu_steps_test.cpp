/*
 * Runs the import, round rename and serpentine text steps on a small field built in memory, with
 * no window shown. The first two steps take a callback in place of the dialog's display: it calls
 * OnInit, types into the controls and returns whether OnOk gave 0. That result decides whether the
 * step changes the group or session, which the tests then read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "core/match_types.h"
#include "core/text_file.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "platform/prompt.h"

TEST(EntryListImportStep, ShowsTheListReplacesItAndReportsRefusedLines) {
  // The prompt is not passed to any step, yet the dialogs' messages reach its asked() list, so it
  // has to exist before a step runs.
  ScriptedPrompt prompt;
  std::mutex mutex;
  FieldOne_kk field;
  field.Set_MatchType(MatchType_TeamSwiss);
  GroupOne_kk* group = field.AddGroup(1, "A", "", "", "");
  group->SignupList().AddEntry(3)->Set_Name("Old");

  std::string shown, file_name;
  EXPECT_TRUE(EntryList_ImportText(*group, mutex, 0, false, [&](CDlgSignupList_Import& dlg) {
    dlg.OnInit();
    shown = dlg.Control(CDlgSignupList_Import::kIdText).text;
    dlg.Control(CDlgSignupList_Import::kIdText).text = "5,Alpha;Ann,Bob;12.5;3\r\n7,a,b,c,d,e,f\r\n";
    // The answer is scripted before OnOk, which can ask while it runs.
    prompt.Answer(true);
    return dlg.OnOk() == 0;
  }));
  EXPECT_EQ(shown, "3,Old");
  // Append is false here, so entry 3, missing from the new text, is gone.
  EXPECT_EQ(group->SignupList().FindEntry(3), nullptr);
  ASSERT_NE(group->SignupList().FindEntry(5), nullptr);
  // Points are held in hundredths: 12.5 becomes 1250.
  EXPECT_EQ(group->SignupList().FindEntry(5)->Get_CarryOver(), 1250);
  // The sixth field is ignored and named; the line itself is imported.
  ASSERT_NE(group->SignupList().FindEntry(7), nullptr);
  // Counting the number 7 as the first field, d is the fifth and last one kept.
  EXPECT_EQ(group->SignupList().FindEntry(7)->Get_PhoneDigits(), "d");
  ASSERT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::Message);
  EXPECT_EQ(prompt.asked().back().text, "第2行(已导入, 第五个以后的字段被忽略: e,f): 7,a,b,c,d,e,f");

  // Append: the increment goes to every imported carry-over; a cancelled dialog applies nothing.
  EXPECT_TRUE(EntryList_ImportText(*group, mutex, 0, true, [&](CDlgSignupList_Import& dlg) {
    dlg.OnInit();
    dlg.Control(CDlgSignupList_Import::kIdText).text = "5;;2";
    dlg.Control(CDlgSignupList_Import::kIdSide).text = "5";
    prompt.Answer(true);
    return dlg.OnOk() == 0;
  }));
  // The typed 2 and the increment 5 are added to what the entry had: 1250 + 200 + 500 = 1950.
  EXPECT_EQ(group->SignupList().FindEntry(5)->Get_CarryOver(), 1950);
  EXPECT_FALSE(EntryList_ImportText(*group, mutex, 0, true, [](CDlgSignupList_Import&) { return false; }));
  EXPECT_EQ(group->SignupList().FindEntry(5)->Get_CarryOver(), 1950);
}

TEST(RoundRenameStep, TwelveByteRuleKeepsTheOldName) {
  ScriptedPrompt prompt;
  // Name length is counted in the Chinese code page, where six characters take 12 bytes; in UTF-8
  // they would take 18. The setting outlives the test's objects, so the last line puts it back.
  LegacyCodePage_SetChinese(1);
  std::mutex mutex;
  FieldOne_kk field;
  field.Set_MatchType(MatchType_TeamKnockout);
  GroupOne_kk* group = field.AddGroup(1, "A", "", "", "");
  auto owned = std::make_unique<SessionOne_kk>();
  owned->Set_RSnum(RSnum_kk(3, 0));
  SessionOne_kk* session = group->FileSession(std::move(owned));
  session->SetRoundName("R3");

  auto typed = [](const std::string& name) {
    return [name](CDlgModifyRoundName& dlg) {
      dlg.OnInit();
      EXPECT_EQ(dlg.Caption(), " 修改轮名 (第3轮)");
      dlg.Control(CDlgModifyRoundName::kIdName).combo.edit_text = name;
      return dlg.OnOk() == 0;
    };
  };
  EXPECT_TRUE(RoundMenu_RenameRound(*session, 3, mutex, 0, typed("一二三四五六")));
  EXPECT_EQ(session->RoundName(), "一二三四五六");
  // Thirteen ASCII letters are 13 bytes, one over the limit.
  EXPECT_FALSE(RoundMenu_RenameRound(*session, 3, mutex, 0, typed("abcdefghijklm")));
  EXPECT_EQ(prompt.asked().back().text, "轮名不能太长");
  EXPECT_EQ(session->RoundName(), "一二三四五六");
  LegacyCodePage_SetChinese(-1);
}

TEST(SerpentineSource, EliminatedEntriesLeftOutAndTotalsCarried) {
  FieldOne_kk field;
  field.Set_MatchType(MatchType_TeamSwiss);
  GroupOne_kk* group = field.AddGroup(1, "A", "", "", "");
  SignupOne_kk* first = group->SignupList().AddEntry(4);
  first->Set_Name("N");
  first->total = 1000;
  first->Set_CarryOver(250);
  SignupOne_kk* out = group->SignupList().AddEntry(2);
  out->Set_EliminatedRound(3);
  SignupOne_kk* third = group->SignupList().AddEntry(9);
  third->total = 500;
  // Total and carry-over are summed, 1000 + 250 giving 12.5, and a whole 500 prints as 5 without
  // decimals. Entry 9 has no name, so its comma goes too.
  EXPECT_EQ(Serpentine_SourceText({first, out, third}), "4,N;;12.5\r\n9;;5");
}
