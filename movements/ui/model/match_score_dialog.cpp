#include "movements/ui/model/match_score_dialog.h"

#include "core/match_types.h"
#include "core/menu_labels.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "movements/table_dialog_rules.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

constexpr int kScoreBoxes[4] = {CDlgInputMatchScore::kIdFirstHome, CDlgInputMatchScore::kIdFirstAway,
                                CDlgInputMatchScore::kIdSecondHome, CDlgInputMatchScore::kIdSecondAway};

}  // namespace

CDlgInputMatchScore::CDlgInputMatchScore() {
  Declare(kIdHomeLabel, ControlKind::Label);
  Declare(kIdGap, ControlKind::Label);
  Declare(kIdAwayLabel, ControlKind::Label);
  // Each score box names its side's label when refused (known once the dialog opens).
  DeclareTyped(kIdFirstHome, ControlKind::Edit, "", TypedRead_HundredthsText());
  Declare(kIdFirstColon, ControlKind::Label, ":");
  DeclareTyped(kIdFirstAway, ControlKind::Edit, "", TypedRead_HundredthsText());
  Declare(kIdFirstUnit, ControlKind::Label);
  Declare(kIdSecondCheck, ControlKind::Check);
  DeclareTyped(kIdSecondHome, ControlKind::Edit, "", TypedRead_HundredthsText());
  Declare(kIdSecondColon, ControlKind::Label, ":");
  DeclareTyped(kIdSecondAway, ControlKind::Edit, "", TypedRead_HundredthsText());
  Declare(kIdSecondUnit, ControlKind::Label);
  Declare(kIdInfo, ControlKind::MultiEdit);
  Control(kIdInfo).read_only = true;
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgInputMatchScore::ShowSecondRow(bool shown) {
  for (int id : std::initializer_list<int>{kIdSecondHome, kIdSecondAway, kIdSecondColon, kIdSecondUnit}) Control(id).visible = shown;
}

void CDlgInputMatchScore::OnInit() {
  caption_ = " " + caption_text_;
  Control(kIdHomeLabel).text = home_label_;
  Control(kIdAwayLabel).text = away_label_;
  for (int i = 0; i < 4; ++i) {
    const std::string& score = scores_[static_cast<size_t>(i)];
    ShowTyped(kScoreBoxes[i], score, score.empty() ? TypedKeeps::Nothing : TypedKeeps::OldValue);
    SetTypedField(kScoreBoxes[i], i % 2 == 0 ? home_label_ : away_label_);
  }
  Control(kIdFirstUnit).text = ScoringMethod_Unit(method_, language_);
  Control(kIdSecondUnit).text = ScoringMethod_BoardUnitCode(method_);
  SetText(kIdSecondCheck, "输入第2比分||Input second score(cn:输入第2比分)||<其它>");
  Control(kIdInfo).text = info_;
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  Control(kIdSecondCheck).visible = ManualScore_HasSecondScore(method_);
  // Unticked at first, so the second row starts hidden even when a second score exists.
  Control(kIdSecondCheck).checked = false;
  ShowSecondRow(false);
}

void CDlgInputMatchScore::OnCommand(int id) {
  if (id == kIdSecondCheck) ShowSecondRow(Control(kIdSecondCheck).checked);
}

OkAnswer CDlgInputMatchScore::OnOk() {
  // Hidden boxes still hand back what they hold. An empty box stays empty (both first boxes
  // empty give the computed scores back); any other text must read as a number of at most two
  // decimals: a plain one is kept as typed, one with full-width forms is stored as it reads.
  MatchScore_Texts typed;
  for (int i = 0; i < 4; ++i) {
    if (!TypedForm(kScoreBoxes[i]).Into(typed[static_cast<size_t>(i)])) return StayRefused();
  }
  if (typed[0].empty() && typed[1].empty()) typed[2].clear(), typed[3].clear();
  scores_ = typed;
  return 0;
}

bool TableMenu_ModifyMatchScore(FieldList_kk& match, const TableDialog_Key& key,
                                int language, const std::string& caption,
                                const DialogRunner<CDlgInputMatchScore>& run, const Prompt_Hooks& prompt,
                                const MatchScore_LogChange& log) {
  MatchScoreDialog_Inputs inputs;
  const std::string refusal = MatchScore_Read(match, key, language, inputs);
  if (!refusal.empty()) {
    prompt.ShowMessage(refusal);
    return false;
  }
  CDlgInputMatchScore dialog;
  dialog.Set_Language(language);
  dialog.Set_Caption(caption.empty() ? MenuLabel_ModifyMatchScore(language) : caption);
  dialog.Set_ScoringMethod(inputs.scoring_method);
  dialog.Set_HomeLabel(inputs.home_label);
  dialog.Set_AwayLabel(inputs.away_label);
  dialog.Set_Scores(inputs.scores);
  dialog.Set_InfoText(inputs.info);
  if (!OwnerMutex_RunDialog(run, dialog)) return false;
  const MatchScore_Texts& typed = dialog.Scores();
  // Emptied boxes give the pads' results back; a typed score stops counting them.
  const MatchScore_Texts stored = ManualScore_ToStore(typed);
  // Asked each time, a score typed before over the same results too, naming what it replaces.
  if (inputs.pad_boards > 0 && ManualScore_Changed(inputs.scores, typed) &&
      !MatchScore_Text(stored, inputs.scoring_method).empty() &&
      !prompt.AskOkCancel(Text_Fill(inputs.typed ? kText_MatchScoreTypedOverPads : kText_MatchScoreOverPads, language,
                                    {std::to_string(key.table_num), MatchScore_Text(inputs.scores, inputs.scoring_method),
                                     std::to_string(inputs.pad_boards), MatchScore_Text(stored, inputs.scoring_method)})))
    return false;
  return MatchScore_Apply(match, key, inputs.scores, typed, log);
}
