/*
 * Switches a widget between a spinner, a failure page and loaded content, one shown at a time.
 * Each request goes through start, which raises the generation and hands it to startLoad; the
 * result comes back through showFailure, showContent or keepContent. Page changes all run through
 * replaceShown, which keeps the shown page, the content pointer and the phase in step. The mode of
 * the latest start decides what stays visible during the load and what a failure does to the
 * content.
 */
#include "widgets/async_view.h"

#include "utils/api_exception.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/failure_text.h"
#include "widgets/measured_label.h"
#include "widgets/spinner.h"
#include "widgets/view_place.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor brandBlue(0x1754F7);

QWidget *loadingPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("asyncLoading"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new Spinner(brandBlue), 0, Qt::AlignCenter);
    return page;
}

// Stretches above and below centre the column vertically. The retry function is copied into the
// click handler, so it has to stay callable after the view is gone, which refreshOperation sees
// to.
QWidget *failurePage(const QString &message, const std::function<void()> &retry)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("asyncFailure"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);

    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("asyncFailureIcon"));
    icon->setFixedSize(42, 42);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(QStringLiteral("cloud_off_rounded"), QColor(0x94A3B8), 42, page->devicePixelRatioF()));
    outer->addWidget(icon, 0, Qt::AlignHCenter);
    outer->addSpacing(12);

    // The words are often the service's own.
    auto *text = new MeasuredLabel(displayText(message));
    text->setObjectName(QStringLiteral("asyncFailureMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(Fonts::inter(13, QFont::DemiBold));
    // Lines no longer than the failure view's.
    text->setMaximumWidth(520);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, QColor(0x475569));
    text->setPalette(palette);
    outer->addWidget(text, 0, Qt::AlignHCenter);
    outer->addSpacing(16);

    auto *button = new QPushButton(QObject::tr("Retry"));
    button->setObjectName(QStringLiteral("asyncRetry"));
    QObject::connect(button, &QPushButton::clicked, page, [retry] { retry(); });
    outer->addWidget(button, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return page;
}

} // namespace

