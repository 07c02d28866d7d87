#pragma once

#include "models/doubt.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class BusyButton;
class ComposerEdit;
class DoubtListView;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QScrollArea;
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> loadDoubts(bool isSilent = false);
    QCoro::Task<> sendReply(Doubt doubt);
    QCoro::Task<> askDoubt();
    void scrollToBottom();
    void choose(const QString &doubtId);
    void backToList();

    // Shows what the state says; only the parts that changed are made anew.
    void rebuild();
    QWidget *buildSpinnerPage();
    QWidget *buildErrorPage();
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildMasterDetailContainer();
    QWidget *buildLeftListPane();
    QWidget *buildRightChatPane();
    QWidget *buildEmptyRightChatPane();
    QWidget *buildStudentQuestionCard(const Doubt &doubt);
    QWidget *buildStudentReplyBubble(const DoubtReply &reply);
    QWidget *buildTeacherMessageBubble(const Doubt &doubt, const DoubtReply &reply);
    void showConversation(const Doubt &doubt);
    void arrangeBox(const std::optional<Doubt> &shown);
    void placeBody(QWidget *body);

    // State.
    std::optional<QList<Doubt>> doubts_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<QString> selectedDoubtId_;
    QString searchQuery_;
    bool sending_ = false;
    bool twoPane_ = false;
    // Bumped whenever doubts_ is replaced, so the conversation is made anew.
    quint64 generation_ = 0;

    // Views.
    QVBoxLayout *layout_;
    QPointer<QWidget> body_;
    QLineEdit *searchCtrl_;
    ComposerEdit *replyCtrl_;
    QPointer<QScrollArea> scrollCtrl_;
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
    // What the list rows were last made for.
    quint64 listedGeneration_ = 0;
    QString listedQuery_;
    // What the conversation pane was last made for.
    std::optional<QString> shownId_;
    quint64 shownGeneration_ = 0;
    bool shownTwoPane_ = false;
};
