/*
 * Forwards device handler requests to the window core and keeps only a reference to it, so the
 * core must outlive this host; OpenMatchFile alone makes a choice.
 */
#include "app/core/match_device_host.h"

#include "app/core/match_window_core.h"

FieldList_kk& MatchWindowCore_DeviceHost::Match() { return core_.MatchRoot(); }
int MatchWindowCore_DeviceHost::LanguageIndex() const { return core_.UiLanguage(); }
void MatchWindowCore_DeviceHost::SetStatusText(const std::string& text) { core_.SetStatusText(text); }
void MatchWindowCore_DeviceHost::ShowNoticeWithVersion(const std::string& text) { core_.ShowNoticeWithVersion(text); }
// The address of an object the core returns by reference, so never null, unlike OpenMatchFile's
// result.
Log_TD_list* MatchWindowCore_DeviceHost::TDLog() { return &core_.TDLog(); }
BidUseTime_list* MatchWindowCore_DeviceHost::BidUseTimes() { return &core_.BidUseTime(); }
const MatchFile_kk* MatchWindowCore_DeviceHost::OpenMatchFile() {
  // Null while the path is empty; otherwise the very object Match() returns, seen as const.
  return core_.MatchRoot().Get_FilePath().empty() ? nullptr : &core_.MatchRoot();
}
void MatchWindowCore_DeviceHost::AfterMatchSaved(std::function<void(bool saved)> then) {
  core_.AfterMatchSaved(std::move(then));
}
void MatchWindowCore_DeviceHost::ResultsNotSaved(const std::vector<UnsavedResult>& results) {
  core_.NoteResultsNotSaved(results);
}
