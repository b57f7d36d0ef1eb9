// The entry-list dialogs in both languages, grabbed into PNGs (build folder "dialog_shots")
// to look at, and driven through their widgets.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/entry_windows.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/entry_text_tools.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "dialogs/thin_dialog.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "ui_kit/bridge_wnd_base.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "tests/support/encoded_text.h"

#include "dialog_shots.h"

namespace {

std::vector<std::string> reported;
void Record(const BilingualText& message) { reported.push_back(Text_SelectLanguage(message, Lang_English)); }

template <class Model>
void ShotModel(Model& m, const std::vector<std::vector<int>>& rows, const std::string& name) {
  ThinDialog d(m, rows);
  d.Open();
  Shot(d, name);
}

}  // namespace

TEST(EntryWindows, GrabEveryDialogInBothLanguages) {
  EnsureApp();
  for (int lang : {0, 1}) {
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    // The bye row as the entry lists write it in the dialog's language.
    const SelectionRows entries{
        {0, lang == 0 ? "0(轮空)" : "0 (bye)"}, {1, "1.红队"}, {2, "2.Blue"}, {3, "3.绿队"}};
    for (int mode = 0; mode < 3; ++mode) {
      CDlgSignupList_Import m;
      m.Set_Language(lang);
      m.Set_ImportAllowed(mode != 2);
      m.Set_Append(mode == 1);
      m.Set_ListText("1,红队,李,王,1234;张三,李四;12.5;-3\r\n2,Blue;Ann,Bob");
      if (mode == 2) m.Set_SideText("1,2");
      ShotModel(m, DialogRows_SignupListImport(), "signup_import" + std::to_string(mode) + suffix);
    }
    {
      CDlgSignupInfo_Input m;
      m.Set_Language(lang);
      m.name = "红队";
      m.members = "张三,李四";
      ShotModel(m, DialogRows_SignupInfoInput(), "signup_info" + suffix);
    }
    {
      CDlgSignupEliminate m;
      m.Set_Language(lang);
      m.entry_text = "3.绿队";
      m.last_round = 4;
      m.eliminate_round = 2;
      ShotModel(m, DialogRows_SignupEliminate(), "signup_eliminate" + suffix);
    }
    {
      CDlgSignupList_Selected m;
      m.Set_Language(lang);
      m.title = lang == 0 ? "选择要导出的报名" : "Select the entries to export";
      m.heading = lang == 0 ? "报名\t名次" : "Entry\tRank";
      // Each entry and its rank, in columns of their own.
      m.rows = {{1, "1.红队\t2"}, {2, "2.深圳蓝天桥牌俱乐部代表队\t1"}, {3, "3.绿队\t3"}};
      ShotModel(m, DialogRows_SignupListSelected(), "signup_selected" + suffix);
    }
    {
      // Columns that share the list's width by weights: a small share still holds its heading.
      CDlgSignupList_Selected m;
      m.Set_Language(lang);
      m.title = lang == 0 ? "选择桌" : "Select the tables";
      m.heading = lang == 0 ? "记分器号码\t主队" : "Recorder number\tHome";
      m.rows = {{1, "12\t1.红队"}, {2, "13\t3.绿队"}};
      m.Control(CDlgSignupList_Selected::kIdList).column_weights = {1, 12};
      ShotModel(m, DialogRows_SignupListSelected(), "weighted_columns" + suffix);
    }
    for (int type : {53, 71}) {
      CDlgSetSignupNum_forTable m;
      m.Set_Language(lang);
      m.caption_text = lang == 0 ? "调整参赛号(含轮空或弃权)" : "Set entry numbers (or bye or waiver)";
      m.match_type = type;
      m.rows = entries;
      m.home = 1;
      m.away = 2;
      ShotModel(m, DialogRows_SetSignupNumForTable(), "table_entries" + std::to_string(type) + suffix);
    }
    {
      CDlgSignupNumReplace m;
      m.Set_Language(lang);
      m.caption_text = lang == 0 ? "替换参赛号" : "Replace an entry number";
      ThinDialog d(m, DialogRows_SignupNumReplace());
      d.Open();
      m.Control(CDlgSignupNumReplace::kIdText).typed.Set("5>25\r\n6>26\r\n");
      d.PushToWidgets();
      Shot(d, "signup_replace" + suffix);
    }
    {
      CDlg_SignupNumReplace_addOne m;
      m.Set_Language(lang);
      m.rows = {entries.begin() + 1, entries.end()};
      ShotModel(m, DialogRows_SignupNumReplaceAddOne(), "signup_replace_add" + suffix);
    }
    {
      DlgExport_serpentine m;
      m.Set_Language(lang);
      m.source_text = "1,红队;张三,李四;30.5\r\n2,Blue;Ann,Bob;20\r\n3,绿队;;10";
      ShotModel(m, DialogRows_ExportSerpentine(), "serpentine" + suffix);
    }
    {
      CDlgFindPlayer m;
      m.Set_Language(lang);
      m.names = {"张三", "Li", "Wang"};
      ShotModel(m, DialogRows_FindPlayer(), "find_player" + suffix);
    }
    {
      CDlgGroupNum_Selected m;
      m.Set_Language(lang);
      m.rows = {{1, "A"}, {2, "B"}, {3, "C"}};
      ShotModel(m, DialogRows_GroupNumSelected(), "section_choice" + suffix);
    }
    {
      CDlgMacthFileInfo m;
      m.Set_Language(lang);
      m.match_name = lang == 0 ? "全国桥牌锦标赛" : "National championship";
      m.info_text = MatchFileInfo_Text("李", "1.0", "2026-12-12 10:00:00", "/home/td/match.bri", lang);
      ShotModel(m, DialogRows_MatchFileInfo(), "match_info" + suffix);
      // A match in a folder far down a long path: the box shows the whole path, wrapped after
      // its folders, without running past (Shot checks the box).
      const std::string path = "/home/director/Documents/Bridge_club_matches/2026_spring_congress/"
                               "second_weekend/Northern_Counties_Open_Teams/knockout.dbx";
      m.info_text = MatchFileInfo_Text("李", "1.0", "2026-12-12 10:00:00", path, lang);
      ThinDialog d(m, DialogRows_MatchFileInfo());
      d.Open();
      Shot(d, "match_info_long_path" + suffix);
      auto* box = d.findChild<QPlainTextEdit*>("1119");
      ASSERT_NE(box, nullptr);
      EXPECT_NE(box->toPlainText().toStdString().find(path), std::string::npos);
      EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
      EXPECT_GT(box->document()->lastBlock().previous().lineCount(), 1);  // the path's block, wrapped
    }
    {
      CDlgModifyMovement m;
      m.Set_Language(lang);
      m.movement_text = "1-2 3-4\r\n1-3 2-4";
      ShotModel(m, DialogRows_ModifyMovement(), "movement_edit" + suffix);
    }
    {
      CDlgModifyRoundName m;
      m.Set_Language(lang);
      m.round = 3;
      m.round_name = lang == 0 ? "半决赛" : "Semifinal";
      ShotModel(m, DialogRows_ModifyRoundName(), "round_name" + suffix);
    }
  }
}

