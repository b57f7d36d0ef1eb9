/*
 * Runs the entry dialogs' models without a window. A test sets the dialog's fields, calls OnInit
 * to fill the controls, changes controls as the director would, then calls OnCommand or OnOk. The
 * outcome is read from the return value (0 means accepted), from the dialog's fields and from the
 * questions the scripted prompt recorded. Answers must be queued before the call that asks, and a
 * confirmation with no answer queued counts as Cancel. The remembered group choice and the legacy
 * code page outlive a single dialog, so the tests that touch them put them back at their end.
 */
#include "tests/dialogs/model/typed_box_peek.h"
#include "dialogs/model/entry_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"

namespace {

// The process id in the name keeps test programs running at the same time from writing over each
// other's files. Only a path is built, nothing is created, which is why a name no test writes can
// stand for a missing file.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("bridge_entry_" + std::to_string(getpid()) + "_" + name)).string();
}

// Binary mode hands back the byte-order mark and the line breaks unchanged, so the size can be
// checked to the byte. A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// One class serves plain import, append and export, and OnInit settles which controls show, so the
// mode must be set before it. With no mode set the dialog is a plain import.
TEST(SignupListImport, ControlsOfTheThreeModes) {
  CDlgSignupList_Import import_dlg;
  import_dlg.OnInit();
  EXPECT_TRUE(import_dlg.Control(kIdOk).enabled);
  EXPECT_TRUE(import_dlg.Control(CDlgSignupList_Import::kIdPaste).visible);
  EXPECT_FALSE(import_dlg.Control(CDlgSignupList_Import::kIdSide).visible);
  EXPECT_FALSE(import_dlg.Control(CDlgSignupList_Import::kIdAddLabel).visible);
  EXPECT_EQ(import_dlg.Caption(), " 参赛表导入/导出");

  // Only append mode labels the side box as an increment, because there it holds a number to add
  // to the carry-overs.
  CDlgSignupList_Import append;
  append.Set_Append(true);
  append.OnInit();
  EXPECT_TRUE(append.Control(CDlgSignupList_Import::kIdSide).visible);
  EXPECT_TRUE(append.Control(CDlgSignupList_Import::kIdAddLabel).visible);
  EXPECT_EQ(append.Control(CDlgSignupList_Import::kIdAddLabel).text, "增量带分");

  // In export mode nothing may come in, so OK is disabled and Paste hidden. The side box shows
  // because its text goes into the saved file.
  CDlgSignupList_Import export_dlg;
  export_dlg.Set_ImportAllowed(false);
  export_dlg.Set_SideText("1,2,3");
  export_dlg.OnInit();
  EXPECT_FALSE(export_dlg.Control(kIdOk).enabled);
  EXPECT_FALSE(export_dlg.Control(CDlgSignupList_Import::kIdPaste).visible);
  EXPECT_TRUE(export_dlg.Control(CDlgSignupList_Import::kIdSide).visible);
}

