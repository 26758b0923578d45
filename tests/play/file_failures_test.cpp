// What a game night's operations do when their file fails them: missing,
// not a file, damaged, in a folder that takes no new file, on a full disk.
// Each either does its work or says why not, and no file is lost: a failed
// write leaves every file as it was and no stray file behind.
//
// Root may write into any folder whatever its permission bits, so the
// folder that takes nothing is a tmpfs mounted read-only, and the full
// disk a small tmpfs filled to its last page.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/roster.h"
#include "play/pick_keeping.h"
#include "play/pick_opening.h"
#include "play/rating_changes.h"
#include "play/result_recording.h"
#include "play/rules_saving.h"
#include "scratch_mount.h"
#include "storage/settings_passes.h"

namespace parivo {
namespace {

using testing::ScratchMount;

enum class Operation { OpenPick, SaveRules, KeepPick, RecordResult, ApplyRatings };
enum class Fault { Missing, NotAFile, Damaged, ReadOnlyFolder, FullDisk };

const char* Named(Operation operation) {
  switch (operation) {
    case Operation::OpenPick:
      return "open a pick";
    case Operation::SaveRules:
      return "save the rules";
    case Operation::KeepPick:
      return "keep a pick";
    case Operation::RecordResult:
      return "record a result";
    case Operation::ApplyRatings:
      return "apply ratings";
  }
  return "?";
}

const char* Named(Fault fault) {
  switch (fault) {
    case Fault::Missing:
      return "missing";
    case Fault::NotAFile:
      return "not a file";
    case Fault::Damaged:
      return "damaged";
    case Fault::ReadOnlyFolder:
      return "read-only folder";
    case Fault::FullDisk:
      return "full disk";
  }
  return "?";
}

// Bytes no line of any of the files can be read from.
constexpr std::string_view kDamage = "\x01\xff\xfe not a line of this file\n";

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<cannot read>";
  return file.readAll().toStdString();
}

bool AppendBytes(const QString& path, std::string_view bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Append) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

// Every file of a folder by name, with its bytes; a folder as "<folder>".
std::map<QString, std::string> Snapshot(const QString& folder) {
  std::map<QString, std::string> files;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString path = dir.filePath(name);
    files[name] = QFileInfo(path).isDir() ? "<folder>" : ReadBytes(path);
  }
  return files;
}

class PlayFileFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("night"));
    files_ = {Folder() + "/pickrules.ini", Folder() + "/pickhistory.txt",
              Folder() + "/pickresults.txt"};
    const char* names[] = {"Kim", "Lou", "Max", "Ned"};
    for (int slot = 1; slot <= 4; ++slot) {
      roster_.SetName(slot, names[slot - 1]);
      roster_.SetActive(slot, true);
      roster_.SetRating(slot, RatingCategory::Shooter, 4 * slot);
    }
  }

  QString Folder() const { return dir_.filePath("night"); }
  QString Settings() const { return Folder() + "/pvsetup.ini"; }

  QString Target(Operation operation) const {
    switch (operation) {
      case Operation::OpenPick:
      case Operation::KeepPick:
        return files_.history;
      case Operation::SaveRules:
        return files_.rules;
      case Operation::RecordResult:
        return files_.results;
      case Operation::ApplyRatings:
        return Settings();
    }
    return {};
  }

  OpenedPick Open() const { return OpenPick(files_, roster_, RatingCategory::Shooter, 7); }

  // A night already under way: the settings, saved rules, a game with a
  // result and a newer one waiting for its result.
  void WriteNight() {
    SaveSettings(roster_, Settings());
    OpenedPick opened = Open();
    ASSERT_TRUE(opened.session->SetSizes(TeamSizes::Any));
    SaveSessionRules(files_.rules, *opened.session);
    const KeptPick first = KeepPick(files_.history, opened.session->Current());
    ASSERT_EQ(RecordResultNow(files_, first.split.gameId,
                              *CheckResult(GameOutcome::BetaWon, std::nullopt).result)
                  .status,
              ResultRecording::Status::Recorded);
    opened.session->Another();
    KeepPick(files_.history, opened.session->Current());
  }

  // Sets the fault up; false (with the reason in problem_) where the system
  // refuses a mount.
  bool Arrange(Fault fault, const QString& target) {
    if (fault == Fault::ReadOnlyFolder || fault == Fault::FullDisk) {
      if (!mount_->MountTmpfs(Folder(), qint64{256} * 1024)) return Refused();
    }
    WriteNight();
    switch (fault) {
      case Fault::Missing:
        return QFile::remove(target);
      case Fault::NotAFile:
        return QFile::remove(target) && QDir().mkdir(target);
      case Fault::Damaged:
        return AppendBytes(target, kDamage);
      case Fault::ReadOnlyFolder:
        return mount_->MakeReadOnly() || Refused();
      case Fault::FullDisk:
        // Empty lines up to the end of a page: whatever the target gains
        // then needs a page the disk no longer has.
        return AppendBytes(target, std::string(4096 - QFileInfo(target).size() % 4096, '\n')) &&
               ScratchMount::FillLeaving(Folder(), 0) == 0;
    }
    return false;
  }
  bool Refused() {
    problem_ = mount_->Problem();
    return false;
  }

  // What the operation said: the error it threw, the notes of the files it
  // read, or why it recorded nothing.
  struct Outcome {
    bool failed = false;
    std::string said;
  };

  Outcome Run(Operation operation) {
    Outcome outcome;
    try {
      switch (operation) {
        case Operation::OpenPick:
          for (const std::string& note : Open().Notes()) outcome.said += note + "\n";
          break;
        case Operation::SaveRules: {
          OpenedPick opened = Open();
          opened.session->SetFairness(FairIn::All);
          SaveSessionRules(files_.rules, *opened.session);
          break;
        }
        case Operation::KeepPick:
          KeepPick(files_.history, Open().session->Current());
          break;
        case Operation::RecordResult: {
          const ResultRecording recording = RecordResultNow(
              files_, std::nullopt, *CheckResult(GameOutcome::AlphaWon, std::nullopt).result);
          for (const std::string& note : recording.notes) outcome.said += note + "\n";
          outcome.failed = recording.status != ResultRecording::Status::Recorded;
          break;
        }
        case Operation::ApplyRatings: {
          RatingReview review;
          review.slot = 2;
          review.name = "Lou";
          review.grade = roster_.Rating(2, RatingCategory::Shooter);
          review.suggested = review.grade + 3;
          ApplyAndSaveSuggestions(roster_, {review}, Settings());
          break;
        }
      }
    } catch (const Error& error) {
      outcome.failed = true;
      outcome.said = error.what();
    }
    return outcome;
  }

  QTemporaryDir dir_;
  GameNightFiles files_;
  Roster roster_;
  std::optional<ScratchMount> mount_;  // remade for every row
  std::string problem_;
};

