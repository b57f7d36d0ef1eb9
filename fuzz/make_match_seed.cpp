// Prints the fixture match's file text, the seed of the match-open target.
#include <iostream>

#include "match_fixture.h"

int main() {
  auto match = MatchFixture_Build();
  const MatchLock held(*match);
  match->Set_FilePath(held, u"/seed.dbx");
  std::string text;
  if (!match->SaveText(held, text)) return 1;
  std::cout << text;
  return 0;
}
