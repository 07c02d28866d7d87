#pragma once

#include "models/course.h"
#include "models/learning_node_option.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the course form fills in, offers and sends, apart from how it is drawn.
namespace CourseFormRules {

// An amount as a whole number without decimals, halves away from zero.
QString wholeAmount(double amount);
// Only the digits of a duration text ("40 hours" gives "40").
QString durationDigits(const QString &durationText);
// The trimmed value, or the fallback when that is blank.
QString trimmedOr(const QString &value, const QString &fallback);

// The fixed choices, with a stored value that is not among them in front.
QStringList levels(const QString &current);
QStringList languages(const QString &current);
// The value when the list holds it, else the list's first item.
QString shownChoice(const QStringList &choices, const QString &value);

// The nodes of one medium, in reply order.
QList<LearningNodeOption> nodesOf(const QList<LearningNodeOption> &nodes, const std::optional<QString> &mediumId);

// What the teacher entered, as the form holds it.
struct Entries
{
    bool editing = false;
    // Whether the teacher chose a medium in this form.
    bool mediumChosen = false;
    std::optional<QString> mediumId;
    std::optional<QString> learningNodeId;
    QString title;
    QString subtitle;
    QString price;
    QString discountPrice;
    QString durationHours;
    QString level;
    QString language;
    QString demoVideoUrl;
    QString thumbnailUrl;
    // The stored address, when the field still shows the stored picture: it
    // goes back as the service gave it, not as the client resolved it.
    std::optional<QString> storedThumbnailUrl;
    QString description;
    QString syllabusOverview;
};

// Title, price and medium are all there.
bool complete(const Entries &entries);
// The course to send. An edit sends the medium only when one was chosen in
// the form, so the stored one is kept otherwise.
CourseDraft draft(const Entries &entries);

} // namespace CourseFormRules
