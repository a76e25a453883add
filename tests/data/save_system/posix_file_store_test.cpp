/*
 * Exercises PosixFileStore::Replace on real files in a temporary directory; it returns an empty
 * string on success and an error text otherwise. The new content goes into a second file,
 * "save.dat.tmp", and then the two names are exchanged, which leaves the replaced content under
 * the second name. Where the exchange is refused, a new file is renamed over the target instead.
 * The fixture's store gets FakeExchange, steered by two globals, so that tests can count exchanges
 * or make them fail.
 */
#include "data/save_system/posix_file_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "data/save_system/save_test_kit.h"
#include "support/browser_skip.h"
#include "support/temp_dir.h"

namespace {

using save_test::Exists;
using save_test::ReadFile;
using save_test::WriteFile;
using SaveSystem::Durability;
using SaveSystem::PosixFileStore;

// The exchange the store is given: the real one, or a failure with the errno set here.
int exchangeCalls = 0;
// The errno the next exchanges fail with; 0 lets them through to the real one.
int exchangeError = 0;
// Counts failed attempts too, which is how the refusal test can tell that the store stopped
// trying.
int FakeExchange(const char* first, const char* second) {
  ++exchangeCalls;
  if (exchangeError != 0) {
    errno = exchangeError;
    return -1;
  }
  return PosixFileStore::ExchangeNames(first, second);
}

// One repeated byte per save makes a mixture of two saves, or a wrong length, fail a plain
// comparison.
std::vector<std::uint8_t> Content(std::size_t length, std::uint8_t fill) { return std::vector<std::uint8_t>(length, fill); }

class PosixFileStoreTest : public ::testing::Test {
 protected:
  // The globals outlive each test, so they are reset here.
  PosixFileStoreTest() {
    exchangeCalls = 0;
    exchangeError = 0;
  }
  std::string Path() const { return dir.File("save.dat"); }
  std::string Spare() const { return Path() + ".tmp"; }

