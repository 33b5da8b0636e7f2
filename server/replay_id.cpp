#include "server/replay_id.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string ReplayId(std::string_view replay) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(replay.data(), replay.size(), digest, &size, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id;
  for (unsigned int i = 0; i < size; ++i) {
    id += HEX[digest[i] >> 4];
    id += HEX[digest[i] & 15];
  }
  return id;
}

bool IsReplayId(std::string_view id) {
  return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
