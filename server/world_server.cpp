#include "server/world_server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/api_json.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// The longest request head taken: far more than a browser sends.
constexpr uint32_t MAX_HEAD_BYTES = 16 * 1024;

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded, and '+' as a space in a query.
std::string Decode(std::string_view text, bool query) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() + 0 && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
      out += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
      i += 2;
    } else if (query && text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

void ReadTarget(std::string_view target, ApiRequest& request) {
  const size_t mark = target.find('?');
  request.path = Decode(target.substr(0, mark), false);
  if (mark == std::string_view::npos) return;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t equals = pair.find('=');
    request.query.emplace(Decode(pair.substr(0, equals), true),
                          equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
}

const char* ContentType(const std::string& path) {
  static const std::pair<const char*, const char*> TYPES[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".wasm", "application/wasm"},
      {".css", "text/css"}, {".json", "application/json"}, {".png", "image/png"}, {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"}, {".txt", "text/plain; charset=utf-8"}, {".map", "application/json"},
  };
  for (const auto& [extension, type] : TYPES) {
    if (path.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

}  // namespace

struct WorldServer::Impl {
  explicit Impl(const ServerSettings& limits) : settings(limits) {}

  // Counts a new connection from `address`; why it is refused, when it is one too many.
  std::optional<std::string> Admit(const std::string& address) {
    std::lock_guard lock(mutex);
    if (open >= settings.max_connections) {
      return "the server holds as many connections as it takes: try again in a few seconds";
    }
    if (!settings.behind_proxy) {
      int& held = per_address[address];
      if (held >= settings.connections_per_address) {
        return "too many connections from one address: close some and try again";
      }
      ++held;
    }
    ++open;
    return std::nullopt;
  }
  void Leave(const std::string& address) {
    std::lock_guard lock(mutex);
    --open;
    if (settings.behind_proxy) return;
    const auto found = per_address.find(address);
    if (found != per_address.end() && --found->second <= 0) per_address.erase(found);
  }

  void Accept();

  WorldApi* api = nullptr;  // set by Serve
  ServerSettings settings;
  // Declared before the context, so that connections its destruction ends can still leave.
  mutable std::mutex mutex;
  int open = 0;
  std::unordered_map<std::string, int> per_address;
  net::io_context context;
  std::optional<tcp::acceptor> acceptor;
  net::steady_timer retry{context};
  std::atomic<bool> stopping = false;
};

namespace {

// One connection: reads requests one after the other and answers each.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, WorldServer::Impl& server, std::string address)
      : stream_(std::move(socket)), deadline_(stream_.get_executor()), server_(server), address_(std::move(address)) {}
  ~Connection() { server_.Leave(address_); }

  void Start() { WaitForRequest(); }

 private:
  // A kept-alive connection waits for the first byte of its next request for the idle
  // time; from that byte on, the whole request must come within the request deadline.
  void WaitForRequest() {
    parser_.emplace();
    parser_->body_limit(MAX_REPLAY_BYTES);
    parser_->header_limit(MAX_HEAD_BYTES);
    if (buffer_.size() > 0) return ReadRequest();
    stream_.expires_after(std::chrono::seconds(server_.settings.idle_timeout_s));
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code error, size_t got) {
      if (error) return self->Close();
      self->buffer_.commit(got);
      self->ReadRequest();
    });
  }

  // The deadline is a timer of its own rather than the stream's: the stream closes the
  // socket when its time runs out, and a request cut at its deadline is answered 408.
  void ReadRequest() {
    stream_.expires_never();
    timed_out_ = false;
    deadline_.expires_after(std::chrono::seconds(server_.settings.request_timeout_s));
    deadline_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->timed_out_ = true;
      beast::error_code ignored;
      self->stream_.socket().cancel(ignored);
    });
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
      self->deadline_.cancel();
      self->OnRequest(error);
    });
  }

  void OnRequest(beast::error_code error) {
    if (timed_out_ && error) {
      return Fail(408, "the request did not come whole within " + std::to_string(server_.settings.request_timeout_s) +
                           " s");
    }
    if (error == http::error::body_limit) return Fail(413, "the body is larger than a replay can be (256 KiB)");
    if (error == http::error::header_limit) return Fail(431, "the request's head is too large");
    if (error == http::error::end_of_stream || error == net::error::eof || error == net::error::connection_reset) {
      return Close();
    }
    if (error) return Fail(400, "the request is malformed (" + error.message() + ")");
    http::request<http::string_body> request = parser_->release();
    keep_alive_ = request.keep_alive();
    head_ = request.method() == http::verb::head;
    const std::string target(request.target());
    if (!target.starts_with("/api/") || server_.settings.web_dir.empty()) {
      if (!target.starts_with("/api/") && !server_.settings.web_dir.empty()) return ServeFile(request);
      if (!target.starts_with("/api/")) return Send(JsonAnswer(404, ErrorJson("nothing is served here but /api/")));
    }
    ApiRequest call;
    call.method = std::string(request.method_string());
    ReadTarget(target, call);
    call.body = std::move(request.body());
    call.client = ClientAddress(request);
    // The answer may come from a worker's thread: it goes back on this connection's strand.
    server_.api->Handle(call, [self = shared_from_this()](ApiAnswer answer) {
      net::post(self->stream_.get_executor(),
                [self, answer = std::move(answer)]() mutable { self->Send(std::move(answer)); });
    });
  }

  std::string ClientAddress(const http::request<http::string_body>& request) const {
    const auto forwarded_field = request.find("X-Forwarded-For");
    if (server_.settings.behind_proxy && forwarded_field != request.end()) {
      // The proxy appends the address it saw last; earlier ones come from the client.
      std::string forwarded(forwarded_field->value());
      const size_t comma = forwarded.rfind(',');
      if (comma != std::string::npos) forwarded.erase(0, comma + 1);
      const size_t start = forwarded.find_first_not_of(' ');
      if (start != std::string::npos) return forwarded.substr(start);
    }
    return address_;
  }

  // The browser build's files; nothing outside its folder.
  void ServeFile(const http::request<http::string_body>& request) {
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      ApiAnswer answer = JsonAnswer(405, ErrorJson("the page's files take GET and HEAD"));
      answer.headers.emplace_back("Allow", "GET, HEAD");
      return Send(std::move(answer));
    }
    ApiRequest parts;
    ReadTarget(request.target(), parts);
    std::string path = parts.path;
    if (path.find("..") != std::string::npos || path.find('\0') != std::string::npos || !path.starts_with("/")) {
      return Send(JsonAnswer(400, ErrorJson("no such file")));
    }
    if (path.ends_with("/")) path += "index.html";
    std::ifstream file(server_.settings.web_dir + path, std::ios::binary);
    std::string bytes;
    if (file) bytes.assign(std::istreambuf_iterator<char>(file), {});
    if (!file || file.bad()) return Send(JsonAnswer(404, ErrorJson("no such file")));
    ApiAnswer answer;
    answer.content_type = ContentType(path);
    answer.body = std::move(bytes);
    Send(std::move(answer));
  }

  // Answers a request that could not be read, and closes the connection.
  void Fail(int status, const std::string& message) {
    // A connection that sent nothing of a request is closed without a word.
    if (status == 408 && !parser_->got_some() && buffer_.size() == 0) return Close();
    keep_alive_ = false;
    head_ = false;
    Send(JsonAnswer(status, ErrorJson(message)));
  }

  void Send(ApiAnswer answer) {
    auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(answer.status), 11);
    response->set(http::field::content_type, answer.content_type);
    for (const auto& [name, value] : answer.headers) response->set(name, value);
    response->keep_alive(keep_alive_);
    response->body() = std::move(answer.body);
    response->prepare_payload();
    if (head_) {
      // A HEAD answer tells the length of what GET would send, and sends none of it.
      const std::string length = std::to_string(response->body().size());
      response->body().clear();
      response->set(http::field::content_length, length);
    }
    stream_.expires_after(std::chrono::seconds(server_.settings.request_timeout_s));
    http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
      if (error || !self->keep_alive_ || self->server_.stopping) return self->Close();
      self->WaitForRequest();
    });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  net::steady_timer deadline_;  // of the request being read
  bool timed_out_ = false;
  WorldServer::Impl& server_;
  const std::string address_;
  beast::flat_buffer buffer_{MAX_HEAD_BYTES + MAX_REPLAY_BYTES};
  std::optional<http::request_parser<http::string_body>> parser_;
  bool keep_alive_ = false;
  bool head_ = false;
};

