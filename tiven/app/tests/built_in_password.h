// The password the database lock accepts when the work folder has no password setting: the one
// word of two lower-case letters that the built-in record holds, found by search so that it is
// written nowhere.
#pragma once

#include <string>

#include "tiven/databases/database_password.h"

namespace tiven::app::testing {

inline std::string BuiltInPassword() {
  const databases::PasswordRecord record = databases::DefaultPasswordRecord();
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      const std::string word{a, b};
      if (databases::VerifyPassword(record, word)) return word;
    }
  }
  return {};
}

}  // namespace tiven::app::testing
