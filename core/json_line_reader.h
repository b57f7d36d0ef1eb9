#pragma once
// Json_FromText (core/json_record.h) for many texts in turn, such as the lines of a file: the
// reader is made once, not once a text. Carried out beside it, in core/json_record.cpp.
#include <json/json.h>

#include <memory>
#include <string>

class Json_TextReader {
 public:
  Json_TextReader();
  ~Json_TextReader();
  Json_TextReader(const Json_TextReader&) = delete;
  Json_TextReader& operator=(const Json_TextReader&) = delete;
  // As Json_FromText.
  [[nodiscard]] bool Read(const std::string& text, Json::Value& value);

 private:
  struct Reader;
  std::unique_ptr<Reader> reader_;
};
