// Four pads at one table end to end: simulated pads against the real server and handlers,
// over a match held by a recording host. Seating, deal, auction, play, claims and the end
// of a board, and the refusals that keep the room's state sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <filesystem>
#include <memory>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/pad_four.h"
#include "devices/handler/pad_single.h"
#include "devices/net_setting.h"
#include "handler_match.h"
#include "model/bid_use_time.h"
#include "model/board_result.h"
#include "model/recorder_map.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/td_log.h"
#include "recording_host.h"
#include "test_root.h"
#include "tests/devices/pad_simulator.h"
#include "tests/model/model_helpers.h"

namespace {

inline constexpr char kCode[] = "Abcd";
inline constexpr char kVersion[] = "7.26.3";

class Pad4Host : public RecordingHost {
 public:
  BidUseTime_list* BidUseTimes() override { return &bid_times; }
  const MatchFile_kk* OpenMatchFile() override { return &match; }
  Log_TD_list* TDLog() override { return &td_log; }
  BidUseTime_list bid_times;
  Log_TD_list td_log;
};

char Card(int suit, int rank) { return static_cast<char>('0' + 13 * suit + rank - 2); }
std::string SuitHand(int suit) {
  std::string hand;
  for (int rank = 2; rank <= 14; ++rank) hand += Card(suit, rank);
  return hand;
}
constexpr int Bid(int level, int strain) { return 32 + (level - 1) * 5 + strain; }
const int k1NT = Bid(1, Suit_NoTrump);

// North all spades, East hearts, South diamonds, West clubs.
std::array<std::string, 4> SuitDeal() {
  return {SuitHand(Suit_Spades), SuitHand(Suit_Hearts), SuitHand(Suit_Diamonds), SuitHand(Suit_Clubs)};
}

std::string Lang(const char* literal) { return Text_SelectLanguage(literal, 1); }

class Pad4NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.Set_AccessCode(kCode);
    dir = std::filesystem::path(TestRoot()) / ("pad_four_" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "club.bri").string();
    host.match.Set_FilePath(MatchLock(host.match), std::u16string(path.begin(), path.end()));
    handler = std::make_unique<WndField_DeviceHandler>(host, &settings);
    single = std::make_unique<WndField_PadSingle>(*handler);
    single->RegisterHandlers();
    four = std::make_unique<WndField_PadFour>(*handler, *single);
    four->RegisterHandlers();
    auto server = std::make_unique<CIOCPclass2016BC>();
    server->SetObserver([this](CIOCPclass2016BC::Event event, SocketId, std::size_t) {
      if (event != CIOCPclass2016BC::Event::Closed) return;
      std::lock_guard lock(closed_mu);
      ++closed;
      closed_cv.notify_all();
    });
    handler->SetDeviceServer(std::move(server));
    ASSERT_EQ(handler->DeviceServer()->Start(0, handler.get(), "127.0.0.1"), 1);
    port = handler->DeviceServer()->Port();
  }
  void TearDown() override {
    for (auto& pad : pads) pad.reset();
    handler.reset();
  }

  // A Mitchell section played with four pads: recorders 1..4 are table 1's seats N, E, S, W;
  // entries 1 (North-South) and 2 (East-West) with two names each; boards 1~2 dealt.
  TableOne_kk* BuildMatch(const MatchLock& held, MatchFile_kk& match, int scoring_method = ScoringMethod_MatchPoints, int input_mode = 5,
                          const std::array<std::string, 4>& hands = SuitDeal()) {
    FieldOne_kk* field = AddTestField(held, match, MatchType_Mitchell);
    field->Set_ScoringMethod(held, scoring_method);
    group = AddTestSection(held, *field, 1, "A", 1);
    MATCH_CHECK_OR(held, match, nullptr);
    group->Set_InputMode(held, input_mode);
    const char* members[2][2] = {{"Ann", "Cid"}, {"Bob", "Dee"}};
    for (int e = 0; e < 2; ++e) {
      SignupOne_kk* entry = group->SignupList().FindEntry(e + 1);
      if (entry == nullptr) entry = group->SignupList(held).AddEntry(held, e + 1);
      entry->Set_Members(held, {members[e][0], members[e][1]});
    }
    for (int seat = 0; seat < 4; ++seat) ChangeRecorderMap(held, *group, [&](RecorderNumberMap& map) { RecorderNumberMap_Set(map, seat + 1, 1, seat); });
    const int key = MatchType_IsRoundByRound(MatchType_Mitchell) ? group->LastSession()->Get_RSnum().Code() : 0;
    for (int board = 1; board <= 2; ++board)
      ChangeDealGroups(held, *field, [&](DealGroupMap& groups) { groups[key].Add(board, hands[0] + hands[1] + hands[2] + hands[3], ""); });
    table = group->LastSession()->GetTable(1);
    return table;
  }
  TableOne_kk* MakeMatch(int scoring_method = ScoringMethod_MatchPoints, int input_mode = 5,
                         const std::array<std::string, 4>& hands = SuitDeal()) {
    const MatchLock held(host.match);
    return BuildMatch(held, host.match, scoring_method, input_mode, hands);
  }
  bool BidFileExists() {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().string().find(".Bid_useTime") != std::string::npos) return true;
    return false;
  }
  // The server saw this many connections close (bounded wait).
  bool WaitClosed(int n) {
    std::unique_lock lock(closed_mu);
    return closed_cv.wait_for(lock, std::chrono::seconds(5), [&] { return closed >= n; });
  }
  // The handler has freed the seats of every closed pad: it hears of a close after the server
  // does, on its own thread (bounded wait).
  bool WaitSeatsFreed() {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard lock(host.mutex);
        if (handler->Pad4_Connections().empty()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  PadSimulator& Pad(int seat) { return *pads[seat]; }
  void Connect() {
    for (int seat = 0; seat < 4; ++seat) {
      pads[seat] = std::make_unique<PadSimulator>(port, seat + 1, kCode, 1, kVersion);
      ASSERT_TRUE(pads[seat]->Connected());
    }
  }
  CommMsg_base Next(PadSimulator& pad) {
    CommMsg_base msg;
    if (!pad.Receive(msg)) msg = CommMsg_base(-1);
    return msg;
  }
  // The next message of every pad in `seats` has the id; the last one is answered.
  CommMsg_base ExpectAll(int id, std::initializer_list<int> seats = {0, 1, 2, 3}) {
    CommMsg_base last;
    for (int seat : seats) {
      last = Next(Pad(seat));
      EXPECT_EQ(last.MsgID(), id) << "seat " << seat << ": " << last.toStyledString();
    }
    return last;
  }
  static std::string NoticeOf(const CommMsg_base& msg) {
    EXPECT_EQ(msg.MsgID(), kMsgID_Notice) << msg.toStyledString();
    return Json_GetString(msg, kKey_Notes);
  }
  static bool IsToast(const CommMsg_base& msg) { return Json_GetBool(msg, kKey_NotesToast); }

  CommMsg_base TakeSeat(PadSimulator& pad, const std::string& name) {
    CommMsg_base m = pad.Request(kPad4Msg_TakeSeat);
    Json_SetString(m, "118", name);
    return pad.Ask(m);
  }
  // Every pad sits down; the pads seated before each one hear of it.
  void SeatAll() {
    const char* names[4] = {"Ann", "Bob", "Cid", "Dee"};
    for (int seat = 0; seat < 4; ++seat) {
      const CommMsg_base reply = TakeSeat(Pad(seat), names[seat]);
      ASSERT_EQ(reply.MsgID(), kPad4Msg_Snapshot) << reply.toStyledString();
      EXPECT_EQ(Json_GetString(reply, "87"), "A Round 1");  // the seat label: section and round only
      for (int before = 0; before < seat; ++before) {
        const CommMsg_base told = Next(Pad(before));
        EXPECT_EQ(told.MsgID(), kPad4Msg_TakeSeat);
        EXPECT_EQ(Json_GetString(told, "118"), names[seat]);
        EXPECT_EQ(Json_GetInt(told, "14"), seat);
      }
    }
  }
  // Four readies; the fourth deals. Answers what each seat was dealt.
  std::array<CommMsg_base, 4> Deal() {
    for (int seat = 0; seat < 3; ++seat) {
      EXPECT_TRUE(Pad(seat).Send(Pad(seat).Request(kPad4Msg_Ready)));
      const CommMsg_base echo = ExpectAll(kPad4Msg_Ready);
      EXPECT_EQ(Json_GetInt(echo, "14"), seat);
    }
    EXPECT_TRUE(Pad(3).Send(Pad(3).Request(kPad4Msg_Ready)));
    std::array<CommMsg_base, 4> dealt;
    for (int seat = 0; seat < 4; ++seat) {
      dealt[seat] = Next(Pad(seat));
      EXPECT_EQ(dealt[seat].MsgID(), kPad4Msg_Deal) << dealt[seat].toStyledString();
    }
    return dealt;
  }
  CommMsg_base CallRequest(int seat, int board, int code) {
    CommMsg_base m = Pad(seat).Request(kPad4Msg_Call);
    Json_SetInt(m, "25", board);
    Json_SetInt(m, "27", code);
    return m;
  }
  // An accepted call: every pad hears the auction.
  CommMsg_base Call(int seat, int board, int code) {
    EXPECT_TRUE(Pad(seat).Send(CallRequest(seat, board, code)));
    return ExpectAll(kPad4Msg_Call);
  }
  CommMsg_base CardRequest(int from, int board, int seat, char card) {
    CommMsg_base m = Pad(from).Request(kPad4Msg_PlayCard);
    Json_SetInt(m, "25", board);
    Json_SetInt(m, "14", seat);
    Json_SetInt(m, "18", static_cast<unsigned char>(card));
    return m;
  }
  // An accepted card, sent by the seat's own pad: every pad hears it.
  CommMsg_base Play(int seat, int board, char card) {
    EXPECT_TRUE(Pad(seat).Send(CardRequest(seat, board, seat, card)));
    return ExpectAll(kPad4Msg_PlayCard);
  }
  // North opens 1NT on board 1 and the others pass: North declares, East leads.
  void BidOneNoTrump() {
    Call(Seat_North, 1, k1NT);
    Call(Seat_East, 1, Call_Pass);
    Call(Seat_South, 1, Call_Pass);
    Call(Seat_West, 1, Call_Pass);
  }
  // A seated table on board 1: North declares 1NT and East has led the ace of hearts.
  void PlayToTheOpeningLead() {
    MakeMatch();
    Connect();
    SeatAll();
    Deal();
    BidOneNoTrump();
    Play(Seat_East, 1, Card(Suit_Hearts, 14));
  }
  CommMsg_base Claim(int seat, int claimed) {
    CommMsg_base m = Pad(seat).Request(kPad4Msg_Claim);
    Json_SetInt(m, "81", claimed);
    return m;
  }
  CommMsg_base Answer(int seat, bool agree) {
    CommMsg_base m = Pad(seat).Request(kPad4Msg_ClaimAnswer);
    Json_SetBool(m, "82", agree);
    return m;
  }  // North claims, East and West agree, and the board ends at every pad.
  void ClaimAgreedByBoth(int claimed) {
    ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, claimed)));
    ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
    ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
    Next(Pad(Seat_North));
    ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
    Next(Pad(Seat_North));
    ExpectAll(kPad4Msg_BoardEnd);
  }

  // The pad's requests before this one have been handled: a refused request comes back.
  void Barrier(int seat) {
    const CommMsg_base reply = Pad(seat).Ask(Pad(seat).Request(kPad4Msg_MarkCall));
    EXPECT_EQ(reply.MsgID(), kMsgID_Notice) << reply.toStyledString();
  }
  std::string ResultText(int code, int declarer, int result) {
    HistoryOne_newkk record(1);
    const MatchLock held(record);  // a result filed in no match: nothing to lock
    EXPECT_TRUE(record.Set_Result(held, code, 0, declarer, result));
    return record.Result_Text(For::Peer, ScoringMethod_MatchPoints, 1).Text();
  }
  int State() {
    std::lock_guard lock(host.mutex);
    return table->PadState(Room_Open).Get_State();
  }

  static inline int counter = 0;
  std::filesystem::path dir;
  Net_setting_vx settings;
  Pad4Host host;
  GroupOne_kk* group = nullptr;
  TableOne_kk* table = nullptr;
  std::unique_ptr<WndField_DeviceHandler> handler;
  std::unique_ptr<WndField_PadSingle> single;
  std::unique_ptr<WndField_PadFour> four;
  std::array<std::unique_ptr<PadSimulator>, 4> pads;
  int port = 0;
  std::mutex closed_mu;
  std::condition_variable closed_cv;
  int closed = 0;
};

