// The import dialog's Load, as the director uses it, with club lists written in the encodings
// the reader once took for others: each fills the box as written, or leaves the box as it was
// and says why and what to do, in the dialog's language; the line beside the box says how the
// file was read, whether the program is sure, and reads it again in the encoding picked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "core/text_file.h"
#include "dialogs/model/entry_dialogs.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"
#include "tests/support/encoded_text.h"

namespace {

std::string WriteList(const std::string& name, const std::string& bytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bridge_import_" + std::to_string(getpid()) + "_" + name)).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(SignupListImportEncodings, LoadShowsTheNamesAsWrittenOrTellsWhy) {
  const struct {
    const char* name;
    std::string bytes, text;  // text empty: refused
    const char* refusal;
  } files[] = {
      {"initials", "1,Les Rois;Â. Lefort,Ø. Berg\r\n2,Arles;Ñ. Roca\r\n", "1,Les Rois;Â. Lefort,Ø. Berg\r\n2,Arles;Ñ. Roca\r\n",
       nullptr},
      {"gbk_kana", Encoded("GBK", "1,苏宁队;ユミコ,韩志\r\n"), "1,苏宁队;ユミコ,韩志\r\n", nullptr},
      {"hebrew", Encoded("WINDOWS-1255", "1,גלעד שלום;מיכל\r\n"), "1,גלעד שלום;מיכל\r\n", nullptr},
      {"pasted", Encoded("GBK", "1,北京队;张伟\r\n") + "2,Lyon;Zoé Fabre\r\n", "", kText_EncodingPasted},
      {"polish", Encoded("WINDOWS-1250", "1,Łucja;Paweł Dąbek\r\n"), "1,Łucja;Paweł Dąbek\r\n", nullptr},
      {"picture", std::string("\x89PNG\r\n\x1A\n\x01\x02", 10), "", kText_NotATextFile},
  };
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    for (const auto& file : files) {
      ScriptedPrompt prompt;
      ScriptedFileChooser chooser;
      CDlgSignupList_Import dlg;
      dlg.SetPrompt(prompt);
      dlg.SetFiles(chooser);
      dlg.Set_Language(language);
      dlg.Set_ListText("9,kept");
      dlg.OnInit();
      const std::string path = WriteList(file.name, file.bytes);
      chooser.AnswerPath(path);
      dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
      const std::string where = std::string(file.name) + " language " + std::to_string(language);
      if (file.refusal == nullptr) {
        EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, file.text) << where;
        EXPECT_TRUE(prompt.asked().empty()) << where;
      } else {
        EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "9,kept") << where;
        ASSERT_EQ(prompt.asked().size(), 1u) << where;
        const std::string told = prompt.asked()[0].text;
        // The refusal's own words, up to the file it names, in the dialog's language.
        const std::string literal = Text_SelectLanguage(file.refusal, language);
        EXPECT_EQ(told.substr(0, literal.find("%1")), literal.substr(0, literal.find("%1"))) << told;
        EXPECT_NE(told.find(path), std::string::npos) << told;
        if (file.refusal != kText_NotATextFile) {
          EXPECT_NE(told.find(language == Lang_Chinese ? "另存为UTF-8" : "as UTF-8"), std::string::npos) << told;
        }
        EXPECT_FALSE(dlg.Control(CDlgSignupList_Import::kIdEncoding).visible) << where;
      }
      std::filesystem::remove(path);
    }
  }
  LegacyCodePage_SetChinese(-1);
}

namespace {

// Picks the encoding in the line's choice as the director does, and runs the command.
void Pick(CDlgSignupList_Import& dlg, const std::string& encoding) {
  const std::vector<std::string>& names = TextEncoding_Names();
  const int data = static_cast<int>(std::find(names.begin(), names.end(), encoding) - names.begin());
  ComboModel& combo = dlg.Control(CDlgSignupList_Import::kIdEncoding).combo;
  combo.selected = combo.FindData(data);
  ASSERT_GE(combo.selected, 0) << encoding;
  dlg.OnCommand(CDlgSignupList_Import::kIdEncoding);
}

std::string Selected(const CDlgSignupList_Import& dlg) {
  const ComboModel& combo = dlg.Control(CDlgSignupList_Import::kIdEncoding).combo;
  return combo.selected < 0 ? "" : combo.items[static_cast<size_t>(combo.selected)].text;
}

}  // namespace

