// The authoring wizard CREATE: its globals and its routines. One object
// lives as long as the ZOLDESK run that made it, so what the wizard keeps
// between its starts (the questions stored, a carried word, the add mode)
// lasts until ZOLDESK restarts.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/tutorial_type.h"
#include "common/console.h"
#include "platform/keys.h"

namespace kelvor::desk_api {
class ToolHost;
}

namespace kelvor::authoring {

class CreateWizard {
 public:
  static constexpr int kScriptChannel = 1;  // also CREATE.INI while it is read
  static constexpr int kKindsChannel = 2;
  static constexpr int kHelpChannel = 3;
  static constexpr size_t kWrapWidth = 76;  // characters a line holds before it wraps
  static constexpr int kKeyTexts = 10;

  explicit CreateWizard(desk_api::ToolHost& desk);

  // Start, settings and naming. Returns to the point that started the
  // wizard; restarts or ends ZOLDESK itself where the author asks for it.
  void create_start();

  // Line entry.
  bool ask_yes_no();
  std::string read_entry_line();
  // Takes the caller's line counter already lowered by 2 and gives it back
  // corrected; the cursor is left on the row to be typed again.
  int back_up_line(int line_counter);
  bool backed_past_start() const { return backed_past_start_; }
  void reset_colour();

  // Screens.
  void show_help();
  void show_status_line(int section);
  void show_boxed_heading(int section, std::initializer_list<std::string_view> lines);
  void draw_box(double left, double top, double right, double bottom);
  void show_splash();

  // Tutorial types: the menu, kinds.cre and the definition dialog.
  void type_menu();

  // Key texts 1 to 10 (F1 to F10).
  std::string& key_text(int n) { return key_texts_.at(static_cast<size_t>(n)); }

 private:
  enum class EntryEnd { Complete, BackOut, Abort };
  // Where the question builder goes next; the names follow its steps.
  enum class QuestionStep {
    RightStart,
    RightCount,
    RightAnswers,
    RightRecorded,
    WrongStart,
    WrongScreen,
    General,
    Final,
    Write,
    Abort
  };

  struct AnswerSlot {
    std::string text;
    int kind = 0;
    int first = 0;  // its reply: lines first to last of its store
    int last = 0;
  };
  // One question as the builder collects it; every question starts afresh.
  struct QuestionDraft {
    static constexpr int kLines = 100, kRightAnswers = 20, kWrongAnswers = 30;
    std::vector<std::string> lines = std::vector<std::string>(kLines + 1);
    int line_count = 0;
    std::array<AnswerSlot, kRightAnswers + 1> right{};
    int right_count = 0;
    std::vector<std::string> right_replies = std::vector<std::string>(kLines + 1);
    int right_reply_count = 0;  // m
    std::array<AnswerSlot, kWrongAnswers + 1> wrong{};
    int wrong_count = 0;
    std::vector<std::string> wrong_replies = std::vector<std::string>(kLines + 1);
    int wrong_reply_count = 0;  // w
    std::vector<std::string> general = std::vector<std::string>(kLines + 1);
    int general_count = 0;
    std::vector<std::string> final_reply = std::vector<std::string>(kLines + 1);
    int final_count = 0;
  };

  // Start and naming.
  void create_restart();
  void read_create_ini();
  void set_up_wizard_screens();
  void show_keys_and_ask_name();
  void show_function_key_list();
  void ask_storage_name();
  void ask_add_or_replace();
  // False when the title step's abort starts the wizard again.
  bool create_main();
  void bad_name_handler();

  // Line entry inside.
  std::string map_function_key(platform::Key key) const;
  void wrap_long_line(std::string& entry);
  // The multi-line entry of titles, texts, questions and replies: lines
  // base + 1 to base + count of the store; a line past `limit` is error 9
  // at `reference`. With `backs_out` false a ".B" on the first line only
  // lets it be typed again.
  EntryEnd enter_lines(std::vector<std::string>& store, int base, int& count, int limit, int reference,
                       bool backs_out = true);

  // Title, procedure menu and text sections.
  bool title_step();
  void procedure_menu();
  void text_section();

  // The question builder.
  void question_builder();
  bool question_screen();
  QuestionStep start_right_answers();
  void ask_right_count();
  QuestionStep enter_right_answers();
  void record_right_answers();
  QuestionStep start_wrong_answers();
  QuestionStep enter_wrong_answers();
  QuestionStep general_reply();
  QuestionStep final_reply();
  // Reads an answer line; empty lines beep and are asked again. An answer
  // past the end of its list (`past_end_reference` not 0) fails with error 9
  // once typed, whatever it holds: the line goes into the list before it is
  // looked at.
  std::string read_answer(bool colour_after_prompt, int past_end_reference);
  int kind_menu(bool right_form, const std::string& answer);
  void reply_prompt(const char* lead, const std::string& answer);
  void write_question_block();

  // Tutorial types.
  void read_kinds();
  // True once the current type is set; false when the menu is shown again.
  bool choose_type();
  void define_type();

  // End menu.
  void end_menu();
  void quit_for_resumption();
  void stop_script();
  [[noreturn]] void start_player();

  common::Console& console();
  platform::Pc& pc();
  platform::FileChannel& script();
  void set_reference(int reference);

  desk_api::ToolHost& desk_;

  std::array<std::string, 5> section_names_;  // 1-4; 0 names no section
  int input_fg_ = platform::colour::kBlack;
  int input_bg_ = platform::colour::kWhite;
  std::string default_disk_;
  std::array<std::string, kKeyTexts + 1> key_texts_;  // 1-10
  int key_count_ = 0;
  std::string storage_name_;
  bool add_mode_ = false;
  TutorialType current_;
  std::array<UserType, kUserTypes + 1> user_types_{};  // 1-10; entry 0 stays all zero
  int user_count_ = 0;

  std::string carried_text_;
  bool carry_flag_ = false;
  int saved_row_ = 1;
  int saved_col_ = 1;
  bool backed_past_start_ = false;

  int questions_stored_ = 0;
  QuestionDraft draft_;
};

}  // namespace kelvor::authoring
