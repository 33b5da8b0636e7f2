#include "verify/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/headless/float_text.h"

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

JsonWriter& JsonWriter::String(const Text& value) {
  Separate();
  out_ += "\"";
  for (char16_t ch : value) {
    if (ch == u'"' || ch == u'\\') {
      out_ += '\\';
      out_ += static_cast<char>(ch);
    } else if (ch < 32 || ch > 126) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(ch));
      out_ += buffer;
    } else {
      out_ += static_cast<char>(ch);
    }
  }
  out_ += "\"";
  return *this;
}
