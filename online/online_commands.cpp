/*
 * Turns the director's menu commands into messages for the centre or the live relay. A command
 * asks its questions and runs its dialogs with no lock held, then takes MatchLock, finds the
 * section by id and builds the message from the match. Where a dialog falls between two reads, the
 * section is looked up again, because the match may have changed meanwhile. The builders fill a
 * message or a JSON value and send nothing; Send() adds the port, the name for notices and the
 * awaited answer, and hands the finished message to the links.
 */
#include "online/online_commands.h"

#include <map>
#include <optional>

#include "core/json_record.h"
#include "core/peer_text_join.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/time_value.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/small_dialogs.h"
#include "model/signup_list.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/upload_records.h"
#include "online/butler_upload.h"
#include "online/center_replies.h"
#include "online/lineup_upload.h"
#include "online/online_texts.h"
#include "online/play_data.h"
#include "online/published_lists.h"
#include "online/realtime_publish.h"
#include "online/realtime_upload.h"
#include "online/wbf_export.h"
#include "platform/product_info.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"

// Bit i becomes switch i, so 5 (binary 101) turns on switches 0 and 2. Bits beyond the array's
// size are ignored.
UploadSwitches UploadSwitches_FromBits(int bits) {
  UploadSwitches switches{};
  for (std::size_t i = 0; i < switches.size(); ++i) switches[i] = ((bits >> i) & 1) != 0;
  return switches;
}

// The inverse of UploadSwitches_FromBits: switches 0 and 2 give 1 + 4 = 5. The switch order is
// therefore the stored format; reordering the switches would change the meaning of values already
// kept in a field.
int UploadSwitches_ToBits(const UploadSwitches& switches) {
  int bits = 0;
  for (std::size_t i = 0; i < switches.size(); ++i)
    if (switches[i]) bits |= 1 << i;
  return bits;
}

// Falls back to the section itself when it has no field, when the field does not rank across, or
// when the field holds no groups. The result refers into the match, so it is good for as long as
// the caller holds the lock.
GroupOne_kk& Online_RepresentativeSection(GroupOne_kk& section) {
  FieldOne_kk* field = section.Find_Field();
  if (!field || !field->Get_AcrossField() || field->Groups().empty()) return section;
  return *field->Groups().front();
}

// The cast only satisfies the non-const parameter of Online_RepresentativeSection; nothing but the
// id is read here. Sections of a field that ranks across thus all report the same online id.
int Online_IdOf(const GroupOne_kk& section) {
  return Online_RepresentativeSection(const_cast<GroupOne_kk&>(section)).Get_OnlineId();
}

void OnlineCommands_Host::ShowBox(const std::string& literal) {
  HostPrompt().ShowMessage(Text_SelectLanguage(literal, LanguageIndex()));
}

// Takes the whole literal with its language parts, unlike AskYesNo, whose caller must already have
// picked the language.
bool OnlineCommands_Host::Confirm(const std::string& literal) {
  return HostPrompt().AskOkCancel(Text_SelectLanguage(literal, LanguageIndex()));
}

bool OnlineCommands_Host::AskYesNo(const std::string& text) { return HostPrompt().AskYesNo(text); }

