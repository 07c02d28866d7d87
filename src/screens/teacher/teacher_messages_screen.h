#pragma once

#include "models/teacher_records.h"
#include "screens/teacher/teacher_messages_rules.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BusyButton;
class DropDown;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace TeacherMessagesViews {
class KpiCard;
class MessageListView;
class PillButton;
class ThreadListView;
} // namespace TeacherMessagesViews

// The teacher frame's "Messages" destination: the thread with the
// administration desk and one thread per student doubt, loaded in one
// request, with four counters, a filtered thread list and the open
// conversation with its composer. Filters, search and selection work on the
// loaded reply; only the course filter and a successful send load anew, and
// all of the page's state survives a reload.
class TeacherMessagesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherMessagesScreen(QWidget *parent = nullptr);

    AsyncView<TeacherMessengerData> *asyncView() const { return view_; }
    ConversationType conversationType() const { return conversationType_; }
    MessageCategoryFilter categoryFilter() const { return categoryFilter_; }
    const std::optional<QString> &selectedCourseId() const { return selectedCourseId_; }
    const std::optional<QString> &selectedDoubtId() const { return selectedDoubtId_; }
    bool isChatOpen() const { return chatOpen_; }
    bool isSending() const { return isSending_; }
    QString topic() const { return topic_; }
    // Whether the list and the conversation stand side by side now.
    bool isWide() const { return wide_; }

    // From this box width the list and the conversation stand side by side.
    static constexpr int wideFrom = 850;

private:
    QWidget *buildPage(const TeacherMessengerData &data, const std::function<void()> &refresh);
    QWidget *buildHeader(const std::function<void()> &refresh);
    QWidget *buildKpiMetricsStrip(const TeacherMessengerData &data);
    TeacherMessagesViews::KpiCard *buildKpiCard(const QColor &tileColor, const QString &icon, const QColor &iconColor,
                                                MessageCategoryFilter filter, const std::function<void()> &onTap,
                                                const QString &subtitle, const QString &caption, const QString &value);
    QWidget *buildMessengerBox();
    QWidget *buildConversationsList(const TeacherMessengerData &data);
    TeacherMessagesViews::PillButton *buildCategoryPill(const QString &label, MessageCategoryFilter filter);
    QWidget *buildActiveChatArea(const TeacherMessengerData &data, const std::optional<Doubt> &selected);
    QWidget *buildAdminChatArea(const TeacherMessengerData &data);
    QWidget *buildStudentChatArea(const Doubt &doubt);
    QWidget *buildComposer(QWidget *send);

    QCoro::Task<> sendAdminMessage();
    QCoro::Task<> sendStudentReply(QString doubtId, QString studentName);
    void sendFromComposer();
    // After a send: the composer empties, the page reloads and the note shows.
    void sent(const QString &note);
    void mayHaveBeenSent();
    void scrollToBottom();

    void chooseCategory(MessageCategoryFilter filter);
    void chooseCourse(int index);
    void chooseTopic(const QString &topic);
    void openDesk();
    void openDoubt(const QString &doubtId);
    void openDoubtsHub();

    // Shows the state on the page built for the latest reply.
    void redraw();
    void arrangeBox();
    void boxResized(int width);
    // The inputs outlive the pages they stand on.
    void reclaimInputs();

    // State.
    ConversationType conversationType_ = ConversationType::admin;
    MessageCategoryFilter categoryFilter_ = MessageCategoryFilter::all;
    std::optional<QString> selectedCourseId_;
    std::optional<QString> selectedDoubtId_;
    bool chatOpen_ = false;
    bool isSending_ = false;
    QString topic_;
    bool wide_ = true;
    // After a send, the next conversation shown opens at its end.
    bool scrollPending_ = false;
    std::optional<TeacherMessengerData> reply_;
    quint64 generation_ = 0;

    // The inputs, kept across reloads.
    QLineEdit *searchCtrl_;
    QLineEdit *messageCtrl_;

    // The page of the latest reply.
    AsyncView<TeacherMessengerData> *view_;
    QPointer<QWidget> page_;
    QList<QPointer<TeacherMessagesViews::KpiCard>> kpis_;
    QList<QPointer<TeacherMessagesViews::PillButton>> pills_;
    QPointer<QWidget> box_;
    QPointer<QWidget> listPane_;
    QPointer<QWidget> boxDivider_;
    QPointer<QWidget> backBar_;
    QPointer<QWidget> backDivider_;
    QPointer<QWidget> paneHolder_;
    QPointer<QWidget> clearSearch_;
    QPointer<TeacherMessagesViews::ThreadListView> threads_;
    QPointer<QWidget> pane_;
    QPointer<TeacherMessagesViews::MessageListView> messages_;
    QPointer<BusyButton> send_;
    QList<QPointer<TeacherMessagesViews::PillButton>> topicChips_;
    // What the thread rows and the pane were last made for.
    struct ThreadsKey
    {
        quint64 generation = 0;
        QString query;
        MessageCategoryFilter category = MessageCategoryFilter::all;
        std::optional<QString> course;
        bool operator==(const ThreadsKey &) const = default;
    };
    std::optional<ThreadsKey> shownThreads_;
    struct PaneKey
    {
        quint64 generation = 0;
        ConversationType type = ConversationType::admin;
        std::optional<QString> doubtId;
        bool operator==(const PaneKey &) const = default;
    };
    std::optional<PaneKey> shownPane_;
};
