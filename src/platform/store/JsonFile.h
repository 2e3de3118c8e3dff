#pragma once
// JSON files for the platform's own state (preferences, simulated service backends). Never
// throws: a damaged file reads as "damaged", and text that is not valid UTF-8 is kept byte for
// byte through EncodeText/DecodeText.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace krl {

class JsonFile {
 public:
  enum class ReadResult { Ok, Missing, Damaged };

  // Reads and parses the file into *out (left null unless Ok). Missing only when nothing at all
  // stands at the path: a folder, an unreadable or too large file, an empty one or bad JSON is
  // Damaged, and `why`, when given, then says which.
  static ReadResult Read(const std::string& path, nlohmann::json* out, std::string* why = nullptr);
  // Writes the value atomically (see Files::WriteAtomic).
  static bool Write(const std::string& path, const nlohmann::json& value);
  // Text without a throw, whatever the strings hold.
  static std::string Dump(const nlohmann::json& value);

  // Any bytes as a JSON value: valid UTF-8 stays a plain string, anything else becomes
  // {"hex": "..."}.
  static nlohmann::json EncodeText(std::string_view text);
  // The reverse; nothing when the value is neither form.
  static std::optional<std::string> DecodeText(const nlohmann::json& value);
  // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
  static bool IsValidUtf8(std::string_view text);

  // Typed look-ups on an object that answer `fallback` when the member is missing or of another
  // type (the state files are outside input).
  static std::string String(const nlohmann::json& obj, std::string_view key,
                            std::string fallback = {});
  static double Number(const nlohmann::json& obj, std::string_view key, double fallback = 0);
  static long long Integer(const nlohmann::json& obj, std::string_view key, long long fallback = 0);
  static bool Flag(const nlohmann::json& obj, std::string_view key, bool fallback = false);
  static const nlohmann::json* Member(const nlohmann::json& obj, std::string_view key);
};

}  // namespace krl
