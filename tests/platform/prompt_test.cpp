#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "tests/support/as_typed.h"

TEST(Prompt, ScriptedAnswersInOrderThenDefaults) {
  Prompt& outer = Prompt_Current();
  {
    ScriptedPrompt script;
    EXPECT_EQ(&Prompt_Current(), &script);
    script.Answer(true);
    script.AnswerText("12");
    EXPECT_TRUE(Prompt_Current().AskOkCancel("a"));
    EXPECT_FALSE(Prompt_Current().AskYesNo("b"));  // script exhausted: No
    Prompt_Current().ShowMessage("c");
    EXPECT_EQ(AsTyped_Ask(Prompt_Asker(Prompt_Current()), "d", ""), "12");
    EXPECT_EQ(AsTyped_Ask(Prompt_Asker(Prompt_Current()), "e", ""), std::nullopt);
    ASSERT_EQ(script.asked().size(), 5u);
    EXPECT_EQ(script.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
    EXPECT_EQ(script.asked()[1].kind, ScriptedPrompt::Asked::YesNo);
    EXPECT_EQ(script.asked()[2].text, "c");
  }
  EXPECT_EQ(&Prompt_Current(), &outer);
}

// Whoever holds a prompt gets its one-line answer only read: the caption and its note joined as
// the prompt shows them, a refusal shown as the prompt's message quoting what was typed.
TEST(Prompt, AskerJoinsTheNoteAndShowsTheRefusal) {
  ScriptedPrompt script;
  script.AnswerText("１２");
  script.AnswerText("1x");
  EXPECT_EQ(AnswerOf(TypedValue_Ask(Prompt_Asker(script, "\r\n"), TypedRead_Int(), "Rows", "1~9", "8", 1)), 12);
  EXPECT_EQ(AnswerOf(TypedValue_Ask(Prompt_Asker(script), TypedRead_Int(), "Rows", "1~9", "8", 1)), std::nullopt);
  ASSERT_EQ(script.asked().size(), 3u);
  EXPECT_EQ(script.asked()[0].text, "Rows\r\n1~9");
  EXPECT_EQ(script.asked()[1].text, "Rows\n1~9");
  EXPECT_EQ(script.asked()[2].kind, ScriptedPrompt::Asked::Message);
  EXPECT_EQ(script.asked()[2].text, Typed_Refusal(TypedKind::Number, "Rows", "1x", 1));
}

namespace {

std::vector<std::string> reported;
// The English half: the Chinese one is held by the notice tests of the program's handler.
void Record(const BilingualText& message) { reported.push_back(Text_SelectLanguage(message, Lang_English)); }

std::string Refused(const std::string& call) {
  return "refused: " + call + " was asked for while this thread holds the match mutex";
}

// The script's own text question, which the program reaches only through Prompt_Asker.
class OpenScript : public ScriptedPrompt {
 public:
  using ScriptedPrompt::AskText;
};

// Swaps the tests' failing handler for one that records, for the length of a test.
struct RecordingViolations {
  OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler(&Record);
  RecordingViolations() { reported.clear(); }
  ~RecordingViolations() { OwnerMutex_SetViolationHandler(previous); }
};

}  // namespace

TEST(OwnerMutex, KnowsWhichThreadHoldsIt) {
  OwnerMutex a;
  OwnerMutex b;
  EXPECT_FALSE(a.HeldByThisThread());
  EXPECT_FALSE(OwnerMutex_HeldByThisThread());
  {
    std::lock_guard lock_a(a);
    EXPECT_TRUE(a.HeldByThisThread());
    EXPECT_FALSE(b.HeldByThisThread());
    EXPECT_TRUE(OwnerMutex_HeldByThisThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = a.HeldByThisThread() || OwnerMutex_HeldByThisThread() || a.try_lock(); }).join();
    EXPECT_FALSE(elsewhere);
    ASSERT_TRUE(b.try_lock());
    b.unlock();
    EXPECT_TRUE(OwnerMutex_HeldByThisThread());  // a still held
  }
  EXPECT_FALSE(a.HeldByThisThread());
  EXPECT_FALSE(OwnerMutex_HeldByThisThread());
}

// Every question asked with the match mutex held is refused with its Cancel answer and reported
// by name and text; the scripted answer stays for the next question; with the mutex free the
// same questions are asked as usual.
TEST(OwnerMutex, PromptsRefuseWhileTheCallingThreadHoldsTheMatch) {
  RecordingViolations violations;
  OwnerMutex match_mutex;
  OpenScript script;
  script.Answer(true);
  script.AnswerText("A");
  {
    std::lock_guard lock(match_mutex);
    EXPECT_FALSE(Prompt_Current().AskOkCancel("删除?"));
    EXPECT_FALSE(Prompt_Current().AskYesNo("yes?"));
    Prompt_Current().ShowMessage("组号已经存在!");
    EXPECT_EQ(script.AskText("name", "B"), std::nullopt);
    EXPECT_FALSE(OwnerMutex_MayOpen(typeid(ScriptedPrompt)));
  }
  EXPECT_EQ(reported, (std::vector<std::string>{Refused("AskOkCancel(\"删除?\")"), Refused("AskYesNo(\"yes?\")"),
                                                Refused("ShowMessage(\"组号已经存在!\")"), Refused("AskText(\"name\")"),
                                                Refused("dialog ScriptedPrompt")}));
  EXPECT_EQ(script.asked().size(), 4u);  // recorded all the same
  EXPECT_TRUE(Prompt_Current().AskOkCancel("删除?"));
  EXPECT_EQ(AsTyped_Ask(Prompt_Asker(Prompt_Current()), "name", "B"), "A");
  EXPECT_TRUE(OwnerMutex_MayOpen(typeid(ScriptedPrompt)));
  EXPECT_EQ(reported.size(), 5u);

  // The default prompt of the program, before any is installed, refuses the same way.
  Prompt* installed = Prompt_Install(nullptr);
  {
    std::lock_guard lock(match_mutex);
    Prompt_Current().ShowMessage("held");
  }
  Prompt_Install(installed);
  ASSERT_EQ(reported.size(), 6u);
  EXPECT_EQ(reported.back(), Refused("ShowMessage(\"held\")"));
}
