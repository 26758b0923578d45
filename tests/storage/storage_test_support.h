// Small file helpers for the settings file and report file tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace parivo::testing {

inline std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<cannot read " + path.toStdString() + ">";
  return file.readAll().toStdString();
}

inline void WriteFileBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

// Text written with LF line ends as a file written from scratch holds it
// here: with CR LF on Windows.
inline std::string AsNewFile(std::string text) {
#ifdef Q_OS_WIN
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, 1, '\r');
  }
#endif
  return text;
}

inline QString TestDataPath(const char* name) {
  return QString(PARIVO_STORAGE_TEST_DATA) + "/" + name;
}

// The message of a settings write that failed for that reason.
inline std::string SettingsWriteError(const QString& path, const std::string& reason) {
  return "nach " + QFileInfo(path).fileName().toStdString() + " kann nicht geschrieben werden (" +
         QDir::toNativeSeparators(path).toStdString() + ": " + reason + ")";
}

// The names of everything in a folder, so a test can tell that a failed
// save left no stray temporary file behind.
inline QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace parivo::testing
