// The question builder: tries, the question, right and wrong answers with
// their kinds and replies, the general and the final reply; the block is
// written only once the question is complete.
#include <algorithm>

#include "authoring/create_wizard.h"
#include "authoring/script_file.h"
#include "common/number_form.h"
#include "common/prompts.h"
#include "platform/failure.h"

namespace kelvor::authoring {

namespace colour = platform::colour;

namespace {
using common::print_form_int;

// The whole line must match, here and in is_abort, so .B with more text behind it is ordinary
// text. F9 and F10 match as well, because read_entry_line has already cut the carriage return from
// their key texts.
bool is_back_up(const std::string& line) { return line == ".B" || line == ".b"; }
bool is_abort(const std::string& line) { return line == ".A" || line == ".a"; }

// An answer keeps what stands before the Esc that ended it.
void cut_at_esc(std::string& answer) {
  // The callers test for .B and .A before they cut, so .B ended with Esc is kept as the answer
  // text .B.
  size_t esc = answer.find(platform::control::kEsc);
  if (esc != std::string::npos) answer.resize(esc);
}

// The rows follow the order of kKindLetters in kind_menu, where the position of a letter gives the
// kind number. The box there is drawn for exactly six rows.
constexpr const char* kKindMenu[] = {
    " (K)eyword match - match answer to right keyword",
    " (E)xact match - must match exactly including case",
    " (N)ocase exact match - must match exactly disregarding case",
    " (D)ecimal number match - answer is a decimal number",
    " (L)ist match - answer must match list, in any order",
    " (S)oundex - match answer which 'SOUNDS' correct",
};
}  // namespace

// Runs the steps as a state machine: each step settles which one follows, forward when it is
// complete and backward on .B, while draft_ carries what has been collected. The block goes out in
// the Write step alone, so an abort before it stores nothing of the question.
void CreateWizard::question_builder() {
  draft_ = QuestionDraft{};
  // False for .A and also for .B on the first line, since the builder has no earlier step to
  // return to.
  if (!question_screen()) return;
  QuestionStep step = QuestionStep::RightStart;
  for (;;) {
    switch (step) {
      case QuestionStep::RightStart: step = start_right_answers(); break;
      // Reached only by .B at the first wrong answer. Unlike RightStart it asks for the count even
      // where current_ fixes one, and it leaves right_reply_count as it stands.
      case QuestionStep::RightCount:
        ask_right_count();
        step = QuestionStep::RightAnswers;
        break;
      case QuestionStep::RightAnswers: step = enter_right_answers(); break;
      case QuestionStep::RightRecorded:
        record_right_answers();
        step = QuestionStep::WrongStart;
        break;
      case QuestionStep::WrongStart: step = start_wrong_answers(); break;
      case QuestionStep::WrongScreen: step = enter_wrong_answers(); break;
      case QuestionStep::General: step = general_reply(); break;
      case QuestionStep::Final: step = final_reply(); break;
      case QuestionStep::Write: write_question_block(); return;
      case QuestionStep::Abort: return;
    }
  }
}

bool CreateWizard::question_screen() {
  auto& con = console();
  set_reference(40420);
  con.cls();
  show_status_line(3);
  con.colour(colour::kCyan, colour::kBlack);
  con.locate(2, 31);
  con.print_line("Question Creation");
  // The number typed is kept in current_, so later questions are not asked for it while current_
  // stays the same. An entry of 0 or less becomes 1.
  if (current_.tries <= 0) {
    con.print_line();
    con.print(" Allow how many tries before going to next question");
    current_.tries = std::max<int16_t>(con.input_int16(), 1);
  }
  con.locate(5, 1);
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line(" You will now be entering the Question.");
  con.print_line(" To end the question, press the Esc key. Backup with .B, Abort with .A");
  draw_box(1, 4, 79, 8);
  con.colour(colour::kLightRed, colour::kBlack);
  con.print_line();
  con.print_line();
  con.colour(colour::kWhite, colour::kBlack);
  set_reference(40440);
  return enter_lines(draft_.lines, 0, draft_.line_count, QuestionDraft::kLines, 40450) == EntryEnd::Complete;
}

CreateWizard::QuestionStep CreateWizard::start_right_answers() {
  auto& con = console();
  set_reference(40480);
  con.cls();
  // The reply store is emptied here and not in enter_right_answers, which can run again while
  // earlier replies are still in the store.
  draft_.right_reply_count = 0;
  con.print_line("--------------------------RIGHT ANSWERS SECTION-----------------------");
  // A count of 0 or less in current_ means that the author is asked, whereas start_wrong_answers
  // takes 0 as a fixed count.
  if (current_.right_count > 0) {
    draft_.right_count = current_.right_count;
  } else {
    ask_right_count();
  }
  return QuestionStep::RightAnswers;
}

void CreateWizard::ask_right_count() {
  auto& con = console();
  set_reference(40490);
  con.colour(colour::kCyan, colour::kBlack);
  // Only the lower bound is enforced. A count of 25 is accepted, and the error comes when right
  // answer 21 has been typed.
  do {
    con.print_line();
    con.print("How many RIGHT answers will you define ");
    draft_.right_count = con.input_int16();
  } while (draft_.right_count < 1);
}

std::string CreateWizard::read_answer(bool colour_after_prompt, int past_end_reference) {
  auto& con = console();
  for (;;) {
    con.print(">");
    if (colour_after_prompt) con.colour(colour::kWhite, colour::kBlack);
    std::string answer = read_entry_line();
    if (past_end_reference != 0) {
      set_reference(past_end_reference);
      throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange);
    }
    if (!answer.empty()) return answer;
    pc().speaker().beep();
  }
}

