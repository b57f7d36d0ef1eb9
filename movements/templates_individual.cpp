#include "movements/movement_templates.h"

TemplateTexts Template_Individual(int, int, int, int, std::vector<TemplateCatalogueEntry>*) {
  return {};
}
