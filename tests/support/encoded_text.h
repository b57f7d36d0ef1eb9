#pragma once
// Text files in a legacy encoding, written by the test from UTF-8 strings with iconv, so the
// bytes are what another program in that encoding would write.
#include <iconv.h>

#include <string>

// The UTF-8 text in `encoding` ("GBK", "BIG5", "WINDOWS-1252"); a marker text when iconv has no
// such encoding or the text does not fit it, so a test fails rather than write other bytes.
inline std::string Encoded(const char* encoding, std::string utf8) {
  iconv_t cd = ::iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no " + std::string(encoding) + ">";
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = utf8.data();
  size_t in_left = utf8.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  const size_t r = ::iconv(cd, &in, &in_left, &dst, &dst_left);
  ::iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "<not in " + std::string(encoding) + ">";
  out.resize(out.size() - dst_left);
  return out;
}
