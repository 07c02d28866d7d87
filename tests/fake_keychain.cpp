/*
 * Stands in for a keychain with one entry in shared state, where preset answers override what the
 * entry would give. A write can be held: it then waits in a queue until answerWrite() releases the
 * oldest one with an outcome. The entry changes only when the outcome is ok.
 */
#include "fake_keychain.h"

#include <QCoroSignal>

namespace TestSupport {

bool FakeKeychainState::answerWrite(Keychain::Outcome outcome)
{
    if (held.isEmpty())
        return false;
    const std::shared_ptr<HeldWrite> write = held.takeFirst();
    // Set before the signal, because the resumed write reads it straight away.
    write->answer = outcome;
    Q_EMIT write->answered();
    return true;
}

FakeKeychain::FakeKeychain(std::shared_ptr<FakeKeychainState> state)
    : state_(std::move(state))
{
}

QCoro::Task<Keychain::Entry> FakeKeychain::read(QString)
{
    Entry out;
    out.outcome = state_->readAnswer.value_or(state_->entry ? Outcome::ok : Outcome::notFound);
    if (out.outcome == Outcome::ok)
        out.value = state_->entry.value_or(QString());
    co_return out;
}

QCoro::Task<Keychain::Outcome> FakeKeychain::write(QString, QString value)
{
    // The coroutine keeps its own share of the state, so a held write can finish after the
    // keychain object is gone.
    const std::shared_ptr<FakeKeychainState> state = state_;
    state->calls << QStringLiteral("write ") + value;
    Outcome out = state->writeAnswer.value_or(Outcome::ok);
    if (state->holdWrites) {
        auto held = std::make_shared<HeldWrite>();
        state->held << held;
        ++state->inFlight;
        co_await qCoro(held.get(), &HeldWrite::answered);
        --state->inFlight;
        // The answer given on release replaces any preset writeAnswer.
        out = *held->answer;
    }
    if (out == Outcome::ok)
        state->entry = value;
    co_return out;
}

QCoro::Task<Keychain::Outcome> FakeKeychain::remove(QString)
{
    state_->calls << QStringLiteral("remove");
    const Outcome out = state_->removeAnswer.value_or(state_->entry ? Outcome::ok : Outcome::notFound);
    if (out == Outcome::ok)
        state_->entry.reset();
    co_return out;
}

} // namespace TestSupport
