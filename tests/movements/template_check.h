#pragma once
// Reading a template's movement back as rounds of entries, for the property tests.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "movements/movement_text.h"

using TemplateRound = std::vector<MovementEntryNumbers>;

inline std::vector<TemplateRound> Template_Rounds(const std::string& movement) {
  std::vector<TemplateRound> rounds;
  for (const auto& line : MovementText_Lines(MovementText_Normalize(movement))) {
    TemplateRound round;
    for (const auto& entry : MovementLine_Entries(line))
      round.push_back(MovementEntry_ParseNumbers(entry));
    rounds.push_back(round);
  }
  return rounds;
}

inline std::vector<int> Template_Seated(const MovementEntryNumbers& e) {
  std::vector<int> out;
  for (int x : {e.a, e.b, e.c, e.d})
    if (x != 0) out.push_back(x);
  return out;
}

// Entries seated more than once within a round, over all rounds.
inline int Template_DoubleSeats(const std::vector<TemplateRound>& rounds) {
  int doubles = 0;
  for (const auto& round : rounds) {
    std::set<int> seen;
    for (const auto& e : round)
      for (int x : Template_Seated(e))
        if (!seen.insert(x).second) ++doubles;
  }
  return doubles;
}

inline std::pair<int, int> Template_Key(int x, int y) {
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// How often each two sides met (home against away) in the first `round_count` rounds.
inline std::map<std::pair<int, int>, int> Template_Meetings(
    const std::vector<TemplateRound>& rounds, size_t round_count) {
  std::map<std::pair<int, int>, int> met;
  for (size_t r = 0; r < rounds.size() && r < round_count; ++r)
    for (const auto& e : rounds[r]) ++met[Template_Key(e.a, e.b)];
  return met;
}

inline int Template_MostMeetings(const std::vector<TemplateRound>& rounds, size_t round_count) {
  int most = 0;
  for (const auto& [key, count] : Template_Meetings(rounds, round_count))
    if (count > most) most = count;
  return most;
}

// Plays of a group beyond the first, summed over every seated entry.
inline int Template_GroupReplays(const std::vector<TemplateRound>& rounds) {
  std::map<int, std::set<int>> groups;
  int replays = 0;
  for (const auto& round : rounds)
    for (const auto& e : round)
      for (int x : Template_Seated(e))
        if (!groups[x].insert(e.group).second) ++replays;
  return replays;
}

// Partnerships (A with B, C with D) formed again after their first round together.
inline int Template_PartnershipRepeats(const std::vector<TemplateRound>& rounds) {
  std::map<std::pair<int, int>, int> partners;
  int repeats = 0;
  for (const auto& round : rounds)
    for (const auto& e : round)
      for (const auto& pair : {Template_Key(e.a, e.b), Template_Key(e.c, e.d)})
        if (partners[pair]++ > 0) ++repeats;
  return repeats;
}
