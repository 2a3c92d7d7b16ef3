// Build step: encodes the manual's plain text into ZOLDOC.ENC with the
// suite's own encoder. The manual printer decodes it with the key its header
// carries, so the word the key comes from guards nothing and is fixed here.
//
//   encode_manual SOURCE TARGET
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "encoder/encoded_file.h"

namespace {
constexpr const char* kManualWord = "ZOLDOC";
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: encode_manual SOURCE TARGET\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "encode_manual: cannot read " << source << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  std::string encoded;
  try {
    encoded = kelvor::encoder::encode_text(text.str(), kelvor::encoder::derive_password_key(kManualWord));
  } catch (const kelvor::encoder::LineFailure&) {
    std::cerr << "encode_manual: " << source
              << " holds a line that cannot be encoded (a byte of 251 to 255, or a run of more than "
              << kelvor::encoder::kLongestRun << " equal characters)\n";
    return 1;
  }

  // Written beside the target and moved into place, so that a failed build
  // leaves no half manual behind.
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    if (!out.flush()) {
      std::cerr << "encode_manual: cannot write " << temp << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::cerr << "encode_manual: cannot write " << target << ": " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}
