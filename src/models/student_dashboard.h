#pragma once

#include "models/course.h"
#include "utils/json_tree.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The whole reply of the student dashboard, read block by block; a missing
// block reads as an empty one.
struct StudentDashboardData
{
    int enrolledCourses = 0;
    int totalLessons = 0;
    int completedLessons = 0;
    int remainingLessons = 0;
    // Absent, the rounded "overall_progress".
    int overallProgressPercent = 0;
    int totalPoints = 0;
    int growthPercent = 0;
    int studentNewTestsCount = 0;
    // The listed course "Continue Learning" reopens: the one with the id of
    // the continue-learning course, else the first listed; nothing without a
    // continue-learning course or without courses.
    std::optional<Course> continueCourse;
    // The month labels and the four series are parallel; a shorter series
    // has no entry for the later months.
    QStringList months;
    QList<int> videoActivity;
    QList<int> readingActivity;
    QList<int> assignmentActivity;
    QList<int> quizActivity;
    int completedPercent = 0;
    int inProgressPercent = 0;
    int notStartedPercent = 0;
    QList<Course> courses;

    static StudentDashboardData fromJson(const Json::Object &json);
};
