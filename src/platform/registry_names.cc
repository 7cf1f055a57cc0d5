/*
 * Converts between the four RootKey values and their HKEY_ names. Parsing folds ASCII letters
 * only, so "hkey_users" matches, but the text must be the whole name with no path.
 */
#include "platform/code_page.h"
#include "platform/registry_service.h"

namespace trellium {

const char* RootKeyName(RootKey root) {
  switch (root) {
    case RootKey::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RootKey::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RootKey::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RootKey::Users:
      return "HKEY_USERS";
  }
  // Reached only for a value outside the four cases.
  return "";
}

bool ParseRootKeyName(const std::string& text, RootKey* root) {
  const std::string upper = UpperAscii(text);
  for (RootKey candidate :
       {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine, RootKey::Users}) {
    if (upper == RootKeyName(candidate)) {
      *root = candidate;
      return true;
    }
  }
  return false;
}

std::string UpperAscii(std::string text) {
  // Bytes outside a-z, code-page letters included, stay unchanged.
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace trellium
