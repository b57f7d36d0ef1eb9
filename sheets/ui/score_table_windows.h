#pragma once
// The pooled score windows: the ranking or knockout table of one field and section, and the
// realtime table of a round. Every fill gathers a copy under the match mutex and shows it
// after release; menus, questions and dialogs run with the mutex free.
#include <string>
#include <vector>

#include "core/match_types.h"
#include "sheets/score_tables.h"
#include "sheets/ui/sheet_window.h"

class WndGrid_Match_Scores : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_Match_Scores();
  void SetMatchAccess(ScoreTables_Match* match) { match_ = match; }

  // Recomputes and rebuilds; a non-empty field name takes the new key and options (the
  // crossed table clears the sort flag). `show` shows the window, else it only rebuilds.
  void Fill(const std::string& field_name, const std::string& section_name, int knockout_round, bool crossed,
            bool show);
  // The first identifying text; empty while the window is free.
  const std::string& SheetKey() const { return state_.field_name; }
  bool IsSameKey(const std::string& field_name, const std::string& section_name) const {
    return state_.field_name == field_name && state_.section_name == section_name;
  }
  const MatchScores_State& State() const { return state_; }
  int MatchType() const { return match_type_; }

  // A knockout table is never sent in real time, whatever the class row allows.
  bool CanPublishRealtime() override {
    return Interface_BridgeWnd_Grid_base::CanPublishRealtime() && match_type_ != MatchType_TeamKnockout;
  }
  // Refill without showing (grid mode 2); RefreshRealtime also sends the result.
  void RebuildForScreens();
  void RefreshRealtime(const std::vector<std::string>& addresses) override;
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;
  void OnCellClick(int row, int column, const Info_OnClick& click) override;

 protected:
  // Hands a gathered copy to the grid (mutex free; tests check it).
  virtual void ShowGathered(const MatchScores_Built& built, int mode);

 private:
  void Regather(bool recompute, int mode);
  void AskShowLast();
  void Average();
  void Export(int id);
  void ExportSerpentine();

  ScoreTables_Match* match_ = nullptr;
  MatchScores_State state_;
  int match_type_ = 0;
};

class WndGrid_Match_Scores_Realtime : public Interface_BridgeWnd_Grid_base {
  Q_OBJECT
 public:
  WndGrid_Match_Scores_Realtime();
  void SetMatchAccess(ScoreTables_Match* match) { match_ = match; }

  // A non-empty field name stores the key; then recomputes and rebuilds (shown with `show`).
  void Fill(const std::string& field_name, const std::vector<int>& section_ids, bool show);
  const std::string& SheetKey() const { return field_name_; }
  // The field name and the section numbers as number-range text.
  bool IsSameKey(const std::string& field_name, const std::vector<int>& section_ids) const;
  // Refill without showing (grid mode 2); RefreshRealtime also sends the result.
  void RebuildForScreens();
  void RefreshRealtime(const std::vector<std::string>& addresses) override;

 protected:
  virtual void ShowGathered(const MatchScores_Built& built, int mode);

 private:
  ScoreTables_Match* match_ = nullptr;
  std::string field_name_;
  std::vector<int> section_ids_;
};
