#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "core/result_report.h"
#include "play/roster_file.h"
#include "ui/accessibility/accessible_roles.h"
#include "ui/accessibility/announcement.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/main_window/kept_over_changes.h"
#include "ui/main_window/progress_panel.h"
#include "ui/main_window/result_pane_edit.h"
#include "ui/main_window/roster_panel.h"
#include "ui/main_window/splitter_escape.h"
#include "ui/main_window/start_position.h"
#include "ui/main_window/status_bar.h"
#include "ui/pick_teams/pick_teams_dialog.h"
#include "ui/results/results_dialog.h"

// The icons live in this library's resources; a static library must ask
// for them, or the linker leaves them out.
static void InitUiResources() { Q_INIT_RESOURCE(parivo); }

namespace parivo {
namespace {

constexpr int kSplitterHeight = 3;
constexpr int kSemiEqualStartHeight = 270;
constexpr int kEqualStartHeight = 276;
constexpr QSize kSaveIconSize(22, 22);
constexpr QPoint kStartPosition(222, 142);
constexpr QSize kStartSize(700, 570);
// The frame the start bounds were drawn with: 708 x 597 outside, 700 x 570
// inside. Used until the platform knows the real frame, which on X11 is
// after the window has been mapped.
constexpr QMargins kDrawnFrame(4, 23, 4, 4);

// A pane that counts the lines it took, for saying what a command made.
struct CountedPane : ResultPane {
  explicit CountedPane(ResultPane& pane) : inner(pane) {}
  void Clear() override {
    inner.Clear();
    lines = 0;
  }
  bool Add(std::string_view line) override {
    const bool added = inner.Add(line);
    lines += added ? 1 : 0;
    return added;
  }
  void Refresh() override { inner.Refresh(); }

  ResultPane& inner;
  int lines = 0;
};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<SaveDialog> saveDialog)
    : saver_(saveDialog ? std::move(saveDialog) : std::make_unique<FileSaveDialog>()) {
  InitUiResources();
  InstallAccessibleRoles();  // before any of the window's interfaces is made
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowIcon(ApplicationIcon());
  setFont(ControlFont());  // the panes set their own

  auto* body = new QWidget(this);
  rosterPanel_ = new RosterPanel(roster_, body);
  BuildCommands();
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  columns->addWidget(rosterPanel_);
  columns->addWidget(BuildResultPanel(), 1);

  statusBar_ = new StatusBar(this);
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(body, 1);
  rows->addWidget(statusBar_);

  progress_ = new ProgressPanel(statusBar_->Panel(1), pacer_, this);
  connect(rosterPanel_, &RosterPanel::RatingChanged, this,
          [this](int, int position) { ScrollBarChange(position); });
  SetTabOrder();
  WatchSessionEnd();
  BuildPickAndResultsEntries();
  BuildRegionKeys();
  announcement_ = new Announcement(this);

  move(kStartPosition);
  resize(kStartSize);
  FormCreate();
}

// The roster's controls write to roster_, which, as a member, would be gone
// before QWidget's destructor deletes them.
MainWindow::~MainWindow() { delete rosterPanel_; }

// The commands stand in the roster panel, below the grid.
void MainWindow::BuildCommands() {
  createTeamsButton_ = AddButton("Button3", QStringLiteral("Create Fair Teams"), {8, 424, 121, 49},
                                 &MainWindow::Button3Click);
  viewStatsButton_ = AddButton("Button1", QStringLiteral("View Player Stats"), {8, 488, 121, 57},
                               &MainWindow::Button1Click);
  saveEqualButton_ = AddButton("BitBtn2", QStringLiteral("Save EQUAL Teams to File"),
                               {144, 488, 241, 26}, &MainWindow::BitBtn2Click);
  saveSemiEqualButton_ = AddButton("BitBtn1", QStringLiteral("Save SEMIEQUALTeams to File"),
                                   {144, 520, 241, 26}, &MainWindow::BitBtn1Click);
  const QIcon saveIcon = SavePicture();
  for (QPushButton* button : {saveEqualButton_, saveSemiEqualButton_}) {
    button->setIcon(saveIcon);
    button->setIconSize(kSaveIconSize);
  }
  // The captions run words together; a screen reader gets them apart.
  saveEqualButton_->setAccessibleName(QStringLiteral("Save EQUAL teams to file"));
  saveSemiEqualButton_->setAccessibleName(QStringLiteral("Save SEMI-EQUAL teams to file"));
}

QFrame* MainWindow::BuildResultPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);  // the frame's bevel is margin enough
  layout->setSpacing(0);

  auto* splitter = new QSplitter(Qt::Vertical, panel);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->setHandleWidth(kSplitterHeight);
  splitter->setChildrenCollapsible(false);
  splitter->setOpaqueResize(false);  // a moving line while dragging, the panes on release
  equalPane_ = new ResultPaneEdit(pacer_);
  equalPane_->setObjectName(QStringLiteral("Memo1"));
  equalPane_->setAccessibleName(QStringLiteral("EQUAL teams"));
  semiEqualPane_ = new ResultPaneEdit(pacer_);
  semiEqualPane_->setObjectName(QStringLiteral("Memo2"));
  semiEqualPane_->setAccessibleName(QStringLiteral("SEMI-EQUAL teams"));
  splitter->addWidget(equalPane_);
  splitter->addWidget(semiEqualPane_);
  (void)equalPane_->Add("EQUAL Teams");
  (void)semiEqualPane_->Add("SEMI-EQUAL Teams");
  // The SEMI-EQUAL pane keeps its height; the EQUAL pane takes the rest.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({kEqualStartHeight, kSemiEqualStartHeight});
  new SplitterEscape(*splitter);  // Esc during a drag leaves the panes as they were
  layout->addWidget(splitter);
  return panel;
}

