#include "KelvoPlatform/AtomicFile.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using kelvo::platform::AtomicFileError;
namespace AtomicFile = kelvo::platform::AtomicFile;
namespace fs = std::filesystem;

namespace {

// What another program does: a copy made beside `path` and renamed over it.
void putInPlace(const fs::path& path, const std::string& text) {
    const fs::path copy = path.parent_path() / "copy.part";
    std::ofstream(copy) << text;
    fs::rename(copy, path);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(fs::file_size(path), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::setFailureForTesting(std::nullopt); }
    // Only the given names remain: no temporary file is left behind.
    void expectOnly(std::initializer_list<std::string> names) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, std::vector<std::string>(names));
    }
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-atomic"};
    fs::path dir = ordner_.path;
};

} // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingMode) {
    const fs::path file = dir / "data.json";
    AtomicFile::write(file, std::string("first\0line", 10));
    EXPECT_EQ(readFile(file), std::string("first\0line", 10));

    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    AtomicFile::write(file, "second");
    EXPECT_EQ(readFile(file), "second");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    expectOnly({"data.json"});
}

TEST_F(AtomicFileTest, FailureLeavesOldFileIdentical) {
    const fs::path file = dir / "data.json";
    AtomicFile::write(file, "original bytes");
    for (auto step : {AtomicFileError::Kind::createTemporary, AtomicFileError::Kind::write,
                      AtomicFileError::Kind::sync, AtomicFileError::Kind::rename}) {
        AtomicFile::setFailureForTesting(step);
        try {
            AtomicFile::write(file, "replacement");
            ADD_FAILURE() << "no error at step " << static_cast<int>(step);
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, step);
        }
        EXPECT_EQ(readFile(file), "original bytes");
        expectOnly({"data.json"});
    }
}

// Pieces given as a list land one after another, empty ones included; a failed write keeps the old file.
TEST_F(AtomicFileTest, PiecesAreWrittenInOrder) {
    const fs::path file = dir / "teile.obj";
    AtomicFile::write(file, std::vector<std::string>{"v 1\n", "", "v 2\n", std::string(70000, 'x')});
    EXPECT_EQ(readFile(file), "v 1\nv 2\n" + std::string(70000, 'x'));
    AtomicFile::setFailureForTesting(AtomicFileError::Kind::write);
    EXPECT_THROW(AtomicFile::write(file, std::vector<std::string>{"neu"}), AtomicFileError);
    EXPECT_EQ(readFile(file).size(), 8u + 70000u);
    expectOnly({"teile.obj"});
}

