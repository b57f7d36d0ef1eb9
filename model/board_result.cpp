#include "model/board_result.h"

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

bool HistoryOne_newkk::Is_ValidResult() const {
  if (contract_code_ == 'C' || contract_code_ == 'F' || contract_code_ == 'G') return true;
  return declarer_ >= 0 && declarer_ <= 3 && contract_code_ >= 32 && contract_code_ <= 66 && result_ >= -13 &&
         result_ <= 6;
}

void HistoryOne_newkk::JsonIO(Json::Value& record, bool write) {
  if (write) {
    if (pending_record_.isObject())
      record = pending_record_;
    else
      Json_SetString_byInt(record, 1, Int_ToText(board_, true));
    return;
  }
  pending_record_ = record.isObject() ? record : Json::Value();
  board_ = Text_ToInt(Text_GetPart(Json_GetString_byInt(record, 1), 0, "}"));
}
