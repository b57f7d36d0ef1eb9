#pragma once
// A session: one round, or one session of a round, of a section; it owns its tables.
//
// SHELL: this class holds only what the match tree needs so far (father, number, the owned
// tables keyed by table number). Its stored fields, operations and record keys other than
// "1" and "_o" are still to be built; until then the record's other keys are kept verbatim
// in `pending_record_` and written back unchanged, so nothing of a file is lost.
#include <json/json.h>

#include <map>
#include <memory>

#include "model/round_number.h"
#include "model/tree_node.h"

class TableOne_kk;

class SessionOne_kk : public CellBaseNode_withFatherNode {
 public:
  using TableMap = std::map<int, std::unique_ptr<TableOne_kk>>;

  SessionOne_kk();
  ~SessionOne_kk() override;

  bool Is_Session() const override { return true; }

  RSnum_kk Get_RSnum() const { return number_; }
  void Set_RSnum(const RSnum_kk& number) { number_ = number; }

  const TableMap& Tables() const { return tables_; }
  TableOne_kk* GetTable(int number) const;
  // Makes this session the table's father and files it under its number; a table already
  // filed under that number is deleted.
  TableOne_kk* FileTable(std::unique_ptr<TableOne_kk> table);
  // Deletes every table in number order.
  void ClearTables();

  void JsonIO(Json::Value& record, bool write);

 private:
  TableMap tables_;
  RSnum_kk number_;
  Json::Value pending_record_;
};
