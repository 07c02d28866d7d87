#pragma once

#include "models/course.h"
#include "models/test_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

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
    bool loadingCourses() const { return loadingCourses_; }
    bool saving() const { return saving_; }

    QCoro::Task<> submit();

private:
    QCoro::Task<> load();
    QWidget *buildForm();
    void showSaving();
    void openQuestions();

    std::optional<TestModel> test_;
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
    DropDown *course_;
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