namespace {

// A section without a field reads as MatchType_None, so callers need no null check of their own.
int MatchTypeOf(const GroupOne_kk& section) {
  const FieldOne_kk* field = section.Find_Field();
  return field ? field->Get_MatchType() : MatchType_None;
}

int ScoringMethodOf(const GroupOne_kk& section) {
  const FieldOne_kk* field = section.Find_Field();
  return field ? field->Get_ScoringMethod() : ScoringMethod_None;
}

// Every message headed through here carries the representative section's online id, not
// necessarily that of the section the director chose.
void Header(CommMsg_base& msg, int id, const GroupOne_kk& section, const CenterAccount& account, int language,
            const Json::Value* payload) {
  WndField_SetCenterHeader(msg, id, account, language, Online_IdOf(section), payload);
}

// The match types and scoring method named in the UI language: "A".."D" of 523 and 538.
void WriteTypeKeys(Json::Value& record, const GroupOne_kk& section, int language) {
  // "A" and "B" carry the numeric values, "C" and "D" their names in the given language. The
  // record may be the message itself (523) or the results object inside it (538).
  const int type = MatchTypeOf(section);
  const int method = ScoringMethodOf(section);
  Json_SetInt(record, "A", type);
  Json_SetInt(record, "B", method);
  Json_SetString(record, "C", MatchType_Name(type, language));
  Json_SetString(record, "D", ScoringMethod_Name(method, language));
}

// " (2026-01-31 18:05-20:00)" of the session's times, else of the round time its section (or the
// section's field) holds for that round and session; always written, a time that is nowhere set
// too (the centre reads the title so).
std::string SessionTimeSuffix(const GroupOne_kk& section, const SessionOne_kk& session) {
  // Both times start at 0, which stands for "not set" until the session or a round time fills them
  // in.
  TimeValue start = 0, end = 0;
  session.Get_StartTime(start);
  session.Get_EndTime(end);
  const FieldOne_kk* field = section.Find_Field();
  // The section's own round times are tried before the field's. The test at the top of the loop
  // stops the search as soon as a span is set, so a session with its own times is never looked up,
  // and an unset entry in the section still lets the field's entry be tried.
  for (const RoundStartEnd_list* times : {&section.RoundTimes(), field ? &field->RoundTimes() : nullptr}) {
    if (TimeSpan_IsSet(start, end) || times == nullptr) break;
    const auto it = times->Records().find(session.Get_RSnum().Code());
    if (it != times->Records().end()) {
      // Start and end are replaced together, so a span is never mixed from two sources.
      start = it->second.Get_Start();
      end = it->second.Get_End();
    }
  }
  // The date is written for the start alone; a session that runs past midnight shows just the hour
  // and minute of its end.
  return " (" + Time_ToDateHourMinute(start) + "-" + Time_ToHourMinute(end) + ")";
}

// A fixed stamp, midnight on 1 January 2020, not the current time: uploading an unchanged list
// twice gives the same stamp both times.
TimeValue PublishStamp() {
  TimeValue stamp = 0;
  Time_FromFields(stamp, 2020, 1, 1, 0, 0, 0);
  return stamp;
}

// A new centre link on the upload port, the message once on it, both on the links' worker
// (the window never waits on the centre); the request noted before the send so that an
// answer racing the send is still taken. What does not go out is told by the links.
// `asked`: what the answer `reply_id` must name (the match, section, round and session).
OnlineCmd_Result Send(OnlineCommands_Host& host, const CommMsg_base& msg, const std::string& what, int reply_id = 0,
                      CenterAsked wanted = {}) {
  CenterLinks& links = host.Links();
  CenterDelivery delivery;
  delivery.port = links.Settings().upload_port;
  delivery.msg = msg;
  delivery.what = what;
  // The director waits for a line-up; an upload's answer only opens a sheet.
  delivery.awaits_answer = reply_id != 0 && reply_id != kCenterReply_SignupList;
  if (CenterRequests* requests = host.Requests()) {
    // The online id is read back from the built message, so what is noted for the link is exactly
    // what the message carries.
    wanted.online_id = Json_GetInt(msg, kCenterKey_OnlineId);
    // `wanted` is captured by value because the callback can run after Send() has returned.
    // `requests` is a bare pointer, so the object behind it must outlive the delivery.
    delivery.before_send = [requests, reply_id, wanted](SocketId socket) {
      // The link is noted for every message, while an answer is expected only when the command
      // named a reply id.
      requests->NoteSent(socket, wanted.online_id);
      if (reply_id != 0) requests->Expect(socket, reply_id, wanted);
    };
  }
  links.Deliver(std::move(delivery));
  // Means handed over, not delivered: the outcome of the connection is not known yet at this
  // point.
  return OnlineCmd_Sent;
}

// Null when no section has this id. The pointer leads into the match, so callers use it only under
// their MatchLock and call this again after a dialog instead of keeping it.
GroupOne_kk* FindSection(OnlineCommands_Host& host, int section_id) {
  return host.Match().FindGroup_byId(section_id);
}

}  // namespace


// Builds whatever rows the section gives, even the head row alone; OnlineCmd_UploadSchedule checks
// for real round times before calling.
void OnlineMsg_BuildSchedule(CommMsg_base& msg, const GroupOne_kk& section, const CenterAccount& account,
                             int language) {
  ScheduleList_Publish rows;
  section.RoundTimeList(rows, language);
  const Json::Value array = rows.ToJson();
  Header(msg, kCenterMsg_Schedule, section, account, language, &array);
}

