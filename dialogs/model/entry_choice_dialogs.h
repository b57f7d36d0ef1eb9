#pragma once
// Entry number replacement, the snake-order export, find player, the section choice and the
// match info, movement text and round name dialogs.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"
#include "dialogs/model/entry_dialogs.h"

// One old number picked from the rows and its new number.
class CDlg_SignupNumReplace_addOne : public DialogModel {
 public:
  enum { kIdOld = 1001, kIdLabel = 1002 };
  static constexpr BoxId<Takes::Typed> kIdNew{1003};
  CDlg_SignupNumReplace_addOne();

  SelectionRows rows;
  int old_num = 0;
  int new_num = 0;

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  // Checks and stores the pair read.
  OkAnswer Store(int old_value, int new_value);
};

// The pairs "old>new" as text; after OK the checked pair map.
class CDlgSignupNumReplace : public DialogModel {
 public:
  enum { kIdAdd = 1002 };
  static constexpr BoxId<Takes::Typed> kIdText{1001};
  CDlgSignupNumReplace();

  std::string caption_text;
  SelectionRows rows;
  std::map<int, int> pairs;
  // Opens the add-one dialog; set by the window.
  std::function<bool(CDlg_SignupNumReplace_addOne&)> run_add_one;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

 private:
  // Checks and stores the pairs read.
  OkAnswer Store(const std::map<int, int>& read);
};

// Snake-order groups of the ranked entries with a share of their score as carry-over.
class DlgExport_serpentine : public DialogModel {
 public:
  enum {
    kIdGroupsLabel = 1001, kIdGroups = 1002, kIdPercentLabel = 1003, kIdPercentSign = 1005,
    kIdText = 1006, kIdBuild = 1007, kIdSave = 1008
  };
  static constexpr BoxId<Takes::Typed> kIdPercent{1004};
  DlgExport_serpentine();

  std::string source_text;

  void OnInit() override;
  OkAnswer OnOk() override { return 0; }
  void OnCommand(int id) override;
};

// One player's name, typed or picked from the offered names.
class CDlgFindPlayer : public DialogModel {
 public:
  static constexpr BoxId<Takes::Text> kIdName{1001};
  CDlgFindPlayer();

  std::vector<std::string> names;
  std::string chosen;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// Sections to act on; the choice is remembered for the next opening from any command.
class CDlgGroupNum_Selected : public DialogModel {
 public:
  enum { kIdList = 1001, kIdInvert = 1002, kIdLastRound = 1003 };
  CDlgGroupNum_Selected();

  SelectionRows rows;
  std::vector<int> result;
  bool last_round = true;
  bool last_round_enabled = true;
  bool check_all = false;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;
};
// The remembered section choice (UI thread only).
std::vector<int>& GroupNum_RememberedChoice();

// The match name, with who created the file, when and where it is.
class CDlgMacthFileInfo : public DialogModel {
 public:
  enum { kIdNameLabel = 1002, kIdName = 1025, kIdInfo = 1119 };
  CDlgMacthFileInfo();

  std::string match_name;
  std::string info_text;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// A section's whole movement text.
class CDlgModifyMovement : public DialogModel {
 public:
  static constexpr BoxId<Takes::Typed> kIdText{1001};
  CDlgModifyMovement();

  std::string movement_text;
  // The section's match type and the number of its board groups, which the movement is checked
  // against as the new-section wizard checks it.
  int match_type = 0;
  int group_count = 0;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// One round's name, typed or picked from the knockout presets.
class CDlgModifyRoundName : public DialogModel {
 public:
  static constexpr BoxId<Takes::Text> kIdName{1001};
  // Above the box: what a round's name takes.
  enum { kIdTakes = -1 };
  CDlgModifyRoundName();

  int round = 0;
  std::string round_name;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// What a search for `chosen` found (`found`, the lines of the notice), or, when it found nothing,
// the words saying so in `language`, never an empty notice.
std::string FindPlayer_Answer(const std::string& chosen, const std::string& found, int language);

// The round menu's check after OK, as the dialog's OK refuses it: the refusal in `language`
// quoting the name, or empty when the name fits.
std::string RoundName_Refusal(const std::string& name, int language, TypedKeeps keeps);
