// parivo-teams --pick and --format json, run as a user would: the built
// binary with its own config and state folders.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/teams_options.h"
#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "pick/pick_history.h"
#include "pick/pick_rules.h"
#include "pick/pick_text.h"
#include "pick/split_picker.h"
#include "scratch_mount.h"
#include "storage/settings_passes.h"
#include "tool_test_support.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace parivo {
namespace {

using testing::FinishTool;
using testing::IsolatedEnvironment;
using testing::ReadBytes;
using testing::RunTool;
using testing::ToolRun;
using testing::WriteBytes;

// A path as the tool's messages show it.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// A missing key or a value that is no string gives "", so a wrong document shows up as a failed
// comparison and not as a crash.
std::string Utf8(const QJsonValue& value) { return value.toString().toStdString(); }

// The names of a team object's players, in the order given.
std::vector<std::string> Names(const QJsonObject& team) {
  std::vector<std::string> names;
  for (const QJsonValue& player : team["players"].toArray())
    names.push_back(Utf8(player.toObject()["name"]));
  return names;
}

// The same list from the picker's own result, so that a team read from JSON and an expected one
// can be compared with one ==, order included.
std::vector<std::string> Names(const PickedTeam& team) {
  std::vector<std::string> names;
  for (const PickedPlayer& player : team.players) names.push_back(player.name);
  return names;
}

// True when one team of the pick holds both names. The first team that holds just one of them
// settles it: with Kim and Rex against Zed, the pair Kim and Zed gives false at the first team. A
// team with neither is passed over, so names that play in no team give false as well, and a
// negated call is then true.
bool SameTeam(const QJsonObject& pick, const std::string& a, const std::string& b) {
  for (const QJsonValue& team : pick["teams"].toArray()) {
    const std::vector<std::string> names = Names(team.toObject());
    const bool hasA = std::count(names.begin(), names.end(), a) > 0;
    const bool hasB = std::count(names.begin(), names.end(), b) > 0;
    if (hasA != hasB) return false;
    if (hasA) return true;
  }
  return false;
}

// Runs the tool in a home folder of its own for each test: googletest builds the fixture anew, and
// home_ goes with it. Every Run is a new process, so what one run leaves for the next passes
// through the files under home_ alone. Until a test writes a settings file the tool works with its
// default roster, which is what DefaultRequest relies on.
class PickToolTest : public ::testing::Test {
 protected:
  ToolRun Run(const QStringList& arguments, const QString& outputFile = {}) {
    QProcess process;
    process.setProcessEnvironment(IsolatedEnvironment(home_));
    // The output then goes to that file and not into the ToolRun, as the test with /dev/full
    // needs.
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    return RunTool(process, arguments);
  }

  // The JSON document a successful run printed.
  static QJsonObject Json(const ToolRun& run) {
    // These are EXPECTs because an ASSERT can stand only in a function that returns void. After a
    // failure the caller gets an empty or partial object, and its own checks go on from there.
    EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
  }

  QString SettingsPath() const { return home_.filePath("config/parivo/pvsetup.ini"); }
  QString RulesPath() const { return home_.filePath("config/parivo/pickrules.ini"); }
#ifdef Q_OS_WIN
  // On Windows UserStateFolder and UserConfigFolder give the same folder, so the history lies
  // beside the settings.
  QString HistoryPath() const { return home_.filePath("config/parivo/pickhistory.txt"); }
#else
  QString HistoryPath() const { return home_.filePath("state/parivo/pickhistory.txt"); }
#endif

  // The request the tool should arrive at with no settings file and no options: the active players
  // of a default Roster, rated as shooters, under default rules. Tests rank it in this process and
  // compare the result with what the tool prints, so it has to change together with the tool's
  // defaults.
  static PickRequest DefaultRequest() {
    PickRequest request;
    request.players = ActivePickPlayers(Roster());
    request.category = RatingCategory::Shooter;
    return request;
  }

