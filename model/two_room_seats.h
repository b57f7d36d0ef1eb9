#pragma once
// The eight players of a team table played in two rooms, as the online records carry them:
// open room South, North, East, West, then closed room in the same order. Each record keeps
// its own keys for them.
#include <string>

class TwoRoomSeats {
 public:
  virtual ~TwoRoomSeats() = default;

  virtual std::string Get_OpenSouth() const { return seats_[0]; }
  virtual void Set_OpenSouth(const std::string& name) { seats_[0] = name; }
  virtual std::string Get_OpenNorth() const { return seats_[1]; }
  virtual void Set_OpenNorth(const std::string& name) { seats_[1] = name; }
  virtual std::string Get_OpenEast() const { return seats_[2]; }
  virtual void Set_OpenEast(const std::string& name) { seats_[2] = name; }
  virtual std::string Get_OpenWest() const { return seats_[3]; }
  virtual void Set_OpenWest(const std::string& name) { seats_[3] = name; }
  virtual std::string Get_ClosedSouth() const { return seats_[4]; }
  virtual void Set_ClosedSouth(const std::string& name) { seats_[4] = name; }
  virtual std::string Get_ClosedNorth() const { return seats_[5]; }
  virtual void Set_ClosedNorth(const std::string& name) { seats_[5] = name; }
  virtual std::string Get_ClosedEast() const { return seats_[6]; }
  virtual void Set_ClosedEast(const std::string& name) { seats_[6] = name; }
  virtual std::string Get_ClosedWest() const { return seats_[7]; }
  virtual void Set_ClosedWest(const std::string& name) { seats_[7] = name; }

 protected:
  // In the order above.
  std::string seats_[8];
};
