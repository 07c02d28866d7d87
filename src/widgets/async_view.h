#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

// What every AsyncView shows, whatever it loads: the spinner, the error with
// "Retry", or the content. Q_OBJECT classes cannot be templates, so the loading
// itself lives in AsyncView<T>.
class AsyncViewBase : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { loading, failed, loaded };

    Phase phase() const { return phase_; }
    // The text shown with "Retry", or an empty text.
    const QString &errorMessage() const { return errorMessage_; }
    // What the builder made, or nullptr.
    QWidget *content() const { return content_; }

    // Loads again with the load operation as it is now; the spinner replaces
    // whatever is shown until the new load ends. Returns at once.
    void refresh();

    // Shown for every failure that is not a reply of the service.
    static QString unreachableText();

Q_SIGNALS:
    void phaseChanged(AsyncViewBase::Phase phase);

protected:
    explicit AsyncViewBase(QWidget *parent);

    // Starts the load; its end is reported with the generation it was given.
    virtual void startLoad(quint64 generation) = 0;
    bool isCurrent(quint64 generation) const { return generation == generation_; }
    void showFailure(const std::exception_ptr &failure);
    void showContent(QWidget *content);
    std::function<void()> refreshOperation();

private:
    void showLoading();
    void replaceShown(QWidget *next, Phase phase);

    QVBoxLayout *layout_;
    QPointer<QWidget> shown_;
    QPointer<QWidget> content_;
    Phase phase_ = Phase::loading;
    QString errorMessage_;
    quint64 generation_ = 0;
};

// Runs its load once when it is made, then shows the builder's content for
// the loaded value. Only the latest load counts: one that ends after a newer
// one started, or after the view is gone, is dropped.
template<typename T>
class AsyncView final : public AsyncViewBase
{
public:
    using Load = std::function<QCoro::Task<T>()>;
    using Refresh = std::function<void()>;
    using Builder = std::function<QWidget *(const T &value, const Refresh &refresh)>;

    AsyncView(Load load, Builder builder, QWidget *parent = nullptr)
        : AsyncViewBase(parent)
        , load_(std::move(load))
        , builder_(std::move(builder))
    {
        refresh();
    }

    // Takes effect at the next refresh; nothing is loaded now.
    void setLoad(Load load) { load_ = std::move(load); }

private:
    void startLoad(quint64 generation) override { run(generation); }

    QCoro::Task<> run(quint64 generation)
    {
        QPointer<AsyncView> self(this);
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await load_());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !self->isCurrent(generation))
            co_return;
        QWidget *content = nullptr;
        if (!failure) {
            // Nobody awaits this task: a builder that throws shows its failure
            // here rather than leaving the spinner up for good.
            try {
                content = self->builder_(*value, self->refreshOperation());
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || !self->isCurrent(generation)) {
                delete content;
                co_return;
            }
        }
        if (failure)
            self->showFailure(failure);
        else
            self->showContent(content);
    }

    Load load_;
    Builder builder_;
};
