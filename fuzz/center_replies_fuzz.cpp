// The centre's replies (522 section sheet, 528 line-up import, 593 backup list, 595 backup
// download, 999 notice) as the director's link brings them, each awaited so it is acted on,
// with random values of any JSON type under the keys they read; and the screen's answer to
// the connection test as raw bytes. No crash; the match the line-up lands in still saves,
// opens again and scores.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "core/json_record.h"
#include "devices/comm_msg.h"
#include "fuzz_check.h"
#include "fuzz_host.h"
#include "online/online_commands.h"
#include "screens/screen_transport.h"

namespace {

constexpr int kIds[] = {kCenterReply_SignupList, kCenterMsg_ImportLineUp, 593, kCenterMsg_BackupDownload, 999, 1};
constexpr const char* kKeys[] = {"11", "12", "85", "87", "101", "pub_Notes", "pub_Notes_Toast",
                                 "1",  "2",  "3",  "4",  "5",   "6",         "7"};

Json::Value RandomValue(FuzzBytes& in, int depth) {
  switch (in.Byte() % 11) {
    case 0: return Json::Value(in.Byte() % 40);
    case 1: return Json::Value(in.Int());
    case 2: return Json::Value(std::numeric_limits<Json::Int64>::min());
    case 3: return Json::Value(-1e300);
    case 4: return Json::Value(in.Text(64));
    case 5: return Json::Value(in.Byte() % 2 == 1);
    case 6: {
      Json::Value list(Json::arrayValue);
      if (depth < 4)
        for (int n = in.Byte() % 5; n > 0; --n) list.append(RandomValue(in, depth + 1));
      return list;
    }
    case 7:
    case 8: {
      Json::Value record(Json::objectValue);
      if (depth < 4)
        for (int n = in.Byte() % 6; n > 0; --n)
          record[kKeys[7 + in.Byte() % 7]] = RandomValue(in, depth + 1);
      return record;
    }
    case 9: return Json::Value(std::string(in.Byte(), '#'));
    default: return Json::Value();
  }
}

const std::string& Folder() {
  static const std::string folder = [] {
    const std::string f = std::filesystem::temp_directory_path().string() + "/center_replies_fuzz_" +
                          std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The screen's answer: the same bytes as read from its socket.
  int width = -1;
  int height = -1;
  const std::string screen = Screen_ReadTestReply(data, size, width, height);
  Fuzz_Check(screen.empty() || (width == 0 && height == 0), "a failed screen answer gave a size");

  FuzzBytes in(data, size);
  FuzzHost host(Folder());
  CenterReplies replies(host);
  for (int n = 0; n < 16 && !in.Empty(); ++n) {
    CommMsg_base msg(kIds[in.Byte() % std::size(kIds)]);
    for (int k = in.Byte() % 7; k > 0; --k) msg[kKeys[in.Byte() % 7]] = RandomValue(in, 0);
    const SocketId socket = in.Byte() % 4 == 0 ? 8 : 7;  // now and then the relay
    // Awaited, as the commands note their requests, so the replies are acted on.
    host.requests.Expect(socket, kCenterMsg_ImportLineUp);
    host.requests.Expect(socket, kCenterMsg_BackupDownload);
    replies.OnCenterReply(socket, msg);
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(entry, ec);

  host.CheckMatchStillWhole();
  return 0;
}
