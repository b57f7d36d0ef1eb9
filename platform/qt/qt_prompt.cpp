#include "platform/qt/qt_prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt/cstring_text.h"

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

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton default_button) {
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), Wrappable(Utf8_ToCString_Copy(text)),
                  buttons, QApplication::activeWindow());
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
  bool ok = false;
  const QString answer = QInputDialog::getText(
      QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
      Utf8_ToCString_Copy(text), QLineEdit::Normal, Utf8_ToCString_Copy(initial), &ok);
  if (!ok) return std::nullopt;
  return CString_ToUtf8_Copy(answer);
}

std::optional<ColorRef> QtPrompt::ChooseColour(ColorRef initial) {
  if (!Prompt_MayAsk("ChooseColour", Prompt_ColourText(initial))) return std::nullopt;
  const QColor chosen = QColorDialog::getColor(QColor(Color_Red(initial), Color_Green(initial), Color_Blue(initial)),
                                               QApplication::activeWindow());
  if (!chosen.isValid()) return std::nullopt;
  return Color_Rgb(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<Prompt_Font> QtPrompt::ChooseFont(const Prompt_Font& initial) {
  if (!Prompt_MayAsk("ChooseFont", Prompt_FontText(initial))) return std::nullopt;
  QFont font(Utf8_ToCString_Copy(initial.face));
  font.setWeight(initial.bold ? QFont::Bold : QFont::Normal);
  bool ok = false;
  const QFont chosen =
      QFontDialog::getFont(&ok, font, QApplication::activeWindow(), QString(), QFontDialog::ScalableFonts);
  if (!ok) return std::nullopt;
  return Prompt_Font{CString_ToUtf8_Copy(chosen.family()), chosen.weight() == QFont::Bold};
}
