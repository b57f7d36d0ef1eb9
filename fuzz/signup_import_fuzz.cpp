// Entry-list import: any text, replacing or appending, into a pair, team or individual field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "entry_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int types[] = {11, 51, 61, 21};
  // The low two bits pick the type and the next bit picks appending: 6 gives types[2], which is
  // 61, with append true.
  const int type = types[data[0] & 3];
  const bool append = (data[0] & 4) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  EntryMatch m(type);
  // Two known entries go in first, so that replacing and appending both meet a list that is
  // already filled.
  m.list().ImportText(m.held, "1,Blue;Ann\r\n2,Red;Bob", false, "");
  (void)m.list().ImportText(m.held, text, append, "3");
  // Collected only after the second import, which may change the entries.
  std::vector<SignupOne_kk*> entries;
  m.list().Entries_toVector(entries, true);
  std::string numbers;
  for (int mode = 0; mode < 4; ++mode)
    (void)SignupList_kk::ExportText(mode, {}, entries, false, 100, numbers);
  std::string saved;
  m.root.Set_FilePath(m.held, u"/f.dbx");
  (void)m.root.SaveText(m.held, saved);
  return 0;
}
