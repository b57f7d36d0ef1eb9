// What the import's file reader makes of a list written without a mark: the rule that tells
// UTF-8 of names from GBK's bytes that happen to be valid UTF-8, names of other scripts in a GBK
// list, code pages the reader knows only to refuse or to read whole, lists pasted together from
// two encodings, and UTF-16 without a mark in alphabets whose letters hold no zero byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "core/text_file.h"
#include "tests/support/encoded_text.h"

namespace {

const std::string kPath = "/clubs/list.txt";

// The text as read by the program of that language, or "refused: " and the refusal in English.
std::string ReadIn(bool chinese, const std::string& bytes, TextFileFault* fault = nullptr) {
  LegacyCodePage_SetChinese(chinese ? 1 : 0);
  std::string refusal;
  const std::optional<std::string> text = Bytes_ReadTextAutoEncoding(bytes, kPath, refusal, fault);
  LegacyCodePage_SetChinese(-1);
  return text ? *text : "refused: " + Text_SelectLanguage(refusal, Lang_English);
}

std::string Utf16Le(const std::string& utf8) { return Encoded("UTF-16LE", utf8); }

}  // namespace

// Valid UTF-8 holding one word written as names are is names, whatever else it holds: an
// initial, names joined by "·" or a no-break space, accented names with a few odd words. Only
// text every word of which is what GBK's pairs read as ("ҦƼ־;½ΰ" for 姚萍志;陆伟) is not.
TEST(TextEncoding, Utf8HoldingOneWordOfNamesIsNames) {
  const struct {
    std::string utf8;
    bool improbable;
  } cases[] = {
      {"1,Les Rois;Â. Lefort,Ø. Berg\r\n2,Arles;Ødven Lund,Ñ. Roca", false},
      {"1,Ł. Nowak;Ž. Horvat", false},
      {"1,Rita·Νεφέλη;Omar\u00A0Фёдор", false},
      {"1,Tove·Δάφνη", false},
      {"1,Maël;Inès,Noé\r\n2,Loïc;Céline,Chloé", false},
      {"1,Eva Fabre;Karl Å,Lisa ǅ,Léon Dupré", false},
      {"3,Trần Thị;Phạm Minh", false},
      {"4,José;Ǯǿ,Ƕƿ", false},  // more odd words than names, but a name
      {"5,Renée½;Zoé", false},
      {Encoded("GBK", "25,姚萍志;陆伟"), true},
      {"1,Ǯǿ", true},  // letters no name is written with, run together
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8_ImprobableAsNames(c.utf8), c.improbable) << c.utf8;
}

// The same lists through the import's reader, in both programs: read as written, never as GBK
// ("脗. Lefort"); and a byte-order mark decides even for words that look like GBK's pairs.
TEST(TextEncoding, Utf8ListsAndMarkedFilesReadAsWritten) {
  const std::vector<std::string> lists = {
      "1,Les Rois;Â. Lefort,Ø. Berg\r\n2,Arles;Ødven Lund,Ñ. Roca\r\n",
      "1,Les Lions;Ê. Marchal,Â. Lefort\r\n2,Nîmes;Âmélie Roux,Ç. Fabre\r\n",
      "1,Rita·Νεφέλη;Omar\u00A0Фёдор\r\n2,Tove·Δάφνη;Kai\u00A0Μάρκος\r\n",
      "1,Maël;Inès,Noé\r\n2,Loïc;Céline,Chloé\r\n",
  };
  for (const bool chinese : {true, false}) {
    for (const std::string& list : lists) EXPECT_EQ(ReadIn(chinese, list), list) << chinese;
    const std::string improbable = Encoded("GBK", "25,姚萍志;陆伟");
    EXPECT_EQ(ReadIn(chinese, "\xEF\xBB\xBF" + improbable), improbable) << chinese;
    EXPECT_EQ(ReadIn(chinese, improbable), "25,姚萍志;陆伟") << chinese;  // no mark: GBK
  }
}

