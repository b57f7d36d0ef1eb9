#include <gtest/gtest.h>

#include "tests/dialogs/model/typed_box_peek.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/entry_text_tools.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"

// Outside 10 to 24 the highest score is refused naming the field and the range, and the setting
// is kept: never stored as 15 without a word.
TEST(CDlgBridgeScoreSetting, HighestScoreOutsideTenToTwentyFourIsRefused) {
  ScriptedPrompt prompt;
  const struct {
    const char* typed;
    int stored;
    bool refused;
  } cases[] = {{"9", 0, true},       {"25", 0, true},      {"30", 0, true},  {"10", 10, false}, {"24", 24, false},
               {"２０", 20, false}, {" 12 ", 12, false}, {"abc", 0, true}, {"", 0, true},      {"12.5", 0, true}};
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      CDlgBridgeScoreSetting dlg;
      dlg.SetPrompt(prompt);
      dlg.Set_Language(language);
      dlg.Set_Caption("桥牌设置...");
      dlg.OnInit();
      EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1044)), "15");
      EXPECT_FALSE(dlg.Control(1120).checked);
      dlg.Control(1044).typed.Set(c.typed);
      dlg.Control(1120).checked = true;
      const size_t asked = prompt.asked().size();
      if (c.refused) {
        // The dialog stays open on the box, the message naming it.
        EXPECT_EQ(dlg.OnOk(), 1044) << c.typed;
        ASSERT_EQ(prompt.asked().size(), asked + 1);
        EXPECT_EQ(prompt.asked().back().text,
                  language == 0 ? "双人IMP单副最高分: \"" + std::string(c.typed) + "\" 不是 10 到 24 之间的整数, 原值未改."
                                : "Highest IMP score per board for pairs(cn:双人IMP单副最高分): \"" + std::string(c.typed) +
                                      "\" is not a whole number from 10 to 24; the old value is kept.");
        EXPECT_EQ(dlg.Get_PairImpHighest(), 15);
        continue;
      }
      EXPECT_EQ(dlg.OnOk(), 0);
      EXPECT_EQ(dlg.Get_PairImpHighest(), c.stored) << c.typed;
      EXPECT_TRUE(dlg.Get_SwissWithPenalty());
    }
  }
}

namespace {
void AddSection(FieldOne_kk& field, int id, const std::string& name) { field.AddGroup(MatchLock(field), id, name, "1~4", "", ""); }
}  // namespace

TEST(SectionName, ProposalsSkipNamesOfEveryField) {
  FieldList_kk match;
  FieldOne_kk* f1 = match.AddField(MatchLock(match), std::make_unique<FieldOne_kk>());
  FieldOne_kk* f2 = match.AddField(MatchLock(match), std::make_unique<FieldOne_kk>());
  AddSection(*f1, 1, "a");
  AddSection(*f1, 2, "B");
  AddSection(*f2, 3, "d");
  const std::vector<std::string> names = SectionName_Proposals(match);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "C");
  EXPECT_EQ(names[1], "E");
  EXPECT_EQ(names[2], "F");

  // Any letter case of another section's name is refused; the renamed section keeps its own. A new
  // section has no old name to keep; a renamed one keeps it.
  EXPECT_EQ(SectionName_Refusal(*f1, "b", nullptr, 0), "组号: \"b\" 不可用, 须为本赛段其它组未用的组号.");
  EXPECT_EQ(SectionName_Refusal(*f1, "b", nullptr, 1),
            "Section name: \"b\" cannot be taken: it must be a name no other section of the field has.");
  EXPECT_EQ(SectionName_Refusal(*f1, "b", f1->Groups()[0].get(), 1),
            "Section name: \"b\" cannot be taken: it must be a name no other section of the field has; the old value is "
            "kept.");
  EXPECT_EQ(SectionName_Refusal(*f1, "D", nullptr, 0), "");
  EXPECT_EQ(SectionName_Refusal(*f1, "b", f1->FindGroup_byName("B"), 0), "");
}

