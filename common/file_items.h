// FieldInput items read from an open file channel.
#pragma once
#include "common/field_items.h"
#include "platform/file_channel.h"

namespace kelvor::common {

// The bytes of an input channel, for read_file_item.
class ChannelByteSource : public ByteSource {
 public:
  explicit ChannelByteSource(platform::FileChannel& channel) : channel_(channel) {}
  int peek() override { return channel_.peek(); }
  int get() override { return channel_.get(); }

 private:
  platform::FileChannel& channel_;
};

// One item from the channel (54 when it is not open for input, 62 past the end).
FieldValue read_item(platform::FileChannel& channel, ItemKind kind);

}  // namespace kelvor::common
