#pragma once
// What the handler fuzz targets share: the input read as a stream of choices, and one fake
// main window that serves both the pad and kiosk handlers and the centre's replies, holding
// the test fixture's whole match under the match mutex.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "devices/handler/device_handler_host.h"
#include "model/bid_use_time.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "online/center_replies.h"

// The fuzzer's bytes, taken one choice at a time; past the end every choice is 0.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int Int();
  // Raw bytes, as many as the next byte says modulo `limit`.
  std::string Text(size_t limit);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The main window as the handlers see it. The match file's path lies in a folder that does
// not exist, so side files fail to write; backups the centre sends go to `folder`.
class FuzzHost : public DeviceHandler_Host, public CenterReplies_Host {
 public:
  explicit FuzzHost(std::string folder = "");

  // Pad and kiosk handlers.
  FieldList_kk& Match() override { return *match; }
  int LanguageIndex() const override { return 1; }
  Log_TD_list* TDLog() override { return &td_log; }
  BidUseTime_list* BidUseTimes() override { return &bid_times; }
  // The fuzzed match is never written: nothing to wait for.
  void AfterMatchSaved(std::function<void(bool saved)> then) override { then(true); }

  // Both.
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string&) override {}

  // The centre's replies; socket 7 is the centre.
  bool IsCenterSocket(SocketId socket) override { return socket == 7; }
  void SetBackupFileList(std::vector<std::string>) override {}
  void PostToUi(std::function<void()> call) override { call(); }
  bool HasSection(int section_id) override;
  std::string ImportLineUp(int section_id, const RSnum_kk& number, const Online_LineUp_TableList& list,
                           int language) override;
  bool AskBackupSavePath(const std::string& proposed, std::string& path) override;
  CenterRequests* Requests() override { return &requests; }

  // After a run: the match still saves, the saved text opens again, scores, and saves again;
  // otherwise the target aborts with what failed.
  void CheckMatchStillWhole();

  std::unique_ptr<MatchFile_kk> match;
  Log_TD_list td_log;
  BidUseTime_list bid_times;
  CenterRequests requests;

 private:
  std::string folder_;
};