  QTemporaryDir home_;
};

TEST_F(PickToolTest, PicksTheFairestSplitAsTextAndAsJson) {
  // The expected pick comes from the same library code the tool is built on. What is checked here
  // is the way from options to output: the seed, the roster, the category and the two formats.
  // Whether the ranking itself is fair is not judged.
  const PickRequest request = DefaultRequest();
  const SplitRanking ranking = RankSplits(request, 7);
  const TeamPick expected = PickAt(ranking, 0);

  const ToolRun text = Run({"--pick", "--seed", "7"});
  EXPECT_EQ(text.exitCode, kExitSuccess) << text.err;
  EXPECT_EQ(text.out, PickText(expected));
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(Run({"--pick", "--seed=7"}).out, text.out) << "the same seed, the same pick";

  const QJsonObject json = Json(Run({"--pick", "--seed", "7", "--format", "json"}));
  EXPECT_EQ(Utf8(json["category"]), "shooter");
  EXPECT_EQ(json["seed"].toInteger(), 7);
  EXPECT_EQ(json["splits"].toInteger(), static_cast<qint64>(ranking.splits.size()));
  // The default of true makes a missing key fail here; with toBool() alone an absent "kept" would
  // pass as false. The check of "recent" below works the same way.
  EXPECT_FALSE(json["kept"].toBool(true));
  const QJsonArray picks = json["picks"].toArray();
  ASSERT_EQ(picks.size(), 1);
  const QJsonObject pick = picks[0].toObject();
  EXPECT_EQ(pick["rank"].toInteger(), 1);
  // The number of splits tied with this one, computed by the picker, must come through as it is.
  EXPECT_EQ(pick["equallyFair"].toInteger(), expected.equallyFair);
  EXPECT_FALSE(pick["recent"].toBool(true));
  const QJsonArray teams = pick["teams"].toArray();
  ASSERT_EQ(teams.size(), 2);
  for (int t = 0; t < 2; ++t) {
    const PickedTeam& want = t == 0 ? expected.alpha : expected.beta;
    const QJsonObject team = teams[t].toObject();
    EXPECT_EQ(Utf8(team["name"]), t == 0 ? "Team Alpha" : "Team Beta");
    EXPECT_EQ(team["headCount"].toInteger(), want.HeadCount());
    const QJsonObject totals = team["totals"].toObject();
    // Totals are indexed by category: 0 is other, 1 is shooter and 2 is strategy.
    EXPECT_EQ(totals["other"].toInteger(), want.totals[0]);
    EXPECT_EQ(totals["shooter"].toInteger(), want.totals[1]);
    EXPECT_EQ(totals["strategy"].toInteger(), want.totals[2]);
    const QJsonArray players = team["players"].toArray();
    // The count has to agree before the loop uses the JSON index on want.players.
    ASSERT_EQ(players.size(), want.HeadCount());
    for (int i = 0; i < players.size(); ++i) {
      const QJsonObject player = players[i].toObject();
      EXPECT_EQ(player["slot"].toInteger(), want.players[i].slot);
      EXPECT_EQ(Utf8(player["name"]), want.players[i].name);
      EXPECT_EQ(player["rating"].toInteger(), want.players[i].rating);
      EXPECT_EQ(Utf8(player["grade"]), want.players[i].grade);
    }
  }
  // None of the runs above had --keep, so neither folder may exist, not even an empty one.
  EXPECT_FALSE(QFileInfo::exists(home_.filePath("state"))) << "nothing kept";
  EXPECT_FALSE(QFileInfo::exists(home_.filePath("config"))) << "no file written";
}

TEST_F(PickToolTest, ADrawnSeedIsPrintedAndGivesTheSamePickAgain) {
  const QJsonObject first = Json(Run({"--pick", "--format", "json", "--category", "strategy"}));
  EXPECT_EQ(Utf8(first["category"]), "strategy");
  // A missing seed reads as -1 and stops the test at the next line, before it could be handed back
  // to the tool.
  const qint64 seed = first["seed"].toInteger(-1);
  ASSERT_GE(seed, 0);
  const QJsonObject again = Json(Run(
      {"--pick", "--format", "json", "--category", "strategy", "--seed", QString::number(seed)}));
  // The whole documents are compared, the seed included, so the second run must also print the
  // seed it was given.
  EXPECT_EQ(again, first);
}

// Seed 3 is ranked here once and the first three splits serve as the model for both formats. In
// the text each split has its own "Split N:" heading, with a newline put before the second and the
// third.
TEST_F(PickToolTest, BestSplitsComeInRankedOrder) {
  const SplitRanking ranking = RankSplits(DefaultRequest(), 3);
  const std::vector<TeamPick> best = BestSplits(ranking, 3);
  const ToolRun text = Run({"--pick", "--seed", "3", "--best", "3"});
  EXPECT_EQ(text.out, "Split 1:\n" + PickText(best[0]) + "\nSplit 2:\n" + PickText(best[1]) +
                          "\nSplit 3:\n" + PickText(best[2]));

  const QJsonArray picks =
      Json(Run({"--pick", "--seed", "3", "--best", "3", "--format", "json"}))["picks"].toArray();
  ASSERT_EQ(picks.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QJsonObject pick = picks[i].toObject();
    // Ranks count from 1 while the array counts from 0: picks[0] is rank 1.
    EXPECT_EQ(pick["rank"].toInteger(), i + 1);
    EXPECT_EQ(Names(pick["teams"].toArray()[0].toObject()), Names(best[i].alpha));
  }
  // Asking for more splits than there are gives all of them: the array is as long as the "splits"
  // count, with no error and no padding. No seed is needed, since only the lengths are compared.
  const QJsonObject all = Json(Run({"--pick", "--best", "1000000", "--format", "json"}));
  EXPECT_EQ(all["picks"].toArray().size(), all["splits"].toInteger());
}

// Every split of the best 1,000 keeps the rules that apply, and no others.
TEST_F(PickToolTest, SavedRulesApplyUnlessTheCommandLineGivesSome) {
  NamedRules saved;
  saved.together = {{"Kim", "Zed"}};
  WriteBytes(RulesPath(), RulesFileText(saved));
  // The bytes from before the runs; comparing them at the end shows that picking never rewrites
  // the rules file, not even when the command line gives other rules.
  const std::string rulesBefore = ReadBytes(RulesPath());
  // Takes its own copy of the extra options and adds the fixed ones behind them, so every call
  // asks for the same 1,000 best splits as JSON and differs only in its rules.
  const auto splits = [&](QStringList arguments) {
    arguments << "--pick"
              << "--best"
              << "1000"
              << "--format"
              << "json";
    return Json(Run(arguments))["picks"].toArray();
  };
  // all_of is true for an empty array, which is why the lists are first asserted to hold
  // something.
  const auto always = [](const QJsonArray& picks, auto&& keeps) {
    return std::all_of(picks.begin(), picks.end(),
                       [&](const QJsonValue& pick) { return keeps(pick.toObject()); });
  };

  const QJsonArray withSaved = splits({});
  ASSERT_FALSE(withSaved.isEmpty());
  EXPECT_TRUE(always(withSaved, [](const QJsonObject& p) { return SameTeam(p, "Kim", "Zed"); }));

  // Here #3 stands for the player in slot 3, who is Juno in the default roster; the check below
  // looks for that name.
  const QJsonArray given = splits({"--together", "Kim,Rex", "--apart", "#3,Nova"});
  ASSERT_FALSE(given.isEmpty());
  EXPECT_TRUE(always(given, [](const QJsonObject& p) { return SameTeam(p, "Kim", "Rex"); }));
  EXPECT_TRUE(always(given, [](const QJsonObject& p) { return !SameTeam(p, "Juno", "Nova"); }));
  // At least one split must part Kim and Zed. If the saved rule were merged with the options,
  // every split would keep them together and this would fail.
  EXPECT_FALSE(always(given, [](const QJsonObject& p) { return SameTeam(p, "Kim", "Zed"); }))
      << "the saved rule no longer applies";

  // True when the teams differ by more than one player. Four against five gives 1 and passes as
  // even; three against six gives 3 and counts as different.
  const auto headCountsDiffer = [](const QJsonObject& p) {
    const QJsonArray teams = p["teams"].toArray();
    return std::abs(teams[0].toObject()["headCount"].toInt() -
                    teams[1].toObject()["headCount"].toInt()) > 1;
  };
  EXPECT_FALSE(std::any_of(withSaved.begin(), withSaved.end(),
                           [&](const QJsonValue& p) { return headCountsDiffer(p.toObject()); }));
  // One uneven split among the best is enough here, since "any" permits such sizes but does not
  // demand them.
  const QJsonArray anySizes = splits({"--sizes", "any"});
  EXPECT_TRUE(std::any_of(anySizes.begin(), anySizes.end(),
                          [&](const QJsonValue& p) { return headCountsDiffer(p.toObject()); }));
  EXPECT_EQ(ReadBytes(RulesPath()), rulesBefore);
}

TEST_F(PickToolTest, ASavedRuleNamingAPlayerWhoCannotPlayIsLeftOutWithANote) {
  NamedRules saved;
  // One rule of each kind: the first names someone who is in no slot, the second can hold, and the
  // one below names a player who is in the roster but not active.
  saved.together = {{"Kim", "Ghost"}, {"Kim", "Zed"}};
  saved.apart = {{"Rex", "PLAYER 10"}};
  // The appended section holds one line with a quote that never closes. It counts as one damaged
  // line, hence DamagedRulesNote(1) below.
  WriteBytes(RulesPath(), RulesFileText(saved) + "[Together]\n\"unclosed\n");
  const std::string rulesBefore = ReadBytes(RulesPath());
  const ToolRun run = Run({"--pick", "--best", "50", "--format", "json"});
  // The whole error output is compared, so the order is fixed too: damaged lines first, then the
  // left-out rule about together, then the one about apart, each with the program's name in front.
  // The rule for Kim and Zed must not be mentioned.
  EXPECT_EQ(run.err,
            "parivo-teams: " + DamagedRulesNote(1) +
                "\n"
                "parivo-teams: Kim and Ghost together: ignored, Ghost is not in the roster\n"
                "parivo-teams: Rex apart from PLAYER 10: ignored, PLAYER 10 is not active\n");
  const QJsonArray picks = Json(run)["picks"].toArray();
  EXPECT_TRUE(std::all_of(picks.begin(), picks.end(), [](const QJsonValue& p) {
    return SameTeam(p.toObject(), "Kim", "Zed");
  })) << "the rule that can hold still does";
  EXPECT_EQ(ReadBytes(RulesPath()), rulesBefore);
}

// A saved file that keeps Kim and Rex together and then apart picks with
// the newer rule, says which one it set aside, and leaves the file as it is.
TEST_F(PickToolTest, ASavedRuleANewerOneContradictsIsSetAsideWithANote) {
  NamedRules saved;
  // The pair stands here as Kim, Rex and in the rule below as Rex, Kim. The two still count as the
  // same pair, and the note quotes each rule in its own order.
  saved.together = {{"Kim", "Rex"}, {"Kim", "Zed"}};
  saved.apart = {{"Rex", "Kim"}};
  WriteBytes(RulesPath(), RulesFileText(saved));
  const std::string rulesBefore = ReadBytes(RulesPath());
  const ToolRun run = Run({"--pick", "--best", "50", "--format", "json"});
  EXPECT_EQ(run.exitCode, kExitSuccess);
  EXPECT_EQ(run.err,
            "parivo-teams: Kim and Rex together: set aside, a newer rule keeps Rex apart from "
            "Kim\n");
  const QJsonArray picks = Json(run)["picks"].toArray();
  ASSERT_FALSE(picks.empty());
  // Setting one rule aside must not take the other rule about Kim with it, so each split is
  // checked for both: Rex apart from Kim, and Zed with Kim.
  EXPECT_TRUE(std::all_of(picks.begin(), picks.end(), [](const QJsonValue& p) {
    return !SameTeam(p.toObject(), "Kim", "Rex") && SameTeam(p.toObject(), "Kim", "Zed");
  }));
  EXPECT_EQ(ReadBytes(RulesPath()), rulesBefore);
}

TEST_F(PickToolTest, APlayerNamedOnTheCommandLineMustBeOneActivePlayer) {
  // Slot 1 is already called Kim, so renaming slot 10 and making it active gives two active
  // players of one name. That makes 'Kim' ambiguous in a rule, while 'kim' still gets a suggestion
  // because no name matches it exactly.
  Roster roster;
  roster.SetName(10, "Kim");
  roster.SetActive(10, true);
  SaveSettings(roster, SettingsPath());
  struct Case {
    QStringList arguments;
    std::string problem;
  };
  // Each case pairs the options with the exact complaint. A near match is suggested but never
  // taken for the player, and the bytes C3 AB are an e with two dots in UTF-8. Slots must lie
  // between 1 and 16, so #0 and #17 are both refused. In the case with two options the first is in
  // order, and the complaint names the second.
  const Case cases[] = {
      {{"--together", "Kimm,Rex"}, "Unknown player 'Kimm' in --together"},
      // A name that matches but for letter case or accents.
      {{"--together", "kim,Rex"}, "Unknown player 'kim' in --together; did you mean 'Kim'?"},
      {{"--apart", "Juno,R\xC3\xABX"},
       "Unknown player 'R\xC3\xABX' in --apart; did you mean 'Rex'?"},
      {{"--apart", "Juno,player 11"},
       "Unknown player 'player 11' in --apart; did you mean 'PLAYER 11'?"},
      {{"--apart", "Rex,Kim"},
       "More than one active player is named 'Kim'; name them by slot (#3) in --apart"},
      {{"--together", "Rex,PLAYER 11"}, "Player 'PLAYER 11' is not active in --together"},
      {{"--together", "Rex,Juno", "--apart", "Rex,#17"},
       "No slot '#17' (slots run from #1 to #16) in --apart"},
      {{"--apart", "#0,Rex"}, "No slot '#0' (slots run from #1 to #16) in --apart"},
      {{"--apart", "#11,Rex"}, "Player '#11' is not active in --apart"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Run(QStringList{"--pick"} + c.arguments);
    // A wrong name is a usage error with nothing on the standard output, so a script never gets a
    // pick that ignored one of its rules.
    EXPECT_EQ(run.exitCode, kExitUsage) << c.problem;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, UsageErrorLine(c.problem) + "\n");
  }
  // By slot, the two players named Kim can be told apart.
  const QJsonArray picks =
      Json(Run({"--pick", "--apart", "#1,#10", "--best", "20", "--format", "json"}))["picks"]
          .toArray();
  ASSERT_FALSE(picks.isEmpty());
  for (const QJsonValue& pick : picks) {
    for (const QJsonValue& team : pick.toObject()["teams"].toArray()) {
      const std::vector<std::string> names = Names(team.toObject());
      // Two active players have this name, so one in each team means that they were kept apart.
      // SameTeam cannot tell this, as it goes by names alone.
      EXPECT_EQ(std::count(names.begin(), names.end(), "Kim"), 1);
    }
  }
}

// A rule names different players; one that names a player twice, however
// spelled, is a wrong option, never a rule that binds no one or cannot hold.
TEST_F(PickToolTest, ARuleNamingOnePlayerTwiceIsAWrongOption) {
  struct Case {
    QStringList arguments;
    std::string problem;
  };
  // The complaint quotes the option as typed, spaces included, but compares the names without the
  // spaces around them. With --together given twice it quotes the one that is wrong. Ghost,Ghost
  // is reported as a repeat although no such player exists, so the repeat wins over the unknown
  // name. A slot and a name are compared by the player they lead to: #3 is Juno, and #01 is slot
  // 1, Kim.
  const Case cases[] = {
      {{"--together", "Kim,Kim"}, "--together 'Kim,Kim' names 'Kim' twice"},
      {{"--together", "Kim,Rex", "--together", "Juno, Moss ,Juno"},
       "--together 'Juno, Moss ,Juno' names 'Juno' twice"},
      {{"--together", "Kim"}, "--together needs two or more players: 'Kim'"},
      {{"--apart", "Kim,Kim"}, "--apart 'Kim,Kim' names 'Kim' twice"},
      {{"--apart", "Ghost,Ghost"}, "--apart 'Ghost,Ghost' names 'Ghost' twice"},
      {{"--together", "#3,Rex,Juno"},
       "'#3' and 'Juno' are the same player in --together '#3,Rex,Juno'"},
      {{"--together", "Kim,Rex", "--apart", "Kim,#01"},
       "'Kim' and '#01' are the same player in --apart 'Kim,#01'"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Run(QStringList{"--pick"} + c.arguments);
    EXPECT_EQ(run.exitCode, kExitUsage) << c.problem;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, UsageErrorLine(c.problem) + "\n");
  }
}

TEST_F(PickToolTest, RulesThatCannotHoldAndAMissingCategoryFail) {
  // Both rules come from the command line, so neither is newer and none is set aside as with saved
  // rules. The run fails, but as a failure and not as a usage error, because each option is well
  // formed by itself.
  const ToolRun contradiction =
      Run({"--pick", "--together", "Kim,Rex", "--apart", "Rex,Kim", "--format", "json"});
  EXPECT_EQ(contradiction.exitCode, kExitFailure);
  EXPECT_EQ(contradiction.out, "");
  // rfind with position 0 can match only at the very start, so this asks whether the message
  // begins with the program's name.
  EXPECT_EQ(contradiction.err.rfind("parivo-teams: ", 0), 0u);
  EXPECT_NE(contradiction.err.find("Kim"), std::string::npos) << contradiction.err;

  // Shooter is what a run without settings uses, so it has to be switched off in the file to leave
  // no category chosen. The last run shows that --category fills the gap without any change to the
  // file.
  WriteBytes(SettingsPath(), "[Type]\nShooter=0\n");
  const ToolRun none = Run({"--pick"});
  EXPECT_EQ(none.exitCode, kExitFailure);
  EXPECT_EQ(none.err, "parivo-teams: Select a rating category first\n");
  EXPECT_EQ(Run({"--pick", "--category", "other"}).exitCode, kExitSuccess);
}

TEST_F(PickToolTest, AKeptPickIsRecordedAndTheNextPickPrefersOtherTeams) {
  const QJsonObject kept = Json(Run({"--pick", "--seed", "5", "--keep", "--format", "json"}));
  EXPECT_TRUE(kept["kept"].toBool());
  const QJsonObject keptPick = kept["picks"].toArray()[0].toObject();
  // With a single fairest split, the next pick would have no equally fair one to turn to, and the
  // checks below would prove nothing.
  ASSERT_GT(keptPick["equallyFair"].toInt(), 1) << "the test needs a tie to choose from";

  const HistoryText history = ParseHistory(ReadBytes(HistoryPath()));
  EXPECT_EQ(history.damagedLines, 0);
  ASSERT_EQ(history.entries.size(), 1u);
  // Only the sides are filled in. SameSplit has to recognise the game by its teams, without the
  // time or the ratings that the history line also holds.
  KeptSplit printed;
  printed.sides = {Names(keptPick["teams"].toArray()[0].toObject()),
                   Names(keptPick["teams"].toArray()[1].toObject())};
  EXPECT_TRUE(SameSplit(history.entries[0], printed));

  // The same seed now picks another, equally fair split; the kept one is
  // still among the best, marked as played recently.
  const QJsonObject next =
      Json(Run({"--pick", "--seed", "5", "--best", "1000", "--format", "json"}));
  const QJsonArray picks = next["picks"].toArray();
  // The seed is the one that gave keptPick, so it is the history that moves another split to the
  // front.
  EXPECT_NE(picks[0].toObject(), keptPick);
  EXPECT_FALSE(picks[0].toObject()["recent"].toBool(true));
  int recent = 0;
  for (const QJsonValue& pick : picks) recent += pick.toObject()["recent"].toBool() ? 1 : 0;
  // Exactly one: the kept split is still offered, and no other split is taken for it.
  EXPECT_EQ(recent, 1);
  EXPECT_EQ(ParseHistory(ReadBytes(HistoryPath())).entries.size(), 1u) << "kept only with --keep";

  // A second keep adds a line to the history and does not replace the first.
  EXPECT_EQ(Run({"--pick", "--keep"}).exitCode, kExitSuccess);
  EXPECT_EQ(ParseHistory(ReadBytes(HistoryPath())).entries.size(), 2u);
}

// With --fair-in all the picks are the ranking by all three categories,
// pick number for pick number; the saved choice applies without the option.
TEST_F(PickToolTest, FairInAllGivesTheRankingByAllThreeCategories) {
  PickRequest all = DefaultRequest();
  all.rules.fairIn = FairIn::All;
  // The numbers include both ends: 0, and 2^53 - 1 = 9007199254740991, up to which a double, and
  // so a JSON number in many readers, holds every whole number exactly.
  for (const uint64_t number : {uint64_t{0}, uint64_t{1}, uint64_t{7}, uint64_t{42},
                                uint64_t{123456789}, (uint64_t{1} << 53) - 1}) {
    const QString text = QString::number(number);
    const ToolRun run = Run({"--pick", "--fair-in", "all", "--best", "3", "--seed", text});
    ASSERT_EQ(run.exitCode, kExitSuccess) << run.err;
    EXPECT_EQ(run.out, PicksText(BestSplits(RankSplits(all, number), 3), true)) << number;
    const QJsonObject json =
        Json(Run({"--pick", "--fair-in=all", "--seed", text, "--format", "json"}));
    EXPECT_EQ(Utf8(json["fairIn"]), "all");
    // The same number without the option must still give the default ranking, which shows that
    // --fair-in all in the runs before it left nothing behind.
    EXPECT_EQ(Run({"--pick", "--seed", text}).out,
              PickText(PickAt(RankSplits(DefaultRequest(), number), 0)))
        << "played by default";
  }
  const QJsonObject played = Json(Run({"--pick", "--seed", "3", "--format", "json"}));
  EXPECT_EQ(Utf8(played["fairIn"]), "played");
  const QJsonObject pick = played["picks"].toArray()[0].toObject();
  // A missing key reads as -1 and fails, where a plain toInt() would give the expected 0. On the
  // next line a default of true does the same for the flag.
  EXPECT_EQ(pick["gapAboveBest"].toInt(-1), 0);
  EXPECT_FALSE(pick["lessFairToStayFresh"].toBool(true));

  // The file holds this one section and no rules about players. The choice takes effect from
  // there, and an option on the command line goes before it for that run alone.
  WriteBytes(RulesPath(), "[Fair in]\nall\n");
  EXPECT_EQ(Run({"--pick", "--seed", "9"}).out, PickText(PickAt(RankSplits(all, 9), 0)))
      << "the saved choice";
  EXPECT_EQ(Run({"--pick", "--seed", "9", "--fair-in", "played"}).out,
            PickText(PickAt(RankSplits(DefaultRequest(), 9), 0)));
  EXPECT_EQ(ReadBytes(RulesPath()), "[Fair in]\nall\n") << "the option is never saved";

  const ToolRun wrong = Run({"--pick", "--fair-in", "some"});
  EXPECT_EQ(wrong.exitCode, kExitUsage);
  // Only the beginning is compared; what follows it in the message is left open.
  EXPECT_TRUE(wrong.err.starts_with("parivo-teams: Unknown --fair-in 'some'")) << wrong.err;
  EXPECT_EQ(Run({"--fair-in", "all"}).exitCode, kExitUsage) << "needs --pick";
}

// Two keeps of the same teams within one second are two games: --games
// lists both and --result reaches each.
TEST_F(PickToolTest, TwoKeepsInOneSecondAreTwoGames) {
  ASSERT_EQ(Run({"--pick", "--seed", "4", "--keep"}).exitCode, kExitSuccess);
  ASSERT_EQ(Run({"--pick", "--seed", "4", "--keep"}).exitCode, kExitSuccess);
  // The same teams at the same second, as a script keeping twice at once
  // would write them.
  std::string text = ReadBytes(HistoryPath());
  ASSERT_EQ(ParseHistory(text).entries.size(), 2u);
  // The first line with its newline. The second keep's own line is dropped and this one doubled
  // instead, because two real runs may fall in different seconds or pick different teams.
  const std::string first = text.substr(0, text.find('\n') + 1);
  const size_t mark = first.find(" keep=");
  ASSERT_NE(mark, std::string::npos) << first;
  // The copy is the same up to " keep=" and differs in the mark alone. Time and teams are then
  // equal, so the mark is what must give the two games different ids.
  text = first + first.substr(0, mark) + " keep=0000beef\n";
  WriteBytes(HistoryPath(), text);
  const HistoryText history = ParseHistory(text);
  ASSERT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.entries[0].when, history.entries[1].when);
  EXPECT_TRUE(SameSplit(history.entries[0], history.entries[1]));
  ASSERT_NE(history.entries[0].gameId, history.entries[1].gameId);

