// What the tournament run needs to act as the director: a prompt that answers every question
// with OK and keeps what it was told, the dialogs answered as a director fills them, the
// modal windows the program opens itself accepted from the event loop, the PBN file of the
// evening, and the thread count of the process.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/owner_mutex.h"
#include "dialogs/thin_dialog.h"
#include "ui_kit/a4_page_view.h"
#include "platform/prompt.h"
#include "tests/ui_kit/pdf_chooser.h"

// Every question answered OK or Yes; every message kept.
class DirectorPrompt : public ScriptedPrompt {
 public:
  bool AskOkCancel(const std::string& text) override {
    (void)ScriptedPrompt::AskOkCancel(text);
    return true;
  }
  bool AskYesNo(const std::string& text) override {
    (void)ScriptedPrompt::AskYesNo(text);
    return true;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& a : asked())
      if (a.kind == Asked::Message) out.push_back(a.text);
    return out;
  }
};

// Menus and dialogs must run with the match mutex free. The solver, the pads' dispatch and the
// autosave take it for moments of their own, so a held mutex counts only when it stays held.
inline bool E2e_MutexFree(OwnerMutex& mutex) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  do {
    if (mutex.try_lock()) {
      mutex.unlock();
      return true;
    }
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

// Accepts the next modal dialog the program opens (after `fill` set its widgets); the event
// loop of the dialog's exec() runs the check. Gives up after a bounded number of turns.
inline void E2e_AcceptNextModal(std::function<void(ThinDialog&)> fill, int turns = 200) {
  QTimer::singleShot(10, [fill = std::move(fill), turns] {
    auto* dialog = qobject_cast<ThinDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (turns > 0) E2e_AcceptNextModal(fill, turns - 1);
      else ADD_FAILURE() << "no modal dialog opened";
      return;
    }
    if (fill) fill(*dialog);
    dialog->accept();
  });
}

// Picks the combo row whose text contains `text`.
inline bool E2e_PickComboText(ThinDialog& dialog, int id, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(dialog.ControlWidget(id));
  if (combo == nullptr) return false;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).contains(text)) {
      combo->setCurrentIndex(i);
      return true;
    }
  return false;
}

// Types `text` into the multi-line box `id`.
inline bool E2e_SetBoxText(ThinDialog& dialog, int id, const std::string& text) {
  auto* box = qobject_cast<QPlainTextEdit*>(dialog.ControlWidget(id));
  if (box == nullptr) return false;
  box->setPlainText(QString::fromStdString(text));
  return true;
}

// Board `board`'s deal as a PBN "N:" text: the 52 cards shuffled by a seeded generator of our
// own (the same deal on every library), 13 to each hand.
inline std::string E2e_DealText(int board) {
  std::mt19937 random(static_cast<std::uint32_t>(1000 + board));
  std::vector<int> cards(52);
  for (int i = 0; i < 52; ++i) cards[i] = i;
  for (int i = 51; i > 0; --i) std::swap(cards[i], cards[random() % static_cast<std::uint32_t>(i + 1)]);
  static const char ranks[] = "AKQJT98765432";
  std::string text = "N:";
  for (int seat = 0; seat < 4; ++seat) {
    std::vector<int> hand(cards.begin() + seat * 13, cards.begin() + seat * 13 + 13);
    std::sort(hand.begin(), hand.end());
    for (int suit = 0; suit < 4; ++suit) {
      for (int c : hand)
        if (c / 13 == suit) text += ranks[c % 13];
      if (suit < 3) text += '.';
    }
    if (seat < 3) text += ' ';
  }
  return text;
}

inline std::string E2e_WritePbn(const std::string& path, int boards) {
  static const char* dealers[] = {"N", "E", "S", "W"};
  static const char* vul[] = {"None", "NS", "EW", "All", "NS", "EW", "All", "None",
                              "EW", "All", "None", "NS", "All", "None", "NS", "EW"};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int b = 1; b <= boards; ++b) {
    out << "[Event \"Club evening\"]\n[Board \"" << b << "\"]\n[Dealer \"" << dealers[(b - 1) % 4]
        << "\"]\n[Vulnerable \"" << vul[(b - 1) % 16] << "\"]\n[Deal \"" << E2e_DealText(b) << "\"]\n\n";
  }
  return path;
}

// Threads of this process right now, leaving out the workers of Qt's own thread pools
// (Qt names them "Thread (pooled)"; they scale pictures and load fonts while printing and
// idle out by themselves). The program's threads keep the process's name.
inline int E2e_ThreadCount() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(entry.path() / "comm");
    std::string name;
    std::getline(in, name);
    if (name != "Thread (pooled)") ++n;
  }
  return n;
}

// What a command prints on its standard output.
inline std::string E2e_Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}
// The page count and text of a PDF file, read by poppler's tools.
inline int E2e_PdfPages(const std::string& pdf) {
  const std::string info = E2e_Output("pdfinfo '" + pdf + "' 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}
inline std::string E2e_PdfText(const std::string& pdf) { return E2e_Output("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null"); }
inline std::string E2e_NoSpace(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
  return out;
}

// The names of this process's threads, for a message.
inline std::string E2e_ThreadNames() {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(entry.path() / "comm");
    std::string name;
    std::getline(in, name);
    names += name + ",";
  }
  return names;
}
