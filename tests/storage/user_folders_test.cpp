// The per-user folders, against the environment that names them: on Linux
// the XDG variables, used only when they hold an absolute path; on Windows
// %LOCALAPPDATA%, written with backslashes and a drive letter. And the file
// each folder holds.
#include "storage/user_folders.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "storage/pick_files.h"
#include "storage/settings_passes.h"

namespace parivo {
namespace {

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    // Newest first, so a variable set twice ends as it was before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, value] = *it;
      if (value) {
        qputenv(name.c_str(), *value);
      } else {
        qunsetenv(name.c_str());
      }
    }
  }
  void Set(const char* name, const std::optional<QByteArray>& value) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                  ? std::optional<QByteArray>(qgetenv(name))
                                  : std::nullopt);
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

struct FolderCase {
  const char* folderName;  // for the failure message
  QString (*folder)();
  const char* variable;
  std::optional<QByteArray> value;  // nullopt: unset
  // Where the folder then is: nullptr for below the variable's value;
  // otherwise the fallback, below the home folder on Linux and at the end
  // of the folder Windows names.
  const char* fallback;
};

#ifdef Q_OS_WIN
const FolderCase kFolderCases[] = {
    {"config", UserConfigFolder, "LOCALAPPDATA", "C:\\Users\\Kim\\AppData\\Elsewhere", nullptr},
    {"config", UserConfigFolder, "LOCALAPPDATA", "", "AppData/Local"},
    {"config", UserConfigFolder, "LOCALAPPDATA", "relative\\folder", "AppData/Local"},
    {"config", UserConfigFolder, "LOCALAPPDATA", std::nullopt, "AppData/Local"},
    // The history lives beside pvsetup.ini.
    {"state", UserStateFolder, "LOCALAPPDATA", "C:\\Users\\Kim\\AppData\\Elsewhere", nullptr},
    {"state", UserStateFolder, "LOCALAPPDATA", "", "AppData/Local"},
    {"state", UserStateFolder, "LOCALAPPDATA", "relative\\folder", "AppData/Local"},
    {"state", UserStateFolder, "LOCALAPPDATA", std::nullopt, "AppData/Local"},
};
#else
const FolderCase kFolderCases[] = {
    {"config", UserConfigFolder, "XDG_CONFIG_HOME", "/srv/x", nullptr},
    {"config", UserConfigFolder, "XDG_CONFIG_HOME", std::nullopt, ".config"},
    {"config", UserConfigFolder, "XDG_CONFIG_HOME", "", ".config"},
    {"config", UserConfigFolder, "XDG_CONFIG_HOME", "relative/config", ".config"},
    {"config", UserConfigFolder, "XDG_CONFIG_HOME", "./config", ".config"},
    {"state", UserStateFolder, "XDG_STATE_HOME", "/srv/x", nullptr},
    {"state", UserStateFolder, "XDG_STATE_HOME", std::nullopt, ".local/state"},
    {"state", UserStateFolder, "XDG_STATE_HOME", "", ".local/state"},
    {"state", UserStateFolder, "XDG_STATE_HOME", "relative/state", ".local/state"},
    {"state", UserStateFolder, "XDG_STATE_HOME", "./state", ".local/state"},
};
#endif

TEST(UserFoldersTest, TheEnvironmentNamesTheFolderWhenItHoldsAnAbsolutePath) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(std::string(c.folderName) + " folder, " + c.variable + "=" +
                 (c.value ? '"' + c.value->toStdString() + '"' : std::string("<unset>")));
    ScopedEnvironment environment;
    environment.Set(c.variable, c.value);
    const QString folder = c.folder();
    if (!c.fallback) {
      EXPECT_EQ(folder.toStdString(),
                QDir::fromNativeSeparators(QString::fromUtf8(*c.value)).toStdString() + "/parivo");
      continue;
    }
#ifdef Q_OS_WIN
    EXPECT_TRUE(folder.endsWith(QString("/") + c.fallback + "/parivo", Qt::CaseInsensitive))
        << folder.toStdString();
#else
    // HOME is a temporary folder here.
    EXPECT_EQ(folder.toStdString(),
              (QDir::homePath() + "/" + c.fallback + "/parivo").toStdString());
#endif
  }
}

TEST(UserFoldersTest, EachFileLivesInItsFolder) {
  EXPECT_EQ(DefaultSettingsPath(), UserConfigFolder() + "/pvsetup.ini");
  EXPECT_EQ(PickRulesPath(), UserConfigFolder() + "/pickrules.ini");
  EXPECT_EQ(PickHistoryPath(), UserStateFolder() + "/pickhistory.txt");
}

}  // namespace
}  // namespace parivo
