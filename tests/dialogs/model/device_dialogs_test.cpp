// The device settings and add-referee dialogs, and the recorder-number map with its
// auto-fill, driven through their control ids.
#include "tests/dialogs/model/typed_box_peek.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "devices/net_setting.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/dialog_controls.h"
#include "model/recorder_map.h"
#include "platform/prompt.h"

namespace {

using Dlg = CDlgTCP_NetSetting;

// Base of the settings-dialog tests. GoogleTest builds a new fixture for each test, so every test
// gets an untouched settings object and, through SetUp, a disk without the settings file. The file
// is the state that could leak from one test to the next, since the dialogs load it in OnInit and
// write it on an accepted OK.
class NetSettingDialog : public ::testing::Test {
 protected:
  // Removing a file that does not exist is no error for std::filesystem::remove, so this also
  // holds on a first run. Nothing cleans up after the last test; the next SetUp does.
  void SetUp() override { std::filesystem::remove(NetSetting_FilePath()); }
  // Stands in for typing into the three text boxes. Call it after OnInit, which fills the same
  // controls from the stored settings and would overwrite the text.
  void Fill(Dlg& dlg, const std::string& code, const std::string& accounts, const std::string& print) {
    dlg.Control(Dlg::kIdCode).text = code;
    dlg.Control(Dlg::kIdTD).text = accounts;
    dlg.Control(Dlg::kIdPrintCode).text = print;
  }
  // The dialogs are built on a pointer to this object, so it has to outlive them; as a fixture
  // member it does.
  Net_setting_vx settings;
};

TEST_F(NetSettingDialog, OpeningLoadsTheFileAndFillsTheControls) {
  // The values go into a separate object and reach the dialog only through the file. The fixture's
  // settings stay unset, so a dialog that skipped loading would show none of them.
  Net_setting_vx saved;
  saved.Set_AccessCode("wifi1");
  saved.Set_TDAccounts("td1=Li");
  saved.Set_SelfPrintCode("print");
  saved.Set_PrintDeals(false);
  saved.Set_CallTD(true);
  (void)saved.Save();  // read back below
  Dlg dlg(&settings);
  dlg.Set_Language(1);
  dlg.OnInit();
  EXPECT_EQ(dlg.Caption(), " Start TCP...[cn:开启TCP]");
  EXPECT_EQ(dlg.Control(Dlg::kIdCode).text, "wifi1");
  EXPECT_EQ(dlg.Control(Dlg::kIdTD).text, "td1=Li");
  EXPECT_EQ(dlg.Control(Dlg::kIdPrintCode).text, "print");
  EXPECT_FALSE(dlg.Control(Dlg::kIdPrintDeals).checked);
  EXPECT_TRUE(dlg.Control(Dlg::kIdCallTD).checked);
  EXPECT_FALSE(dlg.Control(Dlg::kIdSound).checked);
  EXPECT_EQ(dlg.Control(Dlg::kIdPort).text, "TCP port: 9975(cn:TCP端口)");
  // No language is set on this second dialog, which pins Chinese as the default.
  Dlg chinese(&settings);
  chinese.OnInit();
  EXPECT_EQ(chinese.Control(Dlg::kIdPort).text, "TCP端口: 9975");
  EXPECT_EQ(chinese.Control(Dlg::kIdSound).text, "播放出牌叫牌声音(4平板)");
}

// Each refused row breaks the rule of one box and leaves the other two valid, so the message and
// the returned id can only come from that box. The last row is the accepted one.
TEST_F(NetSettingDialog, OkRefusesShortCodesBadAccountsAndDuplicatesInOrder) {
  // Nothing stored yet: a refusal keeps no old value.
  const std::string kCodeTakes = "a code of at least 4 characters.";
  // The rows trace this count: "ab" is two letters and refused, while "ab中" counts 2 + 3 = 5 and
  // passes. The name after = is no part of the password, and a trailing ; as in "abc;" adds no
  // empty password to refuse.
  const std::string kPasswordsTake =
      "passwords of at least 3 letters each, apart by ; (a Chinese character counts as three).";
  const struct {
    std::string code, accounts, print;
    std::string message;  // empty: accepted
    // The id OnOk answers with: the refused box, or 0 when the dialog may close.
    int focus;
  } cases[] = {
      {"中文字", "abc", "prnt", "Access code: what was typed cannot be taken: it must be " + kCodeTakes, Dlg::kIdCode},
      {"中文字好", "abc;;x", "prnt", "TD password: what was typed cannot be taken: it must be " + kPasswordsTake, Dlg::kIdTD},
      {"abcd", "ab", "prnt", "TD password: what was typed cannot be taken: it must be " + kPasswordsTake, Dlg::kIdTD},
      {"abcd", "abc;ABC", "prnt",
       "TD password: what was typed cannot be taken: it must be passwords that differ from each other (in any letter "
       "case).",
       Dlg::kIdTD},
      {"abcd", "abc;", "prn", "Code for self print: what was typed cannot be taken: it must be " + kCodeTakes,
       Dlg::kIdPrintCode},
      {"中文字好", "abc=Li;ab中", "打印代码", "", 0},
  };
  // The prompt and dialog are new for each row, but the settings object and the file are shared.
  // The accepted row must therefore stay last: once it has stored values, later refusals would
  // also say that the old value is kept.
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    Dlg dlg(&settings);
    dlg.SetPrompt(prompt);
    dlg.Set_Language(1);
    dlg.OnInit();
    // The access code is measured in characters, not bytes: "中文字" has three and is refused
    // although it takes more than four bytes, and "中文字好" with four passes.
    Fill(dlg, c.code, c.accounts, c.print);
    EXPECT_EQ(dlg.OnOk(), c.focus) << c.code << " " << c.accounts;
    if (c.message.empty()) {
      EXPECT_TRUE(prompt.asked().empty());
    } else {
      // An ASSERT rather than an EXPECT, because the next line indexes the list and must not run
      // when nothing was shown.
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text, c.message);
    }
  }
  // These are the values of the last row, so an accepted OK updates the caller's object.
  EXPECT_EQ(settings.Get_AccessCode(), "中文字好");
  EXPECT_EQ(settings.Get_TDAccounts(), "abc=Li;ab中");
  // Loading into a fresh object shows that OK also wrote the file, which the checks on the
  // caller's object could not tell.
  Net_setting_vx back;
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.Get_SelfPrintCode(), "打印代码");
  EXPECT_EQ(back.Get_TDAccounts(), "abc=Li;ab中");
}

