// The entry list view offscreen: created by the view factory, filled from a match, its row
// menu and window menu scripted, and grabbed with its menus in both languages (build folder
// "sheet_shots").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "core/match_types.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "platform/qt/qt_prompt.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/signup_list.h"
#include "sheets/ui/sheet_views.h"
#include "sheets/ui/team_list_window.h"
#include "ui_kit/bridge_wnd_desktop_double.h"
#include "ui_kit/popup_menu_runner.h"
#include "sheet_ui_support.h"
#include "test_root.h"
#include "tests/ui_kit/window_menu_clicker.h"
#include "tests/ui_kit/ink_checks.h"
#include "tests/ui_kit/installed_asks.h"
#include "tests/ui_kit/layout_checks.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/pdf_pages.h"

namespace {

class ListDesktop : public BridgeWnd_DesktopDouble, public Sheet_DesktopServices {
 public:
  ListDesktop() { GiveInstalledAsks(*this); }  // the test stands in for start-up
  std::vector<std::optional<std::string>> answers;
  size_t asked = 0;
  std::optional<std::string> AskSheetText(const std::string&, const std::string&, const std::string&) override {
    return asked < answers.size() ? answers[asked++] : std::nullopt;
  }
  SheetPublishing publishing;
  // The window menu runs through the publishing services, in the desktop's language.
  ScreenPublish_Services* SheetPublishServices() override {
    publishing.language = language;
    return &publishing;
  }
  Prompt& SheetPrompt() override { return WindowPrompt(); }
};

// The view with its menus answered from a script and remembered.
class ScriptedList : public WndGrid_TeamList {
 public:
  std::vector<int> choices;
  std::vector<PopupMenu_Model> menus;
  int RunPopup(const PopupMenu_Model& menu) override {
    menus.push_back(menu);
    if (choices.empty()) return 0;
    const int id = choices.front();
    choices.erase(choices.begin());
    return id;
  }
};

void Save(QWidget& w, const std::string& name) {
  QDir().mkpath("sheet_shots");
  EXPECT_TRUE(w.grab().save(QString::fromStdString("sheet_shots/" + name + ".png")));
}

void SaveMenu(const PopupMenu_Model& model, const std::string& name, bool open_submenu) {
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  Save(menu, name);
  if (!open_submenu) return;
  for (QAction* action : menu.actions())
    if (QMenu* sub = action->menu()) {
      sub->adjustSize();
      Save(*sub, name + "_avoidance");
    }
}

struct Match {
  FieldList_kk root;
  OwnerMutex& mutex = root.Mutex();
  GroupOne_kk* group = nullptr;

  // A section of one field with no entries yet.
  explicit Match(bool empty) {
    const MatchLock held(root);
    auto field = std::make_unique<FieldOne_kk>();
    field->Set_FieldName(held, "Open");
    field->Set_MatchType(held, MatchType_TeamSwiss);
    group = root.AddField(held, std::move(field))->AddGroup(held, 7, "A", "", "", "");
    if (empty) return;
    const char* names[] = {"北京队", "上海银行", "Lions of Shenzhen", "广州", "Tianjin Bridge Club", "重庆"};
    const std::vector<std::vector<std::string>> members = {{"张伟", "王芳", "李娜", "刘洋"},
                                                           {"陈静", "杨帆", "赵磊", "黄敏(coach)"},
                                                           {"Ann Lee", "Bob Ma", "Cy Wu", "Di Xu"},
                                                           {"周杰", "吴刚", "郑爽", "孙丽", "马超", "朱琳"},
                                                           {"Ed Hu", "Fay Lin"},
                                                           {"胡军", "郭靖"}};
    for (int i = 0; i < 6; ++i) {
      SignupOne_kk* entry = group->SignupList(held).AddEntry(held, 11 + i);
      entry->Set_Name(held, names[i]);
      entry->Set_Members(held, members[static_cast<size_t>(i)]);
      entry->Set_Leader(held, i % 2 == 0 ? "林强" : "Max");
      entry->Set_Coach(held, i == 1 ? "何平" : "");
      entry->Set_PhoneDigits(held, "1381234567" + std::to_string(i));
      entry->Set_Total(held, 1500 * (6 - i));
      entry->Set_Rank(held, i + 1);
    }
    group->SignupList().FindEntry(12)->Set_CarryOver(held, 1250);
    group->SignupList().FindEntry(13)->Set_Penalty(held, 300);
    group->SignupList().FindEntry(14)->Set_EliminatedRound(held, 3);
    group->SignupList().FindEntry(15)->Set_PresetRank(held, 2);
    group->Set_AvoidanceText(held, "11,13;14~16");
  }

