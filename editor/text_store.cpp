#include "editor/text_store.h"

#include "platform/failure.h"

namespace kelvor::editor {

void TextStore::change(std::size_t old_length, std::size_t new_length) {
  const std::size_t freed = cost(old_length);
  const std::size_t taken = cost(new_length);
  if (taken > freed && taken - freed > free_bytes()) throw platform::Failure(platform::ErrorNumber::OutOfStringSpace);
  used_ = used_ - freed + taken;
}

StoredText& StoredText::operator=(StoredText&& other) noexcept {
  if (this != &other) {
    // Both texts are charged to one store already: the old text goes, the
    // moved one keeps its charge.
    release();
    store_ = other.store_;
    text_ = std::move(other.text_);
    other.text_.clear();
  }
  return *this;
}

void StoredText::assign(std::string_view text) {
  store_->change(text_.size(), text.size());
  text_.assign(text);
}

void StoredText::release() {
  if (!text_.empty()) store_->change(text_.size(), 0);
  text_.clear();
}

}  // namespace kelvor::editor
