#pragma once
// What the benchmarks of the main match window's core with pads share: the window without its
// widget and the single-pad part it adds, as the program runs them, and its device server
// started on 127.0.0.1.
#include <memory>
#include <utility>

#include "app/core/match_window_core.h"
#include "bench_pads.h"
#include "devices/device_server.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"

namespace bench {

// `Host`: the window's device host, or one that times what it is asked. `read_aside`: the log of
// a match opened is read on a thread of its own, as the window does.
template <class Host>
class PadWindow : public MatchWindowCore {
 public:
  PadWindow(MatchWindow_Settings settings, const Net_setting_vx& net, bool read_aside)
      : MatchWindowCore(std::move(settings)), read_aside_(read_aside), host_(*this), handler_(host_, &net),
        single_(handler_) {
    single_.RegisterHandlers();
  }
  ~PadWindow() override { handler_.DeleteDeviceServer(); }
  TimedDeviceHandler& Handler() { return handler_; }
  Host& DeviceHost() { return host_; }

 protected:
  Prompt& DirectorPrompt() override { return Prompt_Current(); }
  FileChooser& DirectorFiles() override { return FileChooser_Current(); }
  bool ReadsLogAside() const override { return read_aside_; }

 private:
  const bool read_aside_;
  Host host_;
  TimedDeviceHandler handler_;
  WndField_PadSingle single_;
};

// The handler's device server started on 127.0.0.1: its port, 0 when it did not start.
inline int StartPadServer(WndField_DeviceHandler& handler) {
  handler.SetDeviceServer(std::make_unique<CIOCPclass2016BC>());
  return handler.DeviceServer()->Start(0, &handler, "127.0.0.1") == 1 ? handler.DeviceServer()->Port() : 0;
}

}  // namespace bench