  const QJsonArray games =
      QJsonDocument::fromJson(QByteArray::fromStdString(Run({"--games", "--format", "json"}).out))
          .object()["games"]
          .toArray();
  ASSERT_EQ(games.size(), 2);
  // Each id is used by itself: a result must be accepted for either game and the answer must name
  // that game, not its twin.
  for (const KeptSplit& game : history.entries) {
    const ToolRun run = Run({"--result", "alpha", "--game", QString::fromStdString(game.gameId)});
    EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
    EXPECT_NE(run.out.find(game.gameId), std::string::npos) << run.out;
  }
  const ToolRun listed = Run({"--games"});
  for (const KeptSplit& game : history.entries)
    EXPECT_NE(listed.out.find(game.gameId), std::string::npos) << listed.out;
}

// Whatever stands where the history should be, a pick still comes out, the
// same as with no history, with a note; it never hangs on a FIFO or reads
// /dev/zero without end.
TEST_F(PickToolTest, AHistoryThatCannotBeReadNeverStopsAPick) {
  // Taken while there is no history at all; every case below must print the same, since an
  // unreadable history counts as none.
  const std::string expected = Run({"--pick", "--seed", "11"}).out;
  ASSERT_FALSE(expected.empty());
  // The parent folder must be there first, because mkdir, mkfifo and link do not make missing
  // parents.
  QDir().mkpath(QFileInfo(HistoryPath()).absolutePath());
  struct Case {
    // The cases all put something at the same path, so each is made just before its own run and
    // cleared after it.
    const char* label;
    std::function<void()> make;
    std::string note;
  };
  const std::string unreadable = "parivo-teams: The pick history " + Shown(HistoryPath()) +
                                 " cannot be read (not a regular file); ignored\n";
  // The first case has two lines that are no games, hence DamagedHistoryNote(2). The others are no
  // regular files at all and share one note.
  std::vector<Case> cases = {
      {"damaged lines",
       [&] { WriteBytes(HistoryPath(), "not a date \"Kim\" | \"Rex\"\n\x01\x02\n"); },
       "parivo-teams: " + DamagedHistoryNote(2) + "\n"},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(HistoryPath())); }, unreadable},
  };