TEST_F(PlayFileFailuresTest, EachOperationSaysWhatFailedAndLosesNoFile) {
  // `says` is part of what the operation said; "" when it says nothing.
  struct Case {
    Operation operation;
    Fault fault;
    bool fails;
    const char* says;
  };
  const Case cases[] = {
      // Reading never fails: what cannot be read is left out with a note.
      {Operation::OpenPick, Fault::Missing, false, ""},
      {Operation::OpenPick, Fault::NotAFile, false, "not a regular file"},
      {Operation::OpenPick, Fault::Damaged, false,
       "pick history has 1 line that could not be read"},
      {Operation::OpenPick, Fault::ReadOnlyFolder, false, ""},
      {Operation::OpenPick, Fault::FullDisk, false, ""},

      {Operation::SaveRules, Fault::Missing, false, ""},
      {Operation::SaveRules, Fault::NotAFile, true,
       "pickrules.ini: the file could not be read whole"},
      {Operation::SaveRules, Fault::Damaged, false, ""},
      {Operation::SaveRules, Fault::ReadOnlyFolder, true, "pickrules.ini: the file is read-only"},
      {Operation::SaveRules, Fault::FullDisk, true, "pickrules.ini: No space left on device"},

      {Operation::KeepPick, Fault::Missing, false, ""},
      {Operation::KeepPick, Fault::NotAFile, true, "Cannot write the pick history"},
      {Operation::KeepPick, Fault::Damaged, false, ""},
      {Operation::KeepPick, Fault::ReadOnlyFolder, true, "pickhistory.txt: Read-only file system"},
      {Operation::KeepPick, Fault::FullDisk, true, "pickhistory.txt: No space left on device"},

      {Operation::RecordResult, Fault::Missing, false, ""},
      {Operation::RecordResult, Fault::NotAFile, true, "Cannot write the results file"},
      {Operation::RecordResult, Fault::Damaged, false,
       "results file has 1 line that could not be read"},
      {Operation::RecordResult, Fault::ReadOnlyFolder, true,
       "pickresults.txt: Read-only file system"},
      {Operation::RecordResult, Fault::FullDisk, true, "pickresults.txt: No space left on device"},

      {Operation::ApplyRatings, Fault::Missing, false, ""},
      {Operation::ApplyRatings, Fault::NotAFile, true, "pvsetup.ini: it was not read"},
      {Operation::ApplyRatings, Fault::Damaged, false, ""},
      {Operation::ApplyRatings, Fault::ReadOnlyFolder, true, "pvsetup.ini: the file is read-only"},
      {Operation::ApplyRatings, Fault::FullDisk, true, "pvsetup.ini: No space left on device"},
  };
  int skipped = 0;
  for (const Case& c : cases) {
    const std::string row = std::string(Named(c.operation)) + ", " + Named(c.fault);
    SCOPED_TRACE(row);
    // A fresh night for every row.
    mount_.reset();
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("night"));
    problem_.clear();
    mount_.emplace();
    if (!Arrange(c.fault, Target(c.operation))) {
      ASSERT_FALSE(problem_.empty()) << "the fault could not be set up";
      ++skipped;
      continue;
    }
    const std::map<QString, std::string> before = Snapshot(Folder());

    const Outcome outcome = Run(c.operation);

    EXPECT_EQ(outcome.failed, c.fails) << outcome.said;
    if (*c.says) {
      EXPECT_NE(outcome.said.find(c.says), std::string::npos) << outcome.said;
    } else {
      EXPECT_EQ(outcome.said, "");
    }
    const std::map<QString, std::string> after = Snapshot(Folder());
    if (outcome.failed) {
      EXPECT_EQ(after, before) << "a failed operation changed the files";
      continue;
    }
    // Done: the target holds what it held and more, the others are as they
    // were (a lock file may have appeared beside the history).
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.count(name)) << name.toStdString() << " is gone";
      if (Folder() + "/" + name != Target(c.operation)) {
        EXPECT_EQ(after.at(name), bytes) << name.toStdString();
      }
    }
    if (c.fault == Fault::Damaged) {
      EXPECT_NE(ReadBytes(Target(c.operation)).find(kDamage), std::string::npos)
          << "the damaged lines are the user's: they stay";
    }
  }
  if (skipped) GTEST_SKIP() << skipped << " rows need mounts the system refuses: " << problem_;
}

}  // namespace
}  // namespace parivo
