#include "server/connection_drop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The inode of the socket open as `fd`, or 0 when the fd is no socket.
uint64_t SocketInode(int fd) {
  std::error_code failed;
  const std::string target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), failed).string();
  if (failed || !target.starts_with("socket:[")) return 0;
  return std::strtoull(target.c_str() + 8, nullptr, 10);
}

// The process's open fds.
std::vector<int> OpenFds() {
  std::vector<int> fds;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failed)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) fds.push_back(std::stoi(name));
  }
  return fds;
}

}  // namespace

bool DropAfterAnswer(const httplib::Request& request) {
  // The handler's own connection stays open while the handler runs, so the fd found is
  // that connection and no other.
  for (int fd : OpenFds()) {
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

ConnectionReaper::ConnectionReaper(int port, std::chrono::seconds limit)
    : port_(port), limit_(limit), thread_([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) Sweep();
      }) {}

ConnectionReaper::~ConnectionReaper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ConnectionReaper::Sweep() {
  const auto now = std::chrono::steady_clock::now();
  std::map<uint64_t, std::chrono::steady_clock::time_point> seen;
  for (int fd : OpenFds()) {
    std::string address;
    int local_port = -1, peer_port = -1;
    // A client's connection: our port at this end, a peer at the other (the listening
    // socket has none; the database's connections have other ports).
    if (!End(fd, false, address, local_port) || local_port != port_ || !End(fd, true, address, peer_port)) continue;
    const uint64_t inode = SocketInode(fd);
    if (inode == 0) continue;
    const auto found = first_seen_.find(inode);
    const auto since = found == first_seen_.end() ? now : found->second;
    // The inode is checked again just before: the fd may have been closed and reused.
    if (now - since > limit_ && SocketInode(fd) == inode) {
      shutdown(fd, SHUT_RDWR);
    } else {
      seen[inode] = since;
    }
  }
  first_seen_ = std::move(seen);
}
