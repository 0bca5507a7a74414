#pragma once

#include <QObject>

class QSocketNotifier;

namespace drillbook::host {

// SIGTERM (a desktop logging out) and SIGINT (Ctrl+C) brought into the Qt event loop: the
// handler only writes a byte to a pipe, and a notifier on the pipe's other end raises
// Received on the thread that made this object, where the host can shut down as Quit does.
// The handlers are installed for one signal each: a second SIGTERM or SIGINT while the host
// shuts down ends it at once, as without this.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    // Installs the handlers; one object per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  signals:
    void Received(int signal);

  private:
    void OnReadable();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace drillbook::host