// A code refused says the old one is kept only where one was stored: an access code never set
// keeps nothing; one set before stays, and is said to.
TEST_F(NetSettingDialog, ARefusedCodeSaysItIsKeptOnlyWhereOneWasStored) {
  // Two stored states in two languages: the ending about the old value has to follow the stored
  // code, not the language.
  const struct {
    const char* stored;
    int language;
    const char* message;
  } cases[] = {
      {"", Lang_English, "Access code: the box is empty: it must be a code of at least 4 characters."},
      {"", Lang_Chinese, "接入码: 未填写, 须为至少4个字符的接入码."},
      {"wifi1", Lang_English, "Access code: the box is empty: it must be a code of at least 4 characters; the old value is kept."},
      {"wifi1", Lang_Chinese, "接入码: 未填写, 须为至少4个字符的接入码, 原值未改."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // SetUp runs once per test, not once per row, so each row clears the file itself before saving
    // its own stored code.
    std::filesystem::remove(NetSetting_FilePath());
    Net_setting_vx stored;
    stored.Set_AccessCode(c.stored);
    (void)stored.Save();
    ScriptedPrompt prompt;
    // The object just saved is also the one the dialog works on, so file and memory agree on
    // whether an old code exists.
    Dlg dlg(&stored);
    dlg.SetPrompt(prompt);
    dlg.Set_Language(c.language);
    dlg.OnInit();
    dlg.Control(Dlg::kIdCode).text = "";
    // Five characters satisfy the self-print code's minimum of four, so that box gives no cause
    // for refusal and the emptied access code is what OK stops at.
    dlg.Control(Dlg::kIdPrintCode).text = "print";
    EXPECT_EQ(dlg.OnOk(), Dlg::kIdCode);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.message);
  }
}

