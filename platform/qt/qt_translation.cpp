#include "platform/qt/qt_translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/text_bilingual.h"
#include "platform/product_info.h"

namespace {

QTranslator* ChineseCatalogue() {
  static QTranslator* translator = nullptr;
  if (translator == nullptr) {
    // Parented to the application so it goes with it; loaded once, installed on demand.
    translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      // Without the catalogue Qt's dialogs stay in English; nothing else depends on it.
    }
  }
  return translator;
}

int& FollowedLanguage() {
  static int language = Lang_English;
  return language;
}

}  // namespace

int QtTranslation_Language() { return FollowedLanguage(); }

bool QtTranslation_Follow(int language) {
  static bool installed = false;
  if (QCoreApplication::instance() == nullptr) return false;
  FollowedLanguage() = language;
  // With the version: the main frame's caption ends with it, and the desktop adds nothing then.
  const QString name = QString::fromStdString(App_ProductTitle(language, true));
  if (QGuiApplication::applicationDisplayName() != name) QGuiApplication::setApplicationDisplayName(name);
  const bool want = language == Lang_Chinese;
  if (want == installed) return installed;
  QTranslator* translator = ChineseCatalogue();
  if (want) {
    if (translator->isEmpty()) return false;
    installed = QCoreApplication::installTranslator(translator);
  } else {
    QCoreApplication::removeTranslator(translator);
    installed = false;
  }
  return installed;
}
