// A refusal of what a box of free text holds (a name, a title, an address) names the field,
// quotes the text as typed and says what the field takes, in the form a typed box's refusal has;
// a secret (a password, an access code) is refused naming the field and what it takes, never
// quoted. The real dialogs are typed into and their OK pressed, as the window does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "devices/net_setting.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "platform/prompt.h"
#include "tests/support/recorded_violations.h"

namespace {

// The count is of pieces, not bytes or letters: Repeat("组", 10) gives ten characters, which the
// limits below count as 20 letters. With n at 0 or less the loop does not run and the result is
// "".
std::string Repeat(const std::string& piece, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

// 30 Chinese characters: 60 bytes of the code page, three times what a section's name takes.
const std::string kThirtyChinese = "东南西北中发白春夏秋冬梅兰竹菊一二三四五六七八九十甲乙丙丁戊";
// 21 letters holding "-" and "/", quoted whole as typed.
const std::string kDashSlash = "A-1/B-2/C-3/D-4/E-5/F";

// One typed text and the answer expected for it. `what` goes into the failure trace and is not
// compared with anything the dialog says.
struct TextCase {
  const char* what;
  int language;
  std::string typed;
  std::string told;  // empty: accepted
};

// What OK of `dialog` told, after `type` filled its box; "" when it closed.
template <class Dialog, class Type>
std::string PressOk(Dialog& dialog, int language, Type type, int box) {
  // Keeps the messages the dialog would show, so that they can be read back without a window.
  ScriptedPrompt prompt;
  dialog.SetPrompt(prompt);
  dialog.Set_Language(language);
  // The prompt and the language are in place before OnInit, and the text is typed after it,
  // because OnInit can fill boxes itself: the section name box holds a proposed name once it has
  // run. Typing first would risk the text being replaced before OK sees it.
  dialog.OnInit();
  type(dialog);
  // The answer of OnOk has two readings: Closes() is true when the text was taken, otherwise it
  // compares equal to the id of the box the focus goes to.
  const OkAnswer focus = dialog.OnOk();
  if (focus.Closes()) {
    // A dialog that closes must not have shown a message on the way. Without this check "" would
    // hide one, since the caller sees just the returned text.
    EXPECT_TRUE(prompt.asked().empty());
    return "";
  }
  // The box is checked twice, in the answer and in the dialog's own focus, so that the two cannot
  // drift apart.
  EXPECT_EQ(focus, box);
  EXPECT_EQ(dialog.Focus(), box);
  EXPECT_EQ(prompt.asked().size(), 1u);
  // The EXPECT above does not stop the function, so an empty list is still possible here. "?"
  // avoids indexing it and matches no expected text, so the caller's comparison fails as well.
  return prompt.asked().empty() ? "?" : prompt.asked()[0].text;
}

// The limit is met from both sides: ten Chinese characters make exactly 20 letters and are taken,
// thirty make 60 and are refused. kDashSlash has 21 letters, one too many, while "A-1/B-2" passes,
// so length and not the dash or slash is what refuses it.
TEST(FreeTextRefusal, ASectionNameIsQuotedAsTyped) {
  // The lengths below rest on a Chinese character counting as two. The setting outlives the test,
  // so the last line sets it to -1 for the tests that follow.
  LegacyCodePage_SetChinese(1);
  const TextCase cases[] = {
      {"30 Chinese characters", Lang_English, kThirtyChinese,
       "Section name: \"" + kThirtyChinese +
           "\" cannot be taken: it must be a name of 1 to 20 letters (a Chinese character counts as two); the old "
           "value is kept."},
      {"30 Chinese characters", Lang_Chinese, kThirtyChinese,
       "组号: \"" + kThirtyChinese + "\" 不可用, 须为1至20个字符的组号 (一个汉字算两个字符), 原值未改."},
      {"dash and slash", Lang_English, kDashSlash,
       "Section name: \"A-1/B-2/C-3/D-4/E-5/F\" cannot be taken: it must be a name of 1 to 20 letters (a Chinese "
       "character counts as two); the old value is kept."},
      {"dash and slash", Lang_Chinese, kDashSlash,
       "组号: \"A-1/B-2/C-3/D-4/E-5/F\" 不可用, 须为1至20个字符的组号 (一个汉字算两个字符), 原值未改."},
      {"nothing typed", Lang_English, "",
       "Section name: \"\" cannot be taken: it must be a name of 1 to 20 letters (a Chinese character counts as two); "
       "the old value is kept."},
      {"ten Chinese characters", Lang_Chinese, Repeat("组", 10), ""},
      {"dash and slash that fit", Lang_English, "A-1/B-2", ""},
  };
  // A new dialog is built for each row, so no text, focus or old name carries over from the row
  // before.
  for (const TextCase& c : cases) {
    // Rows in two languages share the same `what`, so the trace adds the language to tell them
    // apart.
    SCOPED_TRACE(std::string(c.what) + (c.language == Lang_Chinese ? " (Chinese)" : " (English)"));
    CDlgCreateGroup_InputGroupNum dialog;
    // The name box is an editable combo, so what is typed goes into combo.edit_text. A plain edit
    // box, as in the field name test, takes it in text.
    const std::string told = PressOk(
        dialog, c.language,
        [&](CDlgCreateGroup_InputGroupNum& d) { d.Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.edit_text = c.typed; },
        CDlgCreateGroup_InputGroupNum::kIdName);
    EXPECT_EQ(told, c.told);
    // An accepted name must also come out of the getter unchanged. "Accepted" is read from the
    // expected text, so a wrong refusal fails here and in the comparison above.
    if (c.told.empty()) {
      EXPECT_EQ(dialog.Get_GroupName(), c.typed);
    }
  }
  LegacyCodePage_SetChinese(-1);
}

// Both ends of the 2 to 128 range are passed by the smallest step: "A" is one letter short, and
// "A-1/" with 125 more letters makes 129.
TEST(FreeTextRefusal, AFieldNameIsQuotedAsTyped) {
  LegacyCodePage_SetChinese(1);
  // 65 characters count as 130 letters; 64 would make 128 and still fit.
  const std::string long_name = Repeat("组", 65);
  const TextCase cases[] = {
      {"one letter", Lang_English, "A",
       "Field name: \"A\" cannot be taken: it must be a name of 2 to 128 letters (a Chinese character counts as two); "
       "the old value is kept."},
      {"one letter", Lang_Chinese, "A", "赛段名称: \"A\" 不可用, 须为2至128个字符的名称 (一个汉字算两个字符), 原值未改."},
      {"65 Chinese characters", Lang_Chinese, long_name,
       "赛段名称: \"" + long_name + "\" 不可用, 须为2至128个字符的名称 (一个汉字算两个字符), 原值未改."},
      {"dash and slash", Lang_English, "A-1/" + Repeat("x", 125),
       "Field name: \"A-1/" + Repeat("x", 125) +
           "\" cannot be taken: it must be a name of 2 to 128 letters (a Chinese character counts as two); the old "
           "value is kept."},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.language == Lang_Chinese ? " (Chinese)" : " (English)"));
    CDlgCreateMatchField dialog;
    // This name box is a plain edit, so the text is typed into text and not into a combo.
    const std::string told = PressOk(
        dialog, c.language, [&](CDlgCreateMatchField& d) { d.Control(CDlgCreateMatchField::kIdName).text = c.typed; },
        CDlgCreateMatchField::kIdName);
    EXPECT_EQ(told, c.told);
  }
  LegacyCodePage_SetChinese(-1);
}

