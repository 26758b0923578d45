// Keeps the screen up to date while a long run holds the event loop.
//
// A balancing run happens inside the click handler, so nothing is painted
// unless the run paints it. Displays that the run writes to (the two panes,
// the progress panel) buffer what they are given and are brought on screen
// together, at most once a frame and always at the end of the run.
#pragma once

#include <QElapsedTimer>

#include <vector>

namespace parivo {

class ScreenPacer {
 public:
  // Something on screen that a run writes to.
  class Display {
   public:
    virtual ~Display() = default;
    // Puts what is pending into the widget and repaints it at once.
    virtual void Flush() = 0;
    // The run is over: Flush has just run; undo what the run switched off.
    virtual void EndRun() {}
  };

  // Marks one run; the displays are flushed when it ends, also by an error.
  class Run {
   public:
    explicit Run(ScreenPacer& pacer);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    ScreenPacer& pacer_;
  };

  static constexpr qint64 kFrameMilliseconds = 16;

  void Attach(Display& display) { displays_.push_back(&display); }
  bool Running() const { return running_; }

  // A display has news for the screen. Outside a run it is shown at once;
  // during a run every display is flushed when a frame has passed since the
  // last flush.
  void Tick();

 private:
  void FlushAll();

  std::vector<Display*> displays_;
  QElapsedTimer sinceFlush_;
  bool running_ = false;
};

}  // namespace parivo
