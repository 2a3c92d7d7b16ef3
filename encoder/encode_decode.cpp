#include "encoder/encode_decode.h"

namespace kelvor::encoder {

void encode_decode_program(desk::ZolDesk&) {}

}  // namespace kelvor::encoder