// A round name has an upper limit and a player's name a lower one, so the two loops approach the
// rule from opposite ends.
TEST(FreeTextRefusal, ARoundNameAndAPlayerNameAreQuotedAsTyped) {
  LegacyCodePage_SetChinese(1);
  // Seven characters count as 14 letters against a limit of 12; the six of the last row make
  // exactly 12 and pass.
  const std::string seven = Repeat("轮", 7);
  for (const TextCase& c : {TextCase{"seven Chinese characters", Lang_Chinese, seven,
                                     "轮名: \"" + seven + "\" 不可用, 须为最多12个字符的名称 (一个汉字算两个字符), 原值未改."},
                            TextCase{"13 letters", Lang_English, "Semi-final/AB",
                                     "Round name: \"Semi-final/AB\" cannot be taken: it must be a name of at most 12 "
                                     "letters (a Chinese character counts as two); the old value is kept."},
                            TextCase{"six Chinese characters", Lang_Chinese, Repeat("轮", 6), ""}}) {
    SCOPED_TRACE(c.what);
    CDlgModifyRoundName dialog;
    // The old name is set before PressOk runs OnInit. It differs from the typed texts, so the
    // check after the refusal can tell a kept name from an overwritten one.
    dialog.round_name = "R3";
    const std::string told = PressOk(
        dialog, c.language, [&](CDlgModifyRoundName& d) { d.Control(CDlgModifyRoundName::kIdName).combo.edit_text = c.typed; },
        CDlgModifyRoundName::kIdName);
    EXPECT_EQ(told, c.told);
    // A refused name leaves the round's name as it was.
    EXPECT_EQ(dialog.round_name, c.told.empty() ? c.typed : "R3");
  }
  // The rounds are done with the counting of two letters for a Chinese character. The player's
  // name below needs just one character, so its cases do not depend on the setting.
  LegacyCodePage_SetChinese(-1);
  for (const TextCase& c : {TextCase{"nothing typed", Lang_English, "",
                                     "Player's name: \"\" cannot be taken: it must be a name of at least 1 character."},
                            TextCase{"nothing typed", Lang_Chinese, "", "牌手名称: \"\" 不可用, 须为至少1个字符的名称."}}) {
    // This box holds no earlier value to keep, and the expected refusal ends after the rule,
    // without the words on the old value.
    CDlgFindPlayer dialog;
    const std::string told = PressOk(
        dialog, c.language, [&](CDlgFindPlayer& d) { d.Control(CDlgFindPlayer::kIdName).combo.edit_text = c.typed; },
        CDlgFindPlayer::kIdName);
    EXPECT_EQ(told, c.told);
  }
}