// The end of a board reads in the language of the pad whose message ended it.
TEST_F(Pad4NetTest, BoardEndIsToldInThePadsLanguage) {
  MakeMatch();
  Connect();
  SeatAll();
  struct Case {
    int board, first_seat, language;
    const char* told;
  };
  // The English end of the table is in ATableFromJoiningToItsLastBoard.
  const Case cases[] = {{1, Seat_North, Lang_English, "Board 1: Pass"},
                        {2, Seat_East, Lang_Chinese, "牌号:2,Pass,本桌比赛结束"}};
  for (const Case& c : cases) {
    Deal();
    for (int i = 0; i < 3; ++i) Call((c.first_seat + i) % 4, c.board, Call_Pass);
    const int last = (c.first_seat + 3) % 4;
    Pad(last).SetLanguage(c.language);
    ASSERT_TRUE(Pad(last).Send(CallRequest(last, c.board, Call_Pass)));
    EXPECT_EQ(Json_GetString(ExpectAll(kPad4Msg_BoardEnd), "92"), c.told);
    Pad(last).SetLanguage(Lang_English);
  }
}

TEST_F(Pad4NetTest, ATableFromJoiningToItsLastBoard) {
  MakeMatch();
  Connect();
  for (int seat = 0; seat < 4; ++seat) {
    const CommMsg_base joined = Pad(seat).Ask(Pad(seat).Request(kPad4Msg_Join));
    ASSERT_EQ(joined.MsgID(), kPad4Msg_Join) << joined.toStyledString();
    EXPECT_EQ(Json_GetInt(joined, "14"), seat);
    EXPECT_EQ(Json_GetInt(joined, "8"), MatchType_Mitchell);
    EXPECT_NE(Json_GetString(joined, "110").find("##"), std::string::npos);
    // The numbered names as the pads read them: the players joined by "-".
    EXPECT_EQ(Json_GetString(joined, "121"), "1.Ann-Cid");
    EXPECT_EQ(Json_GetString(joined, "122"), "2.Bob-Dee");
    EXPECT_FALSE(joined.isMember("125"));  // the open room
  }
  PadSimulator newer(port, 1, kCode, 1, "7.27");
  EXPECT_EQ(NoticeOf(newer.Ask(newer.Request(kPad4Msg_Join))),
            "Please update the recorder app[cn:4平板录分器和算分服务器,版本不一致].");

  SeatAll();
  {
    // The second pad for North is turned away, whatever name it gives.
    PadSimulator second(port, 1, kCode, 1, kVersion);
    const CommMsg_base taken = TakeSeat(second, "Ann");
    EXPECT_EQ(NoticeOf(taken), Lang(kText_Pad4SeatTaken));
    EXPECT_TRUE(IsToast(taken));
  }

  // Board 1: the deal, each pad its own hand, no points without the show-HCP switch.
  const std::array<CommMsg_base, 4> dealt = Deal();
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Json_GetInt(dealt[seat], "25"), 1);
    EXPECT_EQ(Json_GetInt(dealt[seat], "14"), seat);
    EXPECT_EQ(Json_GetString(dealt[seat], "18"), SuitDeal()[seat]);
    EXPECT_FALSE(dealt[seat].isMember("83"));
    EXPECT_FALSE(dealt[seat].isMember("81"));
    EXPECT_FALSE(dealt[seat].isMember("17"));
  }

  Call(Seat_North, 1, k1NT);
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CallRequest(Seat_South, 1, Call_Pass))), "It's not your turn to bid[cn:没轮到你叫牌].");
  Call(Seat_East, 1, Call_Pass);
  Call(Seat_South, 1, Call_Pass);
  const CommMsg_base last_call = Call(Seat_West, 1, Call_Pass);
  EXPECT_EQ(Json_GetString(last_call, "27"), "$ C C C ");
  EXPECT_EQ(Json_GetInt(last_call, "81"), PadStage_Playing);

  // East leads a heart every trick; dummy (South) shows after the opening lead only.
  const CommMsg_base lead = Play(Seat_East, 1, Card(Suit_Hearts, 14));
  EXPECT_EQ(Json_GetString(lead, "133"), SuitHand(Suit_Diamonds));
  const CommMsg_base wrong = Pad(Seat_North).Ask(CardRequest(Seat_North, 1, Seat_North, Card(Suit_Spades, 14)));
  EXPECT_EQ(NoticeOf(wrong), "Not the current playing seat.[cn:不是当前出牌座位].");
  EXPECT_TRUE(IsToast(wrong));
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CardRequest(Seat_South, 1, Seat_South, Card(Suit_Clubs, 2)))),
            Lang(kText_Pad4NotInHand));
  EXPECT_FALSE(Play(Seat_South, 1, Card(Suit_Diamonds, 14)).isMember("133"));
  Play(Seat_West, 1, Card(Suit_Clubs, 14));
  Play(Seat_North, 1, Card(Suit_Spades, 14));
  for (int rank = 13; rank >= 3; --rank) {
    for (int seat : {Seat_East, Seat_South, Seat_West, Seat_North}) {
      const int suit = seat == Seat_East ? Suit_Hearts : seat == Seat_South ? Suit_Diamonds
                       : seat == Seat_West ? Suit_Clubs : Suit_Spades;
      const CommMsg_base played = Play(seat, 1, Card(suit, rank));
      EXPECT_FALSE(played.isMember("83"));
    }
  }
  // The first card of the last trick plays the other three.
  const CommMsg_base last_trick = Play(Seat_East, 1, Card(Suit_Hearts, 2));
  EXPECT_EQ(Json_GetString(last_trick, "83"),
            (std::string{Card(Suit_Hearts, 2), Card(Suit_Diamonds, 2), Card(Suit_Clubs, 2), Card(Suit_Spades, 2)}));
  const CommMsg_base ended = ExpectAll(kPad4Msg_BoardEnd);
  EXPECT_EQ(Json_GetString(ended, "92"), "Board 1: " + ResultText(k1NT, Seat_North, -7));
  {
    std::lock_guard lock(host.mutex);
    const HistoryOne_newkk* result = table->FindHistory_byBoard(1, Room_Open);
    EXPECT_EQ(result->Get_Result(), -7);
    EXPECT_EQ(result->Get_Lead(), Card(Suit_Hearts, 14));
    EXPECT_EQ(result->Auction().size(), 4u);
    EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Seating);
    EXPECT_EQ(table->RoomFinished(Room_Open), 0);
    EXPECT_FALSE(host.bid_times.IsEmpty());
    EXPECT_TRUE(BidFileExists());  // saved when the auction ended
  }

  // Board 2 (East deals) is passed out: the fourth pass ends the table.
  Deal();
  for (int seat : {Seat_East, Seat_South, Seat_West}) Call(seat, 2, Call_Pass);
  ASSERT_TRUE(Pad(Seat_North).Send(CallRequest(Seat_North, 2, Call_Pass)));
  const CommMsg_base table_end = ExpectAll(kPad4Msg_BoardEnd);
  const std::string text = Json_GetString(table_end, "92");
  EXPECT_EQ(text, "Board 2: Pass; the table has finished");
  for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(Pad(seat).WaitEof()) << seat;
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(2, Room_Open)->Get_ContractCode(), Call_Pass);
  EXPECT_EQ(table->RoomFinished(Room_Open), 1);
}

