#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "core/data_folder.h"
#include "core/file_staged.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "test_root.h"
#include "tests/support/encoded_text.h"
#include "tests/support/file_size_limit.h"

namespace {

// The text the file reader gives; "not sure, " and the encoding before it when the reader says
// it is not sure; or "refused: " and its refusal with the file it names written back as "%1", so
// that it compares with the refusal's literal.
std::string ReadAuto(const std::string& path) {
  std::string bytes;
  const TextFileReading read = TextFile_Read(path, bytes);
  if (!read.text) return "refused: " + Text_ReplaceAll(read.refusal, path, "%1");
  return read.sure ? *read.text : "not sure, " + read.encoding + ": " + *read.text;
}

// "read or offered" when the file loads as `text`, or, not sure of it, offers `text` among its
// other readings for the director to pick; "never sure" when `text` is empty (written in no one
// encoding) and the reader is not sure; else "misread: " and what it reads when it is sure of
// it, "lost: " when it neither reads nor offers `text`.
std::string Verdict(const std::string& path, const std::string& text) {
  std::string bytes;
  const TextFileReading read = TextFile_Read(path, bytes);
  if (!read.text) return "refused";
  if (!text.empty() && *read.text == text) return "read or offered";
  if (read.sure) return "misread: " + *read.text;
  if (text.empty()) return "never sure";
  const bool offered = std::any_of(read.offered.begin(), read.offered.end(), [&](const LegacyReading& r) { return r.text == text; });
  return offered ? "read or offered" : "lost: " + *read.text;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

class LegacyCodePage : public testing::Test {
 protected:
  void TearDown() override { LegacyCodePage_SetChinese(-1); }
};

}  // namespace

TEST(TextFile, WriteAndReadBack) {
  const std::string dir = TestFolder("write_read");
  EXPECT_EQ(File_WriteText(dir + "a.txt", "{\"1\":\"中文\"}\n", Lang_English), "");
  EXPECT_EQ(File_ReadText(dir + "a.txt"), "{\"1\":\"中文\"}\n");
  EXPECT_EQ(File_WriteText(dir + "a.txt", "short", Lang_English), "");
  EXPECT_EQ(File_ReadText(dir + "a.txt"), "short");
  EXPECT_EQ(FilesIn(dir), 1);  // no temporary file left behind
}

TEST(TextFile, ReadStopsAtZeroAndMissingReadsEmpty) {
  const std::string dir = TestFolder("zero");
  WriteRaw(dir + "z", std::string("ab\0cd", 5));
  EXPECT_EQ(File_ReadText(dir + "z"), "ab");
  WriteRaw(dir + "empty", "");
  EXPECT_EQ(File_ReadText(dir + "empty"), "");
  EXPECT_EQ(File_ReadText(dir + "missing"), "");
  EXPECT_EQ(File_ReadText(dir), "");  // a folder is not a file
}

TEST(TextFile, EmptyTextIsRefusedAndOldFileKept) {
  const std::string dir = TestFolder("empty_write");
  WriteRaw(dir + "a", "old");
  EXPECT_EQ(File_WriteText(dir + "a", "", Lang_Chinese), kDataLenZero);
  EXPECT_EQ(File_ReadText(dir + "a"), "old");
  ByteBuffer empty;
  EXPECT_EQ(File_WriteBytes(dir + "a", empty), kDataError);
  EXPECT_EQ(File_ReadText(dir + "a"), "old");
}

TEST(TextFile, FailedOpenGivesMessageInLanguage) {
  const std::string dir = TestFolder("fail");
  EXPECT_EQ(File_WriteText(dir + "no/such/a.txt", "x", Lang_Chinese), Text_SelectLanguage(kFileReadOnlyText, 0));
  EXPECT_EQ(File_WriteText(dir + "no/such/a.txt", "x", Lang_English), Text_SelectLanguage(kFileReadOnlyText, 1));
  std::filesystem::create_directory(dir + "isdir");
  EXPECT_EQ(File_WriteText(dir + "isdir", "x", Lang_English), Text_SelectLanguage(kFileReadOnlyText, 1));
  ByteBuffer buf;
  ByteBuffer_AssignText(buf, "x");
  EXPECT_EQ(File_WriteBytes(dir + "no/such/b", buf), kCannotCreateFile);
  EXPECT_EQ(File_WriteBytes(dir + "isdir", buf), kCannotCreateFile);
}

TEST(TextFile, ReadOnlyFileIsReplacedAndBecomesWritable) {
  const std::string dir = TestFolder("readonly");
  WriteRaw(dir + "a", "old");
  ::chmod((dir + "a").c_str(), 0444);
  EXPECT_EQ(File_WriteText(dir + "a", "new", Lang_English), "");
  EXPECT_EQ(File_ReadText(dir + "a"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((dir + "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(TextFile, WriteKilledHalfWayLeavesOldFileWhole) {
  const std::string dir = TestFolder("killed");
  const std::string path = dir + "match.dbx";
  const std::string old_text = "old match";
  WriteRaw(path, old_text);
  const std::string big(32 << 20, 'n');
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    (void)!::write(ready[1], "g", 1);
    (void)File_ReplaceWhole(path, big.data(), big.size());  // the parent kills us mid-write
    ::_exit(0);
  }
  ::close(ready[1]);
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  const std::string now = File_ReadText(path);
  EXPECT_TRUE(now == old_text || now == big) << "size " << now.size();
}

namespace {

// A process id that no process has: a child that has exited and been reaped.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void MakeOld(const std::string& path, int seconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

TEST(TextFile, TempFilesOfGoneWritersAreRemovedAndOthersKept) {
  const std::string dir = TestFolder("stale_temps");
  const std::string path = dir + "match.dbx";
  WriteRaw(path, "match");
  const std::string gone = std::to_string(GonePid());
  const std::string own = std::to_string(::getpid());
  // Left by a killed writer, and by an earlier process that had our process id.
  const std::string stale[] = {path + ".tmp" + gone + "_0", path + ".tmp" + own + "_99"};
  // Not temporary files of this match file.
  const std::string others[] = {path + ".tmp" + gone, path + ".tmp" + gone + "_0x", path + ".tmpx_1",
                                dir + "other.dbx.tmp" + gone + "_0", path + ".bak", path};
  for (const auto& f : stale) WriteRaw(f, "half");
  for (const auto& f : others) WriteRaw(f, "keep");
  EXPECT_EQ(File_RemoveStaleTemps(path), 2);
  for (const auto& f : stale) EXPECT_FALSE(Exists(f)) << f;
  for (const auto& f : others) EXPECT_TRUE(Exists(f)) << f;
  EXPECT_EQ(File_RemoveStaleTemps(dir + "missing/match.dbx"), 0);
}

// A writer at work holds its lock: its file is kept however long it takes, and goes once the
// writer is killed. A live process id on an unlocked file is a reused id: kept only a while.
TEST(TextFile, TempFileOfALiveWriterIsNeverTouched) {
  const std::string dir = TestFolder("live_temps");
  const std::string path = dir + "match.dbx";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::close(ready[0]);
    const std::string own = path + ".tmp" + std::to_string(::getpid()) + "_0";
    const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ::flock(fd, LOCK_EX);
    (void)!::write(ready[1], "g", 1);
    for (;;) ::pause();
  }
  const std::string temp = path + ".tmp" + std::to_string(writer) + "_0";
  ::close(ready[1]);
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  MakeOld(temp, 24 * 3600);
  EXPECT_EQ(File_RemoveStaleTemps(path), 0);
  EXPECT_TRUE(Exists(temp));
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(File_RemoveStaleTemps(path), 1);
  EXPECT_FALSE(Exists(temp));

  const std::string reused = path + ".tmp" + std::to_string(::getppid()) + "_3";
  WriteRaw(reused, "half");
  EXPECT_EQ(File_RemoveStaleTemps(path), 0);
  MakeOld(reused, 120);
  EXPECT_EQ(File_RemoveStaleTemps(path), 1);
  EXPECT_FALSE(Exists(reused));
}

// Saves of this process running in other threads lose nothing to the cleaner.
TEST(TextFile, SavesInFlightSurviveTheCleaner) {
  const std::string dir = TestFolder("busy_temps");
  const std::string path = dir + "match.dbx";
  const std::string text(1 << 16, 'm');
  std::atomic<bool> done{false};
  std::thread cleaner([&] {
    while (!done) File_RemoveStaleTemps(path);
  });
  int failed = 0;
  for (int i = 0; i < 40; ++i)
    if (File_ReplaceWhole(path, text.data(), text.size()) != FileWriteResult::Ok) ++failed;
  done = true;
  cleaner.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(FilesIn(dir), 1);
}

TEST(TextFile, Utf16WithMarkRoundTrip) {
  const std::string dir = TestFolder("utf16");
  ASSERT_TRUE(File_WriteUtf16Text(dir + "u.txt", "A中𝄞"));
  EXPECT_EQ(File_ReadText(dir + "u.txt").substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(File_SizeKB(dir + "u.txt"), 0);
  EXPECT_EQ(ReadAuto(dir + "u.txt"), "A中𝄞");
  EXPECT_FALSE(File_WriteUtf16Text(dir + "bad.txt", "\xFF"));
  EXPECT_FALSE(File_WriteUtf16Text(dir + "no/such/u.txt", "x"));
}

TEST(TextFile, Utf16ReadCases) {
  const std::string dir = TestFolder("utf16_cases");
  struct Case { std::string bytes; std::string text; };
  const Case cases[] = {
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}), "AB"},
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), "A"},                    // odd last byte ignored
      // A zero unit inside is no text (it used to cut the text there); zero units padding the
      // end are dropped.
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x43, 0x00}), "refused: " + std::string(kText_NotATextFile)},
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x43, 0x00, 0x00, 0x00}), "AC"},
      // Only the mark: told as empty rather than emptying what it is read into.
      {Bytes({0xFF, 0xFE}), "refused: " + std::string(kText_TextFileEmpty)},
      {Bytes({0xFE, 0xFF}), "refused: " + std::string(kText_TextFileEmpty)},
      {Bytes({0xEF, 0xBB, 0xBF}), "refused: " + std::string(kText_TextFileEmpty)},
      {"", "refused: " + std::string(kText_TextFileEmpty)},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = dir + std::to_string(i++);
    WriteRaw(path, c.bytes);
    EXPECT_EQ(ReadAuto(path), c.text) << path;
  }
  WriteRaw(dir + "one", "\xFF");
  EXPECT_NE(ReadAuto(dir + "one"), "");  // one byte is no mark: read as the code page
  EXPECT_EQ(ReadAuto(dir + "missing"), "refused: " + std::string(kText_FileCannotBeRead));
}