// A password or an access code is never quoted: the refusal names the field and its rule.
TEST(FreeTextRefusal, APasswordIsNamedButNeverQuoted) {
  // Settings saved by an earlier run would give the dialog old values. Removing a file that is not
  // there is no error, so the line also works on a first run.
  std::filesystem::remove(NetSetting_FilePath());
  // Each row spoils one of the three boxes and names it in `box`. "中文字" is three characters but
  // nine bytes of UTF-8, so its refusal shows that the code is counted in characters. In "abc;;x"
  // the last password is too short, and "secret;SECRET" is one password twice once case is
  // ignored.
  const struct {
    int language;
    std::string code, accounts, print;
    int box;
    std::string told;
  } settings_cases[] = {  // nothing stored: a refusal keeps no old value
      {Lang_English, "中文字", "abc", "prnt", CDlgTCP_NetSetting::kIdCode,
       "Access code: what was typed cannot be taken: it must be a code of at least 4 characters."},
      {Lang_Chinese, "中文字", "abc", "prnt", CDlgTCP_NetSetting::kIdCode, "接入码: 所填内容不可用, 须为至少4个字符的接入码."},
      {Lang_English, "abcd", "abc;;x", "prnt", CDlgTCP_NetSetting::kIdTD,
       "TD password: what was typed cannot be taken: it must be passwords of at least 3 letters each, apart by ; (a "
       "Chinese character counts as three)."},
      {Lang_Chinese, "abcd", "secret;SECRET", "prnt", CDlgTCP_NetSetting::kIdTD,
       "裁判密码: 所填内容不可用, 须为互不相同的密码 (不分大小写)."},
      {Lang_English, "abcd", "abc;", "prn", CDlgTCP_NetSetting::kIdPrintCode,
       "Code for self print: what was typed cannot be taken: it must be a code of at least 4 characters."},
  };
  for (const auto& c : settings_cases) {
    SCOPED_TRACE(c.told);
    // The dialog is given a pointer to these settings, so they are declared first and are
    // destroyed after it.
    Net_setting_vx settings;
    CDlgTCP_NetSetting dialog(&settings);
    const std::string told = PressOk(
        dialog, c.language,
        [&](CDlgTCP_NetSetting& d) {
          d.Control(CDlgTCP_NetSetting::kIdCode).text = c.code;
          d.Control(CDlgTCP_NetSetting::kIdTD).text = c.accounts;
          d.Control(CDlgTCP_NetSetting::kIdPrintCode).text = c.print;
        },
        c.box);
    EXPECT_EQ(told, c.told);
    // The two secrets that were not refused are looked for too. None of the typed values may be
    // empty, since find("") succeeds at 0, nor be a piece of the message's own words: a code typed
    // as "code" would be found in "Access code".
    for (const std::string& secret : {c.code, c.accounts, c.print}) EXPECT_EQ(told.find(secret), std::string::npos) << secret;
  }
  // "abc" fails on length; "ABCD" is long enough but matches the stored "abcd" once case is
  // ignored. An empty box has nothing to hide, and its message says that it is empty.
  const struct {
    int language;
    std::string password;
    std::string told;
  } add_cases[] = {
      // A director added has no old password: nothing is kept.
      {Lang_English, "abc",
       "Password: what was typed cannot be taken: it must be a password of at least 4 letters (a Chinese character "
       "counts as three)."},
      {Lang_Chinese, "abc", "密码: 所填内容不可用, 须为至少4个字符的密码 (一个汉字算三个字符)."},
      {Lang_English, "ABCD",
       "Password: what was typed cannot be taken: it must be a password no other director has (in any letter case)."},
      {Lang_Chinese, "ABCD", "密码: 所填内容不可用, 须为其他裁判未用的密码 (不分大小写)."},
      {Lang_English, "", "Password: the box is empty: it must be a password of at least 4 letters (a Chinese character "
                         "counts as three)."},
      {Lang_Chinese, "", "密码: 未填写, 须为至少4个字符的密码 (一个汉字算三个字符)."},
  };
  for (const auto& c : add_cases) {
    SCOPED_TRACE(c.told);
    CDlgTCP_AddTD dialog;
    // The one stored account, with "abcd" as its password, is there before the dialog opens. It
    // makes "ABCD" a duplicate, and it is what must remain unchanged after the refusal.
    dialog.Set_Accounts("abcd=Li;");
    const std::string told = PressOk(
        dialog, c.language, [&](CDlgTCP_AddTD& d) { d.Control(CDlgTCP_AddTD::kIdPassword).text = c.password; },
        CDlgTCP_AddTD::kIdPassword);
    EXPECT_EQ(told, c.told);
    // find("") returns 0 and not npos, so the empty row would fail this check although nothing was
    // quoted.
    if (!c.password.empty()) {
      EXPECT_EQ(told.find(c.password), std::string::npos);
    }
    // A refusal must leave the account list as it was, with no half-added director.
    EXPECT_EQ(dialog.Get_Accounts(), "abcd=Li;");
  }
}

