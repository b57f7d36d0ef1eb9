#pragma once
// What the pad and kiosk handlers need of the main match window. The window implements it;
// tests use a recording host. Every operation but Match may be called from
// the device server's dispatch thread and must not block on the UI.
#include <functional>
#include <mutex>
#include <string>
#include "core/owner_mutex.h"
#include "model/unsaved_result.h"


class BidUseTime_list;
class FieldList_kk;
class Log_TD_list;
class MatchFile_kk;

class DeviceHandler_Host {
 public:
  virtual ~DeviceHandler_Host() = default;
  // Guards every read and change of Match(); the handlers hold it for a whole message.
  virtual FieldList_kk& Match() = 0;
  // The user interface's language: 0 Chinese, 1 English.
  virtual int LanguageIndex() const = 0;
  // The main status line; the host appends " (V<version>)".
  virtual void SetStatusText(const std::string& text) = 0;
  // A notice for the director; the host appends the version lines.
  virtual void ShowNoticeWithVersion(const std::string& text) = 0;
  // A call for the director (queued with its alert); later handlers use it.
  virtual void AddCallTD(const std::string& /*text*/) {}
  // The field tree should be painted again soon (posted, never waited for).
  virtual void RequestRepaint() {}
  // The contract-and-result entry window is up: the device-server menu opens nothing then.
  virtual bool EntryWindowVisible() const { return false; }
  // The match logs the single-pad handlers change under the match mutex, and the open match
  // file their side files lie beside. Null: the host keeps none (nothing is logged or saved).
  virtual Log_TD_list* TDLog() { return nullptr; }
  virtual BidUseTime_list* BidUseTimes() { return nullptr; }
  virtual const MatchFile_kk* OpenMatchFile() { return nullptr; }
  // Runs `then` once a save of the match file meant to hold every change made so far is
  // done (saves grouped; `then` may run on another thread), telling whether the file on disk
  // now holds them. Called with the match mutex free, before the message's log lines are
  // flushed: the save gives the file its name only once the director's log holds what waits
  // in it (TDLog_Journal::FlushBeforeSave). No default: a host that forgot it would
  // acknowledge results that no file holds.
  virtual void AfterMatchSaved(std::function<void(bool saved)> then) = 0;
  // Results whose pads were refused because the save after them failed (the save thread,
  // match mutex free).
  virtual void ResultsNotSaved(const std::vector<UnsavedResult>& /*results*/) {}
};
