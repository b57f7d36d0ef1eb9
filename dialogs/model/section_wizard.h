#pragma once
// The four-step new section wizard and the Field menu's new-section and new-field commands.
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "core/owner_mutex.h"
#include "dialogs/model/dialog_model.h"
#include "platform/prompt.h"

class FieldList_kk;
class FieldOne_kk;
class GroupOne_kk;
class CDlgCreateGroup_InputGroupNum;
class CDlgCreateMatchField;

// Shown instead of the list for a match type that has no movement of its own here.
inline constexpr const char* kText_NoEntryNumbersDefault =
    "不支持文件型移位表(或还集成此比赛的移位表功能)||Movement files are not supported, and this match type has "
    "no built-in movement.||<其它>";

// The entry-number list step 2 proposes for a count (or stored movement code) N; for a match
// type without a movement, kText_NoEntryNumbersDefault in the language.
std::string EntryNumbers_Default(int match_type, int count, bool single_ranking, int language);
// The counts offered in step 1 as a number-list text; "" for 53 and 71 (stored movements).
std::string EntryCount_Allowed(int match_type);

class CDlgCreateMatchGroup : public DialogModel {
 public:
  enum {
    kIdCountLabel = 1040, kIdCount = 1066, kIdSingle = 1099, kIdListLabel = 1043, kIdList = 1062,
    kIdAdjust = 1079, kIdRandom = 1084, kIdDealLabel = 1042, kIdDeal = 1009, kIdRoundsLabel = 1037,
    kIdRounds = 1006, kIdBoardsLabel = 1039, kIdBoards = 1007, kIdGroupsLabel = 1041,
    kIdMovementLabel = 1044, kIdPrev = 1085, kIdNext = 1080
  };
  static constexpr BoxId<Takes::Typed> kIdGroups{1010};
  static constexpr BoxId<Takes::Typed> kIdMovement{1061};
  CDlgCreateMatchGroup();

  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_ScoringMethod() const { return method_; }
  virtual void Set_ScoringMethod(int method) { method_ = method; }
  virtual std::string Get_EntryNumberText() const { return entry_numbers_; }
  virtual void Set_EntryNumberText(const std::string& text) { entry_numbers_ = text; }
  virtual std::string Get_BoardGroupText() const { return board_groups_; }
  virtual void Set_BoardGroupText(const std::string& text) { board_groups_ = text; }
  virtual std::string Get_MovementText() const { return movement_; }
  virtual void Set_MovementText(const std::string& text) { movement_ = text; }

  // Entry numbers of the field's other sections; the opener fills it.
  std::set<int> used_numbers;
  int Step() const { return step_; }

  void OnInit() override;
  OkAnswer OnOk() override;
  // Next, Prev, Adjust, Random order, a change of the deal mode.
  void OnCommand(int id) override;
  // Moves to step k, forward after its checks (back takes none: what was agreed to is not
  // asked again); false (message shown, focus set) when refused.
  bool SectionWizard_GoToStep(int k);

 private:
  int SelectedCount() const;
  void SectionWizard_FillDealModes();
  void SectionWizard_FillRounds();
  void SectionWizard_UpdateStep();
  void FillStep4();
  void Adjust();
  // The rest of OK once the board groups read.
  OkAnswer Finish(const std::string& groups);
  void RandomOrder();

  int match_type_ = 0;
  int method_ = 0;
  std::string entry_numbers_;
  std::string board_groups_;
  std::string movement_;
  int step_ = 1;
};

// A dialog run by the window layer (or by a test): true on OK. The match mutex is free while
// it runs.
template <class Dialog>
using DialogRunner = std::function<bool(Dialog&)>;

// The Field menu's new field: limits and question, the dialog, then the field under the mutex.
// The questions and refusals of these commands are asked of the menu's prompt.
FieldOne_kk* FieldMenu_NewField(FieldList_kk& match, int language,
                                const DialogRunner<CDlgCreateMatchField>& run, const Prompt_Hooks& prompt);
// The Field menu's current-field settings.
bool FieldMenu_EditField(FieldList_kk& match, FieldOne_kk& field, int language,
                         const DialogRunner<CDlgCreateMatchField>& run, const Prompt_Hooks& prompt);
// The Field menu's new section: the name question, the wizard, then the section under the
// mutex with an id one above the largest of the match. Null when cancelled or refused.
GroupOne_kk* FieldMenu_NewSection(FieldList_kk& match, FieldOne_kk& field, int language,
                                  const DialogRunner<CDlgCreateGroup_InputGroupNum>& run_name,
                                  const DialogRunner<CDlgCreateMatchGroup>& run_wizard, const Prompt_Hooks& prompt);
// The section menu's rename: the name question with the current name; a name another section
// of the field has is refused, any other non-empty name is stored under the mutex. False when
// cancelled, refused or the section is gone.
bool SectionMenu_Rename(FieldList_kk& match, int group_id, int language,
                        const DialogRunner<CDlgCreateGroup_InputGroupNum>& run_name, const Prompt_Hooks& prompt);
