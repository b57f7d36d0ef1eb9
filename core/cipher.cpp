/*
 * Enciphers text in 8-byte blocks with 16 rounds of the TEA cipher and packs the result as a file
 * image or as hex digits. An image is one length character followed by the blocks; stored files
 * put a marker in front and can carry a CRC-32 check behind. Reading tests the marker, deciphers
 * within the loaded buffer, and treats a file without the marker as plain text. Both directions
 * use one process-wide key text guarded by a mutex, so a text comes back only under the key that
 * was set when it was enciphered.
 */
#include "core/cipher.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/text_bilingual.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kDecipherStart = 0xE3779B90u;  // 16 * kDelta mod 2^32
// kDecipherStart is derived from this count, so the two must change together; either change makes
// existing images unreadable.
constexpr int kRounds = 16;
constexpr int kBlock = 8;

struct KeyState {
  std::mutex mutex;
  bool loaded = false;
  std::string text;
};

// A local static is built on first use, so the key is ready even for calls made during static
// initialization.
KeyState& Key() {
  static KeyState state;
  return state;
}

int CountPieces(const std::string& key_text) {
  uint8_t unused[16];
  return Cipher_ParseKeyText(key_text, unused);
}

struct KeyWords {
  uint32_t k[4];
};

// Fixes the byte order in code, so images do not depend on the machine's own order.
uint32_t ReadLittle(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void WriteLittle(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Parses the key text anew for each text, so a new key takes effect with the next text, while all
// blocks of one text share the same key.
KeyWords CurrentKey() {
  uint8_t bytes[16] = {};
  Cipher_ParseKeyText(Cipher_KeyText(), bytes);
  KeyWords key;
  for (int i = 0; i < 4; ++i) key.k[i] = ReadLittle(bytes + 4 * i);
  return key;
}

void EncipherBlock(uint8_t* block, const KeyWords& key) {
  uint32_t y = ReadLittle(block), z = ReadLittle(block + 4), sum = 0;
  const uint32_t* k = key.k;
  for (int i = 0; i < kRounds; ++i) {
    sum += kDelta;
    y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    // This step uses the y just updated, which is why deciphering has to undo z before y.
    z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
  }
  WriteLittle(block, y);
  WriteLittle(block + 4, z);
}

void DecipherBlock(uint8_t* block, const KeyWords& key) {
  uint32_t y = ReadLittle(block), z = ReadLittle(block + 4), sum = kDecipherStart;
  const uint32_t* k = key.k;
  for (int i = 0; i < kRounds; ++i) {
    z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    // The sum is lowered last, because both steps of a round were enciphered with the same sum.
    sum -= kDelta;
  }
  WriteLittle(block, y);
  WriteLittle(block + 4, z);
}

// The enciphered blocks of a non-empty text, padded with '1'.
std::string EncipherBlocks(const std::string& text) {
  const KeyWords key = CurrentKey();
  std::string out;
  // Rounds up to whole blocks: 13 bytes reserve (13 + 7) / 8 * 8 = 16.
  out.reserve((text.size() + kBlock - 1) / kBlock * kBlock);
  for (size_t i = 0; i < text.size(); i += kBlock) {
    uint8_t block[kBlock];
    std::memset(block, '1', kBlock);
    std::memcpy(block, text.data() + i, std::min<size_t>(kBlock, text.size() - i));
    EncipherBlock(block, key);
    out.append(reinterpret_cast<const char*>(block), kBlock);
  }
  return out;
}

// Holds the text size modulo 8: 13 bytes give '5'. A multiple of 8 gives '0', which the reader
// takes as a full last block.
char LengthCharacter(size_t n) { return static_cast<char>('0' + n % kBlock); }

// Letters beyond F are accepted with values up to 35, and other characters count as 0;
// Cipher_ParseKeyText masks the combined value to one byte.
int KeyCharValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 55;
  return 0;
}

// Deciphers the image that starts at `from` (length character, then blocks) into the start of
// `bytes` itself: each block's text is no longer than the block and lands before it, so the
// file image and its text never need two buffers.
void DecipherInPlace(std::string& bytes, size_t from) {
  if (bytes.size() <= from) {
    bytes.clear();
    return;
  }
  const int d = bytes[from] - '0';
  if (d < 0 || d >= kBlock) {
    bytes.clear();
    return;
  }
  const KeyWords key = CurrentKey();
  // The division drops a rest shorter than a block, which is how the check behind a stored image
  // is passed over.
  const size_t blocks = (bytes.size() - from - 1) / kBlock;
  size_t length = 0;
  for (size_t j = 0; j < blocks; ++j) {
    uint8_t block[kBlock];
    std::memcpy(block, bytes.data() + from + 1 + j * kBlock, kBlock);
    DecipherBlock(block, key);
    // Only the last block is cut to the length digit: 16 enciphered bytes with digit 5 give 8 + 5
    // = 13.
    size_t take = (j + 1 == blocks && d != 0) ? static_cast<size_t>(d) : kBlock;
    // A zero byte ends the text of its own block; the next block is still appended right after
    // what was kept.
    const void* zero = std::memchr(block, 0, take);
    if (zero) take = static_cast<size_t>(static_cast<const uint8_t*>(zero) - block);
    // At most 8 * j bytes were written before block j, so this copy cannot reach a block that is
    // still to be read.
    std::memcpy(bytes.data() + length, block, take);
    length += take;
  }
  bytes.resize(length);
}

}  // namespace

