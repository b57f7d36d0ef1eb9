#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>
#include <mutex>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "platform/qt/qt_prompt.h"
#include "platform/qt/qt_translation.h"
#include "tests/platform/window_reports.h"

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

// Every message and question lies wholly on the screen, its frame included, at its first showing and
// its second: over a window in a corner of the screen the toolkit places the box by its first
// size, and the box then made as wide as its title bar needs ran past the screen's edge.
TEST(QtPrompt, EveryMessageLiesOnTheScreenWithItsFrameAtEveryShowing) {
  EnsureQtApplication();
  QtPrompt prompt;
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // A window in each corner of the screen, the one the director works in.
  const std::vector<QPoint> corners = {room.bottomRight() - QPoint(140, 80), room.topLeft(),
                                       QPoint(room.right() - 140, room.top()), QPoint(room.left(), room.bottom() - 80)};
  std::vector<std::string> off;
  for (const QPoint& corner : corners) {
    QWidget window;
    window.setWindowTitle("Bridge");
    window.resize(120, 60);
    window.move(corner);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    for (int showing = 1; showing <= 2; ++showing) {
      const auto look = [&](const std::string& what) {
        WhenBoxOpens([&, what](QMessageBox& box) {
          // Once the box has laid itself out and been placed.
          QTimer::singleShot(50, &box, [&, what] {
            if (!room.contains(box.frameGeometry()))
              off.push_back(what + " at showing " + std::to_string(showing) + " over (" + std::to_string(corner.x()) +
                            "," + std::to_string(corner.y()) + "): frame " + std::to_string(box.frameGeometry().x()) +
                            "," + std::to_string(box.frameGeometry().y()) + " " +
                            std::to_string(box.frameGeometry().width()) + "x" +
                            std::to_string(box.frameGeometry().height()));
            box.close();
          });
        });
      };
      look("message");
      prompt.ShowMessage("Select deal type");
      look("question");
      (void)prompt.AskYesNo("Board 2 of table 1 as the pads confirmed it: N 3NT =. Replace that with Cancel?");
      look("OK question");
      (void)prompt.AskOkCancel("选择牌型");
    }
  }
  std::string found;
  for (const std::string& one : off) found += one + "\n";
  EXPECT_EQ(found, "");
}

// Every message and question shows over the dialog it was asked from, inside the screen, with its
// text and buttons, at its first and second showing, in both languages, whatever the window
// manager does: after a box closes no window is active until the manager gives the focus back, and
// as a box maps the manager reports it for a moment in the screen's corner at its first 100x30. A
// box took its owner from the active window and its size and place from those reports: it showed
// in the screen's middle or corner, or cut to its title's width and 30 pixels, blank.
TEST(QtPrompt, EveryBoxShowsOverItsDialogWithItsTextWhateverTheWindowManagerDoes) {
  EnsureQtApplication();
  OpenQtPrompt prompt;
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget main_window;
  main_window.setWindowTitle("Bridge");
  main_window.setGeometry(room.adjusted(20, 40, -20, -20));
  main_window.show();
  struct Ask {
    const char* kind;
    QString text;
    std::function<void(const std::string&)> ask;
  };
  std::vector<std::string> wrong;
  for (const int language : {Lang_English, Lang_Chinese}) {
    (void)QtTranslation_Follow(language);
    const bool english = language == Lang_English;
    const std::string rounds = english ? "Please select[Rounds of play](cn:请选择[打牌轮数])." : "请选择[打牌轮数].";
    const std::string deal = english ? "Select deal type" : "请选择发牌类型";
    const std::string exit = english ? "Do you want to exit?" : "你要退出么?";
    const std::vector<Ask> asks = {
        {"message", QString::fromStdString(rounds), [&](const std::string& t) { prompt.ShowMessage(t); }},
        {"message", QString::fromStdString(deal), [&](const std::string& t) { prompt.ShowMessage(t); }},
        {"OK question", QString::fromStdString(exit), [&](const std::string& t) { (void)prompt.AskOkCancel(t); }},
        {"yes-no question", QString::fromStdString(exit), [&](const std::string& t) { (void)prompt.AskYesNo(t); }},
        {"text question", QString::fromStdString(rounds), [&](const std::string& t) { (void)prompt.AskText(t, "7"); }},
    };
    // The dialog the director works in: in the middle, near a corner, near the far corner.
    for (const QPoint& at : {room.center() - QPoint(200, 150), room.topLeft() + QPoint(30, 30),
                             room.bottomRight() - QPoint(430, 330)}) {
      QDialog dialog(&main_window);
      dialog.setWindowTitle("Section");
      dialog.setGeometry(QRect(at, QSize(400, 300)));
      QTimer::singleShot(0, &dialog, [&] {
        for (const Ask& one : asks)
          for (int showing = 1; showing <= 2; ++showing) {
            // The window manager has not given the focus back to the dialog since the last box.
            QApplication::setActiveWindow(nullptr);
            QTimer::singleShot(0, [&, showing] {
              QWidget* box = QApplication::activeModalWidget();
              if (box == nullptr || box == &dialog) {
                wrong.push_back(std::string(one.kind) + " did not open");
                return;
              }
              ReportAsAWindowManager(*box);
              const std::string how = HowShown(*box, dialog, one.text);
              if (!how.empty())
                wrong.push_back(std::string(english ? "English" : "Chinese") + " " + one.kind + " \"" +
                                one.text.toStdString() + "\" at showing " + std::to_string(showing) + " over (" +
                                std::to_string(at.x()) + "," + std::to_string(at.y()) + "): " + how);
              box->close();
            });
            one.ask(one.text.toStdString());
          }
        dialog.reject();
      });
      dialog.exec();
    }
  }
  (void)QtTranslation_Follow(Lang_English);
  std::string found;
  for (const std::string& one : wrong) found += one + "\n";
  EXPECT_EQ(found, "");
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
