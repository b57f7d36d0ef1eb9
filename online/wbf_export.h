#pragma once
// The round menu's "导出到WBF" exports: one upload record of the chosen section and session as
// compact JSON text, shown in the export dialog (362) to be saved as a UTF-16 text file.
#include <string>

#include "dialogs/model/dialog_model.h"
#include "model/round_number.h"

class FieldList_kk;
class MatchLock;
class OnlineCommands_Host;

enum WbfExport : int {
  WbfExport_EntryList = 2091,
  WbfExport_PlayData = 2092,
  WbfExport_Deals = 2093,
  WbfExport_Butler = 2096,
  WbfExport_Datum = 2097,
  WbfExport_TableDirection = 98,
  WbfExport_MatchSchedule = 99,
};

// The menu labels, bilingual.
const char* WbfExport_Label(int command);
// 98 and 99 are greyed for match type 59.
bool WbfExport_Enabled(int command, int match_type);

// The record's compact JSON with a final newline, after recomputing the section's field (all
// rounds, Butler tables too); empty for an unknown section or command. The caller holds the
// match mutex.
std::string WbfExport_Text(const MatchLock& held, FieldList_kk& match, int section_id, const RSnum_kk& session,
                           int command, int language);

// The export dialog without its window: the text in a multi-line edit, "保存文件" saves it.
class CDlgExportCCBA : public DialogModel {
 public:
  enum { kIdNote = -1, kIdText = 1046, kIdSave = 1048, kIdLoad = 1016, kIdCopy = 1148, kIdClose = kIdCancel };

  CDlgExportCCBA();
  void Set_Text(const std::string& text) { text_ = text; }

  // The text laid out one member a line under a line that says what it is and what to do with
  // it, never one run of raw JSON; "调入文件", which loads nothing, is not shown.
  void OnInit() override;
  // Enter never closes the dialog: only "关 闭" does.
  OkAnswer OnOk() override { return StayOpen(kIdText); }
  // "保存文件": the save question, then the edit's text as UTF-16LE with its mark; a failed
  // write is told and the dialog stays open. "调入文件" does nothing.
  void OnCommand(int id) override;

 private:
  std::string text_;
};
