#include "common/picture_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/number_form.h"
#include "platform/failure.h"

namespace kelvor::common {

namespace {

struct Segment {
  enum class Kind { Literal, Number, Text } kind = Kind::Literal;
  std::string literal;
  int whole = 0;  // places before the point
  int decimals = 0;
  bool point = false;
  int width = 0;
};

std::vector<Segment> parse_picture(std::string_view picture) {
  std::vector<Segment> segments;
  auto literal = [&](char c) {
    if (segments.empty() || segments.back().kind != Segment::Kind::Literal) segments.emplace_back();
    segments.back().literal += c;
  };
  const std::size_t n = picture.size();
  std::size_t i = 0;
  while (i < n) {
    char c = picture[i];
    bool starts_number = c == '#' || (c == '.' && i + 1 < n && picture[i + 1] == '#');
    if (starts_number) {
      Segment field;
      field.kind = Segment::Kind::Number;
      for (; i < n && picture[i] == '#'; ++i) ++field.whole;
      // A point belongs to the field only when a '#' follows it.
      if (i + 1 < n && picture[i] == '.' && picture[i + 1] == '#') {
        field.point = true;
        for (++i; i < n && picture[i] == '#'; ++i) ++field.decimals;
      }
      field.width = field.whole + (field.point ? 1 + field.decimals : 0);
      segments.push_back(field);
      continue;
    }
    if (c == '\\') {
      std::size_t j = i + 1;
      while (j < n && picture[j] == ' ') ++j;
      if (j < n && picture[j] == '\\') {
        Segment field;
        field.kind = Segment::Kind::Text;
        field.width = static_cast<int>(j - i + 1);
        segments.push_back(field);
        i = j + 1;
        continue;
      }
    }
    literal(c);
    ++i;
  }
  return segments;
}

// round(|value| x 10^decimals), half away from zero, as digits without
// leading zeros ("0" for zero).
std::string scaled_digits(const ExactDecimal& number, int decimals) {
  if (number.digits == "0") return "0";
  long shift = static_cast<long>(number.exponent) + decimals;
  if (shift >= 0) return number.digits + std::string(shift, '0');
  long keep = static_cast<long>(number.digits.size()) + shift;
  if (keep < 0) return "0";
  std::string result = keep == 0 ? "0" : number.digits.substr(0, keep);
  if (number.digits[keep] >= '5') increment_digits(result);
  std::size_t first = result.find_first_not_of('0');
  return first == std::string::npos ? "0" : result.substr(first);
}

// d.ddd...E+XX with one significant digit for each '#' of the field.
std::string exponent_form(ExactDecimal number, int places) {
  round_significant(number, places);
  std::string digits = number.digits;
  int power = number.exponent + static_cast<int>(digits.size()) - 1;
  digits.resize(places, '0');
  std::string out(1, digits[0]);
  if (places > 1) out += "." + digits.substr(1);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "E%c%02d", power < 0 ? '-' : '+', std::abs(power));
  return out + buffer;
}

std::string fill_number(const Segment& field, double value) {
  if (!std::isfinite(value)) throw platform::Failure(platform::ErrorNumber::Overflow);
  ExactDecimal number = exact_decimal(value);
  std::string scaled = scaled_digits(number, field.decimals);
  if (scaled.size() <= static_cast<std::size_t>(field.decimals)) {
    scaled.insert(0, field.decimals + 1 - scaled.size(), '0');
  }
  std::string whole = scaled.substr(0, scaled.size() - field.decimals);
  std::string fraction = scaled.substr(whole.size());
  if (whole == "0") whole.clear();
  // A value that rounds to zero is written without a sign.
  std::string sign = number.negative && scaled.find_first_not_of('0') != std::string::npos ? "-" : "";
  std::string tail = field.point ? "." + fraction : "";
  int need = static_cast<int>(sign.size() + whole.size());
  if (need <= field.whole) {
    if (whole.empty() && need < field.whole) whole = "0";
    std::string body = sign + whole + tail;
    return std::string(field.width - body.size(), ' ') + body;
  }
  if (need - field.whole >= 5) return "%" + sign + exponent_form(number, std::max(1, field.whole + field.decimals));
  return "%" + sign + whole + tail;
}

std::string fill_text(const Segment& field, const std::string& text) {
  std::string out = text.substr(0, field.width);
  out.resize(field.width, ' ');
  return out;
}

}  // namespace

std::string picture_form(std::string_view picture, const std::vector<PictureValue>& values) {
  std::vector<Segment> segments = parse_picture(picture);
  bool has_field = false;
  for (const Segment& s : segments) has_field = has_field || s.kind != Segment::Kind::Literal;
  if (!values.empty() && !has_field) throw platform::Failure(platform::ErrorNumber::IllegalFunctionCall);

  std::string out;
  std::size_t at = 0;
  for (const PictureValue& value : values) {
    for (;; ++at) {
      if (at == segments.size()) at = 0;
      if (segments[at].kind != Segment::Kind::Literal) break;
      out += segments[at].literal;
    }
    const Segment& field = segments[at++];
    if (field.kind == Segment::Kind::Number) {
      if (!std::holds_alternative<double>(value)) throw platform::Failure(platform::ErrorNumber::TypeMismatch);
      out += fill_number(field, std::get<double>(value));
    } else {
      if (!std::holds_alternative<std::string>(value)) throw platform::Failure(platform::ErrorNumber::TypeMismatch);
      out += fill_text(field, std::get<std::string>(value));
    }
  }
  for (; at < segments.size() && segments[at].kind == Segment::Kind::Literal; ++at) out += segments[at].literal;
  return out;
}

}  // namespace kelvor::common
