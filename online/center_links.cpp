/*
 * Keeps one connection to the centre and one to the relay, each in a slot guarded by mu_, and
 * feeds them from two worker threads whose queues are guarded by work_mu_. Deliver queues a
 * message; WorkerLoop takes it out and RunDelivery connects, starts the answer wait, sends and
 * reports the result. A link is taken out of its slot under mu_ but released outside it, since
 * Release joins the receive thread and that thread's callbacks lock mu_ themselves. A close by the
 * peer only marks the slot, and the link is let go later.
 */
#include "online/center_links.h"

#include "core/text_bilingual.h"
#include "platform/product_info.h"

CenterLinks::CenterLinks(CenterLinks_Host& host, CenterAddress_Settings settings)
    : host_(host), settings_(std::move(settings)) {}

CenterLinks::~CenterLinks() { Shutdown(); }

void CenterLinks::SetReplyHandler(CenterReply_Handler* handler) {
  std::lock_guard lock(mu_);
  handler_ = handler;
}

void CenterLinks::SetSettings(const CenterAddress_Settings& settings) {
  std::lock_guard lock(mu_);
  settings_ = settings;
}

CenterAddress_Settings CenterLinks::Settings() const {
  std::lock_guard lock(mu_);
  return settings_;
}

// The caller holds mu_. The closed mark is cleared together with the link, or the next link put
// into the slot would count as closed from the start.
std::shared_ptr<CHwSocket_json> CenterLinks::TakeLink(Slot& slot) {
  std::shared_ptr<CHwSocket_json> link = std::move(slot.link);
  slot.link.reset();
  slot.closed = false;
  return link;
}

void CenterLinks::Release(std::shared_ptr<CHwSocket_json> link) {
  if (!link) return;
  // Nothing more is reported; the receive thread is woken and joined here (a send under way
  // on another thread fails and lets go of its copy).
  link->SetReceiver(nullptr);
  link->Close();
}

std::shared_ptr<CHwSocket_json> CenterLinks::Connect(const std::string& first, const std::string& second,
                                                     int port, const CenterAddress_Settings& where,
                                                     std::string& reached) {
  // The cast is needed here: the base is private, so make_shared could not do the conversion
  // itself.
  auto link = std::make_shared<CHwSocket_json>(static_cast<CProcBase_zr*>(this));
  link->SetReadDeadline(where.answer_wait_ms);
  // One link object tries both addresses in turn, each with the full connect wait: with 3000 ms
  // and two silent addresses the caller waits about 6 seconds. `reached` is written only on
  // success.
  for (const std::string* address : {&first, &second}) {
    if (address->empty()) continue;
    if (link->ConnectAndStartRecv(*address, port, where.connect_wait_ms, &abort_)) {
      reached = *address;
      return link;
    }
  }
  return nullptr;
}

void CenterLinks::Notice(const char* literal, const std::string& suffix) {
  if (abort_) return;  // the owner is going: a connection it cut short is no failure to tell
  host_.SetPendingNotice(Text_SelectLanguage(literal, host_.LanguageIndex()) + suffix);
}

std::string CenterLinks::NotSentLine(const char* literal, const std::string& what) {
  if (what.empty()) return "";
  const int language = host_.LanguageIndex();
  // Rounded up to whole seconds: 2500 ms gives 3, 3000 ms gives 3. Settings() locks mu_, so this
  // must not be called with mu_ held.
  const int seconds = (Settings().connect_wait_ms + 999) / 1000;
  return "\r\n" + Text_Fill(literal, language, {Text_SelectLanguage(what, language), std::to_string(seconds)});
}

bool CenterLinks::ConnectCenter(int port, const std::string& what) {
  std::shared_ptr<CHwSocket_json> old;
  CenterAddress_Settings where;
  CenterReply_Handler* handler = nullptr;
  {
    std::lock_guard lock(mu_);
    // Read before TakeLink, which empties the slot. The handler is told of a drop only when the
    // link was still open; a link marked closed was already reported by OnCenterSocketClosed.
    const bool open = centre_.link && !centre_.closed;
    old = TakeLink(centre_);
    where = settings_;
    handler = open ? handler_ : nullptr;
  }
  // What waited on the old link will not come: told before the link goes quiet.
  if (old && handler) handler->OnCenterLinkDropped(old->Socket());
  Release(std::move(old));
  std::string reached;
  std::shared_ptr<CHwSocket_json> link = Connect(where.centre_host, where.centre_fallback, port, where, reached);
  if (!link) {
    Notice(kCenterText_CannotConnect, " (V" + App_VersionText() + ")" + NotSentLine(kCenterText_NotSentCentre, what));
    return false;
  }
  {
    std::lock_guard lock(mu_);
    old = TakeLink(centre_);  // only the owner's thread connects; kept for safety
    centre_.link = link;
  }
  Release(std::move(old));
  host_.SetHostReached(reached);
  return true;
}

bool CenterLinks::ConnectCenterIfNone(int port, const std::string& what) {
  if (CenterSocket() != 0) return true;
  return ConnectCenter(port, what);
}