#ifdef Q_OS_UNIX
  // The FIFO case holds this by reference and runs in the loop further down, so it must live as
  // long as the list of cases.
  const QByteArray history = QFile::encodeName(HistoryPath());
  cases.push_back(
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(history.constData(), 0600), 0); }, unreadable});
  cases.push_back(
      {"endless", [&] { ASSERT_TRUE(QFile::link("/dev/zero", HistoryPath())); }, unreadable});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.make();
    const ToolRun run = Run({"--pick", "--seed", "11"});
    EXPECT_EQ(run.exitCode, kExitSuccess);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, c.note);
    // Between them these two calls clear every case: remove takes the file, the FIFO or the link
    // itself, not the device it points to, and rmdir takes the folder. The one that does not fit
    // fails without harm.
    QFile::remove(HistoryPath());
    QDir().rmdir(HistoryPath());
  }
}

TEST_F(PickToolTest, APickThatCannotBeKeptIsNotPrinted) {
  ASSERT_TRUE(QDir().mkpath(HistoryPath()));  // a folder where the file belongs
  const ToolRun run = Run({"--pick", "--keep"});
  EXPECT_EQ(run.exitCode, kExitFailure);
  // The tool keeps before it prints. Nobody sees teams that the history does not know of, and a
  // script gets either a kept pick or none.
  EXPECT_EQ(run.out, "");
  // Two notes are expected, one from reading the history and one from writing it. The comparison
  // ends at the colon because the reason after it comes from the system.
  const std::string start = "parivo-teams: The pick history " + Shown(HistoryPath()) +
                            " cannot be read (not a regular file); ignored\n"
                            "parivo-teams: Cannot write the pick history " +
                            Shown(HistoryPath()) + ": ";
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
}

