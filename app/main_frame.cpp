#include "app/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <utility>

#include "app/app_texts.h"
#include "app/desktop_wnd.h"
#include "core/text_bilingual.h"
#include "platform/locale_language.h"
#include "platform/product_info.h"
#include "platform/qt/qt_translation.h"
#include "platform/prompt.h"

std::string MainFrame_CaptionText(int language) {
  return Text_SelectLanguage(AppText_Caption, language) + " - " + App_ProductTitle(language, true);
}

CMainFrame::CMainFrame(Prompt& prompt, FileChooser& files, QWidget* parent, MatchWindow_Settings field_settings)
    : QMainWindow(parent), prompt_(prompt) {
  setObjectName("CMainFrame");
  // The desktop child paints the whole client area; the frame draws no background of its own.
  setAttribute(Qt::WA_NoSystemBackground);

  auto* desktop = new DesktopWnd_kkSvr(this, nullptr, std::move(field_settings));
  desktop->SetWindowPrompt(&prompt);
  desktop->SetWindowFiles(&files);
  setCentralWidget(desktop);
  desktop_ = desktop;
  QPointer<DesktopWnd_kkSvr> answering(desktop);
  language_ = [answering] { return answering ? answering->Language() : Platform_DefaultLanguageIndex(); };
  main_view_shown_ = [answering] { return answering ? answering->MainViewsShown() : true; };

  caption_timer_.setInterval(1000);
  connect(&caption_timer_, &QTimer::timeout, this, &CMainFrame::UpdateCaption);
  caption_timer_.start();
  // Right before the frame is first shown, not only after the first tick.
  UpdateCaption();
}

CMainFrame::~CMainFrame() { caption_timer_.stop(); }

DesktopWnd_kkSvr* CMainFrame::DesktopWindow() const {
  return qobject_cast<DesktopWnd_kkSvr*>(desktop_.data());
}

void CMainFrame::SetDesktopQueries(std::function<int()> language,
                                   std::function<bool()> main_view_shown) {
  language_ = std::move(language);
  main_view_shown_ = std::move(main_view_shown);
  UpdateCaption();
}

int CMainFrame::LanguageIndex() const {
  return language_ ? language_() : Platform_DefaultLanguageIndex();
}

void CMainFrame::UpdateCaption() {
  if (desktop_ == nullptr) return;
  const int language = LanguageIndex();
  // The caption's tick also carries a language changed in the logon settings to Qt's dialogs.
  (void)QtTranslation_Follow(language);
  const QString caption = QString::fromStdString(MainFrame_CaptionText(language));
  // An unchanged caption is not set again, so the title bar is not repainted every second.
  if (windowTitle() != caption) setWindowTitle(caption);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (main_view_shown_ && !main_view_shown_()) {
    event->ignore();  // a full-desktop view is shown: the close button does nothing
    return;
  }
  const std::string question =
      Text_SelectLanguage(AppText_AskExit, LanguageIndex()) + std::string(16, ' ');
  if (prompt_.AskOkCancel(question)) {
    caption_timer_.stop();
    event->accept();
    // Exit ends the program whatever other windows are open: the event loop ends here, and
    // the frame with the desktop, its windows and the match goes when the program winds up.
    QCoreApplication::exit(0);
  } else {
    event->ignore();
  }
}
