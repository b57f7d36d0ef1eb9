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

// The import dialog opened in `language` as the director opens it, its prompt and file
// chooser scripted; `list_text`, when given, is in the box before it opens.
struct OpenedImport {
  explicit OpenedImport(int language, const char* list_text = nullptr) {
    dlg.SetPrompt(prompt);
    dlg.SetFiles(chooser);
    dlg.Set_Language(language);
    if (list_text != nullptr) dlg.Set_ListText(list_text);
    dlg.OnInit();
  }
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  CDlgSignupList_Import dlg;
};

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
      {"pasted", Encoded("GBK", "1,北京队;张伟\r\n") + "2,Lyon;Zoé Fabre\r\n", "1,北京队;张伟\r\n2,Lyon;Zoé Fabre\r\n", nullptr},
      {"polish", Encoded("WINDOWS-1250", "1,Łucja;Paweł Dąbek\r\n"), "1,Łucja;Paweł Dąbek\r\n", nullptr},
      {"vietnamese", Encoded("WINDOWS-1258", "1,Đỗ Minh Anh;Hồ Lan\r\n"), "1,Đỗ Minh Anh;Hồ Lan\r\n", nullptr},
      {"picture", std::string("\x89PNG\r\n\x1A\n\x01\x02", 10), "", kText_NotATextFile},
  };
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    for (const auto& file : files) {
      OpenedImport opened(language, "9,kept");
      auto& [prompt, chooser, dlg] = opened;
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
  ComboModel& combo = dlg.Control(CDlgSignupList_Import::kIdEncoding).combo;
  combo.selected = -1;
  for (int i = 0; i < combo.Count(); ++i)
    if (combo.items[static_cast<size_t>(i)].text.starts_with(encoding + " ") || combo.items[static_cast<size_t>(i)].text == encoding)
      combo.selected = i;
  ASSERT_GE(combo.selected, 0) << encoding;
  dlg.OnCommand(CDlgSignupList_Import::kIdEncoding);
}

std::string Selected(const CDlgSignupList_Import& dlg) {
  const ComboModel& combo = dlg.Control(CDlgSignupList_Import::kIdEncoding).combo;
  return combo.selected < 0 ? "" : combo.items[static_cast<size_t>(combo.selected)].text;
}

}  // namespace

