// The scoring server's executable: start-up, then the event loop.
#include <QApplication>

#include "app/app_startup.h"
#include "devices/process_objects.h"
#include "dialogs/entry_windows.h"
#include "platform/program_asks.h"
#include "platform/qt/qt_prompt.h"
#include "platform/terminate_signal.h"

int main(int argc, char** argv) {
  // Before any thread starts, so no worker, Qt's own included, is interrupted by SIGTERM or SIGINT
  // in the middle of its work; start-up connects the pipe to the event loop.
  (void)Terminate_InstallHandler();
  // The process-wide objects (device-server settings among them) come before the application.
  Process_Objects();
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName("vxBridgeServer.AppID.NoVersion");
  QtPrompt prompt;
  Prompt_Install(&prompt);
  QtFileChooser files;
  FileChooser_Install(&files);

  CvxBridgeServerApp app;
  // A refused start-up ends the process at once, before any window exists.
  const int code = app.InitInstance() ? QApplication::exec() : 0;
  FileChooser_Install(nullptr);
  Prompt_Install(nullptr);
  // Every thread the program started is joined before it ends, the one taking the signals too.
  Terminate_StopThread();
  return code;
}
