#pragma once

#include <QAccessible>
#include <QString>

#include <vector>

namespace drillbook::platform::testing {

// What screen readers are told while a recorder lives: each accessibility event with the
// name and description of the object it is about. One recorder at a time.
class AccessibilityRecorder {
  public:
    struct Event {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QString description;
        QAccessible::State state;
    };

    AccessibilityRecorder() {
        Current() = this;
        previous_ = QAccessible::installUpdateHandler(&Record);
    }
    ~AccessibilityRecorder() {
        QAccessible::installUpdateHandler(previous_);
        Current() = nullptr;
    }
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    const std::vector<Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    // The events of `type` about an object named `name`.
    int Count(QAccessible::Event type, const QString& name) const {
        int count = 0;
        for (const Event& e : events_) count += e.type == type && e.name == name ? 1 : 0;
        return count;
    }

  private:
    static AccessibilityRecorder*& Current() {
        static AccessibilityRecorder* current = nullptr;
        return current;
    }
    static void Record(QAccessibleEvent* event) {
        AccessibilityRecorder* recorder = Current();
        QAccessibleInterface* about = event->accessibleInterface();
        if (!recorder || !about) return;
        recorder->events_.push_back({event->type(), about->role(), about->text(QAccessible::Name),
                                     about->text(QAccessible::Description), about->state()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<Event> events_;
};

}  // namespace drillbook::platform::testing