TEST_F(NetSettingDialog, TheAddButtonAppendsAnAccountThatTheAddDialogAccepts) {
  ScriptedPrompt prompt;
  Dlg dlg(&settings);
  dlg.SetPrompt(prompt);
  dlg.Set_Language(1);
  dlg.OnInit();
  // Typed into the box only, never saved. The refusal of "ABCD" below thus shows that the add
  // dialog compares with the box's current text. The trailing ; must not be doubled when the new
  // account is appended.
  dlg.Control(Dlg::kIdTD).text = "abcd=Li;";
  // Tried in order: "abc" is too short, "ABCD" differs from the existing "abcd" only in case, and
  // "wxyz" is accepted.
  std::vector<std::string> tries = {"abc", "ABCD", "wxyz"};
  int shown = 0;
  // Takes the place of showing the add dialog. Its result tells the settings dialog whether an
  // account was accepted, and the hook must call OnInit itself before filling the controls.
  dlg.run_add_td = [&](CDlgTCP_AddTD& add) {
    ++shown;
    EXPECT_EQ(add.Get_Language(), 1);
    add.OnInit();
    EXPECT_EQ(add.Caption(), " Add TD[cn:添加裁判]");
    add.Control(CDlgTCP_AddTD::kIdName).text = "Wu";
    for (const auto& password : tries) {
      add.Control(CDlgTCP_AddTD::kIdPassword).text = password;
      // The same dialog object is used for every try, as when a director corrects the password in
      // an open window; a refusal must leave it fit for another OK.
      if (add.OnOk() == 0) return true;
    }
    return false;
  };
  dlg.OnCommand(Dlg::kIdAddTD);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dlg.Control(Dlg::kIdTD).text, "abcd=Li;wxyz=Wu");
  // Only the settings dialog was given this prompt, so finding the add dialog's two refusals here
  // shows that the prompt is passed on. The third, accepted try adds no message.
  ASSERT_EQ(prompt.asked().size(), 2u);
  EXPECT_EQ(prompt.asked()[0].text,
            "Password: what was typed cannot be taken: it must be a password of at least 4 letters (a Chinese character "
            "counts as three).");
  EXPECT_EQ(prompt.asked()[1].text,
            "Password: what was typed cannot be taken: it must be a password no other director has (in any letter "
            "case).");
  EXPECT_EQ(settings.Get_TDAccounts(), "");  // nothing saved before the settings' OK

  tries = {"nope"};
  // A hook answering false must leave the accounts box exactly as it was.
  dlg.run_add_td = [&](CDlgTCP_AddTD&) { return false; };  // cancelled
  dlg.OnCommand(Dlg::kIdAddTD);
  EXPECT_EQ(dlg.Control(Dlg::kIdTD).text, "abcd=Li;wxyz=Wu");
}

// A password under four characters is refused in the dialog's language, never quoted; a director
// added has no old password, so nothing is said to be kept.
TEST(AddTDDialog, AShortPasswordIsRefusedInTheLanguage) {
  // The first pair spells out its type so that the element type of the braced list can be deduced;
  // the second is then converted to it.
  for (const auto& [language, told] :
       {std::pair<int, std::string>{Lang_Chinese, "密码: 所填内容不可用, 须为至少4个字符的密码 (一个汉字算三个字符)."},
        {Lang_English, "Password: what was typed cannot be taken: it must be a password of at least 4 letters (a Chinese "
                       "character counts as three)."}}) {
    ScriptedPrompt prompt;
    CDlgTCP_AddTD add;
    add.SetPrompt(prompt);
    add.Set_Language(language);
    add.OnInit();
    add.Control(CDlgTCP_AddTD::kIdPassword).text = "abc";
    add.Control(CDlgTCP_AddTD::kIdName).text = "Wu";
    EXPECT_EQ(add.OnOk(), CDlgTCP_AddTD::kIdPassword);
    // The id answered by OnOk and the dialog's own focus are checked separately, since both have
    // to point at the refused box.
    EXPECT_EQ(add.Focus(), CDlgTCP_AddTD::kIdPassword);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, told);
    EXPECT_EQ(add.Get_Accounts(), "");
  }
}

