// The profile reader over a corpus of awkward INI files (tests/fixtures/ini, written by
// make_corpus.py). Natively the corpus is copied into the memory machine; under Wine the real
// GetPrivateProfileStringA reads it from the repository's drive. Both must give the same answers.
#include "platform/profile_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file_system.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

struct IniCase {
  std::string file;  // below the corpus folder; "" is the folder itself
  std::string section;
  std::string key;
  std::string default_text;
  std::string expected;
};

// Distinct characters in a repeating run, so a cut at the wrong place shows.
std::string Run(size_t length) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (size_t i = 0; i < length; ++i) out.push_back(kDigits[i % 36]);
  return out;
}

std::vector<IniCase> Cases() {
  const std::string d = "default";
  return {
      // Names: case, blanks, tabs, Windows-1252 letters.
      {"names.ini", "Buttons", "Close", d, "Close"},
      {"names.ini", "buttons", "CLOSE", d, "Close"},
      {"names.ini", "Buttons", "hint1", d, "hint one"},
      {"names.ini", " Buttons ", "  Close\t", d, "Close"},  // the request's names are trimmed too
      {"names.ini", "Buttons", "Indented", d, "indented key"},
      {"names.ini", "Buttons", "Tab\tKey", d, "tab key"},
      {"names.ini", "Buttons", "caps", d, "upper-case key"},
      {"names.ini", "Buttons", "Inner Space", d, "space inside the name"},
      {"names.ini", "Buttons", "InnerSpace", d, d},
      {"names.ini", "Buttons", "Cl\xE9", d, "accented key"},
      {"names.ini", "Buttons", "CL\xE9", d, "accented key"},
      {"names.ini", "Buttons", "CL\xC9", d, d},   // only ASCII letters match across case
      {"names.ini", "Buttons", "\xFFKEY", d, d},  // the same: Y-diaeresis has two cases in 1252
      {"names.ini", "Buttons", "\x9FKEY", d, "y with diaeresis"},
      {"names.ini", "Buttons", "\xB5KEY", d, "micro sign"},
      {"names.ini", "G\xE9n\xE9ral", "MOT", d, "accented section"},
      {"names.ini", "G\xC9N\xC9RAL", "MOT", d, d},  // ASCII-only case folding, for sections too
      {"names.ini", "NoSuchSection", "Close", d, d},
      {"names.ini", "Spaced", "Inner", d, "in a section written with blanks"},  // "[ Spaced ]"
      {"names.ini", " Spaced ", "Inner", d, "in a section written with blanks"},
      {"names.ini", "Tabbed", "Key", d, "under a header with tabs inside the brackets"},
      {"names.ini", "Indented Header", "Key", d, "under an indented header"},
      {"names.ini", "Trailing", "Key", d, "after a header with junk"},
      {"names.ini", "Two", "Key", d, d},  // the name runs to the last ']' of the line
      {"names.ini", "Two]Brackets", "Key", d, "after a header with two closing brackets"},
      {"names.ini", "Unclosed", "Orphan", d, d},  // "[Unclosed" is read as a key line
      {"names.ini", "Two]Brackets", "Orphan", d, "after an unclosed header"},
      {"names.ini", "Two]Brackets", "[Unclosed", d, d},
      {"names.ini", "", "Nameless", d, d},  // "" finds the lines above the first header only
      {"names.ini", "Buttons", "", d, d},

      // Values: blanks, tabs, empty, no '=', '=' inside.
      {"values.ini", "Values", "Padded", d, "Close"},
      {"values.ini", "Values", "Tabbed", d, "Tabbed"},
      {"values.ini", "Values", "Inside", d, "two  blanks  inside"},
      {"values.ini", "Values", "Empty", d, ""},
      {"values.ini", "Values", "Blanks", d, ""},
      {"values.ini", "Values", "Bare", d, d},
      {"values.ini", "Values", "Equals", d, "a=b=c"},
      {"values.ini", "Values", "Leading", d, "=starts with equals"},
      {"values.ini", "Values", "", d, "no name"},  // an empty key matches a line "=no name"
      {"values.ini", "Values", "NoBlank", d, "x"},
      {"values.ini", "Values", "Nbsp", d, "\xA0nbsp\xA0"},  // a no-break space is not a blank
      {"values.ini", "Values", "CtrlZ", d, "eof"},          // but Ctrl-Z (DOS end of file) is
      {"values.ini", "Values", "VTab", d, "vt"},
      {"values.ini", "Values", "FormFeed", d, "ff"},
      {"values.ini", "Values", "Brackets", d, "[not a section]"},

      // Quotes.
      {"quotes.ini", "Quotes", "Double", d, "double quoted"},
      {"quotes.ini", "Quotes", "Single", d, "single quoted"},
      {"quotes.ini", "Quotes", "Padded", d, "  blanks kept inside  "},
      {"quotes.ini", "Quotes", "OpenOnly", d, "\"open only"},
      {"quotes.ini", "Quotes", "CloseOnly", d, "close only\""},
      {"quotes.ini", "Quotes", "Mixed", d, "\"mixed quotes'"},
      {"quotes.ini", "Quotes", "One", d, "\""},
      {"quotes.ini", "Quotes", "Two", d, ""},
      {"quotes.ini", "Quotes", "Three", d, "\""},
      {"quotes.ini", "Quotes", "SingleTwo", d, ""},
      {"quotes.ini", "Quotes", "Inner", d, "say \"hi\" now"},
      {"quotes.ini", "Quotes", "Nested", d, "\"twice\""},
      {"quotes.ini", "Quotes", "DoubleInSingle", d, "\"x\""},
      {"quotes.ini", "Quotes", "Spaced", d, " a \" b "},

      // The 2048-character buffer.
      {"long.ini", "Long", "Plain2046", d, Run(2046)},
      {"long.ini", "Long", "Plain2047", d, Run(2047)},
      {"long.ini", "Long", "Plain2048", d, Run(2047)},
      {"long.ini", "Long", "Plain3000", d, Run(2047)},
      {"long.ini", "Long", "Quoted2045", d, Run(2045)},
      {"long.ini", "Long", "Quoted2046", d, Run(2046)},
      {"long.ini", "Long", "Quoted2047", d, Run(2046)},  // dropping the quote eats a character
      {"long.ini", "Long", "Quoted2048", d, Run(2047)},  // cut before the quote: nothing dropped
      {"long.ini", "Long", "Padded", d, Run(2047)},

      // Duplicates: the first wins.
      {"duplicates.ini", "Dup", "Key", d, "first"},
      {"duplicates.ini", "DUP", "key", d, "first"},
      {"duplicates.ini", "Dup", "Later", d, d},  // a repeated section is never searched
      {"duplicates.ini", "Dup", "Bare", d, d},   // a line without '=' hides a later entry
      {"duplicates.ini", "Other", "Key", d, "other section"},

      // Comment-looking lines are ordinary lines.
      {"comments.ini", "Comments", "Semi", d, d},
      {"comments.ini", "Comments", ";Semi", d, "commented"},
      {"comments.ini", "Comments", "; Spaced", d, "commented with a blank"},
      {"comments.ini", "Comments", "Hash", d, d},
      {"comments.ini", "Comments", "#Hash", d, "hash comment"},
      {"comments.ini", "Comments", "//Slash", d, "slash comment"},
      {"comments.ini", "Comments", "Trailing", d, "value ; trailing comment"},
      {"comments.ini", "Comments", "AfterHidden", d, "after a commented header"},
      {"comments.ini", "Hidden", "AfterHidden", d, d},
      {"comments.ini", "Next", "Key", d, "after a header followed by a comment"},

      // Line ends, blank lines, no final line end.
      {"crlf.ini", "Lines", "First", d, "one"},
      {"crlf.ini", "Lines", "Last", d, "last"},
      {"lf.ini", "Lines", "First", d, "one"},
      {"lf.ini", "Lines", "Last", d, "last"},
      {"cr.ini", "Lines", "First", d, "one"},  // a lone CR ends a line
      {"cr.ini", "Lines", "Last", d, "last"},
      {"crcrlf.ini", "Lines", "Second", d, "two"},
      {"crcrlf.ini", "Lines", "Last", d, "last"},
      {"no_final_newline.ini", "Lines", "Last", d, "last"},
      {"blank_lines.ini", "Blank", "Key", d, "after blank lines"},
      {"blank_lines.ini", "", "Before", d, "before any section"},  // lines above the first header

      // Windows-1252 bytes pass through.
      {"cp1252.ini", "TEXTE", "FERMER", d, "Fermer la fen\xEAtre"},
      {"cp1252.ini", "Texte", "Euro", d, "\x80 5"},
      {"cp1252.ini", "Texte", "Quote", d, "l\x92\x9Cuvre"},
      {"cp1252.ini", "Texte", "Undefined", d, "\x81\x8D\x8F\x90\x9D"},
      {"cp1252.ini", "Texte", "High", d, "\xFF\xFE\xFD"},

      // Byte-order marks: UTF-8 and UTF-16 files are read as Unicode and answered in 1252.
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Cl\xE9", d, "\xC9l\xE9ment"},
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Euro", d, "\x80"},
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Greek", d, "Omega"},  // best-fit: Omega becomes 'O'
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Cjk", d, "??"},
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Emoji", d, "?\?!"},  // one '?' per UTF-16 unit
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Fullwidth", d, "ABC"},
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Bad", d, "a?b??c?"},  // a bad sequence may give two
      {"utf8_bom.ini", "G\xE9n\xE9ral", "Bad2", d, "?\?|?\?\?|?\?\?|?\?\?\?|?x|?\?"},
      {"utf8_nobom.ini", "G\xE9n\xE9ral", "Cl\xE9", d, d},
      {"utf8_nobom.ini", "G\xC3\xA9n\xC3\xA9ral", "Cl\xC3\xA9", d, "\xC3\x89l\xC3\xA9ment"},
      {"utf16le_bom.ini", "Wide", "Key", d, "wide \xE9 \x80"},
      {"utf16le_bom.ini", "Wide", "Greek", d, "Omega"},
      {"utf16le_bom.ini", "Wide", "EmSpace", d, " em "},        // Unicode blanks are not trimmed...
      {"utf16le_bom.ini", "Wide", "Ideographic", d, " wide "},  // ...but best-fit to ' '
      {"utf16le_bom.ini", "Wide", "Nel", d, "?nel?"},
      {"utf16le_bom.ini", "Wide", "Nbsp", d, "\xA0nbsp\xA0"},
      {"utf16le_bom.ini", "Wide", "Line", d, "one?two"},
      {"utf16be_bom.ini", "Wide", "Key", d, "wide \xE9 \x80"},
      {"utf16le_nobom.ini", "Wide", "Key", d, d},

      // Not a text file: a NUL ends a name or a value.
      {"binary.bin", "Bin", "Key", d, "val"},
      {"binary.bin", "Bin", "Nul", d, "hidden"},
      {"binary.bin", "Bin", "After", d, "readable"},

      // Defaults.
      {"values.ini", "Values", "Missing", "Def  ", "Def"},  // trailing blanks of the default go
      {"values.ini", "Values", "Missing", "   ", " "},      // all but the first
      {"values.ini", "Values", "Missing", " ", " "},
      {"values.ini", "Values", "Missing", "Def\t", "Def\t"},  // tabs stay
      {"values.ini", "Values", "Missing", " lead", " lead"},
      {"values.ini", "Values", "Missing", "\"quoted default\"", "quoted default"},  // like a value
      {"values.ini", "Values", "Missing", "'q'", "q"},
      {"values.ini", "Values", "Missing", "'q' ", "q"},
      {"values.ini", "Values", "Missing", "", ""},
      {"values.ini", "Values", "Missing", Run(3000), Run(2047)},
      {"missing.ini", "Values", "Missing", "\"q\"", "q"},  // a missing file reads as empty
      {"missing.ini", "Values", "Missing", "Def  ", "Def"},
      {"no such folder\\missing.ini", "Values", "Missing", "\"q\"", "\"q\""},  // unopened: as is
      {"no such folder\\missing.ini", "Values", "Missing", "Def  ", "Def"},
      {"", "Values", "Missing", "\"q\"", "\"q\""},  // a folder for a file: as is
  };
}