OnlineCmd_Result OnlineCmd_UploadSchedule(OnlineCommands_Host& host, int section_id) {
  const int language = host.LanguageIndex();
  CommMsg_base msg;
  // Carries the finding out of the locked block, since the box that reports an empty schedule must
  // not open while the match mutex is held.
  bool has_times = false;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    ScheduleList_Publish rows;
    section->RoundTimeList(rows, language);
    has_times = rows.Rows().size() >= 2;  // the head row alone holds no round time
    if (has_times) OnlineMsg_BuildSchedule(msg, *section, host.Account(), language);
  }
  if (!has_times) {
    host.ShowBox(kOnlineText_FillSchedule);
    return OnlineCmd_Refused;
  }
  // The message is already built when this question appears, so changes made to the schedule while
  // it is open are not in the upload.
  if (!host.Confirm(kOnlineText_ConfirmSection)) return OnlineCmd_Stopped;
  return Send(host, msg, kSentName_Schedule);
}

OnlineCmd_Result OnlineCmd_UploadMovementSheet(OnlineCommands_Host& host, int section_id) {
  // Asked before the match is read, so the sheet shows the state after the director's OK.
  if (!host.Confirm(kOnlineText_ConfirmSection)) return OnlineCmd_Stopped;
  const int language = host.LanguageIndex();
  // Copies of what the sheet needs, taken under the lock, because the host builds the HTML without
  // it and the section pointer may not be used there.
  int match_type = 0, first_table = 0, online_id = 0;
  std::string movement, groups;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    match_type = MatchTypeOf(*section);
    movement = section->Get_MovementText();
    groups = section->Get_BoardGroupText();
    first_table = section->Get_StartTableNum();
    online_id = Online_IdOf(*section);
  }
  const auto [board_groups, html] = host.MovementSheetHtml(match_type, movement, groups, first_table, language);
  CommMsg_base msg;
  // Header() needs the section, which is out of reach once the lock is gone, so the online id
  // saved above is passed directly.
  WndField_SetCenterHeader(msg, kCenterMsg_MovementSheet, host.Account(), language, online_id);
  // "25" and "101" are the keys the centre reads for 551, as the section menu's upload has
  // always sent them; a listing elsewhere names "24" and "100" for this message. Do not change
  // them to those: the centre would drop the board groups and the sheet.
  Json_SetString(msg, "25", board_groups);
  // Keys have a meaning per message: here "101" is the sheet's HTML, while in the entry list (521)
  // the same key holds the match type's name.
  Json_SetString(msg, "101", html);
  return Send(host, msg, kSentName_MovementSheet);
}

// Writes the entries as the payload and puts the match type and scoring method beside it, as
// numbers under "8" and "9" and as names under "101" and "102". The list reads totals as they
// stand, so the caller recomputes first.
void OnlineMsg_BuildSignupList(CommMsg_base& msg, const GroupOne_kk& section, bool hide_numbers,
                               const CenterAccount& account, int language) {
  Json::Value array(Json::arrayValue);
  SignupList_Publish::Build(section, hide_numbers, -1).ToJson(array, true);
  Header(msg, kCenterMsg_SignupList, section, account, language, &array);
  Json_SetInt(msg, "8", MatchTypeOf(section));
  Json_SetInt(msg, "9", ScoringMethodOf(section));
  Json_SetString(msg, "101", MatchType_Name(MatchTypeOf(section), language));
  Json_SetString(msg, "102", ScoringMethod_Name(ScoringMethodOf(section), language));
}

OnlineCmd_Result OnlineCmd_UploadSignupList(OnlineCommands_Host& host, int section_id) {
  CDlgp_Setting_TeamList dialog;
  // Runs before the lock is taken. Cancelling leaves the match untouched, since the recompute
  // comes later.
  if (!host.RunTeamListSetting(dialog)) return OnlineCmd_Stopped;
  const int language = host.LanguageIndex();
  CommMsg_base msg;
  CenterAsked wanted;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    // Recomputed under the same lock as the build, so no result can change between the totals and
    // the list made from them.
    RecalcFields(lock, host.Match(), 0, 0, nullptr, section_id);
    OnlineMsg_BuildSignupList(msg, *section, dialog.Get_HideTeamNumbers(), host.Account(), language);
    // The answer names the section uploaded, or the one whose online id the upload carries.
    wanted.section_id = section_id;
    // If a field ranks across sections 3 and 4, with 3 first, an upload from 4 expects an answer
    // naming 4 or 3. Without ranking across, both ids are 4.
    wanted.section_id_alt = Online_RepresentativeSection(*section).Get_GroupId();
  }
  return Send(host, msg, kSentName_SignupList, kCenterReply_SignupList, wanted);
}

