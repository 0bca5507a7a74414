#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace drillbook::e2e {

// One accessible object as a screen reader in another process reads it over the AT-SPI bus:
// AT-SPI's role name ("push button", "check box"), name, description, state names
// ("checked", "focused") and, in a tree, its path ("app/0/3") and action names.
struct ReadObject {
    QString path;
    QString role;
    QString name;
    QString description;
    QStringList states;
    QStringList actions;

    bool Has(const char* state) const { return states.contains(QLatin1String(state)); }
};

// One event the reader heard: its AT-SPI type ("object:state-changed:checked", "focus:")
// and what its object said when the reader asked back at once.
struct HeardEvent {
    QString type;
    int detail1 = 0;
    ReadObject object;
};

// This process's accessible tree as a separate process reads it (pyatspi), the event loop
// running meanwhile so that the reader's questions are answered; empty when it could not.
std::vector<ReadObject> ReadTree();

// The first object of `tree` with the role and name; a path of "missing" when none.
ReadObject Find(const std::vector<ReadObject>& tree, const QString& role, const QString& name);

// A screen reader in a separate process listening to every event this process raises on
// the AT-SPI bus, from its start until it goes.
class OutsideListener {
  public:
    OutsideListener();
    ~OutsideListener();
    OutsideListener(const OutsideListener&) = delete;
    OutsideListener& operator=(const OutsideListener&) = delete;

    // Whether the listener got to listening and this program to telling it.
    bool Ready() const { return ready_; }
    // The events heard so far, after reading what has arrived.
    const std::vector<HeardEvent>& Events();
    // Forgets the events heard so far, those that have arrived included.
    void Clear() {
        Events();
        events_.clear();
    }
    // Runs the event loop until an event that `match` accepts has been heard or `limitMs`
    // have passed; that event, if heard.
    template <typename Match>
    std::optional<HeardEvent> WaitFor(Match match, int limitMs = 5000);

  private:
    std::optional<HeardEvent> FindHeard(const std::function<bool(const HeardEvent&)>& match);

    QProcess process_;
    bool ready_ = false;
    std::vector<HeardEvent> events_;
};

}  // namespace drillbook::e2e

#include "ScreenAccess.h"

namespace drillbook::e2e {

template <typename Match>
std::optional<HeardEvent> OutsideListener::WaitFor(Match match, int limitMs) {
    std::optional<HeardEvent> found;
    PumpUntil([&] { return (found = FindHeard(match)).has_value(); }, limitMs);
    return found;
}

}  // namespace drillbook::e2e