TEST(EntryWindows, CheckListFollowsWidgetsAndPresenter) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlgSignupList_Selected m;
  m.rows = {{11, "a"}, {12, "b"}, {13, "c"}};
  ThinDialog d(m, DialogRows_SignupListSelected());
  d.Open();
  auto* tree = d.findChild<QTreeWidget*>(QString::number(CDlgSignupList_Selected::kIdList));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
  d.findChild<QPushButton*>(QString::number(CDlgSignupList_Selected::kIdInvert))->click();
  EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
  d.accept();
  EXPECT_EQ(m.result, (std::vector<int>{11, 13}));
}

// The save dialog asks "replace?" only for callers that overwrite; a caller that refuses an
// existing file itself gets the dialog without that question, so the director is asked once.
TEST(QtFileChooserWindow, TheReplaceQuestionOnlyWhereAFileIsReplaced) {
  EnsureApp();
  for (const bool ask_overwrite : {true, false}) {
    SCOPED_TRACE(ask_overwrite);
    QtFileChooser chooser;
    bool seen = false;
    bool confirms = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        seen = true;
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
      }
    });
    EXPECT_EQ(chooser.SavePath("Data file(*.dbx)|*.dbx||", "dbx", "/tmp/Final.dbx", ask_overwrite), std::nullopt);
    EXPECT_TRUE(seen);
    EXPECT_EQ(confirms, ask_overwrite);
  }
}

