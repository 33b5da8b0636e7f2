// Closing connections of clients too slow to be kept. The HTTP library gives handlers no
// socket, so connections are found among the process's sockets by their ends.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

// Makes the connection read as ended, so the library closes it after the answer instead
// of reading the client's next bytes as another request. False when it was not found.
bool DropAfterAnswer(const httplib::Request& request);

// Ends every connection to `port` that has been open longer than `limit`, checking once a
// second: the library's time-out counts each read alone, so a client sending its request
// a byte at a time would otherwise hold a thread for as long as it likes.
class ConnectionReaper {
 public:
  ConnectionReaper(int port, std::chrono::seconds limit);
  ~ConnectionReaper();

 private:
  void Sweep();

  const int port_;
  const std::chrono::seconds limit_;
  std::map<uint64_t, std::chrono::steady_clock::time_point> first_seen_;  // by socket inode
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};