TEST_F(LegacyCodePage, ChineseFilesReadAsGbk) {
  const std::string dir = TestFolder("gbk");
  WriteRaw(dir + "name.txt", "\xD5\xC5\xC8\xFD");  // 张三 in GBK
  LegacyCodePage_SetChinese(1);
  // One name: EUC-JP reads it as other kanji, so the program is not sure.
  EXPECT_EQ(ReadAuto(dir + "name.txt"), "not sure, GBK: 张三");
  // A cut-off double-byte character: GBK does not read it whole; never read with a replacement
  // character, but in a code page that reads the byte, saying it is not sure.
  WriteRaw(dir + "cut.txt", "A\xD5");
  EXPECT_EQ(ReadAuto(dir + "cut.txt"), "not sure, Windows-1252: AÕ");
}

TEST_F(LegacyCodePage, OtherFilesReadAsWindows1252) {
  const std::string dir = TestFolder("cp1252");
  LegacyCodePage_SetChinese(0);
  WriteRaw(dir + "name.txt", "Caf\xE9 \x80");
  EXPECT_EQ(ReadAuto(dir + "name.txt"), "not sure, Windows-1252: Café €");
  WriteRaw(dir + "one.txt", "\xE9");
  EXPECT_EQ(ReadAuto(dir + "one.txt"), "not sure, Windows-1252: é");  // one letter tells nothing
}

