/*
 * Answers every call with empty texts and leaves the catalogue alone.
 */
#include "movements/movement_templates.h"

TemplateTexts Template_TeamRoundRobin(int, int, int, int, std::vector<TemplateCatalogueEntry>*) {
  return {};
}
