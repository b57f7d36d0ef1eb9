#pragma once
// The A4 page windows of the room: table-number cards (15696), line-up cards (15694), the
// imported deals (15697) and the free text page for the big screens (15793). Each runs the
// shared A4 window menu with its own items; fonts and questions go to the window's prompt,
// dialogs through virtual seams tests answer. UI thread only.
#include <QTimer>

#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "sheets/a4_cards.h"
#include "sheets/deals_page.h"
#include "sheets/text_show_page.h"
#include "sheets/ui/sheet_window.h"

class CDlgScreen_ShowText_Input;
class FieldList_kk;

// A4 windows with a font choice of their own.
class SheetA4_FontWindow : public SheetA4_Window {
  Q_OBJECT
 public:
  using SheetA4_Window::SheetA4_Window;
  // The window's prompt's font chooser: true on OK with the chosen face and, when `bold` is
  // given, whether it is bold (null: face only). False on Cancel, nothing changed.
  bool ChooseFont(std::string& face, bool* bold);
};

class WndA4_PrintCard_TableNum2027 : public SheetA4_FontWindow {
  Q_OBJECT
 public:
  WndA4_PrintCard_TableNum2027();

  virtual std::string Get_FontFace() const { return look_.face; }
  virtual void Set_FontFace(const std::string& face) { look_.face = face; }
  virtual bool Get_Bold() const { return look_.bold; }
  virtual void Set_Bold(bool on) { look_.bold = on; }
  virtual bool Get_DrawFrame() const { return look_.frame; }
  virtual void Set_DrawFrame(bool on) { look_.frame = on; }
  virtual std::string Get_Title() const { return title_; }
  virtual void Set_Title(const std::string& title) { title_ = title; }
  virtual std::string Get_Subtitle() const { return subtitle_; }
  virtual void Set_Subtitle(const std::string& subtitle) { subtitle_ = subtitle; }
  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  const std::vector<int>& Tables() const { return tables_; }

  // Every opening replaces titles, match type and tables; face, bold and frame stay.
  void ShowCards(const std::string& title, const std::string& subtitle, const std::string& range_text,
                 int match_type);

  std::u16string PageTitle() override;
  int PageCount() override;
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override;
  void PageMenu(PopupMenu_Model* menu, int command) override;

 private:
  // Face, bold and frame outlive an opening.
  TableNumCard_Look look_;
  std::string title_;
  std::string subtitle_;
  int match_type_ = 0;
  std::vector<int> tables_;
};

class WndA4_PrintCard_LineUp : public SheetA4_FontWindow {
  Q_OBJECT
 public:
  using PageOne_TableLineUo = ::PageOne_TableLineUo;
  WndA4_PrintCard_LineUp();

  virtual bool Get_ColourPrint() const { return look_.colour_print; }
  virtual void Set_ColourPrint(bool on) { look_.colour_print = on; }
  virtual std::string Get_FontFace() const { return look_.face; }
  virtual void Set_FontFace(const std::string& face) { look_.face = face; }
  virtual bool Get_Bold() const { return look_.bold; }
  virtual void Set_Bold(bool on) { look_.bold = on; }
  virtual std::string Get_FirstTitle() const { return title1_; }
  virtual void Set_FirstTitle(const std::string& title) { title1_ = title; }
  virtual std::string Get_SecondTitle() const { return title2_; }
  virtual void Set_SecondTitle(const std::string& title) { title2_ = title; }
  const std::vector<PageOne_TableLineUo>& Pages() const { return pages_; }

  // The records come open rooms first, then closed rooms, each in table order.
  void ShowCards(const std::string& first_title, const std::string& second_title,
                 const std::vector<PageOne_TableLineUo>& pages);

  std::u16string PageTitle() override;
  int PageCount() override;
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override;
  void PageMenu(PopupMenu_Model* menu, int command) override;

 private:
  LineUpCard_Look look_;
  std::string title1_;
  std::string title2_;
  std::vector<PageOne_TableLineUo> pages_;
};

class WndA4_Deals_Import : public SheetA4_Window {
  Q_OBJECT
 public:
  WndA4_Deals_Import();

  virtual int Get_MatchType() const { return match_type_; }
  virtual void Set_MatchType(int type) { match_type_ = type; }
  virtual int Get_GameType() const { return game_type_; }
  virtual void Set_GameType(int type) { game_type_ = type; }
  virtual std::string Get_Name() const { return name_; }
  virtual void Set_Name(const std::string& name) { name_ = name; }

  // The match the deals belong to; without one the page shows "No Deals".
  void SetMatch(FieldList_kk* match);
  // Section id 0: the field's own deals. Reads the field under the mutex and shows the page.
  void Open(const std::string& field_name, int section_id, const std::string& section_name);
  const DealsPage_Owner& Owner() const { return owner_; }

  // A copy of what is on display, taken under the match mutex.
  DealsPage_Snapshot Current();
  // A request other than (0, 0) becomes the shown round and session.
  RSnum_kk ShownRoundSession(const RSnum_kk& requested);

  std::u16string PageTitle() override;
  int PageCount() override;
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override;
  void PageMenu(PopupMenu_Model* menu, int command) override;
  const QTimer& RepaintTimer() const { return timer_; }

  // --- what tests answer ---
  virtual std::optional<std::string> ChooseFile();
  virtual bool RunImportDialog(CDlg_ImportPBN_selected& dialog);

 private:
  void Import();
  void ScrollTopRepaint();
  FieldList_kk* match_ = nullptr;
  DealsPage_Owner owner_;
  int match_type_ = 0;
  int game_type_ = 0;
  std::string name_;
  QTimer timer_;
};

class WndA4_TextShow_Screen : public SheetA4_FontWindow {
  Q_OBJECT
 public:
  WndA4_TextShow_Screen();

  virtual std::u16string Get_TitleFontFace() const { return texts_.face; }
  virtual void Set_TitleFontFace(const std::u16string& face) { texts_.face = face; }
  virtual std::u16string Get_Title() const { return texts_.title; }
  virtual void Set_Title(const std::u16string& title) { texts_.title = title; }
  virtual std::u16string Get_Text() const { return texts_.text; }
  virtual void Set_Text(const std::u16string& text) { texts_.text = text; }

  // The screen colour table of the desktop (id to colour); without one the projector
  // scheme's white background and black text.
  void SetScreenColours(std::function<ColorRef(int)> colour) { screen_colour_ = std::move(colour); }
  // Lays the page out and shows it.
  void ShowPage();

  std::u16string PageTitle() override;
  int PageCount() override { return 1; }
  void DrawPage(Canvas& dc, const Gdi_Rect& page, const Gdi_Rect& repaint, int page_no, int mode) override;
  void PageMenu(PopupMenu_Model* menu, int command) override;

  // --- what tests answer ---
  virtual bool RunTextDialog(CDlgScreen_ShowText_Input& dialog);

 private:
  TextShowPage_Texts texts_;
  std::function<ColorRef(int)> screen_colour_;
};
