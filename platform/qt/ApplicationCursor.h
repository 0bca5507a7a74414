#pragma once

#include <QCursor>

namespace drillbook::platform {

// The application's override cursor as one slot: showing a cursor replaces the one this
// object showed before instead of stacking another, and Restore takes it away.
class ApplicationCursor {
  public:
    ApplicationCursor() = default;
    ~ApplicationCursor();
    ApplicationCursor(const ApplicationCursor&) = delete;
    ApplicationCursor& operator=(const ApplicationCursor&) = delete;

    void Show(const QCursor& cursor);
    void Restore();
    bool Showing() const { return showing_; }

  private:
    bool showing_ = false;
};

}  // namespace drillbook::platform