std::string Cipher_KeyText() {
  KeyState& state = Key();
  std::lock_guard<std::mutex> lock(state.mutex);
  // The environment variable is looked at once, on first use, and counts only with exactly 16
  // pieces. Cipher_SetKeyText also sets `loaded`, so a key set earlier is not replaced here.
  if (!state.loaded) {
    state.loaded = true;
    state.text = kCipherDefaultKeyText;
    const char* set = std::getenv(kCipherKeyVariable);
    if (set && CountPieces(set) == 16) state.text = set;
  }
  return state.text;
}

bool Cipher_SetKeyText(const std::string& key_text) {
  // A refused text leaves the current key as it was.
  if (CountPieces(key_text) != 16) return false;
  KeyState& state = Key();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.loaded = true;
  state.text = key_text;
  return true;
}

// Returns the number of pieces, including those past 16, which are counted but not stored. Each
// blank ends a piece, so two blanks in a row add an empty piece worth 0, while one trailing blank
// adds none. Key bytes without a piece are left untouched, so the caller must preset them.
int Cipher_ParseKeyText(const std::string& key_text, uint8_t key[16]) {
  int count = 0;
  size_t start = 0;
  for (;;) {
    const auto blank = key_text.find(' ', start);
    const bool last = blank == std::string::npos;
    const std::string piece = key_text.substr(start, last ? std::string::npos : blank - start);
    if (last && piece.empty()) break;
    if (count < 16) {
      const int high = piece.size() > 0 ? KeyCharValue(piece[0]) : 0;
      const int low = piece.size() > 1 ? KeyCharValue(piece[1]) : 0;
      key[count] = static_cast<uint8_t>((high * 16 + low) & 0xFF);
    }
    ++count;
    if (last) break;
    start = blank + 1;
  }
  return count;
}

bool Cipher_EncryptFileText(std::string text, ByteBuffer& buffer) {
  // An empty text has no image; the buffer keeps its content and the caller learns it from the
  // result.
  if (text.empty()) return false;
  std::string image(1, LengthCharacter(text.size()));
  image += EncipherBlocks(text);
  ByteBuffer_AssignText(buffer, std::move(image));
  return true;
}

std::string Cipher_DecryptFileText(const ByteBuffer& buffer) {
  std::string text = buffer.bytes();
  DecipherInPlace(text, 0);
  return text;
}