// The steps build on each other: the text one load leaves in the box is what the failed loads
// after it must not change, and the list given at the start is what a cancelled OK must still
// return.
TEST(SignupListImport, LoadPasteSaveAndOk) {
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  CDlgSignupList_Import dlg;
  dlg.SetPrompt(prompt);
  dlg.SetFiles(chooser);
  dlg.Set_ImportAllowed(false);
  dlg.Set_ListText("1,A");
  dlg.Set_SideText("1,2,3");
  dlg.Set_DefaultFileName("G1");
  dlg.OnInit();

  // The chooser's answer is queued before the command, which asks for a path at once. The proposed
  // name is the default name with ".txt" added.
  const std::string saved = TempPath("save.txt");
  chooser.AnswerPath(saved);
  dlg.OnCommand(CDlgSignupList_Import::kIdSave);
  EXPECT_EQ(chooser.last_initial_name, "G1.txt");
  EXPECT_EQ(chooser.last_filter, "报名文本文件|*.txt||");
  const std::string bytes = ReadBytes(saved);
  // The file starts with the UTF-16 little-endian mark FF FE, then "1" as two bytes. The literal
  // is split because "\xFE1" would take the 1 as a further hex digit, and the length 4 is given
  // because the text ends in a zero byte.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE" "1\0", 4));
  // The list, a blank line and the side text between "==" marks make 3 + 4 + 9 = 16 characters, at
  // two bytes each plus the two of the mark: 34 bytes in all.
  EXPECT_EQ(bytes.size(), 2 + 2 * std::string("1,A\r\n\r\n==1,2,3==").size());
  std::string refusal;
  EXPECT_EQ(File_ReadTextAutoEncoding(saved, refusal), "1,A\r\n\r\n==1,2,3==");

  // A section named with a "/" is proposed whole, not cut at it into a folder and a name.
  CDlgSignupList_Import slashed;
  slashed.SetPrompt(prompt);
  slashed.SetFiles(chooser);
  slashed.Set_DefaultFileName("A/B 组");
  slashed.OnInit();
  // The chooser is cancelled here, but it has recorded the proposed name by then, and that name is
  // all this step needs.
  chooser.AnswerPath(std::nullopt);
  slashed.OnCommand(CDlgSignupList_Import::kIdSave);
  EXPECT_EQ(chooser.last_initial_name, "A-B 组.txt");

  // The folder does not exist, so the file cannot be created. This being the first question of the
  // prompt also shows that the good save and the cancelled one before it said nothing.
  chooser.AnswerPath("/nonexistent-dir/x.txt");
  dlg.OnCommand(CDlgSignupList_Import::kIdSave);
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, "无法创建文件");

  // Legacy code page without the mark; a file that cannot be read keeps the box and says so.
  LegacyCodePage_SetChinese(1);
  // D6 D0 is 中 in the Chinese legacy code page, which was switched on just above. The stream
  // writing the file is a temporary, closed at the end of its statement, so the bytes are on disk
  // before the load reads them.
  const std::string legacy = TempPath("legacy.txt");
  { std::ofstream(legacy, std::ios::binary) << "5,\xD6\xD0"; }
  chooser.AnswerPath(legacy);
  dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
  EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "5,中");
  chooser.AnswerPath(TempPath("missing.txt"));
  dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
  EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "5,中");
  EXPECT_EQ(prompt.asked().back().text, "文件" + TempPath("missing.txt") + "不能读取.");
  // An empty file, or one holding only a byte-order mark, is told as empty and empties nothing.
  for (const std::string& mark : {std::string(), std::string("\xFF\xFE"), std::string("\xEF\xBB\xBF")}) {
    // The same path serves all three rounds, since opening it for writing empties it. The rounds
    // are no bytes at all, the UTF-16 mark and the UTF-8 mark, and after each the box must still
    // hold the text of the last good load.
    const std::string empty = TempPath("empty.txt");
    { std::ofstream(empty, std::ios::binary) << mark; }
    chooser.AnswerPath(empty);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "5,中");
    EXPECT_EQ(prompt.asked().back().text, "文件" + empty + "是空的, 未读入.");
  }
  LegacyCodePage_SetChinese(-1);
  // The English dialog names the files in English (the filter was Chinese in both).
  dlg.Set_Language(Lang_English);
  chooser.AnswerPath(std::nullopt);
  dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
  EXPECT_EQ(chooser.last_filter, "Entry list text file|*.txt||");
  dlg.Set_Language(Lang_Chinese);

  // The scripted clipboard has not been given any text yet, so Paste asks to copy first and leaves
  // the box alone. Once it holds text, Paste replaces the whole box and does not add to it.
  dlg.Control(CDlgSignupList_Import::kIdText).text = "keep";
  dlg.OnCommand(CDlgSignupList_Import::kIdPaste);
  EXPECT_EQ(prompt.asked().back().text, "请先拷贝");
  EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "keep");
  chooser.clipboard = "7,X";
  dlg.OnCommand(CDlgSignupList_Import::kIdPaste);
  EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "7,X");

  // OK asks first; Cancel (the default) keeps the dialog open and the values.
  EXPECT_NE(dlg.OnOk(), 0);
  EXPECT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::OkCancel);
  // The question says what the import does, naming the entries of the box's lines.
  EXPECT_EQ(prompt.asked().back().text,
            "参赛表将换成框中的行: 参赛者 7 的名字、队员、带分和罚分换成各自行中写的; 没有行的参赛者将被去掉 (去掉前会列出并再问). 导入吗?");
  // Get_ListText returns what the last accepted OK took, not what the box shows, so after Cancel
  // it is still the text given before OnInit.
  EXPECT_EQ(dlg.Get_ListText(), "1,A");
  prompt.Answer(true);
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.Get_ListText(), "7,X");
  // Outside append mode the side text comes back as it stands. "1,2,3" would be refused as an
  // increment in append mode, where one number is wanted.
  EXPECT_EQ(dlg.Get_CarryIncrement(), "1,2,3");
  std::filesystem::remove(saved);
  std::filesystem::remove(legacy);
}

// OnInit turns the comma list into one member a line. OnOk does not turn it back, so the field
// then holds line breaks where it held commas, and code reading members has to accept both.
TEST(SignupInfoInput, MembersOneALine) {
  CDlgSignupInfo_Input dlg;
  dlg.members = "Ann,Bob";
  dlg.OnInit();
  EXPECT_EQ(dlg.Control(CDlgSignupInfo_Input::kIdMembers).text, "Ann\r\nBob");
  dlg.Control(CDlgSignupInfo_Input::kIdMembers).text += "\r\nCid";
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.members, "Ann\r\nBob\r\nCid");
}

