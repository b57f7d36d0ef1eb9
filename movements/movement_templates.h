#pragma once
// Movement templates: the board-group text and the movement text a new section starts from,
// chosen by match type, size and deal mode. Pure functions of their arguments. Pair numbers
// are placeholders (Mitchell family: N-S 1..t, E-W -1..-t) that the wizard replaces by the
// section's entry numbers.
#include <string>
#include <vector>

struct TemplateTexts {
  std::string board_groups;
  std::string movement;
  bool operator==(const TemplateTexts&) const = default;
};

// One stored movement of a catalogue: its variant code and its label in the UI language.
struct TemplateCatalogueEntry {
  int code = 0;
  std::string label;
  bool operator==(const TemplateCatalogueEntry&) const = default;
};

inline constexpr const char* kTemplate_UnsupportedMatchType =
    "未支持的比赛类型||This match type has no movement template.||<其它>";

// Mitchell family (templates_mitchell.cpp).
TemplateTexts Template_Communication(int pairs);
TemplateTexts Template_Mitchell(int pairs, int rounds, int boards_per_group, int deal_mode,
                                bool same_boards);
TemplateTexts Template_ByeStandMitchell(int pairs, int boards_per_group);
TemplateTexts Template_RoverMitchell(int pairs, int boards_per_group);
TemplateTexts Template_ScrambledMitchell(int pairs, int rounds, int boards_per_group,
                                         int deal_mode);

// Howells and American Whist (templates_howell.cpp).
TemplateTexts Template_Howell(int pairs, int boards_per_group, int deal_mode,
                              bool independent_rounds);
TemplateTexts Template_ShortHowell(int pairs, int boards_per_group, int deal_mode);
TemplateTexts Template_ThreeQuarterHowell(int pairs, int boards_per_group, int deal_mode);
TemplateTexts Template_AmericanWhist(int teams, int boards_per_group, int deal_mode);

// Catalogues of stored movements. With a catalogue list the whole catalogue is appended to it
// (the returned texts are then of no use); without one the texts of the code are returned.
TemplateTexts Template_TeamRoundRobin(int code, int boards_per_group, int deal_mode,
                                      int language,
                                      std::vector<TemplateCatalogueEntry>* catalogue = nullptr);
TemplateTexts Template_Individual(int code, int boards_per_group, int deal_mode, int language,
                                  std::vector<TemplateCatalogueEntry>* catalogue = nullptr);

// The template of a match type with the wizard's choices: the count (or variant code), the
// rounds and boards per group (0 when the wizard hides them), the deal mode and the language.
TemplateTexts Template_ForMatchType(int match_type, int count, int rounds, int boards_per_group,
                                    int deal_mode, int language);
