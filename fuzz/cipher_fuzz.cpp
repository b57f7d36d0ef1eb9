// The enciphered-file reader: any bytes decipher without a crash, and any text without a zero
// byte enciphers to an image that deciphers to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/cipher.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ByteBuffer buffer;
  ByteBuffer_AssignText(buffer, bytes);
  (void)ByteBuffer_HasCipherMarker(buffer);
  (void)Cipher_DecryptFileText(buffer);
  uint8_t key[16];
  (void)Cipher_ParseKeyText(bytes, key);

  // A zero byte ends a stored text (the texts are JSON, which never holds one).
  if (bytes.empty() || bytes.find('\0') != std::string::npos) return 0;
  ByteBuffer image;
  Fuzz_Check(Cipher_EncryptFileText(bytes, image), "a text does not encipher", bytes);
  const std::string back = Cipher_DecryptFileText(image);
  Fuzz_Check(back == bytes, "enciphered text reads back changed", bytes, back);
  ByteBuffer whole;
  Text_EncryptToBuffer(bytes, whole);
  Fuzz_Check(ByteBuffer_HasCipherMarker(whole), "file image lacks the marker", bytes);
  return 0;
}
