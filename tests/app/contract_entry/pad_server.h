#pragma once
// The real device handler and single-pad handlers on 127.0.0.1 over an entry-window match,
// with the director's entry window beside them: the pads and the window speak `language`,
// and so does the server.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/match_types.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "entry_match.h"
#include "tests/devices/pad_simulator.h"

inline constexpr char kCode[] = "Abcd";

class GuardHost : public DeviceHandler_Host {
 public:
  GuardHost(EntryMatch& m, int language) : m_(m), language_(language) {}
  FieldList_kk& Match() override { return m_.match; }
  int LanguageIndex() const override { return language_; }
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string&) override {}
  Log_TD_list* TDLog() override { return &m_.log; }
  // No file: every reply may go at once.
  void AfterMatchSaved(std::function<void(bool saved)> then) override { then(true); }

 private:
  EntryMatch& m_;
  int language_;
};

// A match of `tables` tables on `boards` (a team Swiss of two tables on boards 1~5 unless
// told), pads with the access code kCode and the referee account "td1".
struct GuardedMatch {
  explicit GuardedMatch(int language, int match_type = MatchType_TeamSwiss, int tables = 2,
                        const std::string& boards = "1~5")
      : m(match_type, tables, boards), host(m, language), window(m, language) {
    settings.Set_AccessCode(kCode);
    settings.Set_TDAccounts("td1=Li");
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    pads = std::make_unique<WndField_PadSingle>(*handler);
    pads->RegisterHandlers();
    handler->SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
    started = handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1") == 1;
    port = handler->DeviceServer()->Port();
  }
  ~GuardedMatch() { handler.reset(); }

  CommMsg_base Input(PadSimulator& pad, const Json::Value& record) {
    CommMsg_base msg = pad.Request(141);
    Json_SetMember(msg, "85", record);
    return pad.Ask(msg);
  }
  // "contract declarer result" of a board of table 1's open room, read under the mutex.
  std::string Board(int board) {
    std::lock_guard<OwnerMutex> lock(m.mutex);
    const HistoryOne_newkk* r = m.Result(1, board);
    return std::to_string(static_cast<unsigned char>(r->Get_ContractCode())) + " " + std::to_string(r->Get_Declarer()) +
           " " + std::to_string(r->Get_Result());
  }
  std::vector<Log_TD_list::Log_TD_one> Log() {
    std::lock_guard<OwnerMutex> lock(m.mutex);
    return m.log.Entries_forRound(1, 10);
  }

  EntryMatch m;
  GuardHost host;
  EntryHarness window;
  Net_setting_vx settings;
  std::unique_ptr<WndField_DeviceHandler> handler;
  std::unique_ptr<WndField_PadSingle> pads;
  bool started = false;
  int port = 0;
};
