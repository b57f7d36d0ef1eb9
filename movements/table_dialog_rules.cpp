#include "movements/table_dialog_rules.h"

#include <cstdint>
#include <map>

#include "core/core_texts.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"

// --- Line-up ---

bool LineUp_HasClosedRoom(int match_type) { return MatchType_IsTeamMatch(match_type); }

bool LineUp_FillsPartner(int match_type) { return MatchType_IsPair(match_type); }

std::string NameList_Partner(const std::vector<std::string>& list, const std::string& name) {
  if (list.size() != 2) return {};
  if (list[0] == name) return list[1];
  if (list[1] == name) return list[0];
  return {};
}

LineUp_Fault LineUp_CheckNames(const std::string (&names)[8], int language) {
  for (int i = 0; i < 4; ++i)
    if (names[i].empty())
      return {Text_SelectLanguage("请选择牌手.||Please select player(cn:请选择牌手).||<其它>", language), i};
  // Byte order of the names decides which repeat is reported when there are several.
  std::map<std::string, int> first_seat;
  std::map<std::string, int> counts;
  for (int i = 0; i < 8; ++i) {
    if (names[i].empty()) continue;
    if (++counts[names[i]] == 1) first_seat[names[i]] = i;
  }
  for (const auto& [name, count] : counts)
    if (count > 1)
      return {name + Text_SelectLanguage(",不能重名.||,Cannot have the same name(cn:不能重名).||<其它>", language),
              first_seat[name]};
  return {};
}

// --- Schedule entry ---

ScheduleEntry_FaultBox ScheduleEntry_Build(const ScheduleEntry_Controls& controls, int language,
                                           ScheduleEntry_Record& record, std::string& message) {
  message.clear();
  // With the proposed round beyond the list nothing is selected; a record without a round
  // would be stored under a negative code that no round ever reaches.
  if (controls.round < 1) {
    message = Text_SelectLanguage("请选择轮次.||Please select round(cn:请选择轮次).||<其它>", language);
    return ScheduleEntry_FaultBox::Round;
  }
  const int minutes = controls.minutes;
  if (minutes < kSchedule_MinMinutes) {
    message = TypedNumber_Refusal(Text_SelectLanguage(kText_ScheduleLength, language),
                                  std::to_string(minutes) + Text_SelectLanguage(kText_ScheduleMinutes, language), language,
                                  ScheduleEntry_LengthRange(), TypedKeeps::Nothing);  // a new record keeps nothing
    return ScheduleEntry_FaultBox::Length;
  }
  record.round = controls.round;
  record.session = controls.multi_session && controls.session_number >= 1 ? controls.session_number - 1 : 0;
  record.code = record.round * 10 + record.session;
  record.name = controls.name;
  // The date's own summer time applies, so a July 14:00 stays 14:00.
  Time_FromFields(record.start, controls.year, controls.month, controls.day, controls.start.hour,
                  controls.start.minute, 0);
  record.minutes = minutes;
  return ScheduleEntry_FaultBox::None;
}

std::string ScheduleEntry_LengthRange() { return std::to_string(kSchedule_MinMinutes) + "~"; }

TypedReader<int> ScheduleEntry_LengthReader() {
  return TypedRead_By<int>(
      TypedKind::Number,
      [](const std::string& typed) {
        // The list writes "60分钟" or "60 minutes"; a length typed with the unit reads the same.
        const std::string length = Text_TrimBlanks(Typed_PlainText(typed));
        std::string number = length;
        for (const char* literal : {kText_ScheduleMinutes, kText_ScheduleMinute})
          for (const int language : {Lang_Chinese, Lang_English}) {
            const std::string unit = Text_TrimBlanks(Text_SelectLanguage(literal, language));
            if (number == length && length.ends_with(unit)) number = length.substr(0, length.size() - unit.size());
          }
        // Shorter than a round can be is refused here, naming the box and the least length.
        return TypedNumber_ToIntIn(number, kSchedule_MinMinutes, INT32_MAX);
      },
      ScheduleEntry_LengthRange());
}

std::vector<std::string> KnockoutRound_Names(int language) {
  // Names a director types into the file: any language but Chinese proposes the English ones.
  const int names_language = language == Lang_Chinese ? Lang_Chinese : Lang_English;
  std::vector<std::string> names;
  for (const char* name : {kText_RoundOf32, kText_RoundOf16, kText_QuarterFinal, kText_SemiFinal, kText_Final})
    names.push_back(Text_SelectLanguage(name, names_language));
  return names;
}

std::vector<std::string> ScheduleEntry_NamePresets(int language) {
  const int names_language = language == Lang_Chinese ? Lang_Chinese : Lang_English;
  std::vector<std::string> presets;
  for (const std::string& name : KnockoutRound_Names(names_language)) {
    presets.push_back(name);
    presets.push_back(Text_Fill(kText_FirstSessionOf, names_language, {name}));
  }
  return presets;
}

// --- Manual match score ---

bool ManualScore_HasSecondScore(int scoring_method) { return ScoringMethod_IsSectionPoints(scoring_method); }

MatchScore_Texts ManualScore_ToStore(const MatchScore_Texts& typed) {
  if (typed[0].empty() && typed[1].empty()) return {};
  return typed;
}

bool ManualScore_Changed(const MatchScore_Texts& shown, const MatchScore_Texts& typed) { return shown != typed; }
