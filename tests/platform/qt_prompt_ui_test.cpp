#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <mutex>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/qt/qt_prompt.h"
#include "platform/qt/qt_translation.h"

namespace {

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// The box's own text question, which the program reaches only through Prompt_Asker.
class OpenQtPrompt : public QtPrompt {
 public:
  using QtPrompt::AskText;
};

// Acts on the message box once it is open (the timer fires inside its event loop).
void WhenBoxOpens(std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box != nullptr && box->isVisible()) return act(*box);
    }
    ADD_FAILURE() << "no message box open";
  });
}

TEST(QtPrompt, OkCancelHasCancelAsDefaultAndClosingIsCancel) {
  EnsureQtApplication();
  QtPrompt prompt;
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.text(), "问题?");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    box.close();
  });
  EXPECT_FALSE(prompt.AskOkCancel("问题?"));

  WhenBoxOpens([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  EXPECT_TRUE(prompt.AskOkCancel("again"));
}

// With the match mutex held by the calling thread no box opens (its event loop would run the
// timer, which waits for that mutex): each question gets its Cancel answer at once.
TEST(QtPrompt, NoBoxOpensWhileTheCallingThreadHoldsTheMatch) {
  EnsureQtApplication();
  const OwnerMutex_ViolationHandler previous = OwnerMutex_SetViolationHandler([](const std::string&) {});
  OpenQtPrompt prompt;
  bool opened = false;
  QTimer::singleShot(0, [&opened] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->isModal()) {
        opened = true;
        widget->close();
      }
  });
  OwnerMutex match_mutex;
  {
    std::lock_guard lock(match_mutex);
    EXPECT_FALSE(prompt.AskOkCancel("ok?"));
    EXPECT_FALSE(prompt.AskYesNo("yes?"));
    prompt.ShowMessage("message");
    EXPECT_EQ(prompt.AskText("text", "initial"), std::nullopt);
    EXPECT_EQ(prompt.ChooseColour(0x123456), std::nullopt);
    EXPECT_EQ(prompt.ChooseFont(Prompt_Font{"Sans", true}), std::nullopt);
  }
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  OwnerMutex_SetViolationHandler(previous);
}

TEST(QtPrompt, YesNoHasNoAsDefault) {
  EnsureQtApplication();
  QtPrompt prompt;
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    box.close();
  });
  EXPECT_FALSE(prompt.AskYesNo("go on?"));
  WhenBoxOpens([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
  EXPECT_TRUE(prompt.AskYesNo("go on?"));
}

// Acts on the open modal dialog of type D (the timer fires inside its event loop).
template <class D>
void WhenDialogOpens(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) return act(*dialog);
    ADD_FAILURE() << "no " << D::staticMetaObject.className() << " open";
    if (QWidget* other = QApplication::activeModalWidget()) other->close();
  });
}

// The colour chooser opens on the colour it is given (red in the low byte) and answers the
// colour chosen; closing it is Cancel.
TEST(QtPrompt, ColourChooserOpensOnTheColourAndAnswersTheOneChosen) {
  EnsureQtApplication();
  QtPrompt prompt;
  QColor opened_on;
  WhenDialogOpens<QColorDialog>([&opened_on](QColorDialog& dialog) {
    opened_on = dialog.currentColor();
    dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
    dialog.accept();
  });
  EXPECT_EQ(prompt.ChooseColour(0x563412), std::optional<ColorRef>(0x302010));
  EXPECT_EQ(opened_on, QColor(0x12, 0x34, 0x56));
  WhenDialogOpens<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(prompt.ChooseColour(0x563412), std::nullopt);
}

// The font chooser opens on the face and weight it is given and answers the face chosen and
// whether it is bold; closing it is Cancel.
TEST(QtPrompt, FontChooserOpensOnTheFaceAndAnswersTheFaceAndWeightChosen) {
  EnsureQtApplication();
  QtPrompt prompt;
  QFont opened_on;
  // A face the system has in bold and in regular, so the chooser can open on either.
  QString face;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::styles(family).contains("Bold") && QFontDatabase::styles(family).contains("Regular") &&
        QFontDatabase::isScalable(family)) {
      face = family;
      break;
    }
  ASSERT_FALSE(face.isEmpty()) << "no scalable font with a bold and a regular style";
  WhenDialogOpens<QFontDialog>([&opened_on, face](QFontDialog& dialog) {
    opened_on = dialog.currentFont();
    dialog.setCurrentFont(QFontDatabase::font(face, "Regular", 12));
    dialog.accept();
  });
  const std::optional<Prompt_Font> chosen = prompt.ChooseFont(Prompt_Font{face.toStdString(), true});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->face, face.toStdString());
  EXPECT_FALSE(chosen->bold);
  EXPECT_EQ(opened_on.family(), face);
  EXPECT_EQ(opened_on.weight(), QFont::Bold);
  WhenDialogOpens<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(prompt.ChooseFont(Prompt_Font{face.toStdString(), false}), std::nullopt);
}

}  // namespace

TEST(QtTranslation, BoxButtonsFollowTheProgramLanguage) {
  EnsureQtApplication();
  QtPrompt prompt;
  ASSERT_TRUE(QtTranslation_Follow(Lang_Chinese)) << "Qt's Chinese catalogue is missing";
  EXPECT_TRUE(QtTranslation_Follow(Lang_Chinese));  // unchanged: stays installed
  QString cancel;
  WhenBoxOpens([&cancel](QMessageBox& box) {
    cancel = box.button(QMessageBox::Cancel)->text();
    box.close();
  });
  (void)prompt.AskOkCancel("问题?");
  EXPECT_TRUE(cancel.contains(QString::fromUtf8("取消"))) << cancel.toStdString();

  EXPECT_FALSE(QtTranslation_Follow(Lang_English));
  WhenBoxOpens([&cancel](QMessageBox& box) {
    cancel = box.button(QMessageBox::Cancel)->text();
    box.close();
  });
  (void)prompt.AskOkCancel("question?");
  EXPECT_EQ(cancel.toStdString(), "Cancel");
}
