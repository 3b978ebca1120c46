/*
 * Turns match events into a trace of one JSON object per line. Each handler starts a line with
 * Begin, adds its values with Field as ready JSON text, and closes it with End, which appends it
 * to the output string or holds it while the match has not started. OnMatchStart fixes the zero of
 * the clock, writes the "match" line and then releases the held lines. BeginMatch has to run
 * before the first event of each match, or that event would be written at once against the
 * previous match's clock.
 */
#include "app/TraceWriter.h"

#include <algorithm>
#include <cstdio>

#include "match/GameSelection.h"
#include "match/GameVariables.h"
#include "platform/Engine.h"

namespace ludo::app {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative, pass the
    // test below 0x20 and be escaped.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += ch;  // bytes of UTF-8 pass through unchanged
        }
    }
  }
  out += '"';
}

void TraceWriter::BeginMatch(Run run) {
  run_ = run;
  started_ = false;
  // Drops events held for a match that never reached its start, so that they cannot appear in this
  // one.
  held_.clear();
}

void TraceWriter::Begin(std::string_view event) {
  event_ = event;
  fields_.clear();
}

// The leading comma is right even for the first field, since Write puts "event" and "t" before it.
void TraceWriter::Field(std::string_view name, std::string_view text) {
  fields_ += ',';
  AppendJsonString(fields_, name);
  fields_ += ':';
  AppendJsonString(fields_, text);
}

// Callers cast int to long long because a plain int converts equally well to bool, and the call
// would be ambiguous. The type is signed, so OnMatchStart appends the unsigned seed itself: 2^63
// or more would come out negative here.
void TraceWriter::Field(std::string_view name, long long number) {
  fields_ += ',';
  AppendJsonString(fields_, name);
  fields_ += ':';
  fields_ += std::to_string(number);
}

void TraceWriter::Field(std::string_view name, bool flag) {
  fields_ += ',';
  AppendJsonString(fields_, name);
  fields_ += flag ? ":true" : ":false";
}

// Serves both list types through size() and indexing; an empty list gives [].
template <typename List>
void TraceWriter::ListField(std::string_view name, const List& list) {
  fields_ += ',';
  AppendJsonString(fields_, name);
  fields_ += ":[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) fields_ += ',';
    AppendJsonString(fields_, list[i]);
  }
  fields_ += ']';
}

void TraceWriter::Field(std::string_view name, const std::vector<std::string>& list) {
  ListField(name, list);
}

void TraceWriter::Field(std::string_view name, PieceNames list) {
  ListField(name, list);
}

void TraceWriter::Write(std::string_view event, double t, std::string_view fields) {
  char time[32];
  // Milliseconds: the clock advances by whole frames, so this is exact enough and the same
  // frames always print the same text.
  std::snprintf(time, sizeof time, "%.3f", std::max(0.0, t));
  out_ += "{\"event\":";
  AppendJsonString(out_, event);
  out_ += ",\"t\":";
  out_ += time;
  out_ += fields;
  out_ += "}\n";
}

// A held event keeps the absolute time, as the start time to subtract is not known yet.
void TraceWriter::End() {
  if (started_)
    Write(event_, quad::Time() - startTime_, fields_);
  else
    held_.push_back({event_, quad::Time(), fields_});
}

void TraceWriter::OnMatchStart() {
  // Set before End below, so that the "match" line is written directly instead of joining the held
  // ones.
  started_ = true;
  startTime_ = quad::Time();
  std::vector<std::string> pieces;
  for (const quad::Object& piece : GameVariables::allPlayers) pieces.push_back(piece.Name());
  Begin("match");
  Field("mode", GameSelection::game);
  Field("computer", GameSelection::isComputer);
  Field("aiColor", GameSelection::aiColor);
  Field("teams", GameVariables::teams);
  Field("pieces", pieces);
  // The seed as an unsigned decimal: JSON numbers have no size limit.
  fields_ += ",\"seed\":" + std::to_string(run_.seed);
  Field("index", static_cast<long long>(run_.index));
  End();
  // Held lines keep their order of arrival. One stamped 4.98 in a match that starts at 5.00 gives
  // -0.02, which Write raises to 0.000, so no line has a negative time.
  for (const Held& h : held_) Write(h.event, h.time - startTime_, h.fields);
  held_.clear();
}

void TraceWriter::OnThrow(const ThrowReport& r) {
  Begin("throw");
  Field("team", r.team);
  Field("dice", static_cast<long long>(r.dice));
  Field("drawn", static_cast<long long>(r.drawn));
  Field("quick", static_cast<long long>(r.quick));
  Field("redraws", static_cast<long long>(r.redraws));
  Field("capped", r.capped);
  // Written only when true: a reader must take a missing "reward" as false.
  if (r.reward) Field("reward", true);
  End();
}

void TraceWriter::OnEligible(const std::string& team, PieceNames pieces) {
  Begin("eligible");
  Field("team", team);
  Field("pieces", pieces);
  End();
}

void TraceWriter::OnMove(const std::string& piece, int from, int to) {
  Begin("move");
  Field("piece", piece);
  Field("from", static_cast<long long>(from));
  Field("to", static_cast<long long>(to));
  End();
}

void TraceWriter::OnArrive(const std::string& piece, int step, const std::string& square) {
  Begin("arrive");
  Field("piece", piece);
  Field("step", static_cast<long long>(step));
  Field("square", square);
  End();
}

void TraceWriter::OnCapture(const std::string& piece, const std::string& victim, const std::string& square) {
  Begin("capture");
  Field("piece", piece);
  Field("victim", victim);
  Field("square", square);
  End();
}

void TraceWriter::OnYard(const std::string& piece) {
  Begin("yard");
  Field("piece", piece);
  End();
}

void TraceWriter::OnHome(const std::string& piece) {
  Begin("home");
  Field("piece", piece);
  End();
}

void TraceWriter::OnFinish(const std::string& team) {
  Begin("finish");
  Field("team", team);
  End();
}

void TraceWriter::OnTurn(const std::string& team, const std::string& why) {
  Begin("turn");
  Field("team", team);
  Field("why", why);
  End();
}

void TraceWriter::OnVictory(const std::string& winner, const std::vector<std::string>& order) {
  Begin("victory");
  Field("winner", winner);
  Field("order", order);
  End();
}

}  // namespace ludo::app
