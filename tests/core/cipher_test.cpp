#include <gtest/gtest.h>

#include <regex>

#include "core/cipher.h"
#include "test_root.h"

namespace {

std::string Image(const std::string& text) {
  ByteBuffer buf;
  Text_EncryptToBuffer(text, buf);
  return buf.bytes();
}

// Restores the default key after a test that changes it.
class CipherKey : public testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(Cipher_SetKeyText(kCipherDefaultKeyText)); }
};

}  // namespace

TEST(Cipher, FileImageLayoutAndRoundTrip) {
  const std::string dir = TestFolder("cipher_layout");
  struct Case { std::string text; char length_char; size_t file_size; };
  const Case cases[] = {
      {"12345678", '0', 25},
      {"123456789", '1', 33},
      {"ab111", '5', 25},  // padding is cut by the length character, not by its content
      {"x", '1', 25},
      {std::string(1000, 'j'), '0', 1017},
  };
  for (const auto& c : cases) {
    const std::string image = Image(c.text);
    ASSERT_EQ(image.size(), c.file_size) << c.text;
    EXPECT_EQ(image.substr(0, 16), "1111111111111111");
    EXPECT_EQ(image[16], c.length_char);
    const std::string path = dir + "f";
    EXPECT_TRUE(StoredText_Saved(File_WriteStoredText(path, c.text)));
    EXPECT_EQ(File_ReadText(path).substr(0, 17), image.substr(0, 17));
    ByteBuffer written;
    ASSERT_TRUE(File_ReadBytes(path, written));
    EXPECT_EQ(written.bytes(), image);  // the file is exactly the image
    EXPECT_EQ(File_ReadStoredText(path), c.text);
  }
}

TEST(Cipher, LastBlockIsPaddedWithOnes) {
  // Enciphering the padded block alone gives the same last block as the 9-byte text.
  const std::string nine = Image("123456789");
  const std::string padded = Image("91111111");
  EXPECT_EQ(nine.substr(25, 8), padded.substr(17, 8));
}

TEST(Cipher, KnownHexTexts) {
  // Worked out independently from the cipher's definition.
  EXPECT_EQ(Text_EncryptToHex("abc"), "3E9DC287825CCF705");
  EXPECT_EQ(Text_EncryptToHex("Bridge2024"), "2649E83C6F5CCB8E97F55D6E4A6934E39");
  EXPECT_EQ(Text_EncryptToHex(""), "");
  EXPECT_EQ(Cipher_EncryptHex(""), "");
  EXPECT_EQ(Text_EncryptToHex("abc").size(), 17u);
}

