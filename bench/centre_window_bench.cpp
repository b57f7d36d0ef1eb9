// How long the centre and its notes hold the thread that asks (the director's window):
//   - an upload to a centre that never answers the connection (a firewall that drops it),
//     handed to the links' worker, against the connection made on the calling thread as the
//     commands made it before;
//   - a note of 2,000,000 characters from the centre, from the reply to the text the notice
//     window gets, with the length of that text and the process's peak memory before and after.
//   centre_window_bench [connect wait in ms, default 5000]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "online/center_links.h"
#include "online/center_replies.h"
#include "tests/online/fake_centre.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct LinksHost : CenterLinks_Host {
  int LanguageIndex() override { return 1; }
  void SetPendingNotice(const std::string&) override {}
  void SetHostReached(const std::string&) override {}
};

// As the window's host: what the notice window would be handed.
struct NoticeHost : CenterReplies_Host {
  bool IsCenterSocket(SocketId) override { return true; }
  void SetBackupFileList(std::vector<std::string>) override {}
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string& text) override { shown = Utf8_ToWide(text); }
  int ReplyLanguage() override { return 1; }
  std::u16string shown;
};

}  // namespace

int main(int argc, char** argv) {
  const int wait_ms = argc > 1 ? std::atoi(argv[1]) : kClientSocket_ConnectTimeoutMs;
  SilentPort silent;
  if (!silent.Full()) {
    std::printf("the silent port could not be made\n");
    return 1;
  }
  CenterAddress_Settings where;
  where.centre_host = where.centre_fallback = "127.0.0.1";
  where.upload_port = silent.Port();
  where.connect_wait_ms = wait_ms;
  {
    LinksHost host;
    CenterLinks links(host, where);
    auto start = Clock::now();
    (void)links.ConnectCenter(silent.Port());
    std::printf("upload to a silent centre, connected on the asking thread (as before): held %.1f ms\n",
                Ms(Clock::now() - start));
    CenterDelivery delivery;
    delivery.port = silent.Port();
    delivery.msg = CommMsg_base(521);
    delivery.what = kSentName_SignupList;
    start = Clock::now();
    links.Deliver(std::move(delivery));
    const auto held = Clock::now() - start;
    (void)links.WaitDelivered(std::chrono::milliseconds(4 * wait_ms + 2000));
    std::printf("upload to a silent centre, handed to the links' worker: held %.3f ms; told after %.1f ms\n",
                Ms(held), Ms(Clock::now() - start));
  }
  {
    NoticeHost host;
    CenterReplies replies(host);
    Json::Value note;
    note["pub_MsgID"] = kCenterReply_Notice;
    note["pub_Notes"] = std::string(2'000'000, 'n');
    CommMsg_base msg;
    msg.FromText(Json_ToText(note));
    const long before = PeakKb();
    const auto start = Clock::now();
    replies.OnCenterReply(1, msg);
    std::printf("note of 2,000,000 characters to the notice's text: %.2f ms, %zu characters handed on, "
                "peak memory %ld -> %ld KB\n",
                Ms(Clock::now() - start), host.shown.size(), before, PeakKb());
  }
  return 0;
}
