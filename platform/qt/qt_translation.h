#pragma once

// Qt's own dialogs (file chooser, print dialog, the buttons of a question box) speak the
// program's language: Chinese loads Qt's Chinese catalogue, any other language removes it.
// The application's display name becomes the program's name in that language: the desktop
// adds it to every window's title, and a question box has it as its title, never the
// executable's name.
// Called on the UI thread whenever the language may have changed; an unchanged language costs
// nothing. Returns whether Qt's Chinese catalogue is installed afterwards.
bool QtTranslation_Follow(int language);
// The language last followed (English before any): what the prompt's own words are in.
int QtTranslation_Language();
