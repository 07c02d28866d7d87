#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QVBoxLayout;
class ViewPlace;

// What every AsyncView shows, whatever it loads: the spinner, the error with
// "Retry", or the content. Q_OBJECT classes cannot be templates, so the loading
// itself lives in AsyncView<T>. F5 and the context menu's "Refresh" reload the
// view (`reload`), so a screen wires no refresh of its own.
class AsyncViewBase : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { loading, failed, loaded };

    Phase phase() const { return phase_; }
    // The text shown with "Retry", or an empty text.
    const QString &errorMessage() const { return errorMessage_; }
    // The failure behind errorMessage, for a failure look that words it its own way.
    const std::exception_ptr &failure() const { return failure_; }
    // What the builder made, or nullptr.
    QWidget *content() const { return content_; }

    // How the loading and the failure look; the kit's spinner and its
    // failure page with "Retry" unless a screen gives its own. Setting one
    // redraws what is shown now if it is that phase.
    using LoadingLook = std::function<QWidget *()>;
    using FailureLook = std::function<QWidget *(const QString &message, const std::function<void()> &retry)>;
    void setLoadingLook(LoadingLook look);
    void setFailureLook(FailureLook look);
    // The words for a failed load; FailureText::of unless a screen reads its
    // failures its own way. Setting them rewords a failure shown now.
    using FailureWords = std::function<QString(const std::exception_ptr &failure)>;
    void setFailureWords(FailureWords words);

    // Loads again with the load operation as it is now; the spinner replaces
    // whatever is shown until the new load ends. Returns at once.
    void refresh();
    // Where new content for a reload opens. The same list (after a write, a
    // return from a page it opened, F5) keeps the user's place: the focus on
    // the control that had it, or on the card of the same record, and the
    // same record at the top of each list (ViewPlace). A new query (a
    // filter, a search) opens at the top, the focus staying on its control.
    enum class Place { kept, top };
    // Loads again while the content stays in place (the spinner shows only
    // where there is no content yet); the new content replaces it when it
    // comes, at the place asked for, a failure replaces it with the failure
    // page. Returns at once.
    void reload(Place place = Place::kept);
    // As reload, but a failure keeps the content: it is only reported through
    // refreshFailed. Where there is no content yet, it is a reload.
    void refreshSilently();

    // Whether a load runs, whatever is shown meanwhile.
    bool isBusy() const { return busy_; }
    // F5 and the context menu's "Refresh", which reload the view.
    QAction *refreshAction() const { return refreshAction_; }

    // Shown for every failure that is not a reply of the service.
    static QString unreachableText();

Q_SIGNALS:
    void phaseChanged(AsyncViewBase::Phase phase);
    void busyChanged(bool busy);
    // A silent refresh failed; the content shown stays.
    void refreshFailed(const QString &message);

protected:
    explicit AsyncViewBase(QWidget *parent);
    ~AsyncViewBase() override;

    // Starts the load; its end is reported with the generation it was given.
    virtual void startLoad(quint64 generation) = 0;
    bool isCurrent(quint64 generation) const { return generation == generation_; }
    void showFailure(const std::exception_ptr &failure);
    void showContent(QWidget *content);
    // The content shown took the loaded value in place: it keeps the
    // user's place as new content would.
    void keepContent();
    // Notes the user's place on the content shown, for what an update or a
    // builder is about to make of it (a builder may take widgets from it);
    // once per load.
    void notePlace();
    std::function<void()> refreshOperation();

private:
    enum class Mode { replace, keep, silent };

    void start(Mode mode, Place place = Place::kept);
    void showLoading();
    QWidget *failurePageFor(const QString &message);
    QString failureMessage(const std::exception_ptr &failure) const;
    void setBusy(bool busy);
    void replaceShown(QWidget *next, Phase phase);

    QVBoxLayout *layout_;
    QAction *refreshAction_;
    LoadingLook loadingLook_;
    FailureLook failureLook_;
    FailureWords failureWords_;
    Mode mode_ = Mode::replace;
    Place place_ = Place::kept;
    std::unique_ptr<ViewPlace> noted_;
    bool busy_ = false;
    QPointer<QWidget> shown_;
    QPointer<QWidget> content_;
    Phase phase_ = Phase::loading;
    QString errorMessage_;
    // The failure shown now, to reword it.
    std::exception_ptr failure_;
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

    // Where content is shown, a loaded value goes to `update` first. When it
    // took the value in place (returns true), that content stays, its inputs
    // keeping their text and focus; otherwise the builder makes new content.
    using Update = std::function<bool(QWidget *content, const T &value)>;
    void setUpdate(Update update) { update_ = std::move(update); }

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
        if (!failure && self->update_ && self->content()) {
            self->notePlace();
            bool updated = false;
            try {
                updated = self->update_(self->content(), *value);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || !self->isCurrent(generation))
                co_return;
            if (updated && !failure) {
                self->keepContent();
                co_return;
            }
        }
        QWidget *content = nullptr;
        if (!failure) {
            self->notePlace();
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
    Update update_;
};
