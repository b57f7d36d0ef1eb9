#include "platform/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/text_bilingual.h"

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

}  // namespace

bool QtTranslation_Follow(int language) {
  static bool installed = false;
  if (QCoreApplication::instance() == nullptr) return false;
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
