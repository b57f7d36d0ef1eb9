// Must not build: a logic source naming a Qt header, with the include path of a library that
// links no Qt.
#include <QString>

#include "core/text_bilingual.h"

int Length(const QString& text) { return static_cast<int>(text.size()); }