// What Linux editors write reads as written under either legacy code page; only a file that
// is not UTF-8 goes to the code page.
TEST_F(LegacyCodePage, Utf8FilesReadAsUtf8FirstThenTheCodePage) {
  const std::string dir = TestFolder("utf8_first");
  WriteRaw(dir + "plain.txt", "1,张三队;李四,王五\n");
  WriteRaw(dir + "marked.txt", "\xEF\xBB\xBF" "2,Café");
  WriteRaw(dir + "gbk.txt", "\xD5\xC5\xC8\xFD\xB6\xD3");  // 张三队 in GBK
  for (int chinese : {0, 1}) {
    LegacyCodePage_SetChinese(chinese);
    EXPECT_EQ(ReadAuto(dir + "plain.txt"), "1,张三队;李四,王五\n") << chinese;
    EXPECT_EQ(ReadAuto(dir + "marked.txt"), "2,Café") << chinese;
  }
  // GBK Chinese reads as Chinese in the English program too, never as "ÕÅÈý¶Ó".
  LegacyCodePage_SetChinese(1);
  EXPECT_EQ(Verdict(dir + "gbk.txt", "张三队"), "read or offered");
  LegacyCodePage_SetChinese(0);
  EXPECT_EQ(Verdict(dir + "gbk.txt", "张三队"), "read or offered");
}

// Each file without a mark in both languages: read as written, or offered so beside another
// reading; never sure of a file no one encoding reads.
TEST_F(LegacyCodePage, FilesWithoutAMarkAreReadOrOfferedAsWritten) {
  const std::string dir = TestFolder("detect");
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // empty: written in no one encoding
  };
  const Case cases[] = {
      // GBK: a short name, a line of an entry list, and one with a name outside GB2312 (镕, GBK only).
      {"gbk_short", "\xD5\xC5\xC8\xFD", "张三"},
      {"gbk_line", "1,\xD5\xC5\xC8\xFD\xB6\xD3;\xC0\xEE\xCB\xC4\r\n", "1,张三队;李四\r\n"},
      {"gbk_only", "1,\xD6\xEC\xE9\x46\xBB\xF9\xB6\xD3;\xC0\xEE\xCB\xC4,\xCD\xF5\xCE\xE5\r\n", "1,朱镕基队;李四,王五\r\n"},
      // Big5: 台北市 中華民國 大學 (twice).
      {"big5", "\xA5\x78\xA5\x5F\xA5\xAB \xA4\xA4\xB5\xD8\xA5\xC1\xB0\xEA \xA4\x6A\xBE\xC7 "
               "\xA5\x78\xA5\x5F\xA5\xAB \xA4\xA4\xB5\xD8\xA5\xC1\xB0\xEA \xA4\x6A\xBE\xC7",
       "台北市 中華民國 大學 台北市 中華民國 大學"},
      // GBK beyond GB2312 (王喆 and 李堃: 喆 86 B4, 堃 88 D2), never "Íõ†´" in the English program.
      {"gbk_beyond_gb2312", "1,\xCD\xF5\x86\xB4\xB6\xD3;\xC0\xEE\x88\xD2\r\n", "1,王喆队;李堃\r\n"},
      // Paired as GBK but reading as no Chinese (a block █ twice): mojibake in any code page.
      {"gbk_pairs_not_chinese", "1,\xA8\x80\xA8\x80\r\n", ""},
      {"cp1252", "M\xFCller Stra\xDF" "e", "Müller Straße"},
      // A byte Windows-1252 has no character for: Mac Roman's Å.
      {"cp1252_undefined", "A\x81", "AÅ"},
      {"shift_jis", Encoded("SHIFT_JIS", "1,山田太郎;すずき,たなか\r\n2,さとう\r\n"), "1,山田太郎;すずき,たなか\r\n2,さとう\r\n"},
  };
  for (const Case& c : cases) {
    WriteRaw(dir + c.name, c.bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      EXPECT_EQ(Verdict(dir + c.name, c.text), c.text.empty() ? "never sure" : "read or offered")
          << c.name << " chinese=" << chinese;
    }
  }
}