QPushButton* MainWindow::AddButton(const char* name, const QString& caption, QRect place,
                                   void (MainWindow::*handler)()) {
  auto* button = new QPushButton(caption, rosterPanel_);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  // Return and Enter press the button that has the focus. The window is no
  // dialog, so no button is a default one that Enter presses from elsewhere.
  button->setAutoDefault(true);
  connect(button, &QPushButton::clicked, this,
          [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  return button;
}

// The panes first, then the roster row by row, the commands last.
void MainWindow::SetTabOrder() {
  std::vector<QWidget*> order = {equalPane_, semiEqualPane_};
  for (QWidget* widget : rosterPanel_->GridTabOrder()) order.push_back(widget);
  order.push_back(createTeamsButton_);
  for (QWidget* widget : rosterPanel_->CategoryTabOrder()) order.push_back(widget);
  order.insert(order.end(), {viewStatsButton_, saveSemiEqualButton_, saveEqualButton_});
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  equalPane_->setFocus();  // the first in the order has the focus when the window opens
}

void MainWindow::WatchSessionEnd() {
#if QT_CONFIG(sessionmanager)
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    class Request : public SessionEndRequest {
     public:
      explicit Request(QSessionManager& manager) : manager_(manager) {}
      bool AllowsInteraction() override { return manager_.allowsInteraction(); }
      void Release() override { manager_.release(); }
      void Cancel() override { manager_.cancel(); }

     private:
      QSessionManager& manager_;
    } request(manager);
    SessionEnding(request);
  });
#endif
}

// One action for the shortcut and the menus, so the menus show Ctrl+P and Ctrl+R. The
// window's layout stays as it is: no button, no menu bar.
void MainWindow::BuildPickAndResultsEntries() {
  pickTeamsAction_ = new QAction(QStringLiteral("Pick Teams..."), this);
  pickTeamsAction_->setObjectName(QStringLiteral("PickTeamsAction"));
  pickTeamsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  pickTeamsAction_->setShortcutContext(Qt::WindowShortcut);
  connect(pickTeamsAction_, &QAction::triggered, this,
          [this] { RunHandler([this] { OpenPickTeams(); }); });
  addAction(pickTeamsAction_);
  resultsAction_ = new QAction(QStringLiteral("Results..."), this);
  resultsAction_->setObjectName(QStringLiteral("ResultsAction"));
  resultsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  resultsAction_->setShortcutContext(Qt::WindowShortcut);
  connect(resultsAction_, &QAction::triggered, this,
          [this] { RunHandler([this] { OpenResults(); }); });
  addAction(resultsAction_);

  const auto showMenu = [this](QMenu* menu, const QPoint& globalPosition) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(pickTeamsAction_);
    menu->addAction(resultsAction_);
    menu->popup(globalPosition);
  };
  // The panes keep their standard menu (copy, select all, ...) with the
  // entry at its end.
  for (ResultPaneEdit* pane : {equalPane_, semiEqualPane_}) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, [pane, showMenu](const QPoint& at) {
      QMenu* menu = pane->createStandardContextMenu(at);
      menu->addSeparator();
      showMenu(menu, pane->viewport()->mapToGlobal(at));
    });
  }
  // The roster panel has no other entries; its headings and check boxes
  // pass a right click on to it. Name boxes and rating bars keep their own
  // menus.
  rosterPanel_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(rosterPanel_, &QWidget::customContextMenuRequested, this,
          [this, showMenu](const QPoint& at) {
            showMenu(new QMenu(rosterPanel_), rosterPanel_->mapToGlobal(at));
          });
}

