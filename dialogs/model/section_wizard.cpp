/*
 * Builds a new section of a match field in four steps (entries, entry numbers, deal settings,
 * board groups with movement) and drives the menu commands that create or edit fields and create
 * or rename sections. Each step fills its controls from the choices of the steps before it, so a
 * step is entered through SectionWizard_GoToStep, which checks, fills and then refreshes what is
 * shown. The wizard touches no match data: it hands back three texts, and the menu command stores
 * them. Those commands hold the match mutex only in short spans around the section dialogs, so
 * what was read earlier is looked at again afterwards.
 */
#include "dialogs/model/section_wizard.h"

#include <algorithm>
#include <functional>

#include "core/core_texts.h"
#include "core/list_ops.h"
#include "core/match_types.h"
#include "core/random_seam.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "dialogs/model/dialog_texts.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "movements/board_group_text.h"
#include "movements/deal_modes.h"
#include "movements/lineup_list.h"
#include "movements/movement_rewrite.h"
#include "movements/movement_templates.h"
#include "movements/movement_text.h"
#include "platform/prompt.h"
#include "core/owner_mutex.h"

namespace {

bool OneOf(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string Range(int a, int b) { return std::to_string(a) + "~" + std::to_string(b); }

// For these types the number chosen in step 1 is a movement code, not a count of entries, so the
// label, the choices and the default entry list all come from the stored movements.
bool UsesCatalogue(int type) { return type == MatchType_TeamRoundRobin || type == MatchType_IndividualSheet; }
// Step 4 keeps the movement box disabled for these types, and Finish takes a disabled box as "no
// movement": it neither reads nor checks it and the section gets an empty movement text.
bool WithoutMovement(int type) { return OneOf(type, {31, 51, 55, 73}); }

// The template is built only to read the entry numbers out of its movement. They are returned in
// ascending order, and EntryNumbers_Default relies on that when it takes the last one as the
// largest.
std::vector<int> StoredMovementNumbers(int type, int code) {
  const TemplateTexts texts = type == MatchType_TeamRoundRobin ? Template_TeamRoundRobin(code, 2, DealMode_Normal, 0)
                                                               : Template_Individual(code, 2, DealMode_Normal, 0);
  std::vector<int> numbers = MovementText_EntryNumbers(texts.movement);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

constexpr const char* kText_GroupsField = "牌组信息||Board group info(cn:牌组信息)||<其它>";
// What the entry list typed over the wizard's takes: as many numbers as it had (%1), or as many NS
// (%1) and EW (%2) pair numbers.
constexpr const char* kText_EntryListTakes = "%1个参赛号的列表 (参赛数不能改变)||a list of %1 entry numbers (the number of "
                                             "entries cannot change)||<其它>";
constexpr const char* kText_PairListsTake =
    "南北%1个、东西%2个参赛号的列表 (对数不能改变)||a list of %1 NS and %2 EW pair numbers (the number of pairs "
    "cannot change)||<其它>";
// What the board groups take when what they hold does not do.
constexpr const char* kText_GroupsTake = "至少一个牌组 (如 1~3)||at least one board group (such as 1~3)||<其它>";

// The lists the wizard writes itself, or that the director's answer gave after it was read.
std::vector<int> ParseKeepRepeats(const std::string& text) {
  std::vector<int> list;
  // Text that does not read gives the same empty list as text without numbers, so a caller that
  // must tell the two apart uses TypedListPair instead.
  if (!TypedNumber_ToList(text, false).Into(list)) return {};
  return list;
}

// The two entry-number lists of a typed text, cut at its first ";" as the section keeps them;
// refused when either does not read.
using ListPair = std::pair<std::vector<int>, std::vector<int>>;
TypedAnswer<ListPair> TypedListPair(const std::string& text) {
  const std::string plain = Typed_PlainText(text);
  // Without a ";" the cut is npos: the whole text is the first list and the second is read from an
  // empty string. "1~4;-1~-4" splits into "1~4" and "-1~-4"; a further ";" would stay in the
  // second part and be left to the number reader.
  const size_t cut = plain.find(';');
  ListPair lists;
  if (!TypedNumber_ToList(plain.substr(0, cut), true).Into(lists.first) ||
      !TypedNumber_ToList(cut == std::string::npos ? std::string() : plain.substr(cut + 1), true).Into(lists.second))
    return TypedAnswer<ListPair>::Refusal();
  return TypedAnswer<ListPair>::Read(lists);
}

}  // namespace

std::string EntryNumbers_Default(int type, int n, bool single_ranking, int language) {
  // t is half of n rounded up, s rounded down. In the two-sided types an odd n fills the shorter
  // first side with a 0, so both sides have t places: n = 9 gives t = 5, s = 4 and "1~4,0;-1~-5",
  // or "1~4,0;6~10" with a single ranking. n = 8 gives "1~4;-1~-4" or "1~4;5~8".
  const int t = (n + 1) / 2, s = n / 2;
  if (OneOf(type, {11, 15, 16, 18, 19}))
    return Range(1, s) + (n % 2 ? ",0" : "") + ";" + (single_ranking ? Range(t + 1, 2 * t) : Range(-1, -t));
  // Here the first side is one longer and no 0 is added: n = 15 gives s = 7 and "1~8;-1~-7". The
  // single ranking choice has no effect on this list.
  if (type == MatchType_MitchellRover) return Range(1, s + 1) + ";" + Range(-1, -s);
  // One list without sides, made even by a closing 0: n = 7 gives "1~7,0", n = 8 gives "1~8".
  if (OneOf(type, {21, 22, 23, 26})) return Range(1, n) + (n % 2 ? ",0" : "");
  if (OneOf(type, {31, 51, 55, 59, 73})) return Range(1, n);
  if (UsesCatalogue(type)) {
    std::vector<int> numbers = StoredMovementNumbers(type, n);
    // For an odd code below 100 the largest stored number gives way to 0. Were the stored numbers
    // 1 to 8, the list would hold 1 to 7 and then 0. The empty check must stay, as back() on an
    // empty vector is undefined.
    if (type == MatchType_TeamRoundRobin && n < 100 && n % 2 && !numbers.empty()) numbers.back() = 0;
    return IntList_ToRangeText(numbers);
  }
  return Text_SelectLanguage(kText_NoEntryNumbersDefault, language);
}

// OnInit parses this text and passes its first number on as the starting choice, so the order
// within a text matters: the one for 59 puts the odd counts first and starts with 3.
std::string EntryCount_Allowed(int type) {
  switch (type) {
    case 11: return "5~36";
    case 15: return "5~256";
    case 16: return "7,8,11,12,15,16,19,20,23,24";
    case 17: return "15,17,19,21,23,25,27,29";
    case 18: return "4~28";
    case 19: return "5~28";
    case 21: case 26: return "4~26";
    case 22: return "13~20";
    case 23: return "15~24";
    case 31: return "4~512";
    case 51: return "2~256";
    case 55: return "2,4,8,16,32,64,128,256";
    case 59: return "3,5,7,9,11,13,15,4,6,8,10,12,14";
    case 73: return "8~256";
    default: return "";
  }
}

CDlgCreateMatchGroup::CDlgCreateMatchGroup() {
  // A section not made yet: its refusals have no old value to keep.
  KeepsNothing();
  Declare(kIdCountLabel, ControlKind::Label);
  Declare(kIdCount, ControlKind::Combo);
  Declare(kIdSingle, ControlKind::Check);
  Declare(kIdListLabel, ControlKind::Label);
  // Read-only, because the number of entries must not change here: the text is written on entering
  // step 2, by Adjust, which compares the counts, and by Random order, which only reorders.
  Declare(kIdList, ControlKind::ReadOnlyEdit);
  Declare(kIdAdjust, ControlKind::Button);
  Declare(kIdRandom, ControlKind::Button);
  Declare(kIdDealLabel, ControlKind::Label);
  Declare(kIdDeal, ControlKind::Combo);
  Declare(kIdRoundsLabel, ControlKind::Label);
  Declare(kIdRounds, ControlKind::Combo);
  Declare(kIdBoardsLabel, ControlKind::Label);
  Declare(kIdBoards, ControlKind::Combo);
  Declare(kIdGroupsLabel, ControlKind::Label);
  DeclareTyped(kIdGroups, ControlKind::Edit, kText_GroupsField, TypedRead_PlainList());
  Declare(kIdMovementLabel, ControlKind::Label);
  DeclareTyped(kIdMovement, ControlKind::MultiEdit, kText_MovementSheet, MovementText_TypedReader());
  Declare(kIdPrev, ControlKind::Button);
  Declare(kIdNext, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
  // Return is Next until the last step, where OK is.
  SetNextButton(kIdNext);
}

// An entry count, or a movement code for the catalogue types; it means something only together
// with match_type_.
int CDlgCreateMatchGroup::SelectedCount() const { return ComboBox_SelectedCode(Control(kIdCount).combo); }

// The match type must be set before this runs, since the labels and the choices of step 1 depend
// on it. The deal, rounds and boards boxes stay unfilled until step 3, when the count they depend
// on is known.
void CDlgCreateMatchGroup::OnInit() {
  SetCaption(kText_CreateSectionCaption);
  SetText(kIdCountLabel, UsesCatalogue(match_type_) ? "轮转表代码||Movement code||<其它>" : MatchType_EntryCountWord(match_type_));
  SetText(kIdListLabel, "参赛号列表||Entry numbers||<其它>");
  SetText(kIdSingle, "单排名||Single ranking||<其它>");
  SetText(kIdAdjust, "调整||Adjust||<其它>");
  SetText(kIdRandom, "随机排序||Random order||<其它>");
  SetText(kIdDealLabel, "发牌方式||Deal type(cn:发牌方式)||<其它>");
  SetText(kIdRoundsLabel, "打牌轮数||Rounds of play||<其它>");
  SetText(kIdBoardsLabel, "每牌组副数||Boards per group||<其它>");
  SetText(kIdGroupsLabel, kText_GroupsField);
  SetText(kIdMovementLabel, kText_MovementSheet);
  SetText(kIdPrev, "上一步||Back||<其它>");
  SetText(kIdNext, "下一步||Next||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);

  ComboModel& counts = Control(kIdCount).combo;
  if (UsesCatalogue(match_type_)) {
    std::vector<TemplateCatalogueEntry> catalogue;
    // Called with code 0 for the sake of the last argument, which receives the list of stored
    // movements; the returned texts are dropped.
    if (match_type_ == MatchType_TeamRoundRobin)
      Template_TeamRoundRobin(0, 0, DealMode_Normal, language_, &catalogue);
    else
      Template_Individual(0, 0, DealMode_Normal, language_, &catalogue);
    std::vector<std::pair<int, std::string>> codes;
    for (const auto& e : catalogue) codes.emplace_back(e.code, e.label);
    ComboBox_FillCodeList(counts, codes, codes.empty() ? kNoValue : codes.front().first);
  } else {
    // Counts start at 2, so the English units are plural.
    const std::string unit = MatchType_IsTeam(match_type_)         ? "队||teams||<其它>"
                             : MatchType_IsIndividual(match_type_) ? "牌手||players||<其它>"
                                                                    : "对||pairs||<其它>";
    const std::vector<int> numbers = ParseKeepRepeats(EntryCount_Allowed(match_type_));
    ComboBox_FillFromNumberList(counts, numbers, numbers.empty() ? kNoValue : numbers.front(), " " + Lang(unit),
                                false, kNoValue, "");
  }
  Control(kIdMovement).max_chars = 1000000;
  step_ = 1;
  SectionWizard_UpdateStep();
}

// A control appears at its own step and stays in view afterwards, but can be used only during that
// step: at step 3 the entry list is visible and disabled. The lines after the loop narrow what the
// table has set, so they must follow it.
void CDlgCreateMatchGroup::SectionWizard_UpdateStep() {
  struct StepOf {
    int id, step;
  };
  static const StepOf steps[] = {{kIdCountLabel, 1}, {kIdCount, 1},        {kIdSingle, 1},        {kIdListLabel, 2},
                                 {kIdList, 2},       {kIdAdjust, 2},       {kIdRandom, 2},        {kIdDealLabel, 3},
                                 {kIdDeal, 3},       {kIdRoundsLabel, 3},  {kIdRounds, 3},        {kIdBoardsLabel, 3},
                                 {kIdBoards, 3},     {kIdGroupsLabel, 4},  {kIdMovementLabel, 4}};
  for (const StepOf& s : steps) {
    Control(s.id).visible = step_ >= s.step;
    Control(s.id).enabled = step_ == s.step;
  }
  Control(kIdGroups).visible = Control(kIdMovement).visible = step_ == 4;
  Control(kIdGroups).enabled = step_ == 4;
  Control(kIdMovement).enabled = step_ == 4 && !WithoutMovement(match_type_);
  if (!OneOf(match_type_, {15, 16, 17})) Control(kIdSingle).visible = false;
  // An empty rounds box means the match type does not ask for rounds, so the box must be filled or
  // cleared before this method is called.
  if (Control(kIdRounds).combo.Count() == 0) Control(kIdRounds).visible = Control(kIdRoundsLabel).visible = false;
  // This hidden state is also read by FillStep4, which then passes 0 boards to the template.
  if (match_type_ == MatchType_PairCommunication)
    Control(kIdBoards).visible = Control(kIdBoardsLabel).visible = false;
  Control(kIdPrev).enabled = step_ >= 2;
  Control(kIdNext).enabled = step_ <= 3;
  Control(kIdOk).enabled = step_ == 4;
}

// Checks come before any change, so a refusal leaves the step and its contents as they were. They
// look only at the target step, which is why moves go forward one at a time. Filling runs in both
// directions: coming back to step 2 writes the default list again and drops earlier adjustments.
bool CDlgCreateMatchGroup::SectionWizard_GoToStep(int k) {
  if (k < 1 || k > 4) return false;
  const bool forward = k > step_;
  if (forward && k == 2 && SelectedCount() < 1) {
    Tell(kIdCount, "请选择轮转表代码或参赛数||Please select the movement code or the number of entries||<其它>");
    return false;
  }
  if (forward && k == 3) {
    const std::string& list = Control(kIdList).text;
    if (list.size() < 2) {
      Tell(kIdList, "请输入参赛号列表||Please enter the entry numbers||<其它>");
      return false;
    }
    // Repeated numbers are a matter for the director, not an error: the question comes only for
    // these types and only when a number is already in use, and Cancel keeps the wizard on step 2.
    if (OneOf(match_type_, {11, 15, 16, 21, 71}) && IntList_AnyInSet(used_numbers, ParseKeepRepeats(list)) &&
        !DialogPrompt().AskOkCancel(
            Lang("参赛号和其它组重复, 会影响[全场计分]的在线发布.\n要继续么?||The entry numbers repeat another "
                 "section's; this affects the online publishing of [Scoring across the field].\nContinue?||<其它>")))
      return false;
  }
  if (forward && k == 4) {
    // FillDealModes restores an earlier choice but makes none of its own, so the director has to
    // pick a deal type explicitly.
    if (ComboBox_SelectedCode(Control(kIdDeal).combo) == kNoValue) {
      Tell(kIdDeal, "请选择发牌类型||Select deal type||<其它>");
      return false;
    }
    // The offered rounds start at 2, so a smaller code means nothing usable is selected. An empty
    // box is hidden and must not block the way to step 4.
    if (Control(kIdRounds).combo.Count() > 0 && ComboBox_SelectedCode(Control(kIdRounds).combo) < 2) {
      Tell(kIdRounds, "请选择[打牌轮数].||Please select[Rounds of play](cn:请选择[打牌轮数]).||<其它>");
      return false;
    }
  }
  if (k != step_) NewPage();
  step_ = k;
  if (k == 2) {
    Control(kIdList).text = EntryNumbers_Default(match_type_, SelectedCount(), Control(kIdSingle).checked, language_);
  } else if (k == 3) {
    // Deal modes go first: the largest number of rounds depends on the deal mode that is selected
    // once they are filled.
    SectionWizard_FillDealModes();
    SectionWizard_FillRounds();
    ComboModel& boards = Control(kIdBoards).combo;
    const int previous = ComboBox_SelectedCode(boards);
    ComboBox_FillFromRangeText(boards, previous == kNoValue ? 2 : previous, "1~24", "", false, kNoValue, "");
  } else if (k == 4) {
    FillStep4();
  }
  // Last, because it reads the new step_ and whether the rounds box has just been filled.
  SectionWizard_UpdateStep();
  return true;
}

void CDlgCreateMatchGroup::SectionWizard_FillDealModes() {
  ComboModel& deal = Control(kIdDeal).combo;
  // Taken before Clear, which would lose it. The earlier mode is selected again only if the
  // current count still offers it.
  const int previous = ComboBox_SelectedCode(deal);
  deal.Clear();
  for (int mode : DealModes_forMatchType(match_type_, SelectedCount())) {
    const int at = deal.Add(DealMode_Name(mode, language_), mode);
    if (mode == previous) deal.selected = at;
  }
}

// Also run when the deal mode changes. The upper limit is half the entries rounded up, one less
// when the first round is not played: 9 entries give "2~5", or "2~4" in that mode. Other match
// types end with an empty box, which hides the question and skips its check.
void CDlgCreateMatchGroup::SectionWizard_FillRounds() {
  ComboModel& rounds = Control(kIdRounds).combo;
  const int previous = ComboBox_SelectedCode(rounds);
  rounds.Clear();
  if (OneOf(match_type_, {15, 18, 19})) {
    int m = (SelectedCount() + 1) / 2;
    if (ComboBox_SelectedCode(Control(kIdDeal).combo) == DealMode_FirstRoundNotPlayed) --m;
    ComboBox_FillFromRangeText(rounds, previous, "2~" + std::to_string(m), "", false, kNoValue, "");
  }
}

// Runs on every entry to step 4 and overwrites both boxes, so edits made there do not survive
// going back and forward again.
void CDlgCreateMatchGroup::FillStep4() {
  // 0 stands for a question that was not asked. The std::max calls below also turn a negative code
  // from a box without a choice into 0.
  const int rounds = Control(kIdRounds).combo.Count() > 0 ? ComboBox_SelectedCode(Control(kIdRounds).combo) : 0;
  const int boards = Control(kIdBoards).visible ? ComboBox_SelectedCode(Control(kIdBoards).combo) : 0;
  const TemplateTexts texts =
      Template_ForMatchType(match_type_, SelectedCount(), std::max(rounds, 0), std::max(boards, 0),
                            ComboBox_SelectedCode(Control(kIdDeal).combo), language_);
  // The rover Mitchell's extra entry is not added: what it should hold is not settled.
  std::string movement = texts.movement;
  // The director's numbers replace the template's first and the columns are aligned afterwards,
  // since numbers of another width would shift them.
  if (!movement.empty())
    movement = MovementText_AlignColumns(MovementText_ApplyEntryNumbers(movement, Control(kIdList).text));
  // A section not made yet: its refusals have no old value to keep.
  ShowTyped(kIdGroups, texts.board_groups, TypedKeeps::Nothing);
  ShowTyped(kIdMovement, movement, TypedKeeps::Nothing);
}

void CDlgCreateMatchGroup::Adjust() {
  const std::string current = Control(kIdList).text;
  // The list the wizard wrote (no list when it was emptied).
  ListPair before;
  // A failed read leaves no half-filled pair behind: both counts become 0.
  if (!TypedListPair(current).Into(before)) before = {};
  // A letter would read as entry 0 and show up only as a changed count: it is refused naming
  // what was typed; so is a list of another count, saying the count it takes.
  const std::string takes =
      before.second.empty()
          ? Text_FillSelected(Lang(kText_EntryListTakes), {std::to_string(before.first.size())})
          : Text_FillSelected(Lang(kText_PairListsTake), {std::to_string(before.first.size()), std::to_string(before.second.size())});
  // Each side is compared on its own: with "1~4;-1~-4" in the box, "5~8;-5~-8" passes, while
  // "1~3;-1~-5" is refused although it also holds eight numbers. The counts are captured by value,
  // so the check does not depend on this method's locals.
  const auto same_counts = [before](const std::string& plain) {
    ListPair after;
    return TypedListPair(plain).Into(after) && after.first.size() == before.first.size() &&
           after.second.size() == before.second.size();
  };
  const TypedAnswer<std::string> answer =
      TypedValue_Ask(Asker(),
                     TypedRead_With(TypedRead_By<std::string>(TypedKind::List,
                                                              [](const std::string& t) {
                                                                return TypedListPair(t).HasValue()
                                                                           ? TypedAnswer<std::string>::Read(Typed_PlainText(t))
                                                                           : TypedAnswer<std::string>::Refusal();
                                                              }),
                                    same_counts, takes),
                     Lang("请输入参赛号列表||Please enter the Team number list||<其它>"), "", current, language_, TypedKeeps::OldValue);
  std::string plain;
  // A cancelled or refused answer leaves the list untouched and puts the focus back on it.
  if (answer.Into(plain))
    Control(kIdList).text = plain;
  else
    FocusOn(kIdList);
}

void CDlgCreateMatchGroup::RandomOrder() {
  // The full-width semicolon is turned into ";" first, otherwise the two sides would not be found
  // and would be read as one list.
  const std::string text = Text_ReplaceAll(Control(kIdList).text, "；", ";");
  const size_t cut = text.find(';');
  std::vector<int> first = ParseKeepRepeats(text.substr(0, cut));
  std::vector<int> second = cut == std::string::npos ? std::vector<int>{} : ParseKeepRepeats(text.substr(cut + 1));
  // The sides are shuffled separately, so a number changes its place but never its side.
  PtrVector_Shuffle(first);
  PtrVector_Shuffle(second);
  std::string result = IntList_ToRangeText(first);
  if (!second.empty()) result += ";" + IntList_ToRangeText(second);
  Control(kIdList).text = result;
}

void CDlgCreateMatchGroup::OnCommand(int id) {
  switch (id) {
    case kIdNext: SectionWizard_GoToStep(std::min(step_ + 1, 4)); break;
    // From step 1 this asks for step 0, which SectionWizard_GoToStep turns down without a message.
    case kIdPrev: SectionWizard_GoToStep(step_ - 1); break;
    // The new mode can change the rounds limit, so the choices are rebuilt before visibility is
    // worked out from them.
    case kIdDeal: SectionWizard_FillRounds(); SectionWizard_UpdateStep(); break;
    case kIdAdjust: Adjust(); break;
    case kIdRandom: RandomOrder(); break;
    default: break;
  }
}

OkAnswer CDlgCreateMatchGroup::OnOk() {
  std::string groups;
  if (!TypedForm(kIdGroups).Into(groups)) return StayRefused();
  return Finish(groups);
}

// The results are stored only after every check has passed, so a refused OK leaves the earlier
// texts in place.
OkAnswer CDlgCreateMatchGroup::Finish(const std::string& groups) {
  if (groups.size() < 2) return Refuse(kIdGroups, kText_GroupsTake);
  std::string movement;
  if (Control(kIdMovement).enabled) {
    if (!TypedForm(kIdMovement).Into(movement)) return StayRefused();
  }
  std::string entries = Control(kIdList).text;
  if (!movement.empty()) {
    std::string faulty_line;
    const std::string breaks = MovementText_Breaks(movement, match_type_, BoardGroupText_Count(groups), language_, faulty_line);
    if (!breaks.empty()) return faulty_line.empty() ? Refuse(kIdMovement, breaks) : Refuse(kIdMovement, breaks, faulty_line);
    // The director may have edited the movement, so the entry numbers are taken from it again; the
    // list of step 2 counts only when there is no movement.
    entries = IntList_ToRangeText(MovementText_EntryNumbers(movement));
  }
  board_groups_ = groups;
  movement_ = movement;
  entry_numbers_ = entries;
  return 0;
}

FieldOne_kk* FieldMenu_NewField(FieldList_kk& match, int language,
                                const DialogRunner<CDlgCreateMatchField>& run, const Prompt_Hooks& prompt) {
  // Asked first, so that nobody fills in a dialog for a field that may not be created.
  if (!FieldCommand_MayCreate(match, language, prompt)) return nullptr;
  CDlgCreateMatchField dialog;
  dialog.Set_Language(language);
  FieldDialog_Load(dialog, match, nullptr);
  if (!OwnerMutex_RunDialog(run, dialog)) return nullptr;
  return FieldDialog_Apply(dialog, match, nullptr, language, prompt);
}

bool FieldMenu_EditField(FieldList_kk& match, FieldOne_kk& field, int language,
                         const DialogRunner<CDlgCreateMatchField>& run, const Prompt_Hooks& prompt) {
  CDlgCreateMatchField dialog;
  dialog.Set_Language(language);
  // Passing the field here and to FieldDialog_Apply makes this an edit; the new-field command
  // passes null to both.
  FieldDialog_Load(dialog, match, &field);
  if (!OwnerMutex_RunDialog(run, dialog)) return false;
  return FieldDialog_Apply(dialog, match, &field, language, prompt) != nullptr;
}

namespace {

// The name question with its proposals, opened on `proposal`; the chosen name when no other
// section of the field has it, or "" (a refusal is shown with the mutex free).
// `field_now` finds the field again under the mutex (null when it is gone).
std::string AskSectionName(FieldList_kk& match, const std::function<const FieldOne_kk*()>& field_now,
                           const GroupOne_kk* renamed, int language,
                           const std::string& proposal,
                           const DialogRunner<CDlgCreateGroup_InputGroupNum>& run_name,
                           const Prompt_Hooks& prompt) {
  CDlgCreateGroup_InputGroupNum dialog;
  dialog.Set_Language(language);
  {
    // The lock ends with this block, before the dialog runs; the dialog works on copied names.
    const MatchLock lock(match);
    dialog.Set_Proposals(SectionName_Proposals(match));
    if (const FieldOne_kk* field = field_now())
      for (const auto& group : field->Groups())
        if (group.get() != renamed) dialog.taken_names.push_back(group->Get_GroupName());
  }
  dialog.Set_GroupName(proposal);
  if (renamed == nullptr) dialog.NameNewSection();
  if (!run_name(dialog) || dialog.Get_GroupName().empty()) return {};
  std::string refusal;
  {
    // The names may have changed while the dialog was open, so the chosen one is checked against
    // the current sections. A field that has gone gives "" without a message.
    const MatchLock lock(match);
    const FieldOne_kk* field = field_now();
    if (!field) return {};
    refusal = SectionName_Refusal(*field, dialog.Get_GroupName(), renamed, language);
  }
  if (refusal.empty()) return dialog.Get_GroupName();
  prompt.ShowMessage(refusal);
  return {};
}

}  // namespace

GroupOne_kk* FieldMenu_NewSection(FieldList_kk& match, FieldOne_kk& field, int language,
                                  const DialogRunner<CDlgCreateGroup_InputGroupNum>& run_name,
                                  const DialogRunner<CDlgCreateMatchGroup>& run_wizard, const Prompt_Hooks& prompt) {
  // The field is not looked up again here, so the caller must keep it alive until the command
  // returns.
  const std::string name = AskSectionName(
      match, [&field]() -> const FieldOne_kk* { return &field; }, nullptr, language, "", run_name, prompt);
  if (name.empty()) return nullptr;
  CDlgCreateMatchGroup wizard;
  wizard.Set_Language(language);
  {
    const MatchLock lock(match);
    wizard.Set_MatchType(field.Get_MatchType());
    wizard.Set_ScoringMethod(field.Get_ScoringMethod());
    // Numbers are gathered from the sign-up lists of this field's sections before the wizard
    // opens; the repeat question of step 2 compares against this snapshot.
    for (const auto& group : field.Groups())
      for (int number : IntMap_Keys(group->SignupList().Entries())) wizard.used_numbers.insert(number);
  }
  if (!run_wizard(wizard)) return nullptr;
  // Held to the end, so that finding the largest id and adding the section are one step and no
  // other holder of the mutex can take the same id in between.
  const MatchLock lock(match);
  int id = 0;
  // All fields are searched, because sections are found by id across the whole match. Ids 3 and 7
  // give 8; a match without sections gives 1.
  for (const auto& f : match.Fields())
    for (const auto& group : f->Groups()) id = std::max(id, group->Get_GroupId());
  return field.AddGroup(lock, id + 1, name, wizard.Get_EntryNumberText(), wizard.Get_BoardGroupText(),
                        wizard.Get_MovementText());
}

bool SectionMenu_Rename(FieldList_kk& match, int group_id, int language,
                        const DialogRunner<CDlgCreateGroup_InputGroupNum>& run_name, const Prompt_Hooks& prompt) {
  std::string current;
  const GroupOne_kk* renamed = nullptr;
  {
    const MatchLock lock(match);
    renamed = match.FindGroup_byId(group_id);
    if (!renamed || !renamed->Find_Field()) return false;
    current = renamed->Get_GroupName();
  }
  // Takes no lock itself, as AskSectionName calls it with the mutex held. Comparing with the first
  // pointer makes a different section found under the same id count as gone.
  const auto field_now = [&]() -> const FieldOne_kk* {
    const GroupOne_kk* group = match.FindGroup_byId(group_id);
    return group == renamed ? group->Find_Field() : nullptr;
  };
  const std::string name =
      AskSectionName(match, field_now, renamed, language, current, run_name, prompt);
  if (name.empty()) return false;
  // Found again: the section may have gone while the dialog was open.
  const MatchLock lock(match);
  GroupOne_kk* group = match.FindGroup_byId(group_id);
  if (!group) return false;
  group->Set_GroupName(lock, name);
  return true;
}
