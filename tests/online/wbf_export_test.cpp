// The WBF exports: which entries are offered, the text each builds, and the export dialog
// saving the (edited) text as UTF-16 with its mark while Enter never closes it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "platform/file_chooser.h"
#include "online/wbf_export.h"
#include "platform/prompt.h"
#include "tests/scoring/score_match.h"

namespace {

TEST(WbfExport, MatchScheduleAndTableDirectionsAreGreyedForType59Only) {
  for (int command : {2091, 2092, 2093, 2096, 2097, 98, 99}) {
    EXPECT_NE(std::string(WbfExport_Label(command)), "") << command;
    EXPECT_TRUE(WbfExport_Enabled(command, MatchType_TeamSwiss)) << command;
    EXPECT_EQ(WbfExport_Enabled(command, MatchType_TeamAmericanWhist), command != 98 && command != 99) << command;
  }
}

TEST(WbfExport, EachCommandGivesItsRecordAsOneLine) {
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  const MatchLock held(m.root);  // as the export command builds its text
  for (int e = 1; e <= 4; ++e) m.Entry(held, e)->Set_Name(held, "T" + std::to_string(e));
  SessionOne_kk* s = m.Session(held, 1, 0);
  TimeValue start = 0, end = 0;
  Time_FromFields(start, 2026, 1, 31, 18, 5, 0);
  Time_FromFields(end, 2026, 1, 31, 20, 0, 0);
  s->Set_StartTime(held, start);
  s->Set_EndTime(held, end);
  s->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
  s->AddTable(held, 2, 3, 4, 0, 0, "1~2", MatchType_TeamSwiss);
  struct Case {
    int command;
    const char* starts;
  };
  const Case cases[] = {{2091, "[{"}, {2092, "[{"}, {2093, "["}, {2096, "["}, {2097, "{"}, {98, "{"}, {99, "{"}};
  for (const Case& c : cases) {
    const std::string text = WbfExport_Text(held, m.root, 1, RSnum_kk(1, 0), c.command, 1);
    ASSERT_FALSE(text.empty()) << c.command;
    EXPECT_TRUE(text.starts_with(c.starts)) << c.command << " " << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1) << c.command;
  }
  EXPECT_NE(WbfExport_Text(held, m.root, 1, RSnum_kk(1, 0), 99, 1).find(" (2026-01-31 18:05-20:00)"),
            std::string::npos);
  EXPECT_EQ(WbfExport_Text(held, m.root, 9, RSnum_kk(1, 0), 2091, 1), "");
  EXPECT_EQ(WbfExport_Text(held, m.root, 1, RSnum_kk(1, 0), 2094, 1), "");
}

TEST(ExportDialog, SavesTheEditedTextAsMarkedUtf16AndEnterStaysOpen) {
  const auto path = std::filesystem::temp_directory_path() / ("wbf_" + std::to_string(::getpid()) + ".txt");
  ScriptedFileChooser chooser;
  ScriptedPrompt prompt;
  CDlgExportCCBA d;
  d.SetPrompt(prompt);
  d.SetFiles(chooser);
  d.Set_Text("[1]\n");
  d.OnInit();
  EXPECT_FALSE(d.Control(CDlgExportCCBA::kIdCopy).visible);
  EXPECT_EQ(d.Control(CDlgExportCCBA::kIdText).text, "[\n  1\n]\n");
  // A record is laid out one member a line under a line that says what it is, never one run of
  // raw JSON; the load button, which loads nothing, is not shown.
  CDlgExportCCBA record;
  record.Set_Language(1);
  record.Set_Text("{\"1\":\"Open\",\"2\":[3,4]}\n");
  record.OnInit();
  EXPECT_EQ(record.Control(CDlgExportCCBA::kIdText).text.rfind("{\n  \"1\" : \"Open\",\n", 0), 0u)
      << record.Control(CDlgExportCCBA::kIdText).text;
  EXPECT_NE(record.Control(CDlgExportCCBA::kIdNote).text.find("JSON"), std::string::npos);
  EXPECT_FALSE(record.Control(CDlgExportCCBA::kIdLoad).visible);
  EXPECT_NE(d.OnOk(), 0);
  d.Control(CDlgExportCCBA::kIdText).text = "表";
  chooser.AnswerPath(path.string());
  d.OnCommand(CDlgExportCCBA::kIdSave);
  EXPECT_EQ(chooser.last_initial_name, "*.txt");
  EXPECT_EQ(chooser.last_filter, "报名文本文件|*.txt||");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\xFF\xFE\x68\x88", 4));
  d.OnCommand(CDlgExportCCBA::kIdLoad);  // no action
  EXPECT_TRUE(prompt.asked().empty());
  // In English the file dialog's filter is English too (it was Chinese in both).
  d.Set_Language(Lang_English);
  chooser.AnswerPath(std::nullopt);
  d.OnCommand(CDlgExportCCBA::kIdSave);
  EXPECT_EQ(chooser.last_filter, "Entry list text file|*.txt||");
  std::filesystem::remove(path);
}

}  // namespace