TEST(CDlgCreateGroupInputGroupNum, ByteLengthInTheCodePage) {
  ScriptedPrompt prompt;
  LegacyCodePage_SetChinese(1);
  CDlgCreateGroup_InputGroupNum dlg;
  dlg.SetPrompt(prompt);
  dlg.Set_Proposals({"C", "A"});
  dlg.OnInit();
  // Sorted: index 0 is the item that was added first.
  EXPECT_EQ(dlg.Control(1116).combo.items[0].text, "A");
  EXPECT_EQ(dlg.Control(1116).combo.edit_text, "C");
  dlg.Control(1116).combo.edit_text = std::string(20, 'x');
  EXPECT_EQ(dlg.OnOk(), 0);
  dlg.Control(1116).combo.edit_text = std::string(21, 'x');
  EXPECT_EQ(dlg.OnOk(), 1116);
  EXPECT_EQ(prompt.asked().back().text,
            "组号: \"xxxxxxxxxxxxxxxxxxxxx\" 不可用, 须为1至20个字符的组号 (一个汉字算两个字符), 原值未改.");
  std::string ten, eleven;
  for (int i = 0; i < 10; ++i) ten += "组";
  eleven = ten + "组";
  dlg.Control(1116).combo.edit_text = ten;
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.Get_GroupName(), ten);
  dlg.Control(1116).combo.edit_text = eleven;
  EXPECT_EQ(dlg.OnOk(), 1116);
  dlg.Control(1116).combo.edit_text = "";
  EXPECT_EQ(dlg.OnOk(), 1116);
  EXPECT_EQ(prompt.asked().back().text, "组号: \"\" 不可用, 须为1至20个字符的组号 (一个汉字算两个字符), 原值未改.");
  LegacyCodePage_SetChinese(-1);

  CDlgCreateGroup_InputGroupNum renamed;
  renamed.SetPrompt(prompt);
  renamed.Set_GroupName("Old");
  renamed.OnInit();
  EXPECT_EQ(renamed.Control(1116).combo.edit_text, "Old");
}

// A self-print kiosk asks for sections by a range text ("A#1~3;B") that splits at ";", its
// full-width form and "#": a name holding one is refused, naming the character; blanks, dashes and
// slashes are a name's own.
TEST(CDlgCreateGroupInputGroupNum, ANameTheKiosksWouldCutIsRefused) {
  const struct {
    const char* typed;
    const char* joiner;  // "" when taken
  } cases[] = {{"A;B", ";"}, {"甲；乙", "；"}, {"#1", "#"}, {"A#B;C", ";"},
               {"Open A", ""}, {"A-B/C", ""}, {"公开组", ""}, {"Ａ組", ""}};
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(language));
      ScriptedPrompt prompt;
      CDlgCreateGroup_InputGroupNum dlg;
      dlg.Set_Language(language);
      dlg.SetPrompt(prompt);
      dlg.OnInit();
      dlg.Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.edit_text = c.typed;
      if (*c.joiner == '\0') {
        EXPECT_EQ(dlg.OnOk(), 0);
        EXPECT_EQ(dlg.Get_GroupName(), c.typed);
        EXPECT_TRUE(prompt.asked().empty());
        continue;
      }
      EXPECT_EQ(dlg.OnOk(), 1116);
      ASSERT_EQ(prompt.asked().size(), 1u);
      const std::string typed = c.typed, joiner = c.joiner;
      EXPECT_EQ(prompt.asked()[0].text,
                language == 0 ? "组号: \"" + typed + "\" 不可用, 须为不含\"" + joiner +
                                    "\"的组号, 可改用\"-\"或空格 (自助打印机会在这里把组号拆开), 原值未改."
                              : "Section name: \"" + typed + "\" cannot be taken: it must be a name without \"" + joiner +
                                    "\": write \"-\" or a space instead (self printing would cut the name there); "
                                    "the old value is kept.");
    }
  }
}

