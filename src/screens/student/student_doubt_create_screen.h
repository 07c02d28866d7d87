#pragma once

#include "models/course.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class BusyButton;
class DropDown;
class QLineEdit;
class QPlainTextEdit;

// The pushed form in which a student asks a new doubt about one of the
// enrolled courses: the course, a subject and the question. It closes itself
// after a doubt is sent, with no result; the success message stays on the
// window's message bar over the page below.
class StudentDoubtCreateScreen : public QWidget
{
    Q_OBJECT

public:
    // `courseId`: the course the form starts at when the student has it.
    explicit StudentDoubtCreateScreen(std::optional<QString> courseId = std::nullopt, QWidget *parent = nullptr);

    AsyncView<QList<Course>> *asyncView() const { return view_; }
    const std::optional<QString> &selectedCourseId() const { return selectedCourseId_; }
    bool isSubmitting() const { return submitting_; }

private:
    QWidget *buildPage(const QList<Course> &courses);
    QCoro::Task<> submit();
    void showSubmitting();

    std::optional<QString> courseId_;
    std::optional<QString> selectedCourseId_;
    bool submitting_ = false;

    AsyncView<QList<Course>> *view_;
    QPointer<DropDown> course_;
    QPointer<QLineEdit> subjectCtrl_;
    QPointer<QPlainTextEdit> questionCtrl_;
    QPointer<BusyButton> submit_;
};
