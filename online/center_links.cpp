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
                                                     int port, std::string& reached) {
  auto link = std::make_shared<CHwSocket_json>(static_cast<CProcBase_zr*>(this));
  for (const std::string* address : {&first, &second}) {
    if (address->empty()) continue;
    if (link->ConnectAndStartRecv(*address, port)) {
      reached = *address;
      return link;
    }
  }
  return nullptr;
}

void CenterLinks::Notice(const char* literal, const std::string& suffix) {
  host_.SetPendingNotice(Text_SelectLanguage(literal, host_.LanguageIndex()) + suffix);
}

bool CenterLinks::ConnectCenter(int port) {
  std::shared_ptr<CHwSocket_json> old;
  CenterAddress_Settings where;
  {
    std::lock_guard lock(mu_);
    old = TakeLink(centre_);
    where = settings_;
  }
  Release(std::move(old));
  std::string reached;
  std::shared_ptr<CHwSocket_json> link = Connect(where.centre_host, where.centre_fallback, port, reached);
  if (!link) {
    Notice(kCenterText_CannotConnect, " (V" + App_VersionText() + ")");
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

bool CenterLinks::ConnectCenterIfNone(int port) {
  if (CenterSocket() != 0) return true;
  return ConnectCenter(port);
}

bool CenterLinks::ConnectLiveCenter() {
  std::shared_ptr<CHwSocket_json> old;
  CenterAddress_Settings where;
  {
    std::lock_guard lock(mu_);
    old = TakeLink(relay_);
    where = settings_;
  }
  Release(std::move(old));
  std::string reached;
  std::shared_ptr<CHwSocket_json> link = Connect(where.relay_ip, std::string(), where.relay_port, reached);
  if (!link) {
    Notice(kCenterText_CannotConnectRelay, " (" + App_VersionText() + ")");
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

bool CenterLinks::ConnectLiveCenterIfNone() {
  if (RelaySocket() != 0) return true;
  return ConnectLiveCenter();
}

bool CenterLinks::Send(Slot CenterLinks::*slot, const CommMsg_base& msg) {
  std::shared_ptr<CHwSocket_json> link;
  {
    std::lock_guard lock(mu_);
    if ((this->*slot).closed) return false;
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
    if (centre_.closed) centre = TakeLink(centre_);
    if (relay_.closed) relay = TakeLink(relay_);
  }
  Release(std::move(centre));
  Release(std::move(relay));
}

void CenterLinks::Shutdown() {
  std::shared_ptr<CHwSocket_json> centre, relay;
  {
    std::lock_guard lock(mu_);
    handler_ = nullptr;
    centre = TakeLink(centre_);
    relay = TakeLink(relay_);
  }
  Release(std::move(centre));
  Release(std::move(relay));
}

void CenterLinks::OnCenterSocketClosed(SocketId socket) {
  bool marked = false;
  {
    std::lock_guard lock(mu_);
    // Both links are tested: the number is never given twice, so at most one matches.
    for (Slot* slot : {&centre_, &relay_}) {
      if (slot->link && !slot->closed && slot->link->Socket() == socket) {
        slot->closed = true;
        marked = true;
      }
    }
  }
  if (marked) host_.PostDropClosedLinks();
}

void CenterLinks::OnCenterMessage(SocketId socket, const CommMsg_base& msg) {
  CenterReply_Handler* handler = nullptr;
  {
    std::lock_guard lock(mu_);
    handler = handler_;
  }
  if (handler) handler->OnCenterReply(socket, msg);
}
