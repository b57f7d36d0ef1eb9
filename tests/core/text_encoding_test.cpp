// What the import's file reader makes of a list: a mark or valid UTF-8 decides; a file without
// a mark in a code page is never called sure, is read in the usual code page unless another
// reads it clearly better, and offers every reading of names; a UTF-8 file with a few lines
// that are not is read so, those lines named. Each rule is decided by one case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "core/text_file.h"
#include "tests/support/encoded_text.h"

namespace {

const std::string kPath = "/clubs/list.txt";

// How the program of that language reads the bytes: the encoding, "?" when not sure, and the
// text; or "refused".
std::string Reading(bool chinese, const std::string& bytes, const std::string& usual = "") {
  LegacyCodePage_SetChinese(chinese ? 1 : 0);
  const TextFileReading read = TextBytes_Read(bytes, kPath, usual);
  LegacyCodePage_SetChinese(-1);
  if (!read.text) return "refused";
  return read.encoding + (read.sure ? ": " : "?: ") + *read.text;
}

// The encodings offered beside the reading, in their order.
std::vector<std::string> Offered(bool chinese, const std::string& bytes) {
  LegacyCodePage_SetChinese(chinese ? 1 : 0);
  const TextFileReading read = TextBytes_Read(bytes, kPath);
  LegacyCodePage_SetChinese(-1);
  std::vector<std::string> out;
  for (const LegacyReading& r : read.offered) out.push_back(r.encoding);
  return out;
}

}  // namespace

