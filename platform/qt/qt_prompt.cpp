#include "platform/qt/qt_prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLayout>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

#include <utility>

#include "core/text_bilingual.h"
#include "platform/qt/cstring_text.h"
#include "platform/qt/qt_translation.h"
#include "platform/qt/window_place.h"
#include "platform/qt/window_title.h"

namespace {

// The text with a break allowed in every long run of letters without a blank (a 200-letter name,
// a path), so that the box wraps it within its window rather than running past the edge.
QString Wrappable(const QString& text) {
  constexpr int kLongestRun = 30;
  QString out;
  int run = 0;
  for (const QChar c : text) {
    // A blank, or a Chinese character (the box may break beside any), ends a run.
    run = c.isSpace() || c.unicode() >= 0x2E80 ? 0 : run + 1;
    if (run > kLongestRun) {
      out += QChar(0x200B);  // zero-width space: a break, nothing shown
      run = 1;
    }
    out += c;
  }
  return out;
}

// %1 how many characters the message holds in all.
constexpr const char* kText_MessageGoesOn =
    "… (共 %1 个字符, 全文见\"显示详细信息\")||… (%1 characters in all: Show Details... shows the whole text)||<其它>";

// The widest a message's text is laid out, as the box wraps it.
constexpr int kMessageWidth = 500;

// The height the text takes wrapped at the message's width.
int TextHeight(const QFontMetrics& metrics, const QString& text) {
  return metrics.boundingRect(QRect(0, 0, kMessageWidth, 1 << 24), Qt::TextWordWrap, text).height();
}

// A message taller than the screen leaves room for keeps the part that fits, followed by how much
// the whole holds; the whole text stays in the box's details (scrolled), so nothing is lost and the
// buttons stay on the screen.
void FitToScreen(QMessageBox& box, const QString& text, int chars) {
  const QScreen* screen = box.screen();
  if (screen == nullptr) return;
  // Room for the title bar, the margins and the button row.
  const int room = screen->availableGeometry().height() - 240;
  const QFontMetrics metrics(box.font());
  if (TextHeight(metrics, text) <= room) return;
  const QString goes_on = QString::fromStdString(
      Text_Fill(kText_MessageGoesOn, QtTranslation_Language(), {std::to_string(chars)}));
  qsizetype fits = 0;
  qsizetype over = text.size();
  while (over - fits > 1) {
    const qsizetype middle = fits + (over - fits) / 2;
    if (TextHeight(metrics, text.left(middle) + goes_on) <= room)
      fits = middle;
    else
      over = middle;
  }
  box.setText(text.left(fits) + goes_on);
  box.setDetailedText(text);
}

// Placed over the window it belongs to as it shows, before it is mapped (Window_PlaceOver).
template <class Dialog>
class Placed : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  bool event(QEvent* event) override {
    const bool done = Dialog::event(event);
    if (event->type() == QEvent::Show && !event->spontaneous()) Window_PlaceOver(*this);
    return done;
  }
};

// A message box sizes itself to its text as it shows and whenever its layout asks, leaving room
// for a title only as wide as the title alone in the text's font: a short message ("Select deal
// type") cut the program's name in its title bar. Each time it is then made as wide as the title
// bar needs, its text laid out again at that width; then placed over its owner.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    // A size other than the one the box fixed is a report on the way to it (Window_PlaceOver): its
    // text is as it was, and sizing the box again now would ask for its size at the reported place.
    if (event->type() == QEvent::LayoutRequest && isVisible() && minimumSize() == maximumSize() &&
        size() != minimumSize())
      return true;
    const bool done = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) KeepTitleWhole();
    if (event->type() == QEvent::Show && !event->spontaneous()) Window_PlaceOver(*this);
    return done;
  }

 private:
  // Measured on the size the box set itself from its layout, never on the size the window manager
  // last reported: that is for a moment the box's first 100x30, and a box fixed at that height
  // showed neither its text nor its button.
  void KeepTitleWhole() {
    const int wanted = WindowTitle_Width(*this);
    if (!isVisible() || minimumWidth() >= wanted || layout() == nullptr) return;
    layout()->activate();
    setFixedSize(wanted, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                       : layout()->totalMinimumSize().height());
    // The size is set: the layout's request this raised would only narrow the box again.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }
};

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton default_button) {
  const QString shown = Wrappable(Utf8_ToCString_Copy(text));
  MessageBox box(icon, QGuiApplication::applicationDisplayName(), shown, buttons, Window_Owner());
  FitToScreen(box, shown, Utf8_CharCount(text));
  // A name is shown as typed, never taken for markup ("<b>" in a team's name).
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(default_button);
  box.setEscapeButton(default_button);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

bool QtPrompt::AskOkCancel(const std::string& text) {
  if (!Prompt_MayAsk("AskOkCancel", text)) return false;
  return Ask(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
             QMessageBox::Cancel) == QMessageBox::Ok;
}

bool QtPrompt::AskYesNo(const std::string& text) {
  if (!Prompt_MayAsk("AskYesNo", text)) return false;
  return Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void QtPrompt::ShowMessage(const std::string& text) {
  if (!Prompt_MayAsk("ShowMessage", text)) return;
  Ask(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<std::string> QtPrompt::AskText(const std::string& text, const std::string& initial) {
  if (!Prompt_MayAsk("AskText", text)) return std::nullopt;
  Placed<QInputDialog> dialog(Window_Owner());
  dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
  dialog.setLabelText(Utf8_ToCString_Copy(text));
  dialog.setTextValue(Utf8_ToCString_Copy(initial));
  dialog.setMinimumWidth(WindowTitle_Width(dialog));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return CString_ToUtf8_Copy(dialog.textValue());
}

std::optional<ColorRef> QtPrompt::ChooseColour(ColorRef initial) {
  if (!Prompt_MayAsk("ChooseColour", Prompt_ColourText(initial))) return std::nullopt;
  Placed<QColorDialog> dialog(QColor(Color_Red(initial), Color_Green(initial), Color_Blue(initial)), Window_Owner());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return Color_Rgb(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<Prompt_Font> QtPrompt::ChooseFont(const Prompt_Font& initial) {
  if (!Prompt_MayAsk("ChooseFont", Prompt_FontText(initial))) return std::nullopt;
  QFont font(Utf8_ToCString_Copy(initial.face));
  font.setWeight(initial.bold ? QFont::Bold : QFont::Normal);
  Placed<QFontDialog> dialog(font, Window_Owner());
  dialog.setOptions(QFontDialog::ScalableFonts);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  return Prompt_Font{CString_ToUtf8_Copy(chosen.family()), chosen.weight() == QFont::Bold};
}
