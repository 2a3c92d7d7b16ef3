// The lines of a tutorial script as the wizard writes them. The wizard only
// ever appends whole blocks; the player reads them line by line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_channel.h"

namespace kelvor::authoring {

inline constexpr const char* kClsLine = ".cls";
inline constexpr const char* kPauseLine = ".pause (*Please press ENTER to continue*)";
inline constexpr const char* kTextPauseLine = ".pau (*Please press ENTER*)";
inline constexpr const char* kQuestionPauseLine = ".Pau (*Please press ENTER*)";
inline constexpr const char* kAnswerPrompt = "Please enter your answer here:";
// Ends a finished script; written without a line end.
inline constexpr const char* kStopText = "@STOP ";

// Answer kinds 1 to 6 by the names the player knows them by; Failure 9 for
// any other number.
const std::string& kind_name(int kind);

// Empty lines above a title of n lines: (22 - n) / 2, a half to even.
int title_skip_count(int title_lines);

// A title line as the preview shows it and the script holds it: a line that
// begins with a full stop is a command and stays as typed; any other loses
// its leading blanks and gets (80 - length) / 2 blanks in front, a half to
// even. Failure 5 when the line is too long for that (82 or more).
std::string centred_title_line(std::string_view line);

// ".cls", the skip, the (already centred) title lines, the skip less one,
// and the pause line.
std::vector<std::string> title_block(const std::vector<std::string>& centred_lines);

// The lines with a pause after every 22nd, two empty lines and the pause.
std::vector<std::string> text_block(const std::vector<std::string>& lines);

struct ScriptAnswer {
  std::string text;
  int kind = 1;
  std::vector<std::string> reply;  // the lines written after the answer line
};

struct ScriptQuestion {
  int tries = 1;
  std::vector<std::string> lines;
  std::vector<ScriptAnswer> right;
  std::vector<ScriptAnswer> wrong;
  std::vector<std::string> general_reply;
  std::vector<std::string> final_reply;
};

// The question block from ".cls" to ".Pau (*Please press ENTER*)".
std::vector<std::string> question_block(const ScriptQuestion& question);

// Writes each line with CR LF behind it.
void append_lines(platform::FileChannel& script, const std::vector<std::string>& lines);

}  // namespace kelvor::authoring
