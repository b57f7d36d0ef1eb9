#pragma once
// Menu entries and captions that several menus, dialogs and sheets share: one literal each,
// returned in the language index (0 Chinese, 1 English), so every place shows the same words.
#include <string>

std::string MenuLabel_RebuildBoards(int language);
std::string MenuLabel_ModifyMatchScore(int language);
std::string MenuLabel_SetSignupNum(int language);
std::string MenuLabel_AddTable(int language);
std::string MenuLabel_Penalty(int language);
std::string MenuLabel_CarryOver(int language);
std::string MenuLabel_FillLineUp(int language);
std::string MenuLabel_MovementSheet(int language);
std::string MenuLabel_SignupSheet(int language);
std::string MenuLabel_MatchScores(int language);
std::string MenuLabel_RealtimeScore(int language);
std::string MenuLabel_TeamNums(int language);
std::string MenuLabel_RematchStartRound(int language);
std::string MenuLabel_BridgeSettings(int language);
std::string MenuLabel_ReplaceSignupNum(int language);
std::string MenuLabel_MatchSchedule(int language);
std::string MenuLabel_TableDirection(int language);
std::string MenuLabel_InputContract(int language);
std::string MenuLabel_SetMatchID(int language);
std::string MenuLabel_IMPSheet(int language);
