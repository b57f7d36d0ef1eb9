#pragma once
// The director's two standing links: to the online centre (made anew for every upload) and
// to the live relay. The owner (the main match window) keeps one CenterLinks and calls it on
// its own thread; the links' receive threads only report here.
//
// Ownership: a receive thread never deletes its link. It reports the close once; the link is
// marked closed (a closed link counts as none) and the host is asked to call DropClosedLinks
// on the owner's thread, where the link is shut, woken and joined; the next connect and
// Shutdown drop it too. A send racing the close fails cleanly.
#include <memory>
#include <mutex>
#include <string>

#include "devices/client_socket.h"
#include "devices/net_receiver.h"
#include "online/center_header.h"
#include "online/center_settings.h"

inline constexpr const char* kCenterText_CannotConnect =
    "不能连接到 [xx 中心].||Cannot connect to [xx Center](cn:不能连接到 [xx 中心]).||<其它>";
inline constexpr const char* kCenterText_CannotConnectRelay =
    "不能连接到 [转播服务器].||Cannot connect to [xx Live Center](cn:不能连接到 [转播服务器]).||<其它>";

// What the links need of their owner. Every call may come from any thread.
class CenterLinks_Host {
 public:
  virtual ~CenterLinks_Host() = default;
  // 0 Chinese, 1 English, 2 other.
  virtual int LanguageIndex() = 0;
  // The desktop's pending notice.
  virtual void SetPendingNotice(const std::string& text) = 0;
  // The centre address the centre link last connected through (host reached).
  virtual void SetHostReached(const std::string& host) = 0;
  // A link was closed by its peer: queue a call of DropClosedLinks on the owner's thread
  // (never a blocking call). Doing nothing leaves the drop to the next connect or Shutdown.
  virtual void PostDropClosedLinks() {}
};

// Replies of the centre, on the centre link's receive thread (the online commands fill it).
class CenterReply_Handler {
 public:
  virtual ~CenterReply_Handler() = default;
  virtual void OnCenterReply(SocketId socket, const CommMsg_base& msg) = 0;
};

class CenterLinks : private CProcBase_zr {
 public:
  CenterLinks(CenterLinks_Host& host, CenterAddress_Settings settings);
  // Shutdown.
  ~CenterLinks() override;
  CenterLinks(const CenterLinks&) = delete;
  CenterLinks& operator=(const CenterLinks&) = delete;

  // Set before the first connect; null hears nothing.
  void SetReplyHandler(CenterReply_Handler* handler);
  void SetSettings(const CenterAddress_Settings& settings);
  CenterAddress_Settings Settings() const;

  // WndField_vx::ConnectCenter: drops the centre link (its late reply never arrives) and
  // connects anew, to the host name and then the fallback address; on success the host
  // reached is set. False with the notice handed to the host when neither answers.
  bool ConnectCenter(int port);
  // The download requests: an open centre link of any port is reused; one the peer closed
  // counts as none.
  bool ConnectCenterIfNone(int port);
  // WndField_vx::ConnectLiveCenter: the same for the relay, one address, no fallback.
  bool ConnectLiveCenter();
  bool ConnectLiveCenterIfNone();

  // One frame on the link; false when there is none, it was closed or the write failed.
  [[nodiscard]] bool SendCenter(const CommMsg_base& msg);
  [[nodiscard]] bool SendRelay(const CommMsg_base& msg);
  // The link's number, 0 when there is none or it was closed.
  SocketId CenterSocket() const;
  SocketId RelaySocket() const;

  // On the owner's thread: drops the links whose peer closed them.
  void DropClosedLinks();
  // On the owner's thread before it goes: drops both links.
  void Shutdown();

 private:
  struct Slot {
    std::shared_ptr<CHwSocket_json> link;
    bool closed = false;
  };

  void OnCenterSocketClosed(SocketId socket) override;
  void OnCenterMessage(SocketId socket, const CommMsg_base& msg) override;

  // Takes the slot's link out under the mutex; the caller lets it go outside it.
  std::shared_ptr<CHwSocket_json> TakeLink(Slot& slot);
  static void Release(std::shared_ptr<CHwSocket_json> link);
  std::shared_ptr<CHwSocket_json> Connect(const std::string& first, const std::string& second, int port,
                                          std::string& reached);
  bool Send(Slot CenterLinks::*slot, const CommMsg_base& msg);
  SocketId SocketOf(const Slot& slot) const;
  void Notice(const char* literal, const std::string& suffix);

  CenterLinks_Host& host_;
  mutable std::mutex mu_;  // the two slots, the settings and the handler; never held while joining
  CenterAddress_Settings settings_;
  CenterReply_Handler* handler_ = nullptr;
  Slot centre_;
  Slot relay_;
};
