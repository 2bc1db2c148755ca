#pragma once
// A small HTTP/1.1 server inside the test process, on 127.0.0.1 at a port the
// system chooses. Each path answers as set with Serve: a status, headers and
// a body (sent with a length or chunked), held back until Release, or never
// answered at all. Every connection gets its own thread; Stop (or the
// destructor) ends them all, so a test never hangs on its server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hc::test {

class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // "Location: ..." and the like
    bool chunked = false;              // no Content-Length: the body in chunks
    bool hold = false;                 // wait for Release(path) before answering
    bool never = false;                // read the request, then say nothing
  };

  LocalHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 32) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~LocalHttpServer() { Stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Serve(const std::string& path, Response r) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(r);
  }
  /// Lets a held answer go.
  void Release(const std::string& path) {
    std::lock_guard lock(mutex_);
    released_[path] = true;
    cv_.notify_all();
  }
  /// Requests that reached `path` so far.
  int Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  /// Waits (at most `seconds`) until `path` has had `n` requests.
  bool WaitForRequests(const std::string& path, int n, double seconds = 5) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock lock(mutex_);
    return cv_.wait_until(lock, until, [&] { return counts_[path] >= n; });
  }
  void Stop() {
    if (stopping_.exchange(true)) return;
    {
      std::lock_guard lock(mutex_);
      cv_.notify_all();
    }
    if (listen_ >= 0) ::shutdown(listen_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    if (listen_ >= 0) ::close(listen_);
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(workers_);
    }
    for (auto& t : threads) t.join();
  }

 private:
  void Accept() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, fd] { Handle(fd); });
    }
  }

  // Reads until the end of the request head; false when the peer or the server stops first.
  bool ReadHead(int fd, std::string& head) {
    char buf[2048];
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (stopping_) return false;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      head.append(buf, static_cast<size_t>(n));
    }
    return true;
  }

  static void SendAll(int fd, const std::string& s) {
    size_t sent = 0;
    while (sent < s.size()) {
      ssize_t n = ::send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client gave up (a refused body): fine
      sent += static_cast<size_t>(n);
    }
  }

  void Handle(int fd) {
    std::string head;
    if (ReadHead(fd, head)) {
      size_t a = head.find(' '), b = head.find(' ', a + 1);
      std::string path = a == std::string::npos ? "" : head.substr(a + 1, b - a - 1);
      Response r;
      bool known = false;
      {
        std::unique_lock lock(mutex_);
        ++counts_[path];
        cv_.notify_all();
        if (auto it = routes_.find(path); it != routes_.end()) {
          r = it->second;
          known = true;
        }
        if (known && (r.hold || r.never))
          cv_.wait(lock, [&] { return stopping_ || (r.hold && released_[path]); });
      }
      if (!stopping_) {
        if (!known) r = Response{404, "no such page", {}};
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
        for (auto& h : r.headers) out += h + "\r\n";
        if (r.chunked) {
          out += "Transfer-Encoding: chunked\r\n\r\n";
          SendAll(fd, out);
          for (size_t i = 0; i < r.body.size(); i += 16384) {
            std::string part = r.body.substr(i, 16384);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            SendAll(fd, size + part + "\r\n");
          }
          SendAll(fd, "0\r\n\r\n");
        } else {
          out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
          SendAll(fd, out + r.body);
        }
      }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::map<std::string, Response> routes_;
  std::map<std::string, bool> released_;
  mutable std::map<std::string, int> counts_;
  std::vector<std::thread> workers_;
};

}  // namespace hc::test