CreateWizard::QuestionStep CreateWizard::enter_right_answers() {
  auto& con = console();
  for (int k = 1; k <= draft_.right_count; ++k) {
    set_reference(40500);
    con.colour(colour::kCyan, colour::kBlack);
    con.print_line();
    con.print("Enter the RIGHT answer number ");
    con.print(print_form_int(k));
    con.print_line(" to the question:");
    con.colour(colour::kWhite, colour::kBlack);
    // Slots 1 to 20 exist, so answer 21 is still prompted for and typed, but read_answer throws
    // before the slot is touched.
    std::string answer = read_answer(false, k > QuestionDraft::kRightAnswers ? 40510 : 0);
    if (is_back_up(answer)) return k == 1 ? QuestionStep::RightStart : QuestionStep::RightAnswers;
    if (is_abort(answer)) return QuestionStep::Abort;
    cut_at_esc(answer);
    AnswerSlot& slot = draft_.right[static_cast<size_t>(k)];
    slot = AnswerSlot{answer, 0, 0, 0};
    set_reference(40530);
    slot.kind = current_.answer_kind > 0 ? current_.answer_kind : kind_menu(true, answer);
    // The slot keeps the range 0 to 0, which write_question_block copies as one line: element 0 of
    // the store, which enter_lines never fills.
    if (current_.reply_flag == 0) continue;
    set_reference(40600);
    reply_prompt("If the question is CORRECTLY answered ", answer);
    int lines = 0;
    // New lines go behind those of earlier answers, and right_reply_count moves on only after a
    // completed reply. Lines of a reply that was backed out of are therefore overwritten by the
    // next one.
    EntryEnd end = enter_lines(draft_.right_replies, draft_.right_reply_count, lines, QuestionDraft::kLines, 40620);
    if (end == EntryEnd::Abort) return QuestionStep::Abort;
    if (end == EntryEnd::BackOut) return QuestionStep::RightAnswers;
    // The range is inclusive. With 5 lines stored, a reply of 2 lines gets 6 to 7; Esc at once
    // gives 6 to 5, which copies nothing.
    slot.first = draft_.right_reply_count + 1;
    draft_.right_reply_count += lines;
    slot.last = draft_.right_reply_count;
  }
  return QuestionStep::RightRecorded;
}

void CreateWizard::record_right_answers() {
  auto& con = console();
  set_reference(40640);
  con.print_line();
  con.print(print_form_int(draft_.right_count));
  con.print_line(" right answer(s) recorded.");
  pc().speaker().tone(100, 2);
}

