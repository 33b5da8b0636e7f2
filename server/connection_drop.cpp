#include "server/connection_drop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

namespace {

// The address and port of one end of a socket, as the library writes them in a request.
bool End(int fd, bool peer, std::string& address, int& port) {
  sockaddr_storage storage{};
  socklen_t size = sizeof storage;
  auto* where = reinterpret_cast<sockaddr*>(&storage);
  if ((peer ? getpeername(fd, where, &size) : getsockname(fd, where, &size)) != 0) return false;
  char text[INET6_ADDRSTRLEN] = "";
  if (storage.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (storage.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  } else {
    return false;
  }
  address = text;
  return true;
}

}  // namespace

bool DropAfterAnswer(const httplib::Request& request) {
  // The handler's own connection stays open while the handler runs, so the fd found is
  // that connection and no other.
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failed)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    std::string peer_address, local_address;
    int peer_port = -1, local_port = -1;
    if (End(fd, true, peer_address, peer_port) && peer_port == request.remote_port &&
        peer_address == request.remote_addr && End(fd, false, local_address, local_port) &&
        local_port == request.local_port) {
      return shutdown(fd, SHUT_RD) == 0;
    }
  }
  return false;
}
