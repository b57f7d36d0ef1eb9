#pragma once
// The root of the match tree, its scoring settings and the match file's root record.
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/deal_groups.h"
#include "model/tree_node.h"

class FieldOne_kk;
class GroupOne_kk;

inline constexpr const char* kMatchFileFormatVersion = "0.12";
inline constexpr const char* kText_FileVersionExpired = "文件版本已经过期,无法读取.||The file version has expired.(cn:文件版本已经过期,无法读取)||<其它>";
// A match file cut short, not JSON or not deciphering (the window adds where copies are).
inline constexpr const char* kText_FileDamaged = "比赛文件已损坏, 无法读取.||The match file is damaged and cannot be read.||<其它>";

class BridgeScoreSetting_kk_base {
 public:
  virtual ~BridgeScoreSetting_kk_base() = default;
};

// The match's scoring settings.
class BridgeScoreSetting_kk : public BridgeScoreSetting_kk_base {
 public:
  virtual int Get_PairImpMaxPerBoard() const { return pair_imp_max_per_board_; }
  virtual void Set_PairImpMaxPerBoard(int imps) { pair_imp_max_per_board_ = imps; }
  // The maximum that scoring uses: a stored value outside the settings dialog's 10..24 (a
  // file without it reads 0) counts as 15, as the dialog would put it. The stored value is
  // kept as read, so the file is written back unchanged.
  int PairImpMaxPerBoard_InRange() const;
  virtual bool Get_SwissWithPenalty() const { return swiss_with_penalty_; }
  virtual void Set_SwissWithPenalty(bool on) { swiss_with_penalty_ = on; }

  // {"8": pair IMP maximum, "1": 1 with penalty}.
  void JsonIO(Json::Value& record, bool write);

 private:
  int pair_imp_max_per_board_ = 15;
  bool swiss_with_penalty_ = false;
};

// The refusal for a match file's root value whose format version is older than ours
// (or missing); empty when it may be read.
[[nodiscard]] std::string MatchFile_CheckVersion(const Json::Value& root);

class FieldList_kk : public CellBaseNode_withFatherNode {
 public:
  using FieldList_t = std::vector<std::unique_ptr<FieldOne_kk>>;

  FieldList_kk();
  ~FieldList_kk() override;

  bool Is_Root() const override { return true; }
  // The match mutex: the one lock of this match's whole tree. Every thread that reads or
  // changes the tree holds it (see `MatchLock`); the shared operations check that it is this
  // mutex, not any other, that their caller holds.
  OwnerMutex& Mutex() const { return mutex_; }
  OwnerMutex* OwnMutex() const override { return &mutex_; }

  virtual int Get_CurFieldIndex() const { return cur_field_index_; }
  virtual void Set_CurFieldIndex(const MatchLock& held, int index) {
    MATCH_CHECK(held, *this);
    cur_field_index_ = index;
  }
  virtual std::string Get_CreateVersion() const { return create_version_; }
  virtual void Set_CreateVersion(const MatchLock& held, const std::string& version) {
    MATCH_CHECK(held, *this);
    create_version_ = version;
  }
  virtual std::string Get_Creator() const { return creator_; }
  virtual void Set_Creator(const MatchLock& held, const std::string& creator) {
    MATCH_CHECK(held, *this);
    creator_ = creator;
  }
  virtual TimeValue Get_CreateTime() const { return create_time_; }
  virtual void Set_CreateTime(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    create_time_ = time;
  }
  virtual std::string Get_MatchName() const { return match_name_; }
  virtual void Set_MatchName(const MatchLock& held, const std::string& name) {
    MATCH_CHECK(held, *this);
    match_name_ = name;
  }

  const BridgeScoreSetting_kk& Settings() const { return settings_; }
  // Changed as a whole copy, so nothing that can write them is handed out beyond the proof.
  void Set_Settings(const MatchLock& held, const BridgeScoreSetting_kk& settings) {
    MATCH_CHECK(held, *this);
    settings_ = settings;
  }
  const FieldList_t& Fields() const { return fields_; }
  // Makes the root the field's father and appends it.
  FieldOne_kk* AddField(const MatchLock& held, std::unique_ptr<FieldOne_kk> field);
  // Removes and destroys the field; false when it is not in the list.
  bool DeleteField(const MatchLock& held, const FieldOne_kk* field);

  // Read returns the first refusal of a result record in the match ("" when all were clean);
  // the rest of the match is read all the same. Writing builds the text under the lock too.
  [[nodiscard]] std::string JsonIO(const MatchLock& held, Json::Value& value, bool write);
  void ClearFields(const MatchLock& held, bool clear_name);
  // The field at the current index, which an index out of range puts back to the first.
  FieldOne_kk* CurrentField(const MatchLock& held);
  const FieldOne_kk* CurrentField() const;
  GroupOne_kk* FindGroup_byId(int id) const;
  FieldOne_kk* FindField_byName(const std::string& name) const;
  // (section id, section name) of every section of the team-match fields (51, 53, 55).
  std::vector<std::pair<int, std::string>> TeamGroups() const;
  void ResetPendingResults(const MatchLock& held);
  // The next deal of the match without a double-dummy result (that `skip`, when set, does not
  // pass over).
  DDS_data_dealOne NextDDSJob(const DDS_JobFilter& skip = DDS_JobFilter()) const;

 protected:
  // Takes over the other root's fields (now fathered here), texts and settings; `other` is a
  // root no thread shares, which `other_held` proves.
  void TakeTree(const MatchLock& held, FieldList_kk& other, const MatchLock& other_held);

 private:
  mutable OwnerMutex mutex_;
  FieldList_t fields_;
  BridgeScoreSetting_kk settings_;
  int cur_field_index_ = 0;
  std::string create_version_;
  std::string creator_;
  TimeValue create_time_;
  std::string match_name_;
};

// The links of the match tree: every field, section, session, table and result names its holder
// as father, each table is filed in its session under its own number, each session under its
// own round and session code (so no two share one), and each result under its board. The first
// broken link as a sentence in each language, "" when the tree holds together.
[[nodiscard]] BilingualText MatchTree_BrokenLink(const FieldList_kk& match);
// After a file is opened and after each round start (`after` names it in each language): a
// broken link is reported through the match mutex's violation handler (the tests fail; the
// program logs it and tells the director).
void MatchTree_CheckLinks(const FieldList_kk& match, const BilingualText& after);
inline constexpr const char* kText_TreeBroken = "比赛树在%1之后出错: %2||match tree after %1: %2||<其它>";

class MatchFile_kk : public FieldList_kk {
 public:
  MatchFile_kk() = default;
  ~MatchFile_kk() override = default;

  virtual std::u16string Get_FilePath() const { return file_path_; }
  virtual void Set_FilePath(const MatchLock& held, const std::u16string& path) {
    MATCH_CHECK(held, *this);
    file_path_ = path;
  }

  // Opens a match from its file's (deciphered) text. False with an empty refusal when the
  // text is too short to be a match (nothing happens); false with the bilingual refusal when
  // the text is not a whole JSON value, its format is too old, or a board result in it holds
  // what no result can hold (the match and the path stay as they were, so the file is never
  // written over and loses nothing). On success the path is set, the tree is rebuilt and the
  // pad input of unfinished rooms is restored.
  [[nodiscard]] bool OpenText(const MatchLock& held, const std::string& text, const std::u16string& path,
                              std::string& refusal);
  // The whole match as the match file's text; false (and no text) while no file is open.
  [[nodiscard]] bool SaveText(const MatchLock& held, std::string& text);

 private:
  std::u16string file_path_;
};