// A file written in pieces by a callback: the pieces land in order, and a callback that fails half
// way leaves the old file and no temporary behind, its own error reaching the caller unchanged.
TEST_F(AtomicFileTest, WrittenByCallbackAllOrNothing) {
    const fs::path file = dir / "data.zip";
    const auto put = [](int fd, std::string_view piece) {
        ASSERT_EQ(::write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
    };
    AtomicFile::write(file, [&](int fd) {
        put(fd, "first ");
        put(fd, "second");
    });
    EXPECT_EQ(readFile(file), "first second");

    struct Halfway : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    EXPECT_THROW(AtomicFile::write(file,
                                   [&](int fd) {
                                       put(fd, std::string(1 << 20, 'x'));
                                       throw Halfway("disk gone");
                                   }),
                 Halfway);
    EXPECT_EQ(readFile(file), "first second");
    expectOnly({"data.zip"});

    AtomicFile::setFailureForTesting(AtomicFileError::Kind::sync);
    EXPECT_THROW(AtomicFile::write(file, [&](int fd) { put(fd, "third"); }), AtomicFileError);
    EXPECT_EQ(readFile(file), "first second");
    expectOnly({"data.zip"});
}

// Pieces handed on while the file is made land in order also past the steps at which the disk is set
// to work; a write the system refuses half way, or a maker that fails, leaves the old file alone.
TEST_F(AtomicFileTest, PiecesHandedOnLandInOrder) {
    const fs::path file = dir / "strom.obj";
    // Every byte tells where it belongs (the pattern repeats every 251 bytes); odd sizes, so pieces
    // straddle the steps.
    std::string muster((3 << 20) + 251, '\0');
    for (std::size_t k = 0; k < muster.size(); ++k)
        muster[k] = static_cast<char>(k * 131 % 251);
    std::string erwartet;
    AtomicFile::writePieces(file, [&](const AtomicFile::Put& put) {
        for (std::size_t i = 0; erwartet.size() < (std::size_t{21} << 20); ++i) {
            const std::size_t laenge = i % 7 == 0 ? 0 : 1 + (i * 7919) % (3 << 20);
            const std::string_view piece = std::string_view(muster).substr(erwartet.size() % 251, laenge);
            put(piece);
            erwartet += piece;
        }
    });
    EXPECT_TRUE(readFile(file) == erwartet);

    // A file size limit makes the system refuse the write after the first step of 8 MiB.
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    auto* const signalVorher = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = alt;
    grenze.rlim_cur = 10 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    try {
        AtomicFile::writePieces(file, [](const AtomicFile::Put& put) {
            for (int i = 0; i < 12; ++i)
                put(std::string(1 << 20, 'n'));
        });
        ADD_FAILURE() << "the limit did not stop the write";
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.kind, AtomicFileError::Kind::write);
        EXPECT_EQ(e.code, std::errc::file_too_large);
    }
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signalVorher);

    EXPECT_THROW(AtomicFile::writePieces(file,
                                         [](const AtomicFile::Put& put) {
                                             put("halb");
                                             throw std::runtime_error("maker failed");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(readFile(file).size(), erwartet.size());
    expectOnly({"strom.obj"});
}

TEST_F(AtomicFileTest, RealErrorsAreReported) {
    // A folder in the way makes the rename fail after the temporary file was written.
    fs::create_directory(dir / "taken");
    fs::create_directory(dir / "taken" / "inner");
    EXPECT_THROW(AtomicFile::write(dir / "taken", "x"), AtomicFileError);
    expectOnly({"taken"});
    try {
        AtomicFile::write(dir / "missing" / "file", "x");
        ADD_FAILURE();
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.kind, AtomicFileError::Kind::createTemporary);
        EXPECT_EQ(e.code, std::errc::no_such_file_or_directory);
    }
}

TEST_F(AtomicFileTest, LinksAreFollowedAndOddTargetsRefused) {
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "doc.json";
    AtomicFile::write(real, "old");
    fs::create_symlink("real/doc.json", dir / "link.json");
    AtomicFile::write(dir / "link.json", "through the link");
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(readFile(real), "through the link");
    EXPECT_EQ(fs::directory_iterator(dir / "real")->path().filename(), "doc.json");

    fs::create_symlink("nowhere", dir / "dangling");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const fs::path locked = dir / "locked.json";
    AtomicFile::write(locked, "keep");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const struct {
        fs::path target;
        AtomicFileError::Kind kind;
    } refused[] = {{dir / "dangling", AtomicFileError::Kind::notRegularFile},
                   {dir / "fifo", AtomicFileError::Kind::notRegularFile},
                   {dir / "real", AtomicFileError::Kind::notRegularFile},
                   {locked, AtomicFileError::Kind::readOnly}};
    for (const auto& c : refused) {
        try {
            AtomicFile::write(c.target, "x");
            ADD_FAILURE() << c.target;
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.target;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_EQ(readFile(locked), "keep");
}

TEST_F(AtomicFileTest, TemporariesOfGoneWritersAreRemoved) {
    const fs::path file = dir / "doc.qvcad";
    AtomicFile::write(file, "v1");
    // A child that dies leaves a pid no one has; a live pid (ours, our parent's) keeps its file.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto named = [&](long pid, const std::string& base) {
        return dir / ("." + base + "." + std::to_string(pid) + ".abcdefghij.tmp");
    };
    for (const auto& p : {named(child, "doc.qvcad"), named(::getppid(), "doc.qvcad"),
                          named(child, "doc.qvcad.1"), named(child, "other")})
        std::ofstream(p) << "stale";
    AtomicFile::write(file, "v2");
    EXPECT_FALSE(fs::exists(named(child, "doc.qvcad")));
    EXPECT_TRUE(fs::exists(named(::getppid(), "doc.qvcad")));
    EXPECT_TRUE(fs::exists(named(child, "doc.qvcad.1")));
    EXPECT_TRUE(fs::exists(named(child, "other")));
    EXPECT_EQ(readFile(file), "v2");
}

// A link, a detour through a folder and the plain name name one file a write replaces.
TEST_F(AtomicFileTest, TargetNamesTheFileAWriteReplaces) {
    fs::create_directory(dir / "sub");
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "doc.qvcad";
    AtomicFile::write(real, "x");
    fs::create_symlink("real/doc.qvcad", dir / "link.qvcad");
    fs::create_symlink("real", dir / "folderlink");
    const fs::path expected = fs::canonical(real);
    for (const fs::path& p : {real, dir / "link.qvcad", dir / "sub" / ".." / "real" / "doc.qvcad",
                              dir / "folderlink" / "doc.qvcad", dir / "real" / "." / "doc.qvcad"})
        EXPECT_EQ(AtomicFile::target(p), expected) << p;
    // A file still to be made: its folder resolved, its name as given.
    EXPECT_EQ(AtomicFile::target(dir / "folderlink" / "new.qvcad"), expected.parent_path() / "new.qvcad");
}

// A document opened through a link keeps to the file the link named then: the same name, a moved-back
// link or another spelling of the folder still name it; a link moved to another file, or gone, does not.
TEST_F(AtomicFileTest, APinnedTargetIsTheFileOpenedNotWhatTheLinkNamesLater) {
    AtomicFile::write(dir / "A.qvcad", "a");
    AtomicFile::write(dir / "B.qvcad", "b");
    fs::create_symlink(".", dir / "here");
    const fs::path link = dir / "L.qvcad";
    const auto pointTo = [&](const char* name) {
        fs::remove(dir / "next");
        fs::create_symlink(name, dir / "next");
        fs::rename(dir / "next", link); // one step, as a script's "ln -sfn" should be
    };
    pointTo("A.qvcad");
    AtomicFile::Pinned pinned = AtomicFile::pin(link);
    EXPECT_EQ(pinned.file, fs::canonical(dir / "A.qvcad"));
    ASSERT_TRUE(pinned.device && pinned.inode);

    const fs::path a = pinned.file;
    EXPECT_EQ(AtomicFile::pinnedTarget(link, pinned), a);
    EXPECT_EQ(AtomicFile::pinnedTarget(dir / "here" / "A.qvcad", pinned), a);
    pointTo("B.qvcad");
    EXPECT_EQ(AtomicFile::pinnedTarget(link, pinned), std::nullopt);
    pointTo("A.qvcad");
    EXPECT_EQ(AtomicFile::pinnedTarget(link, pinned), a);
    // A's content replaced under its own name by the document's save is still A.
    {
        const AtomicFile::PinnedWrite save(pinned);
        AtomicFile::write(a, "a2");
    }
    EXPECT_EQ(AtomicFile::pinnedTarget(link, pinned), a);
    fs::remove(link);
    EXPECT_EQ(AtomicFile::pinnedTarget(link, pinned), std::nullopt);
    EXPECT_EQ(readFile(dir / "B.qvcad"), "b");

    // A document still to be written is pinned by its name alone.
    const AtomicFile::Pinned neu = AtomicFile::pin(dir / "here" / "new.qvcad");
    EXPECT_EQ(neu.file, fs::canonical(dir) / "new.qvcad");
    EXPECT_FALSE(neu.inode);
    EXPECT_EQ(AtomicFile::pinnedTarget(dir / "new.qvcad", neu), neu.file);
}

// The file at the name decides, never the name's text: another file put in the opened one's place (a
// copy renamed over it), a file that appeared where none was, or a folder renamed with a new one made
// at its old path is another document. A file removed from its folder may be written again: that
// loses nothing.
TEST_F(AtomicFileTest, APinnedTargetIsTheFileItselfNotItsName) {
    const fs::path x = dir / "x.qvcad";
    AtomicFile::write(x, "mine");
    const AtomicFile::Pinned pinned = AtomicFile::pin(x);
    EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), pinned.file);
    putInPlace(x, "other");
    EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), std::nullopt);
    fs::remove(x);
    EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), pinned.file);

    const AtomicFile::Pinned neu = AtomicFile::pin(dir / "neu.qvcad");
    putInPlace(dir / "neu.qvcad", "appeared");
    EXPECT_EQ(AtomicFile::pinnedTarget(dir / "neu.qvcad", neu), std::nullopt);

    fs::create_directory(dir / "a");
    AtomicFile::write(dir / "a" / "x.qvcad", "mine");
    const AtomicFile::Pinned inFolder = AtomicFile::pin(dir / "a" / "x.qvcad");
    fs::rename(dir / "a", dir / "b");
    fs::create_directory(dir / "a");
    putInPlace(dir / "a" / "x.qvcad", "new one");
    EXPECT_EQ(AtomicFile::pinnedTarget(dir / "a" / "x.qvcad", inFolder), std::nullopt);
    // Nothing at the name, but in another folder than the file lay in: not where the document was.
    fs::remove(dir / "a" / "x.qvcad");
    EXPECT_EQ(AtomicFile::pinnedTarget(dir / "a" / "x.qvcad", inFolder), std::nullopt);
}

