#include "core/file_reserve.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <string>

#include "core/text_file.h"
#include "test_root.h"
#include "tests/support/file_size_limit.h"

namespace {

constexpr std::size_t kReserve = 4096;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// A disk that takes no new file and lets no file grow, while its blocks already allocated can
// still be written over.
class DiskFull {
 public:
  DiskFull() { File_SetCreateFailure(ENOSPC); }
  ~DiskFull() { File_SetCreateFailure(0); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  FileSizeLimit limit_{kReserve};
};

}  // namespace

// Made with its room allocated and read as no text; on a full disk it takes the one file that
// must be written, under that file's name, leaving nothing else; once used it is gone, and is
// made again.
TEST(FileReserve, IsMadeUsedOnceAndMadeAgain) {
  const std::string folder = TestFolder("file_reserve_used");
  const std::string reserve = folder + "room.reserve";
  const std::string mark = folder + "failure.unwritten";
  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  struct stat made = StatOf(reserve);
  EXPECT_EQ(made.st_size, static_cast<off_t>(kReserve));
  EXPECT_GE(static_cast<std::size_t>(made.st_blocks) * 512, kReserve);
  EXPECT_EQ(File_ReadText(reserve), "");
  // Already there: left as it is.
  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  EXPECT_EQ(StatOf(reserve).st_ino, made.st_ino);

  const std::string text = "/m/final.td_log\n磁盘已满||The disk is full||<其它>";
  {
    const DiskFull full;
    EXPECT_NE(File_ReplaceWhole(mark, text.data(), text.size()), FileWriteResult::Ok);
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_TRUE(File_ReserveUse(reserve, mark, text));
    // Used once: a second use finds no room.
    EXPECT_FALSE(File_ReserveUse(reserve, mark, "another"));
  }
  EXPECT_EQ(File_ReadText(mark), text);
  EXPECT_EQ(StatOf(mark).st_size, static_cast<off_t>(text.size()));
  EXPECT_FALSE(std::filesystem::exists(reserve));
  EXPECT_EQ(FilesIn(folder), 1);

  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  EXPECT_EQ(StatOf(reserve).st_size, static_cast<off_t>(kReserve));
  EXPECT_EQ(File_ReadText(reserve), "");
  EXPECT_EQ(File_ReadText(mark), text);
  EXPECT_EQ(FilesIn(folder), 2);
}

// A text larger than the room is not written: the reserve stays as it was, no name given.
TEST(FileReserve, ATextLargerThanTheRoomIsNotWritten) {
  const std::string folder = TestFolder("file_reserve_small");
  const std::string reserve = folder + "room.reserve";
  const std::string mark = folder + "failure.unwritten";
  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  EXPECT_FALSE(File_ReserveUse(reserve, mark, std::string(kReserve + 1, 'x')));
  EXPECT_FALSE(std::filesystem::exists(mark));
  EXPECT_EQ(File_ReadText(reserve), "");
  EXPECT_EQ(StatOf(reserve).st_size, static_cast<off_t>(kReserve));
}

// A disk full already makes no reserve, and leaves no file for nothing; none to use then.
TEST(FileReserve, ADiskFullAlreadyMakesNone) {
  const std::string folder = TestFolder("file_reserve_full");
  const std::string reserve = folder + "room.reserve";
  {
    const FileSizeLimit full(kReserve / 2);
    EXPECT_FALSE(File_ReserveMake(reserve, kReserve));
  }
  EXPECT_EQ(FilesIn(folder), 0);
  EXPECT_FALSE(File_ReserveUse(reserve, folder + "failure.unwritten", "text"));
  EXPECT_EQ(FilesIn(folder), 0);
}

// Dropped, the reserve is gone and a use finds no room. A drop waits for a use under way (its
// lock held) and leaves the file that use named.
TEST(FileReserve, IsDroppedUnderItsOwnNameOnly) {
  const std::string folder = TestFolder("file_reserve_dropped");
  const std::string reserve = folder + "room.reserve";
  const std::string mark = folder + "failure.unwritten";
  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  File_ReserveDrop(reserve);
  EXPECT_EQ(FilesIn(folder), 0);
  File_ReserveDrop(reserve);
  EXPECT_FALSE(File_ReserveUse(reserve, mark, "text"));
  EXPECT_EQ(FilesIn(folder), 0);

  ASSERT_TRUE(File_ReserveMake(reserve, kReserve));
  const int fd = ::open(reserve.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  auto dropped = std::async(std::launch::async, [&reserve] { File_ReserveDrop(reserve); });
  EXPECT_EQ(::rename(reserve.c_str(), mark.c_str()), 0);
  ::close(fd);
  dropped.wait();
  EXPECT_TRUE(std::filesystem::is_regular_file(mark));
  EXPECT_EQ(FilesIn(folder), 1);
}
