#include <gtest/gtest.h>

#include "platform/prompt.h"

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
    EXPECT_EQ(Prompt_Current().AskText("d", ""), "12");
    EXPECT_EQ(Prompt_Current().AskText("e", ""), std::nullopt);
    ASSERT_EQ(script.asked().size(), 5u);
    EXPECT_EQ(script.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
    EXPECT_EQ(script.asked()[1].kind, ScriptedPrompt::Asked::YesNo);
    EXPECT_EQ(script.asked()[2].text, "c");
  }
  EXPECT_EQ(&Prompt_Current(), &outer);
}
