// Every program that writes a file, onto every kind of place: special files
// refused, links followed, owners kept, and no temporary file left by an
// error, a signal, a file size limit or a process killed outright.
#include "runtime/newfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "capture_bytes.h"
#include "test_support.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr uid_t Other = 12345;  // an owner that is neither the test nor nobody

const char* const List =
    "DB0AAA  JO62QM   1  438.300     (DB0BBB),Aaa\r\n"
    "DB0BBB  JO62QN   1  438.300     (DB0AAA),Bbb\r\n";
const char* const Sheet =
    "call,locator,latitude,longitude,kind,class,frequency,links,description,extra\r\n"
    "DB0AAA,JO62QM,,,3,,438.300,,x,1\r\n";
const char* const HeardHeader = "from,to,quality,first_heard,last_heard,broadcasts\r\n";
const char* const Old = "the old contents\n";

// The names in `dir` that are temporary files of NewFile.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".kestrel-tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// A folder with every program's inputs, open to `nobody` too.
struct Scratch {
  test::TempDir dir;
  Scratch() {
    EXPECT_TRUE(test::WriteFileBytes(dir.File("net.dat"), List));
    EXPECT_TRUE(test::WriteFileBytes(dir.File("digimap.dat"), List));
    EXPECT_TRUE(test::WriteFileBytes(dir.File("sheet.csv"), Sheet));
    EXPECT_TRUE(test::WriteFileBytes(dir.File("script"), "shot out.png\n"));
    EXPECT_TRUE(test::WriteFileBytes(
        dir.File("nodes.pcap"),
        test::PcapFile(
            {{1798128000, test::RoutingFrame("DB0AAA", "AAA", {{"DB0BBB", "BBB", "DB0BBB", 200}})}},
            3)));
    chmod(dir.Path().c_str(), 0777);
    for (const char* name : {"net.dat", "digimap.dat", "sheet.csv", "script", "nodes.pcap"})
      chmod(dir.File(name).c_str(), 0644);
  }
};

struct Writer {
  const char* name;
  const char* exe;
  std::vector<std::string> args;  // "out.png" is the place written
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"import", KESTREL_IMPORT_EXE, {"--force", "sheet.csv", "out.png"}},
      {"chart", KESTREL_CHART_EXE, {"--file", "net.dat", "--around", "DB0AAA", "-o", "out.png"}},
      {"heard --write-heard",
       KESTREL_HEARD_EXE,
       {"--list", "net.dat", "--write-heard", "out.png", "nodes.pcap"}},
      {"heard --update",
       KESTREL_HEARD_EXE,
       {"--list", "net.dat", "--update", "out.png", "--force", "nodes.pcap"}},
      {"shot", KESTREL_HEADLESS_EXE, {"script"}},
  };
  return writers;
}

// Runs `w` in `dir`, as root or, through setpriv, as nobody.
test::RunResult RunWriter(const Writer& w, const std::string& dir, bool as_nobody) {
  if (!as_nobody) return test::RunProgram(w.exe, w.args, dir);
  std::vector<std::string> args = {"--reuid=65534", "--regid=65534", "--clear-groups", w.exe};
  args.insert(args.end(), w.args.begin(), w.args.end());
  return test::RunProgram("/usr/bin/setpriv", args, dir);
}

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  close(fd);
}

struct Kind {
  const char* name;
  std::function<bool(const Scratch&)> make;  // false: cannot be made here
  mode_t type;                               // what "out.png" must still be (lstat)
};

