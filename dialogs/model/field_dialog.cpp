/*
 * Carries the settings of a field from the match into a dialog and back. FieldCommand_MayCreate
 * gates a new field, FieldDialog_Load copies names and values in, and OnInit builds the lists from
 * them. OnCommand then refreshes whatever depends on the changed choice, OnOk checks the controls
 * and stores them in the members, and FieldDialog_Apply writes those to the match. Load and Apply
 * each take the match lock for themselves, so Apply tests the name again. The bye is kept as one
 * number: 0 for no score, 1 for the average, otherwise a custom score in hundredths.
 */
#include "dialogs/model/field_dialog.h"

#include <algorithm>
#include <memory>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "dialogs/model/dialog_controls.h"
#include "model/field.h"
#include "model/match_root.h"
#include "platform/prompt.h"

// The field's name, its label and what its refusals name; a name is counted in the code page's bytes.
constexpr const char* kText_FieldNameLabel = "赛段名称||Field name||<其它>";
// The limits stand here as words only; OnOk tests 2 and 128 as numbers, so the two have to change
// together.
constexpr const char* kText_FieldNameTakes =
    "2至128个字符的名称 (一个汉字算两个字符)||a name of 2 to 128 letters (a Chinese character counts as two)||<其它>";
constexpr const char* kText_FieldNameFree = "其它赛段未用的名称||a name no other field has||<其它>";

// Labels that the refusals of typed numbers name as well.
constexpr const char* kText_ByeMode = "轮空计分方式||Match score of bye||<其它>";
// What the custom bye box takes: 0.01 and 0.02 are the words of "average" and "default".
constexpr const char* kText_ByeNotZero = "0、0.01 和 0.02 以外的分数||a score other than 0, 0.01 or 0.02||<其它>";
constexpr const char* kText_ScaleField = "场分方案||Section point scale[cn:场分方案]||<其它>";
// A scale the scores would never read is refused, so none is typed in vain.
constexpr const char* kText_ScaleNotUsed =
    "场分方案只用于逐轮计分的比赛(瑞士移位、循环赛、淘汰赛、同轮同牌),%1不用它,其成绩按每副牌累计.||"
    "The section point scale is used only when each round is a match of its own (Swiss, round robin, "
    "knockout, the same boards each round); %1 counts its boards and does not use it.||<其它>";

