/*
 * Builds the program's window, a fixed-width roster panel beside two result panes with a status
 * bar below, and ties its events to the team and statistics code. Construction only lays things
 * out: the settings are loaded into roster_ at the first show and saved when the window is asked
 * to close or the session ends, and a failed save refuses either. One pacer_ is shared by the
 * progress panel, both panes and the two commands that fill them. The button, show, close and
 * session handlers run inside RunHandler, so their exceptions end in the error box.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSessionManager>
#include <QVBoxLayout>

#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "storage/settings_passes.h"
#include "ui/error_box.h"
#include "ui/splitter_escape.h"

// The icons live in this library's resources; a static library must ask
// for them, or the linker leaves them out.
static void InitUiResources() { Q_INIT_RESOURCE(parivo); }

namespace parivo {
namespace {

constexpr int kSplitterHeight = 3;
constexpr int kSemiEqualStartHeight = 270;
constexpr int kEqualStartHeight = 276;
constexpr int kLeastPaneHeight = 30;
constexpr QSize kSaveIconSize(22, 22);

QFrame* RaisedPanel(const char* name, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  return panel;
}

// Made without a parent: the splitter takes ownership when the pane is added to it. Tab moves on
// to the next widget instead of typing a tab, or the tab order could not get past the panes.
QPlainTextEdit* ResultEdit(const char* name) {
  auto* edit = new QPlainTextEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setTabChangesFocus(true);
  edit->setMinimumHeight(kLeastPaneHeight);
  return edit;
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<SaveDialog> saveDialog)
    : saver_(saveDialog ? std::move(saveDialog) : std::make_unique<FileSaveDialog>()) {
  InitUiResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setWindowIcon(QIcon(QStringLiteral(":/icons/parivo.svg")));
  // Stands in for the 8-point dialog font of the controls; the panes set their own.
  QFont font = QApplication::font();
  font.setPointSize(8);
  setFont(font);

  auto* body = new QWidget(this);
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  columns->addWidget(BuildRosterPanel());
  columns->addWidget(BuildResultPanel(), 1);

  statusBar_ = new StatusBar(this);
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(body, 1);
  rows->addWidget(statusBar_);

  // Takes a panel of the status bar, so the bar must exist by now; panel 0 is left for
  // ScrollBarChange's text.
  progress_ = std::make_unique<ProgressPanel>(statusBar_->Panel(1), pacer_);
  connect(rosterView_.get(), &RosterView::RatingChanged, this,
          [this](int, int position) { ScrollBarChange(position); });
  SetTabOrder();

#if QT_CONFIG(sessionmanager)
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    // Wraps Qt's session manager so that SessionEnding depends on the small interface alone. The
    // wrapper lives on the stack and holds a reference, so it must not be kept beyond the call.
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

  move(222, 142);
  resize(700, 570);
  FormCreate();
}

MainWindow::~MainWindow() = default;

QFrame* MainWindow::BuildRosterPanel() {
  QFrame* panel = RaisedPanel("Panel2", this);
  panel->setFixedWidth(kRosterPanelWidth);
  rosterView_ = std::make_unique<RosterView>(roster_, *panel);

  const QIcon saveIcon(QStringLiteral(":/icons/save.svg"));
  button3_ = AddButton(*panel, "Button3", QStringLiteral("Create Fair Teams"), {8, 424, 121, 49},
                       &MainWindow::Button3Click);
  button1_ = AddButton(*panel, "Button1", QStringLiteral("View Player Stats"), {8, 488, 121, 57},
                       &MainWindow::Button1Click);
  bitBtn2_ = AddButton(*panel, "BitBtn2", QStringLiteral("Save EQUAL Teams to File"),
                       {144, 488, 241, 26}, &MainWindow::BitBtn2Click);
  bitBtn1_ = AddButton(*panel, "BitBtn1", QStringLiteral("Save SEMIEQUALTeams to File"),
                       {144, 520, 241, 26}, &MainWindow::BitBtn1Click);
  for (QPushButton* button : {bitBtn2_, bitBtn1_}) {
    button->setIcon(saveIcon);
    button->setIconSize(kSaveIconSize);
  }
  return panel;
}

QFrame* MainWindow::BuildResultPanel() {
  QFrame* panel = RaisedPanel("Panel1", this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);  // the frame's bevel is margin enough
  layout->setSpacing(0);

  memo1_ = ResultEdit("Memo1");
  memo2_ = ResultEdit("Memo2");
  splitter_ = new QSplitter(Qt::Vertical, panel);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  splitter_->setHandleWidth(kSplitterHeight);
  // Together with the panes' minimum height of 30 this keeps either from being dragged shut.
  splitter_->setChildrenCollapsible(false);
  splitter_->setOpaqueResize(false);  // a moving line while dragging, the panes on release
  splitter_->addWidget(memo1_);
  splitter_->addWidget(memo2_);
  // The SEMI-EQUAL pane keeps its height; the EQUAL pane takes the rest.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setSizes({kEqualStartHeight, kSemiEqualStartHeight});
  new SplitterEscape(*splitter_);  // Esc during a drag leaves the panes as they were
  layout->addWidget(splitter_);

  equalPane_ = std::make_unique<ResultPaneWidget>(*memo1_, pacer_,
                                                  std::vector<std::string>{"EQUAL Teams"});
  semiEqualPane_ = std::make_unique<ResultPaneWidget>(*memo2_, pacer_,
                                                      std::vector<std::string>{"SEMI-EQUAL Teams"});
  return panel;
}

// Wires the click so that an exception from the handler stops at RunHandler and does not travel
// into Qt's event loop. The place is in the panel's own coordinates, as no layout manages these
// buttons.
QPushButton* MainWindow::AddButton(QWidget& panel, const char* name, const QString& caption,
                                   QRect place, void (MainWindow::*handler)()) {
  auto* button = new QPushButton(caption, &panel);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  return button;
}

// The panes first, then the roster row by row, the commands last.
void MainWindow::SetTabOrder() {
  std::vector<QWidget*> order = {memo1_, memo2_};
  for (QWidget* widget : rosterView_->GridTabOrder()) order.push_back(widget);
  order.push_back(button3_);
  for (QWidget* widget : rosterView_->CategoryTabOrder()) order.push_back(widget);
  order.insert(order.end(), {button1_, bitBtn1_, bitBtn2_});
  // Each call links one pair, so the pairs are set from front to back for the chain to hold.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  memo1_->setFocus();  // the first in the order has the focus when the window opens
}

void MainWindow::FormCreate() { firstShow_ = true; }

void MainWindow::FormShow() {
  if (!firstShow_) return;
  LoadSettings(roster_, DefaultSettingsPath());  // ratings report as they change
  // Cleared only once the load has returned: if it throws, the next show tries again. Later shows
  // leave the roster alone.
  firstShow_ = false;
  rosterView_->ShowRoster();
}

// Logging off or shutting down saves like a close request, and a failed
// save refuses to let the session end.
void MainWindow::SessionEnding(SessionEndRequest& request) {
  RunHandler([&] {
    const std::optional<QString> error = TrySaveSettings();
    if (!error) return;
    // Without leave to interact no dialog may open, so the session end is refused without a
    // message. Release waits until the error box has closed, since the box is what the interaction
    // is for.
    if (request.AllowsInteraction()) {
      ShowError(*error);
      request.Release();
    }
    request.Cancel();
  });
}

bool MainWindow::FormCloseQuery() {
  if (const std::optional<QString> error = TrySaveSettings()) {
    ShowError(*error);
    return false;
  }
  return true;
}

// Empty means saved. Returning the message instead of showing it leaves that choice to the caller,
// since SessionEnding may have to stay silent.
std::optional<QString> MainWindow::TrySaveSettings() {
  try {
    SaveSettings(roster_, DefaultSettingsPath());
    return std::nullopt;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  RunHandler([this] { FormShow(); });
  QWidget::showEvent(event);
}

// The window closes only after a save that succeeded, whatever goes wrong.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Refused first, so an exception inside the handler leaves the window open too; only a true from
  // FormCloseQuery accepts.
  event->ignore();
  RunHandler([&] {
    if (FormCloseQuery()) event->accept();
  });
}

void MainWindow::ShowProgress(std::string_view digits) { progress_->Show(digits); }

void MainWindow::ScrollBarChange(int position) {
  const std::string_view grade = GradeText(position);
  // The text view need not end in a null character, so its length goes along.
  statusBar_->SetText(0, QStringLiteral("Geänderte Bewertung: ") +
                             QString::fromUtf8(grade.data(), static_cast<qsizetype>(grade.size())));
}

void MainWindow::Button3Click() {
  // Lives until the handler returns or throws, so it spans all the work on the panes and the
  // progress panel, which were given the same pacer.
  const ScreenPacer::Run run(pacer_);
  CreateFairTeams(roster_, balancing_, *equalPane_, *semiEqualPane_, *this);
}

void MainWindow::Button1Click() {
  const ScreenPacer::Run run(pacer_);
  // The statistics share the pane of the EQUAL teams, which is also the one BitBtn2Click hands to
  // the saver.
  ShowPlayerStats(roster_, *equalPane_);
}

void MainWindow::BitBtn2Click() { saver_.Save(this, *equalPane_); }

void MainWindow::BitBtn1Click() { saver_.Save(this, *semiEqualPane_); }

}  // namespace parivo
