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
  // Whether the kind is the Chinese program's (GBK) or the English one's (Windows-1252) own, whose
  // lists each program reads as written.
  bool own_chinese, own_english;
  // When given, one name of each list (and only one) is one of these: a name of another script
  // or language among the kind's own.
  std::vector<std::string> one_name = {};
  // Whether one encoding reads each line whole (a one-line paste of GBK and UTF-8 is half each).
  bool one_encoding = true;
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

// Names drawn by their weight in a people's statistics, written "name*weight" (the weight in
// thousands of bearers, or per mille of a generation's births, as the statistics give it).
// English: the United States census's commonest surnames and the social security office's
// commonest given names.
inline const std::vector<std::string> kEnglishGiven = {
    "James*33", "John*32", "Robert*31", "Michael*30", "William*24", "David*23", "Richard*15", "Joseph*13",
    "Thomas*13", "Charles*13", "Christopher*10", "Daniel*10", "Matthew*8", "Anthony*7", "Mark*7", "Donald*7",
    "Steven*7", "Paul*6", "Andrew*6", "Joshua*6", "Mary*26", "Patricia*11", "Jennifer*10", "Linda*10",
    "Elizabeth*9", "Barbara*9", "Susan*8", "Jessica*7", "Sarah*7", "Karen*7", "Nancy*6", "Lisa*6", "Betty*6",
    "Margaret*6", "Sandra*5", "Ashley*5", "Kimberly*5", "Emily*5", "Donna*5", "Michelle*5"};
inline const std::vector<std::string> kEnglishFamily = {
    "Smith*2443", "Johnson*1933", "Williams*1626", "Brown*1437", "Jones*1425", "Garcia*1166", "Miller*1161",
    "Davis*1116", "Rodriguez*1095", "Martinez*1060", "Hernandez*1043", "Lopez*874", "Gonzalez*841",
    "Wilson*801", "Anderson*784", "Thomas*756", "Taylor*751", "Moore*724", "Jackson*708", "Martin*702",
    "Lee*693", "Perez*681", "Thompson*664", "White*660", "Harris*624", "Sanchez*612", "Clark*562",
    "Ramirez*557", "Lewis*531", "Robinson*529", "Walker*523", "Young*484", "Allen*482", "King*465",
    "Wright*458", "Scott*439", "Torres*437", "Nguyen*437", "Hill*434", "Flores*433"};
// The thirty commonest accented given names and surnames of the Western languages (Spanish,
// Portuguese, German, French and the Nordic ones), by their bearers.
inline const std::vector<std::string> kWesternAccented = {
    "José*100", "García*80", "María*70", "Martínez*60", "Rodríguez*60", "Müller*60", "López*55", "González*55",
    "Sánchez*50", "Pérez*50", "Fernández*45", "Gómez*40", "João*30", "Díaz*30", "Hernández*30", "André*25",
    "Álvarez*25", "Jesús*20", "François*18", "Jürgen*15", "Bjørn*12", "Hélène*12", "Søren*10", "Álvaro*10",
    "Åke*8", "Céline*8", "Pål*6", "Zoë*6", "Bøe*3", "Høiland*2"};
// Norway's statistics office: the commonest given names and surnames.
inline const std::vector<std::string> kNorwegianGiven = {
    "Jan*23", "Per*20", "Bjørn*19", "Ole*17", "Lars*17", "Kjell*16", "Knut*15", "Svein*14", "Hans*13",
    "Arne*13", "Thomas*13", "Geir*12", "Tor*12", "Odd*11", "Terje*11", "Øystein*8", "Pål*7", "Jørgen*6",
    "Håkon*6", "Anne*23", "Inger*20", "Kari*19", "Marit*18", "Ingrid*16", "Liv*15", "Eva*12", "Berit*12",
    "Astrid*12", "Bjørg*11", "Hilde*11", "Anna*11", "Solveig*10", "Marianne*10", "Randi*10", "Ida*10",
    "Nina*9", "Ragnhild*9", "Elisabeth*9", "Kristin*9", "Åse*6"};