TEST(FieldDialog, TypeOrderMethodsAndPresets) {
  EXPECT_EQ(FieldDialog_MatchTypes(),
            (std::vector<int>{15, 16, 17, 19, 21, 22, 23, 31, 51, 53, 55, 59, 71, 73, 26, 18}));
  EXPECT_EQ(FieldDialog_ScoringMethods(26), (std::vector<int>{2, 3, 11, 12, 17, 13, 8, 9}));
  EXPECT_EQ(FieldDialog_ScoringMethods(73), (std::vector<int>{2, 11, 12, 8, 9}));
  EXPECT_EQ(FieldDialog_ScoringMethods(53), (std::vector<int>{33, 34, 35, 39}));
  EXPECT_EQ(FieldDialog_ScoringMethods(55), (std::vector<int>{31, 35, 39}));
  EXPECT_EQ(FieldDialog_ScoringMethods(59), (std::vector<int>{33, 31, 35}));
  EXPECT_TRUE(FieldDialog_ScoringMethods(0).empty());
  EXPECT_EQ(SectionPointsScale_Preset(0), "2=1~1000;1=0.99~-0.99;0=-1~-1000");
  EXPECT_EQ(SectionPointsScale_Preset(1), "2=30.01~1000;1.5=30~8;1=7.99~-7.99;0.5=-30~-8;0=-30.01~-1000");
  EXPECT_EQ(SectionPointsScale_Preset(11), "2=100~55;1.5=54.99~51;1=50.99~49;0.5=48.99~45.01;0=45~0");
  EXPECT_EQ(SectionPointsScale_Preset(12),
            "0=0~44.99;0.2=45.00~46.50;0.4=46.51~47.50;0.6=47.51~48.50;0.8=48.51~49.50;1.0=49.51~50.50;"
            "1.2=50.51~51.50;1.4=51.51~52.50;1.6=52.51~53.50;1.8=53.51~54.99;2.0=55.00~100");
  EXPECT_EQ(SectionPointsScale_Preset(21), "2=5~1000;1=4.99~-4.99;0=-5~-1000");
  EXPECT_EQ(SectionPointsScale_Preset(2), "Error");
  const struct {
    int method;
    double bye;
  } byes[] = {{2, 60}, {8, 60}, {9, 2.4}, {3, 1.2}, {13, 1.2}, {34, 1.2}, {35, 1.2}, {11, 3},
              {12, 3}, {31, 3}, {17, 12}, {33, 12}, {39, 100}, {0, -1}};
  for (const auto& b : byes) EXPECT_DOUBLE_EQ(FieldDialog_ByeDefault(b.method), b.bye) << b.method;
}

namespace {
void Select(DlgControl& c, int data) { c.combo.selected = c.combo.FindData(data); }

CDlgCreateMatchField NewFieldDialog() {
  CDlgCreateMatchField dlg;
  dlg.OnInit();
  dlg.Control(1010).text = "Open";
  Select(dlg.Control(1118), 15);
  dlg.OnCommand(1118);
  Select(dlg.Control(1119), 2);
  dlg.OnCommand(1119);
  return dlg;
}
}  // namespace

