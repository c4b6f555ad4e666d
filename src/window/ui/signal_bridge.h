#pragma once

#include <QObject>

class QSocketNotifier;

namespace kovra {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface thread: the handler
// only ends running converters (RequestStop) and writes a byte into a pipe, which the event loop
// reads. The program then ends the way closing its window does, with the settings written and
// the scratch file removed.
class SignalBridge : public QObject
{
    Q_OBJECT

public:
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

    bool IsInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kovra
