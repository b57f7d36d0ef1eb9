#pragma once
// The field dialog: name, match type, scoring method, scale, vulnerability set, byes and
// tie-break of a new or existing field, with the openers' steps.
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class FieldList_kk;
class FieldOne_kk;

// The built-in section-points scales by preset code 0, 1, 11, 12, 21; "Error" otherwise.
std::string SectionPointsScale_Preset(int code);
// The match types the dialog offers, in its order.
const std::vector<int>& FieldDialog_MatchTypes();
// The scoring methods offered for a match type, in order; empty for none or another type.
std::vector<int> FieldDialog_ScoringMethods(int match_type);
// The proposed custom bye score of a method (60 for match points ...), -1 for any other.
double FieldDialog_ByeDefault(int scoring_method);
// (menu id, scale text) of the presets offered for a method.
std::vector<std::pair<int, std::string>> FieldDialog_ScalePresets(int scoring_method);

class CDlgCreateMatchField : public DialogModel {
 public:
  enum {
    kIdNameLabel = 1135, kIdTypeLabel = 1005, kIdType = 1118, kIdMethodLabel = 1041,
    kIdMethod = 1119, kIdScaleLabel = 1044, kIdScaleButton = 1086, kIdAcross = 1067,
    kIdTieBreak = 1068, kIdVulLabel = 1042, kIdVul = 1006, kIdByeLabel = 1060, kIdByeMode = 1117,
    kIdByeUnit = 1051, kIdBye2Unit = 1054
  };
  static constexpr BoxId<Takes::Text> kIdName{1010};
  static constexpr BoxId<Takes::Typed> kIdScale{1052};
  static constexpr BoxId<Takes::Typed> kIdBye{1050};
  static constexpr BoxId<Takes::Typed> kIdBye2{1053};
  CDlgCreateMatchField();
  // The settings of a field not made yet: a refusal has no old value to keep.
  void SetUpNewField() { KeepsNothing(); }

  virtual std::string Get_Name() const { return name_; }
  virtual void Set_Name(const std::string& name) { name_ = name; }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_ScoringMethod() const { return method_; }
  virtual void Set_ScoringMethod(int method) { method_ = method; }
  virtual bool Get_AcrossField() const { return across_; }
  virtual void Set_AcrossField(bool on) { across_ = on; }
  virtual std::string Get_ScaleText() const { return scale_; }
  virtual void Set_ScaleText(const std::string& text) { scale_ = text; }
  virtual int Get_VulSetting() const { return vul_; }
  virtual void Set_VulSetting(int game_type) { vul_ = game_type; }
  virtual bool Get_TieBreak() const { return tie_break_; }
  virtual void Set_TieBreak(bool on) { tie_break_ = on; }

  // Read and written by the opener directly.
  int bye_word = 0;
  // The names of the match's other fields (any letter case), which the name may not take.
  std::vector<std::string> taken_names;
  int bye_word2 = 0;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;
  // The preset chosen from the menu of button 1086 (the window runs the menu).
  void ChoosePreset(const std::string& text) { ShowTyped(kIdScale, text, DialogKeeps()); }

 private:
  int SelectedType() const;
  int SelectedMethod() const;
  void FillMethods();
  void FillByeModes(int selected_mode);
  void UpdateAcross();
  void UpdateTieBreak();
  void UpdateScale();
  void UpdateBye();
  void UpdateVul();

  std::string name_;
  int match_type_ = 0;
  int method_ = 0;
  bool across_ = false;
  std::string scale_;
  int vul_ = 0;
  bool tie_break_ = false;
};

// Opener, new field: under the mutex, refuses at 15 fields and asks from 6 on. True when the
// dialog may be opened.
bool FieldCommand_MayCreate(const FieldList_kk& match, int language,
                            const Prompt_Hooks& prompt);
// Opener: the dialog's values for a field (under the mutex), and the names the other fields
// have; a new field when null.
void FieldDialog_Load(CDlgCreateMatchField& dialog, const FieldList_kk& match, const FieldOne_kk* field);
// Opener after OK, under the mutex: a new field (field null) is added with the next id and
// becomes current; an existing one takes the values, its match type kept. Name clashes are
// shown and change nothing. The field changed or created; null when refused.
FieldOne_kk* FieldDialog_Apply(const CDlgCreateMatchField& dialog, FieldList_kk& match, FieldOne_kk* field,
                               int language, const Prompt_Hooks& prompt);
