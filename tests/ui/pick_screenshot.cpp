// Renders the "Pick Teams" dialog on the default roster, with one rule,
// into the PNG named on the command line. Its files live in a temporary
// folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "core/roster.h"
#include "ui/parivo_application.h"
#include "ui/pick_teams/pick_teams_dialog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir folder;
  parivo::ParivoApplication application(argc, argv);
  const parivo::GameNightFiles files{folder.filePath("pickrules.ini"),
                                     folder.filePath("pickhistory.txt"),
                                     folder.filePath("pickresults.txt")};
  QFile rules(files.rules);
  if (!rules.open(QIODevice::WriteOnly)) return 1;
  rules.write("[Together]\n\"Kim\" \"Rex\"\n[Apart]\n\"Zed\" \"Juno\"\n");
  rules.close();
  parivo::PickTeamsDialog dialog(parivo::Roster(), nullptr, files, 5);
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
  QTest::qWait(50);
  const bool saved = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
  dialog.hide();
  return saved ? 0 : 1;
}