TEST_F(CipherKey, KeyIsASetting) {
  EXPECT_EQ(Cipher_KeyText(), kCipherDefaultKeyText);
  EXPECT_FALSE(Cipher_SetKeyText("00 11 22"));
  EXPECT_EQ(Cipher_KeyText(), kCipherDefaultKeyText);
  ASSERT_TRUE(Cipher_SetKeyText("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(Text_EncryptToHex("abcdefgh"), "0C4F72CAD02C35883");

  // A file written under one key reads as other bytes under another.
  const std::string path = TestFolder("cipher_key") + "f";
  EXPECT_TRUE(StoredText_Saved(File_WriteStoredText(path, "{\"1\":\"x\"}")));
  ASSERT_TRUE(Cipher_SetKeyText(kCipherDefaultKeyText));
  EXPECT_NE(File_ReadStoredText(path), "{\"1\":\"x\"}");
}

TEST(Cipher, ParseKeyText) {
  uint8_t key[16] = {};
  EXPECT_EQ(Cipher_ParseKeyText("1F G1 0a", key), 3);
  EXPECT_EQ(key[0], 31);
  EXPECT_EQ(key[1], 1);
  EXPECT_EQ(key[2], 10);
  EXPECT_EQ(Cipher_ParseKeyText("1F  G1 ", key), 3);  // two blanks make an empty piece
  EXPECT_EQ(key[1], 0);
  EXPECT_EQ(Cipher_ParseKeyText(kCipherDefaultKeyText, key), 16);
  EXPECT_EQ(key[0], 0x5A);
  EXPECT_EQ(key[15], 0x1D);
  EXPECT_EQ(Cipher_ParseKeyText("", key), 0);
}

TEST(Cipher, EmptyTextIsRefusedAndOldFileKept) {
  const std::string path = TestFolder("cipher_empty") + "f";
  WriteRaw(path, "old");
  EXPECT_EQ(File_WriteStoredText(path, ""), kStoredDataLengthZero);
  EXPECT_FALSE(StoredText_Saved(kStoredDataLengthZero));
  EXPECT_EQ(File_ReadText(path), "old");
  ByteBuffer buf;
  ByteBuffer_AssignText(buf, "keep");
  EXPECT_FALSE(Cipher_EncryptFileText("", buf));
  EXPECT_EQ(buf.bytes(), "keep");
  Text_EncryptToBuffer("", buf);
  EXPECT_EQ(buf.size(), 0);
}

TEST(Cipher, StatusTexts) {
  const std::string dir = TestFolder("cipher_status");
  EXPECT_TRUE(std::regex_match(File_WriteStoredText(dir + "f", "abc"), std::regex(R"(\(encrypt=\d+, save=\d+\))")));
  EXPECT_EQ(File_WriteStoredText(dir + "no/such/f", "abc"), kCannotCreateFile);
}

TEST(Cipher, PlainAndOddFiles) {
  const std::string dir = TestFolder("cipher_plain");
  struct Case { std::string bytes; std::string text; };
  const std::string image = Image("0123456789abcdef");  // two whole blocks
  const Case cases[] = {
      {"{\"1\":\"plain\"}\n", "{\"1\":\"plain\"}\n"},
      {std::string("ab\0c", 4), "ab"},
      {"111111111111111", "111111111111111"},  // 15 ones: no marker
      {"1111111111111111", ""},                // marker only
      {"11111111111111110", ""},               // marker and length character
      {image + "xyz", "0123456789abcdef"},     // bytes after the last whole block ignored
      {image.substr(0, 30), "01234567"},       // truncated second block
      {"1111111111111111{\"a\":1}", ""},       // plain text that begins with the marker
      {"1111111111111111" "9" + image.substr(17), ""},  // bad length character
      {"", ""},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string path = dir + std::to_string(i++);
    WriteRaw(path, c.bytes);
    EXPECT_EQ(File_ReadStoredText(path), c.text) << i;
  }
  EXPECT_EQ(File_ReadStoredText(dir + "missing"), "");
}

TEST(Cipher, DecipheredBlockEndsAtZeroByte) {
  ByteBuffer body;
  ASSERT_TRUE(Cipher_EncryptFileText(std::string("ab\0defghXY", 10), body));
  EXPECT_EQ(Cipher_DecryptFileText(body), "abXY");
}

TEST(Cipher, MarkerTest) {
  ByteBuffer buf;
  ByteBuffer_AssignText(buf, "1111111111111111");
  EXPECT_FALSE(ByteBuffer_HasCipherMarker(buf));
  ByteBuffer_AssignText(buf, "11111111111111110");
  EXPECT_TRUE(ByteBuffer_HasCipherMarker(buf));
  ByteBuffer_AssignText(buf, "21111111111111110");
  EXPECT_FALSE(ByteBuffer_HasCipherMarker(buf));
}

// The match file's check: seven bytes after the last block, which a reader that does not know
// them passes over; the checked reader finds a change anywhere in the file.
TEST(Cipher, ContentCheckFindsDamageAnywhereAndOldFilesStillRead) {
  const std::string dir = TestFolder("cipher_check");
  const std::string text = "{\"1\":\"0.12\",\"5\":\"Spring Pairs\",\"_o\":[{\"1\":\"A\"}]}";
  ByteBuffer checked;
  Text_EncryptToCheckedBuffer(text, checked);
  const std::string plain_image = Image(text);
  ASSERT_EQ(checked.bytes().size(), plain_image.size() + 7);
  EXPECT_EQ(checked.bytes().substr(0, plain_image.size()), plain_image);
  EXPECT_EQ(checked.bytes().substr(plain_image.size(), 3), "CRC");
  // CRC-32 as zip has it: "123456789" gives CBF43926.
  EXPECT_EQ(Text_Crc32("123456789"), 0xCBF43926u);

  // The same text, one letter of a string changed and enciphered again: valid JSON, and only
  // its own block differs, as an edit of the file would leave it.
  std::string edited_text = text;
  edited_text[edited_text.find("Spring")] = 'X';
  std::string edited = Image(edited_text) + checked.bytes().substr(plain_image.size());
  std::string flipped = checked.bytes();
  flipped[30] = static_cast<char>(flipped[30] ^ 0x01);
  std::string bad_check = checked.bytes();
  bad_check[bad_check.size() - 1] = static_cast<char>(bad_check.back() ^ 0x80);
  std::string bad_marker = checked.bytes();
  bad_marker[plain_image.size()] = 'X';
  std::string bad_length = checked.bytes();
  bad_length[16] = static_cast<char>(bad_length[16] == '7' ? '6' : bad_length[16] + 1);
  struct Case {
    const char* what;
    std::string bytes;
    StoredTextRead read;
    std::string text;  // what the check-less reader gives, "-" for no comparison
  };
  const Case cases[] = {
      {"checked file", checked.bytes(), StoredTextRead::Ok, text},
      {"file without the check (older program)", plain_image, StoredTextRead::Unchecked, text},
      {"a letter of a string changed", edited, StoredTextRead::Damaged, edited_text},
      {"one bit of a block flipped", flipped, StoredTextRead::Damaged, "-"},
      {"check itself changed", bad_check, StoredTextRead::Damaged, text},
      {"check marker changed", bad_marker, StoredTextRead::Damaged, text},
      {"length character changed", bad_length, StoredTextRead::Damaged, "-"},
      {"last byte cut", checked.bytes().substr(0, checked.bytes().size() - 1), StoredTextRead::Damaged, text},
      {"bytes added", checked.bytes() + "xy", StoredTextRead::Damaged, "-"},
      {"plain JSON", text, StoredTextRead::Ok, text},
      {"empty", "", StoredTextRead::Ok, ""},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = dir + "f" + std::to_string(i++);
    WriteRaw(path, c.bytes);
    std::string read;
    EXPECT_EQ(File_ReadStoredTextChecked(path, read), c.read) << c.what;
    if (c.text != "-") {
      EXPECT_EQ(File_ReadStoredText(path), c.text) << c.what;
      EXPECT_EQ(read, c.text) << c.what;
    }
  }
  std::string read = "x";
  EXPECT_EQ(File_ReadStoredTextChecked(dir + "missing", read), StoredTextRead::Missing);
  EXPECT_EQ(read, "");
  // The copy command's writer carries the check; the settings files' does not.
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(dir + "copy", text, true)));
  ByteBuffer written;
  ASSERT_TRUE(File_ReadBytes(dir + "copy", written));
  EXPECT_EQ(written.bytes(), checked.bytes());
}