// A write under a PinnedWrite replaces only the pinned file: another file that takes the name, or a
// renamed folder with a new file at the old path, while the bytes are written stays as it was, and the
// temporary file goes with the write, also from the renamed folder. A write that lands pins what it
// made, so the next one is held to that.
TEST_F(AtomicFileTest, APinnedWriteReplacesOnlyThePinnedFile) {
    const fs::path x = dir / "x.qvcad";
    AtomicFile::write(x, "mine");
    AtomicFile::Pinned pinned = AtomicFile::pin(x);
    {
        const AtomicFile::PinnedWrite guard(pinned);
        AtomicFile::write(x, "mine 2");
    }
    EXPECT_EQ(readFile(x), "mine 2");
    EXPECT_EQ(pinned, AtomicFile::pin(x)) << "the file written is pinned";
    {
        const AtomicFile::PinnedWrite guard(pinned);
        try {
            AtomicFile::write(x, [&](int fd) {
                putInPlace(x, "other");
                ASSERT_EQ(::write(fd, "mine 3", 6), 6);
            });
            ADD_FAILURE() << "wrote over the file that took the name";
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, AtomicFileError::Kind::replaced);
        }
        // Writes of other files are not held to the pin.
        AtomicFile::write(dir / "y.txt", "free");
    }
    EXPECT_EQ(readFile(x), "other");
    expectOnly({"x.qvcad", "y.txt"});

    fs::create_directory(dir / "a");
    const fs::path inA = dir / "a" / "x.qvcad";
    AtomicFile::write(inA, "mine");
    AtomicFile::Pinned inFolder = AtomicFile::pin(inA);
    const AtomicFile::Pinned before = inFolder;
    {
        const AtomicFile::PinnedWrite guard(inFolder);
        EXPECT_THROW(AtomicFile::write(inA,
                                       [&](int) {
                                           fs::rename(dir / "a", dir / "b");
                                           fs::create_directory(dir / "a");
                                           putInPlace(inA, "new one");
                                       }),
                     AtomicFileError);
    }
    EXPECT_EQ(inFolder, before) << "a refused write keeps the pin";
    EXPECT_EQ(readFile(inA), "new one");
    EXPECT_EQ(readFile(dir / "b" / "x.qvcad"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "b"), fs::directory_iterator()), 1)
        << "the temporary file went with the refused write";

    // A file where there was none at the pin is refused too, also by a write through a name.
    AtomicFile::Pinned neu = AtomicFile::pin(dir / "neu.qvcad");
    const AtomicFile::PinnedWrite guard(neu);
    EXPECT_THROW(AtomicFile::writeNamed(dir / "neu.qvcad",
                                        [&](const fs::path& file) {
                                            putInPlace(dir / "neu.qvcad", "appeared");
                                            std::ofstream(file) << "mine";
                                        }),
                 AtomicFileError);
    EXPECT_EQ(readFile(dir / "neu.qvcad"), "appeared");
}

