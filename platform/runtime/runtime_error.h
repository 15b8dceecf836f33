// A run-time error of the kind the programs' routines trap and report: a number and the
// message the user is shown. File and conversion routines of the runtime throw it; each
// routine that handles errors catches it, shows `message()` in a box titled after its action
// and restores a valid state. Errors never cross into the engines as crashes.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::runtime {

class RuntimeError : public std::runtime_error {
 public:
  // The numbers the routines test for (the message texts are the usual ones).
  static constexpr int kOverflow = 6;
  static constexpr int kSubscriptOutOfRange = 9;
  static constexpr int kTypeMismatch = 13;
  static constexpr int kBadFileNameOrNumber = 52;
  static constexpr int kFileNotFound = 53;
  static constexpr int kFileAlreadyOpen = 55;
  static constexpr int kDeviceIoError = 57;
  static constexpr int kDiskFull = 61;
  static constexpr int kInputPastEndOfFile = 62;
  static constexpr int kPermissionDenied = 70;
  static constexpr int kPathFileAccessError = 75;
  static constexpr int kPathNotFound = 76;

  explicit RuntimeError(int number);
  RuntimeError(int number, std::string message);

  int number() const { return number_; }
  const std::string& message() const { return message_; }

  // The standard message of an error number ("File not found" for 53).
  static std::string StandardMessage(int number);

 private:
  int number_;
  std::string message_;
};

}  // namespace platform::runtime