void OnlineCmd_RegistrationHint(OnlineCommands_Host& host) { host.ShowBox(kOnlineText_RegistrationHint); }

// Returns false before touching `msg` when the section has no such session. Any id other than 523
// is built as a table direction, so callers pass just 523 or 525.
bool OnlineMsg_BuildSessionList(CommMsg_base& msg, int id, const GroupOne_kk& section, const RSnum_kk& number,
                                const CenterAccount& account, int language) {
  const SessionOne_kk* session = section.FindSession(number);
  if (!session) return false;
  // The time suffix is worked out once, from the session or its round times, and handed to
  // whichever list is built.
  const PeerText suffix = PeerText_Plain(SessionTimeSuffix(section, *session));
  Json::Value payload;
  if (id == kCenterMsg_MatchSchedule) {
    Online_MatchSchedule list = Online_MatchSchedule::Build(section, number, suffix);
    list.Set_Stamp(PublishStamp());
    list.ToJson(payload);
  } else {
    Online_TableDirection list = Online_TableDirection::Build(section, number, language, suffix);
    list.Set_Stamp(PublishStamp());
    list.ToJson(payload);
  }
  Header(msg, id, section, account, language, &payload);
  // These keys go beside the payload, in the message itself, and for 523 alone.
  if (id == kCenterMsg_MatchSchedule) WriteTypeKeys(msg, section, language);
  return true;
}

namespace {

// Shared path of 523 and 525, which differ in the list built and in the name used for notices. A
// missing section and a missing session both end in the same refusal.
OnlineCmd_Result UploadSessionList(OnlineCommands_Host& host, int id, int section_id, const RSnum_kk& number) {
  if (!host.Confirm(kOnlineText_ConfirmRound)) return OnlineCmd_Stopped;
  CommMsg_base msg;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    // The section is tested first, so the builder never receives a null one.
    if (!section || !OnlineMsg_BuildSessionList(msg, id, *section, number, host.Account(), host.LanguageIndex()))
      return OnlineCmd_Refused;
  }
  return Send(host, msg, id == kCenterMsg_MatchSchedule ? kSentName_MatchSchedule : kSentName_TableDirection);
}

}  // namespace

OnlineCmd_Result OnlineCmd_UploadMatchSchedule(OnlineCommands_Host& host, int section_id, const RSnum_kk& session) {
  return UploadSessionList(host, kCenterMsg_MatchSchedule, section_id, session);
}

OnlineCmd_Result OnlineCmd_UploadTableDirection(OnlineCommands_Host& host, int section_id, const RSnum_kk& session) {
  return UploadSessionList(host, kCenterMsg_TableDirection, section_id, session);
}

// Works in two locked steps with the dialog between them: the first reads the session's times and
// title to fill the dialog, the second builds the table list from the deadlines and password
// entered there.
OnlineCmd_Result OnlineCmd_OpenLineUp(OnlineCommands_Host& host, int section_id, const RSnum_kk& number) {
  const int language = host.LanguageIndex();
  CDlgLineUp_OnLine_Start dialog;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    const SessionOne_kk* session = section ? section->FindSession(number) : nullptr;
    // Covers a missing section as well, because the session pointer is then null too.
    if (!session) return OnlineCmd_Refused;
    TimeValue start = 0, end = 0;
    session->Get_StartTime(start);
    session->Get_EndTime(end);
    dialog.Set_StartTime(start);
    dialog.Set_EndTime(end);
    dialog.Set_Title(session->RoundSessionText(language));
  }
  dialog.Set_Password(host.LineUpPassword());
  if (!host.RunLineUpStart(dialog)) return OnlineCmd_Stopped;
  // Saved as soon as the dialog is accepted, so the password is kept even if the table list is
  // refused below.
  host.SaveLineUpPassword(dialog.Get_Password());

  CommMsg_base msg;
  std::string refusal;
  {
    const MatchLock lock(host.Match());
    // Looked up afresh: the section or the session may have gone while the dialog was open.
    GroupOne_kk* section = FindSection(host, section_id);
    const SessionOne_kk* session = section ? section->FindSession(number) : nullptr;
    if (!session) return OnlineCmd_Refused;
    Online_LineUp_TableList list;
    // Returns the reason as text, empty on success. The message is filled in only then, and the
    // reason is shown after the lock is released.
    refusal = Online_LineUp_TableList_Build(list, *section, *session, language, dialog.Get_HomeDeadline(),
                                            dialog.Get_AwayDeadline(), PeerText_Plain(dialog.Get_Password()));
    if (refusal.empty()) {
      Json::Value payload;
      list.Serialize(payload, true);
      Header(msg, kCenterMsg_OpenLineUp, *section, host.Account(), language, &payload);
    }
  }
  if (!refusal.empty()) {
    host.ShowBox(refusal);
    return OnlineCmd_Refused;
  }
  return Send(host, msg, kSentName_OpenLineUp);
}

