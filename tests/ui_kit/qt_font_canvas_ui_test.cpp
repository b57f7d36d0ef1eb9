#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "core/bridge_codes.h"
#include "ui_kit/model/gdi_draw.h"
#include "ui_kit/qt_canvas.h"
#include "ui_kit/qt_font.h"
#include "ink_checks.h"
#include "ui_test_app.h"

namespace {

class QtFontTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
};

bool FoundInFamilies(const QFont& font, char32_t c) {
  for (const QString& family : font.families()) {
    if (QFontMetrics(QFont(family)).inFontUcs4(c)) return true;
  }
  return false;
}

TEST_F(QtFontTest, CellHeightOfEveryFaceWithFallbacks) {
  for (const char* face : {"宋体", "微软雅黑", "Microsoft Sans Serif"}) {
    const QFont font = Font_FromSpec(Gdi_FontSpec(350, face));
    const QFontMetricsF metrics(font);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 350.0, 3.5) << face;
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "WenQuanYi Micro Hei" || family == "DejaVu Sans")
        << face << " resolved to " << family.toStdString();
    for (char32_t c : {U'中', U'桥', U'♠', U'♥', U'♦', U'♣'}) {
      EXPECT_TRUE(FoundInFamilies(font, c)) << face << " lacks U+" << std::hex << int(c);
    }
  }
}

TEST_F(QtFontTest, NegativeHeightIsTheCharacterHeightAndTheCacheIgnoresCase) {
  EXPECT_EQ(Font_FromSpec(Gdi_FontSpec(-27, "Microsoft Sans Serif")).pixelSize(), 27);
  Gdi_FontSpec bold(560, "微软雅黑");
  bold.bold = true;
  EXPECT_EQ(Font_FromSpec(bold).weight(), QFont::Black);
  EXPECT_EQ(Gdi_FontCache_Get(Gdi_FontSpec(200, "Microsoft Sans Serif")),
            Gdi_FontCache_Get(Gdi_FontSpec(200, "microsoft sans SERIF")));
  EXPECT_EQ(DrawText_ToQtFlags(DrawText_SingleLine | DrawText_Right | DrawText_Bottom),
            int(Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine));
  EXPECT_EQ(DrawText_ToQtFlags(DrawText_Center | DrawText_VCenter | DrawText_WordBreak) & Qt::AlignVCenter, 0);
}

