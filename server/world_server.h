// The world table's HTTP server: the API of world_api.h on /api/ and the browser build's
// files, event-driven on a few threads, so that an idle or slow connection costs memory
// and not a thread. Every limit on connections is here.
#pragma once

#include <memory>
#include <string>

#include "server/world_api.h"

struct ServerSettings {
  std::string web_dir;            // the browser build's files; "" serves none
  int connections_per_address = 16;  // open connections one client address may hold
  int max_connections = 10000;    // open connections in all
  int request_timeout_s = 10;     // a request's head and body must come whole within this
  int idle_timeout_s = 5;         // a connection waits this long for a request's first byte
  bool behind_proxy = false;      // the client's address is the last of X-Forwarded-For
};

class WorldServer {
 public:
  explicit WorldServer(const ServerSettings& settings);
  ~WorldServer();
  // Binds the address, alone: a port another socket listens on is refused. Port 0 picks
  // a free one. The port bound, or -1 with the reason in `error`.
  int Bind(const std::string& host, int port, std::string& error);
  // Serves the API until Stop; false when serving failed.
  bool Serve(WorldApi& api);
  // Ends Serve from any thread: no request is read any more.
  void Stop();
  // Connections open now.
  int connections() const;

  struct Impl;  // the connections and the library's state

 private:
  std::unique_ptr<Impl> impl_;
};
