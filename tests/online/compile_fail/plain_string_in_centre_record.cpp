// Must not build: a std::string put in the line-up record without the named step that says it
// reads the same to every reader.
#include <string>

#include "model/upload_records.h"

void Row(Online_LineUp_TableList::LineUp_Table_one& row, const std::string& typed) {
  row.Set_HomeName(typed);
}
