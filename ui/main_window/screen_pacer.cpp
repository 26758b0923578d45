#include "ui/main_window/screen_pacer.h"

namespace parivo {

ScreenPacer::Run::Run(ScreenPacer& pacer) : pacer_(pacer) {
  pacer_.running_ = true;
  pacer_.sinceFlush_.start();
}

ScreenPacer::Run::~Run() {
  pacer_.FlushAll();
  pacer_.running_ = false;
  for (Display* display : pacer_.displays_) display->EndRun();
}

void ScreenPacer::Tick() {
  if (running_ && sinceFlush_.elapsed() < kFrameMilliseconds) return;
  FlushAll();
}

void ScreenPacer::FlushAll() {
  for (Display* display : displays_) display->Flush();
  // Counted from the end of the flush, so a slow flush still leaves the run
  // a whole frame of its own.
  sinceFlush_.start();
}

}  // namespace parivo