// Unlike ConnectCenter, this tells no handler of the link it drops and does not hand the address
// reached to the host.
bool CenterLinks::ConnectLiveCenter(const std::string& what) {
  std::shared_ptr<CHwSocket_json> old;
  CenterAddress_Settings where;
  {
    std::lock_guard lock(mu_);
    old = TakeLink(relay_);
    where = settings_;
  }
  Release(std::move(old));
  std::string reached;
  std::shared_ptr<CHwSocket_json> link = Connect(where.relay_ip, std::string(), where.relay_port, where, reached);
  if (!link) {
    Notice(kCenterText_CannotConnectRelay, " (" + App_VersionText() + ")" + NotSentLine(kCenterText_NotSentRelay, what));
    return false;
  }
  {
    std::lock_guard lock(mu_);
    old = TakeLink(relay_);
    relay_.link = link;
  }
  Release(std::move(old));
  return true;
}

bool CenterLinks::ConnectLiveCenterIfNone(const std::string& what) {
  if (RelaySocket() != 0) return true;
  return ConnectLiveCenter(what);
}

bool CenterLinks::Send(Slot CenterLinks::*slot, const CommMsg_base& msg) {
  std::shared_ptr<CHwSocket_json> link;
  {
    std::lock_guard lock(mu_);
    if ((this->*slot).closed) return false;
    // The copy keeps the link alive if another thread empties the slot during the write, and the
    // write itself runs without mu_, so a slow peer does not block the other users of the slots.
    link = (this->*slot).link;
  }
  return link && link->SendMsg(msg);
}

bool CenterLinks::SendCenter(const CommMsg_base& msg) { return Send(&CenterLinks::centre_, msg); }

bool CenterLinks::SendRelay(const CommMsg_base& msg) { return Send(&CenterLinks::relay_, msg); }

SocketId CenterLinks::SocketOf(const Slot& slot) const {
  std::lock_guard lock(mu_);
  return (slot.link && !slot.closed) ? slot.link->Socket() : 0;
}

SocketId CenterLinks::CenterSocket() const { return SocketOf(centre_); }

SocketId CenterLinks::RelaySocket() const { return SocketOf(relay_); }

void CenterLinks::DropClosedLinks() {
  std::shared_ptr<CHwSocket_json> centre, relay;
  {
    std::lock_guard lock(mu_);
    // The mark is tested again here because a connect may have run since the drop was asked for;
    // the new link is unmarked and stays.
    if (centre_.closed) centre = TakeLink(centre_);
    if (relay_.closed) relay = TakeLink(relay_);
  }
  Release(std::move(centre));
  Release(std::move(relay));
}

void CenterLinks::Shutdown() {
  std::thread centre_worker, relay_worker;
  {
    std::lock_guard lock(work_mu_);
    stopping_ = true;
    // stopping_ ends a worker that waits for work, abort_ one that is inside a connect.
    abort_ = true;
    for (Worker* worker : {&centre_work_, &relay_work_}) {
      // Counting the dropped deliveries as finished lets a WaitDelivered under way reach its
      // target. Their `done` callbacks are not run.
      worker->finished += worker->queue.size();  // dropped: nobody waits on them any more
      worker->queue.clear();
    }
    // The threads are moved out so that they can be joined without work_mu_, which a worker needs
    // to finish its round. A second call, such as the destructor's after an explicit Shutdown,
    // finds nothing to join.
    centre_worker = std::move(centre_work_.thread);
    relay_worker = std::move(relay_work_.thread);
  }
  work_cv_.notify_all();
  // A write under way ends when the links below are shut; the workers are joined after that.
  std::shared_ptr<CHwSocket_json> centre, relay;
  {
    std::lock_guard lock(mu_);
    handler_ = nullptr;
    centre = TakeLink(centre_);
    relay = TakeLink(relay_);
  }
  Release(std::move(centre));
  Release(std::move(relay));
  if (centre_worker.joinable()) centre_worker.join();
  if (relay_worker.joinable()) relay_worker.join();
  // A link a worker made while the first drop ran.
  {
    std::lock_guard lock(mu_);
    centre = TakeLink(centre_);
    relay = TakeLink(relay_);
  }
  Release(std::move(centre));
  Release(std::move(relay));
}

void CenterLinks::Deliver(CenterDelivery delivery) {
  {
    std::lock_guard lock(work_mu_);
    // After Shutdown a delivery is dropped without a notice, and its `done` is not called.
    if (stopping_) return;
    // Chosen before the delivery is moved into the queue, as `relay` is read from it.
    Worker& worker = delivery.relay ? relay_work_ : centre_work_;
    worker.queue.push_back(std::move(delivery));
    ++worker.given;
    // The thread is started by the first delivery for its link. It may refer to `worker` because
    // that is a member, and Shutdown joins the thread before the object goes.
    if (!worker.thread.joinable()) worker.thread = std::thread([this, &worker] { WorkerLoop(worker); });
  }
  work_cv_.notify_all();
}