inline const std::vector<std::string> kNorwegianFamily = {
    "Hansen*50", "Johansen*47", "Olsen*44", "Larsen*37", "Andersen*37", "Pedersen*33", "Nilsen*31",
    "Kristiansen*21", "Jensen*21", "Karlsen*19", "Johnsen*18", "Pettersen*18", "Eriksen*17", "Berg*15",
    "Haugen*12", "Hagen*12", "Johannessen*11", "Andreassen*10", "Jacobsen*10", "Dahl*9", "Jørgensen*9",
    "Halvorsen*9", "Henriksen*9", "Lund*9", "Sørensen*8", "Jakobsen*8", "Moen*8", "Gundersen*7", "Iversen*7",
    "Strand*7", "Solberg*7", "Svendsen*7", "Eide*7", "Knutsen*6", "Martinsen*6", "Paulsen*6", "Bakken*6",
    "Nygård*5", "Bøe*4", "Høiland*2"};
// Hungary's statistics office.
inline const std::vector<std::string> kHungarianGiven = {
    "László*230", "István*220", "József*200", "János*170", "Zoltán*160", "Sándor*130", "Gábor*125",
    "Ferenc*125", "Attila*110", "Péter*110", "Tamás*105", "Zsolt*90", "Tibor*80", "András*80", "Csaba*75",
    "Imre*65", "Lajos*60", "György*60", "Balázs*55", "Gyula*55", "Mihály*50", "Károly*40", "Róbert*38",
    "Mária*260", "Erzsébet*150", "Katalin*110", "Ilona*100", "Éva*95", "Anna*90", "Zsuzsanna*75", "Margit*60",
    "Judit*60", "Ágnes*55", "Andrea*55", "Erika*50", "Krisztina*50", "Irén*40", "Eszter*40", "Ildikó*35",
    "Tünde*25", "Anikó*20", "Gyöngyi*15"};
inline const std::vector<std::string> kHungarianFamily = {
    "Nagy*230", "Kovács*220", "Tóth*220", "Szabó*215", "Horváth*200", "Varga*100", "Kiss*95", "Molnár*85",
    "Németh*80", "Farkas*75", "Balogh*70", "Papp*60", "Takács*55", "Juhász*55", "Lakatos*50", "Mészáros*45",
    "Oláh*45", "Simon*45", "Rácz*42", "Fekete*42", "Szilágyi*40", "Török*38", "Fehér*37", "Balázs*36",
    "Gál*34", "Kis*34", "Szűcs*34", "Kocsis*32", "Orsós*31", "Pintér*31", "Fodor*30", "Szalai*30", "Sipos*30",
    "Magyar*30", "Lukács*29", "Gulyás*29", "Biró*28", "Király*28", "Katona*26", "László*26", "Jakab*25",
    "Bogdán*25", "Sándor*25", "Boros*24", "Fazekas*24", "Kelemen*24", "Antal*23", "Orosz*23", "Somogyi*23",
    "Fülöp*22", "Hegedűs*20", "Vörös*18", "Szőke*15"};
// Taiwan's interior ministry: the commonest surnames (per mille); Japan's commonest given names
// of a generation, in kana.
inline const std::vector<std::string> kTaiwanFamily = {
    "陳*111", "林*83", "黃*60", "張*53", "李*51", "王*41", "吳*40", "劉*32", "蔡*29", "楊*27", "許*23", "鄭*19",
    "謝*18", "郭*17", "洪*16", "曾*14", "邱*14", "廖*13", "賴*13", "周*12", "徐*11", "蘇*11", "葉*10", "莊*10",
    "呂*9", "江*9", "何*9", "蕭*8", "羅*8", "高*8"};
inline const std::vector<std::string> kKanaGiven = {
    "さくら*30", "ゆい*28", "ひなた*27", "あおい*26", "はると*25", "そうた*24", "ゆうと*22", "みなと*20",
    "ひまり*19", "めい*18", "りん*17", "はるか*16", "ゆうき*15", "カオリ*12", "ケンジ*11", "ユミコ*10",
    "タクヤ*9", "ひろし*9", "アキラ*8", "マリ*7"};