TEST_F(Pad4NetTest, ClaimsNeedBothOpponentsAndAPossibleResult) {
  PlayToTheOpeningLead();

  // West leaves: its seat is free for the others to hear and for a pad to take again.
  pads[Seat_West].reset();
  for (int seat : {Seat_North, Seat_East, Seat_South}) {
    const CommMsg_base freed = Next(Pad(seat));
    EXPECT_EQ(freed.MsgID(), kPadMsg_SeatFreed);
    EXPECT_EQ(Json_GetString(freed, "118"), "Dee");
  }
  const CommMsg_base alone = Pad(Seat_North).Ask(Claim(Seat_North, -7));
  EXPECT_EQ(NoticeOf(alone), "The opponent is not in the seat.[cn:对手不在座位].");
  // East never saw that claim; its agreement must not end the board.
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  Barrier(Seat_East);
  EXPECT_EQ(State(), PadStage_Playing);

  pads[Seat_West] = std::make_unique<PadSimulator>(port, 4, kCode, 1, kVersion);
  ASSERT_EQ(TakeSeat(Pad(Seat_West), "Dee").MsgID(), kPad4Msg_Snapshot);
  ExpectAll(kPad4Msg_TakeSeat, {Seat_North, Seat_East, Seat_South});

  struct Case {
    int seat;
    int claimed;
    const char* refusal;
  };
  const Case refused[] = {
      {Seat_East, -6, "Not the declarer. [cn:不是庄家]."},  // only the declarer claims
      {Seat_North, 7, kText_Pad4ClaimRange},                 // 14 tricks
      {Seat_North, -8, kText_Pad4ClaimRange},                // fewer than none
  };
  for (const Case& c : refused) {
    const std::string expected = c.refusal == kText_Pad4ClaimRange ? Lang(kText_Pad4ClaimRange) : c.refusal;
    EXPECT_EQ(NoticeOf(Pad(c.seat).Ask(Claim(c.seat, c.claimed))), expected) << c.claimed;
  }

  // A claim refused by East is dead: West's later agreement changes nothing.
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -7)));
  const CommMsg_base shown = ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  EXPECT_EQ(Json_GetInt(shown, "81"), -7);
  EXPECT_EQ(Json_GetInt(shown, "14"), Seat_North);
  EXPECT_EQ(Json_GetString(shown, "134"), SuitHand(Suit_Clubs));
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, false)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E disagrees with the claim.[cn:E不同意声称]");
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  Barrier(Seat_West);
  EXPECT_EQ(State(), PadStage_Claim);
  // Cards wait while the claim stage lasts.
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CardRequest(Seat_South, 1, Seat_South, Card(Suit_Diamonds, 14)))),
            Lang(kText_Pad4NotPlaying));

  // A new claim: one agreement is told to the declarer, the second ends the board.
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W agrees with the claim.[cn:W同意声称]");
  EXPECT_EQ(State(), PadStage_Claim);
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E agrees with the claim.[cn:E同意声称]");
  const CommMsg_base ended = ExpectAll(kPad4Msg_BoardEnd);
  EXPECT_EQ(Json_GetString(ended, "92"), "Board 1: " + ResultText(k1NT, Seat_North, -6));
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), -6);
  EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Seating);
}