// A dialog of the toolkit's own: a text box, a secret box, a plain box typed in, a box only shown.
class NoteDialog : public DialogModel {
 public:
  NoteDialog() {
    // A field name carries its languages in one string, divided by "||". The refusal takes the
    // part for the language in force, here "标题" or "Title".
    DeclareText(kIdTitle, ControlKind::Edit, "标题||Title||<其它>");
    // Declared as a secret, the box is refused with "what was typed" in place of its text.
    DeclareSecret(kIdPassword, ControlKind::Edit, "密码||Password||<其它>");
    // The field name is left empty on purpose; the last test refuses this box to see the missing
    // name reported.
    DeclareText(kIdUnnamed, ControlKind::MultiEdit, "");
    Declare(kIdPlain, ControlKind::Edit);
    Declare(kIdPlainCombo, ControlKind::EditableCombo);
    Declare(kIdPlainLines, ControlKind::MultiEdit);
    Declare(kIdShownLines, ControlKind::MultiEdit);
    // This flag is the one difference from kIdPlainLines, which is also a MultiEdit. It moves the
    // box from those typed in to those only shown.
    Control(kIdShownLines).read_only = true;
    Declare(kIdShown, ControlKind::ReadOnlyEdit);
    Declare(kIdChoice, ControlKind::Combo);
  }
  // The caption appears in the reports as "the dialog Note", and in a refusal it takes the place
  // of a missing field name. The tests therefore call OnInit before refusing anything.
  void OnInit() override { SetCaption("笔记||Note||<其它>"); }
  OkAnswer OnOk() override { return 0; }
  // The kind of a box is part of the type of its id, which lets the compiler tell a text or a
  // secret box from the plain int ids below.
  static constexpr BoxId<Takes::Text> kIdTitle{1001};
  static constexpr BoxId<Takes::Secret> kIdPassword{1002};
  static constexpr BoxId<Takes::Text> kIdUnnamed{1003};
  static constexpr int kIdPlain = 1004, kIdPlainCombo = 1005, kIdPlainLines = 1006, kIdShownLines = 1007,
                       kIdShown = 1008, kIdChoice = 1009;

  using DialogModel::Refuse;
  using DialogModel::StayOpen;
};

