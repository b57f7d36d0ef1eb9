#pragma once
// Entry lists as clubs bring them, generated from a seed: names of one script or kind a list,
// written in the encoding a club's editor or spreadsheet uses, one line an entry as the import
// reads it ("5,Team,Leader;Ann,Bob;12.5;-3"). Read through the import's file reader, each list
// is right, refused or misread; the population test and its benchmark count them per 1,000.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "tests/support/encoded_text.h"

namespace name_lists {

// The characters of a UTF-8 text, one string each.
inline std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(utf8.substr(i, length));
    i += length;
  }
  return out;
}

// How a kind's names are made.
enum class Make {
  Words,        // whole names picked from `first`, a family name from `second` when given
  HanNames,     // a surname of `first` and one or two characters of `second`
  GbkForeign,   // Chinese names as HanNames, and one name in three foreign or in pinyin
  ChineseLatin  // a Chinese name beside its Latin spelling
};

struct Kind {
  const char* name;
  // "UTF-8", "UTF-8-BOM", "UTF-16LE-BOM", "UTF-16LE" (no mark), "GBK+UTF-8" (lines pasted from
  // a GBK file and a UTF-8 one, or one line half each) or an iconv encoding.
  const char* encoding;
  Make make;
  std::vector<std::string> first, second;
  // Whether the Chinese (1) and the English (0) program must read every list of the kind.
  bool must_read_chinese, must_read_english;
  // When given, one name of each list (and only one) is one of these: a name of another script
  // or language among the kind's own.
  std::vector<std::string> one_name = {};
};

inline const std::vector<std::string> kGbkSurnames = Characters(
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔"
    "钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴");
inline const std::vector<std::string> kGbkGiven = Characters(
    "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂华红晨玉萍鹏辉建国文斌宇浩凯俊峰琳雪梅丹婷欣怡佳慧志新海波宁"
    "春燕飞亮成林东云龙玥旻琇珺瑄昇镕赟祎喆堃");
inline const std::vector<std::string> kBig5Surnames = Characters(
    "陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周徐蘇葉莊呂江何蕭羅高潘簡朱鍾游彭詹胡施沈余盧梁趙顏柯翁魏孫戴范方宋鄧"
    "杜傅侯曹薛丁卓馬阮董唐溫藍蔣石古紀姚連馮歐程湯田康姜汪白鄒尤巫鐘黎涂龔嚴韓袁金童陸夏柳");
inline const std::vector<std::string> kBig5Given = Characters(
    "家冠豪國翰佳穎宗淑宜華傑涵婷靜俊雅偉惠琪志明文建信宏峰美玲芳怡君欣慧雯儀琳萱瑜庭晴詩安博凱哲瑋彥廷柏宇承恩品"
    "睿宸翔書杰振東正德仁義忠孝勇成榮昌盛子");
// Foreign and pinyin names whose letters GBK holds (its pinyin row: à á è é ê ì í ò ó ù ú ü
// ā ē ě ī ō ū ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ ń ň).
inline const std::vector<std::string> kGbkForeign = {
    "José",     "Müller",     "André",     "Hélène",    "Renée",    "Zoé",       "Lǚ Wěi",   "Zhāng Wěi", "Wáng Fāng",
    "Lǐ Nà",    "Liú Yáng",   "Chén Jìng", "Zhào Lěi",  "Huáng Mǐn", "Xú Jié",   "Guō Píng", "Lǜ Mín",    "Nǚ Shì",
    "Smith",    "O'Neil",     "Jürgen",    "Ramón",     "Lúcia",    "Agnès",     "Gómez",
    "Pérez",    "Hernández",  "Müller-Lüdenscheidt"};

