#pragma once
// Whole files read and written as bytes, UTF-8 text, UTF-16LE text with a byte-order mark or
// legacy code-page text. Readers never fail loudly (but the text reader that tells the
// encoding refuses what it cannot tell); writers return a message that is empty on
// success. Every write goes to a temporary file in the same folder, is flushed to disk and
// then renamed over the old file, so a write cut short leaves the old file whole.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"

// An owned block of bytes (a file image). Moved, never copied implicitly.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&&) = default;
  ByteBuffer& operator=(ByteBuffer&&) = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  const char* data() const { return bytes_.data(); }
  int32_t size() const { return static_cast<int32_t>(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }
  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

void ByteBuffer_Clear(ByteBuffer& buffer);
// The buffer becomes a copy of the byte string.
void ByteBuffer_AssignText(ByteBuffer& buffer, std::string text);

// Milliseconds on a local-time scale from 2000-01-01 01:01:01; only differences are used.
int64_t Clock_Milliseconds();

// Messages of the writers.
inline constexpr const char* kFileReadOnlyText = "文件是只读的,不能记录数据.||File is read only||<其它>";
// The writers' own failures are bilingual; the place that shows one picks its language.
inline constexpr const char* kDataLenZero = "没有数据, 未写入.||There is no text to write.||<其它>";
inline constexpr const char* kDataError = "数据为空, 未写入.||The data to write is empty.||<其它>";
inline constexpr const char* kCannotCreateFile = "无法创建文件.||The file cannot be created.||<其它>";
inline constexpr const char* kFileOperationException = "写文件失败.||Writing the file failed.||<其它>";

// Replaces the file's content whole: temporary file in the same folder, write, fsync, rename,
// fsync of the folder (File_Staged, core/file_staged.h, the one writer of files written whole).
// A file that was read-only is replaced by a writable one with its other permissions kept.
// The temporary file is "<path>.tmp<pid>_<n>"; its writer holds an exclusive lock on it
// until it has been renamed.
// `error_number`, when given, gets the system's error number of a failure (0 on success).
// `kept_fd`, when given, gets the descriptor of the new file once it has its name, still locked,
// for the caller to keep (a writer that holds its file locked from one save to the next); -1 else.
// `before_rename`, when given, runs once the new file is on disk, just before it takes the name
// (a match file waits there for the log lines of what it holds).
// Ok only once every step succeeded: the data, the file's sync, its name and the folder's sync.
// NameNotSynced: the file has its name, but the folder's sync failed, so a power cut may undo it:
// not stored either.
enum class FileWriteResult { Ok, CannotCreate, WriteFailed, Exists, NameNotSynced };
[[nodiscard]] FileWriteResult File_ReplaceWhole(const std::string& path, const char* data, size_t size,
                                                int* error_number = nullptr, int* kept_fd = nullptr,
                                                const std::function<void()>& before_rename = {});
// Writes a new file whole the same way (temporary file, write, fsync, then its name), never over
// a file of that name: Exists, and nothing written, when one is there before or appears before
// the rename. The name never shows a half-written file, whatever stops the writer.
[[nodiscard]] FileWriteResult File_CreateWhole(const std::string& path, const char* data, size_t size,
                                               int* error_number = nullptr);
// Why a write failed, bilingual: the common reasons in both languages (no space, no
// permission, read-only, missing folder, file too large, input/output error), any other as
// the system's own text ("Not a directory") after "The system says: "; empty for 0.
inline constexpr const char* kText_ErrNoSpace = "磁盘已满, 没有空间了||The disk is full: no space is left||<其它>";
inline constexpr const char* kText_ErrNoPermission =
    "没有写入的权限||There is no permission to write there||<其它>";
inline constexpr const char* kText_ErrReadOnly = "磁盘或文件夹是只读的||The disk or folder is read-only||<其它>";
inline constexpr const char* kText_ErrNoFolder = "文件夹不存在||The folder does not exist||<其它>";
inline constexpr const char* kText_ErrTooLarge = "文件太大了||The file is too large||<其它>";
inline constexpr const char* kText_ErrIo =
    "输入/输出错误: 磁盘或网络驱动器出了故障||Input/output error: the disk or network drive failed||<其它>";
inline constexpr const char* kText_ErrSystemSays = "系统报告: ||The system says: ||<其它>";
BilingualText File_ErrorText(int error_number);
// Tests: every folder sync after a rename or a file's creation fails with `error` (0: as the
// system says).
void File_SetFolderSyncFailure(int error);
// A name given or taken in `folder` synced to disk: 0, or the system's error.
int File_SyncFolder(const std::string& folder);
// Tests: every temporary file a whole or staged write would make fails to be made with `error`
// (0: as the system says), as on a full disk where a file's blocks already allocated still take
// a write.
void File_SetCreateFailure(int error);

// Adds the bytes at the end of a file that holds exactly `expected_size` bytes (made when
// missing and `expected_size` is 0), then syncs it. Mismatch, and nothing written, when the
// file holds another length: what it holds is not what the writer thinks, so it must be
// replaced. Failed, the file cut back to its length (a full disk leaves no line cut short), when
// a write or the sync fails, or the folder's sync after the file was made; `error` the system's
// reason.
enum class FileAppendResult { Ok, Mismatch, Failed };
struct FileAppend {
  std::string path;
  size_t expected_size = 0;
  std::string_view bytes;
  FileAppendResult result = FileAppendResult::Ok;
  int error = 0;
};
// Each file's append, all written before any is synced, so the file system commits them in one
// go: a loaded disk makes a pad's reply wait for one commit, not one a file.
void File_AppendEach(std::span<FileAppend> appends);
// Tests: called before each sync these writers make, of a file or of its folder, with the
// file's path and its writer (a test holds a write at each of them).
enum class FileSyncOf { Staged, Appended, Whole };
void File_SetSyncHook(std::function<void(const std::string& path, FileSyncOf of)> hook);
// Tests: asked before each step of a file written whole (File_Staged, so every whole write)
// with the file's path; an answer other than 0 fails the step with that error, as the system
// would.
enum class FileStep { Data, FileSync, Name, FolderSync };
void File_SetStepFailure(std::function<int(const std::string& path, FileStep step)> fail);

// Removes the temporary files of `path` that a write cut short left behind (the writer was
// killed or the machine stopped). A write in progress is never touched: its file is locked.
// An unlocked file is removed when its writer's process is gone, or, should the process id
// have been reused, once it has been left alone for a minute (an hour where the file system
// has no locks). Returns how many were removed.
int File_RemoveStaleTemps(const std::string& path);

// Every byte of the file, zero bytes included; false (buffer empty) when it cannot be read.
[[nodiscard]] bool File_ReadBytes(const std::string& path, ByteBuffer& buffer);
// The whole file up to its first zero byte; empty when missing, unreadable or empty.
std::string File_ReadText(const std::string& path);
// Empty on success; "Data len = 0" for empty text (nothing written); otherwise the read-only
// message in `language` (any failure: the old file is then unchanged).
[[nodiscard]] std::string File_WriteText(const std::string& path, const std::string& text, int language);
// Empty on success; "data error" for an empty buffer; "Cannot create file" when the file
// cannot be created; "File operation exception" when writing fails after that. `reason`,
// when given, gets the system's text of the failure ("" on success). `kept_fd` and
// `before_rename` as File_ReplaceWhole's.
[[nodiscard]] std::string File_WriteBytes(const std::string& path, const ByteBuffer& buffer,
                                          std::string* reason = nullptr, int* kept_fd = nullptr,
                                          const std::function<void()>& before_rename = {});

// Legacy code page of text files without a byte-order mark: GBK when the locale's language is
// Chinese, Windows-1252 otherwise. `chinese` -1 returns to the locale; 0 or 1 forces it.
void LegacyCodePage_SetChinese(int chinese);
bool LegacyCodePage_IsChinese();
// UTF-8 as legacy code-page bytes (for sorting names as the program's language does); a
// character the code page cannot hold becomes "?".
std::string Utf8_ToAnsiText(const std::string& text);
// The length of the text in GBK bytes, whatever the code page: the name-length limits are
// counted so (a Chinese character 2, an ASCII one 1; one GBK cannot hold, such as "Ñ", "ß"
// or an emoji, counts the bytes GB18030 gives it, 4).
int Text_GbkByteCount(const std::string& text);

// Refusals of File_ReadTextAutoEncoding; "%1" is the file.
inline constexpr const char* kText_FileCannotBeRead = "文件%1不能读取.||The file %1 cannot be read.||<其它>";
inline constexpr const char* kText_EncodingUnknown =
    "文件%1不是本程序认识的任何一种编码的文字, 未读入, 以免显示错误的文字. 请另存为UTF-8后再试.||"
    "The file %1 reads in none of the encodings the program knows, so nothing was read: it would show the wrong "
    "characters. Save it as UTF-8 and try again.||<其它>";
// "%2" the encoding the director picked.
inline constexpr const char* kText_EncodingDoesNotRead =
    "文件%1不能按%2读取: 它含有%2里没有的字节. 框里的文字没有改变.||"
    "The file %1 does not read as %2: it holds bytes that are no character of %2. The box is unchanged.||<其它>";
inline constexpr const char* kText_TextFileEmpty =
    "文件%1是空的, 未读入.||The file %1 is empty, so nothing was read.||<其它>";
inline constexpr const char* kText_NotATextFile =
    "文件%1含有文本文件不会有的字节(零字节或控制字符), 不是文本文件, 未读入.||"
    "The file %1 holds bytes no text file holds (zero bytes or control characters): it is not a text file, so "
    "nothing was read.||<其它>";
// Why File_ReadTextAutoEncoding read nothing.
enum class TextFileFault { None, CannotRead, Empty, NotText, EncodingUnknown };
// How a text file was read: its text as UTF-8 and the encoding it was read in (a name of
// TextEncoding_Names, core/text_encoding.h). UTF-16 little- or big-endian by its byte-order
// mark, or without a mark by its zero bytes (the high bytes of its ASCII characters); otherwise
// (zero bytes and a DOS end-of-file mark padding the end dropped) UTF-8 (a UTF-8 mark dropped)
// when the bytes are valid UTF-8, unless every word is odd in it and a code page reads it
// clearly better; else a code page, as LegacyText_Choose takes it, `usual` first. A UTF-8 file
// (by its mark, or by as many lines of UTF-8 names as other lines) with lines that are not
// UTF-8 is read so, those lines (`other_lines`, 1 for the first) read in the code page
// `encoding` names. `sure` only for a mark, valid UTF-8 and UTF-16 whose zero bytes tell it;
// `offered` then holds the readings the director may pick instead, each a text of its own, the
// likeliest first. Refused (no text; `refusal`, a bilingual text naming the file by its path,
// and `fault` say why): a file that cannot be read, holds no text (empty, or only a byte-order
// mark), holds a control character other than tab, CR and LF (a picture, a program), or reads
// in no encoding the program knows.
struct TextFileReading {
  std::optional<std::string> text;
  std::string encoding;
  bool sure = true;
  std::vector<LegacyReading> offered;
  std::vector<int> other_lines;
  std::string refusal;
  TextFileFault fault = TextFileFault::None;
};
// The code page of a file without a mark unless another reads it clearly better: GBK in the
// Chinese program, Windows-1252 in the other (LegacyCodePage_IsChinese).
std::string TextEncoding_Usual();
// `usual` empty: TextEncoding_Usual().
TextFileReading TextBytes_Read(const std::string& bytes, const std::string& path, const std::string& usual = "");
// TextBytes_Read of the file at `path`; `bytes` gets what it holds, to be read again in another
// encoding (empty when it cannot be read).
TextFileReading TextFile_Read(const std::string& path, std::string& bytes, const std::string& usual = "");
// The bytes read in the encoding the director picked (a name of TextEncoding_Names; a mark of
// its own dropped; for a UTF-8 file with other lines, a code page reads those lines); refused
// with kText_EncodingDoesNotRead when a byte is no character of it.
TextFileReading TextBytes_ReadIn(const std::string& bytes, const std::string& encoding, const std::string& path);
// The text of TextBytes_Read of the file's bytes; nullopt, `refusal` and `fault` when refused.
std::optional<std::string> File_ReadTextAutoEncoding(const std::string& path, std::string& refusal,
                                                     TextFileFault* fault = nullptr);
// A PBN file's text as UTF-8: as File_ReadTextAutoEncoding reads UTF-16 and UTF-8, and 8-bit
// text as Latin-1 (Windows-1252), the character set of PBN, whatever the program's language:
// its deals are ASCII. Refused, with the reason, as that reader refuses.
std::optional<std::string> File_ReadPbnText(const std::string& path, std::string& refusal,
                                            TextFileFault* fault = nullptr);
// Writes FF FE and the UTF-8 text as UTF-16LE (no terminating zero). False on failure
// (also for text that is not valid UTF-8).
[[nodiscard]] bool File_WriteUtf16Text(const std::string& path, const std::string& text);
// File length / 1024, rounded down; 0 when it cannot be opened.
int File_SizeKB(const std::string& path);

// Name of the picture file in the data folder.
inline constexpr const char* kBigScreenImageFile = "image_bigscreen.jpg";
// Stores the picture's JPEG bytes (encoded at quality 95 by the window layer) as
// "image_bigscreen.jpg" in the data folder and reads the file back: the buffer holds its bytes
// followed by two zero bytes. Size 0 when the file cannot be written or read.
// Two calls must not run at the same time.
void Image_ToJpegBytes(ByteBuffer& buffer, const std::string& jpeg);