// Pads of either language read the seats of the claim's answers and of the board's end by their
// letters, whatever language the text around them is composed in: West and East answering in
// Chinese tell the English declarer "W同意声称." and "E同意声称.", and every pad hears
// "牌号:1,N 1NT -6", never "西同意声称." or "北 1NT -6".
TEST_F(Pad4NetTest, ClaimAnswersAndTheBoardsEndNameTheSeatByItsLetterInEveryLanguage) {
  PlayToTheOpeningLead();
  Pad(Seat_West).SetLanguage(Lang_Chinese);
  Pad(Seat_East).SetLanguage(Lang_Chinese);
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, false)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W不同意声称.");
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W同意声称.");
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E同意声称.");
  EXPECT_EQ(Json_GetString(ExpectAll(kPad4Msg_BoardEnd), "92"), "牌号:1,N 1NT -6");
  // An English pad ends the next board by its last card or claim the same way.
  EXPECT_EQ(ResultText(k1NT, Seat_North, -6), "N 1NT -6");
}

TEST_F(Pad4NetTest, AResultTheDirectorEnteredDuringAClaimStays) {
  PlayToTheOpeningLead();
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  // Meanwhile the director enters N 1NT = at the program.
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(board->Set_Result(held, k1NT, 0, Seat_North, 0));
    board->Set_ByDirector(held, true);
  }
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W agrees with the claim.[cn:W同意声称]");
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E agrees with the claim.[cn:E同意声称]");
  // The board ends on the director's result, and the pads are told why.
  const CommMsg_base ended = ExpectAll(kPad4Msg_BoardEnd);
  EXPECT_EQ(Json_GetString(ended, "92"),
            "Board 1: " + ResultText(k1NT, Seat_North, 0) +
                "\nBoard 1 was entered or checked by the director and cannot be changed from the pad. Please call "
                "the director.");
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), 0);
  EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Seating);
}

// The director checks the room while a claim waits (the board still without a result): a
// checked room is finished for the pads, so the claim's answers find no table of theirs (the
// entry has ended) and the claimed result is never stored.
TEST_F(Pad4NetTest, ARoomTheDirectorCheckedDuringAClaimKeepsItsBoard) {
  PlayToTheOpeningLead();
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  {
    const MatchLock held(host.match);
    ASSERT_FALSE(table->FindHistory_byBoard(1, Room_Open)->Is_ValidResult());
    table->Set_RoomComplete(held, Room_Open, 1);
  }
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_West))), Text_SelectLanguage(kText_PadNoTable, Lang_English));
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_East))), Text_SelectLanguage(kText_PadNoTable, Lang_English));
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_FALSE(board->Is_ValidResult());
  EXPECT_NE(board->Get_Result(), -6);
}

// The director starts correcting the board while a claim waits: one click makes the contract
// 2NT, the result still to come, and the room is not checked, so the answers still reach the
// table. The agreement ends the board for the pads, but the claim is not stored over the
// director's record: the pads are told it is the director's, and it stays without a result.
TEST_F(Pad4NetTest, AClaimAgreedAfterTheDirectorTookTheBoardLeavesTheDirectorsRecord) {
  PlayToTheOpeningLead();
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  const int k2NT = Bid(2, Suit_NoTrump);
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(board->Toggle_Contract(held, k2NT));
    board->Set_ByDirector(held, true);
    ASSERT_FALSE(board->Is_ValidResult());
    ASSERT_EQ(table->RoomComplete(Room_Open), 0);
  }
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W agrees with the claim.[cn:W同意声称]");
  Pad(Seat_East).SetLanguage(Lang_Chinese);
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E同意声称.");  // the seat's letter in every language
  // Told in the language of the pad whose answer ended the board; the director's record has no
  // result yet, and the pads are told so, never an empty result.
  EXPECT_EQ(Json_GetString(ExpectAll(kPad4Msg_BoardEnd), "92"),
            "牌号:1,无结果\n第1副牌已由裁判录入或核对, 平板不能修改, 请叫裁判.");
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_EQ(board->Get_ContractCode(), k2NT);
  EXPECT_EQ(board->Get_Result(), kResult_None);
  EXPECT_FALSE(board->Is_ValidResult());
  EXPECT_TRUE(board->Get_ByDirector());
  EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Seating);
}

TEST_F(Pad4NetTest, ARevokeIsRefusedAndTheRightCardTaken) {
  // North holds one heart, East one spade.
  std::array<std::string, 4> hands = SuitDeal();
  std::swap(hands[Seat_North][0], hands[Seat_East][0]);
  MakeMatch(ScoringMethod_MatchPoints, 5, hands);
  Connect();
  SeatAll();
  Deal();
  BidOneNoTrump();
  Play(Seat_East, 1, Card(Suit_Hearts, 14));
  Play(Seat_South, 1, Card(Suit_Diamonds, 14));
  Play(Seat_West, 1, Card(Suit_Clubs, 14));
  EXPECT_EQ(NoticeOf(Pad(Seat_North).Ask(CardRequest(Seat_North, 1, Seat_North, Card(Suit_Spades, 14)))),
            Lang(kText_Pad4FollowSuit));
  const char heart = Card(Suit_Hearts, 2);
  ASSERT_EQ(hands[Seat_North][0], heart);
  Play(Seat_North, 1, heart);
  // The card is gone from the hand and in the play, once.
  EXPECT_EQ(NoticeOf(Pad(Seat_North).Ask(CardRequest(Seat_North, 1, Seat_North, heart))), Lang(kText_Pad4NotPlayingSeat));
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->PadState(Room_Open).Seat(Seat_North).Get_Hand().find(heart), std::string::npos);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Play().size(), 1u);
}