// A member name that the pads or the centre would cut ("##" or a "#" at its end for the pads,
// ";" or "," for the centre) is refused naming what to write instead and quoting the member once
// (a long name shortened with its length), in the dialog's language; nothing is taken. A single
// "#" inside a name ("Ann #1") is taken.
TEST(SignupInfoInput, AMemberAPeerWouldCutIsRefused) {
  // 5000 letters and the two signs make the 5002 characters the refusal reports, while it quotes
  // only the first 160 of them.
  const std::string long_name = std::string(5000, 'L') + "##";
  const struct {
    int language;
    std::string typed;
    std::string told;
  } cases[] = {
      {Lang_English, "Ann\r\nE##d\r\nWes",
       "Members[cn:队员]: \"E##d\" cannot be taken: it must be member names without \"##\" and without \"#\" at the end (the pads would cut a name at \"##\"; a single \"#\", as in Team #1, can stay); the old value is kept."},
      {Lang_English, "Ann\r\nNo. 5#",
       "Members[cn:队员]: \"No. 5#\" cannot be taken: it must be member names without \"##\" and without \"#\" at the end (the pads would cut a name at \"##\"; a single \"#\", as in Team #1, can stay); the old value is kept."},
      {Lang_Chinese, "Cy;Cz,Di",
       "队员: \"Cy;Cz\" 不可用, 须为不含\";\"的队员名字, 可改用\"/\"或空格 (网站在\";\"处拆开名字), 原值未改."},
      {Lang_English, "Ann\r\n" + long_name,
       "Members[cn:队员]: \"" + std::string(160, 'L') + " … (5002 characters in all)\" cannot be taken: "
       "it must be member names without \"##\" and without \"#\" at the end (the pads would cut a name at \"##\"; a single \"#\", as in Team #1, can stay); the old value is kept."},
  };
  // Each case goes through refusal, second refusal and acceptance in one dialog. In the Chinese
  // case "Cy;Cz,Di" the comma still separates members, so only "Cy;Cz" is quoted.
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    CDlgSignupInfo_Input dlg;
    dlg.SetPrompt(prompt);
    dlg.Set_Language(c.language);
    dlg.name = "Old";
    dlg.members = "Ann,Bob";
    dlg.OnInit();
    dlg.Control(CDlgSignupInfo_Input::kIdName).text = "New";
    dlg.Control(CDlgSignupInfo_Input::kIdMembers).text = c.typed;
    EXPECT_EQ(dlg.OnOk(), CDlgSignupInfo_Input::kIdMembers);
    ASSERT_FALSE(prompt.asked().empty());
    EXPECT_EQ(prompt.asked().back().text, c.told);
    // The new name was fine by itself, but OK takes all boxes or none: a refused member list must
    // leave the name field old too.
    EXPECT_EQ(dlg.name, "Old");
    EXPECT_EQ(dlg.members, "Ann,Bob");
    // A "#" at the start of a name is allowed, so it is the one at the end that gets "#Ed#"
    // refused. The list after it is accepted, and with it the name typed before the first refusal.
    dlg.Control(CDlgSignupInfo_Input::kIdMembers).text = "Ann\r\n#Ed#";
    EXPECT_NE(dlg.OnOk(), 0);
    dlg.Control(CDlgSignupInfo_Input::kIdMembers).text = "Ann (C)\r\nLee-Wong\r\nLi/Ma\r\nAnn #1\r\n#2 Bo";
    EXPECT_EQ(dlg.OnOk(), 0);
    EXPECT_EQ(dlg.name, "New");
  }
}

// Row 0 means not eliminated and one row follows for each round, so a last round of 4 gives five
// rows, and up to there the row index equals the round.
TEST(SignupEliminate, RowsAndAnEliminationBeyondTheLastRound) {
  CDlgSignupEliminate dlg;
  dlg.last_round = 4;
  dlg.eliminate_round = 2;
  dlg.entry_text = "3.Red";
  dlg.OnInit();
  const ComboModel& combo = dlg.Control(CDlgSignupEliminate::kIdRound).combo;
  ASSERT_EQ(combo.Count(), 5);
  EXPECT_EQ(combo.items[0].text, "未淘汰");
  EXPECT_EQ(combo.items[4].text, "第4轮淘汰");
  EXPECT_EQ(combo.selected, 2);
  EXPECT_EQ(dlg.Control(CDlgSignupEliminate::kIdLabel).text, "[3.Red]的淘汰轮号");

  // Round 6 lies beyond the last round 4, so it gets one extra row after the usual five. That row
  // has index 5 but data 6, and round 5 has no row, so the round must be read from the row's data
  // and not from its index.
  CDlgSignupEliminate late;
  late.last_round = 4;
  late.eliminate_round = 6;
  late.OnInit();
  const ComboModel& rows = late.Control(CDlgSignupEliminate::kIdRound).combo;
  ASSERT_EQ(rows.Count(), 6);
  EXPECT_EQ(rows.items[5].data, 6);
  EXPECT_EQ(rows.selected, 5);
  EXPECT_EQ(late.OnOk(), 0);
  EXPECT_EQ(late.eliminate_round, 6);  // OK keeps it
}

TEST(SignupListSelected, LinesInvertAndEmptyChoice) {
  ScriptedPrompt prompt;
  CDlgSignupList_Selected dlg;
  dlg.SetPrompt(prompt);
  dlg.title = "T";
  dlg.rows = {{11, "a"}, {12, "b"}, {13, "c"}, {14, "d"}};
  dlg.OnInit();
  EXPECT_EQ(dlg.Caption(), " T");
  EXPECT_EQ(dlg.Control(kIdOk).text, "确 定");
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_TRUE(dlg.result.empty());

  prompt.AnswerText("3~1");
  dlg.OnCommand(CDlgSignupList_Selected::kIdLines);
  // What the question takes is said once, with its example.
  EXPECT_EQ(prompt.asked().back().text, "请输入行号\r\n须为数字列表 (如 1~5,7)");
  (void)dlg.OnOk();
  EXPECT_EQ(dlg.result, (std::vector<int>{11, 12, 13}));
  prompt.AnswerText("2,2");
  dlg.OnCommand(CDlgSignupList_Selected::kIdLines);
  (void)dlg.OnOk();
  EXPECT_EQ(dlg.result, (std::vector<int>{12}));
  prompt.AnswerText(std::nullopt);  // Cancel changes nothing
  dlg.OnCommand(CDlgSignupList_Selected::kIdLines);
  dlg.OnCommand(CDlgSignupList_Selected::kIdInvert);
  (void)dlg.OnOk();
  EXPECT_EQ(dlg.result, (std::vector<int>{11, 13, 14}));
  dlg.OnCommand(CDlgSignupList_Selected::kIdInvert);
  (void)dlg.OnOk();
  EXPECT_EQ(dlg.result, (std::vector<int>{12}));
}

