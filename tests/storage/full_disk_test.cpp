// Writing onto a file system that is full: on a small tmpfs filled to the
// last page, every writer (the settings, a report, the pick rules, the pick
// history) must notice that its bytes did not all arrive, say so, and leave
// the old file byte for byte as it was and no other file behind; with room
// again, the same write goes through.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "scratch_mount.h"
#include "storage/pick_files.h"
#include "storage/report_file.h"
#include "storage/settings_passes.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::ScratchMount;
using testing::WriteFileBytes;

std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Runs a write and returns its error, or nothing when it went through.
template <typename Write>
std::optional<std::string> ErrorOf(Write write) {
  try {
    write();
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

// --- The writers ----------------------------------------------------------

std::string Notes(size_t bytes) {
  std::string notes = "[Notes]\n";
  for (int n = 0; notes.size() < bytes; ++n)
    notes += "line" + std::to_string(n) + "=kept as it is\n";
  return notes;
}

std::vector<std::string> PaneOf(size_t bytes) {
  std::vector<std::string> lines = {"EQUAL Teams"};
  for (size_t size = 0; size < bytes; size += 40)
    lines.push_back("Team Alpha: Kim, Juno, Rex   Total: 42");
  return lines;
}

KeptSplit Split(std::string alpha, std::string beta) {
  using namespace std::chrono;
  KeptSplit split;
  split.when = sys_days{year{2025} / 3 / 14} + hours{19};
  split.sides = {{{std::move(alpha)}, {std::move(beta)}}};
  return split;
}

// A history of at least `bytes` that ends a few bytes short of a page: an
// append fills the last page's slack first, so the start of a new line
// still fits and the rest does not.
std::string HistoryOf(size_t bytes) {
  std::string history;
  while (history.size() < bytes) history += HistoryLine(Split("Kim", "Rex"));
  const std::string last = HistoryLine(Split("Kim", "R"));
  const size_t end = (history.size() + last.size() + 6 + 4095) / 4096 * 4096 - 6;
  return history +
         HistoryLine(Split("Kim", "R" + std::string(end - history.size() - last.size(), 'r')));
}

NamedRules RulesOf(size_t bytes) {
  NamedRules rules;
  rules.apart = {{"Kim", "Rex"}};
  rules.together = {{"Juno", "Moss", "Nova" + std::string(bytes, 'x')}};
  return rules;
}

struct Writer {
  const char* name;
  const char* fileName;
  // Leaves a file of at least `bytes` at path, as the writer itself would.
  void (*writeOld)(const QString& path, size_t bytes);
  // Writes at least `bytes` more than the disk has room for.
  std::optional<std::string> (*write)(const QString& path, size_t bytes);
  // The error every failed write gives.
  std::string (*error)(const QString& path);
  // The writer adds to the file instead of replacing it: the file is made
  // before the bytes go in, so a failed first write leaves it empty (an
  // empty history is a valid one).
  bool appends;
  // After the write went through: the file holds what it wrote.
  void (*expectWritten)(const QString& path, size_t bytes);
};

void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

const Writer kWriters[] = {
    {"settings", "pvsetup.ini",
     [](const QString& path, size_t bytes) {
       WriteFileBytes(path, Notes(bytes));
       SaveSettings(Roster(), path);
     },
     [](const QString& path, size_t) {  // brings the old file's bytes again
       Roster roster;
       roster.SetName(1, "Changed at close");
       return ErrorOf([&] { SaveSettings(roster, path); });
     },
     [](const QString& path) {
       return "nach " + QFileInfo(path).fileName().toStdString() + " kann nicht geschrieben werden";
     },
     false,
     [](const QString& path, size_t) {
       Roster loaded;
       LoadSettings(loaded, path);
       EXPECT_EQ(loaded.Name(1), "Changed at close");
     }},
    {"report", "teams.rtf",
     [](const QString& path, size_t) { WriteFileBytes(path, "the report saved last time"); },
     [](const QString& path, size_t bytes) {
       return ErrorOf([&] { SaveReport(path, PaneOf(bytes)); });
     },
     [](const QString&) { return std::string("Das Speichern des Streams ist mi\xC3\x9Flungen"); },
     false,
     [](const QString& path, size_t bytes) {
       EXPECT_EQ(ReadFileBytes(path), RtfDocument(PaneOf(bytes)));
     }},
    {"rules", "pickrules.ini",
     [](const QString& path, size_t bytes) { SavePickRules(path, RulesOf(bytes)); },
     [](const QString& path, size_t bytes) {
       return ErrorOf([&] { SavePickRules(path, RulesOf(bytes + 1)); });
     },
     [](const QString& path) { return "Cannot save the pick rules to " + Shown(path) + ": "; },
     false,
     [](const QString& path, size_t bytes) {
       const LoadedRules loaded = LoadPickRules(path);
       EXPECT_EQ(loaded.note, "");
       EXPECT_EQ(loaded.rules.together, RulesOf(bytes + 1).together);
     }},
    {"history", "pickhistory.txt",
     [](const QString& path, size_t bytes) { WriteFileBytes(path, HistoryOf(bytes)); },
     [](const QString& path, size_t bytes) {
       return ErrorOf([&] {
         AppendPickHistory(path,
                           HistoryLine(Split("Juno and Moss", "Nova" + std::string(bytes, 'z'))));
       });
     },
     [](const QString& path) { return "Cannot write the pick history " + Shown(path) + ": "; },
     true,
     [](const QString& path, size_t bytes) {
       const LoadedHistory loaded = LoadPickHistory(path);
       EXPECT_EQ(loaded.note, "");
       ASSERT_FALSE(loaded.entries.empty());
       EXPECT_TRUE(SameSplit(loaded.entries.back(),
                             Split("Juno and Moss", "Nova" + std::string(bytes, 'z'))));
     }},
};

// --- The disks --------------------------------------------------------------

// How much the old file holds and the new write brings, and how much room
// the disk has left. Qt buffers writes up to 16 KB, so a file below that
// size failed unseen inside the buffer; above it the write itself failed.
struct DiskCase {
  const char* name;
  size_t bytes;
  qint64 freeBytes;
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

const DiskCase kDiskCases[] = {
    {"SmallNoPageFree", 0, 0},
    {"TenKBWithinQtsBufferOnePageFree", 10 * 1024, 4096},
    {"FortyKBBeyondQtsBufferOnePageFree", 40 * 1024, 4096},
};

class FullDiskTest : public ::testing::TestWithParam<std::tuple<Writer, DiskCase>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("disk"));
    if (!mount_.MountTmpfs(Disk(), 256 * 1024)) {
      GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << mount_.Problem()
                   << "); these tests need root";
    }
  }

  const Writer& TheWriter() const { return std::get<0>(GetParam()); }
  const DiskCase& TheDisk() const { return std::get<1>(GetParam()); }
  QString Disk() const { return dir_.filePath("disk"); }
  QString DiskFile(const QString& name) const { return Disk() + "/" + name; }

  // Fills the disk, leaving the case's free bytes.
  void Fill() {
    const qint64 left = ScratchMount::FillLeaving(Disk(), TheDisk().freeBytes);
    ASSERT_GE(left, 0) << "cannot fill the disk";
    ASSERT_LE(left, TheDisk().freeBytes + 4096);
  }
  void MakeRoom() { ASSERT_TRUE(QFile::remove(DiskFile("filler"))); }

  // The write fails with the writer's error.
  void ExpectRefused(const QString& path) {
    const std::optional<std::string> error = TheWriter().write(path, TheDisk().bytes);
    ASSERT_TRUE(error.has_value()) << "the write went through onto a full disk";
    EXPECT_EQ(error->rfind(TheWriter().error(path), 0), 0u) << *error;
    // ...and then names the file and why.
    EXPECT_NE(error->find(QDir::toNativeSeparators(path).toStdString() + ": "), std::string::npos)
        << *error;
  }

  QTemporaryDir dir_;
  ScratchMount mount_;  // after dir_: unmounted before the folder goes
};