namespace {

// Types `name` into the file dialog that opens next, as the director does, and presses Enter.
void TypeInTheNextFileDialog(const QString& name, bool& typed) {
  QTimer::singleShot(0, [name, &typed] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (edit == nullptr) {
        dialog->reject();
        return;
      }
      edit->setText(name);
      typed = true;
      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);  // Enter
      if (dialog->isVisible()) dialog->reject();  // not taken: the test sees nothing chosen
      return;
    }
  });
}

}  // namespace

// A name typed with double quotes is one name, kept whole: Qt's dialog read "决赛" 2026.dbx as a
// list of quoted names and saved 决赛.dbx. Saved new, saved over a file a caller refuses itself,
// and opened, in the folder the dialog shows.
TEST(QtFileChooserWindow, ATypedNameKeepsItsQuotes) {
  EnsureApp();
  const std::string dir = (std::filesystem::temp_directory_path() / "bridge_quoted_names").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string quoted = "\"决赛\" 2026.dbx";
  QtFileChooser chooser;
  bool typed = false;
  TypeInTheNextFileDialog(QString::fromStdString(quoted), typed);
  EXPECT_EQ(chooser.SavePath("Data file(*.dbx)|*.dbx||", "dbx", dir + "/Final.dbx", true), dir + "/" + quoted);
  EXPECT_TRUE(typed);
  // Without its extension the dialog's own is added, the quotes kept.
  typed = false;
  TypeInTheNextFileDialog(QStringLiteral("\"决赛\" 2027"), typed);
  EXPECT_EQ(chooser.SavePath("Data file(*.dbx)|*.dbx||", "dbx", dir + "/Final.dbx", true),
            dir + "/\"决赛\" 2027.dbx");
  std::ofstream(dir + "/" + quoted) << "match";
  typed = false;
  TypeInTheNextFileDialog(QString::fromStdString(quoted), typed);
  EXPECT_EQ(chooser.SavePath("Data file(*.dbx)|*.dbx||", "dbx", dir + "/Final.dbx", false), dir + "/" + quoted);
  typed = false;
  TypeInTheNextFileDialog(QString::fromStdString(quoted), typed);
  EXPECT_EQ(chooser.OpenPath("Data file(*.dbx)|*.dbx||", "dbx", dir + "/"), dir + "/" + quoted);
  EXPECT_TRUE(typed);
  // A plain name goes as it always went.
  TypeInTheNextFileDialog(QStringLiteral("Final 2026"), typed);
  EXPECT_EQ(chooser.SavePath("Data file(*.dbx)|*.dbx||", "dbx", dir + "/Final.dbx", true), dir + "/Final 2026.dbx");
  std::filesystem::remove_all(dir);
}