std::string Cipher_EncryptHex(std::string text) {
  if (text.empty()) return {};
  static constexpr const char* kDigits = "0123456789ABCDEF";
  const std::string blocks = EncipherBlocks(text);
  std::string hex(1, LengthCharacter(text.size()));
  hex.reserve(1 + blocks.size() * 2);
  // The unsigned type keeps b >> 4 within 0..15 for bytes above 127. A 13-byte text gives 1 + 32
  // characters.
  for (unsigned char b : blocks) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

std::string Text_EncryptToHex(const std::string& text) { return text.empty() ? std::string() : Cipher_EncryptHex(text); }

void Text_EncryptToBuffer(std::string text, ByteBuffer& buffer) {
  // Cleared first, so an empty text leaves an empty buffer without a marker, which
  // Text_EncryptToCheckedBuffer tests for.
  ByteBuffer_Clear(buffer);
  ByteBuffer body;
  if (!Cipher_EncryptFileText(std::move(text), body)) return;
  std::string image(kCipherMarker);
  image += body.bytes();
  ByteBuffer_AssignText(buffer, std::move(image));
}

bool ByteBuffer_HasCipherMarker(const ByteBuffer& buffer) {
  // Strictly greater, so a length character is sure to follow the marker;
  // File_ReadStoredTextChecked relies on this when it indexes that character.
  return buffer.size() > kCipherMarkerLength &&
         buffer.bytes().compare(0, kCipherMarkerLength, kCipherMarker) == 0;
}

uint32_t Text_Crc32(const std::string& bytes) { return Text_Crc32(bytes.data(), bytes.size()); }

uint32_t Text_Crc32(const char* data, size_t size) {
  // Built once, on the first call. Each entry is the effect of eight single-bit steps, so the loop
  // below can take a whole byte at a time.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void Text_EncryptToCheckedBuffer(std::string text, ByteBuffer& buffer) {
  // Taken before the text is moved away. It covers the plain text, so deciphering with a wrong key
  // also shows up as a mismatch.
  const uint32_t crc = Text_Crc32(text);
  Text_EncryptToBuffer(std::move(text), buffer);
  if (buffer.empty()) return;
  uint8_t check[4];
  WriteLittle(check, crc);
  buffer.bytes() += kStoredTextCheckMarker;
  buffer.bytes().append(reinterpret_cast<const char*>(check), 4);
}

std::string File_WriteStoredText(const std::string& path, const std::string& text, bool with_check) {
  // An empty text writes nothing, so a file already at the path stays. On success the status
  // starts with '(', the sign StoredText_Saved looks for; a failed write returns the text from
  // File_WriteBytes.
  if (text.empty()) return kStoredDataLengthZero;
  const int64_t start = Clock_Milliseconds();
  ByteBuffer image;
  if (with_check)
    Text_EncryptToCheckedBuffer(text, image);
  else
    Text_EncryptToBuffer(text, image);
  const int64_t enciphered = Clock_Milliseconds();
  const std::string status = File_WriteBytes(path, image);
  const int64_t saved = Clock_Milliseconds();
  if (!status.empty()) return status;
  return "(encrypt=" + std::to_string(enciphered - start) + ", save=" + std::to_string(saved - enciphered) + ")";
}

bool StoredText_Saved(const std::string& status) { return !status.empty() && status[0] == '('; }

std::string File_ReadStoredText(const std::string& path) {
  ByteBuffer image;
  if (!File_ReadBytes(path, image) || image.empty()) return {};
  std::string& bytes = image.bytes();
  if (bytes.size() < static_cast<size_t>(kCipherMarkerLength) ||
      bytes.compare(0, kCipherMarkerLength, kCipherMarker) != 0) {
    const auto zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.erase(zero);
    // `bytes` is a reference into the buffer, so without the move the return would copy the whole
    // text.
    return std::move(bytes);
  }
  DecipherInPlace(bytes, kCipherMarkerLength);
  return std::move(bytes);
}

StoredTextRead File_ReadStoredTextChecked(const std::string& path, std::string& text) {
  text.clear();
  ByteBuffer image;
  if (!File_ReadBytes(path, image)) return StoredTextRead::Missing;
  if (!ByteBuffer_HasCipherMarker(image)) {
    // A plain file (or an empty one) carries no check; its JSON is tested by its reader.
    text = std::move(image.bytes());
    const auto zero = text.find('\0');
    if (zero != std::string::npos) text.erase(zero);
    return StoredTextRead::Ok;
  }
  std::string& bytes = image.bytes();
  // Bytes left after the marker, the length character and the whole blocks: 0 for an image without
  // a check, the check's length for one with it.
  const size_t tail = (bytes.size() - kCipherMarkerLength - 1) % kBlock;
  bool checked = false;
  uint32_t expected = 0;
  if (tail == static_cast<size_t>(kStoredTextCheckLength)) {
    const size_t at = bytes.size() - kStoredTextCheckLength;
    checked = bytes.compare(at, 3, kStoredTextCheckMarker) == 0;
    expected = ReadLittle(reinterpret_cast<const uint8_t*>(bytes.data() + at + 3));
  }
  // The digit and the check are read before DecipherInPlace, which overwrites and shortens the
  // same buffer.
  const int d = bytes[kCipherMarkerLength] - '0';
  const bool length_ok = d >= 0 && d < kBlock;
  DecipherInPlace(bytes, kCipherMarkerLength);
  text = std::move(bytes);
  // Our writers end a file at its last block or at its check: anything else was cut or added.
  if (!length_ok || (tail != 0 && !checked)) return StoredTextRead::Damaged;
  // `text` keeps what was deciphered even when the result is Damaged, so callers must look at the
  // result before using it.
  if (checked && Text_Crc32(text) != expected) return StoredTextRead::Damaged;
  return checked ? StoredTextRead::Ok : StoredTextRead::Unchecked;
}
