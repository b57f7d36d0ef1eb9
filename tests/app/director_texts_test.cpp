// The texts a director reads in the dialogs, whole, in both languages: each dialog opened
// the way its window opens it (language first, then its opening step), and every caption and
// label it shows checked for the other language's words.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "core/text_bilingual.h"
#include "dialogs/model/device_dialogs.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/field_dialog.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "online/online_dialogs.h"
#include "online/wbf_export.h"
#include "screens/screen_manage.h"

namespace {

// The "(cn:...)" and "[cn:...]" hints carry Chinese into English halves on purpose.
std::string WithoutHints(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\((cn:)[^)]*\)|\[cn:[^\]]*\])"), "");
}

bool HasChinese(const std::string& text) {
  for (char32_t c : Utf8_ToWide(text))
    if ((c >= 0x3400 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef)) return true;
  return false;
}

bool IsEnglishSentence(const std::string& text) {
  return !HasChinese(text) && std::regex_search(text, std::regex("[a-z]{3,}"));
}

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<DialogModel>()> make;
  // (control id, Chinese text, English text) of the texts named in the complaints.
  std::vector<std::tuple<int, std::string, std::string>> named;
};

std::unique_ptr<DialogModel> Opened(const DialogCase& c, int language) {
  std::unique_ptr<DialogModel> dialog = c.make();
  dialog->Set_Language(language);
  dialog->OnInit();
  return dialog;
}

const std::vector<DialogCase>& Cases() {
  static const std::vector<DialogCase> cases = {
      {"match file info", [] { return std::make_unique<CDlgMacthFileInfo>(); },
       {{CDlgMacthFileInfo::kIdNameLabel, "比赛名称", "Match Name"}}},
      {"knockout result", [] { return std::make_unique<CDlgRoundStart_Elimination>(); },
       {{CDlgRoundStart_Elimination::kIdPlanLabel, "新一轮对阵表", "Next round's draw[cn:新一轮对阵表]"},
        {CDlgRoundStart_Elimination::kIdAddLosers, "添加败队(4或8队有效)",
         "Add the losers (for 4 or 8 teams)[cn:添加败队]"}}},
      {"entry list upload", [] { return std::make_unique<CDlgp_Setting_TeamList>(); },
       {{CDlgp_Setting_TeamList::kIdHideTeamNumbers, "隐藏队号", "Hide team numbers[cn:隐藏队号]"}}},
      {"real-time upload", [] { return std::make_unique<CDlgRealScore_online_start>(); },
       {{CDlgRealScore_online_start::kIdPolicyLabel, "一副牌的上传条件", "Upload a board when[cn:一副牌的上传条件]"}}},
      {"online line-up", [] { return std::make_unique<CDlgLineUp_OnLine_Start>(); },
       {{CDlgLineUp_OnLine_Start::kIdHomeChoice, "主队选择权", "Home team chooses[cn:主队选择权]"},
        {CDlgLineUp_OnLine_Start::kIdAwayChoice, "客队选择权", "Away team chooses[cn:客队选择权]"}}},
      {"online backups", [] { return std::make_unique<CDlgOnline_BackupFileList>(); },
       {{CDlgOnline_BackupFileList::kIdDelete, "删除", "Delete"}}},
      {"WBF export", [] { return std::make_unique<CDlgExportCCBA>(); },
       {{CDlgExportCCBA::kIdSave, "保存文件", "Save file"},
        {CDlgExportCCBA::kIdLoad, "调入文件", "Load file"},
        {CDlgExportCCBA::kIdClose, "关闭", "Close"}}},
      {"recorder map", [] { return std::make_unique<CDlg_RecoderNumMap>(); },
       {{CDlg_RecoderNumMap::kIdAutoFill4, "4平板自动填充", "Auto fill for 4 pads[cn:4平板自动填充]"},
        {CDlg_RecoderNumMap::kIdShowHCP, "显示HCP", "Show HCP[cn:显示HCP]"}}},
      {"field", [] { return std::make_unique<CDlgCreateMatchField>(); },
       {{CDlgCreateMatchField::kIdScaleLabel, "场分方案", "Section point scale[cn:场分方案]"},
        {CDlgCreateMatchField::kIdScaleButton, "选择", "Choose"}}},
      {"screen add", [] { return std::make_unique<CDlgScreen_AddModify>(); },
       {{CDlgScreen_AddModify::kIdPixelsLabel, "像素", "pixels"}}},
      {"screen manage", [] { return std::make_unique<CDlgScreen_manage>(ScreenList{}); },
       {{CDlgScreen_manage::kIdModify, "修改", "Modify"}}},
  };
  return cases;
}

TEST(DirectorTexts, NamedControlsReadWholeInEachLanguage) {
  for (const DialogCase& c : Cases()) {
    const auto chinese = Opened(c, Lang_Chinese);
    const auto english = Opened(c, Lang_English);
    for (const auto& [id, zh, en] : c.named) {
      EXPECT_EQ(chinese->Control(id).text, zh) << c.name << " control " << id;
      EXPECT_EQ(english->Control(id).text, en) << c.name << " control " << id;
    }
  }
}

// Every caption, label, button and check box of these dialogs: no Chinese in the English
// dialog outside a hint, no English sentence in the Chinese one. Edit boxes and lists hold
// the director's own data and are left out.
TEST(DirectorTexts, EveryLabelIsInTheDialogsLanguage) {
  for (const DialogCase& c : Cases()) {
    for (int language : {Lang_Chinese, Lang_English}) {
      const auto dialog = Opened(c, language);
      std::vector<std::string> shown{dialog->Caption()};
      for (int id : dialog->Order()) {
        const DlgControl& control = dialog->Control(id);
        if (control.kind == ControlKind::Label || control.kind == ControlKind::Button ||
            control.kind == ControlKind::Check)
          shown.push_back(control.text);
      }
      for (const std::string& text : shown) {
        if (language == Lang_English)
          EXPECT_FALSE(HasChinese(WithoutHints(text))) << c.name << ": \"" << text << "\"";
        else
          EXPECT_FALSE(IsEnglishSentence(text)) << c.name << ": \"" << text << "\"";
      }
    }
  }
}

TEST(DirectorTexts, KnockoutCaptionNamesTheRoundInWords) {
  CDlgRoundStart_Elimination dialog;
  dialog.Set_NewRoundNum(3);
  dialog.Set_Language(Lang_English);
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " Knockout: win or lose, round 3(cn:淘汰赛-计算输赢)");
  dialog.Set_Language(Lang_Chinese);
  dialog.OnInit();
  EXPECT_EQ(dialog.Caption(), " 淘汰赛-计算输赢, 第3轮");
}

}  // namespace