// Tells a connection over a limit so, as far as one write without waiting allows, and
// closes it.
void Refuse(tcp::socket& socket, const std::string& why) {
  const std::string body = ErrorJson(why);
  const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nRetry-After: 5\r\n"
                             "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  beast::error_code ignored;
  socket.non_blocking(true, ignored);
  socket.write_some(net::buffer(answer), ignored);
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
}

}  // namespace

void WorldServer::Impl::Accept() {
  acceptor->async_accept(net::make_strand(context), [this](beast::error_code error, tcp::socket socket) {
    if (stopping || !acceptor->is_open()) return;
    if (error) {
      // Out of file descriptors, most likely: try again in a moment, when some are closed.
      if (error != net::error::operation_aborted) {
        retry.expires_after(std::chrono::milliseconds(100));
        retry.async_wait([this](beast::error_code) {
          if (!stopping) Accept();
        });
      }
      return;
    }
    socket.set_option(tcp::no_delay(true), error);
    const auto peer = socket.remote_endpoint(error);
    const std::string address = error ? std::string("?") : peer.address().to_string();
    if (const std::optional<std::string> refusal = Admit(address)) {
      Refuse(socket, *refusal);
    } else {
      std::make_shared<Connection>(std::move(socket), *this, address)->Start();
    }
    Accept();
  });
}