// A file renamed away since it was pinned, or moved to another folder as a trash does, still exists:
// a save under the old name would split the document in two, so it is refused, before the write and
// while it writes, through either kind of write, and nothing is left. Renamed back it is written
// again; one really deleted may be written anew.
TEST_F(AtomicFileTest, APinnedFileRenamedAwayIsNotWrittenAnew) {
    const fs::path x = dir / "x.qvcad";
    const fs::path trash = dir / "Trash" / "files";
    fs::create_directories(trash);
    AtomicFile::write(x, "mine");
    AtomicFile::Pinned pinned = AtomicFile::pin(x);
    const auto away = [&](const fs::path& to) { return [&, to] { fs::rename(x, to); }; };
    const struct {
        const char* what;
        fs::path to;
        bool whileWriting;
        bool byName;
    } cases[] = {
        {"renamed beside it", dir / "x.away", false, false},
        {"into the trash", trash / "x.qvcad", false, false},
        {"renamed while written", dir / "x.away", true, false},
        {"trashed while made by name", trash / "x.qvcad", true, true},
    };
    for (const auto& c : cases) {
        const auto move = away(c.to);
        if (!c.whileWriting) {
            move();
            EXPECT_TRUE(AtomicFile::renamedAway(pinned)) << c.what;
            EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), std::nullopt) << c.what;
        }
        try {
            const AtomicFile::PinnedWrite guard(pinned);
            if (c.byName)
                AtomicFile::writeNamed(x, [&](const fs::path& file) {
                    if (c.whileWriting) move();
                    std::ofstream(file) << "mine 2";
                });
            else
                AtomicFile::write(x, [&](int fd) {
                    if (c.whileWriting) move();
                    ASSERT_EQ(::write(fd, "mine 2", 6), 6);
                });
            ADD_FAILURE() << c.what << ": written anew";
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, AtomicFileError::Kind::renamedAway) << c.what;
        }
        EXPECT_FALSE(fs::exists(x)) << c.what;
        EXPECT_EQ(readFile(c.to), "mine") << c.what;
        if (c.to.parent_path() == dir)
            expectOnly({"Trash", "x.away"});
        else
            expectOnly({"Trash"});
        // Back under its name, it is the pinned file again.
        fs::rename(c.to, x);
        EXPECT_FALSE(AtomicFile::renamedAway(pinned)) << c.what;
        EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), pinned.file) << c.what;
    }
    {
        const AtomicFile::PinnedWrite guard(pinned);
        AtomicFile::write(x, "mine 3");
    }
    EXPECT_EQ(readFile(x), "mine 3");

    // The file a save made is pinned with its own descriptor: renamed away, it is refused as well.
    fs::rename(x, dir / "x.away");
    EXPECT_TRUE(AtomicFile::renamedAway(pinned));
    fs::rename(dir / "x.away", x);

    // Deleted, it is gone: writing it anew loses nothing.
    fs::remove(x);
    EXPECT_FALSE(AtomicFile::renamedAway(pinned));
    EXPECT_EQ(AtomicFile::pinnedTarget(x, pinned), pinned.file);
    {
        const AtomicFile::PinnedWrite guard(pinned);
        AtomicFile::write(x, "mine 4");
    }
    EXPECT_EQ(readFile(x), "mine 4");
    // Deleted while it is written, too; a copy of the pin (another holder of the descriptor) agrees.
    const AtomicFile::Pinned copy = pinned;
    {
        const AtomicFile::PinnedWrite guard(pinned);
        AtomicFile::write(x, [&](int fd) {
            fs::remove(x);
            ASSERT_EQ(::write(fd, "mine 5", 6), 6);
        });
    }
    EXPECT_EQ(readFile(x), "mine 5");
    EXPECT_FALSE(AtomicFile::renamedAway(copy));
    expectOnly({"Trash", "x.qvcad"});
}

