#pragma once
// The program's one prompt and one file chooser. Start-up makes and installs them and gives
// them to the root window, which hands them down to every window, menu, sheet command and
// dialog under it; nothing else reaches them here (scripts/check_layers keeps this header and
// these names to the files of scripts/program_prompt_files.txt). Tests stand in for start-up.
#include "platform/file_chooser.h"
#include "platform/prompt.h"

// The prompt installed. Until one is, every question is answered with its default (Cancel,
// No, no text) and messages are written to standard error.
Prompt& Prompt_Current();
// Installs a prompt (nullptr restores the default one) and returns the previous one.
Prompt* Prompt_Install(Prompt* prompt);
// The file chooser installed. Until one is, every file dialog is cancelled and the clipboard
// is empty.
FileChooser& FileChooser_Current();
// Installs a chooser (nullptr restores the default) and returns the previous one.
FileChooser* FileChooser_Install(FileChooser* chooser);