inline const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"gbk_chinese", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, true},
      {"gbk_foreign_pinyin", "GBK", Make::GbkForeign, kGbkSurnames, kGbkGiven, true, true},
      {"utf8_arabic", "UTF-8", Make::Words,
       {"محمد", "أحمد", "علي", "فاطمة", "عائشة", "خالد", "عمر", "يوسف", "إبراهيم", "حسن", "حسين", "مريم", "زينب", "سارة",
        "عبد الله", "نور", "ليلى", "طارق", "سلمى", "هشام"},
       {"العلي", "الحسن", "بن سعيد", "المصري", "الشامي", "القحطاني", "الزهراني", "حداد", "منصور", "الخطيب"}, true, true},
      {"utf8_persian", "UTF-8", Make::Words,
       {"علی‌رضا", "محمدرضا", "پرویز", "ژاله", "گلناز", "کوروش", "شیرین", "فرهاد", "نیلوفر", "بهرام", "مهسا", "سپیده",
        "آرش", "یگانه", "چکاوک"},
       {"رضایی", "احمدی", "کریمی", "حسینی", "موسوی", "جعفری", "قاسمی", "صادقی", "پورمحمدی", "نژاد"}, true, true},
      {"utf8_hebrew", "UTF-8", Make::Words,
       {"דוד", "שרה", "משה", "רחל", "יוסף", "לאה", "אברהם", "מרים", "נועה", "איתי", "תמר", "יונתן"},
       {"כהן", "לוי", "מזרחי", "פרץ", "ביטון", "אוחיון", "פרידמן", "שפירא", "גבאי", "בן דוד"}, true, true},
      {"utf8_cyrillic", "UTF-8", Make::Words,
       {"Иван", "Пётр", "Ольга", "Наталья", "Сергей", "Ирина", "Олександр", "Ґалина", "Їжак", "Євген", "Алеся", "Дмитрий"},
       {"Иванов", "Петрова", "Смирнов", "Кузнецов", "Соколова", "Шевченко", "Коваленко", "Лукашэнка", "Попов", "Фёдоров"},
       true, true},
      {"utf8_greek", "UTF-8", Make::Words,
       {"Γιώργος", "Μαρία", "Νίκος", "Ελένη", "Δημήτρης", "Σοφία", "Αικατερίνη", "Ιωάννης", "Χρήστος", "Ευαγγελία"},
       {"Παπαδόπουλος", "Κωνσταντίνου", "Βασιλείου", "Γεωργίου", "Οικονόμου", "Αλεξίου", "Ραφαηλίδης", "Ζαχαρίου"}, true,
       true},
      {"utf8_latin_accents", "UTF-8", Make::Words,
       {"José", "François", "Łukasz", "Søren", "Jürgen", "Ángel", "Zoë", "Björk", "Ștefan", "Çağla", "Ólafur", "Þóra",
        "Ærling", "Nguyễn Văn", "Đặng", "Ñuño", "Anna", "Bob", "José·Иван", "Анна\u00A0Müller"},
       {"Müller", "Ødegård", "Dvořák", "Šimić", "Gonçalves", "Çelik", "Trần", "Łódź", "Ólafsson", "Straße", "Smith",
        "O'Neil", "Nuñez"},
       true, true},
      {"utf8_chinese_latin", "UTF-8", Make::ChineseLatin, kGbkSurnames, kGbkGiven, true, true},
      {"utf8_japanese", "UTF-8", Make::Words,
       {"さくら", "ひなた", "はると", "ユウキ", "太郎", "花子", "健", "恵子", "美咲", "翔太"},
       {"佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "山本", "中村", "小林", "長谷川"}, true, true},
      {"utf8_korean", "UTF-8", Make::Words, {"민준", "서연", "서준", "지우", "하은", "도윤", "지호", "수빈"},
       {"김", "이", "박", "최", "정", "강", "조", "윤"}, true, true},
      {"utf8_emoji", "UTF-8", Make::Words, {"Ann 😀", "Bob🃏", "♠Spade Kings", "Team ❤️", "🐉Dragons", "Zoë ⭐", "Ivy 🌸"},
       {}, true, true},
      {"utf8bom_arabic", "UTF-8-BOM", Make::Words,
       {"محمد", "أحمد", "علي", "فاطمة", "عائشة", "خالد", "عمر", "يوسف"}, {"العلي", "الحسن", "بن سعيد", "المصري"}, true, true},
      {"utf8bom_persian", "UTF-8-BOM", Make::Words, {"علی‌رضا", "پرویز", "ژاله", "گلناز", "کوروش"},
       {"رضایی", "احمدی", "کریمی"}, true, true},
      {"utf8bom_hebrew", "UTF-8-BOM", Make::Words, {"דוד", "שרה", "משה", "רחל"}, {"כהן", "לוי", "מזרחי"}, true, true},
      {"utf8bom_cyrillic", "UTF-8-BOM", Make::Words, {"Иван", "Пётр", "Ольга", "Ґалина"}, {"Иванов", "Петрова", "Шевченко"},
       true, true},
      {"utf8bom_greek", "UTF-8-BOM", Make::Words, {"Γιώργος", "Μαρία", "Νίκος"}, {"Παπαδόπουλος", "Οικονόμου"}, true, true},
      {"utf8bom_latin_accents", "UTF-8-BOM", Make::Words, {"José", "Søren", "Ștefan", "José·Иван", "Анна\u00A0Müller"},
       {"Müller", "Ødegård", "Dvořák"}, true, true},
      {"utf8bom_chinese_latin", "UTF-8-BOM", Make::ChineseLatin, kGbkSurnames, kGbkGiven, true, true},
      {"utf8bom_japanese", "UTF-8-BOM", Make::Words, {"さくら", "太郎", "花子"}, {"佐藤", "鈴木", "高橋"}, true, true},
      {"utf8bom_korean", "UTF-8-BOM", Make::Words, {"민준", "서연", "지우"}, {"김", "이", "박"}, true, true},
      {"utf8bom_emoji", "UTF-8-BOM", Make::Words, {"Ann 😀", "Bob🃏", "🐉Dragons"}, {}, true, true},
      {"utf16_chinese_latin", "UTF-16LE-BOM", Make::ChineseLatin, kGbkSurnames, kGbkGiven, true, true},
      {"cp1252_quotes", "WINDOWS-1252", Make::Words,
       {"O’Brien", "“Ace” Lee", "Bob", "Ann", "D’Arcy", "‘Red’ Smith", "Jones – Brown", "Kate", "Tom—Jr", "Sam…"},
       {"Smith", "Lee", "O’Neil", "Baker"}, false, true},
      {"cp1252_accents", "WINDOWS-1252", Make::Words, {"José", "François", "Søren", "Jürgen", "Zoë", "Björk", "Anna", "Bob"},
       {"Müller", "Ødegård", "Gonçalves", "Straße", "Smith", "Nuñez"}, false, true},
      {"big5_chinese", "BIG5", Make::HanNames, kBig5Surnames, kBig5Given, false, false},
      {"shift_jis_japanese", "SHIFT_JIS", Make::Words, {"さくら", "ひなた", "はると", "ユウキ", "太郎", "花子", "健", "恵子"},
       {"佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "山本", "中村"}, false, false},
      {"euc_kr_korean", "EUC-KR", Make::Words, {"민준", "서연", "서준", "지우", "하은", "도윤"},
       {"김", "이", "박", "최", "정", "강"}, false, false},
      // Valid UTF-8 whose only letters outside ASCII are initials, names joined by "·" or a
      // no-break space, or a few odd words among ordinary names: what the code pages' bytes
      // never read as.
      {"utf8_accented_initials", "UTF-8", Make::Words,
       {"Â.", "Ø.", "Ł.", "Ž.", "Ö.", "Ç.", "Å.", "Ñ.", "Ü.", "Ș."},
       {"Lefort", "Berg", "Nowak", "Horvat", "Aydin", "Caron", "Lund", "Roca", "Weber", "Popa", "Gérardin", "Ødven"},
       true, true},
      {"utf8_joined_names", "UTF-8", Make::Words,
       {"Marie·Σοφία", "Paul·Αλέξης", "Ines\u00A0Петрова", "Lena·Ирина", "Kai\u00A0Μάρκος", "Tove·Δάφνη",
        "Omar\u00A0Фёдор", "Rita·Νεφέλη"},
       {}, true, true},
      {"utf8_few_odd_words", "UTF-8", Make::Words,
       {"Maël", "Anaïs", "Loïc", "Céline", "Inès", "Noé", "Chloé", "Léon", "Tom", "Eva", "Lisa", "Karl"},
       {"Moreau", "Fabre", "Giraud", "Lemaître", "Bonnet", "Dupré", "Å", "Ø", "ß", "ǅ"}, true, true},
      // GBK lists with one name in kana, Cyrillic or Greek (GBK holds all three).
      {"gbk_one_kana", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, true,
       {"はるか", "ゆうと", "あおい", "そうた", "みなと", "カオリ", "ケンジ", "ユミコ", "タクヤ", "ひろし"}},
      {"gbk_one_cyrillic", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, true,
       {"Борисов", "Волкова", "Лебедев", "Орлова", "Зайцев", "Макаров", "Никитина", "Тарасов", "Белова", "Егоров",
        "Ю. Морозов", "ЖУКОВА"}},
      {"gbk_one_greek", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, true,
       {"ΚΩΣΤΑΣ", "ΜΑΡΙΑ", "ΠΕΤΡΟΥ", "ΑΘΗΝΑ", "Μαρια", "Αθηνα", "Ζωη", "ΔΗΜΗΤΡΙΟΥ", "Ειρηνη", "ΒΛΑΧΟΥ"}},
      // Code pages the reader does not know: read right or refused, never read as another.
      {"cp1250_polish", "WINDOWS-1250", Make::Words,
       {"Michał", "Łucja", "Paweł", "Małgosia", "Jędrzej", "Bartłomiej", "Żaneta", "Krzysztof", "Zośka", "Grażyna",
        "Ścibor", "Agnieszka"},
       {"Koźmiński", "Wąsowicz", "Dąbek", "Ślusarz", "Żółtowski", "Jabłońska", "Kołodziej", "Nowak", "Szczęsny",
        "Łęcki", "Wróbel", "Ptaszyńska"},
       false, false},
      {"cp1250_czech", "WINDOWS-1250", Make::Words,
       {"Jiří", "Věra", "Zdeněk", "Kateřina", "Růžena", "Ondřej", "Radek", "Petr", "Božena", "Tomáš", "Čestmír",
        "Ludmila"},
       {"Dvořáček", "Černohorský", "Kučerová", "Němeček", "Růžičková", "Vaněček", "Holub", "Hájek", "Kovářík",
        "Štěpánek", "Vlčková", "Pospíchal"},
       false, false},
      {"cp1255_hebrew", "WINDOWS-1255", Make::Words,
       {"אורי", "נעמה", "גלעד", "שירה", "עמית", "רונית", "אלון", "מיכל", "יעל", "אסף"},
       {"ברק", "שלום", "גולן", "אשכנזי", "דהן", "חדד", "רוזן", "טל"}, false, false},
      {"cp874_thai", "CP874", Make::Words,
       {"สมชาย", "สุดา", "ประเสริฐ", "วิไล", "อนันต์", "กิตติ", "ศรีสุข", "บุญมี", "มาลี", "ชัยวัฒน์"},
       {"ใจดี", "วงศ์สวัสดิ์", "ศรีสมบัติ", "แก้วมณี", "ทองดี", "สุขเจริญ", "มีชัย"}, false, false},
      // A list pasted from a GBK file and a UTF-8 one: refused at any length.
      {"gbk_utf8_pasted", "GBK+UTF-8", Make::GbkForeign, kGbkSurnames, kGbkGiven, false, false},
      // UTF-16 without a mark in scripts whose letters have no zero byte.
      {"utf16_unmarked_hebrew", "UTF-16LE", Make::Words,
       {"אורי", "נעמה", "גלעד", "שירה", "עמית", "רונית", "אלון", "מיכל"}, {"ברק", "שלום", "גולן", "אשכנזי", "חדד"},
       true, true},
      {"utf16_unmarked_thai", "UTF-16LE", Make::Words,
       {"สมชาย", "สุดา", "ประเสริฐ", "วิไล", "อนันต์", "กิตติ", "ศรีสุข"}, {"ใจดี", "วงศ์สวัสดิ์", "ศรีสมบัติ", "แก้วมณี"},
       true, true},
      {"utf16_unmarked_chinese", "UTF-16LE", Make::ChineseLatin, kGbkSurnames, kGbkGiven, true, true},
      {"utf16_unmarked_latin", "UTF-16LE", Make::Words,
       {"Agathe", "Søren", "Łucja", "Mateus", "Ilse", "Björn"}, {"Lindqvist", "Ferrão", "Kowalczyk", "Oyelaran"},
       true, true},
      {"utf8_thai", "UTF-8", Make::Words,
       {"สมชาย", "สุดา", "ประเสริฐ", "วิไล", "อนันต์", "กิตติ"}, {"ใจดี", "วงศ์สวัสดิ์", "ศรีสมบัติ", "แก้วมณี"}, true, true},
      {"utf8_vietnamese_nfd", "UTF-8", Make::Words,
       {"Nguye\u0302\u0303n Tha\u0300nh", "Tra\u0302\u0300n Thi\u0323", "Pha\u0323m Minh", "Le\u0302 Hoa\u0300ng",
        "Vu\u0303 Tua\u0302\u0301n"},
       {"Hu\u031Bo\u031Bng", "Ngo\u0323c", "Duy"}, true, true},
      {"utf8_vietnamese_nfc", "UTF-8", Make::Words,
       {"Nguyễn Thành", "Trần Thị", "Phạm Minh", "Lê Hoàng", "Vũ Tuấn", "Đỗ Quang"}, {"Hương", "Ngọc", "Duy", "Phượng"},
       true, true},
      // Lists of the East Asian code pages holding one Latin name.
      {"big5_one_latin", "BIG5", Make::HanNames, kBig5Surnames, kBig5Given, false, false,
       {"Kevin Lin", "Grace", "Tony Chen", "Amy"}},
      {"shift_jis_one_latin", "SHIFT_JIS", Make::Words, {"さくら", "はると", "太郎", "花子", "恵子"},
       {"佐藤", "鈴木", "高橋", "田中"}, false, false, {"Ken Mori", "Lisa", "Yuki"}},
      {"euc_kr_one_latin", "EUC-KR", Make::Words, {"민준", "서연", "지우", "하은"}, {"김", "이", "박", "최"}, false, false,
       {"Daniel Kim", "Grace", "Min Park"}},
  };
  return kinds;
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // One list of `lines` entries, as UTF-8.
  std::string List(const Kind& kind, int lines) {
    std::string text;
    const int one_line = kind.one_name.empty() ? -1 : Below(lines);
    for (int i = 0; i < lines; ++i) {
      if (i > 0) text += "\r\n";
      text += std::to_string(i + 1 + Below(3) * 10) + "," + Name(kind, true);
      if (Below(3) == 0) text += "," + Name(kind, false);
      text += ";";
      const int members = 2 + Below(5);
      const int one_member = i == one_line ? Below(members) : -1;
      for (int m = 0; m < members; ++m)
        text += (m > 0 ? "," : "") + (m == one_member ? Pick(kind.one_name) : Name(kind, false));
      if (Below(4) == 0) text += ";" + std::to_string(Below(30)) + ".5";
      if (Below(8) == 0) text += std::string(Below(4) == 0 ? ";" : ";;") + "-3";
    }
    if (Below(2) == 0) text += "\r\n";
    return text;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  const std::string& Pick(const std::vector<std::string>& from) { return from[random_() % from.size()]; }
  std::string Han(const Kind& kind) {
    std::string name = Pick(kind.first);
    const int rest = 1 + Below(2);
    for (int k = 0; k < rest; ++k) name += Pick(kind.second);
    return name;
  }
  std::string Name(const Kind& kind, bool team) {
    switch (kind.make) {
      case Make::HanNames:
        return team && Below(2) == 0 ? Han(kind) + (kind.first == kBig5Surnames ? "隊" : "队") : Han(kind);
      case Make::GbkForeign:
        return Below(3) == 0 ? Pick(kGbkForeign) : Han(kind);
      case Make::ChineseLatin: {
        const std::string han = Han(kind);
        switch (Below(4)) {
          case 0: return han + " Zhang Wei";
          case 1: return han + "(Li Na)";
          case 2: return han + " Chén Jìng";
          default: return team ? "北京A队" : han;
        }
      }
      case Make::Words:
        break;
    }
    std::string name = Pick(kind.first);
    if (!kind.second.empty() && Below(3) != 0) name += " " + Pick(kind.second);
    return name;
  }
  std::mt19937 random_;
};

// The lines alternately in GBK and as they are (UTF-8), GBK first; a list of one line is GBK up
// to its first ";" and UTF-8 after it.
inline std::string PastedGbkAndUtf8(const std::string& utf8) {
  std::string bytes;
  size_t at = 0;
  bool gbk = true;
  while (at < utf8.size()) {
    size_t end = utf8.find("\r\n", at);
    end = end == std::string::npos ? utf8.size() : end + 2;
    if (at == 0 && end == utf8.size()) end = std::min(utf8.find(';'), utf8.size());
    const std::string part = utf8.substr(at, end - at);
    const std::string encoded = gbk ? Encoded("GBK", part) : part;
    if (encoded.starts_with("<")) return encoded;
    bytes += encoded;
    gbk = !gbk;
    at = end;
  }
  return bytes;
}

// The bytes a club's file holds for the UTF-8 text in the kind's encoding.
inline std::string FileBytes(const Kind& kind, const std::string& utf8) {
  const std::string encoding = kind.encoding;
  if (encoding == "UTF-8") return utf8;
  if (encoding == "UTF-8-BOM") return "\xEF\xBB\xBF" + utf8;
  if (encoding == "UTF-16LE-BOM") return "\xFF\xFE" + Encoded("UTF-16LE", utf8);
  if (encoding == "GBK+UTF-8") return PastedGbkAndUtf8(utf8);
  return Encoded(kind.encoding, utf8);
}

struct Tally {
  int read = 0, refused = 0, misread = 0;
  int refusal_names_own = 0;  // refusals naming the file's own encoding among those that failed
  std::string first_misread;   // the first list misread, as read
  std::string first_misread_written;  // and as written
  std::string first_refused;   // the first list refused
  int Total() const { return read + refused + misread; }
  int PerThousand(int n) const { return Total() == 0 ? 0 : (n * 1000 + Total() / 2) / Total(); }
};

// The name a refusal gives the kind's encoding.
inline std::string EncodingShownName(const Kind& kind) {
  const std::string encoding = kind.encoding;
  if (encoding == "GBK") return "GBK";
  if (encoding == "BIG5") return "Big5";
  if (encoding == "SHIFT_JIS") return "Shift-JIS";
  if (encoding == "EUC-KR") return "EUC-KR";
  if (encoding == "WINDOWS-1252") return "Windows-1252";
  if (encoding == "WINDOWS-1250") return "Windows-1250";
  if (encoding == "WINDOWS-1255") return "Windows-1255";
  if (encoding == "CP874") return "Windows-874";
  if (encoding == "GBK+UTF-8") return "none: the whole file is in no one encoding";
  return encoding.rfind("UTF-16", 0) == 0 ? "UTF-16" : "UTF-8";
}

// Whether the refusal (English) names `shown` among the readings that failed: before the
// part naming the encodings the file may be in, when it has one.
inline bool RefusalNamesAsFailed(const std::string& refusal, const std::string& shown) {
  const std::string english = Text_SelectLanguage(refusal, Lang_English);
  const size_t may_be = english.find("it may be ");
  const std::string failed = may_be == std::string::npos ? english : english.substr(0, may_be);
  return failed.find(" " + shown + ",") != std::string::npos || failed.find(" " + shown + " ") != std::string::npos ||
         failed.find(" " + shown + ":") != std::string::npos || failed.find(" " + shown + ";") != std::string::npos;
}

// `count` lists of the kind of `lines` lines each, from `seed`, read by the import's reader as
// from a file named `path`, in the program of that language.
inline Tally Read(const Kind& kind, int lines, int count, std::uint32_t seed, bool chinese_program,
                  const std::string& path) {
  LegacyCodePage_SetChinese(chinese_program ? 1 : 0);
  Generator generator(seed);
  Tally tally;
  const std::string shown = EncodingShownName(kind);
  for (int i = 0; i < count; ++i) {
    const std::string text = generator.List(kind, lines);
    const std::string bytes = FileBytes(kind, text);
    if (bytes.empty() || bytes[0] == '<') continue;  // a name the encoding cannot hold: a fault of the table
    std::string refusal;
    const std::optional<std::string> read = Bytes_ReadTextAutoEncoding(bytes, path, refusal);
    if (read && *read == text) {
      ++tally.read;
    } else if (read) {
      if (tally.misread++ == 0) {
        tally.first_misread = *read;
        tally.first_misread_written = text;
      }
    } else {
      if (tally.refused++ == 0) tally.first_refused = text;
      if (RefusalNamesAsFailed(refusal, shown)) ++tally.refusal_names_own;
    }
  }
  LegacyCodePage_SetChinese(-1);
  return tally;
}

}  // namespace name_lists
