/*
 * Gives four page windows their content: the opening calls store what to show, then refresh and
 * show the window, and the page overrides answer from that stored state. Drawing itself is left to
 * free functions, which get the body rectangle, the look and the language. The two card windows
 * and the text page hold their own data, while the deals window holds only an owner key and takes
 * a new snapshot of the match whenever it needs one. PageMenu works in two ways: with a menu it
 * adds items and returns, with null it carries out the command.
 */
#include "sheets/ui/a4_page_windows.h"

#include "core/file_filter.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/match_types.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "screens/screen_dialogs.h"
#include "screens/ui/screen_dialogs_qt.h"
#include "sheets/ui/sheet_dialog_windows.h"
#include "ui_kit/model/window_geometry.h"

namespace {
constexpr const char* kText_FilterPbn = "PBN 牌例文件||PBN deal file||<其它>";

void ScrollToTop(BridgeWnd_base& wnd) { wnd.OnScrollBar(Scroll_Top, 0); }

}  // namespace

// The current face and weight are what the chooser starts from; a null `bold` starts it as not
// bold, and the weight picked there is then dropped.
bool SheetA4_FontWindow::ChooseFont(std::string& face, bool* bold) {
  const std::optional<Prompt_Font> chosen = WindowPrompt().ChooseFont({face, bold != nullptr && *bold});
  if (!chosen) return false;
  face = chosen->face;
  if (bold != nullptr) *bold = chosen->bold;
  return true;
}

// ---------------------------------------------------------------- table-number cards

WndA4_PrintCard_TableNum2027::WndA4_PrintCard_TableNum2027()
    : SheetA4_FontWindow(SheetClass_Get("WndA4_PrintCard_TableNum2027")) {}

// Titles, match type and tables must all be in place before Refresh, because PageTitle, PageCount
// and DrawPage read them. The setters are virtual, so an override sees each opening too.
void WndA4_PrintCard_TableNum2027::ShowCards(const std::string& title, const std::string& subtitle,
                                             const std::string& range_text, int match_type) {
  Set_Title(title);
  Set_Subtitle(subtitle);
  Set_MatchType(match_type);
  tables_ = TableNumCard_Tables(range_text);
  Refresh(true, true, true);
  show();
}

std::u16string WndA4_PrintCard_TableNum2027::PageTitle() { return Utf8_ToWide(title_); }

// An empty list still counts as one page, which DrawPage then draws with table 0.
int WndA4_PrintCard_TableNum2027::PageCount() { return tables_.empty() ? 1 : static_cast<int>(tables_.size()); }

void WndA4_PrintCard_TableNum2027::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect&, int page_no,
                                            int mode) {
  // Page numbers start at 1 and the list at 0: with tables 5, 6, 9, page 3 reads index 2 and draws
  // table 9, while page 4 falls outside and draws table 0.
  const int table =
      page_no >= 1 && page_no <= static_cast<int>(tables_.size()) ? tables_[static_cast<size_t>(page_no - 1)] : 0;
  TableNumCard_Draw(dc, BodyRect(mode, page, false), look_, title_, subtitle_, match_type_, table, LanguageIndex());
}

void WndA4_PrintCard_TableNum2027::PageMenu(PopupMenu_Model* menu, int command) {
  const int language = LanguageIndex();
  if (menu != nullptr) {
    TableNumCard_AppendMenu(*menu, language, look_.frame);
    return;
  }
  // A case that changed something breaks out to the update() below; a cancelled or unknown command
  // returns, so nothing is repainted for it.
  switch (command) {
    case TableNumCardMenu_Frame: look_.frame = !look_.frame; break;
    case TableNumCardMenu_Title:
    case TableNumCardMenu_Subtitle: {
      const bool is_title = command == TableNumCardMenu_Title;
      Sheet_DesktopServices* desktop = Desktop();
      if (desktop == nullptr) return;
      // `is_title` picks the label, the value offered and the string written, and the three must
      // agree or an answer would land in the other field.
      if (!TypedValue_Ask(desktop->Asker(), TypedRead_FreeText(),
                          Text_SelectLanguage(is_title ? kText_TitleLabel : "副标题||Subtitle||<其它>", language), "",
                          is_title ? title_ : subtitle_, language, TypedKeeps::OldValue)
               .Into(is_title ? title_ : subtitle_))
        return;
      break;
    }
    case TableNumCardMenu_Font:
      if (!ChooseFont(look_.face, &look_.bold)) return;
      break;
    default: return;
  }
  update();
}

// ---------------------------------------------------------------- line-up cards

WndA4_PrintCard_LineUp::WndA4_PrintCard_LineUp() : SheetA4_FontWindow(SheetClass_Get("WndA4_PrintCard_LineUp")) {}

void WndA4_PrintCard_LineUp::ShowCards(const std::string& first_title, const std::string& second_title,
                                       const std::vector<PageOne_TableLineUo>& pages) {
  // Uses the setters for the titles, then copies the records, so the caller's vector need not
  // outlive this call.
  Set_FirstTitle(first_title);
  Set_SecondTitle(second_title);
  pages_ = pages;
  Refresh(true, true, true);
  show();
}

