#pragma once

// The texts and states of the student's test pages, kept apart from the
// views so they can be checked directly.

#include "models/test_model.h"
#include "utils/formatters.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace TestsRules {

// Not expired, not upcoming, and not used up.
bool isOpen(const TestModel &test);
// Attempted, and one attempt is all it allows.
bool isUsedUp(const TestModel &test);
int openCount(const QList<TestModel> &tests);

enum class Badge { expired, upcoming, live };
Badge badge(const TestModel &test);
QString badgeText(Badge badge);

// What a card's footer offers, by the first state that holds.
enum class Footer { timeOver, open, upcoming, inReview, completed };
Footer footer(const TestModel &test);
// A completed attempt that passed, or scored at least the pass marks.
bool offersCertificate(const TestModel &test);
// The footer's left-hand text.
QString footerText(const TestModel &test);
// The same, the user's zone given as formatDateTime takes it (none: the
// local time).
QString footerText(const TestModel &test, const QTimeZone &userZone);

// Marks and scores as whole numbers, rounded half away from zero.
using ::wholeNumber;
// "-0.25 per wrong" on the card, or "None".
QString cardNegativeMarking(const TestModel &test);
// "-0.5 per wrong answer" on the instructions, or "None".
QString startNegativeMarking(const TestModel &test);
QString courseChip(const TestModel &test);
QString instructorLine(const TestModel &test);
// "5 Mar, 9:05 AM" in the user's zone.
QString shortDate(const QDateTime &instant);
// "Schedule: ... – ...", "Deadline: ...", "Opens: ..." or an empty text.
QString scheduleText(const TestModel &test);
// Whether scheduleText() has anything to say.
bool hasSchedule(const TestModel &test);

// Minutes and seconds, each at least two digits: "05:05", "120:00".
QString timeLabel(int remainingSeconds);
// The countdown turns red from this many seconds left.
constexpr int warningSeconds = 60;
// A question id as the integer the submission needs.
std::optional<qint64> questionId(const QString &id);
// Whether every question id can be sent; a test with one that cannot is not taken.
bool hasSendableIds(const TestModel &test);

// The share of the bar a score fills: 0 to 1, empty without total marks.
double scoreFraction(double score, double total);

// The exam history: "5 Mar, 2025 9:07 PM" in the user's zone.
QString historyDateTime(const QDateTime &instant);
enum class Review { underReview, failed, passed };
Review review(const StudentTestAttemptModel &attempt);
// Percentages from 50 up are good, judged before rounding.
bool goodPercentage(double percentage);
QString percentageText(double percentage);

} // namespace TestsRules
