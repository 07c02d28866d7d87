#pragma once

#include "models/test_model.h"

#include <QWidget>

class QMenu;
class QPushButton;

// One test of the teacher's list: status and course, title, subject, the
// question, marks and duration strip, the passing and negative marks, and a
// footer with the questions and results buttons and the card's menu.
class TeacherTestCard : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestCard(const TestModel &test, QWidget *parent = nullptr);

    const TestModel &test() const { return test_; }
    QMenu *menu() const { return menu_; }
    QPushButton *menuButton() const { return menuButton_; }

    // Every card of the list has this height.
    static constexpr int height = 312;

Q_SIGNALS:
    void questionsRequested();
    void resultsRequested();
    // "toggle_publish", "edit" or "delete".
    void menuChosen(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTopRow();
    QWidget *buildStats();
    QWidget *buildFooter();

    TestModel test_;
    QMenu *menu_ = nullptr;
    QPushButton *menuButton_ = nullptr;
};