std::string Escaped(const std::string& text) {
  if (text.size() > 80) return "<" + std::to_string(text.size()) + " chars>";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

class ProfileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    if (machine_->is_real()) {
      folder_ = SourceRoot() + "\\tests\\fixtures\\ini";
      return;
    }
    // The memory machine gets its own copy of the corpus.
    folder_ = "C:\\corpus\\ini";
    FileSystem* files = machine_->platform().files;
    ASSERT_TRUE(files->CreateFolders(folder_));
    const std::filesystem::path host = std::filesystem::path(SourceRoot()) / "tests/fixtures/ini";
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      ASSERT_TRUE(
          files->WriteWholeFile(folder_ + "\\" + entry.path().filename().string(), bytes.str()));
    }
  }

  std::string PathOf(const std::string& file) const {
    return file.empty() ? folder_ : folder_ + "\\" + file;
  }

  std::unique_ptr<TestMachine> machine_;
  std::string folder_;
};

TEST_F(ProfileReaderTest, AnswersAsTheSystemReaderDoes) {
  ProfileReader* reader = machine_->platform().profile;
  for (const IniCase& c : Cases()) {
    std::string answer = reader->GetString(PathOf(c.file), c.section, c.key, c.default_text);
    EXPECT_EQ(c.expected, answer) << "{" << Escaped(c.file) << ", " << Escaped(c.section) << ", "
                                  << Escaped(c.key) << ", " << Escaped(c.default_text) << "} gave "
                                  << Escaped(answer);
  }
}

// The file is read again on every request: an edited file shows at once.
TEST_F(ProfileReaderTest, SeesAnEditedFile) {
  FileSystem* files = machine_->platform().files;
  ProfileReader* reader = machine_->platform().profile;
  const std::string path = machine_->ScratchFolder() + "\\edited.ini";
  ASSERT_TRUE(files->WriteWholeFile(path, "[S]\r\nKey=before\r\n"));
  EXPECT_EQ("before", reader->GetString(path, "S", "Key", "d"));
  ASSERT_TRUE(files->WriteWholeFile(path, "[S]\r\nKey=after, and longer\r\n"));
  EXPECT_EQ("after, and longer", reader->GetString(path, "S", "Key", "d"));
  files->RemoveFile(path);
}

}  // namespace
}  // namespace trellium