// Sends a request, not data: the message has no payload, and the line-up arrives later as an
// answer. The warning comes first because that answer overwrites the round's line-up.
OnlineCmd_Result OnlineCmd_ImportLineUp(OnlineCommands_Host& host, int section_id, const RSnum_kk& number) {
  if (!host.Confirm(kOnlineText_ConfirmImport)) return OnlineCmd_Stopped;
  CommMsg_base msg;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    Header(msg, kCenterMsg_ImportLineUp, *section, host.Account(), host.LanguageIndex(), nullptr);
  }
  // The section id and round code go both into the message and into `wanted`, which is what allows
  // the answer to be checked against this request.
  Json_SetInt(msg, "11", section_id);
  Json_SetInt(msg, "12", number.Code());
  CenterAsked wanted;
  wanted.section_id = section_id;
  wanted.round_key = number.Code();
  // The answer comes under the same number as the request, 528. As it is neither 0 nor 522, Send()
  // marks the delivery as awaiting an answer.
  return Send(host, msg, kSentName_ImportLineUp, kCenterMsg_ImportLineUp, wanted);
}

// Fills the parts of the results that occur once per message: types, creator, entry lists and
// deals. It recomputes nothing, so the two lists must be built by the caller at the right moments.
void OnlineMsg_ResultsHead(Json::Value& results, const FieldList_kk& match, const GroupOne_kk& section,
                           const RSnum_kk& session, const UploadSwitches& switches, const Json::Value& list_x,
                           const Json::Value& list_y, int language) {
  const int type = MatchTypeOf(section);
  WriteTypeKeys(results, section, language);
  std::string creator = match.Get_Creator() + " " + match.Get_CreateVersion();
  // A match created by version 1.0 and uploaded by 1.2 ends in "1.0 1.2"; when both are the same,
  // the version appears once.
  if (match.Get_CreateVersion() != App_VersionText()) creator += " " + App_VersionText();
  Json_SetString(results, "G", creator);
  // For these five types "H" holds the session's code; for the others it is 0.
  const bool session_keyed = type == MatchType_MitchellSameBoards || type == MatchType_HowellSameBoards ||
                             type == MatchType_PairSwiss || type == MatchType_TeamSwiss ||
                             type == MatchType_TeamRoundRobin;
  Json_SetInt(results, "H", session_keyed ? session.Code() : 0);
  // "Y" depends on its switch alone and may be an empty array. "X" has no switch: it is written
  // whenever it has entries.
  if (switches[0]) Json_SetMember(results, "Y", list_y);
  if (!list_x.empty()) Json_SetMember(results, "X", list_x);
  if (switches[2]) {
    // Types played round by round keep their deals under the session's code, the others under 0.
    // The key used is sent as "2".
    const int group_key = MatchType_IsRoundByRound(type) ? session.Code() : 0;
    FieldOne_kk* field = section.Find_Field();
    // Non-null only when there is a field, which is why the loop below may dereference `field`.
    // With no deals found, an empty array is still sent.
    const DealList_kk* deals = field ? field->DealList_forGroup(section.Get_GroupId(), group_key) : nullptr;
    PBNlist_up_Online list;
    if (deals)
      for (const auto& deal : deals->Deals()) list.Add(PBNlist_up_Online::MakeRow(deal, *field, language));
    Json::Value array(Json::arrayValue);
    list.ToJson(array);
    Json_SetMember(results, "3", std::move(array));
    Json_SetInt(results, "2", group_key);
  }
}