// France's statistics office: the commonest given names and surnames, with their accents.
inline const std::vector<std::string> kFrenchGiven = {
    "Jean*180", "Marie*170", "Pierre*90", "Michel*85", "André*60", "Philippe*60", "René*40", "Louis*40",
    "Alain*55", "Jacques*55", "Bernard*50", "Nathalie*60", "Isabelle*60", "Sylvie*55", "Catherine*55",
    "Françoise*50", "Monique*45", "Hélène*30", "Céline*30", "Valérie*30", "Stéphanie*30", "Aurélie*20",
    "Émilie*20", "Chloé*18", "Léa*18", "Zoé*10", "Jérôme*25", "Frédéric*25", "Gérard*35", "Noël*8"};
inline const std::vector<std::string> kFrenchFamily = {
    "Martin*230", "Bernard*110", "Thomas*100", "Petit*95", "Robert*95", "Richard*90", "Durand*85",
    "Dubois*85", "Moreau*80", "Laurent*75", "Simon*75", "Michel*75", "Lefebvre*70", "Leroy*65", "Roux*60",
    "David*60", "Bertrand*55", "Morel*55", "Fournier*55", "Girard*50", "Bonnet*45", "Dupont*45",
    "Lambert*45", "Fontaine*45", "Rousseau*45", "Vincent*45", "Lefèvre*40", "Faure*40", "Mercier*40",
    "Guérin*35", "Clément*30", "Chevalier*35", "Gauthier*30", "Rivière*20", "Hébert*15", "Bérard*10"};
// Ukraine's commonest surnames and given names.
inline const std::vector<std::string> kUkrainianGiven = {
    "Олександр*100", "Сергій*80", "Володимир*75", "Андрій*70", "Микола*65", "Іван*60", "Василь*55",
    "Юрій*50", "Віктор*48", "Олег*45", "Дмитро*42", "Петро*40", "Михайло*38", "Ігор*35", "Євген*30",
    "Тетяна*90", "Олена*85", "Наталія*80", "Світлана*70", "Ірина*65", "Людмила*60", "Галина*55",
    "Валентина*50", "Ольга*48", "Марія*45", "Оксана*44", "Надія*40", "Юлія*38", "Ганна*35", "Любов*30"};
inline const std::vector<std::string> kUkrainianFamily = {
    "Мельник*100", "Шевченко*95", "Бойко*90", "Коваленко*85", "Бондаренко*80", "Ткаченко*75",
    "Ковальчук*70", "Кравченко*68", "Олійник*66", "Шевчук*64", "Коваль*62", "Поліщук*60", "Бондар*58",
    "Ткачук*56", "Марченко*54", "Руденко*52", "Савченко*50", "Мороз*48", "Лисенко*46", "Петренко*44",
    "Клименко*42", "Павленко*40", "Кравчук*38", "Кузьменко*36", "Пономаренко*34", "Савчук*32",
    "Василенко*30", "Левченко*28", "Харченко*26", "Сидоренко*24", "Гончаренко*22", "Карпенко*20",
    "Іваненко*18", "Ґудзь*5"};

// Vietnam's commonest family names (per mille of the people) and given names, a middle name
// before them.
inline const std::vector<std::string> kVietnameseFamily = {
    "Nguyễn*380", "Trần*110", "Lê*95", "Phạm*70", "Hoàng*51", "Huỳnh*51", "Phan*45", "Vũ*39", "Võ*39", "Đặng*21",
    "Bùi*20", "Đỗ*14", "Hồ*13", "Ngô*13", "Dương*10", "Lý*5"};
inline const std::vector<std::string> kVietnameseGiven = {
    "Văn Hùng*20", "Văn Dũng*18", "Văn Nam*15", "Minh Tuấn*15", "Đức Anh*14", "Quang Hải*12", "Văn Long*12",
    "Minh Đức*10", "Văn Sơn*10", "Hữu Thắng*8", "Thị Lan*20", "Thị Hương*18", "Thị Mai*16", "Thị Hoa*15",
    "Thị Linh*14", "Thị Thảo*12", "Thị Trang*12", "Thị Hà*10", "Thị Hạnh*10", "Ngọc Anh*10", "Thu Phương*8",
    "Minh Anh*8", "Phan Lan Mai*2"};
