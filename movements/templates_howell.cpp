#include "movements/movement_templates.h"

TemplateTexts Template_Howell(int, int, int, bool) { return {}; }
TemplateTexts Template_ShortHowell(int, int, int) { return {}; }
TemplateTexts Template_ThreeQuarterHowell(int, int, int) { return {}; }
TemplateTexts Template_AmericanWhist(int, int, int) { return {}; }
