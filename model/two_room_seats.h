#pragma once
// The eight players of a team table played in two rooms, as the online records carry them:
// open room South, North, East, West, then closed room in the same order, in the centre's form.
// Each record keeps its own keys for them.
#include "core/reader_text.h"

class TwoRoomSeats {
 public:
  virtual ~TwoRoomSeats() = default;

  virtual PeerText Get_OpenSouth() const { return seats_[0]; }
  virtual void Set_OpenSouth(const PeerText& name) { seats_[0] = name; }
  virtual PeerText Get_OpenNorth() const { return seats_[1]; }
  virtual void Set_OpenNorth(const PeerText& name) { seats_[1] = name; }
  virtual PeerText Get_OpenEast() const { return seats_[2]; }
  virtual void Set_OpenEast(const PeerText& name) { seats_[2] = name; }
  virtual PeerText Get_OpenWest() const { return seats_[3]; }
  virtual void Set_OpenWest(const PeerText& name) { seats_[3] = name; }
  virtual PeerText Get_ClosedSouth() const { return seats_[4]; }
  virtual void Set_ClosedSouth(const PeerText& name) { seats_[4] = name; }
  virtual PeerText Get_ClosedNorth() const { return seats_[5]; }
  virtual void Set_ClosedNorth(const PeerText& name) { seats_[5] = name; }
  virtual PeerText Get_ClosedEast() const { return seats_[6]; }
  virtual void Set_ClosedEast(const PeerText& name) { seats_[6] = name; }
  virtual PeerText Get_ClosedWest() const { return seats_[7]; }
  virtual void Set_ClosedWest(const PeerText& name) { seats_[7] = name; }

 protected:
  // In the order above.
  PeerText seats_[8];
};
