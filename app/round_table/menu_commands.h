#pragma once
// The dispatch of the section, round and table menus: a table from command id to the
// function that runs the command, each function taking the menu's command record.
#include <cstddef>
#include <type_traits>
#include <utility>

template <class Cmd>
using MenuCommand_Fn = bool (*)(const Cmd&);

// The function the table gives the id; `fallback` when the table has none (null: the id is
// no command of the menu).
template <class Cmd, std::size_t N>
MenuCommand_Fn<Cmd> MenuCommand_Find(const std::pair<int, MenuCommand_Fn<Cmd>> (&table)[N], int id,
                                     std::type_identity_t<MenuCommand_Fn<Cmd>> fallback = nullptr) {
  for (const auto& [command, run] : table)
    if (command == id) return run;
  return fallback;
}
