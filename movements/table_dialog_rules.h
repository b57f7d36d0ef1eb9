#pragma once
// What the line-up, schedule entry and manual match score dialogs decide, without a window
// and without the match: partner fill, the seat checks, the schedule record built from the
// controls' texts, and when typed match scores replace the stored ones.
#include <array>
#include <string>
#include <vector>

#include "core/time_value.h"
#include "core/typed_number.h"

// --- Line-up ---

// Both rooms are filled only for the two-room team types.
bool LineUp_HasClosedRoom(int match_type);
// Choosing North (West) fills South (East) only for the pair types.
bool LineUp_FillsPartner(int match_type);
// The other name of a two-name list holding `name` (compared exactly); "" otherwise.
std::string NameList_Partner(const std::vector<std::string>& list, const std::string& name);

// A refusal of the eight names (North, East, South, West of the open room, then of the closed
// room): the message in the dialog's language and the index (0..7) of the seat to focus;
// empty when they pass.
struct LineUp_Fault {
  std::string message;
  int seat_index = -1;
  bool Empty() const { return message.empty(); }
};
// An empty open-room seat is refused first ("请选择牌手."); then a name seated twice, the
// first repeated name in byte order ("<name>,不能重名."). Closed-room seats may stay empty.
LineUp_Fault LineUp_CheckNames(const std::string (&names)[8], int language);

// --- Schedule entry ---

inline constexpr int kSchedule_MaxRound = 36;
inline constexpr int kSchedule_MaxSession = 8;
inline constexpr int kSchedule_MinMinutes = 10;

// What the schedule dialog's controls hold when Add is pressed.
struct ScheduleEntry_Controls {
  int round = -9999;           // the selected round, -9999 when none
  bool multi_session = false;  // check box 1147
  int session_number = 1;      // the selected 第N节, from 1
  std::string name;
  int year = 2000, month = 1, day = 1;  // the date picker
  TypedTime start;  // the hour and minute boxes, read
  int minutes = 0;  // the length box, read (ScheduleEntry_LengthReader)
};

// One planned round or session as the schedule stores it.
struct ScheduleEntry_Record {
  int round = 0;
  int session = 0;  // 0 without sessions, else the session number minus 1
  int code = 0;     // round × 10 + session
  std::string name;
  TimeValue start = 0;
  int minutes = 0;
};

// The label of the schedule entry's length box, which its refusal names.
inline constexpr const char* kText_ScheduleLength = "时长||Length||<其它>";
// What the length box takes, as its refusal says it: %1 the least length (kSchedule_MinMinutes).
inline constexpr const char* kText_ScheduleLengthTakes = "不少于%1分钟的时长||a round of at least %1 minutes||<其它>";
// The unit the schedule list writes after a length, which a typed length may keep, in either
// language and also in the singular.
inline constexpr const char* kText_ScheduleMinutes = "分钟|| minutes||<其它>";
inline constexpr const char* kText_ScheduleMinute = "分钟||Minute||<其它>";
// The length box's reader: a whole number of minutes, with or without the unit, at least
// kSchedule_MinMinutes; its refusal names the box, quotes the text and says "at least 10".
TypedReader<int> ScheduleEntry_LengthReader();
// What the length box takes, as a refusal says it: "10~", at least 10.
std::string ScheduleEntry_LengthRange();

// The knockout rounds' names that the name boxes propose, the first round first.
inline constexpr const char* kText_RoundOf32 = "1/16决赛||Round of 32||<其它>";
inline constexpr const char* kText_RoundOf16 = "1/8决赛||Round of 16||<其它>";
inline constexpr const char* kText_QuarterFinal = "1/4决赛||Quarterfinal||<其它>";
inline constexpr const char* kText_SemiFinal = "半决赛||Semifinal||<其它>";
inline constexpr const char* kText_Final = "决赛||Final||<其它>";
// A knockout round's first session: the round's name and the session.
inline constexpr const char* kText_FirstSessionOf = "%1 第1节||%1, session 1||<其它>";
// The five names in Chinese, or in English for any other language.
std::vector<std::string> KnockoutRound_Names(int language);

enum class ScheduleEntry_FaultBox { None, Round, Hour, Minute, Length };

// Builds the record from what the boxes read; on a fault the message in the dialog's language
// and the box at fault.
ScheduleEntry_FaultBox ScheduleEntry_Build(const ScheduleEntry_Controls& controls, int language,
                                           ScheduleEntry_Record& record, std::string& message);
// The proposed name presets of the name box: each knockout round, then its first session.
std::vector<std::string> ScheduleEntry_NamePresets(int language);

// --- Manual match score ---

// First home, first away, second home, second away.
using MatchScore_Texts = std::array<std::string, 4>;

// The second score is offered only for the section-point methods.
bool ManualScore_HasSecondScore(int scoring_method);
// The texts to store from the typed ones: both first scores empty clears all four.
MatchScore_Texts ManualScore_ToStore(const MatchScore_Texts& typed);
// True when OK should store: some box differs from what the dialog opened with. An OK with
// nothing edited changes nothing, so computed scores are never frozen as manual ones.
bool ManualScore_Changed(const MatchScore_Texts& shown, const MatchScore_Texts& typed);