TEST_F(Pad4NetTest, RequestsOutOfStageAreRefusedAndChangeNothing) {
  MakeMatch();
  Connect();
  SeatAll();
  // Before the deal: no call, no card.
  EXPECT_EQ(NoticeOf(Pad(0).Ask(CallRequest(0, 0, k1NT))), Lang(kText_Pad4NotBidding));
  EXPECT_EQ(NoticeOf(Pad(0).Ask(CardRequest(0, 0, 0, Card(Suit_Spades, 14)))), Lang(kText_Pad4NotPlaying));
  Deal();
  struct Case {
    int seat;
    int board;
    int code;
    std::string refusal;
  };
  const Case calls[] = {
      {Seat_North, 2, k1NT, "The board numbers do not agree[cn:牌号不一致]."},
      {Seat_North, 1, 70, Lang(kText_Pad4BadCall)},
      {Seat_North, 1, 300, Lang(kText_Pad4BadCall)},
      {Seat_East, 1, k1NT, Lang(kText_Pad4NotYourTurn)},
      {Seat_North, 1, Call_Double, Lang(Auction_Msg_NoBidToDouble)},
  };
  for (const Case& c : calls) EXPECT_EQ(NoticeOf(Pad(c.seat).Ask(CallRequest(c.seat, c.board, c.code))), c.refusal) << c.code;
  // North's alerted opening, then marked: every pad sees the flags.
  CommMsg_base alerted = CallRequest(Seat_North, 1, k1NT);
  Json_SetBool(alerted, "82", true);
  ASSERT_TRUE(Pad(Seat_North).Send(alerted));
  EXPECT_EQ(Json_GetString(ExpectAll(kPad4Msg_Call), "27"), "$!");
  auto mark = [&](int seat) {
    CommMsg_base m = Pad(Seat_East).Request(kPad4Msg_MarkCall);
    Json_SetInt(m, "25", 1);
    Json_SetInt(m, "14", seat);
    return m;
  };
  EXPECT_EQ(NoticeOf(Pad(Seat_East).Ask(mark(Seat_South))), "This seat has not bid yet[cn:此位置未叫过牌].");
  ASSERT_TRUE(Pad(Seat_East).Send(mark(Seat_North)));
  const CommMsg_base marked = ExpectAll(kPad4Msg_Call);
  EXPECT_EQ(Json_GetString(marked, "27"), "$+");
  EXPECT_EQ(Json_GetInt(marked, "81"), PadStage_Bidding);
  // A pad whose copy of the auction lost a call.
  CommMsg_base stale = CallRequest(Seat_East, 1, Call_Pass);
  Json_SetString(stale, "83", "C ");
  EXPECT_NE(NoticeOf(Pad(Seat_East).Ask(stale)).find("Bid list error."), std::string::npos);
  // Readiness while a board runs would deal again.
  const CommMsg_base again = Pad(Seat_South).Ask(Pad(Seat_South).Request(kPad4Msg_Ready));
  EXPECT_EQ(NoticeOf(again), Lang(kText_Pad4BoardRunning));
  {
    std::lock_guard lock(host.mutex);
    const Pad4_TableBase_Realtime& room = table->PadState(Room_Open);
    EXPECT_EQ(room.Get_State(), PadStage_Bidding);
    EXPECT_EQ(room.Seat(Seat_South).Get_Hand(), SuitHand(Suit_Diamonds));
    EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Auction().size(), 1u);
  }
  // The director enters the board's result meanwhile: the next call finds the board gone.
  {
    const MatchLock held(host.match);
    ASSERT_TRUE(table->FindHistory_byBoard(1, Room_Open)->Set_Result(held, k1NT, 0, Seat_North, 0));
  }
  EXPECT_EQ(NoticeOf(Pad(Seat_East).Ask(CallRequest(Seat_East, 1, Call_Pass))), Lang(kText_Pad4NotBidding));
  EXPECT_EQ(State(), PadStage_Seating);
}

TEST_F(Pad4NetTest, AnEmptyNameStillHoldsTheSeatUntilThePadLeaves) {
  MakeMatch();
  Connect();
  ASSERT_EQ(TakeSeat(Pad(0), "").MsgID(), kPad4Msg_Snapshot);
  PadSimulator second(port, 1, kCode, 1, kVersion);
  EXPECT_EQ(NoticeOf(TakeSeat(second, "Zed")), Lang(kText_Pad4SeatTaken));
  pads[0].reset();
  ASSERT_TRUE(WaitClosed(1));
  // The close reaches the dispatch thread right after the server saw it; a request racing
  // it is still refused, so ask again until the seat is free (each ask waits for its reply).
  for (int tries = 0; tries < 100; ++tries) {
    const CommMsg_base reply = TakeSeat(second, "Zed");
    if (reply.MsgID() == kPad4Msg_Snapshot) return;
    ASSERT_EQ(NoticeOf(reply), Lang(kText_Pad4SeatTaken));
  }
  FAIL() << "the seat never came free";
}

TEST_F(Pad4NetTest, TrickScoringTakesOnlyThePointsLeadersBid) {
  // South holds the spade ace besides the diamonds (14 points to North's 6), so South declares.
  std::array<std::string, 4> hands = SuitDeal();
  std::swap(hands[Seat_North][12], hands[Seat_South][0]);
  MakeMatch(ScoringMethod_TrickMatchPoints, 5, hands);
  Connect();
  SeatAll();
  const std::array<CommMsg_base, 4> dealt = Deal();
  EXPECT_EQ(Json_GetInt(dealt[0], "17"), Seat_South);
  const std::string points = Json_GetString(dealt[0], "83");
  EXPECT_EQ(std::count(points.begin(), points.end(), ';'), 3) << points;
  EXPECT_EQ(NoticeOf(Pad(Seat_North).Ask(CallRequest(Seat_North, 1, k1NT))), "Not the declarer.[cn:不是庄家].");
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CallRequest(Seat_South, 1, Call_Pass))), Lang(kText_Pad4BadCall));
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CallRequest(Seat_South, 1, Call_Double))), Lang(kText_Pad4BadCall));
  ASSERT_TRUE(Pad(Seat_South).Send(CallRequest(Seat_South, 1, Bid(3, Suit_Spades))));
  const CommMsg_base contract = ExpectAll(kPad4Msg_Contract);
  EXPECT_EQ(Json_GetInt(contract, "27"), Bid(3, Suit_Spades));
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* result = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_TRUE(result->Auction().empty());
  EXPECT_EQ(result->Get_ContractCode(), Bid(3, Suit_Spades));
  EXPECT_EQ(result->Get_Declarer(), Seat_South);
  EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Playing);
}

TEST_F(Pad4NetTest, ASinglePadSectionRefusesTheFourPadMessages) {
  MakeMatch(ScoringMethod_MatchPoints, 1);
  Connect();
  const CommMsg_base refused = Pad(0).Ask(Pad(0).Request(kPad4Msg_Ready));
  EXPECT_EQ(NoticeOf(refused), "Not a 4-pad table[cn:不是4平板牌桌].");
  EXPECT_TRUE(IsToast(refused));
}

// --- The table check, in its order ---

