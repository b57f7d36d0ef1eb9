// The device settings loader: any file content (plain or enciphered) loads or is refused
// whole, never a crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/cipher.h"
#include "devices/net_setting.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The name must end in six X: mkdtemp overwrites them in place, so pattern holds the real folder
  // name afterwards.
  std::string pattern = std::filesystem::temp_directory_path().string() + "/bridge_fuzz_XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  ::setenv("BRIDGE_ROOT", (pattern + "/").c_str(), 1);
  return 0;
}

namespace {
void WriteFile(const std::string& path, const std::string& bytes) {
  // Truncating keeps the tail of a longer earlier input out of this one, and the stream closes on
  // return, so the bytes are written out before Load runs.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Only the lowest bit of the first byte counts: 3 enciphers the rest, 2 writes it plain.
  const bool encipher = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string bytes = text;
  if (encipher) {
    ByteBuffer buffer;
    Text_EncryptToBuffer(text, buffer);
    bytes = buffer.bytes();
  }
  WriteFile(NetSetting_FilePath(), bytes);
  Net_setting_vx setting;
  // A marker set before Load: if a refused file had already changed the access code, the check
  // below would see it.
  setting.Set_AccessCode("keep");
  if (!setting.Load()) Fuzz_Check(setting.Get_AccessCode() == "keep", "refused settings changed values", text);
  (void)setting.AccessCode_Matches("abc");
  (void)setting.SelfPrint_CodeMatches("abc");
  (void)setting.TD_FindAccountInSettings("abc");
  Json::Value record;
  setting.NetSetting_IO(record, true);
  return 0;
}
