// The section menu's results export: the empty-section box, the save dialog's request, the
// write and its failure, and the question asked of the window's file chooser.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "core/file_filter.h"
#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "online/ui/results_export_command.h"
#include "platform/prompt.h"
#include "test_root.h"
#include "tests/scoring/score_match.h"

namespace {

constexpr int kChinese = 0;
constexpr char k3NT = Call_FirstBid + 2 * 5 + Suit_NoTrump;

// Answers with a fixed path and checks that the match mutex is free while asked.
class FixedChooser : public SaveFileChooser {
 public:
  FixedChooser(std::optional<std::string> path, OwnerMutex& mutex) : path_(std::move(path)), mutex_(mutex) {}
  std::optional<std::string> AskSavePath(const SaveFileRequest& request) override {
    ++asked;
    last = request;
    mutex_free = mutex_.try_lock();
    if (mutex_free) mutex_.unlock();
    return path_;
  }
  int asked = 0;
  bool mutex_free = false;
  SaveFileRequest last;

 private:
  std::optional<std::string> path_;
  OwnerMutex& mutex_;
};

struct Played {
  ScoreMatch m{MatchType_Mitchell, ScoringMethod_MatchPoints};
  OwnerMutex& mutex = m.root.Mutex();
  Played() {
    TableOne_kk* t = m.Session(1, 0)->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "5", MatchType_Mitchell);
    const MatchLock held(m.root);
    EXPECT_TRUE(t->FindHistory_byBoard(5, Room_Open)->Set_Result(held, k3NT, 0, Seat_South, 0));
  }
};

TEST(ResultsExport, NoDataShowsBoxAndWritesNothing) {
  const std::pair<int, const char*> cases[] = {{kChinese, "没有数据。"}, {Lang_English, "There are no results to export."}};
  for (const auto& [language, told] : cases) {
    ScoreMatch m(MatchType_Mitchell, ScoringMethod_MatchPoints);
    OwnerMutex& mutex = m.root.Mutex();
    ScriptedPrompt prompt;
    FixedChooser chooser(TestFolder("nodata") + "out.txt", mutex);
    EXPECT_FALSE(Group_ExportResultsCommand(m.root, *m.group, chooser, Prompt_Hooks(prompt), language));
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, told);
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_TRUE(File_ReadText(TestFolder("nodata") + "out.txt").empty());
  }
}

TEST(ResultsExport, WritesTheTextWithTheMutexReleased) {
  Played p;
  ScriptedPrompt prompt;
  const std::string path = TestFolder("written") + "out.txt";
  WriteRaw(path, "old");
  FixedChooser chooser(path, p.mutex);
  EXPECT_EQ(Group_ExportResultsCommand(p.m.root, *p.m.group, chooser, Prompt_Hooks(prompt), kChinese), path);
  EXPECT_EQ(File_ReadText(path), "5:\tS3NT=");
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_TRUE(chooser.mutex_free);
  EXPECT_EQ(chooser.last.default_extension, "txt");
  EXPECT_EQ(chooser.last.default_name, "*.txt");
  EXPECT_EQ(chooser.last.filter, "文本文件|*.txt||");
  EXPECT_TRUE(chooser.last.confirm_overwrite);
  // The English program names the filter in English (it showed the Chinese name).
  EXPECT_EQ(Group_ExportResultsCommand(p.m.root, *p.m.group, chooser, Prompt_Hooks(prompt), Lang_English), path);
  EXPECT_EQ(chooser.last.filter, "Text file|*.txt||");
}

TEST(ResultsExport, CancelWritesNothing) {
  Played p;
  ScriptedPrompt prompt;
  FixedChooser chooser(std::nullopt, p.mutex);
  EXPECT_FALSE(Group_ExportResultsCommand(p.m.root, *p.m.group, chooser, Prompt_Hooks(prompt), kChinese));
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_TRUE(prompt.asked().empty());
}

// A failed write is reported with the writer's text, not passed over.
TEST(ResultsExport, FailedWriteIsReported) {
  Played p;
  ScriptedPrompt prompt;
  FixedChooser chooser(TestFolder("failed") + "missing/folder/out.txt", p.mutex);
  EXPECT_FALSE(Group_ExportResultsCommand(p.m.root, *p.m.group, chooser, Prompt_Hooks(prompt), kChinese));
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text, Text_SelectLanguage(kFileReadOnlyText, kChinese));
}

// The window hands its own file chooser: the save question reaches it with the text filter in
// the program's language, "*.txt" as a pattern and the overwrite question kept.
TEST(ResultsExport, TheWindowsChooserIsAsked) {
  const std::pair<int, const char*> cases[] = {{kChinese, "文本文件|*.txt||"}, {Lang_English, "Text file|*.txt||"}};
  for (const auto& [language, filter] : cases) {
    Played p;
    ScriptedPrompt prompt;
    ScriptedFileChooser files;
    const std::string path = TestFolder("chooser") + "out.txt";
    files.AnswerPath(path);
    FileChooser_SaveQuestion chooser(files);
    EXPECT_EQ(Group_ExportResultsCommand(p.m.root, *p.m.group, chooser, Prompt_Hooks(prompt), language), path);
    EXPECT_EQ(files.last_filter, filter);
    EXPECT_EQ(files.last_initial_name, "*.txt");
    EXPECT_TRUE(files.last_ask_overwrite);
    EXPECT_EQ(File_ReadText(path), "5:\tS3NT=");
  }
}

}  // namespace
