// A request to end the desktop session (logging off, shutting down), as far
// as the window answers it; QSessionManager is the real one.
#pragma once

namespace parivo {

class SessionEndRequest {
 public:
  virtual ~SessionEndRequest() = default;
  // Whether the window may show a box before the session ends.
  virtual bool AllowsInteraction() = 0;
  // Done showing what had to be shown.
  virtual void Release() = 0;
  // Refuses to let the session end.
  virtual void Cancel() = 0;
};

}  // namespace parivo