// Greece's commonest surnames and given names.
inline const std::vector<std::string> kGreekFamily = {
    "Παπαδόπουλος*60", "Παπαδοπούλου*50", "Γεωργίου*45", "Οικονόμου*40", "Παπανικολάου*35", "Βασιλείου*35",
    "Νικολάου*35", "Δημητρίου*35", "Ιωάννου*30", "Κωνσταντίνου*30", "Αθανασίου*25", "Χριστοδούλου*20",
    "Παπαγεωργίου*20", "Μακρής*15", "Παππάς*15", "Αντωνίου*15", "Καραγιάννης*12", "Ζαφειρίου*5"};
inline const std::vector<std::string> kGreekGiven = {
    "Γιώργος*60", "Γιάννης*55", "Κωνσταντίνος*50", "Δημήτρης*45", "Νίκος*40", "Παναγιώτης*35", "Βασίλης*30",
    "Χρήστος*30", "Αθανάσιος*20", "Μιχάλης*15", "Μαρία*70", "Ελένη*45", "Αικατερίνη*35", "Βασιλική*30",
    "Σοφία*25", "Αγγελική*20", "Δέσποινα*15", "Ευαγγελία*15", "Ειρήνη*15", "Χαρά*5"};
// Turkey's statistics institute: the commonest surnames and given names.
inline const std::vector<std::string> kTurkishFamily = {
    "Yılmaz*100", "Kaya*75", "Demir*70", "Şahin*60", "Çelik*60", "Yıldız*55", "Yıldırım*55", "Öztürk*50",
    "Aydın*50", "Özdemir*45", "Arslan*40", "Doğan*40", "Kılıç*35", "Aslan*30", "Çetin*30", "Kara*30", "Koç*28",
    "Kurt*28", "Özkan*25", "Şimşek*22"};
inline const std::vector<std::string> kTurkishGiven = {
    "Mehmet*100", "Mustafa*80", "Ahmet*65", "Ali*55", "Hüseyin*50", "Hasan*45", "İbrahim*40", "İsmail*30",
    "Osman*25", "Yusuf*25", "Fatma*80", "Ayşe*65", "Emine*55", "Hatice*50", "Zeynep*40", "Elif*30", "Meryem*25",
    "Şerife*20", "Zehra*20", "Sultan*15"};
// Lithuania's and Latvia's commonest surnames and given names.
inline const std::vector<std::string> kBalticFamily = {
    "Kazlauskas*40", "Jankauskas*30", "Petrauskas*30", "Stankevičius*25", "Vasiliauskas*25", "Žukauskas*20",
    "Butkus*20", "Paulauskas*20", "Urbonas*18", "Kavaliauskas*18", "Navickas*15", "Ramanauskas*15", "Bērziņš*25",
    "Kalniņš*20", "Ozoliņš*18", "Jansons*18", "Ozols*15", "Liepiņš*12", "Krūmiņš*12", "Eglītis*10"};
inline const std::vector<std::string> kBalticGiven = {
    "Jonas*40", "Antanas*30", "Tomas*25", "Mindaugas*20", "Darius*20", "Vytautas*18", "Kęstutis*10", "Ona*30",
    "Janina*20", "Irena*20", "Rūta*15", "Danutė*12", "Jūratė*10", "Birutė*10", "Jānis*35", "Andris*20",
    "Pēteris*15", "Anna*20", "Kristīne*15", "Līga*10"};
// Russia's commonest surnames and given names.
inline const std::vector<std::string> kRussianFamily = {
    "Иванов*100", "Смирнов*90", "Кузнецов*70", "Попов*60", "Васильев*55", "Петров*50", "Соколов*45",
    "Михайлов*40", "Новиков*35", "Фёдоров*35", "Морозов*30", "Волков*30", "Алексеев*28", "Лебедев*26",
    "Семёнов*25", "Егоров*24", "Павлов*23", "Козлов*22", "Иванова*60", "Смирнова*50", "Кузнецова*40"};