TEST_F(Pad4NetTest, TheTableCheckRefusesInItsOrder) {
  using Change = std::function<void(const MatchLock&)>;
  struct Case {
    const char* what;
    Change change;
    int seat;
    std::string refusal;
  };
  auto members = [this](int entry, std::vector<std::string> names) -> Change {
    return [this, entry, names](const MatchLock& held) {
      group->SignupList().FindEntry(entry)->Set_Members(held, names);
    };
  };
  const Change nothing = [](const MatchLock&) {};
  const Case cases[] = {
      {"no seat", nothing, Seat_None, "Not a 4-pad table[cn:不是4平板牌桌]."},
      {"pair of one", members(2, {"Bob"}), Seat_North,
       "[2]team, If there are less than 2 team members, they cannot enter[cn:[2]队员不足2人,不能进入]."},
      {"no entry", [this](const MatchLock& held) { table->Set_SignupB(held, 9); }, Seat_North,
       "Unable to obtain [9] team[cn:无法获取[9]队]."},
      {"bye", [this](const MatchLock& held) { table->Set_SignupB(held, 0); }, Seat_North,
       "Bye table, unable to enter[cn:轮空牌桌,不能进入]."},
      {"no deals", [this](const MatchLock& held) { table->Find_Field()->Set_DealGroups(held, DealGroupMap()); },
       Seat_North,
       "Not pbn deal, unable to enter[cn:没有pbn发牌,不能进入.]."},
      {"board 2 not dealt",
       [this](const MatchLock& held) {
         ChangeDealGroups(held, *table->Find_Field(), [](DealGroupMap& groups) {
           for (auto& [key, list] : groups) list.Deals().pop_back();
         });
       },
       Seat_North, "Board 2 is not in the deal list[cn:牌号[2],在发牌列表中找不到]."},
      {"all played",
       [this](const MatchLock& held) {
         for (int b = 1; b <= 2; ++b)
           EXPECT_TRUE(table->FindHistory_byBoard(b, 0)->Set_Result(held, Call_Pass, 0, -1, 7));
       },
       Seat_North, Lang(kText_Pad4PlayEnd)},
      {"playable", nothing, Seat_West, ""},
  };
  for (const Case& c : cases) {
    MatchFile_kk match;
    const MatchLock held(match);
    BuildMatch(held, match);
    c.change(held);
    EXPECT_EQ(four->Pad4_CheckTable(held, *table, 1, c.seat, 1), c.refusal) << c.what;
  }
  // English pads read their own half of the play-end refusal.
  EXPECT_EQ(Lang(kText_Pad4PlayEnd), " Play end[cn:本桌已经结束].");
  // A team with three names is short of four.
  MatchFile_kk match;
  FieldOne_kk* field = AddTestField(match, MatchType_TeamSwiss);
  GroupOne_kk* teams = AddTestSection(*field, 1, "T", 1);
  const MatchLock held(match);
  for (int e = 1; e <= 2; ++e) {
    SignupOne_kk* entry = teams->SignupList().FindEntry(e);
    if (entry == nullptr) entry = teams->SignupList(held).AddEntry(held, e);
    entry->Set_Members(held, {"A", "B", "C"});
  }
  EXPECT_EQ(four->Pad4_CheckTable(held, *teams->LastSession()->GetTable(1), -1, Seat_East, 1),
            "[1]team, If there are less than 4 team members, they cannot enter[cn:[1]队员不足4人,不能进入].");
}

}  // namespace

// The director's result closes the board to every four-pad message that would change it:
// a call or a mark while it is bid, a card or a claim while it is played. Each pad is told to
// call the director, in its own language (not that the stage is wrong), and nothing of the
// auction, the play or the result changes.
TEST_F(Pad4NetTest, TheDirectorsResultClosesTheBoardToEveryFourPadMessage) {
  MakeMatch();
  Connect();
  SeatAll();
  Deal();
  Call(Seat_North, 1, k1NT);
  auto correct = [&] {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(board->Set_Result(held, k1NT, 0, Seat_North, 1));
    board->Set_ByDirector(held, true);
  };
  auto record = [&] {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    std::string auction;
    Auction_vx calls = board->Auction();
    EXPECT_EQ(Auction_TextIO(calls, auction, true), "");
    return auction + "|" + PlayList_ToText(board->Play()) + "|" + std::to_string(board->Get_Result());
  };
  const std::string closed_en =
      "Board 1 was entered or checked by the director and cannot be changed from the pad. Please call the director.";
  const std::string closed_cn = "第1副牌已由裁判录入或核对, 平板不能修改, 请叫裁判.";
  correct();
  const std::string held = record();
  Pad(Seat_East).SetLanguage(Lang_Chinese);
  EXPECT_EQ(NoticeOf(Pad(Seat_East).Ask(CallRequest(Seat_East, 1, Call_Pass))), closed_cn);
  Pad(Seat_East).SetLanguage(Lang_English);
  CommMsg_base mark = Pad(Seat_South).Request(kPad4Msg_MarkCall);
  Json_SetInt(mark, "25", 1);
  Json_SetInt(mark, "14", Seat_North);
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(mark)), closed_en);
  EXPECT_EQ(record(), held);
}

TEST_F(Pad4NetTest, NoCardOrClaimReachesABoardTheDirectorCorrected) {
  PlayToTheOpeningLead();
  std::string played;
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    played = PlayList_ToText(board->Play());
    ASSERT_TRUE(board->Set_Result(held, k1NT, 0, Seat_North, 0));
    board->Set_ByDirector(held, true);
  }
  const std::string refused =
      "Board 1 was entered or checked by the director and cannot be changed from the pad. Please call the director.";
  // South (dummy's partner, the declarer's side) would follow to the lead; North claims.
  EXPECT_EQ(NoticeOf(Pad(Seat_South).Ask(CardRequest(Seat_South, 1, Seat_South, Card(Suit_Hearts, 2)))), refused);
  EXPECT_EQ(NoticeOf(Pad(Seat_North).Ask(Claim(Seat_North, 0))), refused);
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_EQ(PlayList_ToText(board->Play()), played);
  EXPECT_EQ(board->Get_Result(), 0);
}

// A claim far past thirteen tricks is the handler's to answer (the claim is not possible),
// not a value refused on its way in.
TEST_F(Pad4NetTest, AClaimPastThirteenTricksGetsTheClaimsOwnNotice) {
  PlayToTheOpeningLead();
  for (const int claimed : {14, 99, INT_MAX, INT_MIN}) {
    const CommMsg_base reply = Pad(Seat_North).Ask(Claim(Seat_North, claimed));
    EXPECT_EQ(NoticeOf(reply), Lang(kText_Pad4ClaimRange)) << claimed;
    EXPECT_TRUE(IsToast(reply));
  }
  EXPECT_EQ(State(), PadStage_Playing);
}

// The director entered a result while the board was played, then cleared it again at the
// program: the board is the pads' once more, and the claim that ends it stores their result
// with no word of the director.
TEST_F(Pad4NetTest, ABoardTheDirectorClearedAgainEndsOnThePadsResult) {
  PlayToTheOpeningLead();
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(board->Set_Result(held, k1NT, 0, Seat_North, 0));
    board->Set_ByDirector(held, true);
    // The entry window's "clear": the result goes, and with it the director's hold.
    board->Clear_Result(held, false);
    board->Set_ByDirector(held, false);
  }
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "W agrees with the claim.[cn:W同意声称]");
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_North))), "E agrees with the claim.[cn:E同意声称]");
  EXPECT_EQ(Json_GetString(ExpectAll(kPad4Msg_BoardEnd), "92"), "Board 1: " + ResultText(k1NT, Seat_North, -6));
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), -6);
}

