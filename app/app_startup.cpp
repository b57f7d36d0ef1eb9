#include "app/app_startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <csignal>

#include "app/app_texts.h"
#include "app/desktop_wnd.h"
#include "app/main_frame.h"
#include "app/model/desktop_services.h"
#include "devices/server_log.h"
#include "core/text_bilingual.h"
#include "platform/locale_language.h"
#include "platform/program_asks.h"
#include "platform/qt/qt_translation.h"
#include "platform/terminate_signal.h"

CvxBridgeServerApp::CvxBridgeServerApp() = default;
CvxBridgeServerApp::~CvxBridgeServerApp() = default;

bool CvxBridgeServerApp::InitInstance() {
  if (instance_lock_.Acquire(SingleInstance_FlagName) == SingleInstanceLock::Result::AlreadyHeld) {
    // A second instance may run, but the first one keeps the device port.
    const bool chinese = Platform_IsChineseSystem();
    const std::string question = Text_SelectLanguage(AppText_AlreadyRunning, chinese ? Lang_Chinese : Lang_English);
    // Asked before the frame installs Qt's catalogue: the buttons speak the question's language.
    (void)QtTranslation_Follow(chinese ? Lang_Chinese : Lang_English);
    if (!Prompt_Current().AskOkCancel(question)) return false;
  }
  // A peer that drops its connection must not end the server in the middle of a send.
  std::signal(SIGPIPE, SIG_IGN);
  const int terminate_fd = Terminate_InstallHandler();
  if (terminate_fd >= 0) {
    terminate_notifier_ = std::make_unique<QSocketNotifier>(terminate_fd, QSocketNotifier::Read);
    QObject::connect(terminate_notifier_.get(), &QSocketNotifier::activated, [terminate_fd] {
      // exit, not quit: quit would ask every window to close, and the frame asks the director.
      if (Terminate_Drain(terminate_fd)) QCoreApplication::exit(0);
    });
  }

  // The program's prompt and file chooser enter the window tree here, at its root.
  main_frame_ = std::make_unique<CMainFrame>(Prompt_Current(), FileChooser_Current());
  // Without a window manager (a bare virtual display) maximising is only a hint; covering the
  // screen first gives the same frame there.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    main_frame_->setGeometry(screen->availableGeometry());
  main_frame_->showMaximized();
  CMainFrame* frame = main_frame_.get();
  rule_report_ = std::make_unique<DesktopRuleReport>(
      [](const std::string& text) { ServerLog(text); },
      [frame](const std::string& text) {
        if (DesktopWnd_kkSvr* desktop = frame->DesktopWindow()) desktop->SetPendingNotice(Utf8_ToWide(text));
      },
      [frame] {
        const DesktopWnd_kkSvr* desktop = frame->DesktopWindow();
        return desktop != nullptr ? desktop->Language() : Lang_Chinese;
      });
  return true;
}
