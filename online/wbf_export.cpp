/*
 * Builds the JSON record behind each WBF export command and offers such text in a dialog for
 * saving. WbfExport_Text recomputes the section, lets the builder for the command fill a JSON
 * value and serialises it. CDlgExportCCBA reads the text given to Set_Text once, in OnInit, so
 * Set_Text has to come first; saving then takes the text from the edit control.
 */
#include "online/wbf_export.h"

#include <optional>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_file.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/file_chooser.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "online/butler_upload.h"
#include "online/online_commands.h"
#include "online/online_texts.h"
#include "online/play_data.h"
#include "online/published_lists.h"
#include "scoring/field_recompute.h"

const char* WbfExport_Label(int command) {
  switch (command) {
    case WbfExport_EntryList: return "[WBF] 导出参赛表(带总成和总名次)...||[WBF] Export entry list (with totals and ranks)...||<其它>";
    case WbfExport_PlayData: return "[WBF] 导出打牌数据...||[WBF] Export play data...||<其它>";
    case WbfExport_Deals: return "[WBF] 导出 PBN发牌...||[WBF] Export PBN deals...||<其它>";
    case WbfExport_Butler: return "[WBF] 导出 Butler...||[WBF] Export Butler...||<其它>";
    case WbfExport_Datum: return "[WBF] 导出 Datum...||[WBF] Export Datum...||<其它>";
    case WbfExport_TableDirection: return "[WBF] 导出桌位表...||[WBF] Export table directions...||<其它>";
    case WbfExport_MatchSchedule: return "[WBF] 导出对阵表...||[WBF] Export match schedule...||<其它>";
    default: return "";
  }
}

// Only the two session lists depend on the match type; any other command, even an unknown one,
// counts as enabled.
bool WbfExport_Enabled(int command, int match_type) {
  if (command == WbfExport_TableDirection || command == WbfExport_MatchSchedule)
    return match_type != MatchType_TeamAmericanWhist;
  return true;
}

std::string WbfExport_Text(const MatchLock& held, FieldList_kk& match, int section_id, const RSnum_kk& session,
                           int command, int language) {
  const GroupOne_kk* section = match.FindGroup_byId(section_id);
  // Checked before the recompute, and needed by the play data case, which dereferences the field
  // without a test of its own.
  if (!section || !section->Find_Field()) return "";
  // Runs before the switch so that the builders read recomputed figures. An unknown command
  // therefore still triggers the recompute before it returns empty text.
  RecalcFields(held, match, 1, 0, nullptr, section_id);
  Json::Value value;
  switch (command) {
    case WbfExport_EntryList:
      value = Json::Value(Json::arrayValue);
      SignupList_Publish::Build(*section, false, -1).ToJson(value, true);
      break;
    case WbfExport_PlayData:
      // Set to an array up front: with no groups the loop adds nothing, and the record is still an
      // empty array instead of null.
      value = Json::Value(Json::arrayValue);
      for (const auto& group : section->Find_Field()->Groups()) {
        Json::Value one;
        PlayData_Online::PlayData_Group::Build(*group, session.Get_Round(), session.Get_Session(), language)
            .ToJson(one, true);
        // Moving is fine here because `one` is declared inside the loop, so the next group starts
        // with a fresh value.
        value.append(std::move(one));
      }
      break;
    case WbfExport_Deals: {
      Json::Value results(Json::objectValue);
      // Only the third switch is on, so the shared results builder is asked for the deals alone,
      // which are then picked out of its object under key "3".
      const UploadSwitches deals_only{false, false, true, false, false};
      OnlineMsg_ResultsHead(results, match, *section, session, deals_only, Json::Value(), Json::Value(), language);
      value = Json_GetMember(results, "3");
      // A null member is replaced, so the exported record is an array in either case.
      if (value.isNull()) value = Json::Value(Json::arrayValue);
      break;
    }
    case WbfExport_Butler: {
      Butlerlist_Online list;
      PlayerList_Butler_FillButlerlist_Online(section->ButlerData().player_list, list);
      value = Json::Value(Json::arrayValue);
      list.ToJson(value);
      break;
    }
    case WbfExport_Datum: {
      DatumList_up_Online list;
      Calc_butler_datum_FillDatumList_up_Online(section->ButlerData(), list, session, *section);
      list.ToJson(value, true);
      break;
    }
    case WbfExport_TableDirection:
    case WbfExport_MatchSchedule: {
      CommMsg_base msg;
      // Both commands share this path and differ only in the message id: 99 selects the match
      // schedule, 98 the table directions.
      const int id = command == WbfExport_MatchSchedule ? kCenterMsg_MatchSchedule : kCenterMsg_TableDirection;
      // An empty account is enough, since only the payload member of the message is kept and the
      // rest is dropped.
      if (!OnlineMsg_BuildSessionList(msg, id, *section, session, CenterAccount{}, language)) return "";
      value = Json_GetMember(msg, kCenterKey_Payload);
      break;
    }
    default:
      return "";
  }
  return Json_ToText(value);
}

CDlgExportCCBA::CDlgExportCCBA() {
  Declare(kIdNote, ControlKind::Label);
  Declare(kIdText, ControlKind::MultiEdit);
  Control(kIdText).min_width = 560;
  Control(kIdText).wrap = MultiEditWrap::Data;
  Declare(kIdSave, ControlKind::Button);
  Declare(kIdLoad, ControlKind::Button);
  Declare(kIdCopy, ControlKind::Button);
  Declare(kIdClose, ControlKind::Button);
}

void CDlgExportCCBA::OnInit() {
  SetCaption("导出到 WBF||Export to WBF[cn:导出到 WBF]||<其它>");
  SetText(kIdSave, kText_ButtonSaveFile);
  SetText(kIdLoad, "调入文件||Load file||<其它>");
  SetText(kIdCopy, "拷贝||Copy||<其它>");
  SetText(kIdClose, kText_ButtonClose);
  SetText(kIdNote, "以下是给WBF的数据(JSON格式), 请用\"保存文件\"存成文件后提交.||The data for the WBF, as JSON text: "
                   "save it with \"Save file\" and send the file.||<其它>");
  Json::Value value;
  // Text that does not parse is shown exactly as it was given, so nothing is lost from view.
  Control(kIdText).text = Json_FromText(text_, value) ? Json_ToIndentedText(value) : text_;
  // Copy and Load are declared and labelled but hidden, and OnCommand ignores their ids.
  Control(kIdCopy).visible = false;
  Control(kIdLoad).visible = false;
}

void CDlgExportCCBA::OnCommand(int id) {
  if (id != kIdSave) return;
  const std::optional<std::string> path = DialogFiles().SavePath(SignupText_Filter(Get_Language()), "txt", "*.txt");
  // An empty path is treated like Cancel, without a message.
  if (!path || path->empty()) return;
  // Takes the edit's text, not text_, so the file gets the indented layout shown on screen instead
  // of the compact record.
  if (!File_WriteUtf16Text(*path, Control(kIdText).text)) Tell(kIdSave, kText_FileNotSaved);
}
