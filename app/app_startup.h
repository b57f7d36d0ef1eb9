#pragma once
// Start-up of the program: one instance per session unless the director insists, then the
// main frame, maximised.
#include <memory>

#include <QSocketNotifier>

#include "platform/single_instance.h"

class CMainFrame;
class DesktopRuleReport;

class CvxBridgeServerApp {
 public:
  CvxBridgeServerApp();
  ~CvxBridgeServerApp();

  // Returns true to run the event loop, false to end the process at once (no window made).
  bool InitInstance();

  // The main frame, null until start-up has made it.
  CMainFrame* MainFrame() const { return main_frame_.get(); }

 private:
  // Kept for the life of the process; the system frees it when the process ends.
  SingleInstanceLock instance_lock_;
  std::unique_ptr<CMainFrame> main_frame_;
  // A broken rule of the match mutex goes to the server log and the desktop's notice; it goes
  // before the frame does.
  std::unique_ptr<DesktopRuleReport> rule_report_;
  // SIGTERM and SIGINT end the event loop, so the windows close and save on the normal road.
  std::unique_ptr<QSocketNotifier> terminate_notifier_;
};