// Chinese files read in the encoding they were written in, in either program: GBK with any
// GBK character (GB2312 or not, 玥 旻 琇 珺 瑄 昇 镕 赟 祎 among them), Big5 where its bytes are
// Big5 and not GBK Chinese. A reading yielding a user-defined character (the GBK rows that
// made "1,陳明;王華" read as "1,朝□;□地") is no reading, and a file mixing encodings is
// refused: whichever it were read in, some line would show the wrong characters.
TEST_F(LegacyCodePage, ChineseFilesReadInTheEncodingTheyWereWrittenIn) {
  const std::string dir = TestFolder("chinese_encodings");
  const std::string refused = "refused: " + std::string(kText_EncodingUnknown);
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // in both programs; empty: refused
  };
  std::vector<Case> cases = {
      // Not "1,Íõ«h;Àî•F" in the English program.
      {"gbk_names", Encoded("GBK", "1,王玥;李旻\r\n"), "1,王玥;李旻\r\n"},
      // A line of only such characters, refused as "encoding not known" in the Chinese program.
      {"gbk_only_beyond", Encoded("GBK", "玥旻琇珺瑄昇镕赟祎"), "玥旻琇珺瑄昇镕赟祎"},
      // 玥 琇 珺 瑄 are common characters in Big5 too (則 昭 拾 泉): GBK Chinese comes first.
      {"gbk_also_big5", Encoded("GBK", "1,玥琇;珺瑄\r\n"), "1,玥琇;珺瑄\r\n"},
      // GB2312 and beyond it, with full-width forms kept as written.
      {"gbk_mixed_sets", Encoded("GBK", "1,张三（北京）;王玥，李旻\r\n2,朱镕基队;赵赟,钱祎\r\n"),
       "1,张三（北京）;王玥，李旻\r\n2,朱镕基队;赵赟,钱祎\r\n"},
      // Not "1,朝□;□地".
      {"big5_line", Encoded("BIG5", "1,陳明;王華"), "1,陳明;王華"},
      // Big5 whose bytes GBK also reads as Han characters, but mostly rare ones (朝狶;独眎...).
      {"big5_reads_as_gbk_han", Encoded("BIG5", "1,陳林;黃張\r\n2,劉蔡;許鄭\r\n3,楊謝;郭洪\r\n"),
       "1,陳林;黃張\r\n2,劉蔡;許鄭\r\n3,楊謝;郭洪\r\n"},
      // Mixed: a GBK line and a Big5 line, a GB2312 line and a Big5 one, Big5 lines then a GBK
      // one, a Windows-1252 line and a GBK one.
      {"mixed_gbk_big5", Encoded("GBK", "1,王玥;李旻\r\n") + Encoded("BIG5", "2,陳明;王華\r\n"), ""},
      {"mixed_gb2312_big5", Encoded("GBK", "1,张三;李四\r\n") + Encoded("BIG5", "2,陳明;王華\r\n"), ""},
      {"mixed_big5_gbk", Encoded("BIG5", "1,陳林;黃張\r\n2,劉德華;蔡英文\r\n") + Encoded("GBK", "3,张三丰;赵六,钱七\r\n"),
       ""},
      {"mixed_western_gbk", Encoded("WINDOWS-1252", "1,Müller\r\n") + Encoded("GBK", "2,张三\r\n"), ""},
      // User-defined rows in both GBK and Big5.
      {"user_defined", "1,\xFE\xFE\xFA\x40", ""},
  };
  // Each character beyond GB2312 alone and after a GB2312 surname.
  for (const char* c : {"玥", "旻", "琇", "珺", "瑄", "昇", "镕", "赟", "祎"}) {
    cases.push_back({"alone", Encoded("GBK", c), c});
    cases.push_back({"named", Encoded("GBK", std::string("3,王") + c + ";李" + c), std::string("3,王") + c + ";李" + c});
  }
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = dir + c.name + std::to_string(i++);
    WriteRaw(path, c.bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      EXPECT_EQ(Verdict(path, c.text), c.text.empty() ? "never sure" : "read or offered") << c.name << " chinese=" << chinese;
    }
  }
}

// The lists a club brought that were read as other characters or refused: a byte-order mark
// decides, valid UTF-8 stays UTF-8 whatever one word holds, a GBK list with foreign and pinyin
// names among Chinese ones is GBK (not "1,臼奨錦;嫖琉" in EUC-JP, nor Big5), and the English
// program reads Windows-1252 whose only such characters are typographic quotes and a dash.
TEST_F(LegacyCodePage, ListsAreReadInTheEncodingTheyWereWrittenInWhateverOneNameHolds) {
  const std::string dir = TestFolder("one_name");
  const std::string gbk_list = "1,北京队;张伟,王芳,Lǚ Wěi\r\n2,上海队;José,Müller,李娜\r\n3,天津队;赵磊,孙丽\r\n";
  const struct {
    const char* name;
    std::string bytes, text;
    bool english_only;  // the Chinese program refuses it as Western text
  } cases[] = {
      {"bom_arabic", "\xEF\xBB\xBF" "1,محمد العلي;فاطمة,حسن\r\n", "1,محمد العلي;فاطمة,حسن\r\n", false},
      {"bom_latin", "\xEF\xBB\xBF" "1,José Müller;Ødegård\r\n", "1,José Müller;Ødegård\r\n", false},
      {"persian", "1,علی‌رضا رضایی;ژاله\r\n", "1,علی‌رضا رضایی;ژاله\r\n", false},
      {"joined_by_dot", "1,José·Иванов;Анна\u00A0Müller\r\n2,Søren;Ödön\r\n", "1,José·Иванов;Анна\u00A0Müller\r\n2,Søren;Ödön\r\n", false},
      {"gbk_pinyin", Encoded("GBK", gbk_list), gbk_list, false},
      {"gbk_one_line", Encoded("GBK", "1,北京队;张伟,Lǚ Wěi"), "1,北京队;张伟,Lǚ Wěi", false},
      {"cp1252_quotes", Encoded("WINDOWS-1252", "1,O’Brien;“Ace” Lee,Bob\r\n2,Smith – Jones\r\n"),
       "1,O’Brien;“Ace” Lee,Bob\r\n2,Smith – Jones\r\n", true},
  };
  for (const auto& c : cases) {
    WriteRaw(dir + c.name, c.bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      EXPECT_EQ(Verdict(dir + c.name, c.text), "read or offered") << c.name << " chinese=" << chinese;
    }
  }
}

// A file whose every reading is improbable (GB18030 characters no name holds) or that mixes
// encodings (a GBK line and a Big5 one) is loaded in the reading that decodes it first, saying
// the program is not sure, for the director to see and pick another: never read as if sure.
TEST_F(LegacyCodePage, AFileNoReadingMakesLikelyLoadsSayingItIsNotSure) {
  const std::string dir = TestFolder("own_encoding");
  const std::pair<const char*, std::string> files[] = {
      {"improbable.txt", Encoded("GB18030", "1,丂丄;丅丆\r\n")},
      {"mixed.txt", Encoded("GBK", "1,王玥;李旻\r\n") + Encoded("BIG5", "2,陳明;王華\r\n")}};
  for (const auto& [name, bytes] : files) {
    WriteRaw(dir + name, bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      std::string read;
      const TextFileReading reading = TextFile_Read(dir + name, read);
      EXPECT_TRUE(reading.text.has_value()) << name;
      EXPECT_FALSE(reading.sure) << name << " " << reading.encoding << ": " << reading.text.value_or("");
      EXPECT_EQ(read, bytes);
    }
  }
}