const std::vector<Kind>& SpecialKinds() {
  static const std::vector<Kind> kinds = {
      {"FIFO", [](const Scratch& s) { return mkfifo(s.dir.File("out.png").c_str(), 0666) == 0; },
       S_IFIFO},
      {"socket",
       [](const Scratch& s) {
         MakeSocket(s.dir.File("out.png"));
         return true;
       },
       S_IFSOCK},
      {"folder", [](const Scratch& s) { return mkdir(s.dir.File("out.png").c_str(), 0777) == 0; },
       S_IFDIR},
      {"device",
       [](const Scratch& s) {
         return mknod(s.dir.File("out.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       S_IFCHR},
      {"link to a folder",
       [](const Scratch& s) {
         return mkdir(s.dir.File("sub").c_str(), 0777) == 0 &&
                symlink("sub", s.dir.File("out.png").c_str()) == 0;
       },
       S_IFLNK},
      {"link to nothing",
       [](const Scratch& s) { return symlink("gone", s.dir.File("out.png").c_str()) == 0; },
       S_IFLNK},
  };
  return kinds;
}

std::vector<bool> Users() {
  if (geteuid() == 0) return {false, true};
  return {false};
}

TEST(NewFilePlaces, SpecialFilesAreRefusedBeforeAnythingIsWritten) {
  for (const bool as_nobody : Users()) {
    for (const Writer& w : Writers()) {
      for (const Kind& kind : SpecialKinds()) {
        const std::string label = std::string(w.name) + " onto a " + kind.name +
                                  (as_nobody ? " as nobody" : " as this user");
        Scratch s;
        if (!kind.make(s)) {
          ASSERT_NE(geteuid(), 0u) << label;  // only a device needs root
          continue;
        }
        const test::RunResult r = RunWriter(w, s.dir.Path(), as_nobody);
        EXPECT_EQ(r.status, 2) << label << "\n" << r.err;
        // "out.png cannot be written: it is a …"; the script's shot puts it
        // as "cannot write out.png: it is a …".
        EXPECT_NE(r.err.find(w.exe == std::string(KESTREL_HEADLESS_EXE)
                                 ? "cannot write out.png: it is a"
                                 : "out.png cannot be written: it is a"),
                  std::string::npos)
            << label << "\n"
            << r.err;
        struct stat after {};
        ASSERT_EQ(lstat(s.dir.File("out.png").c_str(), &after), 0) << label;
        EXPECT_EQ(after.st_mode & S_IFMT, kind.type) << label;
        EXPECT_TRUE(Temporaries(s.dir.Path()).empty()) << label;
      }
    }
  }
}

// A link to a regular file: the file is replaced, the link stays, and the
// file keeps its mode, owner and group; nobody may not replace root's file.
TEST(NewFilePlaces, LinksAreFollowedAndOwnersKept) {
  for (const bool as_nobody : Users()) {
    for (const Writer& w : Writers()) {
      for (const bool others : {false, true}) {
        if (others && !as_nobody && geteuid() != 0) continue;
        const std::string label = std::string(w.name) + (others ? " onto another's file" : "") +
                                  (as_nobody ? " as nobody" : " as this user");
        Scratch s;
        const std::string target = s.dir.File("list.dat");
        // A heard file with no rows, which every writer takes.
        ASSERT_TRUE(test::WriteFileBytes(target, HeardHeader));
        ASSERT_EQ(chmod(target.c_str(), 0640), 0);
        const uid_t owner = others ? (as_nobody ? 0 : Other) : (as_nobody ? Nobody : geteuid());
        ASSERT_EQ(chown(target.c_str(), owner, owner), 0) << label;
        ASSERT_EQ(symlink("list.dat", s.dir.File("out.png").c_str()), 0);

        const test::RunResult r = RunWriter(w, s.dir.Path(), as_nobody);
        struct stat link {
        }, file{};
        ASSERT_EQ(lstat(s.dir.File("out.png").c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << label;
        ASSERT_EQ(stat(target.c_str(), &file), 0);
        EXPECT_EQ(file.st_mode & 07777, 0640u) << label;
        EXPECT_EQ(file.st_uid, owner) << label;
        EXPECT_EQ(file.st_gid, owner) << label;
        if (others && as_nobody) {
          EXPECT_EQ(r.status, 2) << label;
          EXPECT_NE(r.err.find("it belongs to another user"), std::string::npos) << label << r.err;
          EXPECT_EQ(test::ReadFileBytes(target), HeardHeader) << label;
        } else {
          EXPECT_NE(r.status, 2) << label << "\n" << r.err;
          EXPECT_NE(test::ReadFileBytes(target), HeardHeader) << label;
        }
        EXPECT_TRUE(Temporaries(s.dir.Path()).empty()) << label;
      }
    }
  }
}

// Runs `work` in a child process and gives its wait status.
int InChild(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(NewFileSignals, TheSignalsThatEndAProcessRemoveTheTemporaryFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    test::TempDir dir;
    const std::string place = dir.File("out.dat");
    const int status = InChild([&] {
      NewFile file(place);
      if (file.Error() != 0 || file.Write("part", 4) != 0 || Temporaries(dir.Path()).size() != 1)
        _exit(3);
      raise(signal);
      _exit(4);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(fs::is_empty(dir.Path())) << strsignal(signal);
  }
}

// Under `ulimit -f` the write fails with EFBIG instead of SIGXFSZ ending the
// program: kestrel-import says so, the old list stays, nothing else is left.
TEST(NewFileSignals, AFileSizeLimitIsAnErrorThatLeavesNoTemporaryFile) {
  test::TempDir dir;
  std::string sheet =
      "call,locator,latitude,longitude,kind,class,frequency,links,description,extra\r\n";
  for (int n = 0; n < 400; ++n) {
    const std::string call = std::string("DB0") + char('A' + n / 26 % 26) + char('A' + n % 26);
    sheet += call + ",JO62QM,,,3,,438.300,,a description to make the list long,1\r\n";
  }
  ASSERT_TRUE(test::WriteFileBytes(dir.File("sheet.csv"), sheet));
  ASSERT_TRUE(test::WriteFileBytes(dir.File("digimap.dat"), Old));
  const std::string err = dir.File("err");
  const int status = InChild([&] {
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (chdir(dir.Path().c_str()) != 0) _exit(5);
    const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    execl(KESTREL_IMPORT_EXE, KESTREL_IMPORT_EXE, "--force", "sheet.csv", nullptr);
    _exit(6);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(test::ReadFileBytes(err),
            "kestrel-import: digimap.dat cannot be written: File too large\n");
  EXPECT_EQ(test::ReadFileBytes(dir.File("digimap.dat")), Old);
  EXPECT_TRUE(Temporaries(dir.Path()).empty());
}

// A process killed outright leaves its one temporary file; the next writer of
// the same place removes it, while a running writer's file is left alone.
TEST(NewFileSignals, TheNextRunRemovesTheFileOfAKilledOne) {
  test::TempDir dir;
  const std::string place = dir.File("out.dat");
  const int status = InChild([&] {
    NewFile file(place);
    file.Write("part", 4);
    raise(SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Temporaries(dir.Path()).size(), 1u);
  const std::string running = dir.File(".out.dat.kestrel-tmp-1");  // init always runs
  ASSERT_TRUE(test::WriteFileBytes(running, "x"));

  EXPECT_EQ(WriteNewFile(place, "whole", false), 0);
  EXPECT_EQ(test::ReadFileBytes(place), "whole");
  EXPECT_EQ(Temporaries(dir.Path()), std::vector<std::string>{".out.dat.kestrel-tmp-1"});
}

// `shot` onto a full disk: the error is reported and the old picture stays.
TEST(NewFileFullDisk, AShotThatDoesNotFitKeepsTheOldPicture) {
  Scratch s;
  const std::string disk = s.dir.File("disk");
  ASSERT_EQ(mkdir(disk.c_str(), 0777), 0);
  if (mount("kestrel-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
  ASSERT_TRUE(test::WriteFileBytes(disk + "/out.png", Old));
  ASSERT_TRUE(test::WriteFileBytes(disk + "/digimap.dat", List));
  ASSERT_TRUE(test::WriteFileBytes(disk + "/script", "shot out.png\n"));
  // Filled to the last byte.
  const int fd = open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  const std::string block(512, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, "x", 1) > 0) {
  }
  close(fd);

  const test::RunResult r = test::RunProgram(KESTREL_HEADLESS_EXE, {"script"}, disk);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kestrel-headless: cannot write out.png: No space left on device\n");
  EXPECT_EQ(test::ReadFileBytes(disk + "/out.png"), Old);
  EXPECT_TRUE(Temporaries(disk).empty());
  umount2(disk.c_str(), MNT_DETACH);
}

// kestrel-import reports on the list from the bytes it wrote, never by reading
// the name again, where another writer may have put another list meanwhile:
// a list it may write but not read back (umask 0577 leaves it write-only) is
// still reported whole.
TEST(NewFileReport, ImportReportsTheBytesItWroteNotTheNameReadAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "a user who cannot read the file needs setpriv as root";
  Scratch s;
  const test::RunResult r =
      test::RunProgram("/bin/sh",
                       {"-c",
                        "umask 0577; exec /usr/bin/setpriv --reuid=65534 --regid=65534 "
                        "--clear-groups \"$0\" sheet.csv new.dat",
                        KESTREL_IMPORT_EXE},
                       s.dir.Path());
  struct stat written {};
  ASSERT_EQ(stat(s.dir.File("new.dat").c_str(), &written), 0) << r.err;
  EXPECT_EQ(written.st_mode & 0777, 0200u);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("new.dat: 1 digipeater written from sheet.csv\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("new.dat: 1 digipeater, 0 links,"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kestrel