// Lines typed to check read whole or are refused naming the text, and the checks stay as they
// were ("1~x" used to check line 1 alone); full-width forms and the ideographic comma read. The
// lines are no stored value: the refusal claims none kept.
TEST(SignupListSelected, TypedLinesReadWholeOrAreRefused) {
  const struct {
    int language;
    const char* message;
  } refusals[] = {
      {Lang_English,
       "Input the line number[cn:请输入行号]: \"1~x\" is not a number list (such as 1~5,7)."},
      {Lang_Chinese, "请输入行号: \"1~x\" 不是数字列表 (如 1~5,7)."},
  };
  for (const auto& r : refusals) {
    ScriptedPrompt prompt;
    CDlgSignupList_Selected dlg;
    dlg.SetPrompt(prompt);
    dlg.Set_Language(r.language);
    dlg.rows = {{11, "a"}, {12, "b"}, {13, "c"}, {14, "d"}};
    dlg.OnInit();
    prompt.AnswerText("２、４");
    dlg.OnCommand(CDlgSignupList_Selected::kIdLines);
    (void)dlg.OnOk();
    EXPECT_EQ(dlg.result, (std::vector<int>{12, 14}));
    // A refused answer makes the dialog ask again, so two answers are needed: the bad text, then
    // Cancel to get out. The prompt then ends with the question, the refusal and the question
    // again, which is why the refusal is looked up second from the end.
    prompt.AnswerText("1~x");
    prompt.AnswerText(std::nullopt);  // the question back with it, cancelled
    dlg.OnCommand(CDlgSignupList_Selected::kIdLines);
    ASSERT_GE(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::Text);
    EXPECT_EQ(prompt.asked()[prompt.asked().size() - 2].text, r.message);
    (void)dlg.OnOk();
    EXPECT_EQ(dlg.result, (std::vector<int>{12, 14}));
  }
}

// Each match type shows its own seats and has its own rule for equal entries, so four dialogs
// share the same rows and differ in type.
TEST(SetSignupNumForTable, WaiverRowsAndEqualEntries) {
  ScriptedPrompt prompt;
  const SelectionRows rows{{0, "0(轮空)"}, {1, "1.A"}, {2, "2.B"}, {3, "3.C"}};
  CDlgSetSignupNum_forTable team;
  team.SetPrompt(prompt);
  team.match_type = MatchType_TeamRoundRobin;
  team.rows = rows;
  team.home = 1;
  team.away = 3;
  team.waiver = 3;
  team.OnInit();
  // The waiver list offers no waiver, the home entry and the away entry, so entry 2, which does
  // not sit at this table, is missing. The preset waiver 3 is therefore at index 2.
  const ComboModel& waiver = team.Control(CDlgSetSignupNum_forTable::kIdWaiver).combo;
  ASSERT_EQ(waiver.Count(), 3);
  EXPECT_EQ(waiver.items[0].text, "0(无弃权)");
  EXPECT_EQ(waiver.items[2].data, 3);
  EXPECT_EQ(waiver.selected, 2);
  EXPECT_FALSE(team.Control(CDlgSetSignupNum_forTable::kIdSouth).visible);
  // The value is a row index and not an entry number. Row 0 is the bye, so index 1 happens to be
  // entry 1, the home team.
  team.Control(CDlgSetSignupNum_forTable::kIdAway).combo.selected = 1;  // now equal to home
  EXPECT_NE(team.OnOk(), 0);
  EXPECT_EQ(prompt.asked().back().text, "队号不能相同 ");

  CDlgSetSignupNum_forTable byes;  // two byes are refused too
  byes.SetPrompt(prompt);
  byes.match_type = MatchType_Mitchell;
  byes.rows = rows;
  byes.OnInit();
  EXPECT_FALSE(byes.Control(CDlgSetSignupNum_forTable::kIdWaiver).visible);
  EXPECT_EQ(byes.Control(CDlgSetSignupNum_forTable::kIdHomeLabel).text, "南北");
  EXPECT_NE(byes.OnOk(), 0);

  // This type hides the waiver box, so OK has to reset the waiver to 0. Otherwise the 1 set before
  // would be stored with nobody able to see it.
  CDlgSetSignupNum_forTable whist;
  whist.SetPrompt(prompt);
  whist.match_type = MatchType_TeamAmericanWhist;
  whist.rows = rows;
  whist.home = 1, whist.away = 2, whist.waiver = 1;
  whist.OnInit();
  EXPECT_FALSE(whist.Control(CDlgSetSignupNum_forTable::kIdWaiver).visible);
  EXPECT_EQ(whist.OnOk(), 0);
  EXPECT_EQ(whist.waiver, 0);

  // The check for equal numbers does not apply to this type: entry 2 in three seats and a bye in
  // the fourth are accepted.
  CDlgSetSignupNum_forTable single;
  single.SetPrompt(prompt);
  single.match_type = MatchType_IndividualSheet;
  single.rows = rows;
  single.home = single.away = single.south = 2;
  single.OnInit();
  EXPECT_TRUE(single.Control(CDlgSetSignupNum_forTable::kIdWest).visible);
  // The seats in the dialog's language (Chinese here).
  EXPECT_EQ(single.Control(CDlgSetSignupNum_forTable::kIdHomeLabel).text, "北");
  EXPECT_EQ(single.Control(CDlgSetSignupNum_forTable::kIdWestLabel).text, "西");
  EXPECT_EQ(single.OnOk(), 0);
  EXPECT_EQ(single.south, 2);
  EXPECT_EQ(single.west, 0);
}

