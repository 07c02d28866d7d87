#pragma once

#include "models/test_model.h"
#include "screens/teacher/teacher_tests_rules.h"

#include <QWidget>

class CaptionedFigure;
class ElidedLabel;
class LimitedText;
class QMenu;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// One test of the teacher's list: status and course, title, subject, the
// question, marks and duration strip, the passing and negative marks, and a
// footer with the questions and results buttons and the card's menu.
class TeacherTestCard : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestCard(const TestModel &test, QWidget *parent = nullptr);

    // Shows another test in place of this one, as a list that reuses its cards does.
    void bind(const TestModel &test);
    // Tests of one kind share the status, the subject line and the menu: a
    // card re-bound to one of its kind keeps them.
    static int kindOf(const TestModel &test);
    // What a test's card reads as, made or not.
    static QString nameOf(const TestModel &test);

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
    void fillMenu(QList<TeacherTestsRules::MenuEntry> entries);

    TestModel test_;
    QVBoxLayout *body_ = nullptr;
    QWidget *status_ = nullptr;
    ElidedLabel *course_ = nullptr;
    LimitedText *title_ = nullptr;
    QSpacerItem *subjectGap_ = nullptr;
    ElidedLabel *subject_ = nullptr;
    CaptionedFigure *questions_ = nullptr;
    CaptionedFigure *marks_ = nullptr;
    CaptionedFigure *duration_ = nullptr;
    CaptionedFigure *passing_ = nullptr;
    CaptionedFigure *negative_ = nullptr;
    QPushButton *questionsButton_ = nullptr;
    QMenu *menu_ = nullptr;
    // What the menu was filled with.
    QList<TeacherTestsRules::MenuEntry> menuEntries_;
    QPushButton *menuButton_ = nullptr;
};