// What the director is told names the file, in either language: a file holding bytes no text
// file holds, one that cannot be read.
TEST_F(LegacyCodePage, ARefusalNamesTheFile) {
  const std::string dir = TestFolder("refusal_names");
  const std::string path = dir + "picture.txt";
  WriteRaw(path, std::string("\x89PNG\r\n\x1A\n\x01\x02", 10));
  std::string refusal;
  TextFileFault fault = TextFileFault::None;
  EXPECT_EQ(File_ReadTextAutoEncoding(path, refusal, &fault), std::nullopt);
  EXPECT_EQ(fault, TextFileFault::NotText);
  EXPECT_EQ(Text_SelectLanguage(refusal, Lang_English),
            "The file " + path +
                " holds bytes no text file holds (zero bytes or control characters): it is not a text file, so nothing "
                "was read.");
  EXPECT_EQ(Text_SelectLanguage(refusal, Lang_Chinese),
            "文件" + path + "含有文本文件不会有的字节(零字节或控制字符), 不是文本文件, 未读入.");
  EXPECT_EQ(File_ReadTextAutoEncoding(dir + "missing.txt", refusal, &fault), std::nullopt);
  EXPECT_EQ(fault, TextFileFault::CannotRead);
  EXPECT_EQ(Text_SelectLanguage(refusal, Lang_English), "The file " + dir + "missing.txt cannot be read.");
}

// Lists written in the encodings of other programs (made here with iconv, as those programs
// write them) read as written in either program, never as other characters: Shift-JIS, which
// GBK read as "1,嶳揷懢榊;楅栘壴巕"; Korean names in EUC-KR, which GBK reads as common Chinese
// characters; one-line Big5 lists of common names that GBK read as "4,綡玜花;毒瓣揩". A file whose
// every reading is improbable (only characters in neither GB2312 nor Big5) is refused, never
// shown as names.
TEST_F(LegacyCodePage, ListsOfOtherProgramsReadAsWrittenOrAreRefused) {
  const std::string dir = TestFolder("other_programs");
  const std::string refused = "refused: " + std::string(kText_EncodingUnknown);
  std::vector<std::pair<std::string, std::string>> cases = {  // bytes, text (empty: refused)
      {Encoded("SHIFT_JIS", "1,山田太郎;鈴木花子\r\n"), "1,山田太郎;鈴木花子\r\n"},
      {Encoded("SHIFT_JIS", "1,山田太郎;鈴木花子\r\n2,田中;中村\r\n"), "1,山田太郎;鈴木花子\r\n2,田中;中村\r\n"},
      {Encoded("EUC-KR", "1,김민준;이서연\r\n"), "1,김민준;이서연\r\n"},
      {Encoded("EUC-KR", "1,박서준;김지우\r\n2,이하은;최도윤\r\n"), "1,박서준;김지우\r\n2,이하은;최도윤\r\n"},
      {Encoded("GB18030", "1,丂丄;丅丆\r\n"), ""},
      {Encoded("GB18030", "1,丂丄丅丆丏丒丗丟\r\n"), ""},
  };
  // One-line Big5 lists of common names that GBK read as other characters.
  for (const char* line : {"4,鄧冠豪;馮國翰", "20,林佳;游穎翰", "9,莊淑宜;曾華傑", "6,魏涵;溫豪冠", "22,葉穎宗;周翰",
                           "25,范婷靜;傅國", "29,郭俊;戴宗佳", "26,孫婷淑;趙雅宗", "3,蕭家翰;彭偉家", "14,楊冠;謝豪婷",
                           "18,蔡淑;鄭翰", "14,侯偉冠;盧豪涵", "28,蕭惠佳;施惠琪", "30,徐翰雅;曾雅華"})
    cases.emplace_back(Encoded("BIG5", line), line);
  // And GBK lists of the same kind stay GBK, not Korean or Big5 ("4,林宁敏;龚国平" read as
  // "4,주퀼츌;묠벌틱").
  for (const char* line : {"29,冯桂;秦明", "5,廖磊;任红", "1,张伟;王芳", "21,梁华;曹晨", "3,王祎;李祎", "4,林宁敏;龚国平"})
    cases.emplace_back(Encoded("GBK", line), line);
  // GBK whose bytes are also UTF-8, of letters of several scripts run together ("25,ҦƼ־;½ΰ");
  // and UTF-8 of one script a word, which stays UTF-8.
  cases.emplace_back(Encoded("GBK", "25,姚萍志;陆伟"), "25,姚萍志;陆伟");
  for (const char* utf8 : {"1,Müller;Straße\r\n", "2,Ελλάδα;Иванов\r\n", "3,שלום;Ñoño-Çé\r\n", "4,é́x"})
    cases.emplace_back(utf8, utf8);
  // A GBK list of team names, not Korean ("1,탬왕왕\r\n2,븐르\r\n3,젬힉\r\n").
  cases.emplace_back(Encoded("GBK", "1,牌空空\r\n2,红福\r\n3,联萨\r\n"), "1,牌空空\r\n2,红福\r\n3,联萨\r\n");
  // Japanese in EUC-JP, kanji alone (GBK read "1,山田太郎;鈴木花子" as other common characters)
  // and kana alone (Big5 read "1,やまだ;すずき" as "1,支引分;允內五"); Shift-JIS kanji alone.
  for (const char* line : {"1,山田太郎;鈴木花子\r\n2,田中一郎;佐藤美咲\r\n", "1,やまだ;すずき", "3,高橋恵子;渡辺健"})
    cases.emplace_back(Encoded("EUC-JP", line), line);
  cases.emplace_back(Encoded("SHIFT_JIS", "1,渡辺健;高橋恵子"), "1,渡辺健;高橋恵子");
  // Russian names in Windows-1251 and in KOI8-R, which GBK read as Chinese characters.
  for (const char* encoding : {"WINDOWS-1251", "KOI8-R"})
    for (const char* line : {"1,Иванов;Петров\r\n2,Сидорова;Кузнецова\r\n", "3,ИВАНОВ И.И.;Смирнов"})
      cases.emplace_back(Encoded(encoding, line), line);
  int i = 0;
  for (const auto& [bytes, text] : cases) {
    const std::string path = dir + "list" + std::to_string(i++) + ".txt";
    WriteRaw(path, bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      EXPECT_EQ(Verdict(path, text), text.empty() ? "never sure" : "read or offered") << text << " chinese=" << chinese;
    }
  }
}

