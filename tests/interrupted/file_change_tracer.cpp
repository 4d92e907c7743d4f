/*
 * Stops a child at chosen system calls with a seccomp filter and reads each call through ptrace.
 * One table, traced_calls, drives both sides: change_filter turns each entry into a test that
 * returns the entry's index, and run_traced uses that index to find the kind and path of the
 * stopped call. The child asks to be traced and stops itself, the parent sets its options and
 * resumes it, and only then does the child install the filter and start the program. From there
 * run_traced loops over the stops, recording changes until the program ends or the kill moment
 * comes.
 */
#include "tests/interrupted/file_change_tracer.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace interrupted {

namespace {

#if defined(__x86_64__)
constexpr std::uint32_t this_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t this_arch = AUDIT_ARCH_AARCH64;
#else
// Zero marks a machine without a known filter; tracing_available then answers false.
constexpr std::uint32_t this_arch = 0;
#endif

// Lies outside the six arguments of a system call, so it cannot be mistaken for an index.
constexpr std::uint32_t no_path = 0xF;

// A call that changes the file system, and which of its arguments names the path.
struct TracedCall {
  long number;
  ChangeKind kind;
  // For a rename this is the new name, not the old one.
  std::uint32_t path_argument = no_path;
  bool only_above_stderr = false; // the screen's writes are no file changes
};

// An entry's position is its identity between filter and tracer, so both must use this same list.
// The plain rename, unlink, rmdir and mkdir exist only on some architectures; the others have just
// the forms ending in "at".
const std::vector<TracedCall> &traced_calls() {
  static const std::vector<TracedCall> calls = {
      {SYS_write, ChangeKind::stream, no_path, true},
      {SYS_writev, ChangeKind::stream, no_path, true},
      {SYS_pwrite64, ChangeKind::byte_write},
      {SYS_pwritev, ChangeKind::byte_write},
      {SYS_pwritev2, ChangeKind::byte_write},
      {SYS_renameat, ChangeKind::rename, 3},
      {SYS_renameat2, ChangeKind::rename, 3},
      {SYS_unlinkat, ChangeKind::remove, 1},
      {SYS_mkdirat, ChangeKind::make_folder, 1},
      {SYS_ftruncate, ChangeKind::truncate},
      {SYS_truncate, ChangeKind::truncate, 0},
#ifdef SYS_rename
      {SYS_rename, ChangeKind::rename, 1},
      {SYS_unlink, ChangeKind::remove, 0},
      {SYS_rmdir, ChangeKind::remove, 0},
      {SYS_mkdir, ChangeKind::make_folder, 0},
#endif
  };
  return calls;
}

// The filter's data names the call: its index in traced_calls.
std::vector<sock_filter> change_filter() {
  std::vector<sock_filter> f;
  auto add = [&](sock_filter s) { f.push_back(s); };
  add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  // Call numbers differ between architectures, so a call of another one is let through before its
  // number is looked at. Jump offsets count the instructions to skip: a match skips the ALLOW.
  add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_arch, 1, 0));
  add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  const auto &calls = traced_calls();
  for (std::uint32_t i = 0; i < calls.size(); ++i) {
    // The low 16 bits of the result are free data, which the tracer gets back as ret_data.
    const std::uint32_t trace = SECCOMP_RET_TRACE | i;
    if (calls[i].only_above_stderr) {
      // Another call skips the four instructions of this block, with its number still loaded for
      // the next test. A match loads the descriptor over that number, so both ways out of the
      // block must return: descriptor 2 is allowed, 3 is traced.
      add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(calls[i].number), 0, 4));
      add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
      add(BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, STDERR_FILENO, 0, 1));
      add(BPF_STMT(BPF_RET | BPF_K, trace));
      add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    } else {
      add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(calls[i].number), 0, 1));
      add(BPF_STMT(BPF_RET | BPF_K, trace));
    }
  }
  add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return f;
}

// In the child, between fork and exec: traced by the parent, stopped until it has set its
// options, then the filter, which execve keeps.
bool become_traced(std::vector<sock_filter> &filter) {
  // The stop must come before the filter: until the parent has set PTRACE_O_TRACESECCOMP, a
  // filtered call would fail with ENOSYS instead of stopping.
  if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
    return false;
  ::raise(SIGSTOP);
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  // Without the no-new-privileges flag the kernel refuses a filter from an unprivileged process.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

int wait_for(pid_t child) {
  int status = 0;
  // A signal to the parent interrupts the wait, which is then taken up again.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      throw std::runtime_error("waitpid failed");
  return status;
}

bool set_options(pid_t child) {
  // Seccomp results and execve become event stops of their own, and the child dies with its
  // tracer.
  return ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                  PTRACE_O_TRACESECCOMP | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) == 0;
}

