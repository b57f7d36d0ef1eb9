// The table-number cards' title and subtitle typed by keys into the desktop's text question, a
// real dialog offscreen, in either language: they are kept and printed as typed, full-width
// forms included (they were printed with the forms made ASCII: "决赛(A组),第1轮"). The printed
// PDF is read back with pdftotext, and its first card is saved as a picture
// (build folder "table_cards_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdio>
#include <filesystem>

#include "core/match_types.h"
#include "dialogs/model/small_dialogs.h"
#include "sheets/a4_cards.h"
#include "sheets/ui/a4_page_windows.h"
#include "tests/app/menu_desktop_fixture.h"
#include "tests/ui_kit/pdf_chooser.h"
#include "tests/ui_kit/window_menu_clicker.h"

namespace {

class TableCardsTitleUiTest : public MenuDesktopUiTest {
 protected:
  TableCardsTitleUiTest() : MenuDesktopUiTest("table_cards_shots") {}
};

// Types `text` key by key into the text box of the next text question shown, then presses OK.
class TypeIntoNextQuestion : public QObject {
 public:
  explicit TypeIntoNextQuestion(QString text) : text_(std::move(text)) { QApplication::instance()->installEventFilter(this); }
  ~TypeIntoNextQuestion() override { QApplication::instance()->removeEventFilter(this); }
  int typed = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(object);
    if (event->type() != QEvent::Show || dialog == nullptr || !dialog->isWindow() || seen_) return false;
    seen_ = true;
    QPointer<QDialog> guarded(dialog);
    QTimer::singleShot(0, dialog, [this, guarded] {
      if (guarded == nullptr) return;
      auto* box = guarded->findChild<QLineEdit*>(QString::number(CDlgInputTextValue::kIdValue));
      auto* ok = guarded->findChild<QPushButton*>("1");
      if (box == nullptr || ok == nullptr) {
        ADD_FAILURE() << "no text question";
        guarded->reject();
        return;
      }
      box->setFocus();
      box->selectAll();
      QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
      QApplication::sendEvent(box, &erase);
      for (const QChar c : text_) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
      }
      ++typed;
      ok->click();
    });
    return false;
  }

 private:
  QString text_;
  bool seen_ = false;
};

std::string PdfText(const std::string& pdf) {
  std::string out;
  FILE* pipe = popen(("pdftotext -raw '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

}  // namespace

TEST_F(TableCardsTitleUiTest, AFullWidthTitleIsKeptAndPrintedAsTyped) {
  const std::string title = "决赛（A组），第１轮";
  const std::string subtitle = "公开团体Ｂ组：第２场";
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    OpenDesktop(stored, lang);
    Desktop().OpenTableNumCards("Open", "A", "1~2,-1~-2", MatchType_TeamSwiss);
    WndA4_PrintCard_TableNum2027* cards = Desktop().View_PrintCard_TableNum2027();
    ASSERT_NE(cards, nullptr);
    {
      TypeIntoNextQuestion typing(QString::fromStdString(title));
      WindowMenu_Choose(*cards, TableNumCardMenu_Title);
      EXPECT_EQ(typing.typed, 1);
    }
    {
      TypeIntoNextQuestion typing(QString::fromStdString(subtitle));
      WindowMenu_Choose(*cards, TableNumCardMenu_Subtitle);
      EXPECT_EQ(typing.typed, 1);
    }
    EXPECT_EQ(cards->Get_Title(), title) << lang;
    EXPECT_EQ(cards->Get_Subtitle(), subtitle) << lang;

    const std::string pdf = Shot("table_cards_" + lang + ".pdf");
    {
      PdfChooser_Installed printer(pdf);
      WindowMenu_Choose(*cards, WindowMenu_Print);
    }
    const std::string printed = PdfText(pdf);
    EXPECT_NE(printed.find(title), std::string::npos) << lang << ": " << printed;
    EXPECT_NE(printed.find(subtitle), std::string::npos) << lang << ": " << printed;
    EXPECT_EQ(printed.find("决赛(A组),第1轮"), std::string::npos) << lang;
    // The first card as a picture, to look at.
    const std::string png = Shot("table_card_" + lang);
    EXPECT_EQ(std::system(("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  }
}