  TeamList_Match Access() {
    TeamList_Match access;
    access.match = &root;
    access.recalc = [](const MatchLock&, int) {};
    return access;
  }
};

// The list of the match's section in a desktop of the language, as the window menu opens it.
bool OpenList(ListDesktop& root, ScriptedList& view, Match& match, int language) {
  root.language = language;
  root.resize(1200, 850);
  view.CreateChild(&root, SheetId_TeamList, false);
  view.setGeometry(root.rect());
  view.SetMatch(match.Access());
  return view.OpenSection(7);
}

TEST(TeamListWindowTest, FactoryAnswersAndFill) {
  EnsureApp();
  std::unique_ptr<BridgeWnd_base> made = SheetView_Create(SheetId_TeamList);
  auto* view = dynamic_cast<WndGrid_TeamList*>(made.get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->CanPublishStatic());
  EXPECT_FALSE(view->CanPublishRealtime());
  EXPECT_TRUE(view->CanAdjustRowHeight());
  EXPECT_TRUE(view->RepeatHeader());
  EXPECT_FALSE(view->Get_HideNegativeRanks());
}

TEST(TeamListWindowTest, MenusAndGrabsInBothLanguages) {
  EnsureApp();
  for (const int language : {Lang_Chinese, Lang_English}) {
    Match match(false);
    ListDesktop root;
    root.language = language;
    root.resize(1200, 850);
    ScriptedList view;
    view.CreateChild(&root, SheetId_TeamList, false);
    EXPECT_EQ(view.objectName(), "15693");
    view.setGeometry(root.rect());
    view.SetMatch(match.Access());
    ASSERT_TRUE(view.OpenSection(7));
    EXPECT_EQ(view.Rows().size(), 6u);
    const std::string suffix = language == Lang_Chinese ? "_zh" : "_en";
    root.show();
    view.show();
    QApplication::processEvents();
    Save(view, "team_list" + suffix);
    // On the screen and on paper every text fits its place and none is drawn on another: the long
    // team names stay whole beside their avoidance marks.
    {
      const std::vector<std::string> names = {"Open", "北京队", "上海银行", "Lions of Shenzhen", "广州", "Tianjin Bridge Club",
                                              "重庆", "张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆", "赵磊", "黄敏",
                                              "Ann Lee", "Bob Ma", "Cy Wu", "Di Xu", "周杰", "吴刚", "郑爽", "孙丽",
                                              "马超", "朱琳", "Ed Hu", "Fay Lin", "胡军", "郭靖", "林强", "Max", "何平",
                                              "footer"};  // the test desktop's footer
      layout_check::MeasuringCanvas screen;
      view.PaintWindow(screen, view.ClientRect());
      layout_check::MeasuringCanvas paper;
      view.DrawPage(paper, view.PageRect(1, Output_Printer), Gdi_Rect{}, 1, Output_Printer);
      for (const auto* dc : {&screen, &paper}) {
        // Whole on its line, or on lines of its own broken between its words.
        std::vector<std::string> texts = dc->Texts();
        for (std::string& text : texts) std::replace(text.begin(), text.end(), '\n', ' ');
        for (const char* name : {"Lions of Shenzhen", "Tianjin Bridge Club"})
          EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
        layout_check::Faults faults;
        layout_check::CheckPainted(*dc, dc == &screen ? "team_list" : "team_list_printed", language, names, faults);
        for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
      }
    }

    // The row menu of entry 12 with a carry-over typed at the desktop's question.
    root.answers = {"-4.5"};
    view.choices = {TeamListMenu_CarryOver};
    GridInfo_kk::Info_OnClick click;
    click.Set_ID(TeamList_ClickEntry);
    click.Set_Second(12);
    view.OnCellClick(0, 1, click);
    ASSERT_EQ(view.menus.size(), 1u);
    SaveMenu(view.menus[0], "team_list_row_menu" + suffix, false);
    EXPECT_EQ(match.group->SignupList().FindEntry(12)->Get_CarryOver(), -450);

    // The window menu: the list's own items between row height and Close; group 2 filters.
    const PopupMenu_Model window_menu = WindowMenu_Shown(view);
    EXPECT_NE(window_menu.Find(2105), nullptr);
    EXPECT_NE(window_menu.Find(TeamListMenu_Import), nullptr);
    SaveMenu(window_menu, "team_list_window_menu" + suffix, true);
    WindowMenu_Choose(view, 2105);
    EXPECT_EQ(view.Rows().size(), 3u);
    QApplication::processEvents();
    Save(view, "team_list_filtered" + suffix);
  }
}

// A club's name of thirty Chinese characters takes lines of its own beside its members; the
// members of every team, and theirs, keep at least 70 % of the size of the figures beside them on
// paper (they came to 57 % as the long name's column took their width).
TEST(TeamListWindowTest, MembersBesideAThirtyCharacterTeamNameKeepTheirSize) {
  EnsureApp();
  const std::string club = "北方之光桥牌俱乐部第一代表队暨城市联赛甲级冠军杯参赛队伍一号";
  for (const int language : {Lang_Chinese, Lang_English}) {
    Match match(false);
    {
      const MatchLock held(match.root);
      match.group->SignupList(held).FindEntry(11)->Set_Name(held, club);
      // Members alike in every team, as a big field's are: each sizes the column with the others.
      for (int n = 11; n <= 16; ++n)
        match.group->SignupList(held).FindEntry(n)->Set_Members(
            held, {"Ann" + std::to_string(n), "Bob" + std::to_string(n), "Cid" + std::to_string(n), "Dee" + std::to_string(n)});
    }
    ListDesktop root;
    ScriptedList view;
    ASSERT_TRUE(OpenList(root, view, match, language));
    layout_check::MeasuringCanvas paper;
    view.DrawPage(paper, view.PageRect(1, Output_Printer), Gdi_Rect{}, 1, Output_Printer);
    int figures = 0;
    std::map<std::string, int> members;  // the least size each member is drawn at
    for (const CanvasOp& op : paper.OpsOf(CanvasOp::Text)) {
      if (op.text == "90" || op.text == "87.5") figures = std::max(figures, op.state.font.height);
      for (const char* member : {"Ann11", "Ann12", "Ann13", "Ann14", "Ann16"})
        if (op.text.find(member) != std::string::npos)
          members[member] = members.count(member) ? std::min(members[member], op.state.font.height) : op.state.font.height;
    }
    ASSERT_GT(figures, 0) << "no total drawn";
    ASSERT_EQ(members.size(), 5u);
    for (const auto& [member, size] : members)
      EXPECT_GE(size * 100, 70 * figures) << member << " at " << size << " beside figures at " << figures << " ("
                                          << (language == Lang_Chinese ? "zh" : "en") << ")";
  }
}

// The name tokens of a printed word: the PDF's text keeps Arabic in its joined forms and marks
// where right-to-left runs start and end.
QString PrintedWord(const std::string& word) {
  QString text = QString::fromStdString(word).normalized(QString::NormalizationForm_KC);
  text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
  return text;
}

// Each line of a drawn text with the font it is drawn in and the box its letters take, in
// logical units: a single line where the canvas places it, the lines of a block one under
// another from the top of its box, each placed across as the block's alignment says.
struct DrawnLine {
  QString text;
  QFont font;
  QRectF box;
};

std::vector<DrawnLine> DrawnLines(const CanvasOp& op) {
  const QFont base = Gdi_FontCache_Get(op.state.font);
  const QString whole = QString::fromStdString(op.text);
  if (op.flags & DrawText_SingleLine) {
    const Gdi_Rect r = layout_check::InkRect(op);
    return {{whole, Font_ForText(base, whole), QRectF(r.left, r.top, r.Width(), r.Height())}};
  }
  std::vector<DrawnLine> lines;
  double top = op.rect.top;
  for (const QString& text : whole.split('\n')) {
    const QFont font = Font_ForText(base, text);
    const QFontMetricsF metrics(font);
    const double width = ink_check::Width(font, text), height = metrics.ascent() + metrics.descent();
    double left = op.rect.left;
    if (op.flags & DrawText_Center)
      left += (op.rect.Width() - width) / 2;
    else if (op.flags & DrawText_Right)
      left = op.rect.right - width;
    lines.push_back({text, font, QRectF(left, top, width, height)});
    top += height;
  }
  return lines;
}

bool RightToLeft(const QString& text) {
  const QChar::Direction direction = text.at(0).direction();
  return direction == QChar::DirR || direction == QChar::DirAL;
}

// Where the painter put each text holding a name, checked on the window's grab: every name
// drawn, each letter from a face that has it and with ink; every text fits and speaks its
// language.
void CheckScreen(ScriptedList& view, const std::vector<std::string>& names, const std::string& where, int language) {
  const QImage grab = view.grab().toImage();
  layout_check::MeasuringCanvas screen;
  view.PaintWindow(screen, view.ClientRect());
  std::set<std::string> seen;
  for (const CanvasOp& op : screen.OpsOf(CanvasOp::Text)) {
    const auto holds = [&op](const std::string& name) {
      const size_t blank = name.find(' ');  // a name of two words may wrap
      return op.text.find(name) != std::string::npos ||
             (blank != std::string::npos &&
              op.text.find(name.substr(0, blank) + "\n" + name.substr(blank + 1)) != std::string::npos);
    };
    if (std::none_of(names.begin(), names.end(), holds)) continue;
    for (const std::string& name : names)
      if (holds(name)) seen.insert(name);
    const Canvas_Mapping& m = op.state.mapping;
    for (const DrawnLine& line : DrawnLines(op)) {
      const QRectF box((line.box.left() - m.window_origin.x) * m.ScaleX() + m.viewport_origin.x,
                       (line.box.top() - m.window_origin.y) * m.ScaleY() + m.viewport_origin.y,
                       line.box.width() * m.ScaleX(), line.box.height() * m.ScaleY());
      const std::string boxes = ink_check::MissingLetters(line.font, line.text);
      EXPECT_TRUE(boxes.empty()) << where << ": " << boxes;
      for (const std::string& fault : ink_check::InklessLetters(grab, box, line.font, line.text))
        ADD_FAILURE() << where << ": " << fault;
    }
  }
  // The window shows the first page: every name when the list is one page long.
  EXPECT_FALSE(seen.empty()) << where;
  if (view.PageCount() == 1) {
    for (const std::string& name : names) EXPECT_EQ(seen.count(name), 1u) << where << ": " << name << " not drawn";
  }
  // The field's name, the test desktop's footer, and each word of a name (a name may wrap).
  std::vector<std::string> not_ours = {"Open", "footer"};
  for (const std::string& name : names)
    for (const QString& word : QString::fromStdString(name).split(' ')) not_ours.push_back(ink_check::Utf8(word));
  layout_check::Faults faults;
  layout_check::CheckPainted(screen, where, language, not_ours, faults);
  for (const std::string& fault : faults.found) ADD_FAILURE() << fault;
}

// One page of a PDF as pixels (pdftoppm).
QImage PdfPagePicture(const std::string& pdf, size_t page, int dpi) {
  const std::string png = pdf.substr(0, pdf.size() - 4) + "_page_" + std::to_string(page);
  const std::string command = "pdftoppm -png -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " -singlefile '" + pdf + "' '" + png + "'";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(png + ".png"));
}

// The list printed through the window menu: every word of every name in the PDF's text, and
// each letter of it with ink on its page. Members stand parted by "、" or "," in one word of
// the text; right to left, the text holds each letter as a word of its own.
void CheckPaper(ScriptedList& view, const std::vector<std::string>& names, const std::string& where) {
  const std::string pdf = "sheet_shots/" + where + ".pdf";
  {
    PdfChooser_Installed printer(pdf);
    WindowMenu_Choose(view, WindowMenu_Print);
  }
  const std::vector<pdf_pages::Page> pages = pdf_pages::Read(pdf);
  ASSERT_FALSE(pages.empty()) << pdf;
  constexpr int Dpi = 200;
  constexpr double PixelsPerPoint = Dpi / 72.0;
  const QFont printed = Gdi_FontCache_Get(Gdi_FontSpec(350, "微软雅黑"));
  std::set<QString> words, found;
  std::set<QChar> found_letters;
  for (const std::string& name : names)
    for (const QString& word : QString::fromStdString(name).split(' ')) words.insert(word);
  for (size_t p = 0; p < pages.size(); ++p) {
    const QImage page = PdfPagePicture(pdf, p + 1, Dpi);
    ASSERT_FALSE(page.isNull()) << pdf << " page " << p + 1;
    for (const pdf_pages::Word& word : pages[p].words) {
      const QString text = PrintedWord(word.text);
      bool ours = false;
      for (const QString& token : text.split(QRegularExpression(QStringLiteral("[、,]")), Qt::SkipEmptyParts))
        if (words.count(token) != 0) ours = found.insert(token).second || true;
      if (text.size() == 1 && text.at(0).isLetter() && RightToLeft(text)) ours = found_letters.insert(text.at(0)).second || true;
      if (!ours) continue;
      const QRectF box(word.left * PixelsPerPoint, word.top * PixelsPerPoint, (word.right - word.left) * PixelsPerPoint,
                       (word.bottom - word.top) * PixelsPerPoint);
      for (const std::string& fault : ink_check::InklessLetters(page, box, Font_ForText(printed, text), text))
        ADD_FAILURE() << where << " page " << p + 1 << ": " << fault;
    }
  }
  for (const QString& word : words) {
    const bool letters = RightToLeft(word) && std::all_of(word.begin(), word.end(), [&](QChar c) { return found_letters.count(c) != 0; });
    EXPECT_TRUE(found.count(word) != 0 || letters) << where << ": " << ink_check::Utf8(word) << " not in the printed text";
  }
}

// Names of every script a club may bring, each an entry's name, its members and a leader, on
// the entry list in both languages, as opened and at the fewest and the most rows a page
// offers: on the screen (the window grabbed) and on paper (printed through the window menu,
// the PDF's pages read back as pixels) every letter of every name has ink where it stands,
// from a face that has it.
TEST(TeamListWindowTest, NamesOfEveryScriptHaveInkOnScreenAndPaper) {
  EnsureApp();
  for (const int language : {Lang_Chinese, Lang_English}) {
    Match match(true);
    std::vector<std::string> names;
    {
      const MatchLock held(match.root);
      int number = 11;
      for (const ink_check::ScriptNames& script : ink_check::EveryScript()) {
        SignupOne_kk* entry = match.group->SignupList(held).AddEntry(held, number++);
        entry->Set_Name(held, script.names.front());
        entry->Set_Members(held, std::vector<std::string>(script.names.begin() + 1, script.names.end()));
        entry->Set_Leader(held, script.names.back());
        names.insert(names.end(), script.names.begin(), script.names.end());
      }
    }
    ListDesktop root;
    ScriptedList view;
    ASSERT_TRUE(OpenList(root, view, match, language));
    root.show();
    view.show();
    const std::pair<int, const char*> layouts[] = {
        {0, ""}, {WindowMenu_RowsBase + kWindowMenu_MinRows, "_fewest_rows"}, {WindowMenu_RowsBase + kWindowMenu_MaxRows, "_most_rows"}};
    for (const auto& [command, layout] : layouts) {
      if (command != 0) WindowMenu_Choose(view, command);
      QApplication::processEvents();
      const std::string where = std::string("every_script") + (language == Lang_Chinese ? "_zh" : "_en") + layout;
      Save(view, where);
      CheckScreen(view, names, where, language);
      CheckPaper(view, names, where);
    }
  }
}


// The prompt the director sees, but for the import dialog's "Do you want to do this?", agreed
// to: a message is a real message box, grabbed once it is up ("sheet_shots/<shot>.png"), its
// text and place read, and closed with Return.
class GrabbingPrompt : public QtPrompt {
 public:
  GrabbingPrompt() : replaced_(Prompt_Install(this)) {}
  ~GrabbingPrompt() override { Prompt_Install(replaced_); }
  std::string shot;
  std::vector<std::string> messages, boxes;
  bool AskOkCancel(const std::string&) override { return true; }
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    Grab(200);
    QtPrompt::ShowMessage(text);
  }

