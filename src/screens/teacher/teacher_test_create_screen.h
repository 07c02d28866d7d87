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
    // The whole form; its course field loads with `loadCourses`.
    QWidget *buildForm(std::function<QCoro::Task<QList<Course>>()> loadCourses);
    // "Linked Course" with the courses loaded, while they load, and after they
    // failed to with the reason and "Retry"; the rest of the form stays usable.
    QWidget *buildCourseField(const QList<Course> &courses);
    QWidget *courseFieldLoading();
    QWidget *courseFieldFailure(const std::function<void()> &retry);
    void fillCourses(const QList<Course> &courses);
    void orderCourseField();
    void showSaving();
    void openQuestions();

    std::optional<TestModel> test_;
    bool saving_ = false;
    QList<Course> courses_;
    std::optional<QString> selectedCourseId_;
    QString testType_ = QStringLiteral("mcq");
    QString status_ = QStringLiteral("published");
    // What an edit has changed of the values the list does not carry.
    bool typeTouched_ = false;
    bool showResultTouched_ = false;
    bool instructionsTouched_ = false;

    // The whole form waits behind it for the first outcome of the courses.
    AsyncViewBase *formView_ = nullptr;
    // Made by the form's view, with the rest of the form.
    QLineEdit *title_ = nullptr;
    AsyncViewBase *coursesView_ = nullptr;
    // Made again by the courses' view after a failed load.
    QPointer<DropDown> course_;
    QLineEdit *subject_ = nullptr;
    QLineEdit *chapter_ = nullptr;
    DropDown *type_ = nullptr;
    QLineEdit *totalMarks_ = nullptr;
    QLineEdit *passingMarks_ = nullptr;
    QLineEdit *duration_ = nullptr;
    DropDown *statusBox_ = nullptr;
    ToggleSwitch *negative_ = nullptr;
    QWidget *negativeAmountField_ = nullptr;
    QLineEdit *negativeAmount_ = nullptr;
    ToggleSwitch *oneAttempt_ = nullptr;
    ToggleSwitch *showResult_ = nullptr;
    QPlainTextEdit *instructions_ = nullptr;
    BusyButton *save_ = nullptr;
};