// Two documents swapped by renames while one is written: its name holds the other one by the rename,
// so neither is written over; both keep their content under the swapped names.
TEST_F(AtomicFileTest, APinnedFileSwappedWithAnotherIsNotWrittenOver) {
    const fs::path x = dir / "x.qvcad", y = dir / "y.qvcad";
    AtomicFile::write(x, "x");
    AtomicFile::write(y, "y");
    AtomicFile::Pinned pinned = AtomicFile::pin(x);
    for (const bool byName : {false, true}) {
        const auto swap = [&] {
            fs::rename(x, dir / "swap");
            fs::rename(y, x);
            fs::rename(dir / "swap", y);
        };
        const AtomicFile::PinnedWrite guard(pinned);
        try {
            if (byName)
                AtomicFile::writeNamed(x, [&](const fs::path& file) {
                    swap();
                    std::ofstream(file) << "new";
                });
            else
                AtomicFile::write(x, [&](int fd) {
                    swap();
                    ASSERT_EQ(::write(fd, "new", 3), 3);
                });
            ADD_FAILURE() << "written over the other document";
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(e.kind, AtomicFileError::Kind::replaced);
        }
        EXPECT_EQ(readFile(x), "y");
        EXPECT_EQ(readFile(y), "x");
        expectOnly({"x.qvcad", "y.qvcad"});
        swap();
    }
}