std::u16string WndA4_PrintCard_LineUp::PageTitle() { return Utf8_ToWide(title1_); }

int WndA4_PrintCard_LineUp::PageCount() { return pages_.empty() ? 1 : static_cast<int>(pages_.size()); }

void WndA4_PrintCard_LineUp::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect&, int page_no, int mode) {
  // With no records PageCount still says 1, so page 1 can be asked for with nothing behind it; the
  // page then gets no card, and the index below stays in range.
  if (page_no < 1 || page_no > static_cast<int>(pages_.size())) return;
  LineUpCard_Draw(dc, BodyRect(mode, page, false), look_, title1_, title2_, pages_[static_cast<size_t>(page_no - 1)],
                  LanguageIndex());
}

void WndA4_PrintCard_LineUp::PageMenu(PopupMenu_Model* menu, int command) {
  if (menu != nullptr) {
    LineUpCard_AppendMenu(*menu, LanguageIndex(), look_.colour_print);
    return;
  }
  if (command == LineUpCardMenu_Colour) {
    look_.colour_print = !look_.colour_print;
    update();
  } else if (command == LineUpCardMenu_Font) {
    // The chooser writes straight into the look, and only on OK, so a cancel needs neither undoing
    // nor repainting.
    if (ChooseFont(look_.face, &look_.bold)) update();
  }
}

// ---------------------------------------------------------------- imported deals

WndA4_Deals_Import::WndA4_Deals_Import() : SheetA4_Window(SheetClass_Get("WndA4_Deals_Import")) {
  // Double-dummy results solved in the background appear on the next tick.
  timer_.setInterval(DealsPage_TimerMs);
  connect(&timer_, &QTimer::timeout, this, [this] { update(); });
}

// The pointer is kept without ownership and used again at every repaint, timer ticks included, so
// the match must outlive its use here. Null is allowed.
void WndA4_Deals_Import::SetMatch(FieldList_kk* match) { match_ = match; }

void WndA4_Deals_Import::Open(const std::string& field_name, int section_id, const std::string& section_name) {
  ScrollToTop(*this);
  // The owner is set even without a match, since Current() looks the deals up by it. Match type,
  // game type and name then keep their earlier values.
  owner_ = {field_name, section_id};
  if (match_ != nullptr) {
    const DealsPage_Opening opening = DealsPage_Open(*match_, owner_, section_name);
    Set_MatchType(opening.match_type);
    Set_GameType(opening.game_type);
    Set_Name(opening.name);
  }
  Refresh(true, true, true);
  show();
}

// Without a match this is an empty snapshot, so the page count, drawing and menu need no null
// check of their own.
DealsPage_Snapshot WndA4_Deals_Import::Current() {
  if (match_ == nullptr) return {};
  return DealsPage_Take(*match_, owner_, match_type_, DealsPage_ShownRS());
}

RSnum_kk WndA4_Deals_Import::ShownRoundSession(const RSnum_kk& requested) {
  std::vector<int> keys;
  // The loop refers to a data member of the returned snapshot, which keeps that temporary alive
  // until the loop ends.
  for (const auto& [key, count] : Current().key_counts) keys.push_back(key);
  return DealsPage_ShownRoundSession(DealsPage_ShownRS(), MatchType_IsRoundByRound(match_type_), keys, requested);
}

std::u16string WndA4_Deals_Import::PageTitle() { return Utf8_ToWide(DealsPage_Title(name_, LanguageIndex())); }

int WndA4_Deals_Import::PageCount() { return DealsPage_PageCount(Current()); }

void WndA4_Deals_Import::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) {
  // Ticking starts with the first drawing, so a window never drawn runs no timer. The check
  // matters because start() on a running QTimer begins its interval anew, and frequent repaints
  // would keep putting the tick off.
  if (!timer_.isActive()) timer_.start();
  DealsPage_Draw(dc, page, BodyRect(mode, page, false), repaint, page_no, mode, Current(), name_, game_type_,
                 LanguageIndex());
}

void WndA4_Deals_Import::PageMenu(PopupMenu_Model* menu, int command) {
  if (menu != nullptr) {
    const DealsPage_Snapshot snapshot = Current();
    DealsPage_AppendMenu(*menu, LanguageIndex(), snapshot, MatchType_IsRoundByRound(match_type_),
                         DealsPage_ShownRS());
    return;
  }
  // Commands above the base carry a round and session code as their offset: base + 203 becomes
  // FromCode(203). This test comes first, so the fixed commands must not lie above the base.
  if (command > DealsPageMenu_KeyBase) {
    (void)ShownRoundSession(RSnum_kk::FromCode(command - DealsPageMenu_KeyBase));
    ScrollTopRepaint();
  } else if (command == DealsPageMenu_Delete) {
    if (match_ == nullptr) return;
    const DealsPage_Snapshot snapshot = Current();  // corrects the shown group first
    // With no group on display there is nothing to delete, so the question is not asked.
    if (!snapshot.has_group) return;
    if (!WindowPrompt().AskOkCancel(Text_SelectLanguage(kDealsPage_DeleteQuestion, LanguageIndex()))) return;
    (void)DealsPage_Delete(*match_, owner_, match_type_, DealsPage_ShownRS());
    ScrollTopRepaint();
  } else if (command == DealsPageMenu_Import) {
    Import();
  }
}

