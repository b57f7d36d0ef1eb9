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
  EXPECT_EQ(TypedValue_Ask(Prompt_Asker(script, "\r\n"), TypedRead_Int(), "Rows", "1~9", "8", 1, TypedKeeps::OldValue), 12);
  EXPECT_EQ(TypedValue_Ask(Prompt_Asker(script), TypedRead_Int(), "Rows", "1~9", "8", 1, TypedKeeps::OldValue), std::nullopt);
  // "1x" refused: asked again with it, the exhausted script cancelling.
  ASSERT_EQ(script.asked().size(), 4u);
  EXPECT_EQ(script.asked()[3].kind, ScriptedPrompt::Asked::Text);
  EXPECT_EQ(script.asked()[0].text, "Rows\r\n1~9\nTakes a whole number from -2147483647 to 2147483647");
  EXPECT_EQ(script.asked()[1].text, "Rows\n1~9\nTakes a whole number from -2147483647 to 2147483647");
  EXPECT_EQ(script.asked()[2].kind, ScriptedPrompt::Asked::Message);
  EXPECT_EQ(script.asked()[2].text, Typed_Refusal(TypedKind::Number, "Rows", "1x", 1, "", TypedKeeps::OldValue));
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

// The colour and font choosers are the prompt's: scripted answers in order, then Cancel; each
// recorded with what it was opened on; under the match mutex refused and reported by name, the
// scripted answer kept for the next asking.
TEST(Prompt, ChoosersAnswerFromTheScriptAndRefuseWhileTheMatchIsHeld) {
  RecordingViolations violations;
  ScriptedPrompt script;
  Prompt& prompt = script;
  script.AnswerColour(Color_Rgb(1, 2, 3));
  script.AnswerFont(Prompt_Font{"楷体", true});
  OwnerMutex match_mutex;
  {
    std::lock_guard lock(match_mutex);
    EXPECT_EQ(prompt.ChooseColour(Color_Rgb(0x12, 0x34, 0x56)), std::nullopt);
    EXPECT_EQ(prompt.ChooseFont(Prompt_Font{"黑体", true}), std::nullopt);
  }
  EXPECT_EQ(reported, (std::vector<std::string>{Refused("ChooseColour(\"#123456\")"),
                                                Refused("ChooseFont(\"黑体, bold\")")}));
  EXPECT_EQ(prompt.ChooseColour(Color_Rgb(0x12, 0x34, 0x56)), std::optional<ColorRef>(Color_Rgb(1, 2, 3)));
  EXPECT_EQ(prompt.ChooseColour(Color_Rgb(255, 255, 255)), std::nullopt);  // script exhausted: Cancel
  EXPECT_EQ(prompt.ChooseFont(Prompt_Font{"宋体", false}), std::optional<Prompt_Font>(Prompt_Font{"楷体", true}));
  EXPECT_EQ(prompt.ChooseFont(Prompt_Font{"宋体", false}), std::nullopt);
  ASSERT_EQ(script.asked().size(), 6u);
  EXPECT_EQ(script.asked()[2].kind, ScriptedPrompt::Asked::Colour);
  EXPECT_EQ(script.asked()[2].text, "#123456");
  EXPECT_EQ(script.asked()[3].text, "#FFFFFF");
  EXPECT_EQ(script.asked()[4].kind, ScriptedPrompt::Asked::Font);
  EXPECT_EQ(script.asked()[4].text, "宋体");
  EXPECT_EQ(reported.size(), 2u);

  // A window given no prompt refuses, reporting the chooser it was asked for.
  RefusingPrompt missing("%1: %2||%1: %2||<其它>", "Wnd 7");
  EXPECT_EQ(missing.ChooseFont(Prompt_Font{"黑体", false}), std::nullopt);
  EXPECT_EQ(missing.ChooseColour(Color_Rgb(0, 0, 0)), std::nullopt);
  EXPECT_EQ(reported, (std::vector<std::string>{Refused("ChooseColour(\"#123456\")"),
                                                Refused("ChooseFont(\"黑体, bold\")"), "Wnd 7: ChooseFont(\"黑体\")",
                                                "Wnd 7: ChooseColour(\"#000000\")"}));
}