// The carry-over increment of an append import is read as typed before the question; a text
// that is no number is refused naming the box, and nothing is imported.
TEST(SignupListImport, AppendIncrementReadsAsTypedOrIsRefused) {
  // An empty box is a valid increment and means nothing to add. Full-width digits, signs and
  // stops, the Chinese full stop and blanks around the number are read and come back in plain
  // form, as "7。5" gives "7.5".
  const struct {
    const char* typed;
    const char* increment;  // nullptr: refused
  } cases[] = {{"", ""},           {"１２．５", "12.5"}, {"－５", "-5"},      {" 7 ", "7"}, {"7。5", "7.5"},
               {"abc", nullptr},  {"5分", nullptr},    {"0.001", nullptr}, {"12.345", nullptr}};
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      ScriptedPrompt prompt;
      CDlgSignupList_Import dlg;
      dlg.SetPrompt(prompt);
      dlg.Set_Language(language);
      dlg.Set_ImportAllowed(true);
      dlg.Set_Append(true);
      dlg.OnInit();
      dlg.Control(CDlgSignupList_Import::kIdText).text = "1,A";
      dlg.Control(CDlgSignupList_Import::kIdSide).typed.Set(c.typed);
      // The agreement is queued even for texts that are refused. If the refusal did not come
      // first, it would let the import through, and the checks on the return value and the empty
      // list would fail.
      prompt.Answer(true);
      if (!c.increment) {
        EXPECT_EQ(dlg.OnOk(), CDlgSignupList_Import::kIdSide) << c.typed;
        ASSERT_EQ(prompt.asked().size(), 1u);
        // More decimals than a carry-over holds are refused, never rounded.
        EXPECT_EQ(prompt.asked()[0].text, language == 0 ? "增量带分: \"" + std::string(c.typed) + "\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字."
                                                        : "Carry-over to add: \"" + std::string(c.typed) +
                                                              "\" is not a number from -21474836.46 to 21474836.46 with at most two decimals.");
        EXPECT_EQ(dlg.Get_ListText(), "");
        continue;
      }
      EXPECT_EQ(dlg.OnOk(), 0) << c.typed;
      EXPECT_EQ(dlg.Get_CarryIncrement(), c.increment);
    }
  }
}

// Import and add asks what it will do to which entries: the numbers of the box's lines, what a
// listed entry gets, and the carry-over added to every entry where one is given.
TEST(SignupListImport, AppendAsksNamingTheEntriesAndWhatTheyGet) {
  const struct {
    int language;
    const char* increment;
    const char* question;
  } cases[] = {
      {0, "", "框中的行将加入参赛表: 参赛者 3、-5 中不在表中的成为新的参赛者; 已在表中的加上行中的带分, 名字、队员和罚分不变. 导入吗?"},
      {1, "",
       "The lines of the box are added to the entry list: those of entries 3, -5 not listed yet become new entries; an "
       "entry already listed gets the carry-over of its line added, its name, members and penalty unchanged. Import?"},
      {1, "2.5",
       "The lines of the box are added to the entry list: those of entries 3, -5 not listed yet become new entries; an "
       "entry already listed gets the carry-over of its line added, its name, members and penalty unchanged; every "
       "entry gets 2.5 added as well. Import?"},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    CDlgSignupList_Import dlg;
    dlg.SetPrompt(prompt);
    dlg.Set_Language(c.language);
    dlg.Set_ImportAllowed(true);
    dlg.Set_Append(true);
    dlg.OnInit();
    // An entry number ends at the first ";" or ",", so both "3;" and "-5," are read, and a
    // negative number names an entry as well. The blank line and the break at the end add no entry
    // to the question.
    dlg.Control(CDlgSignupList_Import::kIdText).text = "3;Ann,Bob\r\n\r\n-5,Owls;Cy,Di;1\r\n";
    dlg.Control(CDlgSignupList_Import::kIdSide).typed.Set(c.increment);
    EXPECT_NE(dlg.OnOk(), 0);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
    EXPECT_EQ(prompt.asked()[0].text, c.question);
  }
}