namespace {

bool OneOf(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Takes a scoring method code. FieldDialog_ScalePresets has presets for these same three codes, so
// a method added here needs an entry there too.
bool HasScale(int method) { return OneOf(method, {3, 13, 34}); }
// Takes a match type code, unlike its two neighbours, which take a scoring method.
bool HasAcross(int type) { return OneOf(type, {11, 15, 16, 21, 71}); }
// Methods whose custom bye has a second score. UpdateBye shows the second box for them and OnOk
// reads it for them alone.
bool HasSecondBye(int method) { return OneOf(method, {3, 13, 17, 33, 34}); }

constexpr const char* kScale_MP = "2=100~55;1.5=54.99~51;1=50.99~49;0.5=48.99~45.01;0=45~0";
constexpr const char* kScale_MPFine =
    "0=0~44.99;0.2=45.00~46.50;0.4=46.51~47.50;0.6=47.51~48.50;0.8=48.51~49.50;1.0=49.51~50.50;"
    "1.2=50.51~51.50;1.4=51.51~52.50;1.6=52.51~53.50;1.8=53.51~54.99;2.0=55.00~100";
constexpr const char* kScale_TeamWin = "2=1~1000;1=0.99~-0.99;0=-1~-1000";
// Mirrored around zero, so the two sides share 2 points: a margin of exactly 30 gives 1.5 to one
// and 0.5 to the other, while 30.01 gives 2 and 0.
constexpr const char* kScale_TeamFive = "2=30.01~1000;1.5=30~8;1=7.99~-7.99;0.5=-30~-8;0=-30.01~-1000";
constexpr const char* kScale_IMP = "2=5~1000;1=4.99~-4.99;0=-5~-1000";

// Codes of the bye list, not the stored bye number: OnInit turns bye_word into one of these and
// OnOk turns it back. A custom score is stored as its hundredths, not as 2.
constexpr int kByeMode_None = 0, kByeMode_Average = 1, kByeMode_Custom = 2;

}  // namespace

// An unknown code yields the text "Error", not an empty string, so a caller testing for empty
// would take it for a scale.
std::string SectionPointsScale_Preset(int code) {
  switch (code) {
    case 0: return kScale_TeamWin;
    case 1: return kScale_TeamFive;
    case 11: return kScale_MP;
    case 12: return kScale_MPFine;
    case 21: return kScale_IMP;
    default: return "Error";
  }
}

// Built once and handed out by reference. A field whose type is missing here opens with no type
// selected.
const std::vector<int>& FieldDialog_MatchTypes() {
  static const std::vector<int> types = {15, 16, 17, 19, 21, 22, 23, 31, 51, 53, 55, 59, 71, 73, 26, 18};
  return types;
}

std::vector<int> FieldDialog_ScoringMethods(int t) {
  if (OneOf(t, {18, 26, 31})) return {2, 3, 11, 12, 17, 13, 8, 9};
  if (OneOf(t, {11, 15, 16, 17, 19, 21, 22, 23, 71, 73})) return {2, 11, 12, 8, 9};
  if (OneOf(t, {51, 53})) return {33, 34, 35, 39};
  if (t == 55) return {31, 35, 39};
  if (t == 59) return {33, 31, 35};
  return {};
}

// The result is in points, not hundredths; UpdateBye converts it before showing it, so 2.4 becomes
// 240.
double FieldDialog_ByeDefault(int m) {
  if (OneOf(m, {2, 8})) return 60;
  if (m == 9) return 2.4;
  if (OneOf(m, {3, 13, 34, 35})) return 1.2;
  if (OneOf(m, {11, 12, 31})) return 3;
  if (OneOf(m, {17, 33})) return 12;
  if (m == 39) return 100;
  return -1;
}

// The first number is the menu id and not the preset code: 2012 stands for preset 11, 2022 for
// preset 21.
std::vector<std::pair<int, std::string>> FieldDialog_ScalePresets(int m) {
  if (m == 3) return {{2012, SectionPointsScale_Preset(11)}, {2013, SectionPointsScale_Preset(12)}};
  if (m == 34) return {{2001, SectionPointsScale_Preset(0)}, {2002, SectionPointsScale_Preset(1)}};
  if (m == 13) return {{2022, SectionPointsScale_Preset(21)}};
  return {};
}

// Sets up only what does not depend on the field. The opener fills the members afterwards, and
// OnInit shows them.
CDlgCreateMatchField::CDlgCreateMatchField() {
  Declare(kIdNameLabel, ControlKind::Label);
  DeclareText(kIdName, ControlKind::Edit, kText_FieldNameLabel);
  Declare(kIdTypeLabel, ControlKind::Label);
  Declare(kIdType, ControlKind::Combo);
  Declare(kIdMethodLabel, ControlKind::Label);
  Declare(kIdMethod, ControlKind::Combo);
  Declare(kIdScaleLabel, ControlKind::Label);
  DeclareTyped(kIdScale, ControlKind::Edit, kText_ScaleField, TypedRead_Scale());
  Control(kIdScale).min_width = 480;
  Declare(kIdScaleButton, ControlKind::Button);
  Declare(kIdAcross, ControlKind::Check);
  Declare(kIdTieBreak, ControlKind::Check);
  Declare(kIdVulLabel, ControlKind::Label);
  Declare(kIdVul, ControlKind::Combo);
  Declare(kIdByeLabel, ControlKind::Label);
  Declare(kIdByeMode, ControlKind::Combo);
  // 0.01 and 0.02 would be stored as the words of "average" and "default": refused like 0.
  DeclareTyped(kIdBye, ControlKind::Edit, kText_ByeMode,
               TypedRead_With(TypedRead_Hundredths(), [](ScoreHundredths bye) { return bye < 0 || bye > 2; },
                              kText_ByeNotZero));
  Declare(kIdByeUnit, ControlKind::Label);
  // Shown empty for 0.
  DeclareTyped(kIdBye2, ControlKind::Edit, kText_ByeMode, TypedRead_Hundredths(true));
  Declare(kIdBye2Unit, ControlKind::Label);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

// Returns the code stored with the chosen item, not its position; kNoValue means nothing is
// selected.
int CDlgCreateMatchField::SelectedType() const { return ComboBox_SelectedCode(Control(kIdType).combo); }
int CDlgCreateMatchField::SelectedMethod() const { return ComboBox_SelectedCode(Control(kIdMethod).combo); }

// The order matters: the type list is filled first because the methods and bye modes depend on the
// selected type, then the methods because the scale, bye and vulnerability controls depend on the
// selected method.
void CDlgCreateMatchField::OnInit() {
  SetCaption("新建或修改赛段||Field settings||<其它>");
  SetText(kIdNameLabel, kText_FieldNameLabel);
  SetText(kIdTypeLabel, "比赛类型||Match type||<其它>");
  SetText(kIdMethodLabel, "计分方法||Scoring method||<其它>");
  SetText(kIdAcross, "全场计分||Scoring across the field||<其它>");
  SetText(kIdVulLabel, "局况集||Vulnerability scheme||<其它>");
  SetText(kIdScaleLabel, kText_ScaleField);
  SetText(kIdScaleButton, "选择||Choose||<其它>");
  SetText(kIdByeLabel, kText_ByeMode);
  SetText(kIdTieBreak, "用IMP率-TP率-队号破同分||Break ties by IMP quotient, TP quotient, team number||<其它>");
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);

  Control(kIdName).text = name_;
  ComboModel& types = Control(kIdType).combo;
  types.Clear();
  for (int t : FieldDialog_MatchTypes()) {
    const int at = types.Add(MatchType_Name(t, language_), t);
    if (t == match_type_) types.selected = at;
  }
  // A field whose type is in the list cannot change it. The box is open for a new field, whose
  // type is still 0, or for a type the list does not offer.
  Control(kIdType).enabled = types.selected < 0;
  FillMethods();
  UpdateScale();
  UpdateAcross();
  Control(kIdAcross).checked = across_;
  UpdateTieBreak();
  Control(kIdTieBreak).checked = tie_break_;
  std::vector<std::pair<int, std::string>> vuls;
  for (int g : {0, 1, 2, 7}) vuls.emplace_back(g, GameType_Name(g, language_));
  ComboBox_FillCodeList(Control(kIdVul).combo, vuls, vul_);
  FillByeModes(bye_word == 1 ? kByeMode_Average : bye_word == 0 ? kByeMode_None : kByeMode_Custom);
  UpdateBye();
  UpdateVul();
}

// Selects method_, the method last loaded or accepted, not the one chosen in the box a moment ago.
// When the type does not offer it, nothing is selected and OnOk asks for a method.
void CDlgCreateMatchField::FillMethods() {
  ComboModel& methods = Control(kIdMethod).combo;
  methods.Clear();
  for (int m : FieldDialog_ScoringMethods(SelectedType())) {
    const int at = methods.Add(ScoringMethod_Name(m, language_), m);
    if (m == method_) methods.selected = at;
  }
}

// Individual match types have no average mode. If selected_mode is that one, the list is left
// without a selection and OnOk asks for a mode.
void CDlgCreateMatchField::FillByeModes(int selected_mode) {
  ComboModel& modes = Control(kIdByeMode).combo;
  modes.Clear();
  const bool individual = MatchType_IsIndividual(SelectedType());
  const std::pair<int, const char*> all[] = {{kByeMode_None, "不计分||No score[cn:不计分]||<其它>"},
                                             {kByeMode_Average, "其它轮平均分||Average match score[cn:其它轮平均分]||<其它>"},
                                             {kByeMode_Custom, "自定义...||Customize...||<其它>"}};
  for (const auto& [mode, text] : all) {
    if (mode == kByeMode_Average && individual) continue;
    const int at = modes.Add(Lang(text), mode);
    if (mode == selected_mode) modes.selected = at;
  }
}

// Only the visibility changes; the tick survives while hidden. OnOk stores it only if HasAcross
// holds for the chosen type.
void CDlgCreateMatchField::UpdateAcross() { Control(kIdAcross).visible = HasAcross(SelectedType()); }

void CDlgCreateMatchField::UpdateTieBreak() {
  const int t = SelectedType();
  Control(kIdTieBreak).visible = t != kNoValue && t != MatchType_TeamKnockout;
}

void CDlgCreateMatchField::UpdateScale() {
  const int m = SelectedMethod();
  const bool shown = HasScale(m);
  for (int id : std::initializer_list<int>{kIdScaleLabel, kIdScale, kIdScaleButton}) Control(id).visible = shown;
  // A scale typed stays in its box while another match type or method hides it, so it is there
  // again when the director comes back to a method that uses it; OK keeps none for the others.
  if (TypedEmpty(kIdScale)) ShowTyped(kIdScale, scale_, DialogKeeps());
  // The box is tested again because scale_ may itself be empty, as for a new field. Text already
  // in the box thus comes first, then scale_, then a preset.
  if (shown && TypedEmpty(kIdScale))
    ShowTyped(kIdScale, SectionPointsScale_Preset(m == ScoringMethod_MatchPointsSection ? 11 : 21), DialogKeeps());
}

void CDlgCreateMatchField::UpdateBye() {
  const bool custom = ComboBox_SelectedCode(Control(kIdByeMode).combo) == kByeMode_Custom;
  const int m = SelectedMethod();
  const bool second = custom && HasSecondBye(m);
  Control(kIdBye).visible = Control(kIdByeUnit).visible = custom;
  Control(kIdBye2).visible = Control(kIdBye2Unit).visible = second;
  // Scores are filled in only while the first box is empty, so one the director typed is not
  // overwritten when the method or type changes.
  if (custom && TypedEmpty(kIdBye)) {
    // A custom score is held in hundredths, so 250 is shown as 2.5. The numbers 0 and 1 name a
    // mode and carry no score, so the method's default is proposed instead.
    const double value = bye_word > 2 ? bye_word / 100.0 : FieldDialog_ByeDefault(m);
    ShowTyped(kIdBye, Hundredths_ToText(Score_ToHundredths(value), true, true), DialogKeeps());
    if (HasSecondBye(m)) ShowTyped(kIdBye2, Hundredths_ToText(bye_word2, true, false), DialogKeeps());
  }
  if (m != kNoValue) {
    Control(kIdByeUnit).text = ScoringMethod_Unit(m, language_);
    Control(kIdBye2Unit).text = ScoringMethod_BoardUnitCode(m);
  }
}

// Disabling the box keeps its selection, and OnOk still requires and stores it.
void CDlgCreateMatchField::UpdateVul() { Control(kIdVul).enabled = !ScoringMethod_IsWinTrick(SelectedMethod()); }

// After a new type the methods are refilled before the scale, bye and vulnerability controls are
// updated, as these read the selected method. A new method leaves the across-the-field and
// tie-break boxes alone, since they depend on the type.
void CDlgCreateMatchField::OnCommand(int id) {
  if (id == kIdType) {
    FillMethods();
    UpdateScale();
    UpdateAcross();
    // The mode shown stays chosen when the new type offers it: what the list shows is taken.
    FillByeModes(ComboBox_SelectedCode(Control(kIdByeMode).combo));
    UpdateBye();
    UpdateTieBreak();
    UpdateVul();
  } else if (id == kIdMethod) {
    UpdateScale();
    UpdateBye();
    UpdateVul();
  } else if (id == kIdByeMode) {
    UpdateBye();
  }
}

// Every check comes before the first member is written, so a refused OK leaves the values as they
// were loaded or last accepted.
OkAnswer CDlgCreateMatchField::OnOk() {
  const std::string name = Control(kIdName).text;
  // Counted in bytes: a single Chinese character (2 bytes) is long enough, a single Latin letter
  // is not.
  const int bytes = Text_GbkByteCount(name);
  if (bytes < 2 || bytes > 128) return Refuse(kIdName, kText_FieldNameTakes);
  // Refused here, the dialog open, rather than after it closed with all else typed lost.
  for (const std::string& taken : taken_names)
    if (Text_EqualsNoCase(taken, name)) return Refuse(kIdName, kText_FieldNameFree);
  const int type = SelectedType();
  if (type == kNoValue)
    return StayOpen(kIdType, "请选择[比赛类型].||Please select the [Match type](cn:请选择比赛类型).||<其它>");
  const int method = SelectedMethod();
  if (method == kNoValue)
    return StayOpen(kIdMethod, "请选择[计分方法].||Please select the [Scoring method](cn:请选择[计分方法]).||<其它>");
  std::string scale;
  // An existing field keeps its match type, whatever the list shows for one not in it.
  const int movement = match_type_ != 0 ? match_type_ : type;
  // Tested before the scale text is read, so the director learns that the method does not fit the
  // match type instead of being asked to correct a scale that would go unused.
  if (HasScale(method) && !MatchType_UsesPointsScale(movement, method)) {
    return StayOpen(kIdMethod, Text_Fill(kText_ScaleNotUsed, language_, {MatchType_Name(movement, language_)}));
  }
  if (HasScale(method)) {
    constexpr const char* kText_WholeScale =
        "完整的场分方案 (如 2=100~55;1.5=54.99~51)||a whole section point scale (such as 2=100~55;1.5=54.99~51)||<其它>";
    // Refused naming the scale, the focus on the method that asks for it.
    const auto refuse_scale = [&] {
      (void)Refuse(kIdScale, kText_WholeScale);
      return StayRefused(kIdMethod);
    };
    if (TypedEmpty(kIdScale)) return refuse_scale();
    // Stored plain: the lookup reads ASCII numbers, and a scale it cannot read would give 999
    // points to every entry.
    if (!TypedForm(kIdScale).Into(scale)) return StayRefused();
    // The shortest whole entry, such as 2=1~0, has five characters.
    if (scale.size() < 5) return refuse_scale();
  }
  const int vul = ComboBox_SelectedCode(Control(kIdVul).combo);
  if (vul == kNoValue)
    return StayOpen(kIdVul, "请选择[局况集].||Please select the [Vulnerability scheme](cn:请选择[局况集]).||<其它>");
  const int mode = ComboBox_SelectedCode(Control(kIdByeMode).combo);
  if (mode == kNoValue)
    return StayOpen(kIdByeMode, "请选择[轮空计分方式].||Please select the [Match score of bye](cn:请选择[轮空计分方式]).||<其它>");
  int word = mode == kByeMode_Average ? 1 : 0;
  int word2 = 0;
  if (mode == kByeMode_Custom) {
    // Replaces the 0 set above with the typed score in hundredths, so 2.5 gives 250. The reader
    // refuses 0, 1 and 2 here, which keeps a custom score apart from the two mode numbers.
    if (!TypedInt(kIdBye).Into(word)) return StayRefused();
    // For a method without a second score word2 stays 0, whatever the hidden box still holds.
    if (HasSecondBye(method) && !TypedInt(kIdBye2).Into(word2)) return StayRefused();
  }
  name_ = name;
  // For an existing field this changes the dialog only; FieldDialog_Apply writes the type just
  // once, when it creates a field.
  match_type_ = type;
  method_ = method;
  scale_ = scale;
  across_ = HasAcross(type) && Control(kIdAcross).checked;
  vul_ = vul;
  bye_word = word;
  bye_word2 = word2;
  tie_break_ = Control(kIdTieBreak).checked;
  return 0;
}

bool FieldCommand_MayCreate(const FieldList_kk& match, int language,
                            const Prompt_Hooks& prompt) {
  size_t count = 0;
  {
    // The lock covers the count alone and ends with this block, so it is not held while a message
    // waits for an answer.
    const MatchLock lock(match);
    count = match.Fields().size();
  }
  if (count >= 15) {
    prompt.ShowMessage(
        Text_Fill("最多可以创建%1个赛段.||At most %1 fields can be created(cn:最多可以创建%1个赛段).||<其它>", language, {"15"}));
    return false;
  }
  // The count excludes the field about to be made: with 6 present the next is the seventh, hence
  // "more than 6". With 5 no question is asked, and with 14 the fifteenth may still be created.
  if (count >= 6)
    return prompt.AskOkCancel(
        Text_Fill("创建超过%1个赛段,性能会下降,或可能文件损坏. 要创建么?||More than %1 fields may slow the "
                  "program down or damage the file. Do you want to create it?(cn:创建超过%1个赛段,性能会下降,或可能文件损坏,要创建么).||<其它>",
                  language, {"6"}));
  return true;
}

// Call this before OnInit, which copies the members into the controls. One lock spans the whole
// load, so the names and the values come from the same state of the match.
void FieldDialog_Load(CDlgCreateMatchField& dialog, const FieldList_kk& match, const FieldOne_kk* field) {
  const MatchLock lock(match);
  dialog.taken_names.clear();
  // The field being edited is left out by address, so it may keep its own name. With a null field
  // every name counts as taken.
  for (const auto& f : match.Fields())
    if (f.get() != field) dialog.taken_names.push_back(f->Get_FieldName());
  if (!field) {
    dialog.SetUpNewField();
    return;
  }
  dialog.Set_Name(field->Get_FieldName());
  dialog.Set_MatchType(field->Get_MatchType());
  dialog.Set_ScoringMethod(field->Get_ScoringMethod());
  dialog.Set_AcrossField(field->Get_AcrossField());
  dialog.Set_ScaleText(field->Get_PointsScale());
  dialog.Set_VulSetting(field->Get_VulSetting());
  dialog.Set_TieBreak(field->Get_TieBreakByQuotients());
  dialog.bye_word = field->Get_ByeScore();
  dialog.bye_word2 = field->Get_ByeImpScore();
}

namespace {

// Name clashes are looked for before anything is written, so a refusal leaves the match unchanged.
// The lock is passed to each setter and has to live until the last one.
FieldOne_kk* FieldDialog_ApplyLocked(const CDlgCreateMatchField& dialog, FieldList_kk& match, FieldOne_kk* field, bool& taken) {
  const MatchLock lock(match);
  const std::string name = dialog.Get_Name();
  if (!field) {
    if (match.FindField_byName(name)) {
      taken = true;
      return nullptr;
    }
    int id = 0;
    // The highest id plus one, not the count, as ids may have gaps: 1 and 4 give 5, and an empty
    // match gives 1.
    for (const auto& f : match.Fields()) id = std::max(id, f->Get_FieldId());
    auto owned = std::make_unique<FieldOne_kk>();
    owned->Set_FieldId(lock, id + 1);
    owned->Set_MatchType(lock, dialog.Get_MatchType());
    // The match takes ownership here; field is from now on a plain pointer into it, which the
    // caller must not delete.
    field = match.AddField(lock, std::move(owned));
    match.Set_CurFieldIndex(lock, static_cast<int>(match.Fields().size()) - 1);
  } else if (!Text_EqualsNoCase(name, field->Get_FieldName())) {
    // Reached only if the new name differs from the old by more than letter case, so a field can
    // change the case of its own name.
    for (const auto& f : match.Fields())
      if (f.get() != field && Text_EqualsNoCase(f->Get_FieldName(), name)) {
        taken = true;
        return nullptr;
      }
  }
  // From here new and existing fields are treated alike. The match type is absent because an
  // existing field keeps its own.
  field->Set_FieldName(lock, name);
  field->Set_ScoringMethod(lock, dialog.Get_ScoringMethod());
  field->Set_PointsScale(lock, dialog.Get_ScaleText());
  field->Set_AcrossField(lock, dialog.Get_AcrossField());
  field->Set_VulSetting(lock, dialog.Get_VulSetting());
  field->Set_ByeScore(lock, dialog.bye_word);
  field->Set_ByeImpScore(lock, dialog.bye_word2);
  field->Set_TieBreakByQuotients(lock, dialog.Get_TieBreak());
  return field;
}

}  // namespace

FieldOne_kk* FieldDialog_Apply(const CDlgCreateMatchField& dialog, FieldList_kk& match, FieldOne_kk* field,
                               int language, const Prompt_Hooks& prompt) {
  // A clash found under the mutex is shown after it is released.
  bool taken = false;
  FieldOne_kk* applied = FieldDialog_ApplyLocked(dialog, match, field, taken);
  // field is still the caller's pointer, since the helper changed only its copy; null therefore
  // still means a new field, with no old name to keep.
  if (taken)
    prompt.ShowMessage(Typed_RefusalTakes(Text_SelectLanguage(kText_FieldNameLabel, language), dialog.Get_Name(), language,
                                          Text_SelectLanguage(kText_FieldNameFree, language),
                                          field != nullptr ? TypedKeeps::OldValue : TypedKeeps::Nothing));
  return applied;
}
