// Deal texts to card masks and the twenty solves of one deal.
#include "dds/dds_solver.h"

int DDS_DealTextToCards(const std::string& dealText, uint16_t cards[4][4]) {
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) cards[h][s] = 0;
  if (dealText.size() != 52) return DDS_Status_BadDealText;
  uint64_t seen = 0;
  for (int i = 0; i < 52; ++i) {
    int code = static_cast<unsigned char>(dealText[i]) - '0';
    if (code < 0 || code > 51) return DDS_Status_BadDealText;
    if (seen & (1ull << code)) return DDS_Status_BadDealText;
    seen |= 1ull << code;
    const int hand = i / 13;
    const int suit = code / 13;
    const int rank = code % 13 + 2;
    cards[hand][suit] = static_cast<uint16_t>(cards[hand][suit] | (1u << rank));
  }
  return DDS_Status_Ok;
}

int DDS_SolveTable(DDS_Solver& solver, const uint16_t cards[4][4], std::string& result) {
  std::string rows[4];
  int total = 0;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) total += __builtin_popcount(cards[h][s]);
  const int tricksInDeal = total / 4;
  // Leaders East, South, West, North: the declarer sits on the leader's right.
  // Strain by strain, so that a solver keeping its table reuses it for the four leaders;
  // partners lead one after the other, as the second one's result is nearly always the first's.
  for (int strain = 0; strain < 5; ++strain) {
    for (int leader : {1, 3, 0, 2}) {
      const int declarer = (leader + 3) & 3;
      DDS_DealInput input;
      input.trump = strain;
      input.first = leader;
      for (int h = 0; h < 4; ++h)
        for (int s = 0; s < 4; ++s) input.remainCards[h][s] = cards[h][s];
      DDS_SolveResult solved;
      const int status = solver.SolveDeal(input, solved);
      if (status != DDS_Status_Ok) return status;
      const int declarerTricks = tricksInDeal - solved.tricks;
      rows[declarer] += declarerTricks <= 6 ? '-' : static_cast<char>('0' + declarerTricks - 6);
    }
  }
  result = rows[0] + rows[1] + rows[2] + rows[3];
  return DDS_Status_Ok;
}

int DDS_SolveDealText(DDS_Solver& solver, const std::string& dealText, std::string& result) {
  uint16_t cards[4][4];
  const int status = DDS_DealTextToCards(dealText, cards);
  if (status != DDS_Status_Ok) return status;
  return DDS_SolveTable(solver, cards, result);
}

int DDS_SolveDealText(const std::string& dealText, std::string& result,
                      const std::atomic<bool>* abort, const DDS_Options& options) {
  uint16_t cards[4][4];
  const int status = DDS_DealTextToCards(dealText, cards);
  if (status != DDS_Status_Ok) return status;
  // The solver is large (tables of 8192 entries, 50 plies): keep it off the stack.
  auto solver = std::make_unique<DDS_Solver>();
  const int init = solver->InitTables();
  if (init != DDS_Status_Ok) return init;
  solver->SetOptions(options);
  solver->SetAbortFlag(abort);
  return DDS_SolveTable(*solver, cards, result);
}
