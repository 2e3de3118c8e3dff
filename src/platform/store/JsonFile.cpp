/*
 * Turns files into JSON values and back, and carries text of any bytes through JSON. Read takes
 * the bytes from Files and parses them with exceptions off, so failures come back as a result and
 * a reason. Write sends Dump's text to an atomic file write. The typed look-ups all go through
 * Member, which accepts a value that is not an object, so callers can query a parsed document
 * without checking its shape first.
 */
#include "platform/store/JsonFile.h"

#include <cmath>

#include "platform/store/Files.h"

namespace krl {

using nlohmann::json;

JsonFile::ReadResult JsonFile::Read(const std::string& path, json* out, std::string* why) {
  *out = json();
  auto damaged = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return ReadResult::Damaged;
  };
  Files::ReadFailure failure = Files::ReadFailure::None;
  auto bytes = Files::ReadAll(path, Files::kMaxReadBytes, &failure);
  if (!bytes) {
    if (failure == Files::ReadFailure::Missing) return ReadResult::Missing;
    return damaged(Files::FailureText(failure));
  }
  if (bytes->empty()) return damaged("empty");
  json parsed = json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return damaged("not JSON");
  *out = std::move(parsed);
  return ReadResult::Ok;
}

std::string JsonFile::Dump(const json& value) {
  // `replace` only matters if a caller put raw bytes in a string; EncodeText keeps them exact.
  return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool JsonFile::Write(const std::string& path, const json& value) {
  return Files::WriteAtomic(path, Dump(value));
}

bool JsonFile::IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned cp;
    // C0 and C1 could only begin overlong two-byte forms. Leaving them out here is why the range
    // check below needs no case for one extra byte.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the last byte needed. For E2 82 at the end of the text, 0 + 2 >= 2
    // rejects it before the loop reads past the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

json JsonFile::EncodeText(std::string_view text) {
  if (IsValidUtf8(text)) return json(std::string(text));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (char ch : text) {
    // Without the unsigned cast, a byte from 0x80 up could be negative and index before kHex.
    auto b = static_cast<unsigned char>(ch);
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return json{{"hex", hex}};
}

std::optional<std::string> JsonFile::DecodeText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  const json* hex = Member(value, "hex");
  if (!hex || !hex->is_string()) return std::nullopt;
  const std::string& h = hex->get_ref<const std::string&>();
  // An even length keeps h[i + 1] inside the string in the loop below.
  if (h.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(h.size() / 2);
  for (std::size_t i = 0; i < h.size(); i += 2) {
    int hi = digit(h[i]), lo = digit(h[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// The pointer leads into obj itself, so it must not outlive obj or a change to it.
const json* JsonFile::Member(const json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(std::string(key));
  return it == obj.end() ? nullptr : &*it;
}

std::string JsonFile::String(const json& obj, std::string_view key, std::string fallback) {
  const json* m = Member(obj, key);
  if (!m) return fallback;
  auto text = DecodeText(*m);
  return text ? *text : fallback;
}

double JsonFile::Number(const json& obj, std::string_view key, double fallback) {
  const json* m = Member(obj, key);
  if (!m || !m->is_number()) return fallback;
  double v = m->get<double>();
  return std::isfinite(v) ? v : fallback;
}

long long JsonFile::Integer(const json& obj, std::string_view key, long long fallback) {
  const json* m = Member(obj, key);
  if (!m) return fallback;
  // This test comes first because is_number_integer() is also true for unsigned values.
  // 9223372036854775808 gives the fallback here instead of wrapping negative; a float such as 3.0
  // gives it too.
  if (m->is_number_unsigned())
    return m->get<unsigned long long>() > 9223372036854775807ULL ? fallback : m->get<long long>();
  if (m->is_number_integer()) return m->get<long long>();
  return fallback;
}

bool JsonFile::Flag(const json& obj, std::string_view key, bool fallback) {
  const json* m = Member(obj, key);
  return m && m->is_boolean() ? m->get<bool>() : fallback;
}

}  // namespace krl
