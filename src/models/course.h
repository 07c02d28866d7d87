#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// One video lesson of a chapter.
class CourseLesson
{
public:
    CourseLesson(QString id, QString title, QString durationText, bool isCompleted, bool isDemo,
                 std::optional<QString> videoEmbedUrl, QString videoUrl, QString videoType, int durationMinutes,
                 bool isPublished);

    static CourseLesson fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &title() const { return title_; }
    const QString &durationText() const { return durationText_; }
    bool isCompleted() const { return isCompleted_; }
    // Free preview; decided once when the lesson is read.
    bool isDemo() const { return isDemo_; }
    const std::optional<QString> &videoEmbedUrl() const { return videoEmbedUrl_; }
    const QString &videoUrl() const { return videoUrl_; }
    const QString &videoType() const { return videoType_; }
    int durationMinutes() const { return durationMinutes_; }
    bool isPublished() const { return isPublished_; }

    // The title without its bracketed free-demo markers.
    QString displayTitle() const;

private:
    QString id_;
    QString title_;
    QString durationText_;
    bool isCompleted_;
    bool isDemo_;
    std::optional<QString> videoEmbedUrl_;
    QString videoUrl_;
    QString videoType_;
    int durationMinutes_;
    bool isPublished_;
};

// A chapter of a course.
class CourseSectionModel
{
public:
    CourseSectionModel(QString id, QString title, QList<CourseLesson> lessons);

    static CourseSectionModel fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &title() const { return title_; }
    const QList<CourseLesson> &lessons() const { return lessons_; }

    int completedLessons() const;

private:
    QString id_;
    QString title_;
    QList<CourseLesson> lessons_;
};

class Course
{
public:
    Course(QString id, QString title, QString subtitle, QString thumbnailUrl, QString teacherName, double price,
           std::optional<double> discountPrice, QString durationText, int totalLessons, QString level,
           QString language, double rating, int enrollmentCount, double progress, bool isEnrolled, QString status,
           QList<CourseSectionModel> sections);

    static Course fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &title() const { return title_; }
    const QString &subtitle() const { return subtitle_; }
    // Already resolved to a full address ("" when there is none).
    const QString &thumbnailUrl() const { return thumbnailUrl_; }
    const QString &teacherName() const { return teacherName_; }
    double price() const { return price_; }
    const std::optional<double> &discountPrice() const { return discountPrice_; }
    const QString &durationText() const { return durationText_; }
    int totalLessons() const { return totalLessons_; }
    const QString &level() const { return level_; }
    const QString &language() const { return language_; }
    double rating() const { return rating_; }
    int enrollmentCount() const { return enrollmentCount_; }
    // Fraction completed, 0 to 1.
    double progress() const { return progress_; }
    bool isEnrolled() const { return isEnrolled_; }
    // "published", "pending_approval" or "draft" in the teacher portal.
    const QString &status() const { return status_; }
    const QList<CourseSectionModel> &sections() const { return sections_; }

    int completedLessons() const;

private:
    QString id_;
    QString title_;
    QString subtitle_;
    QString thumbnailUrl_;
    QString teacherName_;
    double price_;
    std::optional<double> discountPrice_;
    QString durationText_;
    int totalLessons_;
    QString level_;
    QString language_;
    double rating_;
    int enrollmentCount_;
    double progress_;
    bool isEnrolled_;
    QString status_;
    QList<CourseSectionModel> sections_;
};
