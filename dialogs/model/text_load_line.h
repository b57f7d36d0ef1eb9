#pragma once
// The line beside a box a text file is loaded into: the encoding the file was read in, said
// plainly where the file does not tell it (no mark, not UTF-8), with a name another reading
// reads otherwise; and a choice of every encoding the reader knows, the readings of names
// first, which reads the file again into the box at once. Every Load of a text file into a box
// goes through it.
#include <string>
#include <vector>

#include "core/text_file.h"

class DialogModel;

class TextLoadLine {
 public:
  // The dialog declares `note` a Label, `caption` a Label and `choice` a Combo, and lays them out
  // beside the box.
  TextLoadLine(int note, int caption, int choice) : note_(note), caption_(caption), choice_(choice) {}
  int ChoiceId() const { return choice_; }
  // Nothing loaded yet: the line is hidden.
  void Init(DialogModel& dialog);
  // Reads the file into the box `box` and shows how it was read: a file without a mark in the
  // code page picked last in this dialog, or else the program's own, unless another reads it
  // clearly better. False, the box unchanged and `refusal` (bilingual) saying why, when it is
  // refused.
  bool Load(DialogModel& dialog, int box, const std::string& path, std::string& refusal);
  // The director picked another encoding in the choice: the file read in it into the box. One
  // that does not read the file says so in the line; the box keeps what it held, the choice
  // stays where the director put it (the next arrow goes on from there).
  void Pick(DialogModel& dialog, int box);

 private:
  void Show(DialogModel& dialog, const std::string& failed);
  int note_, caption_, choice_;
  std::string path_, bytes_;
  TextFileReading read_;            // the program's own reading of the file
  std::string usual_;               // the code page it read a file without a mark in first
  std::string picked_;              // the code page picked last in this dialog
  std::string shown_;               // the encoding the box holds
  std::vector<std::string> order_;  // the encodings in the choice, in its order
};
