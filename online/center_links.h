#pragma once
// The director's two standing links: to the online center (made anew for every upload) and
// to the live relay. The owner (the main match window) keeps one CenterLinks and calls it on
// its own thread; the links' receive threads only report here.
//
// Ownership: a receive thread never deletes its link. It reports the close once; the link is
// marked closed (a closed link counts as none) and the host is asked to call DropClosedLinks
// on the owner's thread, where the link is shut, woken and joined; the next connect and
// Shutdown drop it too. A send racing the close fails cleanly.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devices/client_socket.h"
#include "devices/net_receiver.h"
#include "online/center_header.h"
#include "online/center_settings.h"

inline constexpr const char* kCenterText_CannotConnect =
    "不能连接到 [xx 中心].||Cannot connect to [xx Center](cn:不能连接到 [xx 中心]).||<其它>";
inline constexpr const char* kCenterText_CannotConnectRelay =
    "不能连接到 [转播服务器].||Cannot connect to [xx Live Center](cn:不能连接到 [转播服务器]).||<其它>";
// The line under a connect notice, or the notice of a write that failed: what did not go out
// (%1, one of the names below) and, for a connection that did not answer, how long it was
// waited for (%2 seconds per address).
inline constexpr const char* kCenterText_NotSentCentre =
    "%1没有送到在线中心 (每个地址最多等待 %2 秒).||%1 did not reach the online center (waited up to %2 seconds "
    "per address).||<其它>";
inline constexpr const char* kCenterText_NotSentRelay =
    "%1没有送到转播服务器 (最多等待 %2 秒).||%1 did not reach the live broadcast server (waited up to %2 seconds).||<其它>";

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
  // The link received what it had to drop (before its close when the fault closes it); a
  // silence is counted against `answer_wait_seconds`.
  virtual void OnCenterUnusable(SocketId /*socket*/, ClientLink_Fault /*fault*/, int /*answer_wait_seconds*/) {}
  // The peer closed the centre link (never called for a link the owner dropped).
  virtual void OnCenterLinkClosed(SocketId /*socket*/) {}
  // The owner dropped the centre link for a new one (a new request): what waited on it will
  // not come. Not called when the owner goes.
  virtual void OnCenterLinkDropped(SocketId /*socket*/) {}
  // True while an answer is still awaited on the link (asked after each message it brings).
  virtual bool AwaitsAnswer(SocketId /*socket*/) { return false; }
};

// One message for a link, handed to the links' own worker (CenterLinks::Deliver).
struct CenterDelivery {
  bool relay = false;       // the relay link; else the centre link on `port`
  int port = 0;
  bool reuse_open = false;  // an open link (of any port) is used; else the link is made anew
  // An answer is awaited: the link's read deadline runs from the send (the settings' answer wait).
  bool awaits_answer = false;
  CommMsg_base msg;
  std::string what;         // bilingual name of what it carries, told when it does not go out
  // On the worker, with the link's number, just before the send (a request that awaits an
  // answer is noted here, so an answer racing the send is still taken).
  std::function<void(SocketId)> before_send;
  // On the worker once it is over: true when the whole frame was written.
  std::function<void(bool sent)> done;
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
  // A `what` given adds the line naming what did not go out to the notice. The wait is the
  // caller's: the director's commands reach these only through Deliver.
  bool ConnectCenter(int port, const std::string& what = "");
  // The download requests: an open centre link of any port is reused; one the peer closed
  // counts as none.
  bool ConnectCenterIfNone(int port, const std::string& what = "");
  // WndField_vx::ConnectLiveCenter: the same for the relay, one address, no fallback.
  bool ConnectLiveCenter(const std::string& what = "");
  bool ConnectLiveCenterIfNone(const std::string& what = "");

  // One frame on the link; false when there is none, it was closed or the write failed.
  [[nodiscard]] bool SendCenter(const CommMsg_base& msg);
  [[nodiscard]] bool SendRelay(const CommMsg_base& msg);
  // The link's number, 0 when there is none or it was closed.
  SocketId CenterSocket() const;
  SocketId RelaySocket() const;

  // Connects and sends on the links' own workers, one for the centre and one for the relay,
  // each taking its deliveries one after another in the order asked, so that no wait on the
  // centre or the relay ever holds the caller's thread, nor the other link; returns at once. A connection that does not answer is given up after kClientSocket_ConnectTimeoutMs
  // per address (the settings' connect wait). Whatever does not go out is told to the host's notice in its language: the
  // connect notice with a line naming `what`, or that line alone when the write failed.
  void Deliver(CenterDelivery delivery);
  // True once every delivery asked for before the call is over (false after `wait`).
  bool WaitDelivered(std::chrono::milliseconds wait);

  // On the owner's thread: drops the links whose peer closed them.
  void DropClosedLinks();
  // On the owner's thread before it goes: ends the workers (a connection under way is given up
  // within 100 ms, deliveries not begun are dropped) and drops both links.
  void Shutdown();

 private:
  struct Slot {
    std::shared_ptr<CHwSocket_json> link;
    bool closed = false;
  };

  void OnCenterSocketClosed(SocketId socket) override;
  void OnCenterMessage(SocketId socket, const CommMsg_base& msg) override;
  void OnCenterUnusable(SocketId socket, ClientLink_Fault fault) override;
  CenterReply_Handler* Handler() const;

  // One worker's queue and thread: the centre's or the relay's.
  struct Worker {
    std::deque<CenterDelivery> queue;
    std::uint64_t given = 0;
    std::uint64_t finished = 0;
    std::thread thread;
  };

  void WorkerLoop(Worker& worker);
  void RunDelivery(CenterDelivery& delivery);
  // The link of the slot awaits an answer from now.
  void AwaitOn(Slot CenterLinks::*slot);

  // Takes the slot's link out under the mutex; the caller lets it go outside it.
  std::shared_ptr<CHwSocket_json> TakeLink(Slot& slot);
  static void Release(std::shared_ptr<CHwSocket_json> link);
  std::shared_ptr<CHwSocket_json> Connect(const std::string& first, const std::string& second, int port,
                                          const CenterAddress_Settings& where, std::string& reached);
  bool Send(Slot CenterLinks::*slot, const CommMsg_base& msg);
  SocketId SocketOf(const Slot& slot) const;
  void Notice(const char* literal, const std::string& suffix);
  // "\r\n" and the not-sent line of `what` in the host's language; "" for an empty `what`.
  std::string NotSentLine(const char* literal, const std::string& what);

  CenterLinks_Host& host_;
  mutable std::mutex mu_;  // the two slots, the settings and the handler; never held while joining
  CenterAddress_Settings settings_;
  CenterReply_Handler* handler_ = nullptr;
  Slot centre_;
  Slot relay_;

  // The workers and their queues; `abort_` ends a connection under way when the owner goes.
  std::mutex work_mu_;
  std::condition_variable work_cv_;
  Worker centre_work_;
  Worker relay_work_;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
};
