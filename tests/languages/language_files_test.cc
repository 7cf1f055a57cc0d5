// The shipped Languages/English.lng and French.lng read through the catalogue: natively on the
// memory machine, under Wine through GetPrivateProfileStringA, with the same answers.
#include "app/language_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/file_system.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

class LanguageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    files_ = machine_->platform().files;
    folder_ = machine_->ScratchFolder() + "\\Languages\\";
    ASSERT_TRUE(files_->CreateFolders(folder_));
  }

  // The repository's file, as shipped.
  std::string Shipped(const std::string& name) {
    std::string bytes;
    if (machine_->is_real()) {
      EXPECT_TRUE(files_->ReadWholeFile(SourceRoot() + "\\Languages\\" + name, &bytes)) << name;
    } else {
      std::ifstream in(SourceRoot() + "/Languages/" + name, std::ios::binary);
      EXPECT_TRUE(in.good()) << name;
      std::stringstream read;
      read << in.rdbuf();
      bytes = read.str();
    }
    return bytes;
  }

  // A catalogue over a copy of the shipped file, with extra lines appended to its last section.
  LanguageCatalogue Open(const std::string& name, const std::string& appended = "") {
    const std::string path = folder_ + name;
    EXPECT_TRUE(files_->WriteWholeFile(path, Shipped(name) + appended));
    return LanguageCatalogue(machine_->platform().profile, path);
  }

  std::unique_ptr<TestMachine> machine_;
  FileSystem* files_ = nullptr;
  std::string folder_;
};

TEST_F(LanguageFilesTest, EnglishGivesTheFilesTexts) {
  LanguageCatalogue english = Open("English.lng");
  EXPECT_EQ("Close", english.Text("Buttons", "Close", "x"));
  EXPECT_EQ("Are you sure to cancel operation?", english.Text("Messages", "Cancel", "x"));
  // Where call sites disagree on the default, the file's one text wins for all of them.
  EXPECT_EQ("Windows tweaks", english.Text("Actions", "Action5", "Windows settings"));
  EXPECT_EQ("Windows registry is database of general Windows setting and applications.",
            english.Text("fixerrors", "HINT1",
                         "Windows registry is database of general Windows setting  and "
                         "applications."));
}

TEST_F(LanguageFilesTest, FrenchGivesTranslationsInWindows1252) {
  LanguageCatalogue french = Open("French.lng");
  EXPECT_EQ("Fermer", french.Text("Buttons", "Close", "Close"));
  EXPECT_EQ("M\xE9moire", french.Text("SysInfo", "Info4", "Memory"));
  EXPECT_EQ("Voulez-vous vraiment annuler l'op\xE9ration\xA0?",
            french.Text("Messages", "Cancel", "Are you sure to cancel operation?"));
  EXPECT_EQ(
      "Erreurs du registre trouv\xE9"
      "es\xA0:",
      french.Text("Wizard", "Report1", "Registry errors found:"));
  // "Errors" and "errors" are one key to the reader: the label and the summary word agree.
  EXPECT_EQ("Erreurs", french.Text("FixErrors", "Errors", "Errors"));
  EXPECT_EQ("Erreurs", french.Text("FixErrors", "errors", "errors"));
}

TEST_F(LanguageFilesTest, MissingTextsGiveTheDefault) {
  LanguageCatalogue french = Open("French.lng");
  EXPECT_EQ("Fallback text", french.Text("Buttons", "NoSuchKey", "Fallback text"));
  EXPECT_EQ("Fallback text", french.Text("NoSuchSection", "Close", "Fallback text"));
  LanguageCatalogue absent(machine_->platform().profile, folder_ + "German.lng");
  EXPECT_EQ("Close", absent.Text("Buttons", "Close", "Close"));
  LanguageCatalogue unopened;
  EXPECT_EQ("Close", unopened.Text("Buttons", "Close", "Close"));
}

TEST_F(LanguageFilesTest, AnEmptyValueIsAnEmptyText) {
  LanguageCatalogue french = Open("French.lng", "Blank=\r\n");
  EXPECT_EQ("", french.Text("Wizard", "Blank", "not this default"));
  EXPECT_EQ("Assistant", french.Text("Wizard", "Wizard", "Wizard"));
}

}  // namespace
}  // namespace trellium