// Called once per participating section on the same `results`. `chosen` is the section the command
// was started from and supplies the Butler list; `section` is the one being added and supplies
// datum and play data.
void OnlineMsg_ResultsSection(Json::Value& results, const GroupOne_kk& chosen, const GroupOne_kk& section,
                              const RSnum_kk& session, const UploadSwitches& switches, int language) {
  // Butler and datum are left out for other scorings even when their switches are on;
  // ResultsSentName follows the same rule. Play data below does not depend on the scoring.
  if (MatchType_IsTeamImpScored(MatchTypeOf(section), ScoringMethodOf(section))) {
    if (switches[3]) {
      Butlerlist_Online list;
      PlayerList_Butler_FillButlerlist_Online(chosen.ButlerData().player_list, list);
      Json::Value array(Json::arrayValue);
      list.ToJson(array);
      Json_SetMember(results, "5", std::move(array));
    }
    if (switches[4]) {
      DatumList_up_Online list;
      Calc_butler_datum_FillDatumList_up_Online(section.ButlerData(), list, session, section);
      Json::Value record;
      list.ToJson(record, true);
      Json_SetMember(results, "7", std::move(record));
    }
  }
  if (switches[1]) {
    Json::Value group;
    PlayData_Online::PlayData_Group::Build(section, session.Get_Round(), session.Get_Session(), language)
        .ToJson(group, true);
    // The array is created by the first section and kept by later ones, so two participating
    // sections give two groups in "9", in the order they were visited.
    if (!Json_HasMember(results, "9")) results["9"] = Json::Value(Json::arrayValue);
    results["9"].append(std::move(group));
  }
}

namespace {

// The refusal of 538's checks, "" when it may go on; `ask` set when the director must say yes.
std::string ResultsRefusal(const GroupOne_kk& section, const RSnum_kk& number, bool& ask) {
  const int type = MatchTypeOf(section);
  const SessionOne_kk* latest = section.LastSession();
  // Unfinished tables raise the question for the latest session only; an earlier one is uploaded
  // without asking. `ask` is set before the checks below, so a refusal and a question can come
  // back together.
  ask = latest && latest->Get_RSnum() == number && !latest->AllResultsEntered(type);
  if (type == MatchType_TeamAmericanWhist && section.AnyPairNotFound()) return kOnlineText_PairsNotFound;
  const FieldOne_kk* field = section.Find_Field();
  if (field && field->Get_AcrossField()) {
    // One map is shared by all sections of the field, so a number used once in each of two
    // sections counts 2 and is refused. Without ranking across, this check is skipped.
    std::map<int, int> counts;
    for (const auto& group : field->Groups()) group->SignupList().Count_EntryNums(counts);
    for (const auto& entry_count : counts)
      if (entry_count.second > 1) return kOnlineText_RepeatedNumbers;
  }
  return "";
}

// What the results message carries, named when it does not go out: the round's results, and
// the parts ticked that the field's message really holds (Butler and datum only for a team field
// scored by teams).
BilingualText ResultsSentName(const UploadSwitches& switches, bool team_scored) {
  // The two languages are collected in step, so both lists name the same parts in the same order.
  std::vector<std::string> chinese{Text_SelectLanguage(kSentName_RoundResults, Lang_Chinese)};
  std::vector<std::string> english{Text_SelectLanguage(kSentName_RoundResults, Lang_English)};
  for (std::size_t i = 0; i < switches.size(); ++i) {
    // Indexes 3 and 4 are Butler and datum. With 0 and 3 ticked in a field not scored by teams,
    // the name lists the round's results and part 0.
    if (!switches[i] || (i >= 3 && !team_scored)) continue;
    chinese.push_back(Text_SelectLanguage(kSentName_ResultsParts[i], Lang_Chinese));
    english.push_back(Text_SelectLanguage(kSentName_ResultsParts[i], Lang_English));
  }
  return Text_Bilingual(Text_JoinList(chinese, Lang_Chinese), Text_JoinList(english, Lang_English));
}

}  // namespace

