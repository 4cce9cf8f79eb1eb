/*
 * Builds the message from a fixed heading and two optional parts, so code 0 with an empty text
 * leaves just the heading and its line breaks.
 */
#include "runtime/core/error_message.h"

#include "runtime/core/runtime_texts.h"

namespace runtime {

std::string composeRuntimeErrorMessage(std::string_view gbkText, std::int32_t code) {
  std::string message = texts::kRuntimeError;
  message += "\r\n\r\n";
  if (code != 0) {
    message += texts::kErrorCodeLabel;
    message += std::to_string(code);
    message += "\r\n\r\n";
  }
  if (!gbkText.empty()) {
    message += texts::kErrorTextLabel;
    message += gbkText;
    message += "\r\n";
  }
  return message;
}

}  // namespace runtime
