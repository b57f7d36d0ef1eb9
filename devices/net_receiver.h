#pragma once
// What every network link reports to: the closing of a connection and each message.
#include <cstdint>

#include "devices/comm_msg.h"

// A connection as the receivers see it: a number given once per connection, never reused
// within the process, 0 for none.
using SocketId = std::int32_t;

// The port the pads and kiosks connect to.
inline constexpr int kDeviceServer_DefaultPort = 9975;

// What a client link received and could not use.
enum class ClientLink_Fault {
  Unreadable,  // a frame that does not read as a message, or a length that is no length
  TooLarge,    // a frame announced over the frame limit: the link is closed
  CutShort,    // the peer closed with a frame begun and not whole
  Silent,      // an answer was awaited and nothing came within the read deadline: the link is closed
  Stalled,     // a frame was begun and the rest did not come within the read deadline: the link is closed
};

// Receiver of network events; every operation does nothing by default. The caller owns the
// message; a receiver must not keep a pointer to it. The links call these with none of their
// own locks held, so a receiver may take the match mutex and send from inside.
class CProcBase_zr {
 public:
  virtual ~CProcBase_zr() = default;
  // A client link (centre, relay) was closed by its peer or an error; on the link's thread.
  virtual void OnCenterSocketClosed(SocketId /*socket*/) {}
  // A message on a client link; on the link's receive thread.
  virtual void OnCenterMessage(SocketId /*socket*/, const CommMsg_base& /*msg*/) {}
  // What a client link received and had to drop; on the link's thread, before the closing
  // report when the fault closes the link.
  virtual void OnCenterUnusable(SocketId /*socket*/, ClientLink_Fault /*fault*/) {}
  // A device connection of the server was closed; on the server's dispatch thread, after
  // the connection's last message, once per connection.
  virtual void OnDeviceSocketClosed(SocketId /*socket*/) {}
  // A device message, one at a time in arrival order; on the server's dispatch thread.
  virtual void OnDeviceMessage(SocketId /*socket*/, const CommMsg_base& /*msg*/) {}
};

// A fresh connection number; never the same twice in one process.
SocketId Net_NewSocketId();

// Writes to a connection the peer has closed must fail, not end the process.
void Net_IgnoreSigPipe();
