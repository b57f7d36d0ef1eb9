#pragma once
// The entries (teams, pairs or players) of a section and their list.
//
// SHELL: these classes hold only what the match tree needs so far (fathers, entry numbers,
// the owned map, adding and finding entries, the list record "1"). The entry's names,
// members, scores, calculation part and every other operation are still to be built; until
// then an entry read from a file keeps its record verbatim in `pending_record_`.
#include <json/json.h>

#include <map>
#include <memory>
#include <vector>

#include "model/tree_node.h"

class SignupOne_kk : public CellBaseNode_withFatherNode {
 public:
  SignupOne_kk() = default;
  ~SignupOne_kk() override = default;

  virtual int Get_EntryNum() const { return number_; }
  virtual void Set_EntryNum(int number) { number_ = number; }

  void JsonIO(Json::Value& record, bool write);

 private:
  int number_ = 0;
  Json::Value pending_record_;
};

class SignupList_kk : public CellBaseNode_withFatherNode {
 public:
  using EntryMap = std::map<int, std::unique_ptr<SignupOne_kk>>;

  SignupList_kk() = default;
  ~SignupList_kk() override;

  const EntryMap& Entries() const { return entries_; }
  // Null for a non-zero number that an entry already has.
  SignupOne_kk* AddEntry(int number);
  // Null for 0 and for a number no entry has.
  SignupOne_kk* FindEntry(int number) const;
  // Deletes every entry in number order.
  void Clear();
  // Appends the entries in number order.
  void Entries_toVector(std::vector<SignupOne_kk*>& list, bool clear_first) const;

  // The section stores this under "a": an object whose "1" is the array of entries.
  void JsonIO(Json::Value& record, bool write);

 private:
  EntryMap entries_;
};
