#pragma once
// The section menu's export of the board results as a communication-event text file: build
// the text under the match mutex, then with the mutex released ask for a file and write it
// through the safe writer, reporting a failed write.
#include <mutex>
#include <optional>
#include <string>
#include "core/owner_mutex.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"

class FieldList_kk;
class GroupOne_kk;

inline constexpr const char* kText_NoData = "没有数据。||There are no results to export.||<其它>";

// Told once the file is written, when boards held a played result and an adjustment: %1 the
// boards, one a line.
inline constexpr const char* kText_ResultsAdjustmentsLeft =
    "文件已保存. 这种格式每桌每副牌只能写一个打出的成绩或一个调整分, 以下牌写入了打出的成绩, 没有写入调整分 "
    "(成绩表里这些牌已加上调整分):\n%1||The file is saved. This format holds either a played result or an adjusted "
    "score for a board at a table, so these boards are written with their played result and without their "
    "adjustment (the score table adds it):\n%1||<其它>";

inline constexpr const char* kText_FilterText = "文本文件||Text file||<其它>";

// What the save dialog is asked with.
struct SaveFileRequest {
  std::string default_extension = "txt";
  std::string default_name = "*.txt";
  std::string filter;  // FileFilter_Make's form
  bool confirm_overwrite = true;
};

// Asks for the file to write; nullopt on Cancel. Tests script it.
class SaveFileChooser {
 public:
  virtual ~SaveFileChooser() = default;
  virtual std::optional<std::string> AskSavePath(const SaveFileRequest& request) = 0;
};

// The save question asked of the file chooser the window hands down, as its other file
// questions are.
class FileChooser_SaveQuestion : public SaveFileChooser {
 public:
  explicit FileChooser_SaveQuestion(FileChooser& files) : files_(files) {}
  std::optional<std::string> AskSavePath(const SaveFileRequest& request) override {
    return files_.SavePath(request.filter, request.default_extension, request.default_name,
                           request.confirm_overwrite);
  }

 private:
  FileChooser& files_;
};

// Runs the command for a section of the match. The text is built under the match mutex; the box,
// the dialog and the write run with it released. Returns the written path, or nullopt when
// nothing was written. Boards whose adjustment the text could not carry beside their played
// result are named once the file is written.
std::optional<std::string> Group_ExportResultsCommand(const FieldList_kk& match, const GroupOne_kk& group,
                                                      SaveFileChooser& chooser, const Prompt_Hooks& prompt,
                                                      int language);
