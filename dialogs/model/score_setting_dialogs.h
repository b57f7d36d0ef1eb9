#pragma once
// The match-wide scoring settings and the section name question, with the opener's steps
// that read and check the match.
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"

class FieldList_kk;
class FieldOne_kk;
class GroupOne_kk;

class CDlgBridgeScoreSetting : public DialogModel {
 public:
  enum { kIdLabel = 1042, kIdPenalty = 1120 };
  static constexpr BoxId<Takes::Typed> kIdHighest{1044};
  CDlgBridgeScoreSetting();

  virtual std::string Get_Caption() const { return caption_text_; }
  virtual void Set_Caption(const std::string& text) { caption_text_ = text; }
  virtual int Get_PairImpHighest() const { return highest_; }
  virtual void Set_PairImpHighest(int imps) { highest_ = imps; }
  virtual bool Get_SwissWithPenalty() const { return penalty_; }
  virtual void Set_SwissWithPenalty(bool on) { penalty_ = on; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::string caption_text_;
  int highest_ = 15;
  bool penalty_ = false;
};

// The highest IMPs per board a director may type; any other number is refused naming the field
// and this range, and the setting is kept.
inline constexpr int kPairImpHighest_Low = 10;
inline constexpr int kPairImpHighest_High = 24;

// The field a section's name is refused in.
inline constexpr const char* kText_SectionNameField = "组号||Section name||<其它>";

class CDlgCreateGroup_InputGroupNum : public DialogModel {
 public:
  static constexpr BoxId<Takes::Text> kIdName{1116};
  static constexpr int kMaxNameBytes = 20;
  CDlgCreateGroup_InputGroupNum();

  virtual std::vector<std::string> Get_Proposals() const { return proposals_; }
  virtual void Set_Proposals(const std::vector<std::string>& names) { proposals_ = names; }
  virtual std::string Get_GroupName() const { return name_; }
  virtual void Set_GroupName(const std::string& name) { name_ = name; }
  // The names of the field's other sections (any letter case), which the name may not take;
  // the opener fills it.
  std::vector<std::string> taken_names;
  // The name of a section not made yet: a refusal has no old name to keep.
  void NameNewSection() { KeepsNothing(); }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::vector<std::string> proposals_;
  std::string name_;
};

// The one-letter names A to Z not used (in any letter case) by a section of any field.
std::vector<std::string> SectionName_Proposals(const FieldList_kk& match);
// The refusal of a name another section of the field has (any letter case; `renamed` is the
// section being renamed, which may keep its own name, and only then is the old name said to be
// kept); empty when the name is free. Called
// under the match mutex: the caller shows the refusal once the mutex is released.
std::string SectionName_Refusal(const FieldOne_kk& field, const std::string& name, const GroupOne_kk* renamed,
                                int language);