  support::TempDir dir;
  PosixFileStore store{&FakeExchange};
};

TEST_F(PosixFileStoreTest, ReplacesWholeAtEveryLengthAndKeepsWhatItReplacedBeside) {
  // Lengths that grow, shrink and repeat, so the second file is rewritten in place and resized.
  const std::vector<std::vector<std::uint8_t>> contents = {
      Content(3000, 'a'), Content(3000, 'b'), Content(1200, 'c'), Content(9000, 'd'),
      Content(9000, 'e'), Content(9000, 'f'), Content(10, 'g'),   Content(3000, 'h')};
  for (std::size_t i = 0; i < contents.size(); ++i) {
    // Saves 2 and 5 are durable and the others fast, so the two modes alternate on the same pair
    // of files.
    const Durability durability = i % 3 == 2 ? Durability::Durable : Durability::Fast;
    ASSERT_EQ(store.Replace(Path(), contents[i], durability), "") << i;
    EXPECT_EQ(ReadFile(Path()), contents[i]) << i;
    if (i > 0) {
      // The exchange leaves the save before this one under the second name; the first save has
      // none before it.
      EXPECT_EQ(ReadFile(Spare()), contents[i - 1]) << i;
    }
  }
  // The first replace had nothing to exchange with; every later one swapped the names.
  EXPECT_EQ(exchangeCalls, static_cast<int>(contents.size()) - 1);
}

TEST_F(PosixFileStoreTest, RewritesALeftoverSecondFileOfAnyContentWhole) {
  // What a crash in the middle of writing the second file leaves: part of a save, or a longer one.
  ASSERT_EQ(store.Replace(Path(), Content(3000, 'a'), Durability::Fast), "");
  // Shorter than, as long as and longer than the save that is written over it. A tail of 'x' after
  // the 3000 bytes would show that the file was not cut to size.
  for (const auto& leftover : {Content(1500, 'x'), Content(3000, 'x'), Content(8000, 'x')}) {
    WriteFile(Spare(), leftover);
    const auto content = Content(3000, 'b');
    ASSERT_EQ(store.Replace(Path(), content, Durability::Fast), "");
    EXPECT_EQ(ReadFile(Path()), content) << leftover.size();
    // Puts 'a' back, so that reading 'b' in the next round proves that round's own write.
    ASSERT_EQ(store.Replace(Path(), Content(3000, 'a'), Durability::Fast), "");
  }
}

TEST_F(PosixFileStoreTest, FallsBackToRenamingANewFileWhereTheExchangeIsRefused) {
  // These errno values mean that the exchange is not available here, as opposed to an exchange
  // that failed.
  for (const int refusal : {EINVAL, ENOSYS, EOPNOTSUPP, EXDEV}) {
    support::TempDir own;
    const std::string path = own.File("save.dat");
    // Each refusal needs a store of its own, because a store that met one does not try the
    // exchange again.
    PosixFileStore refusing(&FakeExchange);
    exchangeCalls = 0;
    exchangeError = refusal;
    // Succeeds without an exchange, as there is no target yet. Of the three replaces below, the
    // first meets the refusal and the other two go straight to the rename, hence one call in all.
    ASSERT_EQ(refusing.Replace(path, Content(3000, 'a'), Durability::Fast), "") << refusal;
    for (const auto& [fill, durability] : {std::pair{'b', Durability::Fast}, std::pair{'c', Durability::Durable},
                                           std::pair{'d', Durability::Fast}}) {
      ASSERT_EQ(refusing.Replace(path, Content(2000, static_cast<std::uint8_t>(fill)), durability), "") << refusal;
      EXPECT_EQ(ReadFile(path), Content(2000, static_cast<std::uint8_t>(fill))) << refusal;
      EXPECT_FALSE(Exists(path + ".tmp")) << "renamed over the target, the new file leaves no second one";
    }
    EXPECT_EQ(exchangeCalls, 1) << "a refusal is remembered, not met again on every save";
  }
}

// EACCES counts as a real failure: the error is returned rather than thrown, with no fallback to
// the rename. The second round starts without a second file, since the first round's failure
// removed it.
TEST_F(PosixFileStoreTest, AFailedExchangeIsReportedAndLeavesTheOldContent) {
  const auto old = Content(3000, 'a');
  ASSERT_EQ(store.Replace(Path(), old, Durability::Fast), "");
  ASSERT_EQ(store.Replace(Path(), old, Durability::Fast), "");  // the second file now exists
  for (const Durability durability : {Durability::Fast, Durability::Durable}) {
    exchangeError = EACCES;
    std::string error;
    EXPECT_NO_THROW(error = store.Replace(Path(), Content(3000, 'b'), durability));
    EXPECT_NE(error.find("cannot exchange " + Spare() + " with " + Path()), std::string::npos) << error;
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(Path()), old);
    EXPECT_FALSE(Exists(Spare())) << "a second file that holds no finished replace is removed";
  }
  // A failure that is not a refusal does not turn the exchange off.
  exchangeError = 0;
  // Starting again from 0, a count of 1 shows that the exchange is still being tried.
  exchangeCalls = 0;
  ASSERT_EQ(store.Replace(Path(), Content(3000, 'c'), Durability::Fast), "");
  EXPECT_EQ(exchangeCalls, 1);
  EXPECT_EQ(ReadFile(Path()), Content(3000, 'c'));
}

// Writes past `limit` bytes fail (EFBIG) while this lives, as a full disk fails them.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, so no write can meet the limit with the
  // default action in place.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _savedHandler = std::signal(SIGXFSZ, SIG_IGN);  // or the process is killed instead of the write failing
    rlimit lowered = _saved;
    // Only the soft limit changes; the hard one stays, so the destructor may raise the soft limit
    // again without privileges.
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undone in reverse order: the limit is lifted before the signal gets its old handler back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _savedHandler);
  }
  // A copy would restore the limit and the handler a second time, possibly while another instance
  // still needs them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _saved{};
  void (*_savedHandler)(int) = SIG_DFL;
};

