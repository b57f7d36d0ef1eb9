#pragma once
// The line beside a box a text file is loaded into: the encoding the file was read in, whether the
// program is sure of it (and, when not, the other likely readings with a name each reads
// otherwise), and a choice of every encoding the reader knows, which reads the file again into
// the box at once. Every Load of a text file into a box goes through it.
#include <string>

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
  // Reads the file into the box `box` and shows how it was read. False, the box unchanged and
  // `refusal` (bilingual) saying why, when it is refused.
  bool Load(DialogModel& dialog, int box, const std::string& path, std::string& refusal);
  // The director picked another encoding: the file read in it into the box. False, the box and
  // the choice as they were and `refusal` saying why, when it does not read so.
  bool Pick(DialogModel& dialog, int box, std::string& refusal);

 private:
  void Show(DialogModel& dialog);
  int note_, caption_, choice_;
  std::string path_, bytes_;
  TextFileReading read_;   // the program's own reading of the file
  std::string shown_;      // the encoding the box holds
};
