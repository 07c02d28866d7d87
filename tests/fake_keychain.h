#pragma once

// A keychain in memory whose answers a test sets in advance, or gives late:
// while writes are held, each waits until the test answers it.

#include "services/token_store.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace TestSupport {

// One write waiting for the test's answer.
class HeldWrite : public QObject
{
    Q_OBJECT

public:
    std::optional<Keychain::Outcome> answer;

Q_SIGNALS:
    void answered();
};

struct FakeKeychainState
{
    std::optional<QString> entry;
    std::optional<Keychain::Outcome> readAnswer;
    std::optional<Keychain::Outcome> writeAnswer;
    std::optional<Keychain::Outcome> removeAnswer;
    // While set, every write waits for answerWrite.
    bool holdWrites = false;
    // The calls in the order they reached the keychain: "write <value>", "remove".
    QStringList calls;
    QList<std::shared_ptr<HeldWrite>> held;
    // Calls begun and not yet answered.
    int inFlight = 0;

    // Answers the oldest held write; false when none waits.
    bool answerWrite(Keychain::Outcome outcome);
};

class FakeKeychain : public Keychain
{
public:
    explicit FakeKeychain(std::shared_ptr<FakeKeychainState> state);
    QCoro::Task<Entry> read(QString key) override;
    QCoro::Task<Outcome> write(QString key, QString value) override;
    QCoro::Task<Outcome> remove(QString key) override;

private:
    std::shared_ptr<FakeKeychainState> state_;
};

} // namespace TestSupport