// A scale the director typed is not lost when another match type or method hides its box: it
// is there again, as typed, when a method that uses a scale comes back, and OK stores it; a
// method without a scale stores none.
TEST(FieldDialog, TypedScaleOutlivesSwitchesOfTypeAndMethod) {
  constexpr const char* kTyped = "2=60~100;1=40~59.99;0=0~39.99";
  using Step = std::pair<int, int>;  // a combo and the code chosen in it
  const std::vector<Step> switches[] = {
      {{1118, 26}, {1119, 3}},             // another type that offers the method
      {{1119, 2}, {1119, 3}},              // a method without a scale and back
      {{1118, 15}, {1118, 26}, {1119, 3}}, // a type without the method, then one with it
      {{1118, 31}, {1119, 3}},             // the same type picked again
  };
  for (const bool existing : {false, true}) {
    for (const auto& steps : switches) {
      if (existing && steps.front().first == 1118) continue;  // an existing field keeps its type
      ScriptedPrompt prompt;
      CDlgCreateMatchField dlg;
      dlg.SetPrompt(prompt);
      if (existing) {
        dlg.Set_Name("Pairs");
        dlg.Set_MatchType(31);
        dlg.Set_ScoringMethod(3);
        dlg.Set_ScaleText(SectionPointsScale_Preset(12));
      }
      dlg.OnInit();
      dlg.Control(1010).text = "Pairs";
      Select(dlg.Control(1118), 31);
      dlg.OnCommand(1118);
      Select(dlg.Control(1119), 3);
      dlg.OnCommand(1119);
      dlg.Control(1052).typed.Set(kTyped);
      for (const auto& [id, code] : steps) {
        Select(dlg.Control(id), code);
        dlg.OnCommand(id);
      }
      const std::string seen = std::to_string(existing) + " " + std::to_string(steps.front().first) + "=" +
                               std::to_string(steps.front().second);
      EXPECT_TRUE(dlg.Control(1052).visible) << seen;
      EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1052)), kTyped) << seen;
      ASSERT_EQ(dlg.OnOk(), 0) << seen << (prompt.asked().empty() ? "" : " " + prompt.asked().back().text);
      EXPECT_EQ(dlg.Get_ScaleText(), kTyped) << seen;
      // Hidden by a method without a scale, the typed scale is not stored.
      Select(dlg.Control(1119), 2);
      dlg.OnCommand(1119);
      EXPECT_FALSE(dlg.Control(1052).visible) << seen;
      ASSERT_EQ(dlg.OnOk(), 0) << seen;
      EXPECT_EQ(dlg.Get_ScaleText(), "") << seen;
    }
  }
}

TEST(FieldDialog, NewFieldChecksInOrder) {
  ScriptedPrompt prompt;
  CDlgCreateMatchField dlg;
  dlg.SetPrompt(prompt);
  dlg.OnInit();
  EXPECT_TRUE(dlg.Control(1118).enabled);
  EXPECT_EQ(dlg.Control(1118).combo.selected, -1);
  EXPECT_EQ(dlg.Control(1117).combo.selected, 0);  // bye word 0 opens as "no score"
  LegacyCodePage_SetChinese(1);
  dlg.Control(1010).text = "组";  // one Chinese character: two bytes
  EXPECT_EQ(dlg.OnOk(), 1118);
  Select(dlg.Control(1118), 15);
  dlg.OnCommand(1118);
  // The bye mode shown as chosen stays chosen when the type is picked: OK takes it as it is.
  EXPECT_EQ(ComboBox_SelectedCode(dlg.Control(1117).combo), 0);
  EXPECT_TRUE(dlg.Control(1067).visible);
  EXPECT_EQ(dlg.OnOk(), 1119);
  Select(dlg.Control(1119), 8);
  dlg.OnCommand(1119);
  EXPECT_FALSE(dlg.Control(1006).enabled);
  dlg.Control(1067).checked = true;
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.Get_MatchType(), 15);
  EXPECT_EQ(dlg.Get_ScoringMethod(), 8);
  EXPECT_TRUE(dlg.Get_AcrossField());
  EXPECT_EQ(dlg.Get_VulSetting(), 0);
  EXPECT_EQ(dlg.bye_word, 0);

  std::string long_name;
  for (int i = 0; i < 65; ++i) long_name += "组";
  dlg.Control(1010).text = long_name;
  EXPECT_EQ(dlg.OnOk(), 1010);
  EXPECT_EQ(prompt.asked().back().text, "赛段名称: \"" + long_name + "\" 不可用, 须为2至128个字符的名称 (一个汉字算两个字符), 原值未改.");
  LegacyCodePage_SetChinese(-1);
}

