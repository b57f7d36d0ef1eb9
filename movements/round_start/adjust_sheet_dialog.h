#pragma once
// The proposed tables of a new round as plain text, one table per line. The dialog only
// carries the text; it neither reads nor checks the tables.
#include <string>

#include "dialogs/model/dialog_model.h"

class CDlgRoundStart_AdjustTheMatchSheet : public DialogModel {
 public:
  enum { kIdHelp = 1053, kIdExample = 1055, kIdNote = -1, kIdLine = 1020 };
  static constexpr BoxId<Takes::Typed> kIdText{1019};
  CDlgRoundStart_AdjustTheMatchSheet();

  virtual std::string Get_SheetText() const { return sheet_text_; }
  virtual void Set_SheetText(const std::string& text) { sheet_text_ = text; }

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  std::string sheet_text_;
};