// The properties are set before OnInit because it decides from them which buttons are visible and
// what the map box holds. The map then goes from the box through the auto-fill dialog and back,
// and reaches Get_MapText only at OK.
TEST(RecorderMapDialog, FourPadModeShowsItsOwnButtonsAndAutoFillReplacesTheText) {
  CDlg_RecoderNumMap dlg;
  dlg.Set_Language(0);
  dlg.Set_FourPad(true);
  dlg.Set_MatchType(MatchType_TeamSwiss);
  dlg.Set_StartTable(5);
  dlg.Set_TableCount(3);
  dlg.Set_MapText("1=1");
  dlg.OnInit();
  EXPECT_EQ(dlg.Caption(), " Wifi录分器映射表");
  EXPECT_FALSE(dlg.Control(CDlg_RecoderNumMap::kIdAutoFill).visible);
  EXPECT_TRUE(dlg.Control(CDlg_RecoderNumMap::kIdAutoFill4).visible);
  EXPECT_TRUE(dlg.Control(CDlg_RecoderNumMap::kIdShowHCP).visible);
  // A typed box offers no accessor for its raw text, so the test reads it through the peek helper.
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(CDlg_RecoderNumMap::kIdMap)), "1=1");
  // Runs in place of the auto-fill window. The mode and start table must already have been handed
  // over when it is called; the table count is checked after OnInit, as the row selected in the
  // combo.
  dlg.run_auto_fill = [](CDlg_RecoderNumMap_AutoFill& fill) {
    EXPECT_TRUE(fill.Get_FourPad());
    EXPECT_EQ(fill.Get_StartTable(), 5);
    fill.OnInit();
    EXPECT_EQ(fill.Control(CDlg_RecoderNumMap_AutoFill::kIdStartLabel).text, "起始桌号: 5");
    EXPECT_EQ(ComboBox_SelectedCode(fill.Control(CDlg_RecoderNumMap_AutoFill::kIdCount).combo), 3);
    return fill.OnOk() == 0;
  };
  dlg.OnCommand(CDlg_RecoderNumMap::kIdAutoFill4);
  RecorderNumberMap map;
  // The text is parsed back and its entries counted, so the check does not depend on spacing or
  // line breaks: 3 tables x 2 rooms x 4 seats = 24. The earlier "1=1" is replaced, not added to.
  RecorderNumberMap_FromText(map, TypedBoxText_Peek::Text(dlg.Control(CDlg_RecoderNumMap::kIdMap)));
  EXPECT_EQ(map.size(), 24u);
  dlg.Control(CDlg_RecoderNumMap::kIdShowHCP).checked = true;
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_TRUE(dlg.Get_ShowHCP());
  EXPECT_EQ(dlg.Get_MapText(), TypedBoxText_Peek::Text(dlg.Control(CDlg_RecoderNumMap::kIdMap)));

  // With nothing set, four-pad mode is off and the visibility of the three controls is the reverse
  // of the above.
  CDlg_RecoderNumMap single;
  single.OnInit();
  EXPECT_TRUE(single.Control(CDlg_RecoderNumMap::kIdAutoFill).visible);
  EXPECT_FALSE(single.Control(CDlg_RecoderNumMap::kIdAutoFill4).visible);
  EXPECT_FALSE(single.Control(CDlg_RecoderNumMap::kIdShowHCP).visible);
}

