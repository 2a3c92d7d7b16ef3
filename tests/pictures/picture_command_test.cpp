/*
 * Feeds command texts to parse_picture_command and compares every field of the result, then checks
 * which numbers overflow and how command_text prepares a line. Nothing is opened or drawn. Most
 * cases sit in one table, whose rows also fix the order in which switches are cut out of the text.
 */
#include "pictures/picture_command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"

namespace kelvor::test {
namespace {

using pictures::parse_picture_command;
using pictures::PictureCommand;

// The text and where it came from, then the fields expected. An effect or display type of -1 means
// that no switch chose one.
struct CommandCase {
  const char* text;
  bool from_list;
  const char* file_name;
  int scale;
  int effect;
  int direction;
  int wait;
  bool back_to_text;
  int display_type;
  bool automatic_end;
};

TEST(PictureCommand, SwitchesAreCutOutInOrderAndTheRestIsNameAndScale) {
  // The scale is held between 10 and 500, so 5 and a bare comma both give 10 and 900 gives 500. A
  // line from a list waits three seconds unless /WAIT says otherwise, and only /WAIT sets the
  // automatic end, even with 0. Of two directions or two effects one is kept: /LEFT /UP gives 4
  // and /SPIRAL /BLIND gives 0.
  const CommandCase cases[] = {
      {"CASTLE", false, "CASTLE.PCX", 100, -1, 0, 0, true, -1, false},
      {"CASTLE,50 /WIPE /LEFT", false, "CASTLE.PCX", 50, 11, 1, 0, true, -1, false},
      {"CASTLE,5", false, "CASTLE.PCX", 10, -1, 0, 0, true, -1, false},
      {"CASTLE,900", false, "CASTLE.PCX", 500, -1, 0, 0, true, -1, false},
      {"CASTLE,", false, "CASTLE.PCX", 10, -1, 0, 0, true, -1, false},
      {"CASTLE,49.5", false, "CASTLE.PCX", 50, -1, 0, 0, true, -1, false},  // nearest, half to even
      {"CASTLE,50.5", false, "CASTLE.PCX", 50, -1, 0, 0, true, -1, false},
      {"CASTLE /GMODE", false, "CASTLE.PCX", 100, -1, 0, 0, false, -1, false},
      {"CASTLE/GMODE", false, "CASTLE.PCX", 100, -1, 0, 0, false, -1, false},
      {"CASTLE /WAIT5", false, "CASTLE.PCX", 100, -1, 0, 5, true, -1, true},
      {"CASTLE /WAIT2.5", false, "CASTLE.PCX", 100, -1, 0, 2, true, -1, true},
      {"CASTLE /SPIRAL /BLIND", false, "CASTLE.PCX", 100, 0, 0, 0, true, -1, false},
      {"CASTLE /LEFT /UP", false, "CASTLE.PCX", 100, -1, 4, 0, true, -1, false},
      {"CASTLE /MON7 /BLIND", false, "CASTLE.PCX", 100, 0, 0, 0, true, 7, false},
      // The number after "/MON" may stand after a blank; only the switch is cut.
      {"CASTLE /MON 7", false, "CASTLE.PCX", 100, -1, 0, 0, true, 7, false},
      {"CASTLE /MONX", false, "CASTLE.PCX", 100, -1, 0, 0, true, 0, false},
      // "/MON" is cut up to the next blank, taking what is joined to it.
      {"CASTLE/MON5,20", false, "CASTLE.PCX", 100, -1, 0, 0, true, 5, false},
      // "/MON" takes what is joined to it before "/GMODE" is looked for.
      {"CASTLE /MON37/GMODE", false, "CASTLE.PCX", 100, -1, 0, 0, true, 37, false},
      {"CASTLE /GMODE/MON37", false, "CASTLE.PCX", 100, -1, 0, 0, false, 37, false},
      {"SUN.PIC,200 /DOWN /FADEIN", false, "SUN.PIC", 200, 1001, 8, 0, true, -1, false},
      {"CASTLE ,50", false, "CASTLE.PCX", 50, -1, 0, 0, true, -1, false},
      {"PIC A B", false, "PIC.PCX", 100, -1, 0, 0, true, -1, false},
      {"", true, ".PCX", 100, -1, 0, 3, true, -1, false},
      {"CASTLE /UP", true, "CASTLE.PCX", 100, -1, 4, 3, true, -1, false},
      {"CASTLE /WAIT0", true, "CASTLE.PCX", 100, -1, 0, 0, true, -1, true},
      {"@SHOW.LST", false, "@SHOW.LST", 100, -1, 0, 0, true, -1, false},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.text);
    const PictureCommand got = parse_picture_command(c.text, c.from_list);
    EXPECT_EQ(got.file_name, c.file_name);
    EXPECT_EQ(got.scale, c.scale);
    EXPECT_EQ(got.effect, c.effect);
    EXPECT_EQ(got.direction, c.direction);
    EXPECT_EQ(got.wait_seconds, c.wait);
    EXPECT_EQ(got.back_to_text, c.back_to_text);
    EXPECT_EQ(got.display_type, c.display_type);
    EXPECT_EQ(got.automatic_end, c.automatic_end);
  }
}

TEST(PictureCommand, NumbersBeyondSixteenBitsOverflow) {
  // The range is -32768 to 32767, and it is tested before the scale is limited: 40000 fails
  // instead of becoming 500. An exponent is read as part of the number.
  for (const char* text : {"CASTLE,40000", "CASTLE /WAIT99999", "CASTLE /MON-32769", "CASTLE,1E30"}) {
    SCOPED_TRACE(text);
    try {
      parse_picture_command(text, false);
      // Reached only when the parse returns; without it a missing failure would go unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const platform::Failure& f) {
      EXPECT_EQ(f.number(), 6);
    }
  }
  // The two ends of the range still fit, and are then limited like any other scale.
  EXPECT_EQ(parse_picture_command("CASTLE,32767", false).scale, 500);
  EXPECT_EQ(parse_picture_command("CASTLE,-32768", false).scale, 10);
}

TEST(PictureCommand, CommandTextIsUpperCasedAndTrimmedOfBlanks) {
  EXPECT_EQ(pictures::command_text("  castle,50 /wipe  "), "CASTLE,50 /WIPE");
  // Only spaces are trimmed, so the tab stays, and a byte beyond ASCII keeps its value.
  EXPECT_EQ(pictures::command_text("\tpic\xe4 "), "\tPIC\xe4");
  EXPECT_EQ(pictures::command_text("   "), "");
}

}  // namespace
}  // namespace kelvor::test