AsyncViewBase::AsyncViewBase(QWidget *parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
    , refreshAction_(new QAction(tr("Refresh"), this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    refreshAction_->setObjectName(QStringLiteral("refreshAction"));
    refreshAction_->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 acts only while the focus is in this view or a child of it, so views side by side in one
    // window don't compete for the key.
    refreshAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshAction_, &QAction::triggered, this, [this] { reload(); });
    addAction(refreshAction_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Defined here, where view_place.h is included: the header only forward-declares ViewPlace, and
// destroying the unique_ptr needs the full type.
AsyncViewBase::~AsyncViewBase() = default;

void AsyncViewBase::setLoadingLook(LoadingLook look)
{
    loadingLook_ = std::move(look);
    if (phase_ == Phase::loading && !content_)
        showLoading();
}

void AsyncViewBase::setFailureLook(FailureLook look)
{
    failureLook_ = std::move(look);
    if (phase_ == Phase::failed)
        replaceShown(failurePageFor(errorMessage_), Phase::failed);
}

void AsyncViewBase::setFailureWords(FailureWords words)
{
    failureWords_ = std::move(words);
    if (phase_ == Phase::failed) {
        // The stored exception is worded again, since the old text can't be turned into the new
        // one.
        errorMessage_ = failureMessage(failure_);
        replaceShown(failurePageFor(errorMessage_), Phase::failed);
    }
}

QString AsyncViewBase::failureMessage(const std::exception_ptr &failure) const
{
    return failureWords_ ? failureWords_(failure) : FailureText::describe(failure, unreachableText());
}

QString AsyncViewBase::unreachableText()
{
    return FailureText::unreachable();
}

void AsyncViewBase::refresh()
{
    start(Mode::replace);
}

void AsyncViewBase::reload(Place place)
{
    start(Mode::keep, place);
}

void AsyncViewBase::refreshSilently()
{
    start(Mode::silent);
}

// Any load still running becomes stale here, because isCurrent then fails for its generation.
void AsyncViewBase::start(Mode mode, Place place)
{
    ++generation_;
    // Without content there is nothing to keep, so a reload or silent refresh after a failure
    // becomes a replace and brings the spinner up.
    mode_ = content_ ? mode : Mode::replace;
    place_ = place;
    noted_.reset();
    if (mode_ == Mode::replace)
        showLoading();
    setBusy(true);
    // Comes last, since a load that never suspends reports its end from inside this call; the
    // spinner and busy state must already be set by then.
    startLoad(generation_);
}

QWidget *AsyncViewBase::failurePageFor(const QString &message)
{
    return failureLook_ ? failureLook_(message, refreshOperation()) : failurePage(message, refreshOperation());
}

void AsyncViewBase::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged(busy);
}

void AsyncViewBase::showLoading()
{
    errorMessage_.clear();
    failure_ = nullptr;
    replaceShown(loadingLook_ ? loadingLook_() : loadingPage(), Phase::loading);
}

void AsyncViewBase::showFailure(const std::exception_ptr &failure)
{
    const QString message = failureMessage(failure);
    setBusy(false);
    // A silent refresh leaves the page, phase and errorMessage_ as they were; only the signal
    // carries the message.
    if (mode_ == Mode::silent && content_) {
        Q_EMIT refreshFailed(message);
        return;
    }
    errorMessage_ = message;
    failure_ = failure;
    replaceShown(failurePageFor(message), Phase::failed);
}

void AsyncViewBase::showContent(QWidget *content)
{
    errorMessage_.clear();
    failure_ = nullptr;
    // A builder may return null; an empty widget stands in, so the loaded phase has a page to
    // show.
    if (!content)
        content = new QWidget;
    setBusy(false);
    replaceShown(content, Phase::loaded);
}

// Does nothing on a second call within one load. When an update declines the value and the builder
// follows, the place from before the update is the one that counts.
void AsyncViewBase::notePlace()
{
    if (!noted_ && content_ && shown_ == content_)
        noted_ = std::make_unique<ViewPlace>(ViewPlace::forPage(content_));
}

void AsyncViewBase::keepContent()
{
    errorMessage_.clear();
    failure_ = nullptr;
    setBusy(false);
    // The move empties noted_ whether or not there is content to restore on.
    if (const std::unique_ptr<ViewPlace> place = std::move(noted_); place && content_)
        place->restore(content_, place_ == Place::top ? ViewPlace::Scroll::top : ViewPlace::Scroll::kept);
}

// The guarded pointer turns the call into a no-op once the view is destroyed, as builders and
// failure looks may hold on to it.
std::function<void()> AsyncViewBase::refreshOperation()
{
    return [view = QPointer<AsyncViewBase>(this)] {
        if (view)
            view->refresh();
    };
}

void AsyncViewBase::replaceShown(QWidget *next, Phase phase)
{
    // The place noted on the content, for the content that follows it.
    const std::unique_ptr<ViewPlace> place = phase == Phase::loaded ? std::move(noted_) : nullptr;
    // A place noted for a load that ended in a spinner or failure page is dropped, not saved for
    // later content.
    noted_.reset();
    // The old view may be the one whose button asked for this, so it goes
    // later; it leaves the view at once, so a search of the view no longer
    // finds it. It goes once the new one stands in its place and holds the
    // focus, which so never passes through whatever follows the old one.
    QWidget *old = shown_;
    if (old)
        layout_->removeWidget(old);
    content_ = phase == Phase::loaded ? next : nullptr;
    // The failed phase keeps its exception, because setFailureWords and setFailureLook redraw
    // through here and may need it again.
    if (phase != Phase::failed)
        failure_ = nullptr;
    shown_ = next;
    layout_->addWidget(next);
    next->show();
    if (place) {
        // Lays out the new page now, so the place is restored against its real geometry and not
        // that of a page not yet sized.
        layout_->activate();
        place->restore(next, place_ == Place::top ? ViewPlace::Scroll::top : ViewPlace::Scroll::kept);
    }
    if (old) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // Set before the signal, so a slot that asks for phase() or content() gets the new state. The
    // signal also comes when a page is redrawn in the same phase.
    phase_ = phase;
    Q_EMIT phaseChanged(phase);
}