// Two tables, two rooms or two seats typed on one recorder are refused at OK in the dialog's
// language, naming the field, quoting the line that gives the recorder again and naming the first; the dialog stays open with the map box in focus
// and the section's map as it was. A map without repeats is taken in the program's form.
TEST(RecorderMapDialog, OkRefusesARecorderGivenTwiceNamingBothLines) {
  // The repeats cover two lines, one line and two seats. When both uses stand on one line there is
  // no earlier line to name, so the message asks for the recorder "only once" instead. A minus
  // sign marks the closed room of a table.
  const struct {
    int language;
    const char* typed;
    const char* told;
  } cases[] = {
      {Lang_English, "1=101\r\n2=101",
       "Recorder Number Mapping Table[cn:录分器编号映射表]: \"2=101\" cannot be taken: it must be a line without recorder 101 "
       "(\"1=101\" already has it): one recorder serves one table, room or seat; the old value is kept."},
      {Lang_Chinese, "1=101\r\n2=101",
       "Wifi录分器映射表: \"2=101\" 不可用, 须为不再用录分器101的行 (\"1=101\" 已用它): "
       "一个录分器只能对应一张桌的一个房间或座位, 原值未改."},
      {Lang_English, "1=101;-1=101",
       "Recorder Number Mapping Table[cn:录分器编号映射表]: \"1=101;-1=101\" cannot be taken: it must be a line with recorder 101 "
       "only once: one recorder serves one table, room or seat; the old value is kept."},
      {Lang_Chinese, "5=21,22,23,24\r\n6=25,26,27,21",
       "Wifi录分器映射表: \"6=25,26,27,21\" 不可用, 须为不再用录分器21的行 (\"5=21,22,23,24\" 已用它): "
       "一个录分器只能对应一张桌的一个房间或座位, 原值未改."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedPrompt prompt;
    CDlg_RecoderNumMap dlg;
    dlg.SetPrompt(prompt);
    dlg.Set_Language(c.language);
    // A stored map is needed for the messages to end with the old value being kept, and it lets
    // the last check of the loop show that a refused OK changes nothing.
    dlg.Set_MapText("1=1");
    dlg.OnInit();
    dlg.Control(CDlg_RecoderNumMap::kIdMap).typed.Set(c.typed);
    EXPECT_EQ(dlg.OnOk(), CDlg_RecoderNumMap::kIdMap);
    EXPECT_EQ(dlg.Focus(), CDlg_RecoderNumMap::kIdMap);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, c.told);
    EXPECT_EQ(dlg.Get_MapText(), "1=1");
  }
  ScriptedPrompt prompt;
  CDlg_RecoderNumMap dlg;
  dlg.SetPrompt(prompt);
  dlg.OnInit();
  // The input is untidy on purpose: table 2 before table 1, spaces around =, and full-width
  // digits. The stored form sorts by table, puts the closed room on its table's line and writes
  // 201 in plain digits.
  dlg.Control(CDlg_RecoderNumMap::kIdMap).typed.Set("2 = 102\r\n1=101;-1=２０１");
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_EQ(dlg.Get_MapText(), "1=101;\t\t-1=201\r\n2=102");
}

TEST(RecorderMapAutoFill, FourPadTeamsNumberBothRoomsSeatBySeat) {
  RecorderNumberMap map;
  // The arguments after the map are first table 5, 3 tables, open room recorders from 1, closed
  // room recorders from 101, and four-pad mode.
  ASSERT_TRUE(RecorderNumberMap_AutoFill(map, 5, 3, 1, 101, true));
  RecorderNumberMap expected;
  for (int i = 0; i < 3; ++i)
    for (int seat = 0; seat < 4; ++seat) {
      // Each table takes four consecutive recorders per room, one per seat. For the last table and
      // seat, i = 2 and seat = 3 give recorder 12 in the open room and 112 in the closed one, the
      // latter stored under table -7.
      RecorderNumberMap_Set(expected, 1 + 4 * i + seat, 5 + i, seat);
      RecorderNumberMap_Set(expected, 101 + 4 * i + seat, -(5 + i), seat);
    }
  EXPECT_EQ(map, expected);
  // Spelled out by hand, so that a slip in the formulas above could not hide in both maps.
  EXPECT_EQ(map.at(112), (RecorderPlace{-7, 3}));
  EXPECT_FALSE(RecorderNumberMap_AutoFill(map, 1, 30, 1, 101, true));  // open numbers reach 101
  // The largest count that fits: 25 tables x 4 seats use recorders 1 to 100 and stop just short of
  // 101.
  ASSERT_TRUE(RecorderNumberMap_AutoFill(map, 1, 25, 1, 101, true));
}