// A GBK list holding one name in kana, Cyrillic or Greek (GBK holds all three) is GBK, not
// EUC-JP (which reads the same kana, and the Chinese names as other kanji) or Big5.
TEST(TextEncoding, GbkListWithANameOfAnotherScriptIsGbk) {
  const std::vector<std::string> lists = {
      "1,程祎队;あおい,刘亮", "2,苏宁;タクヤ,韩志\r\n",   "3,严海;Егоров,江瑄",
      "4,钱明;ЖУКОВА,孙丽\r\n5,周杰;Ю. Морозов", "6,程祎队;ΠΕΤΡΟΥ,刘亮", "7,秦磊;Ζωη,罗兰\r\n",
  };
  for (const bool chinese : {true, false})
    for (const std::string& list : lists) EXPECT_EQ(ReadIn(chinese, Encoded("GBK", list)), list) << chinese;
}

// Central European lists in Windows-1250: read as written in both programs, never as "Micha³"
// or "Dvoøák", whose spelling no Western name has (Windows-1252's letter- and word-level
// checks); those written with letters both code pages share read as written. Hebrew
// (Windows-1255) and Thai (Windows-874) read as written, not as Cyrillic capitals or half-width
// kana; all-capital KOI8-R Russian still reads.
TEST(TextEncoding, CodePagesOfOtherAlphabetsReadAsWritten) {
  for (const char* list : {"1,Michał;Wąsowicz\r\n", "2,Grażyna Ślusarz;Jędrzej\r\n", "3,Jiří Dvořáček;Věra\r\n",
                           "4,Kateřina;Čestmír Kučerová\r\n", "5,Ondřej;Zdeněk Vaněček\r\n"}) {
    for (const bool chinese : {true, false}) {
      LegacyCodePage_SetChinese(chinese ? 1 : 0);
      const TextFileReading read = TextBytes_Read(Encoded("WINDOWS-1250", list), kPath);
      LegacyCodePage_SetChinese(-1);
      EXPECT_EQ(read.text.value_or("refused"), list) << chinese;
      EXPECT_EQ(read.encoding, "Windows-1250") << list;
    }
  }
  EXPECT_EQ(ReadIn(false, Encoded("WINDOWS-1250", "6,Radek Holub;Tomáš Hájek\r\n")), "6,Radek Holub;Tomáš Hájek\r\n");
  for (const char* encoding : {"WINDOWS-1255", "CP874"}) {
    const std::string list = std::string(encoding) == "CP874" ? "1,สมชาย ใจดี;วิไล,กิตติ ทองดี\r\n2,มาลี;บุญมี"
                                                              : "1,אורי ברק;נעמה,גלעד שלום\r\n2,יעל;אסף רוזן";
    for (const bool chinese : {true, false}) EXPECT_EQ(ReadIn(chinese, Encoded(encoding, list)), list) << encoding;
  }
  for (const bool chinese : {true, false})
    EXPECT_EQ(ReadIn(chinese, Encoded("KOI8-R", "3,ИВАНОВ И.И.;ПЕТРОВА\r\n")), "3,ИВАНОВ И.И.;ПЕТРОВА\r\n");
}

// Lines pasted from a GBK file and a UTF-8 one are refused at any length, with a reason and what
// to do; a line half of each too, and a UTF-8 list holding a GBK name whose bytes happen to be
// valid UTF-8 (钱 + a name reads "Ǯǿ").
TEST(TextEncoding, ListsPastedFromTwoEncodingsAreRefused) {
  const std::string gbk = Encoded("GBK", "1,北京队;张伟,王芳\r\n");
  const std::string utf8 = "2,上海队;José,李娜\r\n";
  std::string twenty;
  for (int i = 0; i < 10; ++i) twenty += gbk + utf8;
  const std::string pasted = Text_FillBoth(kText_EncodingPasted, {kPath});
  for (const std::string& bytes : {gbk + utf8, utf8 + gbk, twenty, Encoded("GBK", "1,北京队") + ";Zoé,Chén Jìng",
                                   Encoded("GBK", "21,钱") + "\xC7\xBF;Huáng Mǐn,Ramón"}) {
    for (const bool chinese : {true, false})
      EXPECT_EQ(ReadIn(chinese, bytes), "refused: " + Text_SelectLanguage(pasted, Lang_English)) << chinese;
  }
  EXPECT_NE(Text_SelectLanguage(pasted, Lang_English).find("Save every part as UTF-8"), std::string::npos);
}