// A page in 0.01 mm mapped onto a picture: extents come back in page units.
TEST_F(QtFontTest, CanvasMeasuresInLogicalUnitsUnderTheMapping) {
  QImage image(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
  image.fill(Qt::white);
  QPainter painter(&image);
  QtCanvas dc(painter);
  Canvas_Mapping map;
  map.viewport_extent = {960, 960};
  map.window_extent = {254000, 254000};
  dc.SetMapping(map);
  dc.SelectFont(Gdi_FontSpec(350, "微软雅黑"));
  const Gdi_Size extent = dc.TextExtent("桥牌 Bridge");
  EXPECT_NEAR(extent.cy, 350, 4);
  EXPECT_GT(extent.cx, 350 * 3);
  EXPECT_EQ(painter.font().pixelSize(), Font_PixelSize("微软雅黑", 350));
  dc.Save();
  dc.SelectFont(Gdi_FontSpec(700, "宋体"));
  dc.Restore();
  EXPECT_EQ(painter.font(), Gdi_FontCache_Get(Gdi_FontSpec(350, "微软雅黑")));
}

// Every call once on an image and on a PDF page (the printer path), and a sample picture of
// the symbols and buttons to look at.
TEST_F(QtFontTest, DrawsEveryCallOnImageAndPdf) {
  auto draw_all = [](Canvas& dc) {
    dc.SelectFont(Gdi_FontSpec(400, "微软雅黑"));
    for (int kind = Suit_Clubs; kind <= StrainSymbol_Pass; ++kind) {
      DrawStrainSymbol({200 + kind * 1200, 200, 1200 + kind * 1200, 1200}, dc, kind);
    }
    Gdi_ButtonFace face;
    face.rect = {200, 1600, 3200, 2400};
    face.caption = "确定 OK";
    Gdi_DrawButtonBox(dc, face, false);
    face.rect = {3600, 1600, 6600, 2400};
    face.selected = true;
    face.text_color = Color_White;
    Gdi_DrawColorButton(dc, face, false);
    Gdi_FillRoundRect(dc, Color_Rgb(235, 235, 235), Color_Rgb(128, 128, 128), 10, 200,
                      {7000, 1600, 9800, 2400});
    Gdi_DrawTextRect(DrawText_SingleLine | DrawText_VCenter, dc, "很长的中文文字不会超出方框 ♠A♥K", "微软雅黑",
                     400, false, Color_Rgb(255, 255, 200), {200, 2800, 5200, 3400});
    Gdi_DashedPolyline(dc, Color_Rgb(96, 96, 96), {{{200, 3800}, {5200, 3800}, {5200, 4400}}});
    GdiPlus_FillHalfTransparent(dc, {6000, 2800, 9000, 4400});
    int status = GdiPlus_Ok;
    Gdiplus_FillHatchQuad(dc, status, Hatch_DiagonalCross, {200, 4600, 3000, 5400}, Color_Black, Color_White);
    Gdi_FillFrameRect(dc, {3400, 4600, 6000, 5400}, Color_Rgb(200, 230, 255), Color_Black);
    dc.SelectPen(Gdi_Pen{Color_Rgb(0, 96, 0), 10, Pen_Dotted});
    dc.Ellipse({6400, 4600, 9000, 5400}, Color_None);
    QImage emblem(4, 4, QImage::Format_RGB32);
    emblem.fill(QColor(0, 128, 128));
    dc.StretchPicture(QtCanvasPicture("emblem", emblem), {9200, 200, 10400, 1400});
    return status;
  };
  Canvas_Mapping map;  // 0.01 mm at 960 dpi: the sample page fills the picture
  map.viewport_extent = {9600, 9600};
  map.window_extent = {254000, 254000};

  QImage image(400, 240, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QtCanvas dc(painter);
    dc.SetMapping(map);
    EXPECT_EQ(draw_all(dc), GdiPlus_Ok);
  }
  EXPECT_TRUE(image.save("canvas_sample.png"));
  EXPECT_EQ(QColor(image.pixel(117, 26)), QColor(220, 0, 32));  // inside the heart
  EXPECT_EQ(QColor(image.pixel(370, 30)), QColor(0, 128, 128));  // the stretched picture

  QTemporaryDir dir;
  const QString pdf_path = dir.filePath("page.pdf");
  {
    QPdfWriter pdf(pdf_path);
    QPainter painter(&pdf);
    QtCanvas dc(painter);
    Canvas_Mapping printer = map;
    printer.viewport_extent = {pdf.resolution() * 10, pdf.resolution() * 10};
    dc.SetMapping(printer);
    EXPECT_EQ(draw_all(dc), GdiPlus_Ok);
  }
  EXPECT_GT(QFileInfo(pdf_path).size(), 1000);
}

// A canvas hands its painter back as it found it: the pages of one printed document each get a
// canvas of their own over the document's one painter, and each page maps as the first does.
TEST(QtCanvasUi, EachCanvasOverOnePainterMapsAsTheFirst) {
  EnsureQtApplication();
  QImage image(800, 800, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.translate(3, 5);  // what the painter came with stays under every canvas
  const QTransform device = painter.transform();
  const QFont font = painter.font();
  Canvas_Mapping mapping;
  mapping.viewport_extent = {1200, 1200};
  mapping.window_extent = {25400, 25400};
  std::vector<QTransform> pages;
  for (int page = 0; page < 3; ++page) {
    QtCanvas dc(painter);
    dc.SetMapping(mapping);
    dc.SelectFont(Gdi_FontSpec(2000, "微软雅黑"));
    pages.push_back(painter.transform());
  }
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(pages[2], pages[0]);
  EXPECT_EQ(painter.transform(), device);
  EXPECT_EQ(painter.font(), font);
}

// A name of every script, drawn through the canvas in every face the painters name, plain and
// bold: each letter from a face that has it (no box) and drawn with ink (no empty outline).
TEST_F(QtFontTest, EveryLetterOfANameOfEveryScriptHasInk) {
  constexpr int Row = 60;
  std::vector<std::string> names;
  for (const ink_check::ScriptNames& script : ink_check::EveryScript())
    names.insert(names.end(), script.names.begin(), script.names.end());
  const std::pair<const char*, const char*> faces[] = {{"宋体", "song"}, {"微软雅黑", "yahei"}, {"Microsoft Sans Serif", "sans"}};
  for (const auto& [face, shot] : faces)
    for (const bool bold : {false, true}) {
      Gdi_FontSpec spec(48, face);
      spec.bold = bold;
      QImage image(900, Row * static_cast<int>(names.size()), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      QtCanvas dc(painter);
      dc.SelectFont(spec);
      for (size_t i = 0; i < names.size(); ++i) {
        const int top = Row * static_cast<int>(i);
        dc.DrawText(names[i], {10, top, 890, top + Row}, DrawText_SingleLine | DrawText_VCenter);
        const QString name = QString::fromStdString(names[i]);
        const QFont font = Font_ForText(Gdi_FontCache_Get(spec), name);
        const QFontMetricsF metrics(font);
        const double height = metrics.ascent() + metrics.descent();
        const QRectF box(10, top + (Row - height) / 2, ink_check::Width(font, name), height);
        const std::string where = std::string(face) + (bold ? " bold: " : ": ");
        const std::string boxes = ink_check::MissingLetters(font, name);
        EXPECT_TRUE(boxes.empty()) << where << boxes;
        for (const std::string& fault : ink_check::InklessLetters(image, box, font, name)) ADD_FAILURE() << where << fault;
      }
      painter.end();
      EXPECT_TRUE(image.save(QString("every_script_%1%2.png").arg(shot, bold ? "_bold" : "")));
    }
}

// The lines of a block are measured one by one: a line WenQuanYi draws whole keeps its order
// (and its width) under a line of pinyin, drawn as it is alone, so its box cuts nothing off.
TEST_F(QtFontTest, EachLineOfABlockIsDrawnAsItWasMeasured) {
  const Gdi_FontSpec spec(48, "微软雅黑");
  const std::string first = "Wang Mu", second = "Lǚ Xiǎo";
  const auto drawn = [&](const std::string& text, int& height) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas dc(painter);
    dc.SelectFont(spec);
    height = dc.DrawText(text, {10, 10, 390, 190}, DrawText_Left);
    return image;
  };
  int alone = 0, both = 0;
  const QImage line = drawn(first, alone);
  const QImage block = drawn(first + "\n" + second, both);
  block.save("every_script_block.png");
  EXPECT_EQ(both, 2 * alone);
  EXPECT_TRUE(block.copy(0, 0, 400, 10 + alone) == line.copy(0, 0, 400, 10 + alone))
      << "the block's first line is drawn otherwise than alone (every_script_block.png)";
  const QString text = QString::fromStdString(second);
  const QFont font = Font_ForText(Gdi_FontCache_Get(spec), text);
  for (const std::string& fault : ink_check::InklessLetters(block, QRectF(10, 10 + alone, ink_check::Width(font, text), alone), font, text))
    ADD_FAILURE() << fault;
}

// A text WenQuanYi draws whole keeps the order it always had (its Latin and figures look as
// they did); one with a character it leaves blank asks DejaVu first, its Chinese still
// WenQuanYi's, at the same size.
TEST_F(QtFontTest, OnlyATextWenQuanYiLeavesBlankAsksDejaVuFirst) {
  const QFont font = Gdi_FontCache_Get(Gdi_FontSpec(350, "微软雅黑"));
  for (const char* kept : {"北京队 Lions 12:30", "Müller “张” 3½", "やまだ 김민준", "－１２", "4♠ √", "Zhāng Dvořák Пётр"})
    EXPECT_EQ(Font_ForText(font, QString::fromStdString(kept)), font) << kept;
  for (const char* moved : {"Xiǎo", "ǖ", "Team Ⅴ", "25℃"})
    EXPECT_EQ(Font_ForText(font, QString::fromStdString(moved)).families().front(), "DejaVu Sans") << moved;
  const QFont pinyin = Font_ForText(font, QString::fromStdString("吕 Lǚ"));
  EXPECT_EQ(pinyin.families(), (QStringList{"DejaVu Sans", "WenQuanYi Micro Hei", "Loma"}));
  EXPECT_EQ(pinyin.pixelSize(), font.pixelSize());
  ink_check::Layout laid(QString::fromStdString("吕 Lǚ"), pinyin);
  QStringList used;
  for (const QGlyphRun& run : laid.layout.glyphRuns()) used << run.rawFont().familyName();
  EXPECT_TRUE(used.contains("WenQuanYi Micro Hei") && used.contains("DejaVu Sans")) << used.join(", ").toStdString();
  // A face of its own keeps its place; WenQuanYi goes behind DejaVu all the same.
  EXPECT_EQ(Font_FamiliesForText(Font_FamiliesFor("Noto Sans"), "Lǚ"),
            (QStringList{"Noto Sans", "DejaVu Sans", "WenQuanYi Micro Hei", "Loma"}));
  EXPECT_EQ(Font_FamiliesForText(Font_FamiliesFor("Microsoft Sans Serif"), "Lǚ"), Font_FamiliesFor("Microsoft Sans Serif"));
}

}  // namespace
