// A 1920 × 1080 page to a local fake screen: milliseconds per message through the sender
// thread (JPEG encoding, one connection per message), the time to encode one page, and how
// long the pool mutex is held per job taken.
//   screen_send_bench [messages]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef HAVE_LIBJPEG
#include <jpeglib.h>
#endif

#include "screens/screen_sender.h"
#include "tests/screens/fake_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times three things on one picture: encoding it, taking jobs from a pool that no sender is
// working on, and sending it through a running ScreenSender to a fake screen. Publish queues the
// jobs for the last two, and they share the one page. HAVE_LIBJPEG settles the encoder at compile
// time; both choices go by the name BenchEncoder, so the rest of the code is the same either way.
// Each sending run has its own pool and screen.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A page with rows of text-like stripes over a gradient, so the JPEG is of a realistic size.
ScreenPicture_Ptr Page() {
  ScreenPicture p = ScreenPicture_Filled(1920, 1080, 0, 0, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Pixels lie row by row, three bytes each: x = 1, y = 1 starts at (1920 + 1) * 3 = 5763.
      std::uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
      // Each band of 40 rows has ink in rows 9 to 27, in cells 6 pixels wide, five of every nine;
      // y / 40 shifts the pattern one cell per band. At y = 10, x = 24 counts as cell 4 and is
      // ink; at y = 50 it counts as 5 and is not.
      const bool ink = (y % 40) > 8 && (y % 40) < 28 && ((x / 6 + y / 40) % 9) < 5;
      // Off the ink, red and green stay dark, at most 1919 * 255 / 1920 / 4 = 63.
      px[0] = ink ? 250 : static_cast<std::uint8_t>(x * 255 / p.width / 4);
      px[1] = ink ? 250 : static_cast<std::uint8_t>(y * 255 / p.height / 4);
      px[2] = ink ? 250 : 128;
    }
  return std::make_shared<const ScreenPicture>(std::move(p));
}

#ifdef HAVE_LIBJPEG
// The same codec Qt's writer uses, at the same quality.
class LibJpegEncoder : public ScreenJpeg_Encoder {
 public:
  std::vector<std::uint8_t> EncodeJpeg(const ScreenPicture& picture) override {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // A null buffer and a zero size make jpeg_mem_dest allocate the output itself, and the caller
    // must free it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(picture.width);
    c.image_height = static_cast<JDIMENSION>(picture.height);
    c.input_components = kScreenPicture_BytesPerPixel;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    // Has to follow jpeg_set_defaults, which would overwrite the quality.
    jpeg_set_quality(&c, kScreenJpeg_Quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(
          &picture.rgb[static_cast<std::size_t>(c.next_scanline) * picture.width * 3]);
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // The buffer and its size are final only after jpeg_finish_compress, and jpeg_destroy_compress
    // does not free it.
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
  }
};
using BenchEncoder = LibJpegEncoder;
const char* kEncoderName = "libjpeg, quality 95";
#else
class StoredEncoder : public ScreenJpeg_Encoder {
 public:
  std::vector<std::uint8_t> EncodeJpeg(const ScreenPicture& picture) override { return picture.rgb; }
};
using BenchEncoder = StoredEncoder;
const char* kEncoderName = "raw pixels (no libjpeg found)";
#endif

class QuietStatus : public ScreenStatus_Sink {
 public:
  int LanguageIndex() override { return 1; }
  void ShowStatusRaw(const std::string& text) override { std::fprintf(stderr, "status: %s\n", text.c_str()); }
};

void Publish(BigScreen_vx::PoolList_screen& pool, const ScreenPicture_Ptr& page, int messages) {
  BigScreen_vx::PoolOne_screen entry;
  entry.SetKey({"127.0.0.1"});
  for (int i = 0; i < messages; ++i) entry.AddJob("127.0.0.1", page, false);
  // The jobs are put together before locking, so the mutex covers AddPool alone.
  std::lock_guard lock(pool.mu);
  pool.AddPool(entry, nullptr);
}

void SendRun(const char* label, const ScreenPicture_Ptr& page, int messages, bool pauses) {
  FakeScreen screen(FakeScreen::Mode::Reply, BuildFrame(CommMsg_base(kScreenMsg_Picture + 1)));
  BigScreen_vx::PoolList_screen pool;
  BenchEncoder encoder;
  QuietStatus status;
  ScreenSender_Options options;
  options.link.port = screen.Port();
  if (!pauses)
    options.link.pause_before_send = options.link.pause_before_read =
        options.link.pause_before_close = std::chrono::milliseconds(0);
  Publish(pool, page, messages);
  // Declared last, so it is destroyed before the pool, encoder and status it was given.
  ScreenSender sender(pool, encoder, status, options);
  const auto t0 = Clock::now();
  if (!sender.Start()) return;
  const bool all = screen.WaitForMessages(static_cast<std::size_t>(messages), std::chrono::minutes(5));
  // Read before Stop, so shutting down is not counted, while starting the sender is.
  const auto t1 = Clock::now();
  sender.Stop();
  std::printf("%-34s %3d messages of %7zu bytes: %8.2f ms per message%s\n", label, messages,
              screen.Messages().empty() ? 0 : screen.Messages()[0].Attachment().size(),
              Ms(t1 - t0) / messages, all ? "" : " (not all arrived)");
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 1, so SendRun never divides by zero.
  const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::printf("encoder: %s\n", kEncoderName);
  const ScreenPicture_Ptr page = Page();

  BenchEncoder encoder;
  std::vector<double> encode_ms;
  for (int i = 0; i < 10; ++i) {
    const auto t0 = Clock::now();
    const auto bytes = encoder.EncodeJpeg(*page);
    encode_ms.push_back(Ms(Clock::now() - t0));
  }
  std::sort(encode_ms.begin(), encode_ms.end());
  std::printf("encode one 1920x1080 page: median %.2f ms (what the mutex was held for before)\n",
              encode_ms[encode_ms.size() / 2]);

  // Mutex held per job taken: lock, find, mark sent, copy the job (the picture is shared).
  BigScreen_vx::PoolList_screen pool;
  constexpr int kTakes = 1000;
  Publish(pool, page, kTakes);
  std::atomic<bool> stop{false};
  std::vector<double> hold_us;
  for (int i = 0; i < kTakes; ++i) {
    const auto t0 = Clock::now();
    const ScreenSender_Taken taken = ScreenSender_Take(pool, stop);
    hold_us.push_back(Us(Clock::now() - t0));
  }
  std::sort(hold_us.begin(), hold_us.end());
  // With 1000 sorted times, the median is at index 500 and p99 at 1000 * 99 / 100 = 990.
  std::printf("pool mutex per job taken (%d jobs): median %.2f us, p99 %.2f us, max %.2f us\n",
              kTakes, hold_us[hold_us.size() / 2], hold_us[hold_us.size() * 99 / 100],
              hold_us.back());

  SendRun("sender, display pauses (10+20+100)", page, messages, true);
  SendRun("sender, no pauses", page, messages, false);
  return 0;
}
