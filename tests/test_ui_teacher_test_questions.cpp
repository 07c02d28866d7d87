// The question editor on the fake service: the rows with their options and
// marks, the empty state, the dialog's starting values, the record it sends
// on add and change, its refusals, and deleting behind a confirmation.

#include "test_support.h"

#include "accessibility_support.h"
#include "card_parts.h"
#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_tests_views.h"
#include "screens/teacher/test_question_list.h"
#include "utils/json_fields.h"
#include "widgets/card_container.h"
#include "widgets/card_grid.h"
#include "widgets/empty_state.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/status_badge.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Three shapes of question: a complete one, one with five options and no correct index, and one
// with only two options. The tests address them by row, so row 0 is id 11, row 1 is id 12 and row
// 2 is id 13.
const QByteArray questionsReply = R"({"test":{"id":601,"questions":[
    {"id":11,"question_text":"SI unit of force?","options":["Newton","Joule","Watt","Pascal"],"correct_index":0,"marks":4,
     "explanation":"Force is measured in newtons."},
    {"id":12,"question_text":"Unanswered key","options":["a","b","c","d","e"],"correct_index":-1,"marks":2.5},
    {"id":13,"question_text":"Two options","options":["yes","no"],"correct_index":1,"marks":3}]}})";

// The id gives the paths that the stubs must match, and the title gives the heading of the screen.
TestModel test()
{
    return TestModel::fromJson(*Json::parseObject(R"({"id":601,"title":"Algebra"})"));
}

// Shows the editor on a navigation stack and returns once its questions are loaded, which leaves
// one recorded request. A write made by a test therefore starts at index 1.
struct Harness
{
    NavigationStack stack;
    QPointer<TeacherTestQuestionsScreen> screen;
    FakeService &service;

    explicit Harness(FakeService &fake, const QByteArray &reply = questionsReply)
        : service(fake)
    {
        service.onJson("GET", u"/teacher/tests/601/questions"_s, 200, reply);
        stack.push(new QWidget);
        stack.resize(1000, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        screen = new TeacherTestQuestionsScreen(test());
        stack.push(screen);
        // Only the loaded phase ends the wait, so a test of a failed load starts from a good reply
        // and then refreshes with a bad one.
        QTRY_COMPARE_WITH_TIMEOUT(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded, 20000);
    }
    // The list is the only thing fetched with GET here, so this counts the loads: 1 after the
    // constructor and one more after each change that went through.
    int loads() const
    {
        return service.count([](const RecordedRequest &request) { return request.method == "GET"; });
    }
    // Looked up at each call, because a reload builds the list anew and old card pointers must not
    // be kept.
    QList<CardContainer *> rows() const { return screen->findChildren<CardContainer *>(u"questionCard"_s); }
    static QStringList texts(QWidget *in, const QString &name)
    {
        QStringList out;
        for (QLabel *label : in->findChildren<QLabel *>(name))
            out << label->text();
        return out;
    }
    // Triggers the entry by its data value without opening the menu. A value that no entry has
    // does nothing, and the test then fails while waiting for its dialog. The row must be one that
    // has a card.
    void menu(int row, const QString &value) const
    {
        auto *menu = rows().at(row)->findChild<QMenu *>(u"questionMenu"_s);
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            if (action->data().toString() == value)
                action->trigger();
        }
    }
    // The form is a window of its own and is therefore searched among the top-level widgets. Only
    // a visible one counts, so a dialog that has been closed but not yet deleted reads as gone and
    // gives null.
    static TeacherQuestionDialog *dialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TeacherQuestionDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static TeacherTestsViews::ConfirmDialog *confirm()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TeacherTestsViews::ConfirmDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static void fill(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

// `count` questions with ids from 1, less the ones left out.
QByteArray manyQuestions(int count, const QList<int> &leftOut = {})
{
    QByteArray json = R"({"test":{"id":601,"questions":[)";
    // The comma depends on whether a question has been written and not on i, because the first ids
    // may be left out: a count of 3 without 1 gives questions 2 and 3 with one comma between them.
    bool first = true;
    for (int i = 1; i <= count; ++i) {
        if (leftOut.contains(i))
            continue;
        const QByteArray n = QByteArray::number(i);
        json += QByteArray(first ? "" : ",") + R"({"id":)" + n + R"(,"question_text":"Question )" + n
            + R"(","options":["a","b","c","d"],"correct_index":0,"marks":1})";
        first = false;
    }
    return json + "]}}";
}

