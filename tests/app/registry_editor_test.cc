// The registry editor interface, and the proof that the in-memory editor reads and writes
// scripts as regedit.exe does: natively this runs against the stand-in, under Wine against the
// real regedit.exe, and both must turn the same corpus into the same registry and exports.
#include "app/registry_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "registry_repair/registry_dump.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

const char kBase[] = "Software\\TrelliumTest\\Regedit";

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(SourceRoot() + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// With TRELLIUM_RECORD_DIR set, the expected texts are written there instead of compared
// (that is how the fixtures were taken from Wine's regedit.exe).
void ExpectFixture(const std::string& fixture, const std::string& actual) {
  if (const char* record = std::getenv("TRELLIUM_RECORD_DIR")) {
    std::ofstream(std::string(record) + "/" + fixture, std::ios::binary) << actual;
    return;
  }
  const std::string expected = ReadSourceFile("tests/fixtures/regedit/" + fixture);
  ASSERT_FALSE(expected.empty()) << "missing fixture " << fixture;
  EXPECT_EQ(expected, actual) << fixture;
}

TEST(RegistryEditorParametersTest, StringsAreExactlyThoseTheEditorIsGiven) {
  EXPECT_EQ(" /s \"C:\\Undo\\Trellium.reg\"", ImportParameters("C:\\Undo\\Trellium.reg"));
  EXPECT_EQ(" /s  \"C:\\Undo\\Trellium_Undo_2.reg\"",
            UndoImportParameters("C:\\Undo\\Trellium_Undo_2.reg"));
  EXPECT_EQ(" /s /e \"C:\\Undo\\tmp.reg\" \"HKEY_CLASSES_ROOT\\.abc\"",
            ExportParameters("C:\\Undo\\tmp.reg", RootKey::ClassesRoot, "\\.abc"));
  EXPECT_EQ(" /s /e \"C:\\u.reg\" \"HKEY_LOCAL_MACHINE\\SOFTWARE\\X\"",
            ExportParameters("C:\\u.reg", RootKey::LocalMachine, "\\SOFTWARE\\X\\"));
}

TEST(RegistryEditorParametersTest, OnlyTextThatKeepsTheCommandAsItIsGoesBetweenQuotes) {
  EXPECT_TRUE(FitsQuotedParameter("C:\\Documents and Settings\\U\\Trellium\\Undo\\tmp.reg"));
  EXPECT_TRUE(FitsQuotedParameter("SOFTWARE\\Classes\\.a b]c"));
  EXPECT_FALSE(FitsQuotedParameter("x\" \"HKEY_LOCAL_MACHINE"));
  EXPECT_FALSE(FitsQuotedParameter("ends with a backslash\\"));
  EXPECT_FALSE(FitsQuotedParameter("line\nbreak"));
  EXPECT_FALSE(FitsQuotedParameter(std::string("nul\0", 4)));
}

class RegistryEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    access_ = std::make_unique<RegistryAccess>(platform_.registry);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    scratch_ = machine_->ScratchFolder() + "\\";
  }
  void TearDown() override { access_->DeleteKey(RootKey::CurrentUser, kBase); }

  std::string Stage(const std::string& name, const std::string& bytes) {
    const std::string path = scratch_ + name;
    EXPECT_TRUE(platform_.files->WriteWholeFile(path, bytes));
    return path;
  }
  std::string StageFixture(const std::string& name) {
    const std::string bytes = ReadSourceFile("tests/fixtures/regedit/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return Stage(name, bytes);
  }
  std::string Dump() {
    const std::string dump = DumpTree(platform_.registry, RootKey::CurrentUser, kBase);
    return dump.empty() ? "(no key)\n" : dump;
  }
  std::string FileBytes(const std::string& path) {
    std::string bytes;
    return platform_.files->ReadWholeFile(path, &bytes) ? bytes : "(no file)";
  }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::unique_ptr<RegistryAccess> access_;
  std::string scratch_;
};

TEST_F(RegistryEditorTest, CorpusImportsIntoTheSameRegistry) {
  RegistryEditor editor(platform_.registry_editor);
  for (const char* name : {"fix_records", "undo_values", "export_style", "awkward", "abort",
                           "no_bom", "utf8_signature", "bad_header"}) {
    SCOPED_TRACE(name);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    const std::string script = StageFixture(std::string(name) + ".reg");
    EXPECT_EQ(EditorRun::kFinished, editor.Import(script));
    ExpectFixture(std::string(name) + ".expected", Dump());
  }
}