WorldServer::WorldServer(const ServerSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

WorldServer::~WorldServer() = default;

int WorldServer::Bind(const std::string& host, int port, std::string& error) {
  beast::error_code failure;
  const net::ip::address address = net::ip::make_address(host, failure);
  if (failure) {
    error = host + " is not an IP address";
    return -1;
  }
  const tcp::endpoint where(address, static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = impl_->acceptor.emplace(impl_->context);
  // SO_REUSEADDR only lets the port be taken again while old connections linger; unlike
  // SO_REUSEPORT it never lets two servers listen on one port.
  acceptor.open(where.protocol(), failure);
  if (!failure) acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
  if (!failure) acceptor.bind(where, failure);
  if (!failure) acceptor.listen(net::socket_base::max_listen_connections, failure);
  if (failure) {
    const std::string shown = address.is_v6() ? "[" + host + "]:" + std::to_string(port) : host + ":" + std::to_string(port);
    error = failure == net::error::address_in_use ? shown + " is taken: another program listens there"
                                                  : "cannot listen on " + shown + ": " + failure.message();
    impl_->acceptor.reset();
    return -1;
  }
  return acceptor.local_endpoint().port();
}

bool WorldServer::Serve(WorldApi& api) {
  if (!impl_->acceptor) return false;
  impl_->api = &api;
  if (!impl_->stopping) {
    impl_->Accept();
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < cores; ++i) helpers.emplace_back([this] { impl_->context.run(); });
    impl_->context.run();
    for (std::thread& helper : helpers) helper.join();
  }
  return true;
}

void WorldServer::Stop() {
  impl_->stopping = true;
  net::post(impl_->context, [this] {
    beast::error_code ignored;
    if (impl_->acceptor) impl_->acceptor->close(ignored);
    impl_->retry.cancel();
    impl_->context.stop();
  });
}

int WorldServer::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}
