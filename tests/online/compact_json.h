#pragma once
// A JSON value as one compact line with UTF-8 written as it is, to compare with expected text.
#include <json/json.h>

#include <string>

inline std::string CompactJson(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, v);
}