// Refuse is called directly, without OnOk, so the wording tested is the toolkit's and not that of
// a particular dialog.
TEST(FreeTextRefusal, TheToolkitComposesTheRefusalOfATextOrASecretBox) {
  RecordedViolations violations;
  ScriptedPrompt prompt;
  NoteDialog dialog;
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  // Full-width brackets and a full-width digit are typed, so a refusal that quoted a normalized
  // text would not match.
  dialog.Control(NoteDialog::kIdTitle).text = "决赛（A组），第１轮";
  dialog.Control(NoteDialog::kIdPassword).text = "hunter2";
  // Refuse gets just the rule; the field name and the quoted text come from the box. It returns
  // the box's id, so a dialog can pass it on as its answer to OK.
  EXPECT_EQ(dialog.Refuse(NoteDialog::kIdTitle, "一个短标题||a short title||<其它>"), NoteDialog::kIdTitle);
  EXPECT_EQ(dialog.Focus(), NoteDialog::kIdTitle);
  EXPECT_EQ(dialog.Refuse(NoteDialog::kIdPassword, "一个长密码||a long password||<其它>"), NoteDialog::kIdPassword);
  EXPECT_EQ(dialog.Focus(), NoteDialog::kIdPassword);
  // The boxes keep their text while the language changes, so the next two refusals show that the
  // wording is put together when the refusal is made.
  dialog.Set_Language(Lang_Chinese);
  (void)dialog.Refuse(NoteDialog::kIdTitle, "一个短标题||a short title||<其它>");
  (void)dialog.Refuse(NoteDialog::kIdPassword, "一个长密码||a long password||<其它>");
  // Stops the test if a message is missing, since the lines below index four of them.
  ASSERT_EQ(prompt.asked().size(), 4u);
  EXPECT_EQ(prompt.asked()[0].text,
            "Title: \"决赛（A组），第１轮\" cannot be taken: it must be a short title; the old value is kept.");
  EXPECT_EQ(prompt.asked()[1].text, "Password: what was typed cannot be taken: it must be a long password; the old value is kept.");
  EXPECT_EQ(prompt.asked()[2].text, "标题: \"决赛（A组），第１轮\" 不可用, 须为一个短标题, 原值未改.");
  EXPECT_EQ(prompt.asked()[3].text, "密码: 所填内容不可用, 须为一个长密码, 原值未改.");
  // A refusal that names its field and follows the form reports nothing.
  EXPECT_TRUE(violations.Taken().empty());
}

// Near the compile-time rule (StayOpen does not take a text or a secret box's BoxId): any box the
// director types in, passed to StayOpen with a message as a plain number, is a fault of the dialog, reported (a test
// fails) while the message still shows; a box only shown, a choice and a box without a field are
// told apart.
TEST(FreeTextRefusal, ABoxTypedInRefusedInTheDialogsWordsIsReported) {
  RecordedViolations violations;
  ScriptedPrompt prompt;
  NoteDialog dialog;
  dialog.SetPrompt(prompt);
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  // The int{...} turns the typed ids into plain numbers. This gives the list one element type and
  // gets past the compile-time rule, so that the check at run time is reached.
  for (const int id : {int{NoteDialog::kIdTitle}, int{NoteDialog::kIdPassword}, NoteDialog::kIdPlain,
                       NoteDialog::kIdPlainCombo, NoteDialog::kIdPlainLines}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(dialog.StayOpen(id, "Too long.||Too long.||<其它>"), id);
    // Each pass expects exactly its own report, so Taken() has to empty the record as it hands it
    // over.
    EXPECT_EQ(violations.Taken(),
              std::vector<std::string>{"refused: the dialog Note refused the text its box " + std::to_string(id) +
                                       " holds with a message of its own, without the field and the text"});
    EXPECT_EQ(prompt.asked().back().text, "Too long.");
  }
  // The same call and the same sort of message, but nothing typed is being refused: a read-only
  // MultiEdit, a ReadOnlyEdit, a Combo and the OK button.
  for (const int id : {NoteDialog::kIdShownLines, NoteDialog::kIdShown, NoteDialog::kIdChoice, kIdOk}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(dialog.StayOpen(id, "Choose one.||Choose one.||<其它>"), id);
    EXPECT_TRUE(violations.Taken().empty());
  }
  // A text box that names no field is reported when refused; the refusal names the dialog.
  dialog.Control(NoteDialog::kIdUnnamed).text = "x";
  (void)dialog.Refuse(NoteDialog::kIdUnnamed, "y||y||<其它>");
  // The report names the control by number, as it has no field name to give. The director still
  // gets a full refusal, opened by the caption "Note".
  EXPECT_EQ(violations.Taken(),
            std::vector<std::string>{"refused: the dialog Note has a control 1003 without a field name for what it refused"});
  EXPECT_EQ(prompt.asked().back().text, "Note: \"x\" cannot be taken: it must be y; the old value is kept.");
}

}  // namespace
