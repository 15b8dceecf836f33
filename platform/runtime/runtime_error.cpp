/*
 * Pairs an error number with its text so that a thrown error carries both; the constructor that
 * takes only a number looks up the standard text and delegates to the other one.
 */
#include "platform/runtime/runtime_error.h"

namespace platform::runtime {

RuntimeError::RuntimeError(int number) : RuntimeError(number, StandardMessage(number)) {}

// The base class is initialised first and copies the text for what(), so the string is still whole
// then; only afterwards is it moved into message_.
RuntimeError::RuntimeError(int number, std::string message)
    : std::runtime_error(message), number_(number), message_(std::move(message)) {}

std::string RuntimeError::StandardMessage(int number) {
  switch (number) {
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kTypeMismatch: return "Type mismatch";
    case kBadFileNameOrNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIoError: return "Device I/O error";
    case kDiskFull: return "Disk full";
    case kInputPastEndOfFile: return "Input past end of file";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace platform::runtime