// Reads the checks and stored switches, lets the director decide with no lock held, then locks
// again to store the choice, recompute and build. The question about unfinished tables comes
// before any refusal is shown.
OnlineCmd_Result OnlineCmd_UploadResults(OnlineCommands_Host& host, int section_id, const RSnum_kk& number) {
  const int language = host.LanguageIndex();
  bool ask = false;
  std::string refusal;
  UploadSwitches stored{};
  int type = 0, method = 0;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    // A field is required here because the upload switches are stored with it.
    if (!section || !section->Find_Field()) return OnlineCmd_Refused;
    refusal = ResultsRefusal(*section, number, ask);
    stored = UploadSwitches_FromBits(section->Find_Field()->Get_UploadSwitches());
    // Copied out for the dialog and for the name given to Send(), both of which are used without
    // the lock.
    type = MatchTypeOf(*section);
    method = ScoringMethodOf(*section);
  }
  if (ask && !host.AskYesNo(Text_SelectLanguage(kOnlineText_UnfinishedTables, language))) return OnlineCmd_Stopped;
  if (!refusal.empty()) {
    host.ShowBox(refusal);
    return OnlineCmd_Refused;
  }
  CDlgUp_Setting dialog;
  dialog.Set_MatchType(type);
  dialog.Set_ScoringMethod(method);
  dialog.Set_Switches(stored);
  if (!host.RunUpSetting(dialog)) return OnlineCmd_Stopped;
  const UploadSwitches switches = dialog.Get_Switches();

  CommMsg_base msg;
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section || !section->Find_Field()) return OnlineCmd_Refused;
    FieldOne_kk& field = *section->Find_Field();
    // The choice is stored before the message is built, so the next dialog starts from it even if
    // this upload does not go out.
    field.Set_UploadSwitches(lock, UploadSwitches_ToBits(switches));
    FieldList_kk& match = host.Match();
    // The first of two recomputes, this one for the session's code; list X is built from the
    // totals it leaves.
    RecalcFields(lock, match, 1, number.Code(), nullptr, section_id);
    // The pointers are borrowed from the match and stay within this locked block. A field that
    // ranks across sends all its sections, otherwise the chosen one goes alone.
    std::vector<const GroupOne_kk*> sections;
    if (field.Get_AcrossField())
      for (const auto& group : field.Groups()) sections.push_back(group.get());
    else
      sections.push_back(section);
    Json::Value results(Json::objectValue);
    bool first = true;
    for (const GroupOne_kk* one : sections) {
      // The head and both entry lists are made once, from the first section visited.
      if (first) {
        first = false;
        Json::Value list_x(Json::arrayValue), list_y(Json::arrayValue);
        SignupList_Publish::Build(*one, false, number.Code()).ToJson(list_x, true);
        // Must stay between the two lists: it replaces the totals X was read from with those for
        // code 0, which Y needs. Moved up, X would show the wrong totals; dropped, Y would repeat
        // the session's. The section parts below also run after it.
        RecalcFields(lock, match, 1, 0, nullptr, section_id);
        SignupList_Publish::Build(*one, false, 0).ToJson(list_y, true);
        OnlineMsg_ResultsHead(results, match, *one, number, switches, list_x, list_y, language);
      }
      OnlineMsg_ResultsSection(results, *section, *one, number, switches, language);
    }
    Header(msg, kCenterMsg_Results, *section, host.Account(), language, &results);
    const SessionOne_kk* latest = section->LastSession();
    // "82" is present only when the uploaded session is the section's latest; for an earlier one
    // the key is absent.
    if (latest && latest->Get_RSnum() == number) Json_SetInt(msg, "82", 1);
    Json_SetInt(msg, "83", 1);
  }
  return Send(host, msg, ResultsSentName(switches, MatchType_IsTeamImpScored(type, method)));
}