void MainWindow::BuildRegionKeys() {
  const auto add = [this](const QKeySequence& keys, int step) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, step] { MoveToRegion(step); });
    addAction(action);
  };
  add(QKeySequence(Qt::Key_F6), 1);
  add(QKeySequence(Qt::SHIFT | Qt::Key_F6), -1);
}

void MainWindow::MoveToRegion(int step) {
  const std::vector<QWidget*> grid = rosterPanel_->GridTabOrder();
  // The roster's first name, the first bar of each category, the panes.
  std::vector<QWidget*> regions = {grid.front()};
  for (RatingCategory category : kAllCategories)
    regions.push_back(rosterPanel_->findChild<QWidget*>(
        QStringLiteral("ScrollBar%1").arg(RatingNumber(1, category))));
  regions.insert(regions.end(), {equalPane_, semiEqualPane_});
  // Where the focus is now: a pane, a category's bars, or else the roster.
  int here = 0;
  if (QWidget* focus = focusWidget()) {
    if (focus == equalPane_) here = 4;
    if (focus == semiEqualPane_) here = 5;
    const QString name = focus->objectName();
    if (name.startsWith(QLatin1String("ScrollBar")))
      here = 1 + (name.mid(9).toInt() - 1) / kSlotCount;
  }
  const int count = static_cast<int>(regions.size());
  QWidget* next = regions[static_cast<size_t>((here + step + count) % count)];
  if (next) next->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::OpenPickTeams() {
  // Made anew at each opening, from the roster as it is now.
  auto* dialog = new PickTeamsDialog(roster_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Shown in the status bar and said once: the panel itself stays quiet.
  connect(dialog, &PickTeamsDialog::TeamsKept, this, [this](const QString& said) {
    statusBar_->SetText(0, said);
    announcement_->Say(said);
  });
  dialog->open();
}

void MainWindow::OpenResults() {
  // "Apply" changes roster_ through its setter, which moves the rating bars
  // and reports in the status bar; the close saves it like any other change.
  auto* dialog = new ResultsDialog(roster_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void MainWindow::FormCreate() { firstShow_ = true; }

void MainWindow::FormShow() {
  if (!firstShow_) return;
  const QString path = DefaultSettingsPath();
  // A save killed midway is undone before anything reads the file; if that
  // fails, the load still reads the text from before that save.
  const SaveRecovery recovery = RestoreInterruptedSettingsSave(path);
  const bool restored = recovery.outcome != SaveRecovery::Outcome::Failed;
  // Ratings report as they change.
  const std::optional<std::string> problem = LoadSettings(roster_, path);
  if (problem || !restored) {
    // Saving over a file that was not read would lose what it holds, and
    // refusing every close would leave no way out but a kill: the window
    // closes without saving, and says so now, once it is on the screen.
    settingsNotRead_ = true;
    const QString reason = problem ? QString::fromStdString(SettingsNotReadNote(path, *problem))
                                   : QString::fromStdString(SaveRecoveryNote(path, recovery));
    const QString notice =
        reason + QStringLiteral(
                     ". Closing the window leaves that file as it is and does not "
                     "save the roster");
    QTimer::singleShot(0, this, [notice] { RunHandler([&] { ShowWarning(notice); }); });
  }
  if (!settingsNotRead_) {
    loaded_ = roster_;
    loaded_.SetRatingListener(nullptr);
    presence_ = std::make_unique<SettingsPresence>(path);
  }
  firstShow_ = false;
  rosterPanel_->ShowRoster();
  // Said after the roster is shown, whose ratings report in the same place.
  if (recovery.outcome == SaveRecovery::Outcome::PutBack)
    statusBar_->SetText(0, QString::fromStdString(SaveRecoveryNote(path, recovery)));
}

// The window starts at its place where it fits on the screen's available
// area there, and moves only as far as it must otherwise. The place is the
// frame's, title bar included. Called before the window is first shown,
// when a move places the frame's corner; on X11 the window manager adds
// the frame only later, so the frame it was drawn with stands in for it
// here, and the window is placed again once the real frame is known.
void MainWindow::KeepOnScreen() {
  QScreen* screen = QGuiApplication::screenAt(pos());
  if (!screen) screen = this->screen();
  if (!screen) return;
  const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize outer = size().grownBy(known.isNull() ? kDrawnFrame : known);
  startPlace_ = pos();
  move(FitOnScreen(*startPlace_, outer, screen->availableGeometry()));
}

// The first exposure of the window, when the window manager has framed it:
// the place again, for the real frame, which may end a pixel further out
// than Qt's rounded margins say.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  QWindow* window = windowHandle();
  if (watched != window || event->type() != QEvent::Expose || !window->isExposed() || !startPlace_)
    return QWidget::eventFilter(watched, event);
  window->removeEventFilter(this);
  const QPoint wanted = *startPlace_;
  startPlace_.reset();
  const QMargins frame = window->frameMargins();
  if (QScreen* screen = window->screen(); screen && !frame.isNull()) {
    const QSize outer = size().grownBy(FrameToFit(frame, window->devicePixelRatio()));
    const QPoint place = FitOnScreen(wanted, outer, screen->availableGeometry());
    if (place != pos()) move(place);  // with the frame known, a move places its corner
  }
  return QWidget::eventFilter(watched, event);
}

// Logging off or shutting down saves like a close request, and a failed
// save refuses to let the session end.
void MainWindow::SessionEnding(SessionEndRequest& request) {
  RunHandler([&] {
    FormShow();  // a roster never loaded would be saved over the file as the defaults
    const SettingsSave save = TrySaveSettings();
    if (!save.error) {
      // Said only where the session lets the window ask for attention.
      if (!save.keptOverChanges.isEmpty() && request.AllowsInteraction()) {
        ShowWarning(save.keptOverChanges);
        request.Release();
      }
      return;
    }
    if (request.AllowsInteraction()) {
      ShowError(*save.error);
      request.Release();
    }
    request.Cancel();
  });
}

bool MainWindow::FormCloseQuery() {
  const SettingsSave save = TrySaveSettings();
  if (save.error) {
    ShowError(*save.error);
    return false;
  }
  if (!save.keptOverChanges.isEmpty()) ShowWarning(save.keptOverChanges);
  return true;
}

MainWindow::SettingsSave MainWindow::TrySaveSettings() {
  if (settingsNotRead_) return {};
  const QString path = DefaultSettingsPath();
  RosterMerge merge;
  try {
    merge = SaveSettingsOverChanges(loaded_, roster_, path);
  } catch (const std::exception& error) {
    return {QString::fromUtf8(error.what()), {}};
  }
  // The window goes on with what it saved, in case it stays open (a
  // session end that another program refused).
  TakeRoster(roster_, merge.roster);
  rosterPanel_->ShowRoster();
  loaded_ = merge.roster;
  return {std::nullopt, KeptOverChangesText(merge, path)};
}

void MainWindow::setVisible(bool visible) {
  if (visible && firstShow_ && !isVisible()) KeepOnScreen();
  QWidget::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (startPlace_ && windowHandle()) windowHandle()->installEventFilter(this);
  RunHandler([this] { FormShow(); });
  QWidget::showEvent(event);
}

// The window closes only after a save that succeeded, whatever goes wrong;
// a request it refuses shows why.
void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  RunHandler([&] {
    // A dialog of this window is waiting for an answer: it comes first.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != this) {
      dialog->raise();
      dialog->activateWindow();
      return;
    }
    FormShow();  // a roster never loaded would be saved over the file as the defaults
    if (FormCloseQuery()) event->accept();
  });
}

void MainWindow::ScrollBarChange(int position) {
  statusBar_->SetText(
      0, QStringLiteral("Geänderte Bewertung: ") + QString::fromUtf8(GradeText(position)));
}

void MainWindow::Button3Click() {
  const ScreenPacer::Run run(pacer_);
  CountedPane equal(*equalPane_);
  CountedPane semiEqual(*semiEqualPane_);
  CreateFairTeams(roster_, balancing_, equal, semiEqual, *progress_);
  const auto splits = [](const CountedPane& pane) { return SplitsInPane(pane.lines); };
  announcement_->Say(
      QStringLiteral("EQUAL: %1 splits, SEMI-EQUAL: %2").arg(splits(equal)).arg(splits(semiEqual)));
}

void MainWindow::Button1Click() {
  const ScreenPacer::Run run(pacer_);
  CountedPane pane(*equalPane_);
  ShowPlayerStats(roster_, pane);
  announcement_->Say(
      QStringLiteral("Player stats of %1 players in the EQUAL pane").arg(pane.lines));
}

void MainWindow::BitBtn2Click() { saver_.Save(this, *equalPane_); }

void MainWindow::BitBtn1Click() { saver_.Save(this, *semiEqualPane_); }

}  // namespace parivo