namespace {

std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(utf8.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

// Many one-line lists of common names, made as a club's list is (a number, a surname and one or
// two given characters, twice), written in Big5 and in GBK, read as written in either program;
// so do GBK lists of team names without a surname. GBK read one Big5 list in twenty as other
// common characters ("4,鄧冠豪;馮國翰" as "4,綡玜花;毒瓣揩").
TEST_F(LegacyCodePage, GeneratedListsOfCommonNamesReadAsWritten) {
  const std::string dir = TestFolder("generated_lists");
  struct Kind {
    const char* encoding;
    std::vector<std::string> surnames, given;  // given empty: team names of `surnames`' words
  };
  const Kind kinds[] = {
      {"BIG5",
       Characters("陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周徐蘇葉莊呂江何蕭羅高潘簡朱鍾游彭詹胡施沈余盧梁趙顏柯翁魏"
                  "孫戴范方宋鄧杜傅侯曹薛丁卓馬阮董唐溫藍蔣石古紀姚連馮歐程湯田康姜汪白鄒尤巫鐘黎涂龔嚴韓袁金童陸夏柳"),
       Characters("家冠豪國翰佳穎宗淑宜華傑涵婷靜俊雅偉惠琪志明文建信宏峰美玲芳怡君欣慧雯儀琳萱瑜庭晴詩安博凱哲瑋"
                  "彥廷柏宇承恩品睿宸翔書杰振東正德仁義忠孝勇成榮昌盛子")},
      {"GBK",
       Characters("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁"
                  "任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴"),
       Characters("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂华红晨玉萍鹏辉建国文斌宇浩凯俊峰琳雪梅丹婷欣怡佳"
                  "慧志新海波宁春燕飞亮成林东云龙")},
      {"GBK",
       Characters("北京上海天津重庆广州深圳成都武汉南京杭州西安长沙沈阳大连青岛厦门苏州无锡宁波合肥福州济南郑州昆明"
                  "桥牌协会俱乐部联队一二三四五六七八九十红蓝白金银星光明华东西南北中大学银行电力铁路石油航空"),
       {}},
  };
  std::mt19937 random(117);
  const auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  int n = 0;
  for (const Kind& kind : kinds) {
    for (int i = 0; i < 1000; ++i) {
      std::string line = std::to_string(1 + random() % 30) + ",";
      for (int name = 0; name < 2; ++name) {
        if (name > 0) line += ";";
        line += pick(kind.surnames);
        const int rest = kind.given.empty() ? 1 + static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 2);
        for (int k = 0; k < rest; ++k) line += pick(kind.given.empty() ? kind.surnames : kind.given);
      }
      const std::string path = dir + "list" + std::to_string(n++) + ".txt";
      WriteRaw(path, Encoded(kind.encoding, line));
      for (int chinese : {1, 0}) {
        LegacyCodePage_SetChinese(chinese);
        EXPECT_EQ(Verdict(path, line), "read or offered") << kind.encoding << " chinese=" << chinese;
      }
    }
  }
}

// A PBN file is read as PBN is written, Latin-1, in either program: its deals are ASCII, and
// the names of its other tags do not make it refused. What no text file holds still is.
TEST_F(LegacyCodePage, PbnFilesReadAsLatin1InEitherProgram) {
  const std::string dir = TestFolder("pbn_latin1");
  const std::string pbn = "% PBN 2.1\r\n[Event \"Caf\xE9 Cup \xA9 Z\xFCrich\"]\r\n[West \"J\xF8rgen \xC5se\"]\r\n"
                          "[Board \"1\"]\r\n";
  WriteRaw(dir + "latin1.pbn", pbn);
  WriteRaw(dir + "zero.pbn", std::string("[Board \"1\"]\0\x01x", 14));
  for (int chinese : {1, 0}) {
    LegacyCodePage_SetChinese(chinese);
    std::string refusal;
    TextFileFault fault = TextFileFault::None;
    const std::optional<std::string> text = File_ReadPbnText(dir + "latin1.pbn", refusal, &fault);
    ASSERT_TRUE(text.has_value()) << refusal;
    EXPECT_EQ(*text, "% PBN 2.1\r\n[Event \"Café Cup © Zürich\"]\r\n[West \"Jørgen Åse\"]\r\n[Board \"1\"]\r\n");
    EXPECT_EQ(File_ReadPbnText(dir + "zero.pbn", refusal, &fault), std::nullopt);
    EXPECT_EQ(fault, TextFileFault::NotText);
    EXPECT_EQ(refusal, Text_FillBoth(kText_NotATextFile, {dir + "zero.pbn"}));
  }
}

// A file is read as what its bytes are: UTF-16 without a mark by the zero bytes of its ASCII
// characters, in either byte order; a file holding bytes no text file holds (a picture, a zero
// byte or a control character inside) is refused with that reason, in both programs.
TEST_F(LegacyCodePage, BytesReadAsWhatTheyAreOrRefused) {
  const std::string dir = TestFolder("bytes");
  const std::string not_text = "refused: " + std::string(kText_NotATextFile);
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      // "1,张三\r\n" in UTF-16 without a mark (it used to read as "1", cut at the first zero).
      {"le", Bytes({0x31, 0x00, 0x2C, 0x00, 0x20, 0x5F, 0x09, 0x4E, 0x0D, 0x00, 0x0A, 0x00}), "1,张三\r\n"},
      {"be", Bytes({0x00, 0x31, 0x00, 0x2C, 0x5F, 0x20, 0x4E, 0x09, 0x00, 0x0D, 0x00, 0x0A}), "1,张三\r\n"},
      // "一" (U+4E00) has a zero byte on the other side.
      {"le_yi", Bytes({0x31, 0x00, 0x32, 0x00, 0x2C, 0x00, 0x00, 0x4E, 0x8C, 0x4E, 0x0A, 0x00}), "12,一二\n"},
      {"le_one", Bytes({0x31, 0x00}), "1"},
      // Zero bytes and a DOS end-of-file mark padding the end of an 8-bit text.
      {"padded", std::string("1,Lions\r\n\0\0", 11), "1,Lions\r\n"},
      {"dos_eof", "1,Lions\r\n\x1A", "1,Lions\r\n"},
      {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), not_text},
      {"zero_inside", std::string("6,Lions\r\n\0\x01garbage\r\n", 20), not_text},
      {"bell", "1,Lions\x07\r\n", not_text},
      {"escape", "1,\x1B[31mLions\r\n", not_text},
      {"tab_kept", "1\tLions\r\n", "1\tLions\r\n"},
  };
  for (const auto& c : cases) {
    WriteRaw(dir + c.name, c.bytes);
    for (int chinese : {1, 0}) {
      LegacyCodePage_SetChinese(chinese);
      EXPECT_EQ(ReadAuto(dir + c.name), c.text) << c.name << " chinese=" << chinese;
    }
  }
  EXPECT_EQ(Text_SelectLanguage(kText_NotATextFile, 0), "文件%1含有文本文件不会有的字节(零字节或控制字符), 不是文本文件, 未读入.");
}

