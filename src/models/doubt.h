#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The order is relied on: the teacher's doubt list picks its labels by position.
enum class DoubtStatus { pendingApproval, approved, answered, rejected, closed };

// "approved", "answered", "rejected" and "closed" name their value; anything
// else, or nothing, is pending approval.
DoubtStatus doubtStatusFromWire(const std::optional<QString> &value);

// One message of a doubt's conversation.
class DoubtReply
{
public:
    DoubtReply(QString senderName, QString senderRole, QString message, QDateTime sentAt);

    static DoubtReply fromJson(const Json::Object &json);

    const QString &senderName() const { return senderName_; }
    // "teacher" for the teacher's side.
    const QString &senderRole() const { return senderRole_; }
    const QString &message() const { return message_; }
    const QDateTime &sentAt() const { return sentAt_; }

private:
    QString senderName_;
    QString senderRole_;
    QString message_;
    QDateTime sentAt_;
};

// A student's question to a teacher with its conversation.
class Doubt
{
public:
    Doubt(QString id, QString studentName, QString teacherName, QString teacherCodeDisplay,
          std::optional<QString> courseId, QString courseTitle, QString subject, QString question, DoubtStatus status,
          QDateTime createdAt, std::optional<QDateTime> lastActivityAt, int totalMessagesCount,
          std::optional<QString> lastMessageSnippet, QList<DoubtReply> replies, bool unread);

    static Doubt fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &studentName() const { return studentName_; }
    const QString &teacherName() const { return teacherName_; }
    const QString &teacherCodeDisplay() const { return teacherCodeDisplay_; }
    const std::optional<QString> &courseId() const { return courseId_; }
    const QString &courseTitle() const { return courseTitle_; }
    const QString &subject() const { return subject_; }
    const QString &question() const { return question_; }
    DoubtStatus status() const { return status_; }
    const QDateTime &createdAt() const { return createdAt_; }
    const std::optional<QDateTime> &lastActivityAt() const { return lastActivityAt_; }
    int totalMessagesCount() const { return totalMessagesCount_; }
    const std::optional<QString> &lastMessageSnippet() const { return lastMessageSnippet_; }
    // In the order the service sent them.
    const QList<DoubtReply> &replies() const { return replies_; }
    bool unread() const { return unread_; }

private:
    QString id_;
    QString studentName_;
    QString teacherName_;
    QString teacherCodeDisplay_;
    std::optional<QString> courseId_;
    QString courseTitle_;
    QString subject_;
    QString question_;
    DoubtStatus status_;
    QDateTime createdAt_;
    std::optional<QDateTime> lastActivityAt_;
    int totalMessagesCount_;
    std::optional<QString> lastMessageSnippet_;
    QList<DoubtReply> replies_;
    bool unread_;
};
