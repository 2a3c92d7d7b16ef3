#include "common/file_items.h"

namespace kelvor::common {

FieldValue read_item(platform::FileChannel& channel, ItemKind kind) {
  ChannelByteSource source(channel);
  return read_file_item(source, kind);
}

}  // namespace kelvor::common