 private:
  void Grab(int turns) {
    QTimer::singleShot(10, [this, turns] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        if (turns > 0) Grab(turns - 1);
        else ADD_FAILURE() << "no message box opened";
        return;
      }
      QApplication::processEvents();
      boxes.push_back(box->text().toStdString());
      const QRect screen = box->screen()->availableGeometry();
      EXPECT_TRUE(screen.contains(box->frameGeometry())) << shot;
      QDir().mkpath("sheet_shots");
      EXPECT_TRUE(box->grab().save(QString::fromStdString("sheet_shots/" + shot + ".png")));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : box, &press);
      if (QApplication::activeModalWidget() == box) box->accept();
    });
  }
  Prompt* replaced_;
};

// Types the list and the increment into the import dialog once it is up and presses its OK.
void TypeIntoImport(const std::string& list, const std::string& increment, int turns = 200) {
  QTimer::singleShot(10, [list, increment, turns] {
    auto* dialog = qobject_cast<ThinDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (turns > 0) TypeIntoImport(list, increment, turns - 1);
      else ADD_FAILURE() << "no import dialog opened";
      return;
    }
    auto* box = qobject_cast<QPlainTextEdit*>(dialog->ControlWidget(CDlgSignupList_Import::kIdText));
    auto* side = qobject_cast<QLineEdit*>(dialog->ControlWidget(CDlgSignupList_Import::kIdSide.id));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(side, nullptr);
    box->setPlainText(QString::fromStdString(list));
    side->setText(QString::fromStdString(increment));
    dialog->accept();
  });
}

