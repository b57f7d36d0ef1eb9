#include "platform/file_chooser.h"

#include "core/data_folder.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/program_asks.h"

namespace {

class CancellingChooser : public FileChooser {
 public:
  std::optional<std::string> OpenPath(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SavePath(const std::string&, const std::string&, const std::string&, bool) override {
    return std::nullopt;
  }
  std::string ClipboardText() override { return {}; }
};

CancellingChooser g_default_chooser;
FileChooser* g_chooser = nullptr;

}  // namespace

std::string FileChooser_StartPath(const std::string& initial_name) {
  if (!initial_name.empty() && initial_name.front() == '/') return initial_name;
  if (initial_name.find('*') != std::string::npos) return ProgramRoot_Path();
  return ProgramRoot_Path() + initial_name;
}

std::optional<std::string> RefusingFileChooser::OpenPath(const std::string&, const std::string&,
                                                         const std::string& initial_name) {
  Report("OpenPath(\"" + initial_name + "\")");
  return std::nullopt;
}

std::optional<std::string> RefusingFileChooser::SavePath(const std::string&, const std::string&,
                                                         const std::string& initial_name, bool) {
  Report("SavePath(\"" + initial_name + "\")");
  return std::nullopt;
}

std::string RefusingFileChooser::ClipboardText() {
  Report("ClipboardText()");
  return {};
}

void RefusingFileChooser::Report(const std::string& call) const {
  // The literal's first gap takes who_, the second the call, such as SavePath("a.txt").
  OwnerMutex_Report(Text_FillBoth(literal_, {who_, call}));
}

FileChooser& FileChooser_Current() { return g_chooser ? *g_chooser : g_default_chooser; }

// A returned nullptr means the default was in use; passing it back in later restores that state.
FileChooser* FileChooser_Install(FileChooser* chooser) {
  FileChooser* previous = g_chooser;
  g_chooser = chooser;
  return previous;
}

ScriptedFileChooser::ScriptedFileChooser() { previous_ = FileChooser_Install(this); }

ScriptedFileChooser::~ScriptedFileChooser() { FileChooser_Install(previous_); }

// Cancel can come from an empty script or from a scripted nullopt. With "a" and nullopt queued,
// the first call gives "a", the second uses up the nullopt, and later calls cancel without
// changing anything.
std::optional<std::string> ScriptedFileChooser::Next() {
  if (paths_.empty()) return std::nullopt;
  std::optional<std::string> path = std::move(paths_.front());
  paths_.pop_front();
  return path;
}

std::optional<std::string> ScriptedFileChooser::OpenPath(const std::string& filter, const std::string&,
                                                         const std::string& initial_name) {
  // Recorded before the lock check, so a test can see what a refused call proposed. The refusal
  // returns before Next() and leaves the script's next answer in place.
  last_initial_name = initial_name;
  last_filter = filter;
  // The same check as the window's chooser: a scripted answer under the lock is refused too.
  if (!OwnerMutex_MayAsk("QtFileChooser::OpenPath")) return std::nullopt;
  return Next();
}

std::optional<std::string> ScriptedFileChooser::SavePath(const std::string& filter, const std::string&,
                                                         const std::string& initial_name, bool ask_overwrite) {
  last_initial_name = initial_name;
  last_filter = filter;
  // The overwrite flag is only recorded; it does not affect the scripted answer.
  last_ask_overwrite = ask_overwrite;
  if (!OwnerMutex_MayAsk("QtFileChooser::SavePath")) return std::nullopt;
  return Next();
}
