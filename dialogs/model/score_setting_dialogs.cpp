/*
 * Backs two small dialogs, one for match-wide scoring settings and one for a section's name, and
 * reads the match for the second. The opener passes in values, proposed names and taken names
 * before OnInit shows them; OnOk checks the input and stores it in members for the opener to
 * fetch. SectionName_Refusal tests a name against the sections themselves, where OnOk knows only
 * the list it was given.
 */
#include "dialogs/model/score_setting_dialogs.h"

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/peer_joiners.h"
#include "model/section.h"
#include "platform/prompt.h"

// What a section's name takes, whether typed or taken (a name is counted in the code page's bytes).
constexpr const char* kText_SectionNameTakes =
    "1至20个字符的组号 (一个汉字算两个字符)||a name of 1 to 20 letters (a Chinese character counts as two)||<其它>";
// Shared by OnOk and SectionName_Refusal, so a clash reads the same whichever of them finds it.
constexpr const char* kText_SectionNameFree = "本赛段其它组未用的组号||a name no other section of the field has||<其它>";
// A name holding a character that the self-print kiosks' range text splits at
// (SectionName_PeerSeparator): %1 the character.
constexpr const char* kText_SectionNameWhole =
    "不含\"%1\"的组号, 可改用\"-\"或空格 (自助打印机会在这里把组号拆开)||a name without \"%1\": write \"-\" or a space "
    "instead (self printing would cut the name there)||<其它>";

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_PairImpHighest = "双人IMP单副最高分||Highest IMP score per board for pairs(cn:双人IMP单副最高分)||<其它>";

CDlgBridgeScoreSetting::CDlgBridgeScoreSetting() {
  Declare(kIdLabel, ControlKind::Label);
  DeclareTyped(kIdHighest, ControlKind::Edit, kText_PairImpHighest,
               TypedRead_IntIn(kPairImpHighest_Low, kPairImpHighest_High));
  Declare(kIdPenalty, ControlKind::Check);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgBridgeScoreSetting::OnInit() {
  caption_ = " " + caption_text_;
  SetText(kIdLabel, kText_PairImpHighest);
  SetText(kIdPenalty, "罚分参与积分编排||Swiss with penalty(cn:罚分参与积分编排)||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ShowTyped(kIdHighest, std::to_string(highest_), TypedKeeps::OldValue);
  Control(kIdPenalty).checked = penalty_;
}

OkAnswer CDlgBridgeScoreSetting::OnOk() {
  // The number is read first, so when it is refused the penalty setting is not touched either.
  if (!TypedInt(kIdHighest).Into(highest_)) return StayRefused();
  penalty_ = Control(kIdPenalty).checked;
  return 0;
}

CDlgCreateGroup_InputGroupNum::CDlgCreateGroup_InputGroupNum() {
  DeclareText(kIdName, ControlKind::EditableCombo, kText_SectionNameField);
  Control(kIdName).combo.sorted = true;
  Control(kIdName).min_width = 300;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgCreateGroup_InputGroupNum::OnInit() {
  SetCaption("输入或选择组号||Enter or choose the section name||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  ComboModel& combo = Control(kIdName).combo;
  ComboBox_FillTextList(combo, proposals_, 0);
  // The box starts with the selected proposal; a name set by the opener, as for a rename, replaces
  // it.
  combo.edit_text = combo.Text(false);
  if (!name_.empty()) combo.edit_text = name_;
}

// Reads the edit text, so a name picked from the list passes the same checks as a typed one.
OkAnswer CDlgCreateGroup_InputGroupNum::OnOk() {
  const std::string text = Control(kIdName).combo.edit_text;
  // Twenty bytes hold ten Chinese characters or twenty Latin letters.
  if (text.empty() || Text_GbkByteCount(text) > kMaxNameBytes) return Refuse(kIdName, kText_SectionNameTakes);
  // The result is the offending character itself, which the refusal quotes; empty means there is
  // none.
  if (const std::string joiner = SectionName_PeerSeparator(text); !joiner.empty())
    return Refuse(kIdName, Text_Fill(kText_SectionNameWhole, Get_Language(), {joiner}));
  // Refused here, the dialog open, rather than after it closed.
  for (const std::string& taken : taken_names)
    if (Text_EqualsNoCase(taken, text)) return Refuse(kIdName, kText_SectionNameFree);
  name_ = text;
  return 0;
}

// Looks through every field of the match, so a letter used in another field is not proposed
// either. With sections A and c present the list starts B, D, E; it is empty once all 26 are used.
// No lock is taken here.
std::vector<std::string> SectionName_Proposals(const FieldList_kk& match) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string name(1, c);
    bool used = false;
    for (const auto& field : match.Fields())
      for (const auto& group : field->Groups())
        if (Text_EqualsNoCase(group->Get_GroupName(), name)) used = true;
    if (!used) names.push_back(name);
  }
  return names;
}

// Searches this one field only, unlike the proposals. Pass null as renamed for a new section: then
// no section is passed over. The text is returned, not shown, since the caller still holds the
// mutex.
std::string SectionName_Refusal(const FieldOne_kk& field, const std::string& name, const GroupOne_kk* renamed,
                                int language) {
  for (const auto& group : field.Groups())
    if (group.get() != renamed && Text_EqualsNoCase(group->Get_GroupName(), name))
      return Typed_RefusalTakes(Text_SelectLanguage(kText_SectionNameField, language), name, language,
                                Text_SelectLanguage(kText_SectionNameFree, language),
                                renamed != nullptr ? TypedKeeps::OldValue : TypedKeeps::Nothing);
  return {};
}
