// Running the built parivo-teams as a user would, in a home folder of its
// own, and the file helpers its tests share.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

namespace parivo::testing {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

inline void WriteBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Text written to a Windows text stream, with CR LF line ends, read with LF.
inline std::string WithLfLineEnds(std::string text) {
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The tool's settings, rules and history all under home: config/ and
// state/, or config/ alone on Windows, where LOCALAPPDATA names both.
inline QProcessEnvironment IsolatedEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  environment.insert("XDG_STATE_HOME", home.filePath("state"));
  environment.insert("LOCALAPPDATA", home.filePath("config"));
  return environment;
}

// Waits for the tool started in `process` to end. A start can fail
// outside the tool (under Wine, beside other tests); a tool that never ran
// did nothing, so it starts again. False, with Qt's reason as a test
// failure, when it did not run to its end.
inline bool FinishTool(QProcess& process) {
  for (int again = 0;
       again < 3 && !process.waitForStarted(60000) && process.error() == QProcess::FailedToStart;
       ++again)
    process.start(process.program(), process.arguments());
  if (process.state() != QProcess::NotRunning) process.waitForFinished(60000);
  if (process.error() == QProcess::UnknownError) return true;
  ADD_FAILURE() << "the tool did not run to its end: " << process.errorString().toStdString();
  return false;
}

// Starts the tool in the prepared process, waits for it and collects what
// it printed.
inline ToolRun RunTool(QProcess& process, const QStringList& arguments) {
  process.start(PARIVO_TEAMS_BINARY, arguments);
  FinishTool(process);
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
  ToolRun run{process.exitCode(), process.readAllStandardOutput().toStdString(),
              process.readAllStandardError().toStdString()};
#ifdef Q_OS_WIN
  // Standard error is a text stream there: its lines end in CR LF.
  run.err = WithLfLineEnds(run.err);
#endif
  return run;
}

}  // namespace parivo::testing