TEST_F(RegistryEditorTest, ExportsAreWrittenAlikeAndReadBackToTheSameData) {
  RegistryEditor editor(platform_.registry_editor);
  for (const char* name : {"undo_values", "export_style", "fix_records"}) {
    SCOPED_TRACE(name);
    access_->DeleteKey(RootKey::CurrentUser, kBase);
    ASSERT_EQ(EditorRun::kFinished, editor.Import(StageFixture(std::string(name) + ".reg")));
    const std::string imported = Dump();
    const std::string file = scratch_ + name + ".out.reg";
    ASSERT_EQ(EditorRun::kFinished,
              editor.Export(file, RootKey::CurrentUser, kBase, kWaitWithoutLimit));
    ExpectFixture(std::string(name) + ".export", FileBytes(file));

    access_->DeleteKey(RootKey::CurrentUser, kBase);
    ASSERT_EQ("(no key)\n", Dump());
    ASSERT_EQ(EditorRun::kFinished, editor.Import(file));
    // The export loses two things, which is why the key export checks every record it gets
    // against the registry: a string ends at its first NUL, and a number shorter than four
    // bytes is filled up from the value before it.
    std::string expected = imported;
    const std::pair<const char*, const char*> losses[] = {
        {"  \"nul inside\" type=1: 61 00 62 00\n", "  \"nul inside\" type=1: 61 00\n"},
        {"  \"dwordthree\" type=4: 01 02 03\n", "  \"dwordthree\" type=4: 01 02 03 00\n"}};
    for (const auto& loss : losses) {
      const size_t at = expected.find(loss.first);
      if (at != std::string::npos)
        expected.replace(at, std::string(loss.first).size(), loss.second);
    }
    EXPECT_EQ(expected, Dump());
  }
}

TEST_F(RegistryEditorTest, ParameterStringsAreReadAsRegeditReadsThem) {
  RegistryEditorService* service = platform_.registry_editor;
  const std::string key = std::string("HKEY_CURRENT_USER\\") + kBase;
  auto script = [&](const std::string& value) {
    return Stage(value + ".reg", "REGEDIT4\r\n\r\n[" + key + "]\r\n\"" + value + "\"=\"1\"\r\n");
  };
  EXPECT_EQ(EditorRun::kFinished, service->Run(" /s \"" + script("plain") + "\"", 10000));
  EXPECT_EQ(EditorRun::kFinished, service->Run(" /s  \"" + script("twoblanks") + "\"", 10000));
  // Without the leading blank the switch is taken for the program's name and skipped, yet the
  // file is still imported.
  EXPECT_EQ(EditorRun::kFinished, service->Run("/s \"" + script("noblank") + "\"", 10000));
  EXPECT_EQ(EditorRun::kFinished,
            service->Run(" /s \"" + script("first") + "\" \"" + script("second") + "\"", 10000));
  EXPECT_EQ(EditorRun::kFinished, service->Run(" /s \"" + scratch_ + "missing.reg\"", 10000));
  EXPECT_EQ(
      "[]\n"
      "  \"first\" type=1: 31 00\n"
      "  \"noblank\" type=1: 31 00\n"
      "  \"plain\" type=1: 31 00\n"
      "  \"second\" type=1: 31 00\n"
      "  \"twoblanks\" type=1: 31 00\n",
      Dump());

  const std::string first = scratch_ + "e1.reg";
  const std::string second = scratch_ + "e2.reg";
  const std::string third = scratch_ + "e3.reg";
  EXPECT_EQ(EditorRun::kFinished,
            service->Run(" /s /e \"" + first + "\" \"" + key + "\"", kWaitWithoutLimit));
  EXPECT_EQ(EditorRun::kFinished, service->Run(" /e /s \"" + second + "\" \"" + key + "\"", 10000));
  EXPECT_NE("(no file)", FileBytes(first));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
  // Without the leading blank the first switch is eaten as the program's name: "/e" goes, and
  // both names are taken for scripts to import.
  EXPECT_EQ(EditorRun::kFinished, service->Run("/e /s \"" + third + "\" \"" + key + "\"", 10000));
  EXPECT_EQ("(no file)", FileBytes(third));

  // A key that does not exist writes no file, and leaves an older file as it was.
  const std::string stale = Stage("stale.reg", "stale");
  EXPECT_EQ(EditorRun::kFinished,
            service->Run(" /s /e \"" + stale + "\" \"" + key + "\\Missing\"", 10000));
  EXPECT_EQ("stale", FileBytes(stale));
  EXPECT_EQ(EditorRun::kFinished,
            service->Run(" /s /e \"" + scratch_ + "none.reg\" \"" + key + "\\Missing\"", 10000));
  EXPECT_EQ("(no file)", FileBytes(scratch_ + "none.reg"));
}

TEST_F(RegistryEditorTest, RefusedTextNeverReachesTheEditor) {
  RegistryEditor editor(platform_.registry_editor);
  access_->CreateKey(RootKey::CurrentUser, std::string(kBase) + "\\x\" \"HKEY_CURRENT_USER");
  const std::string file = scratch_ + "refused.reg";
  EXPECT_EQ(EditorRun::kNotStarted,
            editor.Export(file, RootKey::CurrentUser,
                          std::string(kBase) + "\\x\" \"HKEY_CURRENT_USER", 10000));
  EXPECT_EQ(EditorRun::kNotStarted, editor.Export(file, RootKey::CurrentUser, "\\", 10000));
  EXPECT_EQ(EditorRun::kNotStarted, editor.Import(scratch_ + "a\"b.reg"));
  EXPECT_EQ("(no file)", FileBytes(file));
}

}  // namespace
}  // namespace trellium