// A custom bye score of 0, 0.01 or 0.02 (the words of "no score", "average" and "default") is
// refused naming the field, quoting the text and saying what it takes; the dialog stays open on
// the box. 0.03 and -1 are scores.
TEST(FieldDialog, CustomByeScoreRefusesTheWordsNamingTheField) {
  for (const int language : {Lang_Chinese, Lang_English}) {
    ScriptedPrompt prompt;
    CDlgCreateMatchField dlg = NewFieldDialog();
    dlg.SetPrompt(prompt);
    dlg.Set_Language(language);
    Select(dlg.Control(CDlgCreateMatchField::kIdByeMode), 2);
    dlg.OnCommand(CDlgCreateMatchField::kIdByeMode);
    for (const char* typed : {"0", "0.01", "０．０２", "0.00"}) {
      dlg.Control(CDlgCreateMatchField::kIdBye).typed.Set(typed);
      EXPECT_EQ(dlg.OnOk(), CDlgCreateMatchField::kIdBye) << typed;
      EXPECT_EQ(prompt.asked().back().text,
                language == Lang_Chinese
                    ? "轮空计分方式: \"" + std::string(typed) + "\" 不可用, 须为0、0.01 和 0.02 以外的分数, 原值未改."
                    : "Match score of bye: \"" + std::string(typed) +
                          "\" cannot be taken: it must be a score other than 0, 0.01 or 0.02; the old value is kept.");
    }
    for (const auto& [typed, word] : {std::pair{"0.03", 3}, std::pair{"-1", -100}}) {
      dlg.Control(CDlgCreateMatchField::kIdBye).typed.Set(typed);
      EXPECT_EQ(dlg.OnOk(), 0) << typed;
      EXPECT_EQ(dlg.bye_word, word);
    }
  }
}

