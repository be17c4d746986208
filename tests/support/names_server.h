/*
 * Starts a Python server as a child process, learns its port from the first line it prints, and
 * stops it when the object goes. Requests are read back from the log file that the server is
 * given.
 */
#pragma once
// The recorded MusicBrainz and gnudb answers of tests/names/data, served on 127.0.0.1 by
// names_server.py for as long as the object lives.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class NamesServer {
 public:
  NamesServer(const std::string& dataDir, const std::string& logFile) : log_(logFile) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execlp("python3", "python3", VORN_NAMES_SERVER, dataDir.c_str(), logFile.c_str(), static_cast<char*>(nullptr));
      // _exit ends the child without running the test program's exit handlers or flushing its
      // copied buffers.
      _exit(127);
    }
    // With the parent's write end closed, the read below ends if the child dies without printing;
    // the port is then 0 and running() is false.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port_ = std::atoi(line.c_str());
  }
  ~NamesServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  NamesServer(const NamesServer&) = delete;
  NamesServer& operator=(const NamesServer&) = delete;

  bool running() const { return port_ > 0; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Each request so far: "<path> | <User-Agent>".
  std::vector<std::string> requests() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
  int port_ = 0;
};
