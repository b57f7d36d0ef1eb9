/*
 * Serves the big-screen colours from a JSON table that is loaded on first use. ScreenColor loads
 * the file into the table if needed, then reads or changes one entry; both a change and a whole
 * scheme end in Write, which stores the full table again.
 */
#include "screens/screen_colors.h"

#include "core/data_folder.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"

namespace {

struct SchemeColour {
  int id;
  ColorRef tv;
  ColorRef projector;
};

constexpr SchemeColour kSchemes[] = {
    {ScreenColor_Background, 0x800000, 0xFFFFFF}, {ScreenColor_Title, 0x00FFFF, 0xCC5821},
    {ScreenColor_Grid, 0xD4D4D4, 0},              {ScreenColor_GridHome, 0x00FFFF, 0x0000D8},
    {ScreenColor_GridAway, 0xFFFFFF, 0xC00000},
};

}  // namespace

std::string BigScreenColor_Path() { return DataFolder_Path() + kScreenColor_FileName; }

ColorRef ScreenColor_Table::ScreenColor(int id, bool set, ColorRef value) {
  if (!filled_) {
    const std::string text = File_ReadText(BigScreenColor_Path());
    if (text.empty()) {
      ApplyScreenColorScheme(false);
    } else {
      // Parsing goes into a local, so a failed parse leaves the table as it was.
      Json::Value read;
      if (Json_FromText(text, read) && read.isObject()) {
        table_ = std::move(read);
        filled_ = true;
      }
    }
  }
  // Loading comes before storing, so Write puts the other loaded colours back with the changed
  // one.
  if (set) {
    Json_SetInt_byInt(table_, id, static_cast<int>(value));
    Write();
    return 0;
  }
  return static_cast<ColorRef>(Json_GetInt_byInt(table_, id));
}

void ScreenColor_Table::ApplyScreenColorScheme(bool tv) {
  // Ids outside the scheme keep their entries.
  for (const SchemeColour& c : kSchemes) Json_SetInt_byInt(table_, c.id, static_cast<int>(tv ? c.tv : c.projector));
  filled_ = true;
  Write();
}

void ScreenColor_Table::Write() const {
  // A failed write is not reported: the colours in use stay as they are.
  (void)File_WriteText(BigScreenColor_Path(), Json_ToText(table_), Lang_English);
}