// A Hungarian list in Windows-1250, which Windows-1252 reads too ("Szûcs"): loaded in the
// program's own reading, the line saying it is not sure, naming the other reading by a name it
// reads otherwise; picking Windows-1250 reads the file again into the box at once; an encoding
// that does not read the file leaves the box and the choice as they were and says why. A GBK
// list is read for sure, and said so. In both languages.
TEST(SignupListImportEncodings, TheLineBesideTheBoxSaysHowTheFileWasReadAndAPickReadsItAgain) {
  const std::string hungarian = "1,Szűcs;Nagy László,Tóth Éva\r\n";
  const std::string path = WriteList("hungarian", Encoded("WINDOWS-1250", hungarian));
  const std::string gbk_path = WriteList("gbk", Encoded("GBK", "1,北京队;张伟,王芳\r\n"));
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    ScriptedPrompt prompt;
    ScriptedFileChooser chooser;
    CDlgSignupList_Import dlg;
    dlg.SetPrompt(prompt);
    dlg.SetFiles(chooser);
    dlg.Set_Language(language);
    dlg.OnInit();
    EXPECT_FALSE(dlg.Control(CDlgSignupList_Import::kIdEncodingNote).visible);
    chooser.AnswerPath(path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    const std::string& box = dlg.Control(CDlgSignupList_Import::kIdText).text;
    const std::string& note = dlg.Control(CDlgSignupList_Import::kIdEncodingNote).text;
    EXPECT_EQ(box, "1,Szûcs;Nagy László,Tóth Éva\r\n") << language;
    EXPECT_TRUE(dlg.Control(CDlgSignupList_Import::kIdEncoding).visible);
    if (language == Lang_English) {
      EXPECT_EQ(note.substr(0, 53), "Not sure of the encoding: read as Windows-1252; it ma") << note;
      EXPECT_NE(note.find("Windows-1250"), std::string::npos) << note;
      EXPECT_NE(note.find("(“Szûcs” would read “Szűcs”)"), std::string::npos) << note;
      EXPECT_EQ(Selected(dlg), "Windows-1252 (likely)");
    } else {
      EXPECT_EQ(note.find("不能确定编码: 按Windows-1252读入"), 0u) << note;
      EXPECT_NE(note.find("“Szûcs”会读作“Szűcs”"), std::string::npos) << note;
      EXPECT_EQ(Selected(dlg), "Windows-1252 (可能)");
    }
    Pick(dlg, "Windows-1250");
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, hungarian) << language;
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdEncodingNote).text,
              language == Lang_English ? "The file was read as Windows-1250, as you picked." : "文件按你选的Windows-1250读入.");
    EXPECT_TRUE(prompt.asked().empty());
    // UTF-8 reads no byte of the Windows code pages: told, nothing changed.
    Pick(dlg, "UTF-8");
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, hungarian) << language;
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_NE(prompt.asked()[0].text.find(language == Lang_English ? "does not read as UTF-8" : "不能按UTF-8读取"),
              std::string::npos)
        << prompt.asked()[0].text;
    EXPECT_NE(Selected(dlg).find("Windows-1250"), std::string::npos) << Selected(dlg);
    // A GBK list is read for sure.
    chooser.AnswerPath(gbk_path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "1,北京队;张伟,王芳\r\n");
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdEncodingNote).text,
              language == Lang_English ? "The file was read as GBK." : "文件按GBK读入.");
    EXPECT_EQ(Selected(dlg), "GBK");
  }
  LegacyCodePage_SetChinese(-1);
  std::filesystem::remove(path);
  std::filesystem::remove(gbk_path);
}