// Follows the replacement box from adding a pair, through the refusals, to the pairs taken. The
// box is plain text that the director can edit freely, so OK has to check every line again.
TEST(SignupNumReplace, AddOneRewritesSortedAndOkChecks) {
  ScriptedPrompt prompt;
  CDlgSignupNumReplace dlg;
  dlg.SetPrompt(prompt);
  dlg.caption_text = "替换参赛号";
  dlg.rows = {{7, "7.A"}, {9, "9.B"}};
  // Stands in for showing the second dialog: it runs that dialog on the spot and returns true when
  // its OK is accepted. The old number is left as OnInit preselects it, which is entry 7.
  dlg.run_add_one = [](CDlg_SignupNumReplace_addOne& add) {
    add.OnInit();
    add.Control(CDlg_SignupNumReplace_addOne::kIdNew).typed.Set("27");
    return add.OnOk() == 0;
  };
  dlg.OnInit();
  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("9>29");
  dlg.OnCommand(CDlgSignupNumReplace::kIdAdd);
  // The new pair is not put at the end: the box is rewritten in the order of the old numbers, so 7
  // comes before the 9 typed earlier.
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(CDlgSignupNumReplace::kIdText)), "7>27\r\n9>29\r\n");

  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("");
  EXPECT_EQ(dlg.OnOk(), CDlgSignupNumReplace::kIdText);
  EXPECT_EQ(prompt.asked().back().text, "替换参赛号: \"\" 不可用, 须为至少一行“原号>新号”.");
  // A line that is not two numbers is refused naming it, never skipped or read as 0; so is a line
  // naming 0 or an old number a line above gave (both were left out without a word).
  for (const auto& [typed, named] : std::vector<std::pair<std::string, std::string>>{
           {"5\t25", "5\t25"}, {"7>abc", "7>abc"}, {"7>27\r\nx>4", "x>4"}, {"0>5\r\n7>27", "0>5"}, {"7>27\r\n7>28", "7>28"}}) {
    // In a text of several lines only the faulty line is quoted. For "7>27" followed by "7>28"
    // that is the second, as the first was readable when it was reached.
    dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set(typed);
    EXPECT_EQ(dlg.OnOk(), CDlgSignupNumReplace::kIdText) << typed;
    EXPECT_NE(prompt.asked().back().text.find("\"" + named + "\" 不是 3>5 形式的行"), std::string::npos)
        << prompt.asked().back().text;
  }
  // Full-width digits read; an unreadable line stays for the director when one is added.
  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("９>２９");
  // Adding a pair rewrites the readable lines in plain digits as well, so "９>２９" comes back as
  // "9>29".
  dlg.OnCommand(CDlgSignupNumReplace::kIdAdd);
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(CDlgSignupNumReplace::kIdText)), "7>27\r\n9>29\r\n");
  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("x>4");
  dlg.OnCommand(CDlgSignupNumReplace::kIdAdd);
  // With an unreadable line in the box nothing is sorted or rewritten: the text stays and the new
  // pair goes on a line below it.
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(CDlgSignupNumReplace::kIdText)), "x>4\r\n7>27");
  // Entry 7 counts as used even though the line above would free it. Chains and swaps inside one
  // box are thus refused, and here the whole box is quoted, since no line is wrong by itself.
  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("7>27\r\n9>7");
  EXPECT_EQ(dlg.OnOk(), CDlgSignupNumReplace::kIdText);
  EXPECT_EQ(prompt.asked().back().text,
            "替换参赛号: \"7>27\r\n9>7\" 不可用, 须为换成未被参赛者使用的号的行 (7 已被使用).");
  dlg.Control(CDlgSignupNumReplace::kIdText).typed.Set("7>27");
  EXPECT_NE(dlg.OnOk(), 0);  // the caution question, answered Cancel
  EXPECT_EQ(prompt.asked().back().kind, ScriptedPrompt::Asked::OkCancel);
  prompt.Answer(true);
  EXPECT_EQ(dlg.OnOk(), 0);
  // The pairs are a map from old number to new, filled once the caution question is agreed to.
  EXPECT_EQ(dlg.pairs, (std::map<int, int>{{7, 27}}));
}

TEST(SignupNumReplaceAddOne, CaptionInTheLanguage) {
  for (const auto& [language, caption] :
       {std::pair<int, std::string>{Lang_Chinese, " 添加一个替换"}, {Lang_English, " Add a replacement"}}) {
    CDlg_SignupNumReplace_addOne add;
    add.Set_Language(language);
    add.OnInit();
    EXPECT_EQ(add.Caption(), caption);
  }
}

