#pragma once

#include "models/doubt.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class BusyButton;
class ComposerEdit;
class DoubtConversationView;
class DoubtListView;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The student frame's "Doubts" destination: the student's doubts as a list
// and one of them as a conversation with a composer. From 768 pixels the list
// and the conversation stand side by side; below, one of them fills the box.
// The list loads when the page is made and reloads silently after a refresh,
// after the doubt form closes and after every message sent.
class StudentDoubtsListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentDoubtsListScreen(QWidget *parent = nullptr);

    const std::optional<QList<Doubt>> &doubts() const { return doubts_; }
    const std::optional<QString> &selectedDoubtId() const { return selectedDoubtId_; }
    bool isTwoPane() const { return twoPane_; }
    bool isSending() const { return sending_; }
    AsyncView<QList<Doubt>> *asyncView() const { return view_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The loaded list in place of the one shown; the page is kept, and only
    // the parts that changed are made anew.
    QWidget *takeDoubts(const QList<Doubt> &doubts);
    QCoro::Task<> sendReply(Doubt doubt);
    QCoro::Task<> askDoubt();
    void scrollToBottom();
    void choose(const QString &doubtId);
    void backToList();

    // Shows what the state says; only the parts that changed are made anew.
    void rebuild();
    QWidget *buildErrorPage(const QString &message, const std::function<void()> &retry);
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildMasterDetailContainer();
    QWidget *buildLeftListPane();
    QWidget *buildRightChatPane();
    QWidget *buildEmptyRightChatPane();
    // A conversation view for the doubt in place of the one shown.
    DoubtConversationView *conversationView(const Doubt &doubt);
    void showConversation(const Doubt &doubt);
    void arrangeBox(const std::optional<Doubt> &shown);

    // State.
    std::optional<QList<Doubt>> doubts_;
    std::optional<QString> selectedDoubtId_;
    QString searchQuery_;
    bool sending_ = false;
    bool twoPane_ = false;

    // Views.
    AsyncView<QList<Doubt>> *view_;
    QLineEdit *searchCtrl_;
    ComposerEdit *replyCtrl_;
    QPointer<DoubtConversationView> messages_;
    QPointer<QVBoxLayout> messagesColumn_;
    QPointer<QWidget> content_;
    QPointer<QWidget> box_;
    QPointer<QWidget> listPane_;
    QPointer<QWidget> divider_;
    QPointer<QWidget> chatPane_;
    QPointer<QWidget> emptyPane_;
    QPointer<QLabel> countChip_;
    QPointer<DoubtListView> list_;
    QPointer<QWidget> noDoubts_;
    QPointer<QWidget> clearSearch_;
    QPointer<QVBoxLayout> chatHeader_;
    QPointer<QWidget> chatHeaderRow_;
    QPointer<QWidget> foot_;
    QPointer<QLabel> footNotice_;
    QPointer<QWidget> composer_;
    QPointer<BusyButton> send_;
    // What the list rows were last made for; nothing once doubts_ is replaced.
    std::optional<QString> listedQuery_;
    // What the conversation pane was last made for, and whether doubts_ was
    // replaced since.
    std::optional<QString> shownId_;
    bool shownTwoPane_ = false;
    bool conversationStale_ = true;
    // The input that had the focus when a loaded list moved the page.
    QPointer<QWidget> refocus_;
};