// A board the four pads played, cleared by the director for the pads to play again (as the entry
// window clears a board of a room its pads had finished): the pads are dealt it once more, and
// the result of their second play goes into the director's log, once, with its lead; the mark
// goes with it, so the next end of the board is not logged again.
TEST_F(Pad4NetTest, ABoardClearedForThePadsIsLoggedWhenTheyPlayItAgain) {
  PlayToTheOpeningLead();
  ASSERT_NO_FATAL_FAILURE(ClaimAgreedByBoth(-6));
  {
    const MatchLock held(host.match);
    EXPECT_TRUE(host.td_log.Entries_forRound(1, 10).empty());  // the pads' first play is no change
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_EQ(board->Get_Result(), -6);
    EXPECT_TRUE(table->Room_ClearForPads(held, Room_Open, *board));
    EXPECT_TRUE(board->Get_ClearedForPads());
  }
  four->TellVoidedBoards();
  EXPECT_EQ(NoticeOf(ExpectAll(kMsgID_Notice)), "The director cleared board 1: it is bid and played again.");
  // Board 1 is dealt again; North's 1NT makes seven tricks this time.
  const std::array<CommMsg_base, 4> dealt = Deal();
  EXPECT_EQ(Json_GetInt(dealt[0], "25"), 1);
  BidOneNoTrump();
  Play(Seat_East, 1, Card(Suit_Hearts, 14));
  ASSERT_NO_FATAL_FAILURE(ClaimAgreedByBoth(0));
  std::lock_guard lock(host.mutex);
  const HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
  EXPECT_EQ(board->Get_Result(), 0);
  EXPECT_FALSE(board->Get_ClearedForPads());
  const auto logged = host.td_log.Entries_forRound(1, 10);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].Get_LogTableNum(), 1);
  EXPECT_EQ(logged[0].Get_LogBoards(), "1");
  EXPECT_EQ(logged[0].Text(Lang_English), "Entered again at a pad after the director cleared it: " +
                                               ResultText(k1NT, Seat_North, 0) + " " +
                                               Card_ToText(Card(Suit_Hearts, 14), false));
  EXPECT_EQ(logged[0].Text(Lang_Chinese).rfind("裁判清除后平板重新录入: ", 0), 0u);
}

// The director clears a board the four pads had finished while they bid the next one: they are
// told at once, in their own languages, and once; the board under way goes on undisturbed.
TEST_F(Pad4NetTest, ABoardThePadsFinishedIsToldAtOnceWhenTheDirectorClearsIt) {
  PlayToTheOpeningLead();
  ASSERT_NO_FATAL_FAILURE(ClaimAgreedByBoth(-6));
  EXPECT_EQ(Json_GetInt(Deal()[0], "25"), 2);
  {
    const MatchLock held(host.match);
    ASSERT_TRUE(table->Room_ClearForPads(held, Room_Open, *table->FindHistory_byBoard(1, Room_Open)));
    handler->Pad4_Connections()[table->PadState(Room_Open).Seat(Seat_South).connection].language = Lang_Chinese;
  }
  four->TellVoidedBoards();
  for (int seat = 0; seat < 4; ++seat) {
    const CommMsg_base told = Next(Pad(seat));
    EXPECT_TRUE(IsToast(told)) << seat;
    EXPECT_EQ(NoticeOf(told), seat == Seat_South ? "裁判清除了第1副牌, 本副牌重新叫牌和打牌."
                                                 : "The director cleared board 1: it is bid and played again.")
        << seat;
  }
  four->TellVoidedBoards();
  // Board 2's auction goes on (East deals it): the call is the next thing every pad hears.
  Call(Seat_East, 2, k1NT);
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Bidding);
  EXPECT_FALSE(table->FindHistory_byBoard(1, Room_Open)->Is_ValidResult());
}

// The four pads finished the table and the server closed their links; the director then clears
// board 1. Nobody can hear it then: each pad is told once, in its own language, when it sits down
// again, and board 1 is dealt again.
TEST_F(Pad4NetTest, ABoardClearedAfterThePadsLeftAFinishedTableIsToldWhenTheySitAgain) {
  PlayToTheOpeningLead();
  ASSERT_NO_FATAL_FAILURE(ClaimAgreedByBoth(-6));
  Deal();
  for (int seat : {Seat_East, Seat_South, Seat_West, Seat_North}) {
    ASSERT_TRUE(Pad(seat).Send(CallRequest(seat, 2, Call_Pass)));
    ExpectAll(seat == Seat_North ? kPad4Msg_BoardEnd : kPad4Msg_Call);
  }
  for (int seat = 0; seat < 4; ++seat) ASSERT_TRUE(Pad(seat).WaitEof()) << seat;
  ASSERT_TRUE(WaitSeatsFreed());
  {
    const MatchLock held(host.match);
    ASSERT_TRUE(table->Room_ClearForPads(held, Room_Open, *table->FindHistory_byBoard(1, Room_Open)));
  }
  four->TellVoidedBoards();  // the window's second: no pad is there

  Connect();
  Pad(Seat_South).SetLanguage(Lang_Chinese);
  const char* names[4] = {"Ann", "Bob", "Cid", "Dee"};
  for (int seat = 0; seat < 4; ++seat) {
    ASSERT_EQ(TakeSeat(Pad(seat), names[seat]).MsgID(), kPad4Msg_Snapshot);
    const CommMsg_base told = Next(Pad(seat));
    EXPECT_TRUE(IsToast(told)) << seat;
    EXPECT_EQ(NoticeOf(told), seat == Seat_South ? "裁判清除了第1副牌, 本副牌重新叫牌和打牌."
                                                 : "The director cleared board 1: it is bid and played again.")
        << seat;
    for (int before = 0; before < seat; ++before) EXPECT_EQ(Next(Pad(before)).MsgID(), kPad4Msg_TakeSeat) << before;
  }
  four->TellVoidedBoards();
  // Told once: the next thing every pad hears is board 1 dealt again.
  EXPECT_EQ(Json_GetInt(Deal()[0], "25"), 1);
}

// The director clears the board while a claim waits for its answers (the entry window's clearing
// for the pads): the claim is void, every pad of the room is told at its next message, and no
// answer ends the board, so no pad is sent an empty result; the board is then dealt and bid anew.
TEST_F(Pad4NetTest, AClearWhileAClaimWaitsVoidsItAndTellsTheFourPads) {
  PlayToTheOpeningLead();
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    (void)table->Room_ClearForPads(held, Room_Open, *board);
    EXPECT_TRUE(board->Auction().empty());
  }
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  for (int seat = 0; seat < 4; ++seat) {
    const CommMsg_base told = Next(Pad(seat));
    EXPECT_EQ(NoticeOf(told), "The director cleared board 1: it is bid and played again.") << seat;
    EXPECT_TRUE(IsToast(told));
  }
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_West))), "It is not the card playing phase[cn:不是出牌阶段].");
  ASSERT_TRUE(Pad(Seat_East).Send(Answer(Seat_East, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_East))), "It is not the card playing phase[cn:不是出牌阶段].");
  {
    std::lock_guard lock(host.mutex);
    EXPECT_FALSE(table->FindHistory_byBoard(1, Room_Open)->Is_ValidResult());
    EXPECT_EQ(table->PadState(Room_Open).Get_State(), PadStage_Seating);
  }
  // Dealt again: the same board, bid from its first call.
  const std::array<CommMsg_base, 4> dealt = Deal();
  EXPECT_EQ(Json_GetInt(dealt[0], "25"), 1);
  BidOneNoTrump();
  Play(Seat_East, 1, Card(Suit_Hearts, 14));
  ASSERT_NO_FATAL_FAILURE(ClaimAgreedByBoth(0));
  std::lock_guard lock(host.mutex);
  EXPECT_EQ(table->FindHistory_byBoard(1, Room_Open)->Get_Result(), 0);
}

