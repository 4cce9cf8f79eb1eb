/*
 * Builds the text that opens a help file at a topic. Topic 0 gives the name back untouched; any
 * other topic adds a fragment, after a local name has been made absolute, normalised and
 * percent-escaped.
 */
#include "runtime/core/window/help_address.h"

#include <filesystem>

namespace runtime {

namespace {

bool hasScheme(std::string_view text) {
  return text.find("://") != std::string_view::npos;
}

// Escapes the ASCII characters an address reserves; double-byte characters stay as they are
// for the platform to convert.
std::string escapedPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = byte >= 0x80 || (byte >= 'a' && byte <= 'z') ||
                       (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       std::string_view("-._~/").find(c) != std::string_view::npos;
    if (plain) {
      out += c;
    } else {
      out += '%';
      // Each escaped byte becomes two hex digits, high half first: a space, 0x20, gives "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string helpAddress(std::string_view gbkHelpFile, std::int32_t topic) {
  if (topic == 0) return std::string(gbkHelpFile);
  const std::string fragment = "#" + std::to_string(topic);
  if (hasScheme(gbkHelpFile)) return std::string(gbkHelpFile) + fragment;
  const std::filesystem::path file{std::string(gbkHelpFile)};
  // With an error code the call reports failure here instead of throwing, and the name is then
  // used as it was given.
  std::error_code failed;
  auto absolute = std::filesystem::absolute(file, failed);
  if (failed) absolute = file;
  return "file://" + escapedPath(absolute.lexically_normal().string()) + fragment;
}

}  // namespace runtime
