// The import dialog's Load, as the director uses it, with club lists written in the encodings
// the reader once took for others: each fills the box as written, or leaves the box as it was
// and says why and what to do, in the dialog's language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_bilingual.h"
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
      {"polish", Encoded("WINDOWS-1250", "1,Łucja;Paweł Dąbek\r\n"), "", kText_EncodingUnknown},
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
        EXPECT_NE(told.find(language == Lang_Chinese ? "另存为UTF-8" : "as UTF-8"), std::string::npos) << told;
      }
      std::filesystem::remove(path);
    }
  }
  LegacyCodePage_SetChinese(-1);
}