// Every refusal of the new number names the field, quotes the number as typed and says what the
// field takes: 0, the old number itself, a number another entry has, a text that is no number. A
// pair being added has no old value to keep.
TEST(SignupNumReplaceAddOne, Refusals) {
  ScriptedPrompt prompt;
  CDlg_SignupNumReplace_addOne add;
  add.SetPrompt(prompt);
  add.rows = {{7, "7.A"}, {9, "9.B"}};
  add.OnInit();
  // The box starts with 0, which OK refuses, so a number has to be typed before the pair can be
  // added.
  EXPECT_EQ(TypedBoxText_Peek::Text(add.Control(CDlg_SignupNumReplace_addOne::kIdNew)), "0");
  const struct {
    int language;
    const char* typed;
    const char* told;
  } cases[] = {
      {Lang_Chinese, "0", "替换为: \"0\" 不可用, 须为非0的参赛号."},
      {Lang_Chinese, "7", "替换为: \"7\" 不可用, 须为与原号 7 不同的参赛号."},
      {Lang_English, " 7", "Replace to: \" 7\" cannot be taken: it must be an entry number other than the old one, 7."},
      {Lang_Chinese, "9", "替换为: \"9\" 不可用, 须为未被参赛者使用的参赛号."},
      {Lang_English, "９", "Replace to: \"９\" cannot be taken: it must be an entry number no entry has."},
      {Lang_Chinese, "2x", "替换为: \"2x\" 不是 -2147483647 到 2147483647 之间的整数."},
  };
  for (const auto& c : cases) {
    add.Set_Language(c.language);
    // The focus is cleared before each case, otherwise the focus left by the case before would
    // hide a refusal that does not set it.
    add.ClearFocus();
    add.Control(CDlg_SignupNumReplace_addOne::kIdNew).typed.Set(c.typed);
    EXPECT_EQ(add.OnOk(), CDlg_SignupNumReplace_addOne::kIdNew) << c.typed;
    EXPECT_EQ(add.Focus(), CDlg_SignupNumReplace_addOne::kIdNew) << c.typed;
    EXPECT_EQ(prompt.asked().back().text, c.told);
  }
  // One question for each case: a refusal is told once and does not ask anything further.
  EXPECT_EQ(prompt.asked().size(), std::size(cases));
  add.Set_Language(Lang_Chinese);
  add.Control(CDlg_SignupNumReplace_addOne::kIdNew).typed.Set("２７");
  EXPECT_EQ(add.OnOk(), 0);
  EXPECT_EQ(add.new_num, 27);
  // No old number to replace: the choice is asked for, the focus on it.
  CDlg_SignupNumReplace_addOne none;
  // Without rows there is no old number to choose. The new number 27 would be fine, so the
  // returned id shows that it is the missing choice that stops OK.
  none.SetPrompt(prompt);
  none.OnInit();
  none.Control(CDlg_SignupNumReplace_addOne::kIdNew).typed.Set("27");
  EXPECT_EQ(none.OnOk(), CDlg_SignupNumReplace_addOne::kIdOld);
}

// Build works from the source text and not from the box it fills. The first build writes "1,A"
// without its 10, yet the second build has "1,A;;10" again.
TEST(SerpentineDialog, BuildStartsFromTheSource) {
  DlgExport_serpentine dlg;
  dlg.source_text = "1,A;;10\r\n2,B;;20";
  dlg.OnInit();
  EXPECT_EQ(dlg.Control(DlgExport_serpentine::kIdGroups).combo.Text(false), "2");
  dlg.OnCommand(DlgExport_serpentine::kIdBuild);
  EXPECT_EQ(dlg.Control(DlgExport_serpentine::kIdText).text, "1\r\n1,A\r\n---------------------\r\n2\r\n2,B\r\n");
  // The first row of the list means one group, so both entries come under a single heading "1,2"
  // with no dashed line. At 100 percent the 10 and 20 stay whole.
  dlg.Control(DlgExport_serpentine::kIdGroups).combo.selected = 0;
  dlg.Control(DlgExport_serpentine::kIdPercent).typed.Set("100");
  dlg.OnCommand(DlgExport_serpentine::kIdBuild);
  EXPECT_EQ(dlg.Control(DlgExport_serpentine::kIdText).text, "1,2\r\n1,A;;10\r\n2,B;;20\r\n");
}

TEST(FindPlayer, SortedNamesAndEmptyRefused) {
  ScriptedPrompt prompt;
  CDlgFindPlayer dlg;
  dlg.SetPrompt(prompt);
  // The empty name and the second "Wang" are dropped and the rest sorted, so four names give two
  // rows.
  dlg.names = {"Wang", "Li", "Wang", ""};
  dlg.OnInit();
  const ComboModel& combo = dlg.Control(CDlgFindPlayer::kIdName).combo;
  ASSERT_EQ(combo.Count(), 2);
  EXPECT_EQ(combo.items[0].text, "Li");
  EXPECT_NE(dlg.OnOk(), 0);
  EXPECT_EQ(prompt.asked().back().text, "牌手名称: \"\" 不可用, 须为至少1个字符的名称.");
  // The list is only a help for typing: a name that is not in it is accepted as typed, while an
  // empty one is refused.
  dlg.Control(CDlgFindPlayer::kIdName).combo.edit_text = "Zhao";
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.chosen, "Zhao");
}