// Signup sheet, Options, Import and add... with lines of entries the list has: the carry-over
// is added, and a message box in the window's language names the entries whose names, members
// and penalty stay and their lines; it lies wholly on the screen (grabbed, both languages).
TEST(TeamListWindowTest, ImportAndAddOverListedEntriesShowsWhatItLeft) {
  EnsureApp();
  for (const int language : {Lang_Chinese, Lang_English}) {
    Match match(false);
    ListDesktop root;
    root.language = language;
    root.resize(1024, 768);
    ScriptedList view;
    view.CreateChild(&root, SheetId_TeamList, false);
    view.setGeometry(root.rect());
    view.SetMatch(match.Access());
    ASSERT_TRUE(view.OpenSection(7));
    root.show();
    view.show();
    GrabbingPrompt prompt;
    prompt.shot = std::string("team_list_import_and_add") + (language == Lang_Chinese ? "_zh" : "_en");
    TypeIntoImport("11,Beijing;Ann Lee,Bob Ma;2\r\n13;陈静,杨帆\r\n17,新队;Ed Hu\r\n", "1");
    WindowMenu_Choose(view, TeamListMenu_AppendImport);
    const SignupList_kk& list = match.group->SignupList();
    EXPECT_EQ(list.FindEntry(11)->Get_Name(), "北京队");
    EXPECT_EQ(list.FindEntry(11)->Get_CarryOver(), 300);
    EXPECT_EQ(list.FindEntry(13)->Get_CarryOver(), 100);
    ASSERT_NE(list.FindEntry(17), nullptr);
    ASSERT_EQ(prompt.boxes.size(), 1u);
    const std::string head = language == Lang_Chinese ? "参赛者11、13: 已加上带分" : "Entries 11, 13: their carry-over is added";
    EXPECT_EQ(prompt.boxes[0].rfind(head, 0), 0u) << prompt.boxes[0];
    EXPECT_NE(prompt.boxes[0].find("13;陈静,杨帆"), std::string::npos) << prompt.boxes[0];
  }
}

}  // namespace
