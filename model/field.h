#pragma once
// A field (one event of the match): its settings for all its sections, its sections, its own
// deal groups and round times.
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/deal_groups.h"
#include "model/round_number.h"
#include "model/tree_node.h"

class GroupOne_kk;
class SignupOne_kk;

inline constexpr const char* kText_AcrossField = " / 全场计分||/Scoring Across The Field(cn:全场计分)||<其它>";
inline constexpr const char* kText_PauseRecorder = "暂停WIFI录分器||Pause WIFI recorder(cn:暂停wifi录分器)||<其它>";
inline constexpr const char* kText_PauseSelfPrint = "暂停自助打印||Pause self printing(cn:暂停自助打印)||<其它>";

// Bye score choices besides a custom value in hundredths.
enum : int { ByeScore_None = 0, ByeScore_Average = 1 };

class FieldOne_kk : public CellBaseNode_withFatherNode {
 public:
  using GroupList_t = std::vector<std::unique_ptr<GroupOne_kk>>;

  FieldOne_kk();
  ~FieldOne_kk() override;

  bool Is_Field() const override { return true; }

  virtual int Get_FieldId() const { return id_; }
  virtual void Set_FieldId(const MatchLock& held, int id) {
    MATCH_CHECK(held, *this);
    id_ = id;
  }
  virtual std::string Get_FieldName() const { return name_; }
  virtual void Set_FieldName(const MatchLock& held, const std::string& name) {
    MATCH_CHECK(held, *this);
    name_ = name;
  }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(const MatchLock& held, int type) {
    MATCH_CHECK(held, *this);
    match_type_ = type;
  }
  virtual int Get_ScoringMethod() const { return scoring_method_; }
  virtual void Set_ScoringMethod(const MatchLock& held, int method) {
    MATCH_CHECK(held, *this);
    scoring_method_ = method;
  }
  virtual std::string Get_PointsScale() const { return points_scale_; }
  virtual void Set_PointsScale(const MatchLock& held, const std::string& scale) {
    MATCH_CHECK(held, *this);
    points_scale_ = scale;
  }
  virtual bool Get_AcrossField() const { return across_field_; }
  virtual void Set_AcrossField(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    across_field_ = on;
  }
  virtual int Get_VulSetting() const { return vul_setting_; }
  virtual void Set_VulSetting(const MatchLock& held, int game_type) {
    MATCH_CHECK(held, *this);
    vul_setting_ = game_type;
  }
  virtual bool Get_TieBreakByQuotients() const { return tie_break_by_quotients_; }
  virtual void Set_TieBreakByQuotients(const MatchLock& held, bool on) {
    MATCH_CHECK(held, *this);
    tie_break_by_quotients_ = on;
  }

  // 0 no score, 1 the entry's average of its other rounds, any other value a custom score in
  // hundredths.
  int Get_ByeScore() const { return bye_score_; }
  void Set_ByeScore(const MatchLock& held, int score) {
    MATCH_CHECK(held, *this);
    bye_score_ = score;
  }
  // With a custom bye and a section-points method, the bye's IMPs in hundredths.
  int Get_ByeImpScore() const { return bye_imp_score_; }
  void Set_ByeImpScore(const MatchLock& held, int hundredths) {
    MATCH_CHECK(held, *this);
    bye_imp_score_ = hundredths;
  }
  // The upload dialog's five switches, bit 0 the first; offered again at the next upload.
  int Get_UploadSwitches() const { return upload_switches_; }
  void Set_UploadSwitches(const MatchLock& held, int bits) {
    MATCH_CHECK(held, *this);
    upload_switches_ = bits;
  }

  // Read returns the first refusal of a result record below it ("" when all were clean);
  // the rest of the field is read all the same. Writing builds the text under the lock too.
  [[nodiscard]] std::string JsonIO(const MatchLock& held, Json::Value& record, bool write);

  const GroupList_t& Groups() const { return groups_; }
  void DeleteGroups(const MatchLock& held);
  // Takes the section out of the list without deleting it; null when it is not there.
  std::unique_ptr<GroupOne_kk> RemoveGroup(const MatchLock& held, const GroupOne_kk* group);
  // The section first, the others after it in their order; false when it is not there.
  bool MoveGroup_toFront(const MatchLock& held, const GroupOne_kk* group);
  GroupOne_kk* FindGroup_byId(int id) const;
  GroupOne_kk* FindGroup_byName(const std::string& name) const;
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  std::vector<std::pair<int, std::string>> GroupList() const;
  int MaxGroupNameLen() const;
  // The entries of the sections named so (byte for byte), or of all sections for "".
  std::vector<SignupOne_kk*> Entries_ofGroups(const std::string& name) const;
  // Adds the open-room boards of every table of the chosen sessions ((0, 0): all of them) of
  // the sections named so (byte for byte), or of all sections for "".
  void Count_BoardColumns(std::map<int, int>& counts, const std::string& name, const RSnum_kk& number) const;

  // The parts below are read as they are and changed as a whole copy under the proof.
  const DealGroupMap& DealGroups() const { return deal_groups_; }
  void Set_DealGroups(const MatchLock& held, DealGroupMap groups) {
    MATCH_CHECK(held, *this);
    deal_groups_ = std::move(groups);
  }
  const RoundStartEnd_list& RoundTimes() const { return round_times_; }
  void Set_RoundTimes(const MatchLock& held, RoundStartEnd_list times) {
    MATCH_CHECK(held, *this);
    round_times_ = std::move(times);
  }
  // The deals that serve a section in a round: the section's own, else the field's; or null.
  const DealList_kk* DealList_forGroup(int group_id, int round_session_code) const;

  // 7 (never vulnerable) for the trick scoring methods, otherwise the stored setting.
  int GameType() const;
  std::string TitleText(int language) const;
  std::pair<std::string, std::string> PauseTexts(int language, bool recorders_paused, bool self_print_paused) const;

  // Null when a section of that name (in any letter case) exists already. The new section
  // gets the entries of its movement text, or else of its entry-number text.
  GroupOne_kk* AddGroup(const MatchLock& held, int id, const std::string& name, const std::string& entry_number_text,
                        const std::string& setup_text, const std::string& movement_text);

  // The recompute, ranking and table search of a field live with the scoring engine, above
  // the model: FieldOne_Calculate and FieldOne_FindTable in scoring/field_recompute.h,
  // FieldOne_Calc_Ranking in scoring/entry_totals.h.

  // The process-wide counters that give ids to fields and sections read without one.
  static int NextFieldId();
  static int NextGroupId();

 private:
  GroupList_t groups_;
  DealGroupMap deal_groups_;
  RoundStartEnd_list round_times_;
  int id_ = 0;
  std::string name_;
  int match_type_ = 0;
  int scoring_method_ = 0;
  std::string points_scale_;
  bool across_field_ = false;
  int vul_setting_ = 0;
  bool tie_break_by_quotients_ = false;
  int bye_score_ = 0;
  int bye_imp_score_ = 0;
  int upload_switches_ = 0;
};

// Section points for a value by a scale "2=100~55;1.5=54.99~51;..."; 999 when no item holds it.
double SectionPointsScale_Lookup(double value, const std::string& scale);

std::string Text_PauseRecorder(int language);
std::string Text_PauseSelfPrint(int language);