// The JSON of a pane holds the same blocks as its text: rebuilding the text
// lines from the JSON gives the pane back line for line.
TEST_F(PickToolTest, PanesAsJsonHoldWhatTheTextPanesHold) {
  Roster roster;
  // Quotes, a backslash, brackets, a semicolon and a trailing space all mean something to an ini
  // file or to the pane's own layout. The name has to survive being saved, loaded and written as
  // JSON, together with its two-byte letter.
  roster.SetName(2, "J\xC3\xBCrgen \"the \\ wall\" [1] ; ");
  roster.SetName(8, "Kim");  // two players share a name
  roster.SetActive(12, true);
  roster.SetRating(12, RatingCategory::Shooter, 4);
  SaveSettings(roster, SettingsPath());
  for (const TeamsPane pane : {TeamsPane::Equal, TeamsPane::SemiEqual}) {
    SCOPED_TRACE(std::string(PaneWord(pane)));
    BalancingState state;
    LineListPane equal, semiEqual;
    NoProgress progress;
    // One call fills both panes, so each round computes both and compares the one it is about.
    // State and panes are made anew for each round, as they are for each run of the tool.
    CreateFairTeams(roster, state, equal, semiEqual, progress);
    const LineListPane& text = pane == TeamsPane::Equal ? equal : semiEqual;
    // The two panes write a team's line differently: the equal one has a colon after the name, the
    // semi-equal one has none.
    const std::string colon = pane == TeamsPane::Equal ? ":" : "";

    const QJsonObject json =
        Json(Run({"--pane", QString::fromUtf8(PaneWord(pane)), "--format", "json"}));
    EXPECT_EQ(Utf8(json["pane"]), PaneWord(pane));
    EXPECT_EQ(Utf8(json["category"]), "shooter");
    std::vector<std::string> lines = {Utf8(json["header"]), ""};
    // Builds one line of players as the pane shows it, with the separator also after the last one:
    // a player Kim graded x gives "Kim [x] ; ". On the way it checks that each grade is the one
    // belonging to the rating beside it. The players at the top are followed by one space after
    // the semicolon, those of a team by two.
    const auto list = [](const QJsonArray& players, const char* end) {
      std::string line;
      for (const QJsonValue& value : players) {
        const QJsonObject player = value.toObject();
        EXPECT_EQ(Utf8(player["grade"]), GradeText(player["rating"].toInt()));
        line += Utf8(player["name"]) + " [" + Utf8(player["grade"]) + "] " + end;
      }
      return line;
    };
    lines.push_back(list(json["players"].toArray(), "; "));
    lines.push_back("");
    for (const QJsonValue& value : json["blocks"].toArray()) {
      const QJsonObject block = value.toObject();
      const QJsonArray teams = block["teams"].toArray();
      // The loop below takes teams 0 and 1 by index, so there have to be two.
      ASSERT_EQ(teams.size(), 2);
      lines.push_back("Trial# " + std::to_string(block["trial"].toInt()) + " - - - - - - - -");
      for (int t = 0; t < 2; ++t) {
        const QJsonObject team = teams[t].toObject();
        EXPECT_EQ(Utf8(team["name"]), t == 0 ? "Team Alpha" : "Team Beta");
        lines.push_back(Utf8(team["name"]) + colon + " [" + std::to_string(team["total"].toInt()) +
                        "] ");
        lines.push_back(list(team["players"].toArray(), ";  "));
      }
      lines.push_back("");
    }
    // With one block or none the comparison of the lines would say little about the blocks.
    EXPECT_GT(json["blocks"].toArray().size(), 1);
    EXPECT_EQ(lines, text.Lines());
  }

  const QJsonObject stats = Json(Run({"--pane", "stats", "--format", "json"}));
  LineListPane statsPane;
  ShowPlayerStats(roster, statsPane);
  std::vector<std::string> statsLines;
  for (const QJsonValue& value : stats["players"].toArray()) {
    const QJsonObject player = value.toObject();
    const QJsonObject grades = player["grades"].toObject();
    // Going by slot matters here because two players are called Kim; a name alone would not show
    // that the right one is listed.
    EXPECT_EQ(Utf8(player["name"]), roster.Name(player["slot"].toInt()));
    // The text of this pane shows the shooter and the strategy grade, in that order, so those two
    // are taken from the JSON to rebuild its line.
    statsLines.push_back(Utf8(player["name"]) + " [" + Utf8(grades["shooter"]) + "|" +
                         Utf8(grades["strategy"]) + "] ");
  }
  EXPECT_EQ(Utf8(stats["pane"]), "stats");
  EXPECT_EQ(statsLines, statsPane.Lines());
}