// The limits are GBK byte counts whatever the locale and the program's language: a Chinese
// character counts 2, a letter 1.
TEST(NameLimits, GbkBytesUnderEveryLocaleAndLanguage) {
  ScriptedPrompt prompt;
  const char* const saved = std::getenv("LC_ALL");
  const std::string saved_text = saved ? saved : "";
  auto repeat = [](const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  for (const char* locale : {"C", "en_US.UTF-8", "zh_CN.UTF-8"}) {
    setenv("LC_ALL", locale, 1);
    for (int chinese : {-1, 0, 1}) {
      LegacyCodePage_SetChinese(chinese);
      const std::string where = std::string(locale) + " " + std::to_string(chinese);
      CDlgCreateMatchField field;
      field.SetPrompt(prompt);
      field.OnInit();
      Select(field.Control(1118), 15);
      field.OnCommand(1118);
      Select(field.Control(1119), 8);
      field.OnCommand(1119);
      Select(field.Control(1117), 0);
      field.OnCommand(1117);
      field.Control(1067).checked = true;
      const struct {
        std::string name;
        int focus;
      } fields[] = {{"组", 0}, {"A", 1010}, {repeat("组", 64), 0}, {repeat("组", 65), 1010}, {repeat("x", 128), 0}};
      for (const auto& c : fields) {
        field.Control(1010).text = c.name;
        EXPECT_EQ(field.OnOk(), c.focus) << where << " " << c.name;
      }
      CDlgCreateGroup_InputGroupNum section;
      section.SetPrompt(prompt);
      section.OnInit();
      const struct {
        std::string name;
        int focus;
      } sections[] = {{repeat("组", 10), 0}, {repeat("组", 11), 1116}, {repeat("x", 20), 0}, {repeat("x", 21), 1116}};
      for (const auto& c : sections) {
        section.Control(1116).combo.edit_text = c.name;
        EXPECT_EQ(section.OnOk(), c.focus) << where << " " << c.name;
      }
      EXPECT_TRUE(RoundName_Fits(repeat("轮", 6))) << where;
      EXPECT_FALSE(RoundName_Fits(repeat("轮", 7))) << where;
      // A character GBK cannot hold counts the 4 bytes GB18030 gives it, never one "?".
      for (const auto& [name, focus] : std::vector<std::pair<std::string, int>>{
               {repeat("ß", 5), 0}, {repeat("ß", 6), 1116}, {repeat("😀", 5), 0}, {"Ñ" + repeat("x", 17), 1116}}) {
        section.Control(1116).combo.edit_text = name;
        EXPECT_EQ(section.OnOk(), focus) << where << " " << name;
      }
      EXPECT_TRUE(RoundName_Fits(repeat("Ñ", 3))) << where;
      EXPECT_FALSE(RoundName_Fits("Ñ" + repeat("轮", 5))) << where;
      field.Control(1010).text = "Ñ";  // one "?" byte would be refused as too short
      EXPECT_EQ(field.OnOk(), 0) << where;
    }
  }
  LegacyCodePage_SetChinese(-1);
  if (saved) setenv("LC_ALL", saved_text.c_str(), 1);
  else unsetenv("LC_ALL");
}

// The bye mode the dialog shows is taken as it stands after the type changes, in both
// languages, when the new type still offers it; "average" is not offered to individual events.
TEST(FieldDialog, ByeModeShownIsTakenWithoutPickingItAgain) {
  ScriptedPrompt prompt;
  const struct {
    int stored_word, type, method;
    int mode;  // selected after the type is picked; -1 none
  } cases[] = {{0, 15, 2, 0}, {1, 15, 2, 1}, {150, 15, 2, 2}, {0, 71, 2, 0}, {1, 71, 2, -1}};
  for (int language : {0, 1}) {
    for (const auto& c : cases) {
      CDlgCreateMatchField dlg;
      dlg.SetPrompt(prompt);
      dlg.Set_Language(language);
      dlg.bye_word = c.stored_word;
      dlg.OnInit();
      dlg.Control(1010).text = "Open";
      Select(dlg.Control(1118), c.type);
      dlg.OnCommand(1118);
      ComboModel& methods = dlg.Control(1119).combo;
      methods.selected = std::max(0, methods.FindData(c.method));
      dlg.OnCommand(1119);
      EXPECT_EQ(dlg.Control(1117).combo.selected < 0 ? -1 : ComboBox_SelectedCode(dlg.Control(1117).combo), c.mode)
          << c.stored_word << " " << c.type;
      if (c.mode < 0) {
        EXPECT_EQ(dlg.OnOk(), 1117);
        continue;
      }
      EXPECT_EQ(dlg.OnOk(), 0) << c.stored_word << " " << c.type << " " << prompt.asked().back().text;
      EXPECT_EQ(dlg.bye_word, c.stored_word);
    }
  }
}

TEST(FieldDialog, CustomByeStoredAsTypedAndTinyValuesRefused) {
  ScriptedPrompt prompt;
  const struct {
    const char* typed;
    int focus;
    int word;
  } cases[] = {{"0", 1050, 0},      {"0.01", 1050, 0},     {"0.02", 1050, 0},  {"0.03", 0, 3},  {"45.5", 0, 4550},
               {"-1", 0, -100},     {"１２．５", 0, 1250}, {"－１", 0, -100},  {"4。5", 0, 450}, {"abc", 1050, 0},
               {"", 1050, 0},       {"12kg", 1050, 0}};
  for (const auto& c : cases) {
    CDlgCreateMatchField dlg = NewFieldDialog();
    dlg.SetPrompt(prompt);
    Select(dlg.Control(1117), 2);
    dlg.OnCommand(1117);
    EXPECT_TRUE(dlg.Control(1050).visible);
    EXPECT_FALSE(dlg.Control(1053).visible);
    EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1050)), "60");
    dlg.Control(1050).typed.Set(c.typed);
    EXPECT_EQ(dlg.OnOk(), c.focus) << c.typed;
    if (c.focus == 0) {
      EXPECT_EQ(dlg.bye_word, c.word) << c.typed;
    }
  }
  EXPECT_EQ(prompt.asked().back().text, "轮空计分方式: \"12kg\" 不是 -21474836.46 到 21474836.46 之间最多两位小数的数字, 原值未改.");
}

