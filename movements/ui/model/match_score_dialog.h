#pragma once
// A score typed over the computed match score of one table: one for each side and, for the
// section-point methods, a second one. The opener stores the texts as the table's manual
// scores after OK; the dialog touches nothing of the match.
#include <mutex>
#include <string>

#include "core/owner_mutex.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/section_wizard.h"
#include "platform/prompt.h"
#include "movements/round/table_dialog_steps.h"

class FieldList_kk;

class CDlgInputMatchScore : public DialogModel {
 public:
  enum {
    kIdHomeLabel = 1032, kIdAwayLabel = 1033, kIdFirstColon = 1031,
    kIdFirstUnit = 1030, kIdSecondColon = 1035, kIdSecondUnit = 1034,
    kIdSecondCheck = 1037, kIdInfo = 1039,
    kIdGap = -1,  // the empty cell between the two side names
  };
  static constexpr BoxId<Takes::Typed> kIdFirstHome{1036};
  static constexpr BoxId<Takes::Typed> kIdFirstAway{1015};
  static constexpr BoxId<Takes::Typed> kIdSecondHome{1016};
  static constexpr BoxId<Takes::Typed> kIdSecondAway{1017};
  CDlgInputMatchScore();

  virtual int Get_ScoringMethod() const { return method_; }
  virtual void Set_ScoringMethod(int method) { method_ = method; }
  virtual std::string Get_Caption() const { return caption_text_; }
  virtual void Set_Caption(const std::string& text) { caption_text_ = text; }
  virtual std::string Get_HomeLabel() const { return home_label_; }
  virtual void Set_HomeLabel(const std::string& text) { home_label_ = text; }
  virtual std::string Get_AwayLabel() const { return away_label_; }
  virtual void Set_AwayLabel(const std::string& text) { away_label_ = text; }
  virtual std::string Get_FirstHome() const { return scores_[0]; }
  virtual void Set_FirstHome(const std::string& text) { scores_[0] = text; }
  virtual std::string Get_FirstAway() const { return scores_[1]; }
  virtual void Set_FirstAway(const std::string& text) { scores_[1] = text; }
  virtual std::string Get_SecondHome() const { return scores_[2]; }
  virtual void Set_SecondHome(const std::string& text) { scores_[2] = text; }
  virtual std::string Get_SecondAway() const { return scores_[3]; }
  virtual void Set_SecondAway(const std::string& text) { scores_[3] = text; }
  virtual std::string Get_InfoText() const { return info_; }
  virtual void Set_InfoText(const std::string& text) { info_ = text; }

  const MatchScore_Texts& Scores() const { return scores_; }
  void Set_Scores(const MatchScore_Texts& scores) { scores_ = scores; }

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  void ShowSecondRow(bool shown);

  int method_ = 0;
  std::string caption_text_;
  std::string home_label_;
  std::string away_label_;
  MatchScore_Texts scores_;
  std::string info_;
};

// The table menu's command 2004: under the mutex the table is recomputed and read; the dialog
// runs with the mutex free; after OK with some box changed, a typed score over one that the
// pads' confirmed results give is asked first in `prompt` (naming both), then the texts are
// stored and the section's field recomputed under the mutex, and what the table counted before
// and after goes to `log`. `caption` is the command's label as the menu shows it (empty: the
// label alone). True when something was stored.
bool TableMenu_ModifyMatchScore(FieldList_kk& match, const TableDialog_Key& key,
                                int language, const std::string& caption,
                                const DialogRunner<CDlgInputMatchScore>& run, const Prompt_Hooks& prompt,
                                const MatchScore_LogChange& log = {});
