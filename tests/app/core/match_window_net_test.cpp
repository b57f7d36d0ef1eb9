// The device server of the main match window is stopped at shutdown with no lock held: its
// closing reports, which take the match mutex, still come through.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>

#include "platform/prompt.h"
#include "tests/app/core/core_fixture.h"

namespace {

class ServerCore : public TestCore {
 public:
  void OnDeviceSocketClosed(SocketId) override {
    const MatchLock lock(Match());  // as the pad handlers do
    ++closed;
  }
  int closed = 0;  // under the match mutex
};

TEST(MatchWindowDeviceServer, StoppedAtShutdownWithNoLockHeld) {
  ScriptedPrompt prompt;
  ServerCore core;
  std::mutex mutex;
  std::condition_variable cv;
  bool received = false;
  auto server = std::make_unique<CIOCPclass2016BC>();
  server->SetObserver([&](CIOCPclass2016BC::Event event, SocketId, std::size_t) {
    if (event != CIOCPclass2016BC::Event::Received) return;
    std::lock_guard<std::mutex> lock(mutex);
    received = true;
    cv.notify_all();
  });
  ASSERT_EQ(server->Start(0, &core, "127.0.0.1"), 1);
  const int port = server->Port();
  core.SetDeviceServer(std::move(server));

  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::send(fd, "ab", 2, 0), 2);  // half a frame: the server holds the connection
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return received; }));
  }
  core.StartThreads();
  core.Shutdown();
  EXPECT_EQ(core.DeviceServer(), nullptr);
  EXPECT_EQ(core.closed, 1);
  EXPECT_EQ(core.LiveThreads(), 0);
  ::close(fd);
}

}  // namespace
