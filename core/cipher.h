#pragma once
// The enciphered text file (match file, device-server settings, logon settings) and the
// cipher hex text of the pads' access code: 16-round TEA on 8-byte blocks.
//
// File image of a text of n >= 1 bytes: "1111111111111111", the length character
// '0' + n % 8, then the enciphered 8-byte blocks, the last one padded with '1'.
#include <cstdint>
#include <string>

#include "core/text_file.h"

inline constexpr const char* kCipherMarker = "1111111111111111";
inline constexpr int kCipherMarkerLength = 16;

// The key is a setting: 16 two-character pieces separated by blanks. Its default is
// kCipherDefaultKeyText; the environment variable BRIDGE_CIPHER_KEY overrides it at start.
inline constexpr const char* kCipherDefaultKeyText = "5A 3C 91 E7 0B 64 D2 18 AF 73 C5 2E 86 49 F0 1D";
inline constexpr const char* kCipherKeyVariable = "BRIDGE_CIPHER_KEY";
// The key text in use.
std::string Cipher_KeyText();
// Sets the key text for the whole process; refused (false, key unchanged) unless it has
// exactly 16 pieces. Every file of one installation must use the same key.
[[nodiscard]] bool Cipher_SetKeyText(const std::string& key_text);

// Fills one key byte per blank-separated piece (at most 16); returns the number of pieces.
int Cipher_ParseKeyText(const std::string& key_text, uint8_t key[16]);

// Length character and blocks (the file image without the marker); false for an empty
// text, the buffer then left as it was.
[[nodiscard]] bool Cipher_EncryptFileText(std::string text, ByteBuffer& buffer);
// The text of a length character and blocks. Bytes after the last whole block are ignored;
// a length character outside "0" to "7" gives the empty text.
std::string Cipher_DecryptFileText(const ByteBuffer& buffer);
// The length character followed by the blocks as upper-case hexadecimal digits.
std::string Cipher_EncryptHex(std::string text);
// The empty text for an empty text, otherwise Cipher_EncryptHex.
std::string Text_EncryptToHex(const std::string& text);

// The complete file image; an empty text leaves the buffer empty.
void Text_EncryptToBuffer(std::string text, ByteBuffer& buffer);
// True when the buffer is longer than the marker and begins with it.
bool ByteBuffer_HasCipherMarker(const ByteBuffer& buffer);

// The file image with a check of its content after the blocks: "CRC" and the CRC-32 of the
// text, four bytes little-endian. Seven bytes, fewer than a block, so a reader that does not
// know the check reads the same text from it. An empty text leaves the buffer empty.
inline constexpr const char kStoredTextCheckMarker[] = "CRC";
inline constexpr int kStoredTextCheckLength = 7;
void Text_EncryptToCheckedBuffer(std::string text, ByteBuffer& buffer);
// CRC-32 (the polynomial of zip and PNG) of the bytes.
uint32_t Text_Crc32(const std::string& bytes);
// The same of `size` bytes at `data`.
uint32_t Text_Crc32(const char* data, size_t size);

// Status texts of File_WriteStoredText.
inline constexpr const char* kStoredDataLengthZero = "没有数据, 未保存.||There is nothing to save.||<其它>";

// Stores the text enciphered over the file, followed by its check with `with_check` (the
// match file and its copies). "(encrypt=<ms>, save=<ms>)" on success;
// "data length = 0" (nothing written), "Cannot create file" or "File operation exception".
// On any failure the old file stays whole.
[[nodiscard]] std::string File_WriteStoredText(const std::string& path, const std::string& text,
                                               bool with_check = false);
// True when a status of File_WriteStoredText says the file was written.
bool StoredText_Saved(const std::string& status);
// The stored text of an enciphered file, or the content of a plain file up to its first zero
// byte; empty when the file is missing, unreadable or empty.
std::string File_ReadStoredText(const std::string& path);
// File_ReadStoredText that also tests the file: Damaged when an enciphered file's check does
// not match its text, or its blocks are cut or have bytes added after them (a file written
// without the check ends at its last block and passes), or its length character is wrong.
// `text` holds what could be read even then. Missing when the file cannot be read. Unchecked:
// an enciphered file that ends at its last block, as older programs wrote it, or one whose
// check was cut off whole; the caller tells which, if it can.
enum class StoredTextRead { Ok, Missing, Damaged, Unchecked };
[[nodiscard]] StoredTextRead File_ReadStoredTextChecked(const std::string& path, std::string& text);