// The section-point scale reads as typed and is stored plain; one that does not read is
// refused naming it. Stored as typed in full-width digits, it used to give every entry 999
// section points (a 60 % score found no band).
TEST(FieldDialog, ScaleReadsAsTypedOrIsRefused) {
  const struct {
    int language;
    const char* typed;
    const char* stored;   // nullptr: refused
    const char* message;  // the refusal
  } cases[] = {
      {Lang_Chinese, "２＝１００～５５；１＝５４．９９～４５；０＝４４．９９～０", "2=100~55;1=54.99~45;0=44.99~0", nullptr},
      {Lang_English, " 2 = 100 ~ 55 ; 0 = 54.99 ~ 0 ", "2=100~55;0=54.99~0", nullptr},
      {Lang_Chinese, "2=100~5x;0=54.99~0", nullptr,
       "场分方案: \"2=100~5x;0=54.99~0\" 不是分数表 (如 2=100~55;1.5=54.99~51), 原值未改."},
      {Lang_English, "2=100~55;0=abc", nullptr,
       "Section point scale[cn:场分方案]: \"2=100~55;0=abc\" is not a scale (such as 2=100~55;1.5=54.99~51); the old "
       "value is kept."},
  };
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    CDlgCreateMatchField dlg;
    dlg.SetPrompt(prompt);
    dlg.Set_Language(c.language);
    dlg.Set_Name("Pairs");
    dlg.Set_MatchType(26);
    dlg.Set_ScoringMethod(3);
    dlg.OnInit();
    dlg.Control(CDlgCreateMatchField::kIdScale).typed.Set(c.typed);
    if (c.stored == nullptr) {
      EXPECT_EQ(dlg.OnOk(), CDlgCreateMatchField::kIdScale) << c.typed;
      ASSERT_FALSE(prompt.asked().empty());
      EXPECT_EQ(prompt.asked().back().text, c.message);
      continue;
    }
    ASSERT_EQ(dlg.OnOk(), 0) << (prompt.asked().empty() ? "" : prompt.asked().back().text);
    EXPECT_EQ(dlg.Get_ScaleText(), c.stored);
    EXPECT_EQ(SectionPointsScale_Lookup(60.0, dlg.Get_ScaleText()), 2.0);
    EXPECT_EQ(SectionPointsScale_Lookup(50.0, dlg.Get_ScaleText()), c.language == Lang_Chinese ? 1.0 : 0.0);
  }
}

TEST(FieldDialog, ExistingFieldKeepsTypeAndShowsScaleAndBye) {
  ScriptedPrompt prompt;
  CDlgCreateMatchField dlg;
  dlg.SetPrompt(prompt);
  dlg.Set_Name("Pairs");
  dlg.Set_MatchType(26);
  dlg.Set_ScoringMethod(3);
  dlg.bye_word = 150;
  dlg.bye_word2 = 250;
  dlg.OnInit();
  EXPECT_FALSE(dlg.Control(1118).enabled);
  EXPECT_EQ(ComboBox_SelectedCode(dlg.Control(1119).combo), 3);
  EXPECT_TRUE(dlg.Control(1052).visible);
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1052)), "2=100~55;1.5=54.99~51;1=50.99~49;0.5=48.99~45.01;0=45~0");
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1050)), "1.5");
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1053)), "2.5");
  EXPECT_TRUE(dlg.Control(1053).visible);
  EXPECT_FALSE(dlg.Control(1067).visible);
  // An emptied scale is refused naming the field and saying it takes a whole scale; a piece of one
  // is refused as no scale.
  dlg.Control(1052).typed.Set("");
  EXPECT_EQ(dlg.OnOk(), 1119);
  EXPECT_EQ(prompt.asked().back().text, "场分方案: \"\" 不可用, 须为完整的场分方案 (如 2=100~55;1.5=54.99~51), 原值未改.");
  dlg.Set_Language(Lang_English);
  EXPECT_EQ(dlg.OnOk(), 1119);
  EXPECT_EQ(prompt.asked().back().text,
            "Section point scale[cn:场分方案]: \"\" cannot be taken: it must be a whole section point scale (such as "
            "2=100~55;1.5=54.99~51); the old value is kept.");
  dlg.Set_Language(Lang_Chinese);
  dlg.Control(1052).typed.Set("2=10");
  EXPECT_EQ(dlg.OnOk(), 1052);
  EXPECT_EQ(prompt.asked().back().text, "场分方案: \"2=10\" 不是分数表 (如 2=100~55;1.5=54.99~51), 原值未改.");
  dlg.ChoosePreset(FieldDialog_ScalePresets(3)[1].second);
  EXPECT_EQ(dlg.OnOk(), 0);
  EXPECT_EQ(dlg.bye_word, 150);
  EXPECT_EQ(dlg.bye_word2, 250);
  EXPECT_EQ(dlg.Get_ScaleText(), SectionPointsScale_Preset(12));

  CDlgCreateMatchField comm;
  comm.SetPrompt(prompt);
  comm.Set_MatchType(11);
  comm.OnInit();
  EXPECT_TRUE(comm.Control(1118).enabled);
  EXPECT_EQ(comm.Control(1118).combo.selected, -1);
  CDlgCreateMatchField indiv;
  indiv.SetPrompt(prompt);
  indiv.Set_MatchType(71);
  indiv.OnInit();
  EXPECT_EQ(indiv.Control(1117).combo.Count(), 2);
  CDlgCreateMatchField ko;
  ko.SetPrompt(prompt);
  ko.Set_MatchType(55);
  ko.OnInit();
  EXPECT_FALSE(ko.Control(1068).visible);
}

