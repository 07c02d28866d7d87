#pragma once

#include "models/course.h"
#include "models/test_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AsyncViewBase;
class BusyButton;
class DropDown;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QStackedLayout;
class ToggleSwitch;

// Creates a test, or changes a test's settings when given it. A created test
// goes straight on to its question editor in place of the form; a saved edit
// closes the form with true.
class TeacherTestCreateScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestCreateScreen(std::optional<TestModel> test = std::nullopt, QWidget *parent = nullptr);

    bool isEdit() const { return test_.has_value(); }
    // Whether the courses of "Linked Course" are loading, the first time or again.
    bool loadingCourses() const;
    bool saving() const { return saving_; }

    QCoro::Task<> submit();

private:
    QWidget *buildForm();
    // "Linked Course" with the courses loaded, while they load, and after they
    // failed to with the reason and "Retry"; the rest of the form stays usable.
    QWidget *buildCourseField(const QList<Course> &courses);
    QWidget *courseFieldLoading();
    QWidget *courseFieldFailure(const std::function<void()> &retry);
    void fillCourses(const QList<Course> &courses);
    void showCoursesPhase();
    void showSaving();
    void openQuestions();

    std::optional<TestModel> test_;
    // The whole form waits behind a spinner for the first load of the courses.
    bool loadingCourses_ = true;
    bool saving_ = false;
    QList<Course> courses_;
    std::optional<QString> selectedCourseId_;
    QString testType_ = QStringLiteral("mcq");
    QString status_ = QStringLiteral("published");
    // What an edit has changed of the values the list does not carry.
    bool typeTouched_ = false;
    bool showResultTouched_ = false;
    bool instructionsTouched_ = false;

    QStackedLayout *stack_;
    QLineEdit *title_;
    AsyncViewBase *coursesView_;
    // Made again by the courses' view after a failed load.
    QPointer<DropDown> course_;
    QLineEdit *subject_;
    QLineEdit *chapter_;
    DropDown *type_;
    QLineEdit *totalMarks_;
    QLineEdit *passingMarks_;
    QLineEdit *duration_;
    DropDown *statusBox_;
    ToggleSwitch *negative_;
    QWidget *negativeAmountField_;
    QLineEdit *negativeAmount_;
    ToggleSwitch *oneAttempt_;
    ToggleSwitch *showResult_;
    QPlainTextEdit *instructions_;
    BusyButton *save_;
};