TEST_F(PosixFileStoreTest, AFailedWriteIsReportedAndLeavesTheOldContent) {
  TT_SKIP_IN_BROWSER("no file size limit to stand for a full disk");
  const auto old = Content(3000, 'a');
  const auto next = Content(3000, 'b');
  // Into a second file of the same length (written in place), and into a new one.
  for (const bool spareExists : {true, false}) {
    for (const Durability durability : {Durability::Fast, Durability::Durable}) {
      // Two replaces put the old content under both names again, whatever the previous round left
      // there.
      ASSERT_EQ(store.Replace(Path(), old, Durability::Fast), "");
      ASSERT_EQ(store.Replace(Path(), old, Durability::Fast), "");
      // Without the second file, the next replace has to create one.
      if (!spareExists) ::unlink(Spare().c_str());
      std::string error;
      {
        // The limit of 1024 lies below the 3000 bytes to be written, so the write cannot complete.
        // The inner scope lifts it before the checks and the next save.
        FileSizeLimit limit(1024);
        EXPECT_NO_THROW(error = store.Replace(Path(), next, durability));
      }
      EXPECT_NE(error.find("cannot write " + Spare()), std::string::npos) << error;
      EXPECT_NE(error.find("File too large"), std::string::npos) << error;
      EXPECT_EQ(ReadFile(Path()), old) << spareExists;
      // A half-written second file must not stay behind, where it could be taken for the previous
      // save.
      EXPECT_FALSE(Exists(Spare())) << spareExists;
      // Once the disk has room again, the next save goes through.
      ASSERT_EQ(store.Replace(Path(), next, durability), "");
      EXPECT_EQ(ReadFile(Path()), next);
    }
  }
}

// A hard link in the first round, a symbolic one in the second. The linked file has the same
// length as the new save, so a rewrite in place would go unnoticed but for the comparison of its
// content.
TEST_F(PosixFileStoreTest, NeverWritesThroughALinkAtTheSecondName) {
  TT_SKIP_IN_BROWSER("no hard links");
  const std::string other = dir.File("kept_by_hand.dat");
  const auto otherContent = Content(3000, 'k');
  for (const bool symbolic : {false, true}) {
    ASSERT_EQ(store.Replace(Path(), Content(3000, 'a'), Durability::Fast), "");
    WriteFile(other, otherContent);
    ::unlink(Spare().c_str());
    ASSERT_EQ(symbolic ? ::symlink(other.c_str(), Spare().c_str()) : ::link(other.c_str(), Spare().c_str()), 0);

    ASSERT_EQ(store.Replace(Path(), Content(3000, 'b'), Durability::Fast), "") << symbolic;
    EXPECT_EQ(ReadFile(Path()), Content(3000, 'b')) << symbolic;
    EXPECT_EQ(ReadFile(other), otherContent) << symbolic;
    ::unlink(other.c_str());
  }
}

// Records the operations of the replaces it watches.
class RecordOperations final : public SaveSystem::IFileOperationObserver {
 public:
  // Noted before the operation and not after it, so each one appears once, whether or not it
  // succeeds.
  void Before(SaveSystem::FileOperation operation, const std::string&) override { operations.push_back(operation); }
  void After(SaveSystem::FileOperation, const std::string&) override {}
  std::vector<SaveSystem::FileOperation> operations;
};

TEST(PosixFileStoreSteadyTest, ASaveOfTheSameLengthOnlyWritesAndExchanges) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "the browser's store opens its files for each save (its file system is in memory)";
#endif
  using SaveSystem::FileOperation;
  support::TempDir dir;
  RecordOperations recorded;
  PosixFileStore store(&PosixFileStore::ExchangeNames, &recorded);
  const std::string path = dir.File("save.dat");
  // Three saves reach the steady state: 'a' creates the target, 'b' creates the second file, and
  // 'c' is the first to write over an existing one.
  for (const char fill : {'a', 'b', 'c'}) ASSERT_EQ(store.Replace(path, Content(3000, static_cast<std::uint8_t>(fill)), Durability::Fast), "");
  recorded.operations.clear();
  ASSERT_EQ(store.Replace(path, Content(3000, 'd'), Durability::Fast), "");
  // The whole list is compared, so any further operation reported for a save of unchanged length
  // fails the test.
  EXPECT_EQ(recorded.operations, (std::vector<FileOperation>{FileOperation::Write, FileOperation::Exchange}));
  EXPECT_EQ(ReadFile(path), Content(3000, 'd'));
  // Save 'd' was written over 'b' and then exchanged with 'c'.
  EXPECT_EQ(ReadFile(path + ".tmp"), Content(3000, 'c'));
}