// Runs file choice, reading and import in that order, and each step can end it. A cancelled choice
// ends silently, an unreadable file or failed import shows a message, and only a finished import
// scrolls up and refreshes.
void WndA4_Deals_Import::Import() {
  if (match_ == nullptr) return;
  const std::optional<std::string> path = ChooseFile();
  if (!path) return;
  const int language = LanguageIndex();
  std::string refusal;
  TextFileFault fault = TextFileFault::None;
  // Latin-1 as PBN is written, in either language: only the tags' ASCII is read.
  const std::optional<std::string> text = File_ReadPbnText(*path, refusal, &fault);
  if (!text) {
    // An empty file is told in the page's own words, as one read empty would be.
    WindowPrompt().ShowMessage(
        Text_SelectLanguage(fault == TextFileFault::Empty ? kDealsPage_EmptyFile : refusal, language));
    return;
  }
  const DealsPage_ImportResult result = DealsPage_Import(
      *match_, owner_, match_type_, *text, language,
      [this](CDlg_ImportPBN_selected& dialog) { return RunImportDialog(dialog); }, DealsPage_ShownRS(),
      Prompt_Hooks(WindowPrompt()));
  if (result.status == DealsPageImport_Failed) {
    WindowPrompt().ShowMessage(Text_SelectLanguage(result.message, language));
    return;
  }
  // Any status other than failed or done ends here without a message, leaving the page as it was.
  if (result.status != DealsPageImport_Done) return;
  ScrollToTop(*this);
  Refresh(false, true, true);
}

// The page count follows the snapshot, so a scroll position from the former group need not suit
// the new one.
void WndA4_Deals_Import::ScrollTopRepaint() {
  ScrollToTop(*this);
  Refresh(false, true, true);
}

std::optional<std::string> WndA4_Deals_Import::ChooseFile() {
  return WindowFiles().OpenPath(FileFilter_Make(kText_FilterPbn, "*.pbn", LanguageIndex()), "pbn", "*.pbn");
}

bool WndA4_Deals_Import::RunImportDialog(CDlg_ImportPBN_selected& dialog) { return RunDialog(dialog, this); }

// ---------------------------------------------------------------- screen text page

WndA4_TextShow_Screen::WndA4_TextShow_Screen() : SheetA4_FontWindow(SheetClass_Get("WndA4_TextShow_Screen")) {}

void WndA4_TextShow_Screen::ShowPage() {
  Refresh(true, true, true);
  show();
}

// Asking for the title can change the stored texts: an empty title becomes the default in the
// present language. Being no longer empty, it then stays as it is when the language changes.
std::u16string WndA4_TextShow_Screen::PageTitle() {
  // The header names what the page shows.
  texts_.FillDefaults(LanguageIndex());
  return texts_.title;
}

void WndA4_TextShow_Screen::DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect&, int, int mode) {
  // Calling an empty std::function would throw, hence the test. The colours are asked for at each
  // drawing, so a changed table shows at the next repaint.
  const ColorRef background = screen_colour_ ? screen_colour_(TextShowPage_BackgroundColour) : Color_White;
  const ColorRef text = screen_colour_ ? screen_colour_(TextShowPage_TextColour) : Color_Black;
  TextShowPage_Draw(dc, BodyRect(mode, page, false), texts_, background, text, LanguageIndex());
}

void WndA4_TextShow_Screen::PageMenu(PopupMenu_Model* menu, int command) {
  if (menu != nullptr) {
    TextShowPage_AppendMenu(*menu, LanguageIndex());
    return;
  }
  if (command == TextShowPageMenu_Input) {
    CDlgScreen_ShowText_Input dialog;
    dialog.Set_Language(LanguageIndex());
    dialog.Set_Title(texts_.title);
    dialog.Set_Text(texts_.text);
    // The dialog works on its own values, so a cancel leaves both title and text untouched.
    if (!RunTextDialog(dialog)) return;
    texts_.title = dialog.Get_Title();
    texts_.text = dialog.Get_Text();
    Refresh(true, true, true);
  } else if (command == TextShowPageMenu_Font) {
    // The face is stored as UTF-16 but the chooser takes UTF-8, so it goes through a local copy
    // and back. Only the face is kept, hence the null for bold.
    std::string face = Wide_ToUtf8(texts_.face);
    if (!ChooseFont(face, nullptr)) return;
    texts_.face = Utf8_ToWide(face);
    update();
  }
}

bool WndA4_TextShow_Screen::RunTextDialog(CDlgScreen_ShowText_Input& dialog) { return ScreenShowText_Run(dialog, this); }