// Another program renames the document away and back again and again while it is saved: each save
// lands or is refused, and once the renaming stops the name holds the last save that landed, never
// the older file brought back over it.
TEST_F(AtomicFileTest, APinnedFileRenamedAwayAndBackKeepsEverySaveThatLanded) {
    const fs::path x = dir / "x.qvcad", away = dir / "x.away";
    AtomicFile::write(x, "0");
    AtomicFile::Pinned pinned = AtomicFile::pin(x);
    std::atomic<bool> stop{false};
    std::thread dancer([&] {
        while (!stop.load()) {
            std::error_code ec;
            fs::rename(x, away, ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fs::rename(away, x, ec);
            // Long enough for a save to land in between.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    std::string landed = "0";
    int refused = 0;
    for (int i = 1; i <= 200; ++i) {
        const std::string text = std::to_string(i);
        try {
            const AtomicFile::PinnedWrite guard(pinned);
            if (i % 2 == 0)
                AtomicFile::write(x, text);
            else
                AtomicFile::writeNamed(x, [&](const fs::path& file) { std::ofstream(file) << text; });
            landed = text;
        } catch (const AtomicFileError& e) {
            EXPECT_TRUE(e.kind == AtomicFileError::Kind::renamedAway ||
                        e.kind == AtomicFileError::Kind::replaced)
                << static_cast<int>(e.kind);
            ++refused;
            // A refusal comes at once; the next try waits as a user's would.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    stop = true;
    dancer.join();
    if (!fs::exists(x)) fs::rename(away, x);
    EXPECT_EQ(readFile(x), landed) << refused << " refused";
    expectOnly({"x.qvcad"});
}

// Opening a document clears what a killed save left beside its file (through a link, beside the file
// it names), by the rule of a write: a live writer's temporary stays, another file's too.
TEST_F(AtomicFileTest, LeftoversOfGoneWritersGoWithoutAWrite) {
    fs::create_directory(dir / "real");
    AtomicFile::write(dir / "real" / "doc.qvcad", "v1");
    fs::create_symlink("real/doc.qvcad", dir / "link.qvcad");
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto named = [&](long pid, const std::string& base) {
        return dir / "real" / ("." + base + "." + std::to_string(pid) + ".abcdefghij.tmp");
    };
    std::ofstream(named(child, "doc.qvcad")) << "half a save";
    fs::create_directory(named(child, "doc.qvcad").string() + "x"); // not a temporary's name
    std::ofstream(named(::getppid(), "doc.qvcad")) << "a live writer";
    std::ofstream(named(child, "other.qvcad")) << "another file's";
    AtomicFile::removeLeftovers(dir / "link.qvcad");
    EXPECT_FALSE(fs::exists(named(child, "doc.qvcad")));
    EXPECT_TRUE(fs::exists(named(child, "doc.qvcad").string() + "x"));
    EXPECT_TRUE(fs::exists(named(::getppid(), "doc.qvcad")));
    EXPECT_TRUE(fs::exists(named(child, "other.qvcad")));
    EXPECT_EQ(readFile(dir / "real" / "doc.qvcad"), "v1");
}

// Any name a file may have also fits its temporary names: long ones are shortened, each its own way.
TEST_F(AtomicFileTest, LongNamesGetTemporariesThatFit) {
    EXPECT_EQ(AtomicFile::fittedName("doc.qvcad", 32), "doc.qvcad");
    const std::string fits(223, 'a');
    EXPECT_EQ(AtomicFile::fittedName(fits, 32), fits);
    std::string umlaute = "a"; // so that the cut falls inside a character
    for (int i = 0; i < 120; ++i)
        umlaute += "ä";
    for (const std::string& name : {std::string(224, 'a'), std::string(255, 'b'), umlaute}) {
        const auto kurz = AtomicFile::fittedName(name, 32);
        EXPECT_LE(kurz.size() + 32, 255u) << name;
        EXPECT_EQ(kurz, AtomicFile::fittedName(name, 32));
        EXPECT_NE(kurz, AtomicFile::fittedName(name + "x", 32));
        const auto teil = kurz.substr(0, kurz.rfind('~'));
        EXPECT_TRUE(name.starts_with(teil));
        EXPECT_NE(static_cast<unsigned char>(name[teil.size()]) & 0xC0, 0x80) << "cut inside a character";
    }
    EXPECT_NE(AtomicFile::fittedName(std::string(240, 'a') + "1", 32),
              AtomicFile::fittedName(std::string(240, 'a') + "2", 32));

    for (const std::size_t length : {229u, 233u, 255u}) {
        const fs::path file = dir / (std::string(length - 6, 'n') + ".qvcad");
        AtomicFile::write(file, "v1");
        AtomicFile::write(file, "v2");
        EXPECT_EQ(readFile(file), "v2") << length;
        fs::remove(file);
    }
    expectOnly({});
}

namespace {

// A child process that writes `bytes` to `file` under a file size limit of `limit` bytes, the way an
// exporter run as a program would: true when it wrote everything and exited with 0.
bool childWrites(const fs::path& file, std::size_t bytes, rlim_t limit) {
    const std::string data(bytes, 'k');
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const bool ok = fd >= 0 && ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct MakerFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// A file another program makes under the name it is given replaces the target only when it is
// complete; a maker that fails, makes nothing or something else, or a step after it that fails, leaves
// the old file byte-identical and nothing beside it.
TEST_F(AtomicFileTest, FileMadeByNameAllOrNothing) {
    const fs::path file = dir / "haus.fbx";
    AtomicFile::write(file, "old model");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    fs::path given;
    AtomicFile::writeNamed(file, [&](const fs::path& p) {
        given = p;
        if (!childWrites(p, 5000, RLIM_INFINITY)) throw MakerFailed("child failed");
        std::ofstream(p.parent_path() / "haus.usdc") << "side file of the maker";
    });
    EXPECT_EQ(given.filename(), "haus.fbx");
    EXPECT_EQ(given.parent_path().parent_path(), dir);
    EXPECT_EQ(readFile(file), std::string(5000, 'k'));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    expectOnly({"haus.fbx"});

    using Kind = AtomicFileError::Kind;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::optional<Kind> injected;
        std::optional<Kind> expected; // none: the maker's own error
    } cases[] = {
        {"child over the size limit",
         [](const fs::path& p) {
             if (!childWrites(p, 70000, 4096)) throw MakerFailed("child failed");
         },
         std::nullopt, std::nullopt},
        {"maker throws half way",
         [](const fs::path& p) {
             std::ofstream(p) << "half";
             throw MakerFailed("half");
         },
         std::nullopt, std::nullopt},
        {"nothing made", [](const fs::path&) {}, std::nullopt, Kind::write},
        {"folder made", [](const fs::path& p) { fs::create_directory(p); }, std::nullopt, Kind::write},
        {"link made", [&](const fs::path& p) { fs::create_symlink(file, p); }, std::nullopt, Kind::write},
        {"sync fails", [](const fs::path& p) { std::ofstream(p) << "new"; }, Kind::sync, Kind::sync},
        {"rename fails", [](const fs::path& p) { std::ofstream(p) << "new"; }, Kind::rename, Kind::rename},
    };
    for (const auto& c : cases) {
        AtomicFile::setFailureForTesting(c.injected);
        try {
            AtomicFile::writeNamed(file, c.make);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const MakerFailed&) {
            EXPECT_FALSE(c.expected) << c.what;
        } catch (const AtomicFileError& e) {
            EXPECT_EQ(std::optional(e.kind), c.expected) << c.what;
        }
        AtomicFile::setFailureForTesting(std::nullopt);
        EXPECT_EQ(readFile(file), std::string(5000, 'k')) << c.what;
        expectOnly({"haus.fbx"});
    }

    // The private folder of a writer that was killed goes with the next write.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const fs::path stale = dir / (".haus.fbx." + std::to_string(child) + ".abcdefghij.tmp");
    fs::create_directory(stale);
    std::ofstream(stale / "haus.fbx") << "half";
    AtomicFile::writeNamed(file, [](const fs::path& p) { std::ofstream(p) << "v3"; });
    EXPECT_EQ(readFile(file), "v3");
    expectOnly({"haus.fbx"});
}
