#pragma once
// The common base of every node of the match tree: a way up to the parent and the kind tests
// that the ancestor searches use.

class TableOne_kk;
class SessionOne_kk;
class GroupOne_kk;
class FieldOne_kk;

class CellBaseNode_withFatherNode {
 public:
  CellBaseNode_withFatherNode() = default;
  CellBaseNode_withFatherNode(const CellBaseNode_withFatherNode&) = delete;
  CellBaseNode_withFatherNode& operator=(const CellBaseNode_withFatherNode&) = delete;
  virtual ~CellBaseNode_withFatherNode() = default;

  virtual bool Is_Table() const { return false; }
  virtual bool Is_Session() const { return false; }
  virtual bool Is_Group() const { return false; }
  virtual bool Is_Field() const { return false; }
  virtual bool Is_Root() const { return false; }

  // Not owning; null for the root and for a node not yet filed.
  CellBaseNode_withFatherNode* Father() const { return father_; }
  void SetFather(CellBaseNode_withFatherNode* father) { father_ = father; }

  // The nearest node of the kind among this node and its ancestors, or null.
  TableOne_kk* Find_Table() const;
  SessionOne_kk* Find_Session() const;
  GroupOne_kk* Find_Group() const;
  FieldOne_kk* Find_Field() const;

 private:
  CellBaseNode_withFatherNode* father_ = nullptr;
};
