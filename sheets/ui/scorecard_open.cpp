/*
 * Turns a request for one entry or one table into a filled scorecard view. Each opener first
 * recalculates the match, then takes the mutex a second time to find the table and build the
 * card's text, and shows a refusal or fills the view only after release. Because the tree may
 * change between the two locked steps, the second one looks everything up afresh from names and
 * numbers. The records handed to the views point into the opener's local copy of the card, which
 * lives until BuildGrid has returned.
 */
#include "sheets/ui/scorecard_open.h"

#include <mutex>
#include <optional>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/match_texts.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"
#include "sheets/scorecard_builders.h"
#include "sheets/ui/scorecard_windows.h"


namespace {

// The types whose card covers one session's table.
bool CardBySession(int match_type) {
  return match_type == MatchType_MitchellSameBoards || match_type == MatchType_HowellSameBoards ||
         match_type == MatchType_PairSwiss || match_type == MatchType_IndividualSwiss;
}

// Holds the mutex for the recalculation alone and frees it on return. The openers lock again to
// build, so another holder may run in between and nothing found before this call should be relied
// on after it.
void Recompute(ScoreTables_Match& match) {
  const MatchLock lock(match.ScoreMatchTree());
  match.ScoreRecalc(lock);
}

void ShowTeam(const Scorecard_OpenTargets& targets, const TeamScorecard_Built<Reader::Page>& built,
              BridgeWnd_base* calling) {
  // Calling an empty std::function throws, so the hook is tested before use. A factory that is
  // unset or gives null ends the call here.
  WndGridBase_Scorecard_team* view = targets.team_view ? targets.team_view() : nullptr;
  if (view == nullptr) return;
  // The main views go away only once there is a view to replace them; hiding them earlier would
  // leave the user with no window when the factory gives none.
  if (targets.hide_main_views) targets.hide_main_views();
  TeamScorecard_record record;
  // The record borrows the data and deals by address, so the built card must stay alive until
  // BuildGrid returns.
  record.data = &built.data;
  record.deals = &built.deals;
  record.game_type = built.game_type;
  record.unit = built.unit.Text();
  record.title_prefix = built.title.Text();
  view->BuildGrid(record, calling);
}

// Built under the mutex from the table the locator finds; none when it finds nothing.
std::optional<TeamScorecard_Built<Reader::Page>> BuildTeam(
    ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
    const std::function<const TableOne_kk*(FieldList_kk&)>& locate) {
  // One lock spans both the search and the build, since the table pointer belongs to the tree and
  // must not be read once another holder can change it.
  const MatchLock lock(match.ScoreMatchTree());
  const TableOne_kk* table = locate(match.ScoreMatchTree());
  if (table == nullptr) return std::nullopt;
  // The returned card is constructed before the lock is destroyed, so the table is still read
  // under the mutex.
  return TeamScoreSheet_Text(For::Page, *table, targets.language, targets.attach_deals);
}

}  // namespace