// Keys come in the order in which they were sent, so a comparison checks that order too.
QStringList keysOf(const Json::Object &body)
{
    QStringList keys;
    for (const auto &entry : body)
        keys << QString::fromStdString(std::string(entry.key()));
    return keys;
}

} // namespace

class TestUiTeacherTestQuestions : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherTestQuestions()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    // A reader opens a question's menu through its button, named after the
    // question, and finds Edit and Delete below the button; pressing Edit
    // opens the question's form.
    void questionMenuForAReader()
    {
        Harness harness(*service);
        auto *button = harness.rows().at(1)->findChild<QPushButton *>(u"questionMenuButton"_s);
        QCOMPARE(Accessibility::read(button).role, QAccessible::ButtonMenu);
        // Named after its question, so that the list's buttons tell apart; its tooltip stays short.
        QCOMPARE(Accessibility::read(button).name, u"Question actions: Unanswered key"_s);
        QCOMPARE(button->toolTip(), u"Question actions"_s);
        QVERIFY(Accessibility::perform(button, QAccessibleActionInterface::pressAction()).offered);
        // The entries can be listed only while the menu is open; after one has been pressed the
        // same call gives an empty list.
        QCOMPARE(Accessibility::menuItems(button), QStringList({u"Edit"_s, u"Delete"_s}));
        QVERIFY(Accessibility::pressMenuItem(button, u"Edit"_s));
        QTRY_VERIFY(Harness::dialog());
        QCOMPARE(Accessibility::menuItems(button), QStringList());
        Harness::dialog()->reject();
        QTRY_VERIFY(!Harness::dialog());
    }

    void showsTheRows()
    {
        Harness harness(*service);
        QCOMPARE(service->requests().first().path, u"/teacher/tests/601/questions"_s);
        const QList<CardContainer *> rows = harness.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(Harness::texts(rows.at(0), u"questionText"_s), QStringList{u"SI unit of force?"_s});
        // The correct option differs from the others by the object name of its label, so the two
        // names together cover all the options of a card.
        QCOMPARE(Harness::texts(rows.at(0), u"correctOption"_s), QStringList{u"Newton"_s});
        // Green and a tick to the eye; words to a reader.
        QCOMPARE(Accessibility::read(rows.at(0)->findChild<QLabel *>(u"correctMark"_s)).name, u"Correct answer"_s);
        QCOMPARE(Accessibility::read(rows.at(0)->findChild<QLabel *>(u"correctOption"_s)).description, u"Correct answer"_s);
        QCOMPARE(Accessibility::read(rows.at(0)->findChild<QLabel *>(u"questionOption"_s)).description, QString());
        QCOMPARE(Harness::texts(rows.at(0), u"questionOption"_s), QStringList({u"Joule"_s, u"Watt"_s, u"Pascal"_s}));
        // Marks are shown with one decimal even when they are whole: 4 becomes "4.0".
        QCOMPARE(rows.at(0)->findChild<StatusBadge *>(u"questionMarks"_s)->label(), u"4.0 marks"_s);
        QVERIFY2(Harness::texts(rows.at(0), u"questionText"_s).size() == 1, "the explanation is not listed");
        // No correct index: nothing green; more than four options: all of them.
        QCOMPARE(Harness::texts(rows.at(1), u"correctOption"_s), QStringList());
        QCOMPARE(Harness::texts(rows.at(1), u"questionOption"_s).size(), 5);
        QCOMPARE(rows.at(1)->findChild<StatusBadge *>(u"questionMarks"_s)->label(), u"2.5 marks"_s);
        QCOMPARE(rows.at(2)->findChild<StatusBadge *>(u"questionMarks"_s)->label(), u"3.0 marks"_s);
        QVERIFY(harness.screen->findChild<QPushButton *>(u"addQuestion"_s)->isVisible());
        QCOMPARE(harness.screen->findChild<QLabel *>(u"questionsTitle"_s)->text(), u"Algebra — Questions"_s);
        // Question texts come from the service, and a QLabel left to guess its format could render
        // something like a bold tag as markup instead of showing it.
        for (const QLabel *label : harness.screen->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }
    }

    void emptyAndFailedLoads()
    {
        // A test without a questions key counts as loaded and empty. A reply without the test
        // itself, further down, is a failure.
        Harness harness(*service, R"({"test":{"id":601}})");
        auto *empty = harness.screen->findChild<EmptyState *>(u"questionsEmpty"_s);
        QVERIFY(empty);
        QCOMPARE(empty->titleLabel()->text(), u"No questions yet"_s);
        QVERIFY(harness.screen->findChild<QPushButton *>(u"addQuestion"_s));

        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, R"({"questions":[]})");
        harness.screen->asyncView()->refresh();
        QTRY_COMPARE(harness.screen->asyncView()->phase(), AsyncViewBase::Phase::failed);
        QVERIFY2(!harness.screen->findChild<QPushButton *>(u"addQuestion"_s), "no adding without a loaded list");
    }

    // The question form stands inside the window at every width, a margin
    // to spare, its buttons whole.
    void dialogFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("760") << 760;
        QTest::newRow("420") << 420;
    }

    void dialogFitsTheWindow()
    {
        QFETCH(int, width);
        Harness harness(*service);
        // The window gets its width before the dialog is opened, so the dialog has to take its
        // size from the window as it then stands.
        harness.stack.resize(width, 900);
        QTest::mouseClick(harness.screen->findChild<QPushButton *>(u"addQuestion"_s), Qt::LeftButton);
        QTRY_VERIFY(Harness::dialog());
        TeacherQuestionDialog *dialog = Harness::dialog();
        const QRect window = harness.stack.geometry();
        const QRect shown = dialog->geometry();
        QVERIFY2(shown.width() <= window.width() - 32, qPrintable(u"%1 wide in %2"_s.arg(shown.width()).arg(window.width())));
        QVERIFY2(shown.left() >= window.left() && shown.right() <= window.right(),
                 qPrintable(u"%1 to %2 in %3 to %4"_s.arg(shown.left()).arg(shown.right()).arg(window.left()).arg(window.right())));
        // 560 is the widest the form gets, and a narrower window leaves 32 pixels in all: a width
        // of 1280 or 760 gives 560, and 420 gives 388.
        QCOMPARE(shown.width(), std::min(560, window.width() - 32));
        // Each button's rectangle is mapped into the dialog's coordinates and must lie wholly
        // inside it. The casts give the list one element type.
        for (QWidget *button : {static_cast<QWidget *>(dialog->saveButton()), static_cast<QWidget *>(dialog->cancelButton())})
            QVERIFY(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint()), button->size())));
        // The fields stand in the form's width, nothing cut at its right.
        auto *scroll = dialog->findChild<QScrollArea *>();
        // The scrolled content may be no wider than its viewport, or fields would be cut at the
        // right. The check waits because the layout may settle after the dialog is shown.
        QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        dialog->reject();
        QTRY_VERIFY(!Harness::dialog());
    }

    void addSendsTheRecord()
    {
        Harness harness(*service);
        QTest::mouseClick(harness.screen->findChild<QPushButton *>(u"addQuestion"_s), Qt::LeftButton);
        QTRY_VERIFY(Harness::dialog());
        TeacherQuestionDialog *dialog = Harness::dialog();
        QCOMPARE(dialog->windowTitle(), u"Add Question"_s);
        // A new question starts with the first option marked as correct and with 4 marks.
        QCOMPARE(dialog->chosenIndex(), 0);
        QCOMPARE(dialog->marksInput()->text(), u"4"_s);
        QCOMPARE(Accessibility::read(dialog->optionInput(2)).name, u"Option C"_s);

        // Missing options are refused before anything is sent.
        QTest::keyClicks(dialog->questionInput(), u" What is 2 + 2? "_s);
        Harness::fill(dialog->optionInput(0), u"3"_s);
        Harness::fill(dialog->optionInput(1), u" 4 "_s);
        Harness::fill(dialog->optionInput(2), u"5"_s);
        // An option made only of spaces counts as missing, so the save is refused.
        Harness::fill(dialog->optionInput(3), u"   "_s);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(harness.message(), u"Please fill in the question and all four options."_s);
        // The refusal happens in the dialog: the only request is still the first load.
        QCOMPARE(service->requests().size(), 1);
        MessageBar::containing(&harness.stack)->dismiss();

        Harness::fill(dialog->optionInput(3), u"22"_s);
        QTest::mouseClick(dialog->optionRadio(1), Qt::LeftButton);
        QCOMPARE(dialog->chosenIndex(), 1);
        QVERIFY(dialog->optionRadio(1)->isChecked() && !dialog->optionRadio(0)->isChecked());
        // Blank marks are sent as 1, not as the 4 the dialog started with.
        Harness::fill(dialog->marksInput(), QString());
        // The reply need not carry the new question, since the list is loaded again after the add.
        service->onJson("POST", u"/teacher/tests/601/questions"_s, 200, R"({"message":"Question added."})");
        const int loads = harness.loads();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!Harness::dialog());
        QTRY_VERIFY(harness.loads() > loads);
        // The refused attempt sent nothing, so the POST is the second request.
        const RecordedRequest sent = service->requests().at(1);
        QCOMPARE(sent.method, QByteArray("POST"));
        const Json::Object body = sent.json().value_or(Json::Object());
        QCOMPARE(keysOf(body), QStringList({u"question_text"_s, u"question_type"_s, u"option_a"_s, u"option_b"_s,
                                            u"option_c"_s, u"option_d"_s, u"correct_answer"_s, u"marks"_s, u"explanation"_s}));
        QCOMPARE(Json::textForm(body, "question_text"), u"What is 2 + 2?"_s);
        QCOMPARE(Json::textForm(body, "question_type"), u"mcq"_s);
        QCOMPARE(Json::textForm(body, "option_b"), u"4"_s);
        // The dialog works with an index while the record carries a letter: index 1 is sent as
        // "B".
        QCOMPARE(Json::textForm(body, "correct_answer"), u"B"_s);
        QCOMPARE(body.at("marks").to_number<double>(), 1.0);
        QCOMPARE(Json::textForm(body, "explanation"), QString());
    }

    void editStartsFromTheQuestion_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("whole") << 0 << 0 << QStringList{u"Newton"_s, u"Joule"_s, u"Watt"_s, u"Pascal"_s} << u"4.0"_s
                               << u"Force is measured in newtons."_s;
        // Without a correct index the dialog falls back to the first option, and of five options
        // only the first four are taken over.
        QTest::newRow("no key, five options") << 1 << 0 << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << u"2.5"_s << QString();
        // Two options fill the first two fields and leave the other two empty, which would be
        // refused on saving until they are filled.
        QTest::newRow("two options") << 2 << 1 << QStringList{u"yes"_s, u"no"_s, QString(), QString()} << u"3.0"_s
                                     << QString();
    }
    void editStartsFromTheQuestion()
    {
        QFETCH(int, row);
        QFETCH(int, chosen);
        QFETCH(QStringList, options);
        QFETCH(QString, marks);
        QFETCH(QString, explanation);
        Harness harness(*service);
        harness.menu(row, u"edit"_s);
        QTRY_VERIFY(Harness::dialog());
        TeacherQuestionDialog *dialog = Harness::dialog();
        QCOMPARE(dialog->windowTitle(), u"Edit Question"_s);
        QCOMPARE(dialog->chosenIndex(), chosen);
        QStringList shown;
        for (int i = 0; i < 4; ++i)
            shown << dialog->optionInput(i)->text();
        QCOMPARE(shown, options);
        QCOMPARE(dialog->marksInput()->text(), marks);
        QCOMPARE(dialog->explanationInput()->toPlainText(), explanation);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!Harness::dialog());
        // Settling before the count shows that a cancelled dialog neither saves nor loads the list
        // again.
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1);
    }

    void changeIsAPutOfTheFirstFour()
    {
        Harness harness(*service);
        harness.menu(1, u"edit"_s);
        QTRY_VERIFY(Harness::dialog());
        TeacherQuestionDialog *dialog = Harness::dialog();
        service->onJson("PUT", u"/teacher/tests/601/questions/12"_s, 422, R"({"message":"Marks too high"})");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(harness.message(), u"Could not save: Marks too high"_s);
        // After a refused save the dialog stays open and the list is not loaded again, so the same
        // dialog can be used for the second attempt.
        QVERIFY(Harness::dialog());
        QCOMPARE(harness.loads(), 1);
        service->onJson("PUT", u"/teacher/tests/601/questions/12"_s, 200, "{}");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!Harness::dialog());
        QTRY_COMPARE(harness.loads(), 2);
        // Index 0 is the load, 1 the refused PUT and 2 the accepted one.
        const Json::Object body = service->requests().at(2).json().value_or(Json::Object());
        QCOMPARE(Json::textForm(body, "option_d"), u"d"_s);
        // The question came without a correct index, and saving it as it stands sends "A", because
        // the dialog had the first option chosen.
        QCOMPARE(Json::textForm(body, "correct_answer"), u"A"_s);
        QCOMPARE(body.at("marks").to_number<double>(), 2.5);
    }

    // Saving without a change sends the question back as the service gave it.
    void untouchedEditSendsTheStoredQuestion()
    {
        // Marks of 0.25 need two decimals, so rounding to the one decimal shown on the cards would
        // change the stored value and fail the comparison below.
        Harness harness(*service, R"({"test":{"id":601,"questions":[{"id":14,"question_text":"Half-life of C-14?",
            "options":["5730 years","1200 years","10 years","1 million years"],"correct_index":0,"marks":0.25,
            "explanation":"About 5,730 years."}]}})");
        harness.menu(0, u"edit"_s);
        QTRY_VERIFY(Harness::dialog());
        service->onJson("PUT", u"/teacher/tests/601/questions/14"_s, 200, "{}");
        QTest::mouseClick(Harness::dialog()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!Harness::dialog());
        QTRY_COMPARE(harness.loads(), 2);
        const RecordedRequest &sent = service->requests().at(1);
        QCOMPARE(sent.method, QByteArray("PUT"));
        const Json::Object body = sent.json().value_or(Json::Object());
        QCOMPARE(Json::textForm(body, "question_text"), u"Half-life of C-14?"_s);
        QCOMPARE(Json::textForm(body, "option_a"), u"5730 years"_s);
        QCOMPARE(Json::textForm(body, "option_b"), u"1200 years"_s);
        QCOMPARE(Json::textForm(body, "option_c"), u"10 years"_s);
        QCOMPARE(Json::textForm(body, "option_d"), u"1 million years"_s);
        QCOMPARE(Json::textForm(body, "correct_answer"), u"A"_s);
        QCOMPARE(body.at("marks").to_number<double>(), 0.25);
        QCOMPARE(Json::textForm(body, "explanation"), u"About 5,730 years."_s);
    }

    void aChangeKeepsThePlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("focused");
        // The menu button of the card of the question edited, of the one now
        // in the place of the one deleted, or the add button.
        QTest::newRow("edited") << u"edit"_s << u"Question 126"_s;
        QTest::newRow("deleted") << u"delete"_s << u"Question 127"_s;
        QTest::newRow("added") << u"add"_s << QString();
    }
    // After an edit, a delete or an add the questions load again at the
    // teacher's place: the question at the top stays there, and the focus is
    // on the control used, or on its like on the card of the same question.
    void aChangeKeepsThePlace()
    {
        QFETCH(QString, change);
        QFETCH(QString, focused);
        // With 300 questions the list is long enough to scroll deep, where the place could be lost
        // by starting again at the top.
        Harness harness(*service, manyQuestions(300));
        harness.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.stack));
        // Both helpers look up the grid at each call, so they still work after the reload has
        // replaced it.
        const auto list = [&harness] { return harness.screen->findChild<CardGrid *>(u"questionsScroll"_s); };
        // Question n at index n - 1.
        const auto topOf = [&list](int index) { return list()->cardRect(index).top(); };
        QPointer<CardGrid> grid = list();
        QVERIFY(grid);
        // topOf is relative to the view, so adding it to the scroll value brings Question 125 to
        // the top edge, and 30 more pushes it 30 pixels above. With the value at 0 and a top of
        // 5000 the new value is 5030 and the top becomes -30.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + topOf(124) + 30);
        QCOMPARE(topOf(124), -30);
        // Index 125 is Question 126. The grid does not have to hold a card for each index, so the
        // pointer is checked before use.
        QWidget *card = grid->madeCard(125);
        QVERIFY(card);
        auto *used = change == u"add" ? harness.screen->findChild<QPushButton *>(u"addQuestion"_s)
                                      : card->findChild<QPushButton *>(u"questionMenuButton"_s);
        QVERIFY(used);
        used->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(used->hasFocus());
        const int loads = harness.loads();
        if (change == u"delete") {
            service->onJson("DELETE", u"/teacher/tests/601/questions/126"_s, 200, "{}");
            // The next load leaves out 126, so Question 127 moves up to index 125 and is the one
            // that should get the focus.
            service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, manyQuestions(300, {126}));
            auto *menu = card->findChild<QMenu *>(u"questionMenu"_s);
            for (QAction *action : menu->actions()) {
                if (action->data().toString() == u"delete")
                    action->trigger();
            }
            QTRY_VERIFY(Harness::confirm());
            QTest::mouseClick(Harness::confirm()->confirmButton(), Qt::LeftButton);
        } else {
            if (change == u"edit") {
                service->onJson("PUT", u"/teacher/tests/601/questions/126"_s, 200, "{}");
                auto *menu = card->findChild<QMenu *>(u"questionMenu"_s);
                for (QAction *action : menu->actions()) {
                    if (action->data().toString() == u"edit")
                        action->trigger();
                }
            } else {
                service->onJson("POST", u"/teacher/tests/601/questions"_s, 200, "{}");
                // The added question comes last, far below the view, so what stands at the top
                // should not change.
                service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, manyQuestions(301));
                // The button has the focus, and pressing it by key keeps it there, so it is the
                // control to return to.
                QTest::keyClick(used, Qt::Key_Space);
            }
            QTRY_VERIFY(Harness::dialog());
            TeacherQuestionDialog *dialog = Harness::dialog();
            if (change == u"add") {
                QTest::keyClicks(dialog->questionInput(), u"Question 301"_s);
                for (int i = 0; i < 4; ++i)
                    Harness::fill(dialog->optionInput(i), QString(QChar(u'a' + i)));
            }
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        }
        // The new request is awaited first, since the old grid is still in place until its reply
        // has been taken in.
        QTRY_VERIFY(harness.loads() > loads);
        // The list is built anew.
        QTRY_VERIFY_WITH_TIMEOUT(grid.isNull() && list() && !harness.screen->asyncView()->isBusy(), 20000);
        // The same index serves all three cases, because each change lies behind Question 125: at
        // index 125 or at the end of the list.
        QCOMPARE(topOf(124), -30);
        // The window gets its focus back from the dialog (the offscreen
        // platform does not give it back by itself).
        harness.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.stack));
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        // An empty name stands for the add button, which belongs to no card.
        if (focused.isEmpty()) {
            QCOMPARE(now->objectName(), u"addQuestion"_s);
            return;
        }
        QCOMPARE(now->objectName(), u"questionMenuButton"_s);
        // The focused button leads back to its card, and the card's text tells which question it
        // now shows.
        QWidget *nowCard = list()->cardAt(list()->cardIndexOf(now));
        QVERIFY(nowCard);
        QCOMPARE(nowCard->findChild<QLabel *>(u"questionText"_s)->text(), focused);
    }

    // A long list shows the questions it scrolls to on the cards that left
    // the view, of any number of options, the correct one anywhere or none,
    // and such a card reads and paints as one made for its question.
    void aLongListShowsQuestionsOnCardsItMade()
    {
        QList<TestQuestionModel> questions;
        // The modulo steps differ from one another, so text length, number of options and correct
        // index combine in changing ways from card to card.
        for (int i = 0; i < 400; ++i) {
            TestQuestionModel question;
            question.id = QString::number(i + 1);
            question.questionText = i % 7 == 3 ? u"Which of these is the SI unit of force, named after the scientist who "
                                                 u"stated the laws of motion? Question %1"_s.arg(i + 1)
                                               : u"Question %1"_s.arg(i + 1);
            // Now and then a kind no card far away is of.
            for (int p = 0; p < (i % 37 == 20 ? 6 : 2 + i % 4); ++p)
                question.options << u"Option %1 of %2"_s.arg(p).arg(i + 1);
            // Runs from -1 to 3. The index can also lie past the options: i = 4 gives index 3
            // beside two options, so no option of that card is the correct one.
            question.correctIndex = i % 5 - 1;
            question.marks = 1 + i % 3;
            questions << question;
        }
        // The list is tested by itself, with questions made in memory and no service behind it.
        TestQuestionList list(questions);
        list.resize(800, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The function passed last builds another list from the same questions, which supplies
        // newly made cards to hold against the reused ones.
        const ReboundCards cards = compareRebound(list, 6, [&questions] { return new TestQuestionList(questions); });
        QVERIFY2(cards.differences.isEmpty(), qPrintable(cards.differences.join(u"\n"_s)));
        // No differences would also be the outcome if nothing had been compared, so a minimum of
        // compared cards and at least one reused card are required as well.
        QVERIFY(cards.compared >= 12);
        QVERIFY(cards.reused > 0);
    }

    void deleteBehindAConfirmation()
    {
        Harness harness(*service);
        harness.menu(2, u"delete"_s);
        QTRY_VERIFY(Harness::confirm());
        QCOMPARE(Harness::confirm()->findChild<QLabel *>(u"confirmText"_s)->text(), u"This cannot be undone."_s);
        // Cancelling closes the confirmation without a request, which the count below confirms
        // after settling.
        QTest::mouseClick(Harness::confirm()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!Harness::confirm());
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1);

        service->onJson("DELETE", u"/teacher/tests/601/questions/13"_s, 500, R"({"message":"Locked"})");
        harness.menu(2, u"delete"_s);
        QTRY_VERIFY(Harness::confirm());
        QTest::mouseClick(Harness::confirm()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(harness.message(), u"Could not delete: Locked"_s);
        // A refused delete leaves the list as it is: the message tells why, and nothing is loaded
        // again.
        QCOMPARE(harness.loads(), 1);

        service->onJson("DELETE", u"/teacher/tests/601/questions/13"_s, 200, "{}");
        // Each attempt goes through the menu and a new confirmation. The one that succeeds brings
        // the second load of the list.
        harness.menu(2, u"delete"_s);
        QTRY_VERIFY(Harness::confirm());
        QTest::mouseClick(Harness::confirm()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(harness.loads(), 2);
    }
};

QTEST_MAIN(TestUiTeacherTestQuestions)
#include "test_ui_teacher_test_questions.moc"