TEST(TextFile, Utf16BigEndianByItsMark) {
  const std::string dir = TestFolder("utf16be");
  WriteRaw(dir + "be.txt", Bytes({0xFE, 0xFF, 0x00, 0x31, 0x00, 0x2C, 0x5F, 0x20, 0x4E, 0x09, 0xD8, 0x34, 0xDD, 0x1E}));
  EXPECT_EQ(ReadAuto(dir + "be.txt"), "1,张三𝄞");
  WriteRaw(dir + "odd.txt", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x00}));
  EXPECT_EQ(ReadAuto(dir + "odd.txt"), "A");
}

// Name limits count GBK bytes; a character GBK cannot hold counts what GB18030 gives it.
TEST(TextFile, GbkByteCountOfCharactersOutsideGbk) {
  const struct {
    const char* text;
    int bytes;
  } cases[] = {{"", 0}, {"AB", 2}, {"张三", 4}, {"Ñ", 4}, {"ß", 4}, {"😀", 4}, {"Ñandú", 9}, {"张ß", 6}, {"é", 2}};
  for (const auto& c : cases) EXPECT_EQ(Text_GbkByteCount(c.text), c.bytes) << c.text;
}

TEST(TextFile, SizeInKilobytes) {
  const std::string dir = TestFolder("size");
  WriteRaw(dir + "a", std::string(2047, 'x'));
  WriteRaw(dir + "b", std::string(1023, 'x'));
  EXPECT_EQ(File_SizeKB(dir + "a"), 1);
  EXPECT_EQ(File_SizeKB(dir + "b"), 0);
  EXPECT_EQ(File_SizeKB(dir + "missing"), 0);
}

TEST(TextFile, BytesKeepZeros) {
  const std::string dir = TestFolder("bytes");
  ByteBuffer buf;
  ByteBuffer_AssignText(buf, std::string("a\0b", 3));
  EXPECT_EQ(buf.size(), 3);
  EXPECT_EQ(File_WriteBytes(dir + "b", buf), "");
  ByteBuffer back;
  ASSERT_TRUE(File_ReadBytes(dir + "b", back));
  EXPECT_EQ(back.bytes(), std::string("a\0b", 3));
  ByteBuffer_Clear(buf);
  EXPECT_EQ(buf.size(), 0);
  EXPECT_FALSE(File_ReadBytes(dir + "missing", back));
  EXPECT_EQ(back.size(), 0);
}

TEST(TextFile, JpegBytesAreStoredAndReadBackWithTwoZeros) {
  const std::string jpeg(10000, '\xAB');
  ByteBuffer buf;
  Image_ToJpegBytes(buf, jpeg);
  ASSERT_EQ(buf.size(), 10002);
  EXPECT_EQ(buf.bytes().substr(0, 10000), jpeg);
  EXPECT_EQ(buf.bytes()[10000], '\0');
  EXPECT_EQ(buf.bytes()[10001], '\0');
  EXPECT_EQ(File_SizeKB(DataFolder_Path() + kBigScreenImageFile), 9);
  Image_ToJpegBytes(buf, "");
  EXPECT_EQ(buf.size(), 0);
}

TEST(TextFile, ClockMovesForward) {
  const int64_t a = Clock_Milliseconds();
  const int64_t b = Clock_Milliseconds();
  EXPECT_GE(b, a);
  EXPECT_GT(a, 0);
}

TEST_F(LegacyCodePage, Utf8ToAnsiTextCountsBytesOfTheCodePage) {
  LegacyCodePage_SetChinese(1);
  EXPECT_EQ(Utf8_ToAnsiText("组A").size(), 3u);
  EXPECT_EQ(Utf8_ToAnsiText("中文组号"), "\xD6\xD0\xCE\xC4\xD7\xE9\xBA\xC5");
  LegacyCodePage_SetChinese(0);
  EXPECT_EQ(Utf8_ToAnsiText("é"), "\xE9");
  EXPECT_EQ(Utf8_ToAnsiText("组A"), "?A");  // not in the code page: one byte each
  EXPECT_EQ(Utf8_ToAnsiText(""), "");
}

// A staged file sent to the disk a part at a time (WriteBack, no commit of the file system per
// part): the old file stands untouched until Commit, which gives the whole text its name; one
// dropped before Commit leaves the old file and no temporary file.
TEST(FileStaged, PartsWrittenBackReplaceTheFileOnlyAtCommit) {
  const std::string folder = TestFolder("file_staged_write_back");
  const std::string path = folder + "log.txt";
  ASSERT_EQ(File_ReplaceWhole(path, "old\n", 4), FileWriteResult::Ok);
  const std::string part(1 << 20, 'x');
  {
    File_Staged dropped(path);
    ASSERT_TRUE(dropped.Write(part.data(), part.size()));
    ASSERT_TRUE(dropped.WriteBack());
    EXPECT_EQ(File_ReadText(path), "old\n");
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(File_ReadText(path), "old\n");
  File_Staged staged(path);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(staged.Write(part.data(), part.size()));
    ASSERT_TRUE(staged.WriteBack());
    EXPECT_EQ(File_ReadText(path), "old\n");
  }
  ASSERT_TRUE(staged.Commit("end\n", 4));
  EXPECT_EQ(staged.Error(), 0);
  EXPECT_EQ(File_ReadText(path), part + part + part + "end\n");
}

