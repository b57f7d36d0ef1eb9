#pragma once
// The live feed: a snapshot of the chosen tables of a section's latest session, sent to the
// live relay (message 711), and the presenter of the table choice. Builders read the match
// under the match mutex held by the caller; the send runs after it is released.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/reader_text.h"
#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"
#include "dialogs/model/dialog_texts.h"
#include "model/match_texts.h"
#include "model/table_snapshot.h"
#include "model/tree_node.h"

class GroupOne_kk;

inline constexpr const char* kLiveText_ChooseTable = "请选择牌桌.||Please choose a table.||<其它>";

// "ClubA#2026-01-31 18:05:09#2".
PeerText VXLive_MakeGroupKey(const PeerText& club, TimeValue time, int section_id);
// VXLive_GroupOne_comm::Build: clears the live flag of every table of the section, then
// flags and snapshots the latest session's tables whose numbers are chosen, in table order.
void VXLive_GroupOne_Build(const MatchLock& held, VXLive_GroupOne_comm& group, GroupOne_kk& section,
                           const std::vector<int>& chosen);
// "C", "A", then the tables under "1", "2", ...; seats "N", "M" (East), "S", "W".
void VXLive_GroupOne_ToJson(const VXLive_GroupOne_comm& group, Json::Value& record);
void VXLive_Table_ToJson(const VXLive_Table_snapshot_comm& table, Json::Value& record);

// The table choice (dialog 356): rows of table numbers with a check each. Set the tables,
// then OnInit.
class CDlgBridgeLiveStart : public DialogModel {
 public:
  enum { kIdList = 1100, kIdInvert = 1001, kIdSelectLines = 1002 };
  static constexpr const char* kText_Caption = "直播开始||Bridge live start[cn:直播开始]||<其它>";
  static constexpr const char* kText_InputCaption = "请输入桌号||Input the table number[cn:请输入桌号]||<其它>";
  static constexpr const char* kText_InputDefault = "1~8";

  CDlgBridgeLiveStart();

  // The offered table numbers, checked when among `stored`.
  void Set_Tables(const std::vector<int>& tables, const std::vector<int>& stored);
  const std::vector<int>& Tables() const { return tables_; }
  // "3 Table" / "3 桌".
  std::string RowText(std::size_t row) const;
  const std::vector<bool>& Checks() const { return Control(kIdList).checks; }
  void SetCheck(std::size_t row, bool on);

  void OnInit() override;
  // The checked numbers in row order become the result; none checked shows "Please choose
  // a table." and keeps the dialog open.
  OkAnswer OnOk() override;
  // "反选" inverts every check; "选择多行" asks for a number list (the prompt) and selects it.
  void OnCommand(int id) override;

  void Invert();
  // Exactly the rows whose numbers the list holds are checked.
  void SelectLines(const std::vector<int>& numbers);
  const std::vector<int>& Chosen() const { return chosen_; }

 private:
  std::vector<int> tables_;
  std::vector<bool> initial_;
  std::vector<int> chosen_;
};
