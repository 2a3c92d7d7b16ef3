/*
 * Checks how names typed in DOS form are turned into files on the host, from a single name part up
 * to whole searches. The free functions for name parts, host names, devices and wildcards are
 * tested on their own; the DosNames and DosSearch fixtures run a Dos object over temporary folders
 * that serve as drives. Many files and links are put there directly on the host and then looked up
 * through Dos. Refusals are compared as error numbers by way of failure_of, and several tests also
 * check what the host folders hold afterwards.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;
using kelvor::test::TempDir;

namespace fs = std::filesystem;

// Writes straight to the host, so a test can create lower-case or overlong names and names with
// blanks. The stream is a temporary that closes at the end of its statement, so the bytes are in
// the file before a later call reads it.
void write_host(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// ---- name parts -----------------------------------------------------------

struct PartCase {
  const char* typed;
  const char* dos;  // nullptr: error 64
};

TEST(DosNamePart, CutsUpperCasesAndRefuses) {
  // A name is cut to eight characters and its extension to three, so LONGFILENAME.TEXT becomes
  // LONGFILE.TEX; the row of punctuation likewise loses all after its eighth sign. Blanks count as
  // padding only at the end of a part, so A B.TXT and a leading blank are refused.
  const PartCase cases[] = {
      {"readme.txt", "README.TXT"},
      {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
      {"a", "A"},
      {"a.", "A"},
      {"TEST  .ZOL", "TEST.ZOL"},  // blanks before the point are padding
      {"A.TXT  ", "A.TXT"},
      {"!#$%&'()-@^_`{}~", "!#$%&'()"},
      {"\x82t\xe9.\x9a", "\x82T\xe9.\x9a"},  // the code page's own letters stay as they are
      {"", nullptr},
      {"   ", nullptr},
      {".TXT", nullptr},
      {"A.B.C", nullptr},
      {"A B.TXT", nullptr},
      {" A", nullptr},
      {"A*", nullptr},
      {"A?.TXT", nullptr},
      {"ABC\x01", nullptr},
      {"ABC\x7f", nullptr},
  };
  for (const PartCase& c : cases) {
    if (c.dos) {
      EXPECT_EQ(dos_name_part(c.typed), c.dos) << c.typed;
    } else {
      EXPECT_EQ(failure_of([&] { dos_name_part(c.typed); }), 64) << '"' << c.typed << '"';
    }
  }
  // Each sign is tried inside the name and at the end of the extension. The two wildcards belong
  // here because the second argument is left out.
  for (char bad : std::string("\"*+,/:;<=>?[\\]|")) {
    std::string name = std::string("AB") + bad + "C.TXT";
    EXPECT_EQ(failure_of([&] { dos_name_part(name); }), 64) << name;
    std::string ext = std::string("ABC.T") + bad;
    EXPECT_EQ(failure_of([&] { dos_name_part(ext); }), 64) << ext;
  }
}

TEST(DosNamePart, WildcardsOnlyWhenAsked) {
  EXPECT_EQ(dos_name_part("a?.zol", true), "A?.ZOL");
  EXPECT_EQ(dos_name_part("*.*", true), "*.*");
  // The flag lets wildcards through, but a comma is still refused.
  EXPECT_EQ(failure_of([] { dos_name_part("a,b", true); }), 64);
}

TEST(DosHostName, OnlyNamesDosCouldHoldAreSeen) {
  // Nothing is cut here, unlike in dos_name_part: a.text is refused and not taken for A.TEX, so an
  // overlong host name cannot pass for a shorter DOS one.
  const std::pair<const char*, bool> cases[] = {
      {"readme.txt", true}, {"README.TXT", true}, {"a", true},          {"12345678.123", true}, {"123456789", false},
      {"a.text", false},    {"a.b.c", false},     {"a b", false},       {"name.", false},       {".profile", false},
      {"a+b.txt", false},   {"x[1]", false},      {"tab\there", false},
  };
  for (const auto& [name, seen] : cases) EXPECT_EQ(is_dos_host_name(name), seen) << name;
}

TEST(DosDeviceName, TheLastPartInAnyCaseWithAnyExtension) {
  // The last part decides, so CON\X is an ordinary name in a folder. PRN comes back as LPT1, and
  // the extension, a closing colon and padding blanks are dropped: c:\sub\nul: gives NUL.
  const std::pair<const char*, const char*> cases[] = {
      {"LPT1:", "LPT1"},   {"lpt1", "LPT1"},   {"Prn", "LPT1"},           {"PRN:", "LPT1"},
      {"lpt2:", "LPT2"},   {"LPT3", "LPT3"},   {"LPT1.TXT", "LPT1"},      {"C:LPT1", "LPT1"},
      {"con", "CON"},      {"NUL.TXT", "NUL"}, {"c:\\sub\\nul:", "NUL"},  {"NUL  .X", "NUL"},
      {"aux", "AUX"},      {"Com4:", "COM4"},  {"a:/x/com1.dat", "COM1"}, {"LPT4", nullptr},
      {"COM5", nullptr},   {"CONS", nullptr},  {"NULL", nullptr},         {"XCON", nullptr},
      {"CON\\X", nullptr}, {"", nullptr},      {"PRN.TXT\\A", nullptr},
  };
  for (const auto& [name, device] : cases) {
    auto got = device_name(name);
    if (device) {
      EXPECT_EQ(got, device) << name;
    } else {
      EXPECT_FALSE(got) << name;
    }
  }
}

// ---- whole names against drives -------------------------------------------

class DosNames : public ::testing::Test {
 protected:
  DosNames() : dos_(DosSettings{{{'C', c_.path()}, {'d', d_.path()}}}) {
    fs::create_directories(c_.path() / "SUB" / "DEEP");
  }
  // The folders come before dos_, because members are built in this order and the constructor
  // passes their paths on.
  TempDir c_, d_;
  Dos dos_;
};

struct FullNameCase {
  const char* typed;
  const char* full;  // the DOS form, or nullptr
  int error;         // when full is nullptr
};

TEST_F(DosNames, FullNamesFromTheRoot) {
  // These names need no file behind them: a.txt is not created here. In \sub\..\..\..\x the first
  // .. leaves SUB and the other two stay at the root, which gives C:\X. An unset drive gives 71, a
  // malformed name 64.
  const FullNameCase cases[] = {
      {"a.txt", "C:\\A.TXT", 0},
      {"sub/deep\\x.dat", "C:\\SUB\\DEEP\\X.DAT", 0},
      {"\\sub\\..\\..\\..\\x", "C:\\X", 0},  // ".." at the root stays there
      {"..", "C:\\", 0},
      {"c:\\a\\.\\b", "C:\\A\\B", 0},
      {"d:file", "D:\\FILE", 0},
      {"D:\\LONGFILENAME.TEXT", "D:\\LONGFILE.TEX", 0},
      {"sub\\", "C:\\SUB", 0},
      {"prn", "LPT1", 0},
      {"E:X", nullptr, 71},
      {"a:\\x", nullptr, 71},
      {"A\\\\B", nullptr, 64},
      {"\\\\server\\x", nullptr, 64},
      {"1:X", nullptr, 64},
      {"AB:X", nullptr, 64},
      {"*.TXT", nullptr, 64},
      {"S*\\X", nullptr, 64},
  };
  for (const FullNameCase& c : cases) {
    if (c.full) {
      EXPECT_EQ(dos_.full_name(c.typed), c.full) << c.typed;
    } else {
      EXPECT_EQ(failure_of([&] { dos_.full_name(c.typed); }), c.error) << c.typed;
    }
  }
}

TEST_F(DosNames, EachDriveKeepsItsCurrentFolder) {
  EXPECT_EQ(dos_.current_folder(), "C:\\");
  dos_.change_folder("sub\\DEEP");
  EXPECT_EQ(dos_.current_folder(), "C:\\SUB\\DEEP");
  EXPECT_EQ(dos_.current_folder('D'), "D:\\");
  // The current folder is \SUB\DEEP on C: and the root on D:, so C:x and D:x resolve differently;
  // ..\x goes up one level to C:\SUB\X.
  const std::pair<const char*, const char*> cases[] = {
      {"x", "C:\\SUB\\DEEP\\X"}, {"..\\x", "C:\\SUB\\X"},     {"..\\..\\..\\..\\x", "C:\\X"},
      {"\\x", "C:\\X"},          {"C:x", "C:\\SUB\\DEEP\\X"}, {"D:x", "D:\\X"},
  };
  for (const auto& [typed, full] : cases) EXPECT_EQ(dos_.full_name(typed), full) << typed;

  dos_.change_folder("..");
  EXPECT_EQ(dos_.current_folder(), "C:\\SUB");
  EXPECT_EQ(failure_of([&] { dos_.change_folder("NOWHERE"); }), 76);
  // A failed change leaves the current folder as it was; further down, a failed set_current_drive
  // does the same for the drive.
  EXPECT_EQ(dos_.current_folder(), "C:\\SUB");
  dos_.set_current_drive('d');
  EXPECT_EQ(dos_.full_name("x"), "D:\\X");
  EXPECT_EQ(failure_of([&] { dos_.set_current_drive('Q'); }), 71);
  EXPECT_EQ(dos_.current_drive(), 'D');
}

TEST_F(DosNames, LookupsIgnoreCaseAndNewFilesAreUpperCase) {
  write_host(c_.path() / "sub" / "readme.txt", "hello");  // "sub" besides "SUB": the upper-case one wins
  write_host(c_.path() / "SUB" / "Notes.Txt", "notes");
  EXPECT_TRUE(dos_.exists("sub\\NOTES.TXT"));
  FileChannel& in = dos_.open(1, "c:\\Sub\\notes.TXT", FileMode::Input);
  EXPECT_EQ(in.read_line(), "notes");
  // The channel reports the DOS form of its name and not the host's Notes.Txt.
  EXPECT_EQ(in.name(), "C:\\SUB\\NOTES.TXT");
  dos_.close(1);

  dos_.open(2, "sub\\new.txt", FileMode::Output).print_line("x");
  dos_.close(2);
  EXPECT_TRUE(fs::exists(c_.path() / "SUB" / "NEW.TXT"));
  EXPECT_FALSE(fs::exists(c_.path() / "SUB" / "new.txt"));

  // Opening an existing file for output keeps its host name.
  dos_.open(3, "SUB\\NOTES.TXT", FileMode::Output).print_line("y");
  dos_.close(3);
  EXPECT_TRUE(fs::exists(c_.path() / "SUB" / "Notes.Txt"));
  EXPECT_FALSE(fs::exists(c_.path() / "SUB" / "NOTES.TXT"));
}

TEST_F(DosNames, HostNamesDosCannotHoldAreNotSeen) {
  write_host(c_.path() / "longfilename.txt", "x");
  write_host(c_.path() / "a b.txt", "x");
  EXPECT_FALSE(dos_.exists("LONGFILENAME.TXT"));  // that is LONGFILE.TXT
  EXPECT_EQ(failure_of([&] { dos_.open(1, "longfilename.txt", FileMode::Input); }), 53);
  EXPECT_TRUE(dos_.search("*.*").entries.size() == 1);  // SUB only
}

TEST_F(DosNames, NoNameLeavesTheDriveRoot) {
  TempDir outside;
  write_host(outside.path() / "SECRET.TXT", "secret");
  fs::create_directory_symlink(outside.path(), c_.path() / "OUT");
  fs::create_symlink(outside.path() / "SECRET.TXT", c_.path() / "ESC.TXT");
  fs::create_symlink(outside.path() / "MISSING.TXT", c_.path() / "DANGLE.TXT");
  fs::create_directory_symlink(c_.path() / "SUB", c_.path() / "INSIDE");
  write_host(c_.path() / "SUB" / "IN.TXT", "inside");

  // The error depends on what the link is used for. For reading it counts as no file, 53; for
  // Output and Append its name is taken but cannot be used, 70; a folder link on the way to a file
  // gives 76.
  EXPECT_EQ(failure_of([&] { dos_.open(1, "ESC.TXT", FileMode::Input); }), 53);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "ESC.TXT", FileMode::Output); }), 70);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "ESC.TXT", FileMode::Append); }), 70);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "DANGLE.TXT", FileMode::Output); }), 70);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "OUT\\SECRET.TXT", FileMode::Input); }), 76);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "OUT\\NEW.TXT", FileMode::Output); }), 76);
  EXPECT_EQ(failure_of([&] { dos_.change_folder("OUT"); }), 76);
  EXPECT_EQ(failure_of([&] { dos_.kill("ESC.TXT"); }), 53);
  write_host(c_.path() / "X.TXT", "x");
  // The link still occupies its name, so a rename onto it is refused with 58.
  EXPECT_EQ(failure_of([&] { dos_.rename("X.TXT", "ESC.TXT"); }), 58);
  EXPECT_FALSE(fs::exists(outside.path() / "MISSING.TXT"));
  EXPECT_FALSE(fs::exists(outside.path() / "NEW.TXT"));
  EXPECT_EQ(fs::file_size(outside.path() / "SECRET.TXT"), 6u);

  // ".." never climbs above the root, however many there are.
  Dos inner(DosSettings{{{'C', outside.path() / "ROOT"}}});
  fs::create_directories(outside.path() / "ROOT");
  EXPECT_EQ(failure_of([&] { inner.open(1, "..\\SECRET.TXT", FileMode::Input); }), 53);
  EXPECT_EQ(failure_of([&] { inner.open(1, "\\..\\..\\SECRET.TXT", FileMode::Input); }), 53);
  inner.open(1, "..\\..\\SECRET.TXT", FileMode::Output).print_line("new");
  EXPECT_TRUE(fs::exists(outside.path() / "ROOT" / "SECRET.TXT"));
  // An overwrite would show in the size: new with its line end is 5 bytes, secret is 6.
  EXPECT_EQ(fs::file_size(outside.path() / "SECRET.TXT"), 6u);

  // A link that stays on the drive is followed.
  FileChannel& in = dos_.open(2, "INSIDE\\IN.TXT", FileMode::Input);
  EXPECT_EQ(in.read_line(), "inside");

  DirListing all = dos_.search("*.*");
  std::vector<std::string> names;
  for (const DirEntry& e : all.entries) names.push_back(e.name);
  // INSIDE is listed because it leads to SUB; OUT, ESC.TXT and DANGLE.TXT lead off the drive and
  // are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"INSIDE", "SUB", "X.TXT"}));
}

TEST_F(DosNames, LinksAreFollowedStepByStepWhileTheyStayOnTheDrive) {
  TempDir outside;
  write_host(outside.path() / "SECRET.TXT", "secret");
  write_host(c_.path() / "SUB" / "IN.TXT", "inside");
  // The absolute target is built from the resolved root, since the temporary folder's path may
  // itself run through a link.
  const fs::path canonical_root = fs::canonical(c_.path());
  // Each step is judged and not just the end: UP.TXT would arrive at SUB/IN.TXT, but its first
  // step leaves the root, so it is refused. VIA climbs two levels from SUB/DEEP and stops exactly
  // at the root, which is allowed.
  const std::pair<const char*, std::string> links[] = {
      {"REL.TXT", "SUB/IN.TXT"},
      {"DOTS.TXT", "./SUB/../SUB/./IN.TXT"},
      {"CHAIN.TXT", "REL.TXT"},   // a link to a link
      {"VIA", "SUB/DEEP/../.."},  // a folder link that climbs back to the root
      {"ABS.TXT", (canonical_root / "SUB" / "IN.TXT").string()},
      {"UP.TXT", "../" + c_.path().filename().string() + "/SUB/IN.TXT"},  // out of the root and back in
      {"OUT.TXT", (outside.path() / "SECRET.TXT").string()},
      {"LOOP.TXT", "LOOP.TXT"},
      {"PINGA.TXT", "PINGB.TXT"},
      {"PINGB.TXT", "PINGA.TXT"},
      {"THRU.TXT", "SUB/IN.TXT/X"},  // a file is no folder
  };
  for (const auto& [name, target] : links) fs::create_symlink(target, c_.path() / name);
  const std::pair<const char*, const char*> reads[] = {
      {"REL.TXT", "inside"},  {"DOTS.TXT", "inside"}, {"CHAIN.TXT", "inside"}, {"VIA\\SUB\\IN.TXT", "inside"},
      {"ABS.TXT", "inside"},  {"UP.TXT", nullptr},    {"OUT.TXT", nullptr},    {"LOOP.TXT", nullptr},
      {"PINGA.TXT", nullptr}, {"THRU.TXT", nullptr},
  };
  for (const auto& [name, bytes] : reads) {
    if (bytes) {
      EXPECT_EQ(dos_.open(1, name, FileMode::Input).read_line(), bytes) << name;
      dos_.close(1);
    } else {
      EXPECT_EQ(failure_of([&] { dos_.open(1, name, FileMode::Input); }), 53) << name;
      EXPECT_EQ(failure_of([&] { dos_.open(1, name, FileMode::Output); }), 70) << name;
    }
  }
  // A link to the root is a folder, no file to replace.
  EXPECT_EQ(failure_of([&] { dos_.open_replacing(1, "VIA"); }), 75);
  EXPECT_EQ(fs::file_size(outside.path() / "SECRET.TXT"), 6u);
}

TEST_F(DosNames, DriveThatIsNotSetIsNotReady) {
  EXPECT_EQ(failure_of([&] { dos_.open(1, "B:X", FileMode::Input); }), 71);
  EXPECT_EQ(failure_of([&] { dos_.open(1, "B:X", FileMode::Output); }), 71);
  EXPECT_EQ(failure_of([&] { dos_.search("B:*.*"); }), 71);
  EXPECT_EQ(failure_of([&] { dos_.current_folder('B'); }), 71);
  // Here the letter is set but its folder does not exist on the host: the constructor accepts
  // that, and the open fails with 71.
  Dos gone(DosSettings{{{'C', c_.path() / "NOT-THERE"}}});
  EXPECT_EQ(failure_of([&] { gone.open(1, "X", FileMode::Output); }), 71);
}

TEST_F(DosNames, FoldersAreMadeAndRemoved) {
  dos_.make_folder("new");
  EXPECT_TRUE(fs::is_directory(c_.path() / "NEW"));
  EXPECT_EQ(failure_of([&] { dos_.make_folder("NEW"); }), 75);
  EXPECT_EQ(failure_of([&] { dos_.make_folder("NONE\\X"); }), 76);
  EXPECT_EQ(failure_of([&] { dos_.remove_folder("SUB"); }), 75);  // not empty
  dos_.change_folder("NEW");
  // From inside NEW the name has to start at the root, as a plain NEW would mean \NEW\NEW.
  EXPECT_EQ(failure_of([&] { dos_.remove_folder("\\NEW"); }), 75);  // the current folder
  dos_.change_folder("\\");
  dos_.remove_folder("NEW");
  EXPECT_FALSE(fs::exists(c_.path() / "NEW"));
  EXPECT_EQ(failure_of([&] { dos_.remove_folder("NEW"); }), 76);
}

// ---- wildcards and search -------------------------------------------------

TEST(DosWildcard, MatchesAsDosDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Name and extension are matched apart. A ? also matches nothing at the end of a part, so A?.ZOL
  // takes A.ZOL; a * swallows the rest of its part, so A*B.TXT takes AXY.TXT although it has no B.
  // A lone * takes A but not A.TXT, while *.* takes names with and without an extension.
  const Case cases[] = {
      {"*.OUT", "GRADES.OUT", true},
      {"*.OUT", "GRADES.TXT", false},
      {"*.OUT", "OUT", false},
      {"*.*", "A", true},
      {"*.*", "A.B", true},
      {"*", "A", true},
      {"*", "A.TXT", false},
      {"*.", "README", true},
      {"A?.ZOL", "A.ZOL", true},
      {"A?.ZOL", "AB.ZOL", true},
      {"A?.ZOL", "ABC.ZOL", false},
      {"A?.ZOL", "B.ZOL", false},
      {"A*B.TXT", "AXY.TXT", true},
      {"???", "AB", true},
      {"???", "ABCD", false},
      {"*.T?", "A.T", true},
      {"*.T?", "A.TX", true},
      {"*.T?", "A.TXT", false},
      {"GRADES.OUT", "GRADES.OUT", true},
      {"*.*", ".", true},
      {"*.OUT", "..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DosSearch : public DosNames {
 protected:
  // dup.txt and DUP.TXT are two files only on a host that tells case apart. Their contents differ
  // in length, so the size shows which one a search picked. LONGNAME.TEXT has a four-letter
  // extension and must not turn up.
  DosSearch() {
    write_host(c_.path() / "GRADES.OUT", "12345");
    write_host(c_.path() / "b.out", "1");
    write_host(c_.path() / "dup.txt", "lower");
    write_host(c_.path() / "DUP.TXT", "upper!");
    write_host(c_.path() / "LONGNAME.TEXT", "x");
    write_host(c_.path() / "SUB" / "A1.ZOL", "");
    write_host(c_.path() / "SUB" / "A.ZOL", "");
  }
  static std::vector<std::string> names(const DirListing& l) {
    std::vector<std::string> out;
    for (const DirEntry& e : l.entries) out.push_back(e.name);
    return out;
  }
};

TEST_F(DosSearch, ListsMatchingEntriesInNameOrder) {
  DirListing outs = dos_.search("*.out");
  EXPECT_EQ(names(outs), (std::vector<std::string>{"B.OUT", "GRADES.OUT"}));
  EXPECT_EQ(outs.entries[1].base, "GRADES");
  EXPECT_EQ(outs.entries[1].extension, "OUT");
  EXPECT_EQ(outs.entries[1].size, 5u);
  EXPECT_FALSE(outs.entries[1].directory);
  EXPECT_EQ(outs.current_folder, "C:\\");
  EXPECT_EQ(outs.drive, 'C');
  EXPECT_GT(outs.free_bytes, 0u);

  // An empty pattern, and below it a drive letter alone, list everything; the root shows no . or
  // .. entries.
  DirListing all = dos_.search("");
  EXPECT_EQ(names(all), (std::vector<std::string>{"B.OUT", "DUP.TXT", "GRADES.OUT", "SUB"}));
  EXPECT_TRUE(all.entries[3].directory);
  EXPECT_EQ(all.entries[1].size, 6u);  // of the two host names for DUP.TXT, the upper-case one
  EXPECT_EQ(names(dos_.search("C:")), names(all));
  EXPECT_TRUE(dos_.search("Q*.X").entries.empty());
}

TEST_F(DosSearch, FolderInThePatternButCurrentFolderShown) {
  DirListing sub = dos_.search("C:\\SUB\\");
  // A closing backslash lists the folder's contents, here with . and .. in front. A.ZOL sorts
  // before A1.ZOL, as a point comes before a digit in ASCII.
  EXPECT_EQ(names(sub), (std::vector<std::string>{".", "..", "A.ZOL", "A1.ZOL", "DEEP"}));
  EXPECT_EQ(names(dos_.search("sub\\a?.zol")), (std::vector<std::string>{"A.ZOL", "A1.ZOL"}));

  dos_.change_folder("SUB");
  DirListing root = dos_.search("\\*.OUT");
  EXPECT_EQ(names(root), (std::vector<std::string>{"B.OUT", "GRADES.OUT"}));
  // The listing names the current folder of the drive, not the one that was searched.
  EXPECT_EQ(root.current_folder, "C:\\SUB");
  EXPECT_EQ(names(dos_.search("*.ZOL")), (std::vector<std::string>{"A.ZOL", "A1.ZOL"}));
  EXPECT_EQ(failure_of([&] { dos_.search("NONE\\*.*"); }), 76);
  // A wildcard in a folder part is refused as a bad name, with 64, and not looked up as a folder.
  EXPECT_EQ(failure_of([&] { dos_.search("*.*\\X"); }), 64);
}

}  // namespace
}  // namespace kelvor::platform