TEST_F(PosixFileStoreTest, ChangesMadeFromOutsideBetweenSavesAreNoticed) {
  TT_SKIP_IN_BROWSER("no hard links");
  // The store keeps its two files open between saves; whatever happened to their names since, the next
  // save lands whole under the target's name and writes into nobody else's file. `elsewhere` is a name
  // of nobody's (missing until a change makes it).
  using Apply = void (*)(const std::string& path, const std::string& spare, const std::string& elsewhere);
  // Each change gets the target, the second file and the outside name. The lambdas capture
  // nothing, so they convert to plain function pointers.
  const std::pair<const char*, Apply> changes[] = {
      {"target removed", [](const std::string& path, const std::string&, const std::string&) { ::unlink(path.c_str()); }},
      {"another file renamed over the target",
       [](const std::string& path, const std::string&, const std::string& elsewhere) {
         WriteFile(elsewhere, Content(500, 'n'));
         ::rename(elsewhere.c_str(), path.c_str());
       }},
      {"target linked to another name",
       [](const std::string& path, const std::string&, const std::string& elsewhere) { ::link(path.c_str(), elsewhere.c_str()); }},
      {"second file removed", [](const std::string&, const std::string& spare, const std::string&) { ::unlink(spare.c_str()); }},
      {"second file linked to another name",
       [](const std::string&, const std::string& spare, const std::string& elsewhere) { ::link(spare.c_str(), elsewhere.c_str()); }},
      {"second file made a symbolic link",
       [](const std::string&, const std::string& spare, const std::string& elsewhere) {
         WriteFile(elsewhere, Content(2000, 'k'));
         ::unlink(spare.c_str());
         ::symlink(elsewhere.c_str(), spare.c_str());
       }},
      {"second file rewritten longer",
       [](const std::string&, const std::string& spare, const std::string&) { WriteFile(spare, Content(7000, 'x')); }},
  };
  const std::string elsewhere = dir.File("kept_by_hand.dat");
  // A missing file reads as empty, so the comparison also works for changes that never create the
  // outside file.
  auto contentElsewhere = [&] { return Exists(elsewhere) ? ReadFile(elsewhere) : std::vector<std::uint8_t>{}; };
  for (const auto& [name, apply] : changes) {
    SCOPED_TRACE(name);
    ::unlink(elsewhere.c_str());
    // Two saves bring the pair back to a known state, 'b' in the target and 'a' beside it, and
    // give the store open files for the change to invalidate.
    ASSERT_EQ(store.Replace(Path(), Content(3000, 'a'), Durability::Fast), "");
    ASSERT_EQ(store.Replace(Path(), Content(3000, 'b'), Durability::Fast), "");
    apply(Path(), Spare(), elsewhere);
    // Taken after the change, so only what the store itself writes can make a difference.
    const auto before = contentElsewhere();

    ASSERT_EQ(store.Replace(Path(), Content(3000, 'c'), Durability::Fast), "");
    EXPECT_EQ(ReadFile(Path()), Content(3000, 'c'));
    EXPECT_EQ(contentElsewhere(), before) << "written through another name";
    // A second save shows that the store is back to its normal exchange, with 'c' kept beside 'd'.
    ASSERT_EQ(store.Replace(Path(), Content(3000, 'd'), Durability::Fast), "");
    EXPECT_EQ(ReadFile(Path()), Content(3000, 'd'));
    EXPECT_EQ(ReadFile(Spare()), Content(3000, 'c'));
  }
}

}  // namespace