bool CenterLinks::WaitDelivered(std::chrono::milliseconds wait) {
  std::unique_lock lock(work_mu_);
  // The targets are fixed at the call, so later deliveries do not lengthen the wait. With 5 given
  // and 3 finished it waits for 5, even if two more are queued meanwhile; the queue's order makes
  // those 5 the earlier ones.
  const std::uint64_t centre_target = centre_work_.given;
  const std::uint64_t relay_target = relay_work_.given;
  return work_cv_.wait_for(lock, wait, [&] {
    return centre_work_.finished >= centre_target && relay_work_.finished >= relay_target;
  });
}

void CenterLinks::WorkerLoop(Worker& worker) {
  for (;;) {
    CenterDelivery delivery;
    {
      std::unique_lock lock(work_mu_);
      work_cv_.wait(lock, [&] { return stopping_ || !worker.queue.empty(); });
      if (stopping_) return;
      delivery = std::move(worker.queue.front());
      worker.queue.pop_front();
    }
    RunDelivery(delivery);
    {
      std::lock_guard lock(work_mu_);
      // Counted only after RunDelivery returns, so WaitDelivered also covers the `done` callback.
      // All waiters are notified because the workers and WaitDelivered share one condition
      // variable.
      ++worker.finished;
    }
    work_cv_.notify_all();
  }
}

void CenterLinks::AwaitOn(Slot CenterLinks::*slot) {
  std::shared_ptr<CHwSocket_json> link;
  {
    std::lock_guard lock(mu_);
    if (!(this->*slot).closed) link = (this->*slot).link;
  }
  if (link) link->AwaitAnswer();
}

// When no link can be made, `before_send` is skipped and the connect has already given its notice;
// `done` is called with false all the same.
void CenterLinks::RunDelivery(CenterDelivery& delivery) {
  bool linked = false;
  if (delivery.relay)
    linked = delivery.reuse_open ? ConnectLiveCenterIfNone(delivery.what) : ConnectLiveCenter(delivery.what);
  else
    linked = delivery.reuse_open ? ConnectCenterIfNone(delivery.port, delivery.what)
                                 : ConnectCenter(delivery.port, delivery.what);
  bool sent = false;
  if (linked) {
    Slot CenterLinks::*slot = delivery.relay ? &CenterLinks::relay_ : &CenterLinks::centre_;
    if (delivery.before_send) delivery.before_send(delivery.relay ? RelaySocket() : CenterSocket());
    // The wait runs from before the send, so an answer racing it still ends the wait.
    if (delivery.awaits_answer) AwaitOn(slot);
    sent = delivery.relay ? SendRelay(delivery.msg) : SendCenter(delivery.msg);
    if (!sent && !abort_ && !delivery.what.empty()) {
      const std::string line =
          NotSentLine(delivery.relay ? kCenterText_NotSentRelay : kCenterText_NotSentCentre, delivery.what);
      // substr(2) cuts the "\r\n" that NotSentLine puts in front, as the line stands alone here.
      // The test for an empty `what` above matters: an empty line would make substr throw.
      host_.SetPendingNotice(line.substr(2) + " (V" + App_VersionText() + ")");
    }
  }
  if (delivery.done) delivery.done(sent);
}

void CenterLinks::OnCenterSocketClosed(SocketId socket) {
  bool marked = false;
  bool was_centre = false;
  {
    std::lock_guard lock(mu_);
    // Both links are tested: the number is never given twice, so at most one matches.
    for (Slot* slot : {&centre_, &relay_}) {
      // A link already taken out of its slot or already marked does not match, so a drop by the
      // owner is not reported as a close, and a second report of the same close is ignored.
      if (slot->link && !slot->closed && slot->link->Socket() == socket) {
        slot->closed = true;
        marked = true;
        was_centre = slot == &centre_;
      }
    }
  }
  if (!marked) return;
  // Called with mu_ released, so the handler may use methods that lock it. A closed relay link is
  // dropped without telling the handler.
  if (CenterReply_Handler* handler = Handler(); handler && was_centre) handler->OnCenterLinkClosed(socket);
  host_.PostDropClosedLinks();
}

CenterReply_Handler* CenterLinks::Handler() const {
  std::lock_guard lock(mu_);
  return handler_;
}

void CenterLinks::OnCenterMessage(SocketId socket, const CommMsg_base& msg) {
  CenterReply_Handler* handler = Handler();
  if (!handler) return;
  // Both links report here, as Connect gives them the same receiver. The reply is handled first
  // because it may settle what AwaitsAnswer is then asked about.
  handler->OnCenterReply(socket, msg);
  // Not the awaited answer (a notice, a refused one): the wait starts again.
  if (!handler->AwaitsAnswer(socket)) return;
  std::shared_ptr<CHwSocket_json> link;
  {
    std::lock_guard lock(mu_);
    // Looked up afresh after the handler ran: if the link has left its slot by now, nothing
    // matches and no wait is started.
    for (Slot* slot : {&centre_, &relay_})
      if (slot->link && slot->link->Socket() == socket) link = slot->link;
  }
  if (link) link->AwaitAnswer();
}

void CenterLinks::OnCenterUnusable(SocketId socket, ClientLink_Fault fault) {
  if (CenterReply_Handler* handler = Handler())
    handler->OnCenterUnusable(socket, fault, (Settings().answer_wait_ms + 999) / 1000);
}