inline const std::vector<std::string> kRussianGiven = {
    "Александр*100", "Сергей*90", "Дмитрий*70", "Андрей*65", "Алексей*60", "Максим*45", "Евгений*40",
    "Иван*40", "Михаил*35", "Владимир*35", "Елена*80", "Ольга*70", "Наталья*65", "Татьяна*60", "Ирина*55",
    "Анна*50", "Светлана*45", "Мария*40", "Екатерина*40", "Юлия*35"};
// Germany's, Spain's and Iceland's commonest surnames and given names.
inline const std::vector<std::string> kGermanFamily = {
    "Müller*250", "Schmidt*190", "Schneider*115", "Fischer*100", "Weber*85", "Meyer*80", "Wagner*75",
    "Becker*70", "Schulz*70", "Hoffmann*65", "Schäfer*55", "Koch*55", "Bauer*55", "Richter*50", "Klein*50",
    "Wolf*48", "Schröder*47", "Neumann*46", "Schwarz*44", "Zimmermann*42", "Braun*40", "Krüger*40",
    "Hartmann*38", "Lange*37", "Krause*35", "Köhler*30", "König*30", "Weiß*25", "Böhm*20", "Jäger*20"};
inline const std::vector<std::string> kGermanGiven = {
    "Peter*60", "Michael*60", "Thomas*55", "Andreas*50", "Wolfgang*45", "Klaus*40", "Jürgen*40", "Günter*30",
    "Stefan*35", "Christian*35", "Uwe*25", "Jörg*20", "Ursula*50", "Sabine*40", "Monika*40", "Petra*35",
    "Karin*35", "Renate*30", "Helga*30", "Gabriele*30", "Brigitte*30", "Jürgen*10", "Björn*5", "Käthe*3"};
inline const std::vector<std::string> kSpanishFamily = {
    "García*145", "Rodríguez*93", "González*92", "Fernández*90", "López*86", "Martínez*83", "Sánchez*80",
    "Pérez*76", "Gómez*49", "Martín*48", "Jiménez*39", "Ruiz*35", "Hernández*35", "Díaz*34", "Moreno*32",
    "Muñoz*27", "Álvarez*27", "Romero*24", "Alonso*21", "Gutiérrez*21", "Navarro*19", "Torres*19",
    "Domínguez*17", "Vázquez*16", "Ramos*16", "Gil*15", "Ramírez*15", "Serrano*14", "Ibáñez*7", "Núñez*10",
    "Peña*9"};
inline const std::vector<std::string> kSpanishGiven = {
    "Antonio*65", "José*60", "Manuel*55", "Francisco*45", "David*40", "Juan*40", "Javier*35", "José Luis*30",
    "Daniel*30", "Jesús*25", "Ángel*20", "María Carmen*60", "María*55", "Carmen*50", "Ana María*25", "Laura*25",
    "María Pilar*22", "Josefa*20", "Isabel*20", "Lucía*18", "Sofía*15", "Martina*12", "Inés*8"};
inline const std::vector<std::string> kIcelandicFamily = {
    "Jónsson*55", "Sigurðsson*40", "Guðmundsson*35", "Gunnarsson*25", "Ólafsson*25", "Einarsson*20",
    "Kristjánsson*20", "Magnússon*18", "Stefánsson*18", "Jóhannsson*15", "Jónsdóttir*55", "Sigurðardóttir*40",
    "Guðmundsdóttir*35", "Gunnarsdóttir*25", "Ólafsdóttir*25", "Þórðarson*8", "Þorsteinsdóttir*8"};