namespace {

// `whole_section`: every board of the entry in the section, whatever the match type, with the
// entry's number in the title (the table menu's section cards).
void OpenPairIndi(ScoreTables_Match& match, const Scorecard_OpenTargets& targets, const std::string& field_name,
                  const std::string& section_name, int round, int session, int entry, bool whole_section,
                  BridgeWnd_base* calling_window) {
  Recompute(match);
  // Carries the outcome out of the locked block: null means the card was built, otherwise it
  // points at one of the constant message texts, which stay valid after the lock ends.
  const char* refusal = nullptr;
  PairScorecard_Built<Reader::Page> built;
  {
    const MatchLock lock(match.ScoreMatchTree());
    FieldList_kk& tree = match.ScoreMatchTree();
    const FieldOne_kk* field = field_name.empty() ? tree.CurrentField() : tree.FindField_byName(field_name);
    GroupOne_kk* group = field != nullptr ? field->FindGroup_byName(section_name) : nullptr;
    const TableOne_kk* table = nullptr;
    // An unknown field leaves the group null as well, so a missing field and a missing section
    // give the same message.
    if (group == nullptr) {
      refusal = kText_ScorecardNoGroup;
    } else {
      // The field cannot be null here, because a group is only ever looked up through a field that
      // was found.
      const int match_type = field->Get_MatchType();
      if (!whole_section && CardBySession(match_type)) {
        // Only round and session both 0 count as no session given: round 3 with session 0 is still
        // looked up, while 0 and 0 leaves the table null and ends in the no-table refusal.
        const SessionOne_kk* found =
            (round != 0 || session != 0) ? group->FindSession(RSnum_kk(round, session)) : nullptr;
        table = found != nullptr ? found->FindTable_byEntry(entry, match_type) : nullptr;
        if (table == nullptr) refusal = kText_ScorecardNoTable;
      }
      // A session card gets here only with a table, since a missing one has set the refusal. For
      // the other types and for whole-section cards the table is null, and the card is built from
      // the group and entry.
      if (refusal == nullptr)
        built = ScoreSheetText_pairIndi(For::Page, *group, entry, targets.language, table, false, 0, targets.attach_deals);
    }
  }
  // The block above has closed, so the mutex is free while the message box waits for the user.
  if (refusal != nullptr) {
    targets.prompt->ShowMessage(Text_SelectLanguage(refusal, targets.language));
    return;
  }
  WndGridBase_Scorecard_PairIndi* view = targets.pair_view ? targets.pair_view() : nullptr;
  if (view == nullptr) return;
  if (targets.hide_main_views) targets.hide_main_views();
  PairScorecard_record record;
  record.lines = &built.lines;
  record.deals = &built.deals;
  record.game_type = built.game_type;
  record.title = built.Title(whole_section, targets.language);
  record.subtitle = built.score_text.Text();
  record.title_prefix = built.heading.Text();
  view->BuildGrid(record, calling_window);
}

}  // namespace

void WndField_OpenScorecard_pairIndi(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                     const std::string& field_name, const std::string& section_name, int round,
                                     int session, int entry, BridgeWnd_base* calling_window) {
  OpenPairIndi(match, targets, field_name, section_name, round, session, entry, false, calling_window);
}

void WndField_OpenScorecard_entrySection(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                         const std::string& section_name, int entry) {
  // Round and session can be 0 because a whole-section card skips the session lookup. With no
  // calling window, closing the result view brings back the main views.
  OpenPairIndi(match, targets, "", section_name, 0, 0, entry, true, nullptr);
}

void WndField_OpenScorecard_team_byKey(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                       const std::string& section_name, int key, int a, int b,
                                       BridgeWnd_base* calling_window) {
  Recompute(match);
  const std::optional<TeamScorecard_Built<Reader::Page>> built =
      BuildTeam(match, targets, [&](FieldList_kk& tree) -> const TableOne_kk* {
        const FieldOne_kk* field = tree.CurrentField();
        // The key holds round and session in one number, so 32 asks for round 3, session 2. The
        // table is then found by who sits there, not by its number.
        return field != nullptr ? FieldOne_FindTable(*field, section_name, RSnum_kk::FromCode(key), a, b) : nullptr;
      });
  // The locator gives null for a missing field as well as a missing table, and both are answered
  // with this one message.
  if (!built) {
    targets.prompt->ShowMessage(Text_SelectLanguage(kText_ScorecardNoTableObject, targets.language));
    return;
  }
  ShowTeam(targets, *built, calling_window);
}

void WndField_OpenScorecard_team(ScoreTables_Match& match, const Scorecard_OpenTargets& targets,
                                 const std::string& field_name, const std::string& section_name, int session_code,
                                 int table_num, BridgeWnd_base* calling_window) {
  Recompute(match);
  const std::optional<TeamScorecard_Built<Reader::Page>> built =
      BuildTeam(match, targets, [&](FieldList_kk& tree) -> const TableOne_kk* {
        // Each lookup runs only if the one before it found something, so a missing field, section
        // or session falls through as null to the refusal below.
        const FieldOne_kk* field = field_name.empty() ? tree.CurrentField() : tree.FindField_byName(field_name);
        const GroupOne_kk* group = field != nullptr ? field->FindGroup_byName(section_name) : nullptr;
        const SessionOne_kk* session = group != nullptr ? group->FindSession(RSnum_kk::FromCode(session_code)) : nullptr;
        return session != nullptr ? session->GetTable(table_num) : nullptr;
      });
  if (!built) {
    targets.prompt->ShowMessage(Text_SelectLanguage(kText_ScorecardNoTableObject, targets.language));
    return;
  }
  ShowTeam(targets, *built, calling_window);
}
