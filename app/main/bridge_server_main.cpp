// The scoring server's executable: start-up, then the event loop.
#include <QApplication>

#include "app/app_startup.h"
#include "platform/qt/qt_prompt.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName("vxBridgeServer.AppID.NoVersion");
  QtPrompt prompt;
  Prompt_Install(&prompt);

  CvxBridgeServerApp app;
  if (!app.InitInstance()) return 0;
  const int code = QApplication::exec();
  Prompt_Install(nullptr);
  return code;
}