TEST_F(PickToolTest, JsonThatCannotBeWrittenFails) {
  // /dev/full is a Linux device that takes no data: every write to it fails as on a full disk.
  // Short output can wait in a buffer, so such a failure may not show before the output is
  // flushed.
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Text and JSON, picks and panes are all tried, since each has output of its own that can fail.
  // The message is the same for all of them.
  for (const QStringList& arguments :
       {QStringList{"--pick", "--format", "json"}, QStringList{"--pick", "--best", "3"},
        QStringList{"--format", "json"}, QStringList{"--format", "json", "--pane", "stats"}}) {
    const ToolRun run = Run(arguments, "/dev/full");
    EXPECT_EQ(run.exitCode, kExitFailure) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.err, "parivo-teams: Cannot write the output\n");
  }
}

// Two loops of 100 keeps, run at once on a history already at its cap:
// every keep trims the file, and every one of the 200 kept lines is there
// at the end, with the history still at its cap.
TEST_F(PickToolTest, KeepsFromProgramsRunningAtOnceAreNeverLostAtTheCap) {
  std::string old;
  // Fills the history to its cap with games a minute apart from the start of 2001. They are older
  // than any keep made now, so they are the ones that trimming should drop.
  for (size_t i = 0; i < kHistoryLineCap; ++i) {
    KeptSplit split;
    split.when = std::chrono::sys_days{std::chrono::year{2001} / 1 / 1} + std::chrono::minutes(i);
    split.sides[0] = {"Old" + std::to_string(i)};
    // This name marks the old lines; the count at the end tells old from new by it.
    split.sides[1] = {"Gone"};
    old += HistoryLine(split);
  }
  WriteBytes(HistoryPath(), old);

  constexpr int kLoops = 2, kKeepsEach = 100;
  std::vector<std::unique_ptr<QProcess>> loops;
  for (int l = 0; l < kLoops; ++l) {
    loops.push_back(std::make_unique<QProcess>());
    // Both processes get the same home folder and so share one history file and one lock file.
    loops.back()->setProcessEnvironment(IsolatedEnvironment(home_));
  }
  const QStringList keep = {"--pick", "--keep"};
  for (int round = 0; round < kKeepsEach; ++round) {
    // Both are started before either is waited for, so that their reading, trimming and writing
    // can overlap. The round ends when both are done, because a QProcess can be started again only
    // after it has finished.
    for (auto& loop : loops) loop->start(PARIVO_TEAMS_BINARY, keep);
    for (auto& loop : loops) {
      ASSERT_TRUE(FinishTool(*loop)) << "round " << round;
      ASSERT_EQ(loop->exitStatus(), QProcess::NormalExit);
      ASSERT_EQ(loop->exitCode(), kExitSuccess) << loop->readAllStandardError().toStdString();
    }
  }

  const HistoryText history = ParseHistory(ReadBytes(HistoryPath()));
  EXPECT_EQ(history.damagedLines, 0);
  ASSERT_EQ(history.entries.size(), kHistoryLineCap);
  // An old game has "Gone" as the first name of one of its sides; both sides are looked at, so it
  // does not matter which. What remains must be 2 * 100 = 200 new games, and with the size at the
  // cap exactly 200 old ones have made room for them.
  const auto kept =
      std::count_if(history.entries.begin(), history.entries.end(), [](const KeptSplit& entry) {
        return entry.sides[0].front() != "Gone" && entry.sides[1].front() != "Gone";
      });
  EXPECT_EQ(kept, kLoops * kKeepsEach);
}

