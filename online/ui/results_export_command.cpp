/*
 * Exports a section's board results to a text file the user picks. The text is built in full first
 * and the lock dropped, because Prompt_Hooks refuses to show anything on a thread that holds the
 * match mutex. No data, a cancelled dialog and a failed write each end the command early with
 * nullopt.
 */
#include "online/ui/results_export_command.h"

#include "core/file_filter.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "model/match_root.h"
#include "model/section.h"
#include "online/results_text.h"
#include "platform/prompt.h"

std::optional<std::string> Group_ExportResultsCommand(const FieldList_kk& match, const GroupOne_kk& group,
                                                      SaveFileChooser& chooser, const Prompt_Hooks& prompt,
                                                      int language) {
  // Declared outside the block so that the built text outlives the lock.
  ResultsText built;
  {
    const MatchLock hold(match);
    built = Group_ExportResultsText(group, language);
  }
  const PeerText& text = built.text;
  if (text == PeerText()) {
    prompt.ShowMessage(Text_SelectLanguage(kText_NoData, language));
    return std::nullopt;
  }
  SaveFileRequest request;
  request.filter = FileFilter_Make(kText_FilterText, "*.txt", language);
  const std::optional<std::string> path = chooser.AskSavePath(request);
  if (!path) return std::nullopt;
  // The writer answers with an error text, and an empty one means success.
  const std::string error = File_WriteText(*path, text.Text(), language);
  if (!error.empty()) {
    prompt.ShowMessage(Text_SelectLanguage(error, language));
    return std::nullopt;
  }
  if (!built.adjustments_left.empty()) {
    std::string boards;
    // The separator goes before each entry but the first, so "A" and "B" become "A\nB" with no
    // blank line at either end.
    for (const std::string& one : built.adjustments_left) boards += (boards.empty() ? "" : "\n") + one;
    prompt.ShowMessage(Text_Fill(kText_ResultsAdjustmentsLeft, language, {boards}));
  }
  return path;
}
