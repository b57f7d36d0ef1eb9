#pragma once
// What the device handlers need of the main match window, as far as its core answers it: the
// match and its mutex, the language, the status line and notices, the pads' logs, the open
// match file and the grouped save before a reply. The window adds what needs its widget (calls
// for the director, repaint, the entry window); tests and tools run the same host.
#include <functional>
#include <string>
#include <vector>

#include "devices/handler/device_handler_host.h"

class MatchWindowCore;

class MatchWindowCore_DeviceHost : public DeviceHandler_Host {
 public:
  explicit MatchWindowCore_DeviceHost(MatchWindowCore& core) : core_(core) {}
  FieldList_kk& Match() override;
  int LanguageIndex() const override;
  void SetStatusText(const std::string& text) override;
  void ShowNoticeWithVersion(const std::string& text) override;
  Log_TD_list* TDLog() override;
  BidUseTime_list* BidUseTimes() override;
  // No file: the pads' logs stay in memory until one is saved.
  const MatchFile_kk* OpenMatchFile() override;
  // The window's grouped save of the match file.
  void AfterMatchSaved(std::function<void(bool saved)> then) override;
  // The notice window lists them while saves fail.
  void ResultsNotSaved(const std::vector<UnsavedResult>& results) override;

 private:
  MatchWindowCore& core_;
};