OnlineCmd_Result OnlineCmd_StartLive(OnlineCommands_Host& host, int section_id) {
  const int language = host.LanguageIndex();
  // Taken once, so the group key and the message header are made from the same account.
  const CenterAccount account = host.Account();
  if (account.club == PeerText()) {
    host.ShowBox(kOnlineText_LogInFirst);
    return OnlineCmd_Refused;
  }
  CDlgBridgeLiveStart dialog;
  dialog.Set_Language(language);
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    const SessionOne_kk* latest = section->LastSession();
    // Offers the seated tables of the latest session, with the section's earlier choice alongside.
    // With no session yet, the list is empty.
    dialog.Set_Tables(latest ? latest->TableNums_Seated(MatchTypeOf(*section)) : std::vector<int>{},
                      section->Get_LiveTables());
  }
  if (!host.RunLiveStart(dialog)) return OnlineCmd_Stopped;
  const std::vector<int> chosen = dialog.Chosen();
  {
    // Kept with the section (and so in the match file) even when the relay cannot be reached.
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    // Stored under a lock of its own, before the feed is built, so the choice does not depend on
    // what follows.
    section->Set_LiveTables(lock, chosen);
  }

  CommMsg_base msg;
  int online_id = 0;
  {
    const MatchLock lock(host.Match());
    // Found again because the lock was released after the choice was stored.
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    online_id = Online_IdOf(*section);
    VXLive_GroupOne_comm group;
    VXLive_GroupOne_Build(lock, group, *section, chosen);
    const FieldList_kk& match = host.Match();
    // The key is made from the club, the match's creation time and the section id, so renaming the
    // match or the section does not change it.
    group.Set_TextA(VXLive_MakeGroupKey(account.club, match.Get_CreateTime(), section_id));
    const SessionOne_kk* latest = section->LastSession();
    // The names as the director typed them, the session's in the director's language.
    group.Set_TextC(PeerText_Joined({PeerText_Plain(match.Get_MatchName()), " ", PeerText_Plain(section->Get_GroupName()),
                                     " ", latest ? latest->RoundSessionText(For::Peer, language) : PeerText()}));
    Json::Value payload;
    VXLive_GroupOne_ToJson(group, payload);
    WndField_SetCenterHeader(msg, kRelayMsg_Live, account, language, 0, &payload);
  }
  // Set up by hand because Send() would address the upload port, while this message goes to the
  // relay.
  CenterDelivery delivery;
  delivery.relay = true;
  delivery.reuse_open = true;
  delivery.msg = std::move(msg);
  delivery.what = kSentName_Live;
  // The feed carries no online id, but the relay's notices are held against its section's.
  if (CenterRequests* requests = host.Requests())
    delivery.before_send = [requests, online_id](SocketId socket) { requests->NoteSent(socket, online_id); };
  host.Links().Deliver(std::move(delivery));
  return OnlineCmd_Sent;
}

// The text is made under the lock and shown after it is released. An empty text counts as a
// refusal; OnlineCmd_Sent here means the text was shown, as nothing goes to the centre.
OnlineCmd_Result OnlineCmd_ExportWbf(OnlineCommands_Host& host, int section_id, const RSnum_kk& session, int command) {
  std::string text;
  {
    const MatchLock lock(host.Match());
    text = WbfExport_Text(lock, host.Match(), section_id, session, command, host.LanguageIndex());
  }
  if (text.empty()) return OnlineCmd_Refused;
  host.ShowExportText(text);
  return OnlineCmd_Sent;
}

OnlineCmd_Result OnlineCmd_RealtimeSwitch(OnlineCommands_Host& host, int section_id) {
  {
    const MatchLock lock(host.Match());
    GroupOne_kk* section = FindSection(host, section_id);
    if (!section) return OnlineCmd_Refused;
    // A policy of 0 or more means the section is publishing, so it is switched off with no
    // question. This relies on kRealtimePolicy_Off being negative; otherwise the next call could
    // never switch it on again.
    if (section->Get_RealtimePolicy() >= 0) {
      section->Set_RealtimePolicy(lock, kRealtimePolicy_Off);
      return OnlineCmd_Sent;
    }
  }
  CDlgRealScore_online_start dialog;
  dialog.Set_Language(host.LanguageIndex());
  // An accepted dialog with no policy selected is treated like a cancelled one, and the section
  // keeps its state.
  if (!host.RunRealtimeStart(dialog) || dialog.Get_Policy() == kNoValue) return OnlineCmd_Stopped;
  // Held to the end of the function, which is possible because no dialog or box follows.
  const MatchLock lock(host.Match());
  GroupOne_kk* section = FindSection(host, section_id);
  if (!section) return OnlineCmd_Refused;
  section->SetRealtimeUpload(lock, dialog.Get_Policy());
  return OnlineCmd_Sent;
}
