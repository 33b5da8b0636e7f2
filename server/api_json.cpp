/*
 * Builds the API's JSON answers, each with its own JsonWriter that opens, fills and closes objects
 * in order. WriteRow writes one entry with the same keys in the same order for RowJson and
 * TableJson.
 */
#include "server/api_json.h"

#include <cstdio>
#include <ctime>

#include "verify/json_writer.h"

namespace {

void WriteRow(JsonWriter& json, const TableRow& row) {
  json.BeginObject();
  json.Key("rank").Int(row.rank);
  json.Key("name").String(row.name);
  json.Key("time_ms").Int(row.time_ms);
  json.Key("id").String(row.id);
  json.Key("sent_at").String(IsoTime(row.sent_at));
  json.Key("rules_version").Int(row.rules_version);
  json.EndObject();
}

}  // namespace

std::string ErrorJson(const std::string& message, const std::string& verdict) {
  JsonWriter json;
  json.BeginObject().Key("error").String(message);
  // An empty verdict means there is none, so the key is left out rather than written empty.
  if (!verdict.empty()) json.Key("verdict").String(verdict);
  return json.EndObject().Result();
}

std::string RowJson(const TableRow& row) {
  JsonWriter json;
  WriteRow(json, row);
  return json.Result();
}

std::string TableJson(const std::vector<TableRow>& rows, const std::string& race) {
  JsonWriter json;
  json.BeginObject();
  if (!race.empty()) json.Key("race").String(TextFromBytes(race));
  json.Key("rows").BeginArray();
  for (const TableRow& row : rows) WriteRow(json, row);
  return json.EndArray().EndObject().Result();
}

std::string RacesJson(const std::vector<RaceSummary>& races) {
  JsonWriter json;
  json.BeginObject().Key("races").BeginArray();
  for (const RaceSummary& race : races) {
    json.BeginObject();
    json.Key("race").String(TextFromBytes(race.race));
    json.Key("entries").Int(race.entries);
    json.Key("best_time_ms").Int(race.best_time_ms);
    json.EndObject();
  }
  return json.EndArray().EndObject().Result();
}

std::string IsoTime(int64_t ms) {
  // The milliseconds split into whole seconds for gmtime_r and a remainder for the fraction: 1500
  // gives 1970-01-01T00:00:01.500Z.
  const auto seconds = static_cast<time_t>(ms / 1000);
  tm utc{};
  // gmtime_r fills the caller's own tm, so request threads do not share gmtime's static buffer.
  gmtime_r(&seconds, &utc);
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
  return text;
}
