// A small writer of one-line JSON: the simulator's state, the verifier's verdicts and the
// world table's answers.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The member name of the next value inside an object.
  JsonWriter& Key(const char* name);
  JsonWriter& Int(long value);
  // A number that is not finite is written as null.
  JsonWriter& Float(float value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  // Characters below 32 or above 126 are escaped as \uXXXX.
  JsonWriter& String(const Text& value);
  // A UTF-8 string, escaped the same way; a character beyond 16 bits is written as its
  // surrogate pair, and malformed UTF-8 as U+FFFD.
  JsonWriter& String(std::string_view utf8);

  const std::string& Result() const { return out_; }

 private:
  void Separate();
  void Char(char32_t code);
  std::string out_;
  bool need_comma_ = false;
};