// A 0-ended string of the stopped child's memory.
std::string child_string(pid_t child, std::uint64_t address) {
  const std::string mem = "/proc/" + std::to_string(child) + "/mem";
  const int fd = ::open(mem.c_str(), O_RDONLY | O_CLOEXEC);
  std::string text;
  char buffer[64];
  // Reads on from where the last piece ended until a zero byte, a failed read or 4096 characters.
  // Memory that cannot be opened gives an empty text.
  for (ssize_t n; fd >= 0 && text.size() < 4096 &&
                  (n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(address))) > 0;
       address += static_cast<std::uint64_t>(n)) {
    const std::string_view part(buffer, static_cast<std::size_t>(n));
    const std::size_t end = part.find('\0');
    text += part.substr(0, end);
    if (end != part.npos)
      break;
  }
  if (fd >= 0)
    ::close(fd);
  return text;
}

} // namespace

bool tracing_available() {
  if (this_arch == 0)
    return false;
  // Tries the whole handshake on a child that exits at once: status 0 means that ptrace and the
  // filter were both accepted.
  std::vector<sock_filter> filter = change_filter();
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(become_traced(filter) ? 0 : 1);
  int status = wait_for(child);
  if (WIFSTOPPED(status)) {
    if (!set_options(child)) {
      ::kill(child, SIGKILL);
      // Collects the killed child so that no zombie stays behind.
      wait_for(child);
      return false;
    }
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    status = wait_for(child);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ChildRun run_traced(const ChildProgram &program, std::optional<std::size_t> kill_before) {
  // Close-on-exec keeps the program from holding the write end of its own input; the copy that
  // dup2 makes as standard input stays open.
  int keys[2];
  if (::pipe2(keys, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipe for the keys");
  std::vector<std::string> texts{program.argv0};
  // argv and envp point into texts and environment, which must stay unchanged until execve.
  std::vector<char *> argv{texts[0].data(), nullptr};
  std::vector<std::string> environment = program.environment;
  std::vector<char *> envp;
  for (std::string &e : environment)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<sock_filter> filter = change_filter();

  const pid_t child = ::fork();
  if (child == 0) {
    const int nothing = ::open("/dev/null", O_RDWR);
    if (::dup2(keys[0], STDIN_FILENO) < 0 || ::dup2(nothing, STDOUT_FILENO) < 0 ||
        ::dup2(nothing, STDERR_FILENO) < 0 || ::chdir(program.working_folder.c_str()) != 0)
      ::_exit(127);
    ::alarm(program.time_limit_seconds); // kept across execve
    if (!become_traced(filter))
      ::_exit(127);
    ::execve(program.file.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(keys[0]);
  // Written while the child may already be stopped and reads nothing, so the keys must fit into
  // the pipe's buffer. The write end stays open until the program is over, so it sees no end of
  // input after the last key.
  const bool keys_written = ::write(keys[1], program.keys.data(), program.keys.size()) ==
                            static_cast<ssize_t>(program.keys.size());

  ChildRun run;
  int status = wait_for(child);
  if (!keys_written || !WIFSTOPPED(status) || !set_options(child)) {
    ::kill(child, SIGKILL);
    wait_for(child);
    ::close(keys[1]);
    throw std::runtime_error("the child could not be traced");
  }
  // The first exec event is the start of the program itself, so program numbers are this count
  // less one.
  int exec_count = 0;
  ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
  for (;;) {
    status = wait_for(child);
    if (WIFEXITED(status) || WIFSIGNALED(status))
      break;
    const int signal = WSTOPSIG(status);
    // The bits above the stop signal hold the ptrace event, 0 for an ordinary signal.
    const int event = status >> 16;
    // The SIGTRAP of an event stop belongs to ptrace and must not reach the program, so it is
    // resumed with 0.
    int deliver = 0;
    if (signal == SIGTRAP && event == PTRACE_EVENT_EXEC) {
      ++exec_count;
    } else if (signal == SIGTRAP && event == PTRACE_EVENT_SECCOMP) {
      // The stop comes before the call runs, so with k changes recorded this is change k, and the
      // kill keeps it from happening. When the run has no change k it goes to its end and killed
      // stays false.
      if (kill_before && run.changes.size() == *kill_before) {
        ::kill(child, SIGKILL);
        run.killed = true;
        continue; // the next wait sees it end
      }
      __ptrace_syscall_info info{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void *>(sizeof info), &info) <=
              0 ||
          info.seccomp.ret_data >= traced_calls().size()) {
        ::kill(child, SIGKILL);
        wait_for(child);
        ::close(keys[1]);
        throw std::runtime_error("the stopped child's call could not be read");
      }
      const TracedCall &call = traced_calls()[info.seccomp.ret_data];
      FileChange change{exec_count - 1, call.kind, {}};
      if (call.path_argument != no_path)
        change.path = child_string(child, info.seccomp.args[call.path_argument]);
      // Recorded before the call runs, so a call that then fails counts as well.
      run.changes.push_back(std::move(change));
    } else if (event == 0) {
      deliver = signal; // an ordinary signal, passed on
    }
    ::ptrace(PTRACE_CONT, child, nullptr, deliver);
  }
  ::close(keys[1]);
  // A run ended by SIGKILL, signal 9, gives 137.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

} // namespace interrupted