inline const std::vector<std::string> kIcelandicGiven = {
    "Jón*55", "Sigurður*45", "Guðmundur*40", "Gunnar*30", "Ólafur*28", "Einar*25", "Kristján*24", "Magnús*22",
    "Stefán*20", "Jóhann*20", "Þórður*10", "Þorsteinn*10", "Guðrún*50", "Anna*40", "Kristín*35",
    "Sigríður*35", "Margrét*30", "Helga*28", "Sigrún*22", "Ingibjörg*20", "Jóhanna*18", "María*18", "Þóra*10",
    "Ragnheiður*8"};
// Poland's and the Czech Republic's commonest surnames and given names.
inline const std::vector<std::string> kPolishFamily = {
    "Nowak*200", "Kowalski*140", "Wiśniewski*110", "Wójcik*100", "Kowalczyk*98", "Kamiński*95",
    "Lewandowski*93", "Zieliński*91", "Szymański*89", "Woźniak*88", "Dąbrowski*86", "Kozłowski*76",
    "Jankowski*68", "Mazur*67", "Wojciechowski*66", "Kwiatkowski*65", "Krawczyk*62", "Kaczmarek*60",
    "Piotrowski*59", "Grabowski*56"};
inline const std::vector<std::string> kPolishGiven = {
    "Anna*110", "Maria*100", "Katarzyna*60", "Małgorzata*60", "Agnieszka*55", "Krystyna*45", "Barbara*45",
    "Ewa*45", "Elżbieta*45", "Zofia*40", "Piotr*70", "Krzysztof*70", "Andrzej*68", "Tomasz*60", "Paweł*55",
    "Jan*55", "Michał*50", "Marcin*50", "Stanisław*45", "Jakub*40"};
inline const std::vector<std::string> kCzechFamily = {
    "Novák*70", "Svoboda*50", "Novotný*48", "Dvořák*45", "Černý*37", "Procházka*34", "Kučera*32", "Veselý*29",
    "Horák*26", "Němec*24", "Marek*22", "Pospíšil*21", "Pokorný*21", "Hájek*20", "Král*20", "Jelínek*19",
    "Růžička*18", "Beneš*18", "Fiala*17", "Sedláček*16"};
inline const std::vector<std::string> kCzechGiven = {
    "Jiří*90", "Jan*85", "Petr*80", "Josef*60", "Pavel*58", "Martin*52", "Tomáš*50", "Jaroslav*48",
    "Miroslav*44", "Zdeněk*40", "Marie*90", "Jana*85", "Eva*60", "Hana*55", "Anna*50", "Lenka*45",
    "Kateřina*42", "Věra*38", "Lucie*36", "Alena*34"};
// Israel's commonest surnames and given names.
inline const std::vector<std::string> kHebrewFamily = {
    "כהן*100", "לוי*60", "מזרחי*25", "פרץ*20", "ביטון*18", "דהן*15", "אברהם*14", "פרידמן*13", "אזולאי*12",
    "מלכה*11", "אוחיון*10", "שפירא*8"};
inline const std::vector<std::string> kHebrewGiven = {
    "דוד*40", "משה*35", "יוסף*35", "אברהם*25", "יעקב*25", "מרים*30", "שרה*30", "רחל*25", "נועה*20", "תמר*20",
    "אסתר*20", "יצחק*20"};