// A section-point scale is read only where the field's movement uses it (round by round); a
// scale typed for a fixed movement would change nothing, so OK refuses it with the reason. A
// field whose match type the list does not offer (11, read from a file) keeps that type
// whatever the list shows, so its fixed movement decides.
TEST(FieldDialog, AScaleTheMovementDoesNotUseIsRefusedWithTheReason) {
  const struct {
    int stored_type;  // 0: a new field
    int chosen_type;
    int method;
    bool refused;
  } cases[] = {
      {11, 31, ScoringMethod_IMPSection, true},
      {11, 26, ScoringMethod_MatchPointsSection, true},
      {0, 31, ScoringMethod_IMPSection, false},
      {0, 18, ScoringMethod_MatchPointsSection, false},
      {0, 51, ScoringMethod_TeamSection, false},
      {11, 31, ScoringMethod_CrossIMP, false},
  };
  for (int language : {Lang_Chinese, Lang_English}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.stored_type) + " as " + std::to_string(c.chosen_type) + ", method " +
                   std::to_string(c.method));
      ScriptedPrompt prompt;
      CDlgCreateMatchField dlg;
      dlg.SetPrompt(prompt);
      dlg.Set_Language(language);
      dlg.Set_Name("Pairs");
      dlg.Set_MatchType(c.stored_type);
      dlg.OnInit();
      Select(dlg.Control(1118), c.chosen_type);
      dlg.OnCommand(1118);
      Select(dlg.Control(1119), c.method);
      dlg.OnCommand(1119);
      dlg.Control(1052).typed.Set("2=5~1000;1=4.99~-4.99;0=-5~-1000");
      if (!c.refused) {
        EXPECT_EQ(dlg.OnOk(), 0) << (prompt.asked().empty() ? "" : prompt.asked().back().text);
        continue;
      }
      EXPECT_EQ(dlg.OnOk(), 1119);
      ASSERT_FALSE(prompt.asked().empty());
      EXPECT_EQ(prompt.asked().back().text,
                language == Lang_Chinese
                    ? "场分方案只用于逐轮计分的比赛(瑞士移位、循环赛、淘汰赛、同轮同牌)," + MatchType_Name(11, language) +
                          "不用它,其成绩按每副牌累计."
                    : "The section point scale is used only when each round is a match of its own (Swiss, "
                      "round robin, knockout, the same boards each round); " +
                          MatchType_Name(11, language) + " counts its boards and does not use it.");
      EXPECT_EQ(dlg.Get_ScaleText(), "");
    }
  }
}

TEST(FieldDialog, ReopenedWordsOfTwoOrLessShowTheDefault) {
  CDlgCreateMatchField dlg;
  dlg.Set_MatchType(15);
  dlg.Set_ScoringMethod(11);
  dlg.bye_word = 2;
  dlg.OnInit();
  EXPECT_EQ(TypedBoxText_Peek::Text(dlg.Control(1050)), "3");
}