TEST(GroupNumSelected, RememberedChoiceOnlyRowAndSwitch) {
  ScriptedPrompt prompt;
  // The remembered choice is shared by all dialogs of this kind, so it is cleared before and after
  // the test. Left over, it would preset checks here or in a later test.
  GroupNum_RememberedChoice().clear();
  const SelectionRows rows{{1, "A"}, {2, "B"}, {3, "C"}};
  CDlgGroupNum_Selected first;
  first.SetPrompt(prompt);
  first.rows = rows;
  first.OnInit();
  DlgControl& list = first.Control(CDlgGroupNum_Selected::kIdList);
  EXPECT_EQ(list.checks, (std::vector<bool>{false, false, false}));
  EXPECT_NE(first.OnOk(), 0);
  EXPECT_EQ(prompt.asked().back().text, "请选择至少一个组.");
  list.checks = {false, true, true};
  EXPECT_EQ(first.OnOk(), 0);
  EXPECT_EQ(first.result, (std::vector<int>{2, 3}));

  // A new dialog starts with the groups the last accepted OK chose, here 2 and 3. A refused OK
  // must not overwrite that memory with an empty choice.
  CDlgGroupNum_Selected later;  // from another command
  later.SetPrompt(prompt);
  later.rows = rows;
  later.last_round_enabled = false;
  later.last_round = true;  // preset on by the opener
  later.OnInit();
  EXPECT_EQ(later.Control(CDlgGroupNum_Selected::kIdList).checks, (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(later.Control(CDlgGroupNum_Selected::kIdLastRound).enabled);
  later.Control(CDlgGroupNum_Selected::kIdList).checks = {false, false, false};
  EXPECT_NE(later.OnOk(), 0);  // the memory stays
  EXPECT_EQ(GroupNum_RememberedChoice(), (std::vector<int>{2, 3}));
  later.Control(CDlgGroupNum_Selected::kIdList).checks = {true, false, false};
  EXPECT_EQ(later.OnOk(), 0);
  // The switch was preset on but disabled, so the director could not turn it off. OK therefore
  // returns it as off.
  EXPECT_FALSE(later.last_round);

  // A single row is checked without being asked for, although group 5 was never chosen before.
  CDlgGroupNum_Selected one;
  one.SetPrompt(prompt);
  one.rows = {{5, "E"}};
  one.OnInit();
  EXPECT_EQ(one.Control(CDlgGroupNum_Selected::kIdList).checks, (std::vector<bool>{true}));
  CDlgGroupNum_Selected all;
  all.SetPrompt(prompt);
  all.rows = rows;
  // check_all outweighs the remembered choice: all three rows are checked whatever the last dialog
  // took.
  all.check_all = true;
  all.OnInit();
  EXPECT_EQ(all.Control(CDlgGroupNum_Selected::kIdList).checks, (std::vector<bool>{true, true, true}));
  GroupNum_RememberedChoice().clear();
}

TEST(RoundNameDialog, CaptionPresetsAndLength) {
  CDlgModifyRoundName dlg;
  dlg.round = 3;
  dlg.round_name = "R3";
  dlg.OnInit();
  EXPECT_EQ(dlg.Caption(), " 修改轮名 (第3轮)");
  EXPECT_EQ(dlg.Control(CDlgModifyRoundName::kIdName).combo.items[3].text, "半决赛");
  EXPECT_EQ(dlg.Control(CDlgModifyRoundName::kIdName).combo.edit_text, "R3");
  // The dialog says what a name takes before any refusal does.
  EXPECT_EQ(dlg.Control(CDlgModifyRoundName::kIdTakes).text, "轮名: 最多12个字符的名称 (一个汉字算两个字符)");
  // Language 2 gets the English presets as well, so the list must not depend on the language being
  // exactly 1.
  for (int language : {1, 2}) {
    CDlgModifyRoundName english;
    english.Set_Language(language);
    english.OnInit();
    EXPECT_EQ(english.Control(CDlgModifyRoundName::kIdName).combo.items[4].text, "Final");
    EXPECT_EQ(english.Control(CDlgModifyRoundName::kIdName).combo.items[0].text, "Round of 32");
    if (language == 1) {
      EXPECT_EQ(english.Control(CDlgModifyRoundName::kIdTakes).text,
                "Round name: a name of at most 12 letters (a Chinese character counts as two)");
    }
  }
  LegacyCodePage_SetChinese(1);
  // An empty refusal means the name is accepted. Six Chinese characters count as 12 and just fit,
  // while seven count as 14 and are refused.
  EXPECT_EQ(RoundName_Refusal("一二三四五六", 0, TypedKeeps::OldValue), "");
  EXPECT_EQ(RoundName_Refusal("一二三四五六七", 0, TypedKeeps::OldValue),
            "轮名: \"一二三四五六七\" 不可用, 须为最多12个字符的名称 (一个汉字算两个字符), 原值未改.");
  // A round that had no name keeps none.
  EXPECT_EQ(RoundName_Refusal("一二三四五六七", 0, TypedKeeps::Nothing),
            "轮名: \"一二三四五六七\" 不可用, 须为最多12个字符的名称 (一个汉字算两个字符).");
  LegacyCodePage_SetChinese(-1);
}

// In both dialogs an empty text is a valid value: OK stores it and so clears the name or the
// movement, with no refusal and no return to the old text.
TEST(MatchInfoAndMovement, TextsGoInAndOut) {
  CDlgMacthFileInfo info;
  info.match_name = "Cup";
  info.info_text = "Creator:\r\n";
  info.OnInit();
  EXPECT_EQ(info.Control(kIdOk).text, "修 改");
  EXPECT_TRUE(info.Control(CDlgMacthFileInfo::kIdInfo).read_only);
  info.Control(CDlgMacthFileInfo::kIdName).text = "";
  EXPECT_EQ(info.OnOk(), 0);
  EXPECT_EQ(info.match_name, "");

  CDlgModifyMovement movement;
  movement.movement_text = "1-2";
  movement.OnInit();
  movement.Control(CDlgModifyMovement::kIdText).typed.Set("");
  EXPECT_EQ(movement.OnOk(), 0);
  EXPECT_EQ(movement.movement_text, "");
}