// Each row picks a match type and table count, types the two first numbers, and expects either one
// refusal with its focus and an empty result, or focus 0 and a filled map.
TEST(RecorderMapAutoFill, TheDialogRefusesNoCountZeroStartsAndOverlaps) {
  struct Case {
    int match_type;
    int count;  // kNoValue: none chosen
    std::string open, closed;
    int focus;
    std::string message;
    // Entries parsed from the result text: 0 after a refusal, and 3 tables x 4 seats = 12 for the
    // accepted pairs row.
    std::size_t entries;
  };
  // The first numbers are proposals, no stored value: a refusal keeps nothing.
  const std::vector<Case> cases = {
      {MatchType_TeamSwiss, 30, "1", "101", CDlg_RecoderNumMap_AutoFill::kIdOpenStart,
       "Open First recorder number[cn:录分器起始编号]: \"1\" cannot be taken: it must be a first number whose recorders "
       "are not the closed room's (from 101 on).",
       0},
      {MatchType_TeamSwiss, 0, "1", "101", CDlg_RecoderNumMap_AutoFill::kIdCount,
       "Please select the tables count(cn:请选择桌数).", 0},
      {MatchType_TeamSwiss, kNoValue, "1", "101", CDlg_RecoderNumMap_AutoFill::kIdCount,
       "Please select the tables count(cn:请选择桌数).", 0},
      // A start of 0 (or below) is refused naming the box, the text and the least number.
      {MatchType_TeamSwiss, 3, "0", "101", CDlg_RecoderNumMap_AutoFill::kIdOpenStart,
       "Open First recorder number[cn:录分器起始编号]: \"0\" is not a whole number from 1 to 2147483647.", 0},
      {MatchType_TeamSwiss, 3, "x", "101", CDlg_RecoderNumMap_AutoFill::kIdOpenStart,
       "Open First recorder number[cn:录分器起始编号]: \"x\" is not a whole number from 1 to 2147483647.", 0},
      {MatchType_TeamSwiss, 3, "1", "１０１x", CDlg_RecoderNumMap_AutoFill::kIdClosedStart,
       "First recorder number of the closed room[cn:录分器起始编号]: \"１０１x\" is not a whole number from 1 to 2147483647.",
       0},
      {MatchType_TeamSwiss, 3, "1", "0", CDlg_RecoderNumMap_AutoFill::kIdClosedStart,
       "First recorder number of the closed room[cn:录分器起始编号]: \"0\" is not a whole number from 1 to 2147483647.",
       0},
      {MatchType_TeamSwiss, 3, "-2", "101", CDlg_RecoderNumMap_AutoFill::kIdOpenStart,
       "Open First recorder number[cn:录分器起始编号]: \"-2\" is not a whole number from 1 to 2147483647.", 0},
      {MatchType_Mitchell, 3, "1", "0", 0, "", 12},  // pairs: no closed rooms
      // Refusals name the box as its label does: "Open" only where there is a closed room.
      {MatchType_Mitchell, 3, "0", "101", CDlg_RecoderNumMap_AutoFill::kIdOpenStart,
       "First recorder number[cn:录分器起始编号]: \"0\" is not a whole number from 1 to 2147483647.", 0},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    CDlg_RecoderNumMap_AutoFill fill;
    fill.SetPrompt(prompt);
    fill.Set_Language(1);
    fill.Set_MatchType(c.match_type);
    fill.Set_FourPad(true);
    fill.OnInit();
    // The box for the closed room's first number is shown just for team matches, which is why the
    // pairs row can hold "0" there and still be accepted.
    EXPECT_EQ(fill.Control(CDlg_RecoderNumMap_AutoFill::kIdClosedStart).visible,
              MatchType_IsTeamMatch(c.match_type));
    auto& combo = fill.Control(CDlg_RecoderNumMap_AutoFill::kIdCount).combo;
    // The combo holds a row index, so the table count is first looked up among its items; -1 means
    // that nothing is selected. This must follow OnInit, which also proposes values of its own.
    combo.selected = c.count == kNoValue ? -1 : combo.FindData(c.count);
    fill.Control(CDlg_RecoderNumMap_AutoFill::kIdOpenStart).typed.Set(c.open);
    fill.Control(CDlg_RecoderNumMap_AutoFill::kIdClosedStart).typed.Set(c.closed);
    EXPECT_EQ(fill.OnOk(), c.focus) << c.count << " " << c.open;
    // Here at(0) checks its index and throws when no message was shown, so a missing refusal fails
    // the test instead of reading past the list.
    if (c.message.empty())
      EXPECT_TRUE(prompt.asked().empty());
    else
      EXPECT_EQ(prompt.asked().at(0).text, c.message);
    RecorderNumberMap map;
    RecorderNumberMap_FromText(map, fill.Get_ResultText());
    EXPECT_EQ(map.size(), c.entries);
  }
}

}  // namespace
