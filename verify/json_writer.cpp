/*
 * Builds one-line JSON into a string through chained calls. need_comma_ records whether the next
 * item needs a leading comma. Every value and every opening bracket goes through Separate first.
 * Opening brackets and Key clear the flag, so the first member, or a value following its colon,
 * gets no comma. Closing brackets set the flag. Nothing checks that begins and ends balance or
 * that Key comes before each object member.
 */
#include "verify/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/headless/float_text.h"
#include "platform/utf8.h"

void JsonWriter::Separate() {
  if (need_comma_) out_ += ",";
  need_comma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += "{";
  need_comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  // Closing does not call Separate, so no comma appears before the bracket even after a value.
  out_ += "}";
  need_comma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += "[";
  need_comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += "]";
  need_comma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(const char* name) {
  Separate();
  out_ += "\"";
  out_ += name;
  out_ += "\":";
  need_comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Int(long value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  Separate();
  // JSON has no nan or infinity: readers reject them, so such a number is written as null.
  out_ += std::isfinite(value) ? FloatText(value) : "null";
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

void JsonWriter::Char(char32_t code) {
  if (code > 0xFFFF) {
    code -= 0x10000;
    Char(0xD800 + (code >> 10));
    Char(0xDC00 + (code & 0x3FF));
  } else if (code == U'"' || code == U'\\') {
    out_ += '\\';
    out_ += static_cast<char>(code);
  } else if (code < 32 || code > 126) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(code));
    out_ += buffer;
  } else {
    out_ += static_cast<char>(code);
  }
}

JsonWriter& JsonWriter::String(const Text& value) {
  Separate();
  out_ += "\"";
  for (char16_t ch : value) Char(ch);
  out_ += "\"";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  Separate();
  out_ += "\"";
  for (char32_t code : DecodeUtf8(utf8)) Char(code);
  out_ += "\"";
  return *this;
}