inline const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"gbk_chinese", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, false},
      {"gbk_foreign_pinyin", "GBK", Make::GbkForeign, kGbkSurnames, kGbkGiven, true, false},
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
      {"gbk_one_kana", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, false,
       {"はるか", "ゆうと", "あおい", "そうた", "みなと", "カオリ", "ケンジ", "ユミコ", "タクヤ", "ひろし"}},
      {"gbk_one_cyrillic", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, false,
       {"Борисов", "Волкова", "Лебедев", "Орлова", "Зайцев", "Макаров", "Никитина", "Тарасов", "Белова", "Егоров",
        "Ю. Морозов", "ЖУКОВА"}},
      {"gbk_one_greek", "GBK", Make::HanNames, kGbkSurnames, kGbkGiven, true, false,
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
      {"gbk_utf8_pasted", "GBK+UTF-8", Make::GbkForeign, kGbkSurnames, kGbkGiven, false, false, {}, false},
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
      // Kinds drawn by weight from each language's statistics.
      {"cp1252_one_accented", "WINDOWS-1252", Make::Words, kEnglishGiven, kEnglishFamily, false, true, kWesternAccented},
      {"cp1252_norwegian", "WINDOWS-1252", Make::Words, kNorwegianGiven, kNorwegianFamily, false, true},
      {"cp1250_hungarian", "WINDOWS-1250", Make::Words, kHungarianGiven, kHungarianFamily, false, false},
      {"big5_one_kana", "BIG5-HKSCS", Make::HanNames, kTaiwanFamily, kBig5Given, false, false, kKanaGiven},
      {"macroman_french", "MACINTOSH", Make::Words, kFrenchGiven, kFrenchFamily, false, false},
      {"koi8u_ukrainian", "KOI8-U", Make::Words, kUkrainianGiven, kUkrainianFamily, false, false},
      {"cp1252_nul_padded", "WINDOWS-1252+NUL", Make::Words, kEnglishGiven, kEnglishFamily, false, true,
       kWesternAccented},
      // The kinds a club brings, drawn by weight from each language's statistics.
      {"ascii_english", "WINDOWS-1252", Make::Words, kEnglishGiven, kEnglishFamily, true, true},
      {"cp1252_french", "WINDOWS-1252", Make::Words, kFrenchGiven, kFrenchFamily, false, true},
      {"cp1252_german", "WINDOWS-1252", Make::Words, kGermanGiven, kGermanFamily, false, true},
      {"cp1252_spanish", "WINDOWS-1252", Make::Words, kSpanishGiven, kSpanishFamily, false, true},
      {"cp1252_icelandic", "WINDOWS-1252", Make::Words, kIcelandicGiven, kIcelandicFamily, false, true},
      {"cp1250_polish_stats", "WINDOWS-1250", Make::Words, kPolishGiven, kPolishFamily, false, false},
      {"cp1250_czech_stats", "WINDOWS-1250", Make::Words, kCzechGiven, kCzechFamily, false, false},
      {"cp1251_russian", "WINDOWS-1251", Make::Words, kRussianGiven, kRussianFamily, false, false},
      {"koi8r_russian", "KOI8-R", Make::Words, kRussianGiven, kRussianFamily, false, false},
      {"cp1253_greek", "WINDOWS-1253", Make::Words, kGreekGiven, kGreekFamily, false, false},
      {"cp1254_turkish", "WINDOWS-1254", Make::Words, kTurkishGiven, kTurkishFamily, false, false},
      {"cp1255_hebrew_stats", "WINDOWS-1255", Make::Words, kHebrewGiven, kHebrewFamily, false, false},
      {"cp1257_baltic", "WINDOWS-1257", Make::Words, kBalticGiven, kBalticFamily, false, false},
      {"cp1258_vietnamese", "WINDOWS-1258", Make::Words, kVietnameseFamily, kVietnameseGiven, false, false},
      {"shift_jis_one_western", "SHIFT_JIS", Make::Words, kKanaGiven, {"佐藤*19", "鈴木*18", "高橋*14", "田中*13",
       "伊藤*11", "渡辺*11", "山本*11", "中村*11", "小林*10", "加藤*9"}, false, false, kEnglishGiven},
      {"utf8_vietnamese_stats", "UTF-8", Make::Words, kVietnameseFamily, kVietnameseGiven, true, true},
      {"utf16_unmarked_russian", "UTF-16LE", Make::Words, kRussianGiven, kRussianFamily, true, true},
      {"utf8bom_one_latin1", "UTF-8-BOM+1252", Make::Words, kFrenchGiven, kFrenchFamily, true, true},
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
  // A name of the list, by its weight when it is written "name*weight".
  std::string Pick(const std::vector<std::string>& from) {
    const auto weight = [](const std::string& entry) {
      const size_t star = entry.rfind('*');
      return star == std::string::npos ? 1 : std::stoi(entry.substr(star + 1));
    };
    int total = 0;
    for (const std::string& entry : from) total += weight(entry);
    int at = Below(total);
    for (const std::string& entry : from) {
      if ((at -= weight(entry)) < 0) return entry.substr(0, entry.rfind('*'));
    }
    return from.back();
  }
  std::string Han(const Kind& kind) {
    std::string name = Pick(kind.first);
    const int rest = 1 + Below(2);
    for (int k = 0; k < rest; ++k) name += Pick(kind.second);
    return name;
  }
  std::string Name(const Kind& kind, bool team) {
    switch (kind.make) {
      case Make::HanNames:
        return team && Below(2) == 0 ? Han(kind) + (kind.first == kGbkSurnames ? "队" : "隊") : Han(kind);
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
  // A UTF-8 file whose last line a member typed in another program, in Windows-1252.
  if (encoding == "UTF-8-BOM+1252") {
    const size_t last = utf8.rfind("\r\n", utf8.size() - 3);
    const size_t at = last == std::string::npos ? 0 : last + 2;
    return "\xEF\xBB\xBF" + utf8.substr(0, at) + Encoded("WINDOWS-1252", utf8.substr(at));
  }
  if (encoding == "UTF-16LE-BOM") return "\xFF\xFE" + Encoded("UTF-16LE", utf8);
  if (encoding == "GBK+UTF-8") return PastedGbkAndUtf8(utf8);
  // A fixed-size record a spreadsheet macro or an old program writes: zero bytes fill it.
  if (encoding == "WINDOWS-1252+NUL") {
    const std::string bytes = Encoded("WINDOWS-1252", utf8);
    return bytes + std::string(512 - bytes.size() % 512, '\0');
  }
  return Encoded(kind.encoding, utf8);
}

// What the reader made of the lists of a kind: shown as written (`right`, of which `sure`);
// shown otherwise with the line beside the box naming the reading and the right one among those
// offered (`pick`: the director picks it); shown otherwise and called sure, which no one is told
// (`misread`); shown otherwise without the right reading offered (`lost`); or refused.
struct Tally {
  int right = 0, sure = 0, pick = 0, misread = 0, lost = 0, refused = 0;
  std::string first_wrong;          // the first list misread or lost, as read
  std::string first_wrong_written;  // and as written
  std::string first_refused;        // the first list refused
  std::string first_pick;           // the first list shown otherwise, and its encoding as read
  int Total() const { return right + pick + misread + lost + refused; }
  int PerThousand(int n) const { return Total() == 0 ? 0 : (n * 1000 + Total() / 2) / Total(); }
};

// `count` lists of the kind of `lines` lines each, from `seed`, read by the import's reader as
// from a file named `path`, in the program of that language.
inline Tally Read(const Kind& kind, int lines, int count, std::uint32_t seed, bool chinese_program,
                  const std::string& path) {
  LegacyCodePage_SetChinese(chinese_program ? 1 : 0);
  Generator generator(seed);
  Tally tally;
  for (int i = 0; i < count; ++i) {
    const std::string text = generator.List(kind, lines);
    const std::string bytes = FileBytes(kind, text);
    if (bytes.empty() || bytes[0] == '<') continue;  // a name the encoding cannot hold: a fault of the table
    const TextFileReading read = TextBytes_Read(bytes, path);
    const auto offered = std::any_of(read.offered.begin(), read.offered.end(),
                                     [&](const LegacyReading& r) { return r.text == text; });
    const auto wrong = [&](int& count_of) {
      if (count_of++ == 0 && tally.first_wrong.empty()) {
        tally.first_wrong = read.encoding + ": " + *read.text;
        tally.first_wrong_written = text;
      }
    };
    if (!read.text) {
      if (tally.refused++ == 0) tally.first_refused = text;
    } else if (*read.text == text) {
      ++tally.right;
      if (read.sure) ++tally.sure;
    } else if (read.sure) {
      wrong(tally.misread);
    } else if (!offered) {
      wrong(tally.lost);
    } else if (tally.pick++ == 0) {
      tally.first_pick = read.encoding + ": " + *read.text;
    }
  }
  LegacyCodePage_SetChinese(-1);
  return tally;
}

}  // namespace name_lists