// The director clears the board while a claim waits (the entry window's clearing, then what the
// window runs once the change is saved): the four pads are told at once, each in its own
// language, with no message of theirs, and only once; the claim's answer then ends nothing.
TEST_F(Pad4NetTest, AClearWhileAClaimWaitsIsToldToTheFourPadsAtOnce) {
  PlayToTheOpeningLead();
  ASSERT_TRUE(Pad(Seat_North).Send(Claim(Seat_North, -6)));
  ExpectAll(kPad4Msg_Claim, {Seat_East, Seat_West});
  {
    const MatchLock held(host.match);
    HistoryOne_newkk* board = table->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(table->Room_ClearForPads(held, Room_Open, *board));
    // South's pad speaks Chinese from now on.
    handler->Pad4_Connections()[table->PadState(Room_Open).Connected_Sockets()[0]].language = Lang_Chinese;
  }
  four->TellVoidedBoards();
  std::vector<int> sockets;
  {
    std::lock_guard lock(host.mutex);
    for (const int socket : table->PadState(Room_Open).Connected_Sockets()) sockets.push_back(socket);
  }
  int chinese = 0;
  for (int seat = 0; seat < 4; ++seat) {
    const CommMsg_base told = Next(Pad(seat));
    EXPECT_TRUE(IsToast(told)) << seat;
    const std::string text = NoticeOf(told);
    if (text == "裁判清除了第1副牌, 本副牌重新叫牌和打牌.")
      ++chinese;
    else
      EXPECT_EQ(text, "The director cleared board 1: it is bid and played again.") << seat;
  }
  EXPECT_EQ(chinese, 1);
  // Told once: the next message is answered without it.
  four->TellVoidedBoards();
  ASSERT_TRUE(Pad(Seat_West).Send(Answer(Seat_West, true)));
  EXPECT_EQ(NoticeOf(Next(Pad(Seat_West))), "It is not the card playing phase[cn:不是出牌阶段].");
  std::lock_guard lock(host.mutex);
  EXPECT_FALSE(table->FindHistory_byBoard(1, Room_Open)->Is_ValidResult());
}

// A board the director clears for the pads at a four-pad table loses its auction and play in
// every four-pad input mode (bidding only, with dummy's play, with all the play), so the pads bid
// it anew; a single pad's board keeps its auction.
TEST_F(Pad4NetTest, EveryFourPadInputModeClearsTheAuctionOfAClearedBoard) {
  const struct {
    int mode;
    bool auction_cleared;
  } cases[] = {{InputMode_Normal, false},
               {InputMode_TrayWithScreen, false},
               {InputMode_FourPadsBidding, true},
               {InputMode_FourPadsBiddingDummyPlay, true},
               {InputMode_FourPadsBiddingPlay, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    MatchFile_kk match;
    const MatchLock held(match);
    TableOne_kk* t = BuildMatch(held, match, ScoringMethod_MatchPoints, c.mode);
    ASSERT_NE(t, nullptr);
    HistoryOne_newkk* board = t->FindHistory_byBoard(1, Room_Open);
    Auction_vx auction;
    Auction_FillSample(auction, 0);
    board->Set_Auction(held, auction);
    board->Set_Play(held, PlayList_vx{"0123"});
    ASSERT_TRUE(board->Set_Result(held, k1NT, 0, Seat_North, 0));
    EXPECT_TRUE(t->Room_ClearForPads(held, Room_Open, *board));
    EXPECT_EQ(board->Auction().empty(), c.auction_cleared);
    EXPECT_EQ(board->Play().empty(), c.auction_cleared);
    EXPECT_FALSE(board->Is_ValidResult());
  }
}

// A room its four pads finished (its last board ended) is finished for the kiosk's prints; a
// board the director clears there for the pads, or adds to it, makes it unfinished until the
// pads play it again.
TEST_F(Pad4NetTest, ABoardClearedOrAddedAtAFinishedTableIsNotFinishedUntilPlayedAgain) {
  for (const bool add : {false, true}) {
    SCOPED_TRACE(add ? "added" : "cleared");
    MatchFile_kk match;
    const MatchLock held(match);
    TableOne_kk* t = BuildMatch(held, match);
    ASSERT_NE(t, nullptr);
    for (int board = 1; board <= 2; ++board)
      ASSERT_TRUE(t->FindHistory_byBoard(board, Room_Open)->Set_Result(held, k1NT, 0, Seat_North, 0));
    t->Set_RoomFinished(held, Room_Open, 1);
    t->Set_RoomComplete(held, Room_Open, 1);
    if (add)
      t->Add_Boards(held, {1, 2, 3});
    else
      EXPECT_TRUE(t->Room_ClearForPads(held, Room_Open, *t->FindHistory_byBoard(2, Room_Open)));
    EXPECT_EQ(t->RoomFinished(Room_Open), 0);
    EXPECT_EQ(t->RoomComplete(Room_Open), 0);
  }
}

// A member whose name holds the list's joiner "##" (a match file written before such names
// were refused) reaches the pads as the list of 161 carries it; a piece of it that a pad sends
// back to take a seat is refused in the pad's language and nothing is stored, while a whole
// name (or a name of the pad's own) still sits down.
TEST_F(Pad4NetTest, APieceOfACutNameIsNeverSeated) {
  MakeMatch();
  {
    const MatchLock held(host.match);
    group->SignupList(held).FindEntry(1)->Set_Members(held, {"E##d", "Wes"});
  }
  Connect();
  const CommMsg_base joined = Pad(Seat_North).Ask(Pad(Seat_North).Request(kPad4Msg_Join));
  ASSERT_EQ(joined.MsgID(), kPad4Msg_Join) << joined.toStyledString();
  EXPECT_EQ(Json_GetString(joined, "110"), "1.E##d##1.Wes");
  const CommMsg_base east = Pad(Seat_East).Ask(Pad(Seat_East).Request(kPad4Msg_Join));
  EXPECT_EQ(Json_GetString(east, "110"), "2.Bob##2.Dee");

  for (const char* piece : {"1.E", "d"}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(NoticeOf(TakeSeat(Pad(Seat_North), piece)),
              std::string("The player's name did not arrive whole: ") + piece +
                  ". Have the director take the \"#\" out of the member's name, then take the seat again.");
    const MatchLock held(host.match);
    EXPECT_EQ(table->Get_PlayerName(Seat_North), "");
  }
  EXPECT_EQ(Text_Fill(kText_Pad4NameCut, 0, {"1.E"}),
            "牌手名字没有完整收到: 1.E. 请裁判修改队员名字中的\"#\"后再入座.");
  EXPECT_EQ(TakeSeat(Pad(Seat_North), "1.Wes").MsgID(), kPad4Msg_Snapshot);
  EXPECT_EQ(TakeSeat(Pad(Seat_South), "1.E##d").MsgID(), kPad4Msg_Snapshot);
}