// A history at its cap in a state folder that takes no new file (a
// read-only file system with the history bound in from elsewhere): the lock
// file cannot be made, the keep goes through and the tool says why the
// history stays untrimmed.
TEST_F(PickToolTest, AKeepThatCannotTrimTheHistorySaysWhy) {
  KeptSplit split;
  split.sides[0] = {"Kim"};
  split.sides[1] = {"Rex"};
  std::string lines;
  for (int i = 0; i < static_cast<int>(kHistoryLineCap); ++i) {
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + i * 60}};
    lines += HistoryLine(split);
  }
  // The real history lies outside the folder that is mounted over, so it stays writable and can
  // still be read by its own path at the end.
  const QString source = home_.filePath("elsewhere/pickhistory.txt");
  WriteBytes(source, lines);
  const QString folder = QFileInfo(HistoryPath()).absolutePath();
  ASSERT_TRUE(QDir().mkpath(folder));
  testing::ScratchMount state;
  testing::ScratchMount bound;  // unmounted before the folder
  // The mount needs rights that an ordinary user lacks, so the test is skipped without them and
  // does not fail.
  if (!state.MountTmpfs(folder, 64 * 1024)) {
    GTEST_SKIP() << "cannot mount a read-only state folder (" << state.Problem() << "); needs root";
  }
  // An empty file for the history to be bound onto. It has to be made now, because the folder
  // takes no new file once it is read-only.
  WriteBytes(HistoryPath(), "");
  // The order counts: bind first, then make the folder read-only. The bound file keeps the access
  // of where it came from, so the tool can add to the history but cannot make a lock file beside
  // it.
  if (!bound.BindFile(source, HistoryPath()) || !state.MakeReadOnly()) {
    GTEST_SKIP() << "cannot build a read-only state folder (" << bound.Problem() << state.Problem()
                 << "); needs root";
  }

  const ToolRun run = Run({"--pick", "--keep", "--seed", "3"});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "parivo-teams: The lock file " + Shown(HistoryPath()) +
                         ".lock cannot be used (Read-only file system); let this user make files "
                         "in " +
                         Shown(folder) +
                         ". Until then programs take turns through the pick history itself, "
                         "which is not trimmed meanwhile\n");
  // One line more than the cap: the new game was added and no old one was dropped, as the note
  // says.
  EXPECT_EQ(ParseHistory(ReadBytes(source)).entries.size(), kHistoryLineCap + 1);
}

}  // namespace
}  // namespace parivo
