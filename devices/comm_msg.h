#pragma once
// The message every TCP link carries: a JSON object with an integer "pub_MsgID" and an
// optional block of attachment bytes.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/process_objects.h"  // the keys every link shares
// The notice: a refusal or a result told in words.
inline constexpr int kMsgID_Notice = 999;

class CommMsg_base : public Json::Value {
 public:
  explicit CommMsg_base(int id = 0);
  // The notice 999; an empty text writes no "pub_Notes", toast false writes no flag.
  CommMsg_base(bool toast, const std::string& notes);
  virtual ~CommMsg_base() = default;
  CommMsg_base(const CommMsg_base&) = default;
  CommMsg_base& operator=(const CommMsg_base&) = default;
  CommMsg_base(CommMsg_base&&) = default;
  CommMsg_base& operator=(CommMsg_base&&) = default;

  // Drops the attachment and every member (the root keeps its type), then sets the id
  // unless it is 0; lets one object carry several replies.
  void Reset(int id);
  void SetAttachment(const std::uint8_t* bytes, std::int32_t n);
  const std::vector<std::uint8_t>& Attachment() const { return attachment_; }
  std::int32_t AttachmentLength() const { return static_cast<std::int32_t>(attachment_.size()); }

  // Compact JSON with one final line feed.
  virtual std::string ToText() const;
  // Removes the members, then parses; a syntax error leaves what the reader produced
  // (a null root), which reads as id 0. The attachment is left alone.
  virtual void FromText(const std::string& text);

  // "pub_MsgID" as an integer; 0 when absent or not a number.
  int MsgID() const;

 private:
  std::vector<std::uint8_t> attachment_;
};

class CommMsg_kk : public CommMsg_base {
 public:
  explicit CommMsg_kk(int id) : CommMsg_base(id) {}
};
