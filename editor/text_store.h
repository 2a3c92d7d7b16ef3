// The one store that holds every text the editor keeps: document lines,
// copy lines, status, help, prompt and field texts, the file names and the
// key being handled.
//
// The store's rule: it holds 65,535 bytes. A text that is not empty costs
// its length plus 4 bytes (its length and place, as a string descriptor
// holds them); an empty text costs nothing. A change that would take the
// texts past the store's end is error 14 ("Out of string space") and leaves
// the text as it was. The error trap's report writes constant texts straight
// to the screen and never goes through the store, so it cannot fail there.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvor::editor {

class TextStore {
 public:
  static constexpr std::size_t kCapacity = 65535;
  static constexpr std::size_t kOverhead = 4;

  static std::size_t cost(std::size_t length) { return length == 0 ? 0 : length + kOverhead; }

  std::size_t free_bytes() const { return kCapacity - used_; }
  // A text changes from `old_length` to `new_length` bytes: charged, or
  // Failure(14) with nothing charged.
  void change(std::size_t old_length, std::size_t new_length);

 private:
  std::size_t used_ = 0;
};

// A text charged to a store for as long as it lives.
class StoredText {
 public:
  explicit StoredText(TextStore& store) : store_(&store) {}
  StoredText(TextStore& store, std::string_view text) : store_(&store) { assign(text); }
  ~StoredText() { release(); }
  StoredText(StoredText&& other) noexcept : store_(other.store_), text_(std::move(other.text_)) { other.text_.clear(); }
  StoredText& operator=(StoredText&& other) noexcept;
  StoredText(const StoredText&) = delete;
  // A copy of another text, charged to this one's store.
  StoredText& operator=(const StoredText& other) {
    if (this != &other) assign(other.text_);
    return *this;
  }

  StoredText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void assign(std::string_view text);
  void clear() { assign({}); }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

 private:
  void release();

  TextStore* store_;
  std::string text_;
};

}  // namespace kelvor::editor