// UTF-16 without a mark in Hebrew or Thai, whose long names leave few ASCII units, reads as
// written; UTF-16 whose zero bytes do not tell it for sure (Chinese, no ASCII unit in four) is
// read as UTF-16 saying it is not sure, never refused as "not a text file".
TEST(TextEncoding, Utf16WithoutAMarkInAnyAlphabet) {
  const std::string hebrew = "1,אשכנזי;רונית\r\n", thai = "1,ประเสริฐ วงศ์สวัสดิ์;ศรีสุข\r\n";
  const std::string chinese_list = "1,北京市桥牌协会俱乐部联队;东方明珠俱乐部\r\n";
  for (const bool chinese : {true, false}) {
    EXPECT_EQ(ReadIn(chinese, Utf16Le(hebrew)), hebrew);
    EXPECT_EQ(ReadIn(chinese, Utf16Le(thai)), thai);
    LegacyCodePage_SetChinese(chinese ? 1 : 0);
    const TextFileReading read = TextBytes_Read(Utf16Le(chinese_list), kPath);
    LegacyCodePage_SetChinese(-1);
    EXPECT_EQ(read.text.value_or("refused"), chinese_list);
    EXPECT_EQ(read.encoding, "UTF-16");
    EXPECT_FALSE(read.sure);
  }
}

namespace {

// How the program of that language reads the bytes: the encoding, "?" when not sure, and the
// text; or "refused".
std::string Reading(bool chinese, const std::string& bytes) {
  LegacyCodePage_SetChinese(chinese ? 1 : 0);
  const TextFileReading read = TextBytes_Read(bytes, kPath);
  LegacyCodePage_SetChinese(-1);
  if (!read.text) return "refused";
  return read.encoding + (read.sure ? ": " : "?: ") + *read.text;
}

}  // namespace

// Each rule of the reader that tells a reading unlikely, decided alone by one case: taking the
// rule out reads the case otherwise (another encoding first, or a doubt not said).
TEST(TextEncoding, EachRuleOfTheReaderIsDecidedByItsCase) {
  const struct {
    const char* rule;
    bool chinese;
    std::string bytes, read;
  } cases[] = {
      // Windows-1252's word-level check: è or ø beside á, í, ú, ý, š or ž is Czech read so.
      {"word-level Windows-1250", false, Encoded("WINDOWS-1250", "Kočková"), "Windows-1250?: Kočková"},
      // An East Asian character before a small letter is a Western letter's byte taking it.
      {"small letter after GBK's character", true, Encoded("WINDOWS-1252", "1,Åke"), "Windows-1252?: 1,Åke"},
      // A word's one capital before a character of GBK's rarer rows ("P錶").
      {"capital before a rare character", true, Encoded("WINDOWS-1252", "Pål"), "Windows-1252?: Pål"},
      // A capital with an accent inside a small word: Mac Roman's é read in Windows-1252 ("RenŽe").
      {"capital inside a word", false, Encoded("MACINTOSH", "Renée"), "Mac Roman: Renée"},
      // A small letter with an accent before a capital: Windows-1252's ’ read in Mac Roman ("OíBrien").
      {"small letter before a capital", false, Encoded("WINDOWS-1252", "O’Brien"), "Windows-1252: O’Brien"},
      // One letter with an accent alone tells nothing: Windows-1252's dash read in Mac Roman
      // ("Smith ñ Jones") is no likely reading.
      {"lone letter", false, Encoded("WINDOWS-1252", "Smith – Jones"), "Windows-1252: Smith – Jones"},
      // Ukrainian letters KOI8-R has no letter for.
      {"KOI8-U", false, Encoded("KOI8-U", "1,Їжак Мельник;Олійник"), "KOI8-U: 1,Їжак Мельник;Олійник"},
      // Big5's kana, in its Hong Kong form.
      {"Big5 kana", true, Encoded("BIG5-HKSCS", "1,陳家豪;さくら,林冠宇"), "Big5: 1,陳家豪;さくら,林冠宇"},
      // Hungarian, which Windows-1252 reads too: not sure, the program's own first.
      {"Windows-1250 and 1252 alike", false, Encoded("WINDOWS-1250", "1,Szűcs;Nagy"), "Windows-1252?: 1,Szûcs;Nagy"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reading(c.chinese, c.bytes), c.read) << c.rule;
}
