#pragma once
// Files written whole in steps, and read in part, beside core/text_file.h (which writes them).
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "core/text_file.h"

// The one writer of every file written whole (File_ReplaceWhole and File_CreateWhole are made
// of it), in steps: the bulk written and synced under the temporary name first, then a last part
// added and the name given in one short step, so a writer that others append to holds its own
// lock only for that step. Until Commit the old file stands untouched; a staged file dropped
// without Commit is removed. Whether the file is stored is said by Stored() alone.
class File_Staged {
 public:
  // `replace` false: the file never takes the name over a file of that name (Exists).
  explicit File_Staged(std::string path, bool replace = true, FileSyncOf of = FileSyncOf::Staged);
  ~File_Staged();
  File_Staged(const File_Staged&) = delete;
  File_Staged& operator=(const File_Staged&) = delete;
  // Adds to the temporary file (made at the first call); false once anything failed.
  bool Write(const char* data, std::size_t size);
  // What is written so far, on disk.
  bool Sync();
  // What is written so far sent to the disk and waited for, without the file system's commit
  // a Sync forces: a long file written a part at a time keeps little unwritten, and the syncs
  // of other files meanwhile (a match file's save before a pad's reply) do not wait behind its
  // bulk. No promise of durability: Commit syncs. A Sync where the system has no such step.
  bool WriteBack();
  // Adds the last part and gives the file its name over the old one, synced first unless
  // nothing was added or changed since the last Sync: a writer holding a lock for this step
  // syncs before it and holds the lock for the rename alone. The folder is synced at once, or
  // with `Later` by Stored() once that lock is let go (at the latest as the file goes).
  // `before_rename` runs once the file is on disk, just before it takes the name. True when the
  // file took its name (and, with `Now`, is stored).
  enum class FolderSync { Now, Later };
  bool Commit(const char* data, std::size_t size, FolderSync folder = FolderSync::Now,
              const std::function<void()>& before_rename = {});
  // Whether the file is stored: Ok only once every step succeeded (data, file sync, its name,
  // the folder's sync), the folder synced here first when a Commit left it for later; else the
  // step that failed, Error() its reason. What says "stored" for every file written whole.
  [[nodiscard]] FileWriteResult Stored();
  // After a Commit: the descriptor of the file under its name, still locked, for the caller to
  // keep and close (a writer that holds its file locked from one save to the next); -1 else.
  int TakeDescriptor();
  // The temporary file's name, for a writer that fills it itself (a printer painting a PDF),
  // made at the first call; empty when it cannot be made.
  std::string TempPath();
  // The system's error number of the first failure, 0 while none.
  int Error() const { return error_; }

 private:
  bool Open();
  int SyncFolder();
  std::string path_;
  std::string temp_;
  bool replace_ = true;
  FileSyncOf of_ = FileSyncOf::Staged;
  int fd_ = -1;
  bool made_ = false;            // the temporary file was made (and is ours to remove)
  int error_ = 0;
  int folder_sync_error_ = 0;
  bool committed_ = false;
  bool synced_ = false;          // nothing added since the last sync
  bool folder_synced_ = false;
};
// The first `size` bytes of the file (all of it when shorter), read in chunks; false (buffer
// empty) when it cannot be read or `stop` was raised meanwhile.
[[nodiscard]] bool File_ReadPrefix(const std::string& path, std::size_t size, std::string& bytes,
                                   const std::atomic<bool>* stop = nullptr);
