#pragma once
// Table and match scores: pair and individual tables from their board scores, team tables
// room against room, team matches summed over the sessions of a round, and the team
// American Whist movement (type 59) table against partner table. Runs under the caller's
// match mutex.
#include <string>
#include <utility>
#include <vector>

#include "scoring/board_formulas.h"

class FieldOne_kk;
class GroupOne_kk;
class MatchLock;
class SessionOne_kk;
class TableOne_kk;

// The director's typed score is in force when "Q" or "R" is not empty.
bool Table_HasManualScore(const TableOne_kk& table);
// The four values stored on the table in hundredths: match scores and raw scores.
void Table_StoreScores(const MatchLock& held, TableOne_kk& table, const TableScoreValues& values);

// The side's score at a pair or individual table is a sum of board scores scaled up to the
// table's boards because some of them did not count for it (were not compared or not played).
bool Table_SideScaled(const TableOne_kk& table, int side, int method);
// A pair or individual table: its four values from the board scores of its open room.
void Calc_PairTableScore(const MatchLock& held, TableOne_kk& table, int method, const FieldOne_kk& field);

// Scores the boards of a team table room against room (or, with a partner table, against the
// partner's open room), stores each board's scores on the open-room result and the session
// points and counters on the table; returns the home and away totals.
std::pair<double, double> Calc_TeamTableBoards(const MatchLock& held, TableOne_kk& table, TableOne_kk* partner,
                                               int method, int game_type);

// The section's latest session and whether any result has been entered in it.
struct LatestSessionInfo {
  const SessionOne_kk* session = nullptr;
  bool any_result = false;
};

// The tables of one pairing of a round, in session order: each gets the match so far.
void Calc_TeamMatchOfPairing(const MatchLock& held, const std::vector<TableOne_kk*>& tables, int match_type, int method,
                             int game_type, const LatestSessionInfo& latest, const std::string& scale);
// One round of a section (types 51, 53, 55); with a table only the pairing that holds it.
void Calc_TeamRound(const MatchLock& held, GroupOne_kk& group, int round, int match_type, int method, int game_type,
                    const TableOne_kk* table, const std::string& scale);
// Every round of every section of a team field (or of the section of that id, or only the
// round of the given table).
void Calc_TeamMatches(const MatchLock& held, FieldOne_kk& field, int method, int game_type, const std::string& scale,
                      const TableOne_kk* table, int group_id);
// Type 59: each table whose home number is below its away number against the table where
// the same two teams sit the other way round.
void Calc_Type59Matches(const MatchLock& held, FieldOne_kk& field, int method, int game_type, const std::string& scale);
