/*
 * Turns tests and attempts into the states and texts that the pages show, keeping nothing between
 * calls. isUsedUp feeds both isOpen and footer, and footer in turn decides footerText and
 * offersCertificate, so a change to the order of its checks moves the wording and the certificate
 * offer together. The badge is judged apart from that: it looks at the expired and upcoming flags
 * and takes no notice of an attempt.
 */
#include "screens/student/student_tests_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace TestsRules {

bool isUsedUp(const TestModel &test)
{
    return test.attempted && test.oneAttemptOnly;
}

bool isOpen(const TestModel &test)
{
    return !test.isExpired && !test.isUpcoming && !isUsedUp(test);
}

int openCount(const QList<TestModel> &tests)
{
    return int(std::count_if(tests.begin(), tests.end(), isOpen));
}

Badge badge(const TestModel &test)
{
    // Expired is asked first, so a test flagged both expired and upcoming reads EXPIRED.
    if (test.isExpired)
        return Badge::expired;
    if (test.isUpcoming)
        return Badge::upcoming;
    return Badge::live;
}

QString badgeText(Badge badge)
{
    switch (badge) {
    case Badge::expired:
        return QStringLiteral("EXPIRED");
    case Badge::upcoming:
        return QStringLiteral("UPCOMING");
    case Badge::live:
        break;
    }
    return QStringLiteral("LIVE");
}

Footer footer(const TestModel &test)
{
    // A used-up attempt outranks the dates: a one-attempt test that was taken and has since
    // expired reads as completed or in review, not as Time Over.
    if (isUsedUp(test))
        return test.isApproved ? Footer::completed : Footer::inReview;
    if (test.isExpired)
        return Footer::timeOver;
    if (!test.isUpcoming)
        return Footer::open;
    return Footer::upcoming;
}

bool offersCertificate(const TestModel &test)
{
    // The score is optional and is looked at only when present. With 40 passing marks, a score of
    // 40 qualifies and 39.5 does not, unless isPassed is set.
    return footer(test) == Footer::completed
        && (test.isPassed || (test.scoreObtained && *test.scoreObtained >= test.passingMarks));
}

QString footerText(const TestModel &test)
{
    return footerText(test, QTimeZone());
}

QString footerText(const TestModel &test, const QTimeZone &userZone)
{
    switch (footer(test)) {
    case Footer::timeOver:
        return QStringLiteral("Time Over");
    case Footer::open:
        return QStringLiteral("1 Attempt Allowed");
    case Footer::upcoming:
        return test.startTime ? QStringLiteral("Starts ") + formatDateTime(*test.startTime, userZone)
                              : QStringLiteral("Upcoming");
    case Footer::inReview:
        return QStringLiteral("Submitted (In Review)");
    case Footer::completed:
        break;
    }
    return QStringLiteral("Attempt Completed");
}

QString cardNegativeMarking(const TestModel &test)
{
    if (!test.hasNegativeMarking)
        return QStringLiteral("None");
    // The minus sign is part of the text, so the stored penalty is expected as a positive amount:
    // 0.5 becomes "-0.50 per wrong".
    return QStringLiteral("-") + QString::number(test.negativeMarkingPerQuestion, 'f', 2) + QStringLiteral(" per wrong");
}

QString startNegativeMarking(const TestModel &test)
{
    if (!test.hasNegativeMarking)
        return QStringLiteral("None");
    return QStringLiteral("-") + QString::number(test.negativeMarkingPerQuestion, 'f', 1)
        + QStringLiteral(" per wrong answer");
}

QString courseChip(const TestModel &test)
{
    return test.courseTitle.isEmpty() ? QStringLiteral("General Exam") : test.courseTitle;
}

QString instructorLine(const TestModel &test)
{
    QString line = QStringLiteral("Instructor: ") + ServiceText::isolated(test.teacherName.value_or(QStringLiteral("Instructor")));
    if (!test.subject.isEmpty())
        line += QStringLiteral(" • ") + ServiceText::isolated(test.subject);
    return line;
}

QString shortDate(const QDateTime &instant)
{
    return formatDateTime(instant);
}

QString scheduleText(const TestModel &test)
{
    // Both dates are tested together first; either single check would hold here too and drop the
    // other date.
    if (test.startTime && test.endTime)
        return QStringLiteral("Schedule: ") + shortDate(*test.startTime) + QStringLiteral(" – ") + shortDate(*test.endTime);
    if (test.endTime)
        return QStringLiteral("Deadline: ") + shortDate(*test.endTime);
    if (test.startTime)
        return QStringLiteral("Opens: ") + shortDate(*test.startTime);
    return {};
}

bool hasSchedule(const TestModel &test)
{
    return test.startTime || test.endTime;
}

QString timeLabel(int remainingSeconds)
{
    // A countdown that has run below zero reads 00:00.
    const int seconds = std::max(0, remainingSeconds);
    // Minutes do not roll over into hours: 3725 seconds give "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> questionId(const QString &id)
{
    bool ok = false;
    // Text that is not a number, or one that does not fit 64 bits, leaves ok false.
    const qint64 value = id.toLongLong(&ok, 10);
    // toLongLong accepts surrounding blanks; the id must be digits alone.
    if (!ok || id.trimmed() != id || id.isEmpty())
        return std::nullopt;
    return value;
}

bool hasSendableIds(const TestModel &test)
{
    // An empty list passes, so a test without questions is not turned down here.
    return std::all_of(test.questions.begin(), test.questions.end(),
                       [](const TestQuestionModel &question) { return questionId(question.id).has_value(); });
}

double scoreFraction(double score, double total)
{
    // Written as a negation so that a NaN total also ends here instead of reaching the division.
    if (!(total > 0))
        return 0;
    // 45 of 60 gives 0.75. A negative score stays at 0, and one above the total at 1.
    return std::clamp(score / total, 0.0, 1.0);
}

QString historyDateTime(const QDateTime &instant)
{
    return formatLocalTime(instant, u"d MMM, yyyy h:mm AP");
}

Review review(const StudentTestAttemptModel &attempt)
{
    // Approval comes first: until it is given, the passed flag has no effect on the result.
    if (!attempt.isApproved)
        return Review::underReview;
    return attempt.isPassed ? Review::passed : Review::failed;
}

bool goodPercentage(double percentage)
{
    // 49.6 is not good, although percentageText rounds it to "50%".
    return percentage >= 50;
}

QString percentageText(double percentage)
{
    return wholeNumber(percentage) + QLatin1Char('%');
}

} // namespace TestsRules