// A dialog's refusal goes to the prompt of the window it opens over (also through a dialog
// between them), never to the program's.
TEST(EntryWindows, ARefusalReachesThePromptOfTheWindowItOpensOver) {
  EnsureApp();
  ScriptedPrompt own;
  BridgeWnd_base window;
  window.SetWindowPrompt(&own);
  ScriptedPrompt program;  // installed last: the program's prompt

  CDlgSignupNumReplace replace;
  replace.caption_text = "替换参赛号";  // as the section menu gives it
  replace.rows = {{7, "7.红队"}, {9, "9.Blue"}};
  ThinDialog outer(replace, DialogRows_SignupNumReplace(), &window);
  outer.Open();
  replace.Control(CDlgSignupNumReplace::kIdText).typed.Set("7>27\r\n9>7");
  outer.PushToWidgets();
  outer.accept();
  EXPECT_EQ(outer.result(), QDialog::Rejected);

  CDlg_SignupNumReplace_addOne add;
  add.rows = replace.rows;
  ThinDialog inner(add, DialogRows_SignupNumReplaceAddOne(), &outer);
  inner.Open();
  add.Control(CDlg_SignupNumReplace_addOne::kIdNew).typed.Set("９");
  inner.PushToWidgets();
  inner.accept();
  EXPECT_EQ(inner.result(), QDialog::Rejected);

  EXPECT_TRUE(program.asked().empty());
  ASSERT_EQ(own.asked().size(), 2u);
  EXPECT_EQ(own.asked()[0].text, "替换参赛号: \"7>27\r\n9>7\" 不可用, 须为换成未被参赛者使用的号的行 (7 已被使用).");
  EXPECT_EQ(own.asked()[1].text, "替换为: \"９\" 不可用, 须为未被参赛者使用的参赛号.");
}

// A dialog opened over a window whose tree was given no prompt and no file chooser cannot ask:
// Load, Paste and Save are refused and reported (the director sees the report as a notice) and
// take their Cancel answers, and nothing is asked of the program's prompt or file chooser; the
// same buttons over a window given both ask those.
TEST(EntryWindows, ADialogOverAWindowWithoutPromptOrFileChooserCannotAsk) {
  EnsureApp();
  ScriptedPrompt program;
  ScriptedFileChooser program_files;
  program.Answer(true);
  program_files.AnswerPath("/nowhere/entries.txt");
  program_files.clipboard = "1 红队";
  reported.clear();
  const OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler(&Record);
  BridgeWnd_base bare;
  CDlgSignupList_Import import;
  import.Set_Language(Lang_English);
  {
    ThinDialog d(import, DialogRows_SignupListImport(), &bare);
    d.Open();
    for (int id : {CDlgSignupList_Import::kIdLoad, CDlgSignupList_Import::kIdPaste, CDlgSignupList_Import::kIdSave})
      d.findChild<QPushButton*>(QString::number(id))->click();
  }
  OwnerMutex_SetViolationHandler(previous);
  EXPECT_TRUE(program.asked().empty());
  EXPECT_TRUE(program_files.last_filter.empty());
  EXPECT_EQ(import.Control(CDlgSignupList_Import::kIdText).text, "");
  // The dialog takes its window's prompt and chooser: the refusals name the window.
  const std::string refused = "refused: the window BridgeWnd_base asked for ";
  EXPECT_EQ(reported, (std::vector<std::string>{
                          refused + "OpenPath(\"*.txt\"), but its window tree was given no file chooser",
                          refused + "ClipboardText(), but its window tree was given no file chooser",
                          refused + "ShowMessage(\"Please copy first[cn:请先拷贝]\"), but its window tree was given no prompt",
                          refused + "SavePath(\"*.txt\"), but its window tree was given no file chooser"}));

  ScriptedPrompt own;
  ScriptedFileChooser own_files;
  own_files.clipboard = "1 红队";
  BridgeWnd_base given;
  given.SetWindowPrompt(&own);
  given.SetWindowFiles(&own_files);
  ThinDialog d(import, DialogRows_SignupListImport(), &given);
  d.Open();
  d.findChild<QPushButton*>(QString::number(CDlgSignupList_Import::kIdPaste))->click();
  EXPECT_EQ(import.Control(CDlgSignupList_Import::kIdText).text, "1 红队");
  d.findChild<QPushButton*>(QString::number(CDlgSignupList_Import::kIdLoad))->click();
  EXPECT_EQ(own_files.last_filter, SignupText_Filter(Lang_English));
  EXPECT_TRUE(program.asked().empty());
  EXPECT_TRUE(program_files.last_filter.empty());
}

