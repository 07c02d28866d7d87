#pragma once

#include "models/test_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <array>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Adds a question to a test, or changes one: the text, four options with the
// correct one chosen by its radio, the marks and an explanation. It closes
// with Accepted only once the service has saved the question; a refusal keeps
// it open with its entries. Open it with open().
class TeacherQuestionDialog : public QDialog
{
    Q_OBJECT

public:
    // `page` is where the messages show; it outlives the dialog or the dialog goes with it.
    TeacherQuestionDialog(QString testId, std::optional<TestQuestionModel> existing, QWidget *page);

    int chosenIndex() const { return chosen_; }
    QPlainTextEdit *questionInput() const { return question_; }
    QLineEdit *optionInput(int index) const { return options_.at(size_t(index)); }
    QAbstractButton *optionRadio(int index) const { return radios_.at(size_t(index)); }
    QLineEdit *marksInput() const { return marks_; }
    QPlainTextEdit *explanationInput() const { return explanation_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *cancelButton() const { return cancel_; }

    QCoro::Task<> save();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);
    // At most 560 by 640, and the window's size less a margin, centred on it.
    void fitToWindow();

    QString testId_;
    std::optional<TestQuestionModel> existing_;
    QPointer<QWidget> page_;
    int chosen_ = 0;
    QPlainTextEdit *question_;
    std::array<QLineEdit *, 4> options_{};
    std::array<QAbstractButton *, 4> radios_{};
    QLineEdit *marks_;
    QPlainTextEdit *explanation_;
    QPushButton *save_;
    QPushButton *cancel_;
};
