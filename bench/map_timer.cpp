// Starts a program and measures the time until its first top-level window is mapped on the X
// server, and the processor time that the program had used by then (all its threads; unlike
// the elapsed time, this hardly depends on what else the machine runs), then its resident
// memory. Prints "milliseconds kibibytes processor-milliseconds". Usage: map_timer PROGRAM
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

long ResidentKibibytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// The time that all threads of the stopped process `pid` have run, in milliseconds.
double ProcessorMilliseconds(pid_t pid) {
  long long nanoseconds = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long ran = 0;
    if (schedstat >> ran) nanoseconds += ran;
  }
  return nanoseconds / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: map_timer PROGRAM\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "map_timer: no X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  double milliseconds = -1;
  while (auto* event = xcb_wait_for_event(connection)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    if (reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect) continue;
    milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    break;
  }
  // Stopped, the program has its processor time accounted up to now.
  kill(child, SIGSTOP);
  waitpid(child, nullptr, WUNTRACED);
  const double processor_milliseconds = ProcessorMilliseconds(child);
  kill(child, SIGCONT);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it settle
  const long kibibytes = ResidentKibibytes(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(connection);
  std::printf("%.1f %ld %.1f\n", milliseconds, kibibytes, processor_milliseconds);
  return milliseconds < 0 ? 1 : 0;
}