CreateWizard::QuestionStep CreateWizard::start_wrong_answers() {
  auto& con = console();
  set_reference(40650);
  draft_.wrong_reply_count = 0;
  // Zero is a valid setting that skips the wrong answers; a negative one has the author asked for
  // the count.
  if (current_.wrong_count >= 0) {
    draft_.wrong_count = current_.wrong_count;
  } else {
    con.print("How many wrong answers will you define ");
    draft_.wrong_count = con.input_int16();
  }
  return draft_.wrong_count < 1 ? QuestionStep::General : QuestionStep::WrongScreen;
}

CreateWizard::QuestionStep CreateWizard::enter_wrong_answers() {
  auto& con = console();
  set_reference(40660);
  con.cls();
  con.print_line("--------------------------WRONG ANSWERS SECTION-----------------------");
  for (int k = 1; k <= draft_.wrong_count; ++k) {
    set_reference(40670);
    con.colour(colour::kCyan, colour::kBlack);
    con.print_line();
    con.print("Enter a specific WRONG answer number ");
    con.print(print_form_int(k));
    con.print_line(" to the question:");
    std::string answer = read_answer(true, k > QuestionDraft::kWrongAnswers ? 40680 : 0);
    // From the first wrong answer the way back leads to the count of right answers, so all right
    // answers are entered again. From a later one this screen starts over at answer 1, and
    // wrong_reply_count is not reset.
    if (is_back_up(answer)) return k == 1 ? QuestionStep::RightCount : QuestionStep::WrongScreen;
    if (is_abort(answer)) return QuestionStep::Abort;
    cut_at_esc(answer);
    AnswerSlot& slot = draft_.wrong[static_cast<size_t>(k)];
    slot = AnswerSlot{answer, 0, 0, 0};
    set_reference(40700);
    slot.kind = current_.answer_kind > 0 ? current_.answer_kind : kind_menu(false, answer);
    set_reference(40760);
    reply_prompt("If the question is answered ", answer);
    int lines = 0;
    EntryEnd end = enter_lines(draft_.wrong_replies, draft_.wrong_reply_count, lines, QuestionDraft::kLines, 40780);
    if (end == EntryEnd::Abort) return QuestionStep::Abort;
    if (end == EntryEnd::BackOut) return QuestionStep::WrongScreen;
    slot.first = draft_.wrong_reply_count + 1;
    draft_.wrong_reply_count += lines;
    // A reply of one line is followed by a line of one blank.
    if (lines == 1) {
      if (draft_.wrong_reply_count + 1 > QuestionDraft::kLines) {
        set_reference(40800);
        throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange);
      }
      draft_.wrong_replies[static_cast<size_t>(++draft_.wrong_reply_count)] = std::string(1, ' ');
    }
    // Taken after the blank line is added, so that the range includes it: with 4 lines stored, a
    // one-line reply gets 5 to 6.
    slot.last = draft_.wrong_reply_count;
  }
  return QuestionStep::General;
}

void CreateWizard::reply_prompt(const char* lead, const std::string& answer) {
  auto& con = console();
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line();
  con.print(lead);
  con.colour(input_fg_, input_bg_);
  con.print(answer);
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line(", enter a reply.");
  con.print_line("End the reply by pressing the Esc key.");
  con.print_line();
  con.colour(colour::kWhite, colour::kBlack);
}

CreateWizard::QuestionStep CreateWizard::general_reply() {
  auto& con = console();
  set_reference(40820);
  // Cleared before the flag is tested, so a skipped step leaves no lines to be written.
  draft_.general_count = 0;
  if (current_.general_flag == 0) return QuestionStep::Final;
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line();
  con.print_line("If the question is answered WRONG, and the wrong answer does not");
  con.print_line("match any of the specified WRONG answers, enter a reply.");
  con.print_line("End the reply by pressing the Esc key.");
  con.print_line();
  con.colour(colour::kWhite, colour::kBlack);
  switch (enter_lines(draft_.general, 0, draft_.general_count, QuestionDraft::kLines, 40850)) {
    case EntryEnd::Abort: return QuestionStep::Abort;
    // With no wrong answers to define, that screen asks nothing and control comes straight back to
    // this prompt.
    case EntryEnd::BackOut: return QuestionStep::WrongScreen;
    case EntryEnd::Complete: break;
  }
  return QuestionStep::Final;
}

