#pragma once
// The entry-list dialogs: text import and export, one entry's details, its elimination, the
// entry choice list and a table's entries.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/dialog_model.h"
#include "dialogs/model/text_load_line.h"

// Selection rows: the entry number (or section number) and its text.
using SelectionRows = std::vector<std::pair<int, std::string>>;

// The entry-list text in a box: import, append import or export.
// The import's question, naming the entries of the box's lines (%1) and what becomes of them.
inline constexpr const char* kText_ImportReplaceAsk =
    "参赛表将换成框中的行: 参赛者 %1 的名字、队员、带分和罚分换成各自行中写的; 没有行的参赛者将被去掉 (去掉前会列出并再问). "
    "导入吗?||The entry list becomes the lines of the box: entries %1 take the names, members, carry-over and penalty "
    "their lines give; an entry without a line is removed (listed and asked first). Import?||<其它>";
inline constexpr const char* kText_ImportAppendAsk =
    "框中的行将加入参赛表: 参赛者 %1 中不在表中的成为新的参赛者; 已在表中的加上行中的带分, 名字、队员和罚分不变. "
    "导入吗?||The lines of the box are added to the entry list: those of entries %1 not listed yet become new entries; "
    "an entry already listed gets the carry-over of its line added, its name, members and penalty unchanged. "
    "Import?||<其它>";
// The same with a carry-over to add to every entry read (%2).
inline constexpr const char* kText_ImportAppendCarryAsk =
    "框中的行将加入参赛表: 参赛者 %1 中不在表中的成为新的参赛者; 已在表中的加上行中的带分, 名字、队员和罚分不变; 每个参赛者另加带分 "
    "%2. 导入吗?||The lines of the box are added to the entry list: those of entries %1 not listed yet become new entries; "
    "an entry already listed gets the carry-over of its line added, its name, members and penalty unchanged; every "
    "entry gets %2 added as well. Import?||<其它>";

class CDlgSignupList_Import : public DialogModel {
 public:
  enum {
    kIdText = 1001, kIdLoad = 1002, kIdSave = 1003, kIdPaste = 1004, kIdAddLabel = 1006,
    kIdEncodingNote = 1007, kIdEncodingCaption = 1008, kIdEncoding = 1009
  };
  static constexpr BoxId<Takes::Typed> kIdSide{1005};
  CDlgSignupList_Import();

  bool Get_ImportAllowed() const { return import_allowed_; }
  void Set_ImportAllowed(bool allowed) { import_allowed_ = allowed; }
  bool Get_Append() const { return append_; }
  void Set_Append(bool append) { append_ = append; }
  std::string Get_ListText() const { return list_text_; }
  void Set_ListText(const std::string& text) { list_text_ = text; }
  void Set_SideText(const std::string& text) { side_text_ = text; }
  // After OK: the small box; for an append import the carry-over increment as it reads
  // ("" for none).
  std::string Get_CarryIncrement() const { return increment_; }
  void Set_DefaultFileName(const std::string& name) { file_name_ = name; }

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // The file text Save writes: the box, and the small box as "\r\n\r\n==...==" when not empty.
  static std::string SaveText(const std::string& box, const std::string& side);

 private:
  // Asks to go on and stores the list with the side box's text (the increment read, when appending).
  OkAnswer Store(const std::string& side);
  TextLoadLine load_line_{kIdEncodingNote, kIdEncodingCaption, kIdEncoding};
  bool import_allowed_ = true;
  bool append_ = false;
  std::string list_text_;
  std::string side_text_;
  std::string increment_;
  std::string file_name_;
};

// One entry's name, phone digits, leader, coach and members.
class CDlgSignupInfo_Input : public DialogModel {
 public:
  enum {
    kIdName = 1001, kIdPhone = 1002, kIdLeader = 1003, kIdCoach = 1004,
    kIdNameLabel = 1011, kIdPhoneLabel = 1012, kIdLeaderLabel = 1013, kIdCoachLabel = 1014, kIdMembersLabel = 1015
  };
  // Members reach the pads and the centre joined by characters a member cannot hold.
  static constexpr BoxId<Takes::Text> kIdMembers{1005};
  CDlgSignupInfo_Input();

  std::string name, phone, leader, coach;
  // Names joined with ","; after OK the box's text, one name a line.
  std::string members;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// The round in which one entry was eliminated (0: not eliminated).
class CDlgSignupEliminate : public DialogModel {
 public:
  enum { kIdLabel = 1001, kIdRound = 1002 };
  CDlgSignupEliminate();

  std::string entry_text;
  int eliminate_round = 0;
  int last_round = 0;

  void OnInit() override;
  OkAnswer OnOk() override;
};

// Rows with check boxes; the values of the checked rows after OK.
class CDlgSignupList_Selected : public DialogModel {
 public:
  enum { kIdPrompt = 1001, kIdList = 1002, kIdInvert = 1003, kIdLines = 1004 };
  CDlgSignupList_Selected();

  std::string title, prompt, heading, ok_caption, cancel_caption;
  SelectionRows rows;
  // Every row opens checked (an export of the whole list), else none does.
  bool all_checked = false;
  std::vector<int> result;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;
};

// Every check box toggled.
void CheckList_Invert(DlgControl& list);
// Rows whose line number (from 1) is in `lines` checked, all others unchecked.
void CheckList_SelectLines(DlgControl& list, const std::vector<int>& lines);
// The values of the checked rows, top to bottom.
std::vector<int> CheckList_CheckedValues(const DlgControl& list);

// The entries at one table (home/away, N-S/E-W or the four seats) and the forfeiting entry.
class CDlgSetSignupNum_forTable : public DialogModel {
 public:
  enum {
    kIdHome = 1011, kIdAway = 1012, kIdSouth = 1013, kIdWest = 1014, kIdWaiver = 1015,
    kIdHomeLabel = 1021, kIdAwayLabel = 1022, kIdSouthLabel = 1023, kIdWestLabel = 1024, kIdWaiverLabel = 1025
  };
  CDlgSetSignupNum_forTable();

  std::string caption_text;
  int match_type = 0;
  bool waiver_hidden = false;
  int home = 0, away = 0, south = 0, west = 0, waiver = 0;
  SelectionRows rows;

  void OnInit() override;
  OkAnswer OnOk() override;

 private:
  bool HasWaiver() const;
};