// An append that a full disk lets through only in part is taken back: the file stays as it was,
// with no line cut short, and the failure names the disk's reason. A file made by an append
// whose folder cannot be synced is told as failed too.
TEST(TextFile, AnAppendThatFailsLeavesTheFileAsItWas) {
  const std::string dir = TestFolder("append_fails");
  const std::string path = dir + "log";
  const std::string before(100, 'a');
  ASSERT_EQ(File_ReplaceWhole(path, before.data(), before.size()), FileWriteResult::Ok);
  const std::string small = dir + "small";
  ASSERT_EQ(File_ReplaceWhole(small, "s\n", 2), FileWriteResult::Ok);
  const std::string line = std::string(200, 'b') + "\n";
  {
    // Appended together: the one the disk refuses is cut back, the other stands.
    const FileSizeLimit full(150);
    FileAppend appends[] = {{path, before.size(), line}, {small, 2, "t\n"}};
    File_AppendEach(appends);
    EXPECT_EQ(appends[0].result, FileAppendResult::Failed);
    EXPECT_EQ(appends[0].error, EFBIG);
    EXPECT_EQ(appends[1].result, FileAppendResult::Ok);
  }
  EXPECT_EQ(File_ReadText(path), before);
  EXPECT_EQ(File_ReadText(small), "s\nt\n");
  {
    // A file not of the length its writer thinks is left as it is; the other is appended to.
    FileAppend appends[] = {{path, before.size(), line}, {small, 2, "u\n"}};
    File_AppendEach(appends);
    EXPECT_EQ(appends[0].result, FileAppendResult::Ok);
    EXPECT_EQ(appends[1].result, FileAppendResult::Mismatch);
  }
  EXPECT_EQ(File_ReadText(path), before + line);
  EXPECT_EQ(File_ReadText(small), "s\nt\n");

  File_SetFolderSyncFailure(EIO);
  FileAppend made[] = {{dir + "new", 0, line}};
  File_AppendEach(made);
  File_SetFolderSyncFailure(0);
  EXPECT_EQ(made[0].result, FileAppendResult::Failed);
  EXPECT_EQ(made[0].error, EIO);
}

namespace {

// One step of every whole write failing, for the files whose path begins with `path`, while it
// lives.
class StepFails {
 public:
  StepFails(const std::string& path, FileStep step, int error) {
    File_SetStepFailure([path, step, error](const std::string& file, FileStep at) {
      return file.starts_with(path) && at == step ? error : 0;
    });
  }
  ~StepFails() { File_SetStepFailure(nullptr); }
  StepFails(const StepFails&) = delete;
  StepFails& operator=(const StepFails&) = delete;
};

}  // namespace

// A file written whole is stored only once every step succeeded: its data, its sync, its name
// and the folder's sync. Each step failing in turn is told, with the system's reason, by every
// writer made of the one (the replacing and the creating writer, the bytes' and the text's, a
// staged file): the old file stands where the name was not yet given; a file that took its name
// but whose folder was not synced is not stored either, yet stays locked for its writer.
TEST(TextFile, AWholeWriteIsStoredOnlyOnceEveryStepSucceeded) {
  const std::string folder = TestFolder("whole_write_steps");
  struct Case {
    FileStep step;
    FileWriteResult result;
    bool named;  // the new text has the name
  };
  for (const Case& c : {Case{FileStep::Data, FileWriteResult::WriteFailed, false},
                        Case{FileStep::FileSync, FileWriteResult::WriteFailed, false},
                        Case{FileStep::Name, FileWriteResult::WriteFailed, false},
                        Case{FileStep::FolderSync, FileWriteResult::NameNotSynced, true}}) {
    SCOPED_TRACE(static_cast<int>(c.step));
    const std::string path = folder + "file" + std::to_string(static_cast<int>(c.step));
    ASSERT_EQ(File_ReplaceWhole(path, "old", 3), FileWriteResult::Ok);
    const StepFails fails(path, c.step, EIO);
    int error = 0;
    int kept_fd = -1;
    EXPECT_EQ(File_ReplaceWhole(path, "new", 3, &error, &kept_fd), c.result);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(kept_fd >= 0, c.named);
    if (kept_fd >= 0) {
      EXPECT_NE(::flock(::open(path.c_str(), O_RDONLY | O_CLOEXEC), LOCK_EX | LOCK_NB), 0);  // still its writer's
      ::close(kept_fd);
    }
    EXPECT_EQ(File_ReadText(path), c.named ? "new" : "old");
    std::string reason;
    ByteBuffer bytes;
    ByteBuffer_AssignText(bytes, "bytes");
    EXPECT_EQ(File_WriteBytes(path, bytes, &reason), kFileOperationException);
    EXPECT_EQ(reason, File_ErrorText(EIO));
    EXPECT_EQ(File_WriteText(path, "text", Lang_English), Text_SelectLanguage(kFileReadOnlyText, Lang_English));
    EXPECT_FALSE(File_WriteUtf16Text(path, "utf16"));
    std::filesystem::remove(path + "_new");
    EXPECT_NE(File_CreateWhole(path + "_new", "n", 1), FileWriteResult::Ok);
    {
      File_Staged staged(path);
      EXPECT_EQ(staged.Write("staged", 6), c.step != FileStep::Data);
      EXPECT_FALSE(staged.Commit(nullptr, 0));
      EXPECT_EQ(staged.Stored(), c.result);
      EXPECT_EQ(staged.Error(), EIO);
    }
    {
      // A commit whose folder is synced later is stored only once it is.
      File_Staged staged(path);
      EXPECT_EQ(staged.Commit("later", 5, File_Staged::FolderSync::Later), c.named);
      EXPECT_EQ(staged.Stored(), c.result);
    }
    // Nothing is left beside it but what this case made.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}