CreateWizard::QuestionStep CreateWizard::final_reply() {
  auto& con = console();
  set_reference(40860);
  draft_.final_count = 0;
  if (current_.final_flag == 0) return QuestionStep::Write;
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line();
  con.print_line("If the question is answered WRONG, and there are no more tries,");
  con.print_line(" enter a reply.");
  con.print_line("End the reply by pressing the Esc key.");
  con.print_line();
  con.colour(colour::kWhite, colour::kBlack);
  switch (enter_lines(draft_.final_reply, 0, draft_.final_count, QuestionDraft::kLines, 40880)) {
    case EntryEnd::Abort: return QuestionStep::Abort;
    // If the general reply is switched off, general_reply passes control on at once and the final
    // reply is asked for again.
    case EntryEnd::BackOut: return QuestionStep::General;
    case EntryEnd::Complete: break;
  }
  return QuestionStep::Write;
}

// Returns the kind as a number from 1 to 6. The answer is shown in the author's input colours to
// set it off from the prompt.
int CreateWizard::kind_menu(bool right_form, const std::string& answer) {
  auto& con = console();
  if (right_form) {
    con.print_line();
    con.colour(colour::kCyan, colour::kBlack);
    con.print(" Please indicate if the answer ");
  } else {
    con.colour(colour::kCyan, colour::kBlack);
    con.print("Indicate if the answer ");
  }
  con.colour(input_fg_, input_bg_);
  con.print(answer);
  con.colour(colour::kCyan, colour::kBlack);
  con.print_line(" should be a");
  // The menu and its box take rows top to top + 7; below row 17 the screen
  // scrolls first, so that the box at rows 17 to 24 frames the menu rather
  // than covering its last row and the line above.
  auto& screen = con.screen();
  int top = screen.row();
  if (top > 17) {
    // With the cursor on row 20 the screen scrolls 3 times, which moves the text above the menu up
    // by 3 rows, and the menu then starts at row 17.
    for (int i = 17; i < top; ++i) screen.scroll_up();
    top = 17;
    screen.locate(top, 1);
  }
  con.print_line();
  for (const char* line : kKindMenu) con.print_line(line);
  draw_box(1, top, 79, top + 7);
  con.print_line();
  con.print("Enter choice:");
  con.colour(colour::kWhite, colour::kBlack);
  // The kinds in their numbering, 1 to 6.
  constexpr std::string_view kKindLetters = "KENDLS";
  const char kind = common::read_menu_key(con, kKindLetters, common::KeyEcho::Printable);
  // The position counts from 0, so K gives 1 and S gives 6.
  return static_cast<int>(kKindLetters.find(kind)) + 1;
}

void CreateWizard::write_question_block() {
  set_reference(40900);
  // Copies an inclusive range; a last below first gives an empty list, as for a reply step that
  // was skipped with count 0.
  auto lines_of = [](const std::vector<std::string>& store, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(store[static_cast<size_t>(i)]);
    return out;
  };
  ScriptQuestion q;
  q.tries = current_.tries;
  q.lines = lines_of(draft_.lines, 1, draft_.line_count);
  // The count is at most 20 here, because a further answer would have thrown before this step.
  // Slots left from an earlier, longer pass lie beyond the count and are not written.
  for (int k = 1; k <= draft_.right_count; ++k) {
    const AnswerSlot& a = draft_.right[static_cast<size_t>(k)];
    q.right.push_back({a.text, a.kind, lines_of(draft_.right_replies, a.first, a.last)});
  }
  for (int k = 1; k <= draft_.wrong_count; ++k) {
    const AnswerSlot& a = draft_.wrong[static_cast<size_t>(k)];
    q.wrong.push_back({a.text, a.kind, lines_of(draft_.wrong_replies, a.first, a.last)});
  }
  q.general_reply = lines_of(draft_.general, 1, draft_.general_count);
  q.final_reply = lines_of(draft_.final_reply, 1, draft_.final_count);
  append_lines(script(), question_block(q));
  // Counted after the append, so a write that throws does not raise the number.
  ++questions_stored_;
}

}  // namespace kelvor::authoring
