// Helpers shared by the test files (see test_support.h).
#include "test_support.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "digidb/digifile.h"

namespace kestrel::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kestrel-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer;
  // afterwards pattern holds the real path. A constructor has no result to report failure with, so
  // the test program aborts.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state in which write does nothing, so this one
  // test covers the open as well.
  return static_cast<bool>(file);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir)
    : previous_(fs::current_path().string()) {
  // previous_ is already saved here. This overload throws when dir cannot be entered, and then the
  // destructor does not run.
  fs::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& dir, int timeout_seconds) {
  RunResult result;
  // Output goes to files rather than pipes, so a child that prints a lot cannot block while the
  // parent only polls. The folder goes when this function returns, so each path reads the files
  // first.
  TempDir capture;
  const std::string out_path = capture.File("stdout");
  const std::string err_path = capture.File("stderr");

  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers point into argv_text, which must not change from here on. execv needs the
  // closing null.
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves with _exit, which neither runs the parent's exit handlers nor flushes its
    // copied stdio buffers. As chdir comes before execv, a relative program path is looked up from
    // dir.
    if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int wait_status = 0;
  for (;;) {
    // With WNOHANG the call returns 0 while the child still runs.
    const pid_t done = waitpid(child, &wait_status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // This blocking wait reaps the killed child. status stays -1, which tells a timeout from a
      // child killed by another's SIGKILL, 128 + 9 = 137.
      waitpid(child, &wait_status, 0);
      result.out = ReadFileBytes(out_path);
      result.err = ReadFileBytes(err_path) + "\n[killed after timeout]";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    result.status = 128 + WTERMSIG(wait_status);
  }
  result.out = ReadFileBytes(out_path);
  result.err = ReadFileBytes(err_path);
  return result;
}

RunResult RunToolInProcess(ToolRun (*tool)(const std::vector<std::string>&),
                           const std::vector<std::string>& args, const std::string& dir) {
  const std::string list_file = DigiFileName;
  ToolRun run;
  {
    ScopedCurrentDir in(dir);
    run = tool(args);
  }
  // The tool has returned by now, so the saved copy can replace whatever list name it set.
  DigiFileName = list_file;
  return {run.Status, run.Out, run.Err + run.ErrAfterOut};
}

RunResult RunHeadless(const std::string& dir, const std::string& script_text,
                      const std::vector<std::string>& extra_args,
                      const std::vector<std::string>& after_script) {
  TempDir script_dir;
  const std::string script = script_dir.File("session.script");
  WriteFileBytes(script, script_text);
  std::vector<std::string> args = extra_args;
  args.push_back(script);
  args.insert(args.end(), after_script.begin(), after_script.end());
  return RunProgram(KESTREL_HEADLESS_EXE, args, dir);
}

IndexedImage ReadIndexedPng(const std::string& path) {
  IndexedImage image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  if ((png.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
    png_image_free(&png);
    return image;
  }
  // The size macros below compute from this format, so it must be set first; it asks for three
  // bytes per palette entry.
  png.format = PNG_FORMAT_RGB_COLORMAP;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  image.palette.resize(PNG_IMAGE_COLORMAP_SIZE(png));
  // A row stride of 0 means rows without padding, as At() expects. On failure the sizes and
  // buffers are already filled in, so only ok tells whether the image is usable.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, image.palette.data())) {
    png_image_free(&png);
    return image;
  }
  // Cuts the palette to the entries really read: 16 colours leave 48 bytes.
  image.palette.resize(png.colormap_entries * 3);
  image.ok = true;
  return image;
}

bool CopySampleDigimap(const std::string& dir) {
  std::error_code error;
  fs::copy_file(fs::path(KESTREL_SOURCE_DIR) / "sample" / "digimap.dat",
                fs::path(dir) / "digimap.dat", fs::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace kestrel::test