// The folder's files, less the history's lock file: the history keeps that
// empty file beside it for good, so it is no leftover of a failed write.
QStringList FilesBesides(const QString& folder) {
  QStringList entries = FolderEntries(folder);
  entries.removeIf([](const QString& name) { return name.endsWith(".lock"); });
  return entries;
}

TEST_P(FullDiskTest, AWriteThatDoesNotFitLeavesTheOldFileAsItWas) {
  const Writer& writer = TheWriter();
  const QString path = DiskFile(writer.fileName);
  writer.writeOld(path, TheDisk().bytes);
  const std::string before = ReadFileBytes(path);
  Fill();
  const QStringList entriesBefore = FilesBesides(Disk());

  ExpectRefused(path);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(FilesBesides(Disk()), entriesBefore);

  // Nor is a file that does not exist yet left behind, on a disk without a
  // free page (a new settings file is small).
  ASSERT_EQ(ScratchMount::FillLeaving(Disk(), 0), 0);
  const QString fresh = DiskFile("new-" + QString(writer.fileName));
  ExpectRefused(fresh);
  if (writer.appends) {
    EXPECT_EQ(ReadFileBytes(fresh), "");
    ASSERT_TRUE(QFile::remove(fresh));
  }
  EXPECT_EQ(FilesBesides(Disk()), entriesBefore);

  // With room again, the same write goes through.
  MakeRoom();
  ASSERT_EQ(writer.write(path, TheDisk().bytes), std::nullopt);
  writer.expectWritten(path, TheDisk().bytes);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDiskTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::ValuesIn(kDiskCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace parivo