// The one measure: each kind of word not written as names are, and the words that are.
TEST(TextEncoding, EachKindOfOddWordIsDecidedByItsCase) {
  const struct {
    const char* rule;
    std::string text;
    int odd;
  } cases[] = {
      {"names", "1,Les Rois;José Müller,Åke,Đỗ Minh,Ødegård;Иванов,ΠΑΠΑΣ,אורי,สมชาย,张伟,さくら,민준", 0},
      {"two scripts in a word", "H籼 Minh", 1},
      {"a symbol inside a word", "Micha³", 1},
      {"a capital after a small letter", "NguyêÞn;иВАНОВ", 2},
      {"a small letter first", "àåøé", 1},
      {"a Latin word of three letters without ASCII", "Èâàíîâ", 1},
      {"a Greek final sigma inside", "Νςκος", 1},
      {"a Hebrew final form inside", "ףאורי", 1},
      {"a Thai sign after no consonant", "ัสม", 1},
      {"a mark first", "\u0301abc", 1},
      {"a letter no name uses", "Ţen;Ǯǿ;갃", 3},
      {"a Han character outside GB2312, Big5 and JIS", "䶵明", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Text_OddWords(c.text).odd, c.odd) << c.rule;
}

// A mark decides; valid UTF-8 is UTF-8 and sure, unless every word of it is odd and a code page
// reads it clearly better (GBK's bytes that happen to be valid UTF-8).
TEST(TextEncoding, AMarkOrValidUtf8Decides) {
  const std::string gbk = Encoded("GBK", "25,姚萍志;陆伟");
  for (const bool chinese : {true, false}) {
    EXPECT_EQ(Reading(chinese, "1,Maël;Inès,Ǯǿ\r\n"), "UTF-8: 1,Maël;Inès,Ǯǿ\r\n");
    EXPECT_EQ(Reading(chinese, "\xEF\xBB\xBF" + gbk), "UTF-8: " + gbk);
    EXPECT_EQ(Reading(chinese, gbk), "GBK?: 25,姚萍志;陆伟");
    EXPECT_EQ(Offered(chinese, gbk).front(), "UTF-8");
  }
}

// A file without a mark is never sure: read in the usual code page (the program's own, or the
// one picked last), unless another has fewer odd words; every reading of names is offered, the
// fewest odd words first, and only those (each name's letters of one script, no symbol).
TEST(TextEncoding, AFileWithoutAMarkIsReadInTheUsualCodePageUnlessAnotherReadsItBetter) {
  const std::string hungarian = Encoded("WINDOWS-1250", "1,Szűcs;Nagy\r\n");
  EXPECT_EQ(Reading(false, hungarian), "Windows-1252?: 1,Szûcs;Nagy\r\n");
  EXPECT_EQ(Offered(false, hungarian).front(), "Windows-1250");
  EXPECT_EQ(Reading(false, hungarian, "Windows-1250"), "Windows-1250?: 1,Szűcs;Nagy\r\n");
  EXPECT_EQ(Reading(true, Encoded("GBK", "1,北京队;张伟")), "GBK?: 1,北京队;张伟");
  // Clearly better: "ÐôÞ Minh" and "H籼 Minh" have an odd word.
  const std::string vietnamese = Encoded("WINDOWS-1258", "1,Đỗ Minh Anh;Hồ Lan\r\n");
  for (const bool chinese : {true, false})
    EXPECT_EQ(Reading(chinese, vietnamese), "Windows-1258?: 1,Đỗ Minh Anh;Hồ Lan\r\n") << chinese;
  EXPECT_EQ(Reading(true, Encoded("WINDOWS-1252", "1,Hélène;Pål")), "Windows-1252?: 1,Hélène;Pål");
  // "Πτή Minh": Greek and Latin in one name, so Windows-1253 is no reading of names.
  const std::vector<std::string> offered = Offered(false, vietnamese);
  EXPECT_EQ(std::ranges::count(offered, "Windows-1253"), 0);
  // Bytes of no list: not sure, the other readings offered.
  EXPECT_EQ(Reading(false, "1,\xA8\x80").substr(0, 15), "Windows-1251?: ");
  EXPECT_FALSE(Offered(false, "1,\xA8\x80").empty());
}

// A UTF-8 file with lines that are not UTF-8 (a member typed in another program, lists pasted
// together) is read as UTF-8, those lines named and read in a code page; a pick reads them in
// another. Without a mark, one line of UTF-8 names makes it so.
TEST(TextEncoding, AUtf8FileWithOtherLinesNamesThem) {
  const std::string utf8 = "1,Lyon;Zoé Fabre\r\n";
  const std::string latin = Encoded("WINDOWS-1252", "2,Nîmes;Hélène Roux\r\n");
  for (const bool chinese : {true, false}) {
    for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
      LegacyCodePage_SetChinese(chinese ? 1 : 0);
      const TextFileReading read = TextBytes_Read(mark + utf8 + latin, kPath);
      LegacyCodePage_SetChinese(-1);
      EXPECT_EQ(read.text.value_or("refused"), utf8 + "2,Nîmes;Hélène Roux\r\n") << chinese;
      EXPECT_EQ(read.encoding, "Windows-1252");
      EXPECT_EQ(read.other_lines, std::vector<int>{2});
      EXPECT_FALSE(read.sure);
      const TextFileReading picked = TextBytes_ReadIn(mark + utf8 + latin, "Windows-1250", kPath);
      EXPECT_EQ(picked.text.value_or("refused"), utf8 + "2,Nîmes;Hélčne Roux\r\n");
      EXPECT_EQ(TextBytes_ReadIn(mark + utf8 + latin, "UTF-8", kPath).text, std::nullopt);
    }
  }
  const std::string pasted = Encoded("GBK", "1,北京队;张伟\r\n") + "2,上海队;José,李娜\r\n";
  EXPECT_EQ(Reading(false, pasted), "GBK?: 1,北京队;张伟\r\n2,上海队;José,李娜\r\n");
}

// UTF-16 without a mark in Hebrew or Thai, whose long names leave few ASCII units, reads as
// written; UTF-16 whose zero bytes do not tell it for sure (Chinese, no ASCII unit in four) is
// read as UTF-16 saying it is not sure, never refused as "not a text file".
TEST(TextEncoding, Utf16WithoutAMarkInAnyAlphabet) {
  const std::string hebrew = "1,אשכנזי;רונית\r\n", thai = "1,ประเสริฐ วงศ์สวัสดิ์;ศรีสุข\r\n";
  const std::string chinese_list = "1,北京市桥牌协会俱乐部联队;东方明珠俱乐部\r\n";
  for (const bool chinese : {true, false}) {
    EXPECT_EQ(Reading(chinese, Encoded("UTF-16LE", hebrew)), "UTF-16: " + hebrew);
    EXPECT_EQ(Reading(chinese, Encoded("UTF-16LE", thai)), "UTF-16: " + thai);
    EXPECT_EQ(Reading(chinese, Encoded("UTF-16LE", chinese_list)), "UTF-16?: " + chinese_list);
  }
}
