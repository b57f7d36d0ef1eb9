#pragma once
// File dialogs and the clipboard go through a chooser the caller hands down (the window's, or
// a test's script), so tests can script them.
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "core/file_filter.h"

// The label of entry-list text files in a file dialog's filter.
inline constexpr const char* kText_FilterSignupText = "报名文本文件||Entry list text file||<其它>";
// The filter of the entry-list text files, labelled in `language`.
inline std::string SignupText_Filter(int language) {
  return FileFilter_Make(kText_FilterSignupText, "*.txt", language);
}

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path; nullopt on Cancel. `filter` as FileFilter_Make gives it.
  virtual std::optional<std::string> OpenPath(const std::string& filter, const std::string& extension,
                                              const std::string& initial_name) = 0;
  // `ask_overwrite` false: an existing file is chosen without the "replace?" question, for
  // callers that refuse existing files themselves (one question, never two).
  virtual std::optional<std::string> SavePath(const std::string& filter, const std::string& extension,
                                              const std::string& initial_name, bool ask_overwrite = true) = 0;
  // The clipboard's text (UTF-8), empty when it holds none.
  virtual std::string ClipboardText() = 0;
};

// Where a file dialog starts: `initial_name` as it is when it is a whole path ("/..."), else
// that name in the program root; an empty name or a pattern ("*.pbn") gives the root alone.
// Without it the dialogs would start in the process's current folder (the source checkout
// under scripts/run), and a new match would land outside the program's own folder.
std::string FileChooser_StartPath(const std::string& initial_name);

// Stands where a window or dialog was given no file chooser: each file dialog and clipboard
// read is refused and reported through the rule report (`literal`, a bilingual text, filled
// with `who` and the call), and gets its Cancel answer (an empty clipboard); nothing is shown.
class RefusingFileChooser : public FileChooser {
 public:
  RefusingFileChooser(std::string literal, std::string who) : literal_(std::move(literal)), who_(std::move(who)) {}
  std::optional<std::string> OpenPath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name) override;
  std::optional<std::string> SavePath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name, bool ask_overwrite = true) override;
  std::string ClipboardText() override;

 private:
  void Report(const std::string& call) const;
  std::string literal_;
  std::string who_;
};

// Answers paths from a script in order (an exhausted script cancels) and records the
// initial names proposed.
class ScriptedFileChooser : public FileChooser {
 public:
  ScriptedFileChooser();            // installs itself
  ~ScriptedFileChooser() override;  // puts back the chooser it replaced
  ScriptedFileChooser(const ScriptedFileChooser&) = delete;
  ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

  void AnswerPath(std::optional<std::string> path) { paths_.push_back(std::move(path)); }
  std::optional<std::string> OpenPath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name) override;
  std::optional<std::string> SavePath(const std::string& filter, const std::string& extension,
                                      const std::string& initial_name, bool ask_overwrite = true) override;
  std::string ClipboardText() override { return clipboard; }

  std::string clipboard;
  std::string last_initial_name;
  std::string last_filter;
  bool last_ask_overwrite = true;

 private:
  std::optional<std::string> Next();
  FileChooser* previous_ = nullptr;
  std::deque<std::optional<std::string>> paths_;
};