// A Hungarian list in Windows-1250, loaded through the dialog's window as the director does:
// the line under the buttons says the program is not sure and names the other reading, the
// encoding's choice beside it is reached by Tab and picks Windows-1250 with the arrow keys,
// which reads the file again into the box at once. Grabbed in both languages, before and after.
TEST(EntryWindows, TheLoadedListSaysItsEncodingAndTheKeyboardPicksAnother) {
  EnsureApp();
  const std::string hungarian = "1,Szűcs Team;Nagy László,Tóth Éva\r\n2,Kovács;Szabó Zoltán,Hegedűs Ágnes\r\n";
  const std::string path = (std::filesystem::temp_directory_path() / "bridge_encoding_line.txt").string();
  std::ofstream(path, std::ios::binary) << Encoded("WINDOWS-1250", hungarian);
  for (const int lang : {Lang_Chinese, Lang_English}) {
    const std::string suffix = lang == Lang_Chinese ? "_zh" : "_en";
    LegacyCodePage_SetChinese(lang == Lang_Chinese ? 1 : 0);
    ScriptedPrompt prompt;
    ScriptedFileChooser files;
    files.AnswerPath(path);
    BridgeWnd_base window;
    window.SetWindowPrompt(&prompt);
    window.SetWindowFiles(&files);
    CDlgSignupList_Import import;
    import.Set_Language(lang);
    ThinDialog d(import, DialogRows_SignupListImport(), &window);
    d.Open();
    auto* combo = d.findChild<QComboBox*>(QString::number(CDlgSignupList_Import::kIdEncoding));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isVisibleTo(&d));  // nothing loaded yet
    d.findChild<QPushButton*>(QString::number(CDlgSignupList_Import::kIdLoad))->click();
    auto* box = d.findChild<QPlainTextEdit*>(QString::number(CDlgSignupList_Import::kIdText));
    EXPECT_EQ(box->toPlainText().toStdString(), "1,Szûcs Team;Nagy László,Tóth Éva\n2,Kovács;Szabó Zoltán,Hegedûs Ágnes\n");
    Shot(d, "signup_import_not_sure" + suffix);
    // Tab from Paste reaches the choice.
    auto* paste = d.findChild<QPushButton*>(QString::number(CDlgSignupList_Import::kIdPaste));
    paste->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(paste, &tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), combo);
    // Down: Windows-1250, which reads the names as written, comes first after the reading shown.
    const auto press = [&](Qt::Key key) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(combo, &event);
      QApplication::processEvents();
    };
    press(Qt::Key_Down);
    EXPECT_EQ(box->toPlainText().toStdString(), Text_ReplaceAll(hungarian, "\r\n", "\n"));
    EXPECT_NE(combo->currentText().toStdString().find("Windows-1250"), std::string::npos);
    Shot(d, "signup_import_picked" + suffix);
    // Arrows reach every encoding: one that does not read the file says so beside the box, the
    // box kept, and the next arrow goes on; no message comes up.
    auto* note = d.findChild<QLabel*>(QString::number(CDlgSignupList_Import::kIdEncodingNote));
    ASSERT_NE(note, nullptr);
    bool said = false;
    for (int i = 2; i < combo->count(); ++i) {
      press(Qt::Key_Down);
      EXPECT_EQ(combo->currentIndex(), i);
      if (combo->currentText().startsWith("UTF-8")) {
        said = note->text().contains(lang == Lang_Chinese ? "不能按UTF-8读取" : "does not read as UTF-8");
        EXPECT_NE(box->toPlainText().toStdString().find("Sz"), std::string::npos);
        Shot(d, "signup_import_does_not_read" + suffix);
      }
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(combo->currentIndex(), combo->count() - 1);
    EXPECT_TRUE(prompt.asked().empty());
    for (int i = combo->count() - 1; i > 1; --i) press(Qt::Key_Up);
    EXPECT_EQ(box->toPlainText().toStdString(), Text_ReplaceAll(hungarian, "\r\n", "\n"));
  }
  LegacyCodePage_SetChinese(-1);
  std::filesystem::remove(path);
}