// A Hungarian list in Windows-1250, which Windows-1252 reads too ("Szûcs"): loaded in the
// English program's own code page, the line naming it plainly with a name Windows-1250 (first
// in the choice after it) reads otherwise; in the Chinese program Windows-1252 reads it more
// clearly than GBK, and the line says so. Picking Windows-1250 reads the file again into the
// box at once; an encoding that does not read the file says so in the line, the box kept, the
// choice left where it was put; the next file without a mark is read in the code page picked
// last unless another reads it clearly better. UTF-8 is told for sure. In both languages.
TEST(SignupListImportEncodings, TheLineBesideTheBoxSaysHowTheFileWasReadAndAPickReadsItAgain) {
  const std::string hungarian = "1,Szűcs;Nagy László,Tóth Éva\r\n";
  const std::string path = WriteList("hungarian", Encoded("WINDOWS-1250", hungarian));
  const std::string vietnamese_path = WriteList("vietnamese", Encoded("WINDOWS-1258", "1,Đỗ Minh Anh;Hồ Lan\r\n"));
  const std::string utf8_path = WriteList("utf8", "1,北京队;张伟,王芳\r\n");
  for (const int language : {Lang_Chinese, Lang_English}) {
    const bool english = language == Lang_English;
    LegacyCodePage_SetChinese(english ? 0 : 1);
    OpenedImport opened(language);
    auto& [prompt, chooser, dlg] = opened;
    EXPECT_FALSE(dlg.Control(CDlgSignupList_Import::kIdEncodingNote).visible);
    chooser.AnswerPath(path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    const std::string& box = dlg.Control(CDlgSignupList_Import::kIdText).text;
    const std::string& note = dlg.Control(CDlgSignupList_Import::kIdEncodingNote).text;
    EXPECT_EQ(box, "1,Szûcs;Nagy László,Tóth Éva\r\n") << language;
    EXPECT_TRUE(dlg.Control(CDlgSignupList_Import::kIdEncoding).visible);
    EXPECT_EQ(note, english ? "Read as Windows-1252, the usual encoding for files without a mark here. Names wrong? Pick "
                              "another (in Windows-1250 “Szûcs” reads “Szűcs”):"
                            : "按Windows-1252读入, 它读这个文件比GBK清楚. 名字不对请换编码(按Windows-1250, “Szûcs”读作“Szűcs”):");
    const ComboModel& combo = dlg.Control(CDlgSignupList_Import::kIdEncoding).combo;
    EXPECT_EQ(combo.selected, 0);
    EXPECT_EQ(combo.items[1].text, english ? "Windows-1250 (reads as names)" : "Windows-1250 (读出来是名字)");
    EXPECT_EQ(combo.Count(), static_cast<int>(TextEncoding_Names().size()));
    Pick(dlg, "Windows-1250");
    EXPECT_EQ(box, hungarian) << language;
    EXPECT_EQ(note, english ? "The file was read as Windows-1250, as you picked." : "文件按你选的Windows-1250读入.");
    // UTF-8 reads no byte of the Windows code pages: said in the line, the box kept.
    Pick(dlg, "UTF-8");
    EXPECT_EQ(box, hungarian) << language;
    EXPECT_EQ(note, english ? "The file does not read as UTF-8: it holds bytes that are no character of UTF-8. The box "
                              "keeps it as read in Windows-1250."
                            : "文件不能按UTF-8读取: 它含有UTF-8里没有的字节. 框里仍是按Windows-1250读入的文字.");
    EXPECT_EQ(Selected(dlg), "UTF-8");
    EXPECT_TRUE(prompt.asked().empty());
    // The next file: Windows-1258 reads it more clearly than the code page picked last.
    chooser.AnswerPath(vietnamese_path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(box, "1,Đỗ Minh Anh;Hồ Lan\r\n");
    EXPECT_NE(note.find(english ? "Read as Windows-1258, which reads this file more clearly than Windows-1250."
                                : "按Windows-1258读入, 它读这个文件比Windows-1250清楚."),
              std::string::npos)
        << note;
    chooser.AnswerPath(path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(box, hungarian) << language;
    EXPECT_NE(note.find(english ? "Read as Windows-1250, the encoding you picked last." : "按Windows-1250读入, 这是你上次选的编码."),
              std::string::npos)
        << note;
    // UTF-8 is told for sure.
    chooser.AnswerPath(utf8_path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(box, "1,北京队;张伟,王芳\r\n");
    EXPECT_EQ(note, english ? "The file was read as UTF-8." : "文件按UTF-8读入.");
    EXPECT_EQ(Selected(dlg), "UTF-8");
  }
  LegacyCodePage_SetChinese(-1);
  for (const std::string& p : {path, vietnamese_path, utf8_path}) std::filesystem::remove(p);
}

// A UTF-8 file with a mark whose last member was typed in another program (Windows-1252): read
// as UTF-8, the line naming the line that is not and how it was read, and a pick reads that line
// again.
TEST(SignupListImportEncodings, AUtf8FileWithALineThatIsNotNamesTheLine) {
  const std::string path = WriteList("mixed", "\xEF\xBB\xBF" "1,Lyon;Zoé Fabre\r\n" + Encoded("WINDOWS-1252", "2,Nîmes;Hélène Roux\r\n"));
  for (const int language : {Lang_Chinese, Lang_English}) {
    LegacyCodePage_SetChinese(language == Lang_Chinese ? 1 : 0);
    OpenedImport opened(language);
    auto& [prompt, chooser, dlg] = opened;
    chooser.AnswerPath(path);
    dlg.OnCommand(CDlgSignupList_Import::kIdLoad);
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "1,Lyon;Zoé Fabre\r\n2,Nîmes;Hélène Roux\r\n");
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdEncodingNote).text,
              language == Lang_English
                  ? "Read as UTF-8, but the lines that are not UTF-8 (2) as Windows-1252. Names wrong there? Pick another "
                    "(in Windows-1250 “Hélène” reads “Hélčne”):"
                  : "按UTF-8读入, 不是UTF-8的行(第2行)按Windows-1252读入. 这些行的名字不对请换编码(按Windows-1250, “Hélène”读作“Hélčne”):");
    Pick(dlg, "Windows-1250");
    EXPECT_EQ(dlg.Control(CDlgSignupList_Import::kIdText).text, "1,Lyon;Zoé Fabre\r\n2,Nîmes;Hélčne Roux\r\n");
    EXPECT_TRUE(prompt.asked().empty());
  }
  LegacyCodePage_SetChinese(-1);
  std::filesystem::remove(path);
}
