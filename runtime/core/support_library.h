#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/core/arg_record.h"
#include "runtime/core/unit.h"

namespace runtime {

// A library command: fills the result record, if it has one, from its arguments.
using LibraryCommand = void (*)(ArgRecord& result, std::int32_t argumentCount,
                                const ArgRecord* arguments);

// Notification codes the runtime sends a support library.
enum class LibraryNotice : std::int32_t { Initialise = 1, ProgramEnds = 6 };

// A support library's descriptor: its data types (type numbers counted from 1) and its
// notification routine.
class SupportLibrary {
 public:
  virtual ~SupportLibrary() = default;

  virtual std::string_view name() const = 0;
  virtual int dataTypeCount() const = 0;
  // The kind of a data type; none for a data type this build does not provide.
  virtual UnitKind* kind(int typeNumber) = 0;
  virtual void notify(LibraryNotice notice, UnitHost& host) = 0;
};

}  // namespace runtime
