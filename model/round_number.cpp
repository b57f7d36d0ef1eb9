/*
 * Builds the display name of a round from its custom name or the default text, adding a session
 * part when there is one.
 */
#include "model/round_number.h"

#include "core/text_bilingual.h"
#include "core/text_util.h"


std::string RoundSession_DisplayName(int language, const RSnum_kk& number, const std::string& custom_name) {
  std::string text = custom_name;
  if (text.empty())
    text = Text_Fill(kText_RoundName, language, {Int_ToText(number.Get_Round(), true)});
  // Session 0 adds nothing; session 1 reads "Session 2".
  if (number.Get_Session() >= 1) {
    text += " ";
    text += Text_SelectLanguage(kText_SessionName, language);
    // The custom name's own "%1" takes the session number as well.
    text = Text_FillSelected(text, {Int_ToText(number.Get_Session() + 1, true)});
  }
  return text;
}
