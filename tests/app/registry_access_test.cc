// Runs natively against the in-memory registry and under Wine against the real one, with the
// same expectations: the memory machine must answer as Windows does.
#include "app/registry_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/registry_service.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

// All test keys live under this path in the current user's hive. SetUp and TearDown delete it, so
// each test starts from nothing.
const char kBase[] = "Software\\TrelliumTest";

// Copies the number's four bytes as they lie in memory, the layout a DWORD value holds; -1 becomes
// four 0xFF bytes.
std::string Dword(int32_t number) {
  std::string data(4, '\0');
  std::memcpy(&data[0], &number, 4);
  return data;
}

// Puts a zero byte after each character, which turns ASCII into UTF-16 little-endian: "ab" becomes
// 'a',0,'b',0.
std::string Utf16Bytes(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

class RegistryAccessTest : public ::testing::Test {
 protected:
  // The base key is deleted before each test as well, in case an earlier run left it behind.
  void SetUp() override {
    machine_ = TestMachine::Create();
    service_ = machine_->platform().registry;
    access_ = std::make_unique<RegistryAccess>(service_);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
  }
  void TearDown() override { access_->DeleteKey(RootKey::CurrentUser, kBase); }

  // Writes a raw value below the test key, creating keys as needed.
  void Put(const std::string& key, const std::string& name, uint32_t type,
           const std::string& data) {
    // A failed ASSERT in this void helper returns only from the helper, so the test carries on.
    KeyHandle handle;
    bool created;
    ASSERT_EQ(reg_status::kOk, service_->CreateKey(RootKey::CurrentUser, Path(key),
                                                   reg_access::kAllAccess, &handle, &created));
    ASSERT_EQ(reg_status::kOk, service_->SetValue(handle, name, type, data));
    service_->CloseKey(handle);
  }
  // A key is created by giving it a default string value "x" with its terminating zero.
  void MakeKey(const std::string& key) { Put(key, "", reg_type::kString, std::string("x\0", 2)); }
  // Maps a relative name to the full path: "" gives the base itself and "a" gives the base plus
  // "\\a".
  std::string Path(const std::string& key) const {
    return key.empty() ? kBase : std::string(kBase) + "\\" + key;
  }

  std::unique_ptr<TestMachine> machine_;
  RegistryService* service_ = nullptr;
  std::unique_ptr<RegistryAccess> access_;
};

// One row of the read table: the raw type and bytes stored, then what each read is expected to
// give.
struct ReadCase {
  const char* what;
  uint32_t type;
  std::string data;
  std::string as_string;
  int32_t as_integer;
  std::string as_binary_text;
};

// String reads drop the trailing zero and upper-case ASCII letters, while bytes above 0x7F pass
// unchanged. Expandable strings are not expanded. Integer reads decode only DWORDs, so "42" stored
// as a string reads as 0. Binary-as-text starts one character before the first ":\\" and skips
// zero bytes, so "xyC:\\Prog..." gives "C:\\Prog\\a.exe". Data without ":\\", or with only control
// bytes, gives "". Multi-strings read as empty everywhere.
TEST_F(RegistryAccessTest, ReadsAnswerByTypeAsTheTableSays) {
  const ReadCase cases[] = {
      {"plain string", reg_type::kString, std::string("c:\\program files\\Tool.exe\0", 26),
       "C:\\PROGRAM FILES\\TOOL.EXE", 0, ""},
      {"accented letters stay", reg_type::kString, std::string("caf\xe9 \xe0\0", 7), "CAF\xe9 \xe0",
       0, ""},
      {"expandable not expanded", reg_type::kExpandString, std::string("%SystemRoot%\\x.dll\0", 19),
       "%SYSTEMROOT%\\X.DLL", 0, ""},
      {"empty string", reg_type::kString, std::string("\0", 1), "", 0, ""},
      {"dword", reg_type::kDword, Dword(42), "", 42, ""},
      {"negative dword", reg_type::kDword, Dword(-1), "", -1, ""},
      {"dword extreme", reg_type::kDword, Dword(INT32_MIN), "", INT32_MIN, ""},
      {"string that looks numeric", reg_type::kString, std::string("42\0", 3), "42", 0, ""},
      {"utf-16 path in binary", reg_type::kBinary,
       Utf16Bytes("xyC:\\Prog\\a.exe") + std::string(6, '\0'), "", 0, "C:\\Prog\\a.exe"},
      {"binary without colon-backslash", reg_type::kBinary, std::string("\x01hello:/x", 9), "", 0,
       ""},
      {"binary starting at the colon", reg_type::kBinary, std::string(":\\dir", 5), "", 0,
       ":\\dir"},
      {"binary of control bytes only", reg_type::kBinary, std::string("\x01\x02\x1f", 3), "", 0,
       ""},
      {"zero-length binary", reg_type::kBinary, std::string(), "", 0, ""},
      {"multi-string is other", reg_type::kMultiString, std::string("a\0b\0\0", 5), "", 0, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites the same value "v", and ValueExists holds even for zero-length binary
    // data.
    Put("reads", "v", c.type, c.data);
    EXPECT_EQ(c.as_string, access_->ReadString(RootKey::CurrentUser, Path("reads"), "v"));
    EXPECT_EQ(c.as_integer, access_->ReadInteger(RootKey::CurrentUser, Path("reads"), "v"));
    EXPECT_EQ(c.as_binary_text,
              access_->ReadBinaryAsText(RootKey::CurrentUser, Path("reads"), "v"));
    EXPECT_TRUE(access_->ValueExists(RootKey::CurrentUser, Path("reads"), "v"));
  }
}

TEST_F(RegistryAccessTest, MissingDataReadsAsEmptyZeroFalse) {
  // Three kinds of missing: a key that exists without the value, a missing key, and a key under a
  // missing parent. Each reads as empty, zero or false without throwing, and DeleteValue reports
  // false.
  MakeKey("present");
  for (const std::string& key : {Path("present"), Path("absent"), Path("absent\\deeper")}) {
    SCOPED_TRACE(key);
    EXPECT_EQ("", access_->ReadString(RootKey::CurrentUser, key, "missing"));
    EXPECT_EQ(0, access_->ReadInteger(RootKey::CurrentUser, key, "missing"));
    EXPECT_FALSE(access_->ReadBool(RootKey::CurrentUser, key, "missing"));
    EXPECT_EQ("", access_->ReadBinaryAsText(RootKey::CurrentUser, key, "missing"));
    EXPECT_FALSE(access_->ValueExists(RootKey::CurrentUser, key, "missing"));
    EXPECT_FALSE(access_->DeleteValue(RootKey::CurrentUser, key, "missing"));
  }
}

TEST_F(RegistryAccessTest, DefaultValueIsTheEmptyName) {
  // The empty name addresses a key's default value. A key holding only named values has no
  // default, so it reads as "" and does not exist.
  Put("withdefault", "", reg_type::kString, std::string("hello\0", 6));
  EXPECT_EQ("HELLO", access_->ReadString(RootKey::CurrentUser, Path("withdefault"), ""));
  Put("nodefault", "other", reg_type::kString, std::string("x\0", 2));
  EXPECT_EQ("", access_->ReadString(RootKey::CurrentUser, Path("nodefault"), ""));
  EXPECT_FALSE(access_->ValueExists(RootKey::CurrentUser, Path("nodefault"), ""));
}

TEST_F(RegistryAccessTest, BooleanReadOfAnotherTypeIsAnError) {
  // A DWORD reads as true when non-zero, so 7 is true. A string value makes ReadBool throw
  // RegistryError instead of parsing "1".
  Put("bool", "flag", reg_type::kDword, Dword(7));
  Put("bool", "text", reg_type::kString, std::string("1\0", 2));
  EXPECT_TRUE(access_->ReadBool(RootKey::CurrentUser, Path("bool"), "flag"));
  EXPECT_THROW(access_->ReadBool(RootKey::CurrentUser, Path("bool"), "text"), RegistryError);
  access_->WriteBool(RootKey::CurrentUser, Path("bool"), "flag", false);
  EXPECT_FALSE(access_->ReadBool(RootKey::CurrentUser, Path("bool"), "flag"));
}

TEST_F(RegistryAccessTest, PathsAcceptLeadingAndTrailingBackslashesAndAnyCase) {
  // One leading and one trailing backslash are accepted, and key and value names match without
  // regard to case.
  access_->WriteString(RootKey::CurrentUser, "\\" + Path("Paths") + "\\", "Name", "value");
  EXPECT_EQ("VALUE", access_->ReadString(RootKey::CurrentUser, Path("PATHS"), "NAME"));
  EXPECT_TRUE(access_->KeyExists(RootKey::CurrentUser, "\\" + Path("paths") + "\\"));
}

TEST_F(RegistryAccessTest, WritesCreateMissingKeysAndStoreTheirTypes) {
  // Writing into a/b/c creates all three keys. Strings are stored with their zero ("Text" is 5
  // bytes), and integers and bools as DWORDs, with true as 1.
  access_->WriteString(RootKey::CurrentUser, Path("a\\b\\c"), "s", "Text");
  access_->WriteInteger(RootKey::CurrentUser, Path("a\\b\\c"), "i", -5);
  access_->WriteBool(RootKey::CurrentUser, Path("a\\b\\c"), "b", true);
  KeyHandle key;
  ASSERT_EQ(reg_status::kOk,
            service_->OpenKey(RootKey::CurrentUser, Path("a\\b\\c"), reg_access::kRead, &key));
  uint32_t type;
  std::string data;
  ASSERT_EQ(reg_status::kOk, service_->QueryValue(key, "s", &type, &data));
  EXPECT_EQ(reg_type::kString, type);
  EXPECT_EQ(std::string("Text\0", 5), data);
  ASSERT_EQ(reg_status::kOk, service_->QueryValue(key, "i", &type, &data));
  EXPECT_EQ(reg_type::kDword, type);
  EXPECT_EQ(Dword(-5), data);
  ASSERT_EQ(reg_status::kOk, service_->QueryValue(key, "b", &type, &data));
  EXPECT_EQ(Dword(1), data);
  EXPECT_EQ(ValueKind::String, access_->GetValueKind(key, "s"));
  EXPECT_EQ(ValueKind::Number, access_->GetValueKind(key, "i"));
  // A missing value is kind Other with a data size of 0.
  EXPECT_EQ(ValueKind::Other, access_->GetValueKind(key, "none"));
  EXPECT_EQ(5u, access_->GetDataSize(key, "s"));
  EXPECT_EQ(0u, access_->GetDataSize(key, "none"));
  service_->CloseKey(key);
}

TEST_F(RegistryAccessTest, ListsSubkeysSortedWithoutRegardToCase) {
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2", "delta"}) {
    MakeKey(std::string("list\\") + name);
  }
  // names starts with a stale entry to show the list is replaced, not appended to. "Alpha" sorts
  // before "ALPHA2" because a prefix comes first. A missing key gives 0 and an empty list.
  std::vector<std::string> names = {"stale"};
  EXPECT_EQ(5, access_->ListSubkeys(RootKey::CurrentUser, Path("list"), &names));
  EXPECT_EQ((std::vector<std::string>{"Alpha", "ALPHA2", "beta", "delta", "gamma"}), names);
  EXPECT_EQ(0, access_->ListSubkeys(RootKey::CurrentUser, Path("nothing"), &names));
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(access_->HasSubkeys(RootKey::CurrentUser, Path("list")));
  EXPECT_FALSE(access_->HasSubkeys(RootKey::CurrentUser, Path("list\\beta")));
  EXPECT_FALSE(access_->HasSubkeys(RootKey::CurrentUser, Path("nothing")));
}

TEST_F(RegistryAccessTest, ListsValuesWithTheDefaultAsEmptyName) {
  Put("values", "one", reg_type::kString, std::string("1\0", 2));
  Put("values", "", reg_type::kString, std::string("d\0", 2));
  Put("values", "two", reg_type::kDword, Dword(2));
  std::vector<std::string> names;
  // The default value is listed under the empty name, next to the named ones.
  EXPECT_EQ(3, access_->ListValues(RootKey::CurrentUser, Path("values"), &names));
  // Windows enumerates values in the order they were made; Wine keeps them sorted. Callers
  // never rely on the order, so compare as a set.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"", "one", "two"}), names);
}

TEST_F(RegistryAccessTest, DeleteKeyRemovesTheWholeTree) {
  MakeKey("tree\\a\\deep\\deeper");
  MakeKey("tree\\b");
  Put("tree", "v", reg_type::kDword, Dword(1));
  MakeKey("sibling");
  // Removes the key with its values and all nested subkeys. The sibling stays, and a second delete
  // of the now-missing key returns false.
  EXPECT_TRUE(access_->DeleteKey(RootKey::CurrentUser, Path("tree")));
  EXPECT_FALSE(access_->KeyExists(RootKey::CurrentUser, Path("tree")));
  EXPECT_FALSE(access_->KeyExists(RootKey::CurrentUser, Path("tree\\a\\deep")));
  EXPECT_TRUE(access_->KeyExists(RootKey::CurrentUser, Path("sibling")));
  EXPECT_FALSE(access_->DeleteKey(RootKey::CurrentUser, Path("tree")));
}

TEST_F(RegistryAccessTest, CreateKeyOnlyCreatesWhatIsMissing) {
  // Creates missing parents and returns true when the key is new. An existing key gives false and
  // keeps its values.
  EXPECT_TRUE(access_->CreateKey(RootKey::CurrentUser, Path("new\\with\\parents")));
  EXPECT_TRUE(access_->KeyExists(RootKey::CurrentUser, Path("new\\with\\parents")));
  Put("new", "keep", reg_type::kDword, Dword(9));
  EXPECT_FALSE(access_->CreateKey(RootKey::CurrentUser, Path("new")));
  EXPECT_EQ(9, access_->ReadInteger(RootKey::CurrentUser, Path("new"), "keep"));
}

TEST_F(RegistryAccessTest, DeleteValueRemovesOnlyThatValue) {
  Put("dv", "gone", reg_type::kString, std::string("x\0", 2));
  Put("dv", "stays", reg_type::kString, std::string("y\0", 2));
  // The value name matches without regard to case, and the other value is left in place.
  EXPECT_TRUE(access_->DeleteValue(RootKey::CurrentUser, Path("dv"), "GONE"));
  EXPECT_FALSE(access_->ValueExists(RootKey::CurrentUser, Path("dv"), "gone"));
  EXPECT_TRUE(access_->ValueExists(RootKey::CurrentUser, Path("dv"), "stays"));
}

TEST_F(RegistryAccessTest, FullAccessTestAndAdministratorKey) {
  MakeKey("full");
  // An own key has full access and a missing one does not. The test also expects full access on
  // the machine's SOFTWARE key.
  EXPECT_TRUE(access_->HasFullAccess(RootKey::CurrentUser, Path("full")));
  EXPECT_FALSE(access_->HasFullAccess(RootKey::CurrentUser, Path("missing")));
  EXPECT_TRUE(access_->HasFullAccess(RootKey::LocalMachine, "\\SOFTWARE"));
}

TEST_F(RegistryAccessTest, ClassesRootShowsTheMachineClasses) {
  // A value written under the machine's SOFTWARE\Classes is visible through ClassesRoot, and
  // deleting through ClassesRoot removes the machine key.
  access_->WriteString(RootKey::LocalMachine, "SOFTWARE\\Classes\\.trelliumtest", "", "tfile");
  EXPECT_EQ("TFILE", access_->ReadString(RootKey::ClassesRoot, ".trelliumtest", ""));
  EXPECT_TRUE(access_->DeleteKey(RootKey::ClassesRoot, ".trelliumtest"));
  EXPECT_FALSE(access_->KeyExists(RootKey::LocalMachine, "SOFTWARE\\Classes\\.trelliumtest"));
}

TEST_F(RegistryAccessTest, KeysReadableButNotWritable) {
  MakeKey("locked\\child");
  Put("locked", "v", reg_type::kString, std::string("kept\0", 5));
  // Machines that cannot restrict a key make the test skip instead of fail.
  if (!machine_->RestrictAccess(RootKey::CurrentUser, Path("locked"), reg_access::kRead)) {
    GTEST_SKIP() << "this machine does not enforce key security";
  }
  std::vector<std::string> names;
  // With read-only access, listing gives 0 names even though a child exists, while HasSubkeys
  // still says yes. Full access and value deletion are refused, but reads work.
  EXPECT_EQ(0, access_->ListSubkeys(RootKey::CurrentUser, Path("locked"), &names));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(access_->HasFullAccess(RootKey::CurrentUser, Path("locked")));
  EXPECT_EQ("KEPT", access_->ReadString(RootKey::CurrentUser, Path("locked"), "v"));
  EXPECT_TRUE(access_->HasSubkeys(RootKey::CurrentUser, Path("locked")));
  EXPECT_FALSE(access_->DeleteValue(RootKey::CurrentUser, Path("locked"), "v"));
  // Query-only keys still read through the narrowing fallbacks.
  machine_->RestrictAccess(RootKey::CurrentUser, Path("locked"), reg_access::kQueryValue);
  EXPECT_EQ("KEPT", access_->ReadString(RootKey::CurrentUser, Path("locked"), "v"));
  EXPECT_FALSE(access_->KeyExists(RootKey::CurrentUser, Path("locked")));
  // Full access is given back, so TearDown can delete the key.
  machine_->RestrictAccess(RootKey::CurrentUser, Path("locked"), reg_access::kAllAccess);
}

}  // namespace
}  // namespace trellium
