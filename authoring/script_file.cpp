/*
 * Builds the blocks of a tutorial script as lists of lines and writes such lists to a channel. The
 * block functions only return lines, and append_lines alone touches the file, so a failure while a
 * block is being built leaves nothing of it in the script. Title lines must pass through
 * centred_title_line before title_block, which copies them as they come.
 */
#include "authoring/script_file.h"

#include <array>

#include "common/number_form.h"
#include "common/rounding.h"
#include "platform/failure.h"

namespace kelvor::authoring {

namespace {
using common::print_form_int;

int half_even(double value) { return static_cast<int>(common::round_half_even(value)); }
}  // namespace

const std::string& kind_name(int kind) {
  // Static, because callers get a reference into this table that has to outlive the call.
  static const std::array<std::string, 6> names = {"KEYWORD", "EXACT", "EXACT NOCASE", "NUMERIC", "LIST", "SOUNDEX"};
  if (kind < 1 || kind > 6) throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange);
  return names[static_cast<size_t>(kind - 1)];
}

// Five lines give 17 / 2 = 8.5 and so 8; seven give 15 / 2 = 7.5 and also 8.
int title_skip_count(int title_lines) { return half_even((22.0 - title_lines) / 2.0); }

std::string centred_title_line(std::string_view line) {
  if (!line.empty() && line.front() == '.') return std::string(line);
  size_t first = line.find_first_not_of(' ');
  // A line of blanks only counts as empty here and comes out as 40 blanks.
  std::string_view rest = first == std::string_view::npos ? std::string_view{} : line.substr(first);
  int blanks = half_even((80.0 - static_cast<double>(rest.size())) / 2.0);
  // 81 characters give -0.5, which rounds to 0 and passes; 82 give -1 and fail. Without the test a
  // negative count would turn into a huge size_t.
  if (blanks < 0) throw platform::Failure(platform::ErrorNumber::IllegalFunctionCall);
  return std::string(static_cast<size_t>(blanks), ' ') + std::string(rest);
}

std::vector<std::string> title_block(const std::vector<std::string>& centred_lines) {
  int skip = title_skip_count(static_cast<int>(centred_lines.size()));
  std::vector<std::string> out{kClsLine, ".skip " + print_form_int(skip)};
  out.insert(out.end(), centred_lines.begin(), centred_lines.end());
  // One less than above leaves room for the pause line. Three title lines give 10 + 3 + 9 = 22
  // rows, with the pause on the 23rd.
  out.push_back(".skip " + print_form_int(skip - 1));
  out.push_back(kPauseLine);
  return out;
}

std::vector<std::string> text_block(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    // i counts from 0, so the first pause follows lines[21]. A text of exactly 22 lines gets this
    // pause and the closing one as well.
    if ((i + 1) % 22 == 0) out.push_back(kTextPauseLine);
  }
  out.insert(out.end(), {"", "", kPauseLine});
  return out;
}

std::vector<std::string> question_block(const ScriptQuestion& q) {
  std::vector<std::string> out{kClsLine, "@BEGIN QUESTION", "", "@TRIES " + print_form_int(q.tries)};
  if (!q.lines.empty()) {
    out.insert(out.end(), q.lines.begin(), q.lines.end());
    out.emplace_back();
  }
  out.push_back(std::string("@READ (*") + kAnswerPrompt + " *)");
  auto answers = [&out](const std::vector<ScriptAnswer>& list, const char* mark) {
    for (const ScriptAnswer& a : list) {
      // kind_name throws for a kind outside 1 to 6, which abandons the whole block.
      out.push_back(mark + a.text + "*) " + kind_name(a.kind));
      out.insert(out.end(), a.reply.begin(), a.reply.end());
    }
  };
  answers(q.right, "@RIGHT (*");
  answers(q.wrong, "@WRONG (*");
  // An empty reply leaves out its @WRONG line too, so no bare marker is written.
  if (!q.general_reply.empty()) {
    out.push_back("@WRONG");
    out.insert(out.end(), q.general_reply.begin(), q.general_reply.end());
  }
  if (!q.final_reply.empty()) {
    out.push_back("@WRONG FINAL");
    out.insert(out.end(), q.final_reply.begin(), q.final_reply.end());
  }
  out.insert(out.end(), {"@END QUESTION", kQuestionPauseLine});
  return out;
}

void append_lines(platform::FileChannel& script, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    script.put_text(line);
    script.end_line();
  }
}

}  // namespace kelvor::authoring
