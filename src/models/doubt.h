#pragma once

#include "utils/json_tree.h"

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
struct DoubtReply
{
    QString senderName;
    // "teacher" for the teacher's side.
    QString senderRole;
    QString message;
    // An absent or unparsable time reads as the moment of reading.
    QDateTime sentAt = QDateTime::currentDateTime();

    static DoubtReply fromJson(const Json::Object &json);
};

// A student's question to a teacher with its conversation.
struct Doubt
{
    QString id = QStringLiteral("null");
    QString studentName;
    QString teacherName;
    QString teacherCodeDisplay;
    std::optional<QString> courseId;
    QString courseTitle;
    QString subject;
    QString question;
    DoubtStatus status = DoubtStatus::pendingApproval;
    QDateTime createdAt = QDateTime::currentDateTime();
    std::optional<QDateTime> lastActivityAt;
    int totalMessagesCount = 1;
    std::optional<QString> lastMessageSnippet;
    // In the order the service sent them.
    QList<DoubtReply> replies;
    bool unread = false;

    static Doubt fromJson(const Json::Object &json);
};
